// SPDX-License-Identifier: MIT
#include "maps/nodefactory_rows.h"
#include "maps/grpctrl_template.h"
#include "maps/kab_templates.h"
#include "maps/merix_templates.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"

// Every loudspeaker type with templates copies its own (5 and 6 those of 4 and 7, 32 to 42 as
// Merix data); type 43 has none and gets no data; a type without a row of its own falls back
// to type 0's creator in the factory. The loudspeaker processors, the amplifiers and the group
// controller (260, one template for both tiers) come with them.
void RegisterLoudspeakerNodeRows() {
    vorn_satellite::RegisterNodeData();
    merix_templates::RegisterNodeData();
    grpctrl_template::RegisterNodeData();
    RegisterProcessorNodeRows();
    RegisterAmplifierNodeRows();
}

void RegisterProcessorNodeRows() { tq_templates::RegisterNodeData(); }

void RegisterAmplifierNodeRows() { kab_templates::RegisterNodeData(); }
