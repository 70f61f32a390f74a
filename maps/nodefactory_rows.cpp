#include "maps/nodefactory_rows.h"
#include "maps/vorn_satellite.h"

// Types 0 to 3 copy the satellite templates; a type without a row of its own falls back to
// type 0's creator in the factory. Types 4 to 9 get their rows when their templates exist; until
// then their nodes carry no device data rather than a satellite's.
void RegisterLoudspeakerNodeRows() { vorn_satellite::RegisterNodeData(); }
