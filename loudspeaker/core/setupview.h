// SPDX-License-Identifier: MIT
// What the "Setup" page of a loudspeaker edit dialog shows and writes, without a window: the
// status texts of the configuration's reported registers, which rows and controls a device
// gets and the zone list.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "loudspeaker/core/ctrlview.h"
#include "panels/core/propcore.h"

class CDeviceNode;
class COptions;

namespace lscore {

// What the status texts are made of: configuration registers 34 to 37 besides the head.
struct StatusSource : panelcore::StatusHead {
    int32_t supply = 0, temperature = 0, overload = 0, rms = 0;
};
StatusSource StatusSourceOf(const CDeviceNode& node, bool online);

using panelcore::StatusText;
struct SetupStatus {
    wxString id;
    StatusText supply, temperature, overload, rms;
};
SetupStatus StatusOf(const StatusSource& s);

// The label of the supply row: the nominal-value form, the plain one for the mains-powered types.
wxString SupplyLabel(int type);
// Type 40 reports no supply, temperature, overload or power protection.
bool HasStatusRows(int type);

using panelcore::FillZoneChoice;
using panelcore::ZoneSelection;
// The chosen entry becomes the node's zone, written to the device (kind 2, linked).
void ApplyZone(CDeviceNode& node, int entry);

struct SetupAccess {
    PropertiesAccess fields;   // name, group, zone (the zone stays hidden whatever it says)
    bool environment = false;  // the environmental box and the identify button
    bool identify = false;
    bool firmware = false;
};
SetupAccess SetupAccessOf(const CDeviceNode& node, const COptions& options);

// The loudspeakers' row of the general properties block: four readings below the id, none on
// type 40, identify, an update in or out of the boot loader.
const panelcore::PropertiesRules& PropertiesRules();

}  // namespace lscore
