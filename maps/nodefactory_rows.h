// Installs the rows of the node factory that the parameter maps provide: the application calls
// these once at start, before the first node is built.
#pragma once

void RegisterLoudspeakerNodeRows();
// Processors (types with Tq templates).
void RegisterProcessorNodeRows();
