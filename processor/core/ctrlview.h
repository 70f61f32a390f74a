// SPDX-License-Identifier: MIT
// What a processor's control panel shows and does, without a window: one traits row per model,
// the panel's view from the node's flags, its device data and the options, which notification
// refreshes what, the MUTE write, and the routing picture as lines and label anchors.
#pragma once
#include <vector>
#include <wx/string.h>
#include "model/node/nodesinks.h"
#include "panels/core/ctrlparts.h"

class CDeviceNode;
class CTqDeviceData;

namespace tqcore {

using panelcore::ButtonView;
using panelcore::ForDeviceTag;
using panelcore::ForEditTag;
using panelcore::LedView;
using panelcore::Point;
using panelcore::Segment;
using panelcore::SwitchLiveData;
using panelcore::TitleOf;
using panelcore::Refresh;

constexpr int kInputs = 2;
constexpr int kMaxOutputs = 6;
constexpr int kChannels = kInputs + kMaxOutputs;

// How Recall follows the rights rule: Plain takes its result; the Tq53 enables only when the
// edit flag of output 6's mute allows it too, and otherwise leaves the button as it was.
enum class RecallRule { Plain, LastOutputMuteFlag };

// The routing picture's grid: the height is cut into `rows` bands of b pixels; the input lines
// lie on bands inputRows, output n (from 0) on firstOutputRow + n * outputStep, and the buses
// run from the first output's band to the last one's.
struct PictureGrid {
    int rows;
    int inputRows[3];
    int firstOutputRow;
    int outputStep;
};

struct PanelTraits {
    FrameKind kind;
    int model;             // of the display: 1 Tq51, 2 Tq53
    int outputs;
    int panelId;
    int displayId;
    int displayWidth, displayHeight;
    int editId, setupId, recallId;
    int muteIds[kChannels];   // input A, B, then outputs 1..
    int pictureWidth, pictureHeight;
    PictureGrid grid;
    int colourElement;
    bool groupLine;           // the display's group line shows the node's group
    const char* uneditedMark; // in a virtual device's preset line
    RecallRule recallRule;
};

// Null for a kind without a processor panel.
const PanelTraits* TraitsOf(FrameKind kind);

// The id of the recall window every processor panel opens.
constexpr int kRecallWindowId = 10312;

// The node's processor data; null for another family.
CTqDeviceData* ProcessorData(const CDeviceNode& node);

struct DisplayLines {
    wxString name, preset, group, splm;
};

struct PanelView {
    wxString title;
    bool boot = false;          // the display in update mode; lines and LEDs stay as they are
    DisplayLines lines;
    bool ledsLive = true;       // a virtual device never lights its LEDs
    // By state-record byte: signal A, B, clip A, B, output signals from byte 4, limits from 10;
    // bytes an output the model lacks stay unused.
    LedView leds[16];
    ButtonView mutes[kChannels];
    ButtonView edit, setup, recall;
    bool recallKept = false;    // Recall keeps its current enabled state
};

// The state-record byte of a channel's signal and clip (limit) LED.
int SignalByte(int channel);
int ClipByte(int channel);

// The preset line: a real device's status text, a virtual one's "%2d", edited mark, "-" and
// the name without blanks.
wxString PresetLine(const CTqDeviceData& data, const PanelTraits& traits);
// "n-name" of the active scene while the SPL manager is active, else "Not Active".
wxString SplmLine(const CTqDeviceData& data);

PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options);

// A parameter change of the frame's own node (256 as node id: any).
Refresh ForParameter(const PanelTraits& traits, int id, int pageHigh, int pageLow, int reg);

// A MUTE press: on an editable node, the button's toggle state becomes the channel's mute and
// is written (kind 0, linked). False when nothing was written.
bool WriteMute(CDeviceNode& node, const PanelTraits& traits, int channel, bool muted);


// ---- the routing picture


struct RoutingPicture {
    Segment buses[3];          // A, A+B, B
    Segment inputs[3];         // upper, middle, lower; each ends on its bus
    std::vector<Segment> outputs;  // each starts at its tap
    wxString inputLabels[3];
    int inputLabelRight;       // labels end here, centred on their line
    int outputLabelLeft;       // "Out1".. start here, centred on their line
};

// The picture of a client size from the device data.
RoutingPicture PictureOf(const PanelTraits& traits, const CTqDeviceData& data, int width, int height);
// The caption by the input source; Tq51 and unknown sources keep the previous one.
wxString CaptionOf(const PanelTraits& traits, const CTqDeviceData& data, const wxString& previous);

}  // namespace tqcore
