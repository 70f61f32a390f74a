// SPDX-License-Identifier: MIT
// What the device-properties block of every family's Setup page shares without a window: the
// network id line, the status readings of the amplifier stages, and the rules of the general
// properties block (name, group, zone, trim, identify, firmware) with a row per family.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <wx/string.h>
#include "panels/core/ctrlparts.h"
#include "panels/core/envcore.h"

class CDeviceNode;
class COptions;

namespace panelcore {

// What every status block reads besides its registers: the device type, the application's
// online flag, the virtual flag and the device id.
struct StatusHead {
    int type = 0;
    bool online = false;
    bool isVirtual = false;
    int id = 0;
};
void ReadStatusHead(StatusHead& s, const CDeviceNode& node, bool online);

struct StatusText {
    wxString text;
    bool keep = false;    // a type without this reading leaves the text as it was
    bool alarm = false;   // red on black
};

// " 7", or "Virtual Device ( 7)".
wxString DeviceIdText(int id, bool isVirtual);
// What an offline device shows in place of a reading.
wxString OfflineText();
// Register 34 as a mains voltage ("260V", clamped to the table) or as a percentage (" 110%").
wxString SupplyVoltsText(int32_t reg);
wxString SupplyPercentText(int32_t reg);
// Register 35 as the stage temperature, clamped to the table.
wxString StageTemperatureText(int32_t reg);
// The label of the supply row.
wxString SupplyLabel(bool mainsPowered);

// ---- the general properties block

// The status rows a block can have beside the id, in their order.
enum StatusRow { kSupplyRow, kTemperatureRow, kOverloadRow, kRmsRow, kStatusRowCount };

struct StatusView {
    wxString id;
    StatusText rows[kStatusRowCount];
};
// The id and the readings in row order.
StatusView MakeStatusView(const wxString& id, std::initializer_list<StatusText> rows);

// How a family shows its stored name.
enum class NameShown { kTrailingTrimmed, kCollapsed };

// A family's rules, with what its own core adds: the status readings and the trim row.
struct PropertiesRules {
    EnvFamily family;
    NameShown name;
    bool firmwareOnlyInBoot;   // processors offer an update only while in the boot loader
    bool identifyRow;
    int statusRows;            // readings shown below the id, 0..kStatusRowCount
    wxString (*supplyLabel)(int type);
    // The id line and the readings; (0, 1, 34) refreshes just these.
    StatusView (*status)(const CDeviceNode& node, bool online);
    bool (*readingsShown)(int type);   // null: always
    // The trim row; null where the family has none.
    bool (*hasTrim)(int type);
    std::vector<wxString> (*trimChoices)();
    int (*trimSelection)(const CDeviceNode& node);
    void (*applyTrim)(CDeviceNode& node, int entry);
};

struct GeneralAccess {
    FieldAccess name, group, zone, trim;   // the zone row is never shown, whatever it says
    bool environment = false;              // the environmental box and the identify button
    bool identifyShown = false;
    bool firmware = false;
};
GeneralAccess GeneralAccessOf(const CDeviceNode& node, const PropertiesRules& rules, const COptions& options);

// What a full refresh selects: the entries of group and zone, -1 for a value without one.
struct GeneralSelection {
    wxString name;   // as the family shows it
    int group = -1, zone = -1, trim = -1;
};
GeneralSelection GeneralSelectionOf(const CDeviceNode& node, const PropertiesRules& rules);

// Entry 0 "Not Assigned Zone", then "Zone 1" .. "Zone 16".
std::vector<wxString> FillZoneChoice();
// The entry of a zone value; -1 outside 0..16.
int ZoneSelection(int zone);

// The typed name stored (12 characters) and sent; what to show back.
wxString ApplyName(CDeviceNode& node, const PropertiesRules& rules, const wxString& text);
// The chosen entry becomes the group (zone), written with kind 2, linked; -1 does nothing.
void ApplyGroup(CDeviceNode& node, EnvFamily family, int entry);
void ApplyZone(CDeviceNode& node, EnvFamily family, int entry);

// What a refresh (id, a, b, c) of a device's Setup page reaches.
struct LayoutRefresh {
    bool all = false;      // every box of the page, the general properties included
    bool general = false;  // the general properties' own refresh, with (a, 1, c)
};
LayoutRefresh LayoutPageRefresh(int ownId, int id, int a, int b, int c);

}  // namespace panelcore
