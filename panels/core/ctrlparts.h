// SPDX-License-Identifier: MIT
// What every family's control panel shares without a window: the look of a button and of an
// LED, which part of the panel a notification refreshes, and the rights rule of one control.
#pragma once
#include <vector>
#include <wx/string.h>

class CBaseData;
class CBaseName;
class CDeviceData;
class CDeviceNode;
class CGlobalInfo;
class CGroupArray;
class COptions;

namespace panelcore {

struct ButtonView {
    wxString label;
    bool shown = true;
    bool enabled = true;
    bool pressed = false;
    bool unconfirmed = false;   // its register has a write on its way to the unit
};

struct LedView {
    bool shown = true;
    bool on = false;
    int colourType = 0;   // the type the LED is built with; a virtual device keeps 0
};

// What a notification refreshes.
enum class Refresh { None, Mute, Leds, Routing, Full };
// A tag from the node: "STATECTRL" (state data arrived) lights the LEDs, any other does nothing.
Refresh ForDeviceTag(const wxString& tag);

struct FieldAccess {
    bool shown = false;
    bool enabled = false;
};
// The rule every control of a panel or properties dialog follows: shown and editable by the
// limits record, enabled only when editable and the device is not in its boot loader.
FieldAccess FieldAccessOf(const CDeviceNode& node, const COptions& options, int level, const CGlobalInfo& info);

// A tag from the edit dialog: "LEVEL" only the MUTE buttons, any other everything.
Refresh ForEditTag(const wxString& tag);

// The head of every family panel's view: Edit, Setup and Recall read "Lock" while the device is
// not editable; every MUTE stays hidden until the family shows it. True in the boot loader.
bool BeginFrameView(const CDeviceNode& node, ButtonView& edit, ButtonView& setup, ButtonView& recall,
                    ButtonView* mutes, int muteCount);
// A MUTE button by its parameter's limits record and the device's edit rights.
ButtonView MuteView(const CDeviceNode& node, const COptions& options, int level, const CBaseData& mute,
                    const wxString& label);

// Page 0 register 9 (the panel's live data), never while the device is in its boot loader.
void SwitchLiveData(CDeviceNode& node, bool on);

// "ID<n>:" and the type name, then " - " and the lock by access level when the device is locked.
wxString TitleOf(CDeviceNode& node, const CDeviceData& data);

// A virtual device's preset line: "%2d" of the location, "*" when edited (else uneditedMark),
// "-" and the name without blanks.
wxString VirtualPresetLine(int index, bool edited, const char* uneditedMark, wxString name);

// ---- pictures

struct Point {
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
struct Segment {
    Point from, to;
};

// ---- device properties

// The host's access options and group table, or defaults for a node without a host.
const COptions& NodeOptions(const CDeviceNode& node);
const CGroupArray& NodeGroups(const CDeviceNode& node);
// Entry 0 "Not Assigned Group", then the table's groups 1..32 as the group lists show them.
std::vector<wxString> FillGroupChoice(const CGroupArray& groups);
// The entry of a group value; -1 (no selection) outside 0..32.
int GroupSelection(int group);
// Stores the typed name as the device keeps it (12 characters), sends it, refreshes the control
// frame and returns the stored name to show back.
wxString ApplyName(CDeviceNode& node, CBaseName& name, const wxString& text);
// The chosen entry becomes the node's group, is written to the device (kind 2, linked) and the
// control frame is refreshed. A negative entry (nothing chosen) does nothing.
void ApplyGroup(CDeviceNode& node, const CBaseData& groupParam, int entry);

}  // namespace panelcore
