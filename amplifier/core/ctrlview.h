// SPDX-License-Identifier: MIT
// What an amplifier's control panel and properties dialog show and do, without a window: one
// traits row per model, the panel's view, which notification refreshes what, the MUTE targets,
// the routing picture of a channel pair, and the dialog's mode and ganging effects.
#pragma once
#include <vector>
#include <wx/string.h>
#include "model/node/nodesinks.h"
#include "panels/core/ctrlparts.h"

class CDeviceNode;
class CKabdspDeviceData;

namespace kabcore {

using panelcore::ButtonView;
using panelcore::FieldAccess;
using panelcore::ForDeviceTag;
using panelcore::ForEditTag;
using panelcore::Point;
using panelcore::Refresh;
using panelcore::Segment;
using panelcore::SwitchLiveData;

constexpr int kMaxPairs = 2;
constexpr int kMaxChannels = 2 * kMaxPairs;
// Mute controls: inputs 0..3, then outputs 4..7 (only 2 of each on the two-channel model).
constexpr int kMuteControls = 2 * kMaxChannels;

struct DialogIds {
    int dialog, notebook, configPage;
    int mode[kMaxPairs], inGang[kMaxPairs], outGang[kMaxPairs];
    int generalPage, name, group;
};

struct PanelTraits {
    FrameKind kind;
    int pairs;
    int colourElement;
    int panelId;
    int editId, setupId, recallId;
    int inputMuteIds[kMaxChannels];
    int outputMuteIds[kMaxChannels];
    const char* protLabel;
    DialogIds dialog;
};

// Null for a kind without an amplifier panel.
const PanelTraits* TraitsOf(FrameKind kind);

// The id of the recall window every amplifier panel opens.
constexpr int kRecallWindowId = 10448;
// The routing picture takes this colour element on both models.
constexpr int kRoutingColourElement = 6;

// The node's amplifier data; null for another family.
CKabdspDeviceData* AmplifierData(const CDeviceNode& node);

struct PairView {
    wxString modeText = "STE";
    wxString firstOutLabel;  // empty: the label stays as it is
    bool bridged = false;    // the second channel's mutes, LEDs and output label hidden
};

struct PanelView {
    wxString title;
    bool boot = false;
    wxString name, preset, group;
    PairView pairs[kMaxPairs];
    bool ledsLive = true;           // a virtual device never lights its LEDs
    int signal[kMaxChannels] = {};  // multi-LED state: 1 no signal, 2 signal, 4 warning
    bool protection[kMaxChannels] = {};
    ButtonView mutes[kMuteControls];
    ButtonView edit, setup, recall;
};

// The signal LED state of channel c from the control word flags.
int SignalState(const CKabdspDeviceData& data, int channel);
// The preset line: a real device's status text, a virtual one's "%2d", "*" when edited, "-" and
// the name without blanks.
wxString PresetLine(const CKabdspDeviceData& data);

PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options);

// A parameter change of the frame's own node (256 as node id: any).
Refresh ForParameter(int id, int pageHigh, int pageLow, int reg);

// The mute controls a press writes, in order: a ganged or bridged input pair both inputs, a
// bridged output pair both outputs, else the pressed one.
std::vector<int> MuteTargets(const CKabdspDeviceData& data, int control);
// A MUTE press on an editable node: every target takes the button's state and is written
// (kind 0, linked). False when nothing was written.
bool WriteMute(CDeviceNode& node, const PanelTraits& traits, int control, bool muted);

// ---- the routing picture of one pair

struct RoutingPicture {
    std::vector<Segment> lines;
    std::vector<Point> dots;
    bool plus = false;   // a plus over the centre dot
    Point centre{0, 0};
};
RoutingPicture PictureOf(int mode, int width, int height);

// ---- the properties dialog

extern const char* const kModeItems[3];
// The mode combo box's entry of a stored mode; -1 (no selection) for a value without an item.
int ModeSelection(int mode);

struct PairAccess {
    FieldAccess mode, inGang, outGang;
    bool gangsHidden = false;   // a bridged pair
};
struct DialogAccess {
    PairAccess pairs[kMaxPairs];
    FieldAccess name, group;
};
DialogAccess DialogAccessOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options);

// The routing sources a mode gives the pair's two inputs; false for a mode that sets none.
bool InputSources(int pair, int mode, int& first, int& second);
// Mode of a pair confirmed by the user: stored and sent, inputs routed, on bridge both gangings
// switched on with the first channel copied to the second, then preset and configuration asked for.
void ApplyPairMode(CDeviceNode& node, int pair, int mode);
// Ganging (side 0 input, 1 output) confirmed by the user: stored, sent, the first channel copied
// when it is now on, then preset and configuration asked for.
void ApplyPairGang(CDeviceNode& node, int pair, int side, int value);
wxString ApplyName(CDeviceNode& node, const wxString& text);
void ApplyGroup(CDeviceNode& node, int entry);

}  // namespace kabcore
