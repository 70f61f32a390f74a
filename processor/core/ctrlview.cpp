// SPDX-License-Identifier: MIT
#include "processor/core/ctrlview.h"
#include "model/blocks/access.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"

namespace tqcore {

namespace {

// The values follow the field order of PanelTraits, so a field moved there must move here. The
// Tq51 has 2 + 4 channels and pads its last two mute ids with 0. Its grid puts the outputs on
// bands 2, 4, 6 and 8 of 9.
const PanelTraits kTraits[] = {
    {FrameKind::Tq51, 1, 4, 18000, 18001, 150, 70, 18002, 18003, 18004,
     {18005, 18006, 18010, 18009, 18011, 18019, 0, 0}, 100, 100, {9, {3, 5, 7}, 2, 2}, 5, false, " ",
     RecallRule::Plain},
    {FrameKind::Tq53, 2, 6, 10259, 10260, 150, 80, 10261, 10262, 10263,
     {10264, 10265, 10266, 10267, 10268, 10269, 10270, 10362}, 100, 110, {22, {10, 13, 16}, 5, 3}, 6, true, "",
     RecallRule::LastOutputMuteFlag},
};

// Channels count the inputs first: 1 is input B, 5 is outputs[3]. There is no range check, so
// callers stay below kInputs + outputs.
CLevel& LevelOf(CTqDeviceData& data, int channel) {
    return channel < kInputs ? data.inputs[channel].level : data.outputs[channel - kInputs].level;
}

// Inputs sit on pages 1 and 2, outputs from 17 on: up to 20 with four outputs, up to 22 with six.
bool IsChannelPage(const PanelTraits& traits, int pageHigh) {
    return pageHigh == 1 || pageHigh == 2 || (pageHigh >= 17 && pageHigh <= 16 + traits.outputs);
}

}  // namespace

// The pointer leads into the static table and stays valid; nobody frees it.
const PanelTraits* TraitsOf(FrameKind kind) {
    for (const PanelTraits& t : kTraits)
        if (t.kind == kind) return &t;
    return nullptr;
}

CTqDeviceData* ProcessorData(const CDeviceNode& node) { return dynamic_cast<CTqDeviceData*>(node.GetData()); }

// Output 4 is channel 5: signal byte 7, clip byte 13. The highest channel, 7, gives 9 and 15,
// which just fits the 16 LEDs of PanelView.
int SignalByte(int channel) { return channel < kInputs ? channel : 4 + channel - kInputs; }
int ClipByte(int channel) { return channel < kInputs ? 2 + channel : 10 + channel - kInputs; }

wxString PresetLine(const CTqDeviceData& data, const PanelTraits& traits) {
    if (!data.IsVirtual()) return data.GetPresetStatusText();
    return panelcore::VirtualPresetLine(data.presets.GetCurrentPresetIndex(), data.GetPresetState() == 1,
                                        traits.uneditedMark, data.GetPresetName());
}

wxString SplmLine(const CTqDeviceData& data) {
    const CAse& ase = data.utility.schedule;
    if (ase.on.value != 1) return "Not Active";
    const int scene = ase.selectedScene.value;
    // A scene number the device reports outside its four scenes has no name to show.
    const wxString name = scene >= 0 && scene < CAse::kScenes ? ase.scenes[scene].GetName() : wxString();
    // Scenes count from 0 but show from 1: scene 2 gives "3-" and its name, an unknown scene 6
    // just "7-".
    return wxString::Format("%d-", scene + 1) + name;
}

PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options) {
    PanelView v;
    CTqDeviceData* data = ProcessorData(node);
    const bool isVirtual = node.IsVirtual();
    // Runs first because later steps overwrite some of the button states passed in here. A node
    // without processor data gets no more than this.
    v.boot = panelcore::BeginFrameView(node, v.edit, v.setup, v.recall, v.mutes, kChannels);
    if (!data) return v;

    v.title = TitleOf(node, *data);
    if (!v.boot) {
        v.lines.name = data->config.GetDeviceName();
        v.lines.preset = PresetLine(*data, traits);
        if (traits.groupLine) v.lines.group = node.GetGroupLabel();
        v.lines.splm = SplmLine(*data);
    }

    v.ledsLive = !isVirtual;
    const int channels = kInputs + traits.outputs;
    // Touches only channels the model has: with four outputs, bytes 8, 9, 14 and 15 keep their
    // defaults.
    for (int c = 0; c < channels; ++c) {
        LedView& signal = v.leds[SignalByte(c)];
        LedView& clip = v.leds[ClipByte(c)];
        signal.colourType = isVirtual ? 0 : 1;
        clip.colourType = isVirtual ? 0 : 3;
        signal.on = data->ctrl.flag[SignalByte(c)] != 0;
        clip.on = data->ctrl.flag[ClipByte(c)] != 0;
    }

    const int level = data->GetAccessLevel();
    for (int c = 0; c < channels; ++c)
        v.mutes[c] = panelcore::MuteView(node, options, level, LevelOf(*data, c).mute, "MUTE");

    CGlobalInfo recallInfo(0, 1, 1, 1, 0, 0);
    bool shown = false, allowed = false;
    GetControlAccess(shown, allowed, options, level, &recallInfo);
    v.recall.enabled = allowed;
    // The last channel of the Tq53 is output 6. With its edit flag at 0, enabled stays true beside
    // recallKept, so the panel has to look at recallKept first.
    if (traits.recallRule == RecallRule::LastOutputMuteFlag && allowed)
        v.recallKept = LevelOf(*data, channels - 1).mute.global.edit == 0;
    if (v.boot) v.setup.enabled = false;
    // Comes last so that it overrides the rights. Clearing recallKept matters: otherwise the
    // button would keep its old state instead of going grey.
    if (v.boot || isVirtual) {
        v.recall.enabled = false;
        v.recallKept = false;
    }
    return v;
}

