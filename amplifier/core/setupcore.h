// SPDX-License-Identifier: MIT
// What the device-properties block of an amplifier's Setup page shows, without a window: the
// id line and the status readings of configuration registers 34 to 37.
#pragma once
#include <cstdint>
#include "panels/core/propcore.h"

class CDeviceNode;

namespace kabcore {

using panelcore::StatusText;

struct StatusSource : panelcore::StatusHead {
    int32_t supply = 0, temperature = 0, overload12 = 0, overload34 = 0;
};
StatusSource StatusSourceOf(const CDeviceNode& node, bool online);

struct SetupStatus {
    wxString id;
    StatusText supply, temperature, overload;
};
SetupStatus StatusOf(const StatusSource& s);

// Type 70 runs from the mains and reports volts; the others a percentage of the nominal value.
bool IsMainsPowered(int type);
wxString SupplyLabel(int type);

// The amplifiers' row of the general properties block: names with their blanks collapsed,
// identify, an update in or out of the boot loader, three readings below the id.
const panelcore::PropertiesRules& PropertiesRules();

}  // namespace kabcore
