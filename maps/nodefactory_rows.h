// Installs the rows of the node factory that the parameter maps provide: the application and
// the simulator call this once at start, before the first node is built.
#pragma once

// Every loudspeaker type with templates, and the loudspeaker processors (RegisterProcessorNodeRows).
void RegisterLoudspeakerNodeRows();
// The processor types with templates (64 and 65) alone.
void RegisterProcessorNodeRows();