// The wide cases come first, so an unknown node or page 0 or 250 never reaches the channel test.
// Page 17, low 0, register 2 gives Mute; page 21 gives None on a Tq51 but counts as a channel on a
// Tq53.
Refresh ForParameter(const PanelTraits& traits, int id, int pageHigh, int pageLow, int reg) {
    if (id == CDeviceNode::kAny) return Refresh::Full;
    if (pageHigh == 0 || pageHigh == 250) return Refresh::Full;
    if (!IsChannelPage(traits, pageHigh)) return Refresh::None;
    if (pageLow == 0 && reg == 2) return Refresh::Mute;
    if (pageLow == 1) return Refresh::Routing;
    return Refresh::None;
}

bool WriteMute(CDeviceNode& node, const PanelTraits& traits, int channel, bool muted) {
    CTqDeviceData* data = ProcessorData(node);
    // The limit is the model's own channel count, not kChannels: a Tq51 refuses channel 6.
    if (!data || !node.IsEditable() || channel < 0 || channel >= kInputs + traits.outputs) return false;
    CBaseData& mute = LevelOf(*data, channel).mute;
    // The value is stored first because the message is built from it. True means the write was
    // handed on, not that the device confirmed it.
    mute.value = muted ? 1 : 0;
    node.SendParameter(mute.vscp.page, mute.vscp.reg, mute.value, mute.vscp.size, 0, 1);
    return true;
}

RoutingPicture PictureOf(const PanelTraits& traits, const CTqDeviceData& data, int width, int height) {
    RoutingPicture p;
    const PictureGrid& g = traits.grid;
    // Whole-number division keeps all lines on one grid. For the Tq51 at 100 x 100, a is 10 and b
    // is 11: buses at x 40, 50 and 60, running from y 22 to 88.
    const int a = width / 10;
    const int b = height / g.rows;
    const int busX[3] = {4 * a, 5 * a, 6 * a};
    const int top = g.firstOutputRow * b;
    const int bottom = (g.firstOutputRow + (traits.outputs - 1) * g.outputStep) * b;
    for (int i = 0; i < 3; ++i) {
        p.buses[i] = {{busX[i], top}, {busX[i], bottom}};
        const int y = g.inputRows[i] * b;
        p.inputs[i] = {{3 * a, y}, {busX[i], y}};
    }
    // Routing 0 input A, 1 input B, 2 the sum; anything else starts where the previous output did.
    const int tapX[3] = {busX[0], busX[2], busX[1]};
    // Outlives each turn of the loop, so an output with an unknown routing repeats the tap before
    // it. At width 100, routings 0, 2, 7 start at 40, 50, 50. If the first output is unknown, its
    // line starts at the left edge.
    int start = 0;
    for (int n = 0; n < traits.outputs; ++n) {
        const int routing = data.outputs[n].routing.source.value;
        if (routing >= 0 && routing < 3) start = tapX[routing];
        const int y = (g.firstOutputRow + n * g.outputStep) * b;
        p.outputs.push_back({{start, y}, {7 * a, y}});
    }
    const bool stereo = traits.model == 2 && data.config.Value(CTqconfig::kInputRouting) != 0;
    const char* const ab[] = {"A", "A+B", "B"};
    const char* const lr[] = {"L", "L+R", "R"};
    for (int i = 0; i < 3; ++i) p.inputLabels[i] = stereo ? lr[i] : ab[i];
    p.inputLabelRight = 3 * a - 2;
    p.outputLabelLeft = 7 * a + 2;
    return p;
}

// The caller passes the caption now shown, which comes back unchanged when there is nothing better
// to say.
wxString CaptionOf(const PanelTraits& traits, const CTqDeviceData& data, const wxString& previous) {
    if (traits.model != 2) return previous;
    const char* const captions[] = {"Analog input", "Digital input", "An+Dig input"};
    const int source = data.config.Value(CTqconfig::kInputRouting);
    return source >= 0 && source < 3 ? wxString(captions[source]) : previous;
}

}  // namespace tqcore
