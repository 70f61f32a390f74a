// SPDX-License-Identifier: MIT
// What a loudspeaker's control panel shows and does, without a window: one traits row per panel
// kind, the panel's view as a function of the node's flags, its device data and the options,
// which notifications refresh what, the mute write and the properties dialog's edits.
#pragma once
#include <vector>
#include <wx/string.h>
#include "model/node/nodesinks.h"
#include "panels/core/ctrlparts.h"

class CDeviceNode;
class CGlobalInfo;
class CGroupArray;
class CVornDeviceData;

namespace lscore {

using panelcore::ButtonView;
using panelcore::FieldAccess;
using panelcore::FieldAccessOf;
using panelcore::ForDeviceTag;
using panelcore::LedView;
using panelcore::Refresh;

// One state LED: its label, the reported flag it shows, its colour type on a real device and
// its place (group 0 IN, 1 OUT; row and column 0 or 1 inside the group).
struct LedRow {
    const char* label;
    int flag;
    int colourType;
    int group;
    int row;
    int column;
    bool hiddenOnType40;
};

struct PanelTraits {
    FrameKind kind;
    int colourElement;       // position in the settings' colour table
    int panelWidth;          // -1: the panel's own best size
    int panelHeight;
    int muteInputs;          // inputs the MUTE button writes, from input 1 on
    const char* levelTag;    // the edit dialog's tag that refreshes only the MUTE button
    bool keepOnConfigStatus; // configuration register 34 leaves the panel as it is
    const LedRow* leds;
    int ledCount;
};

// Null for a kind without a loudspeaker panel.
const PanelTraits* TraitsOf(FrameKind kind);

struct PanelView {
    wxString name, group, preset;
    // A virtual device never changes its LEDs or its MUTE button after they are built.
    bool ledsLive = true;
    bool muteLive = true;
    std::vector<LedView> leds;   // in traits order
    ButtonView mute;
    ButtonView edit;
    int shownMuted = 0;          // 1 when MUTE shows the input muted
};

// The node's loudspeaker data; null for the types without device data.
CVornDeviceData* SpeakerData(const CDeviceNode& node);

// The whole view, as a full refresh shows it.
PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options);

// A parameter change (256 in a place: any).
Refresh ForParameter(const PanelTraits& traits, int pageHigh, int pageLow, int reg);
// A tag from the edit dialog.
Refresh ForEditTag(const PanelTraits& traits, const wxString& tag);

// A click on MUTE: on an editable node with data, the muted state flips and every mute input is
// written (input 1 first); otherwise nothing is written. Returns the shown-muted byte.
int ClickMute(CDeviceNode& node, const PanelTraits& traits, int shownMuted);

// ---- device properties

using panelcore::FillGroupChoice;
using panelcore::GroupSelection;

struct PropertiesAccess {
    FieldAccess name, group, zone;
};
PropertiesAccess PropertiesAccessOf(const CDeviceNode& node, const COptions& options);

// Stores the typed name as the device keeps it (12 characters), sends it, and returns the stored
// name to show back.
wxString ApplyName(CDeviceNode& node, const wxString& text);
// The chosen entry becomes the node's group, is written to the device (kind 2, linked) and the
// control frame is refreshed.
void ApplyGroup(CDeviceNode& node, int entry);

}  // namespace lscore
