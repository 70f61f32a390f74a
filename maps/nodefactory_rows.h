// Installs the loudspeaker rows of the node factory: the application calls this once at start,
// before the first node is built.
#pragma once

void RegisterLoudspeakerNodeRows();
