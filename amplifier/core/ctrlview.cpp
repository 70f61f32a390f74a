// SPDX-License-Identifier: MIT
#include "amplifier/core/ctrlview.h"
#include "model/blocks/access.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"

namespace kabcore {

namespace {

const PanelTraits kTraits[] = {
    {FrameKind::Kab7710, 1, 5, 10442, 10443, 10444, 10445, {10446, 10447, 0, 0}, {10449, 10451, 0, 0}, "Prot",
     {10579, 10580, 10581, {10582, 0}, {10583, 0}, {10584, 0}, 10585, 10586, 10587}},
    {FrameKind::Kab7730, 2, 6, 10452, 10453, 10454, 10455, {10456, 10457, 10596, 10597},
     {10594, 10595, 10598, 10599}, "Prot.",
     {10528, 10529, 10530, {10531, 10534}, {10532, 10535}, {10533, 10536}, 10537, 10541, 10551}},
};

CBaseData& MuteOf(CKabdspDeviceData& data, int control) {
    return control < kMaxChannels ? data.inputs[control].level.mute : data.outputs[control - kMaxChannels].level.mute;
}

bool IsMuteControl(const PanelTraits& traits, int control) {
    const int channel = control % kMaxChannels;
    return control >= 0 && control < kMuteControls && channel < 2 * traits.pairs;
}

// Stores through the data's setter and sends what it kept (kind 1: the preset becomes edited).
void SendPairMode(CDeviceNode& node, CKabdspDeviceData& data, int pair, int mode) {
    data.SetPairMode(pair, mode);
    const CBaseData* p = data.GetPairModeParam(pair);
    if (p) node.SendParameter(p->vscp.page, p->vscp.reg, data.GetPairMode(pair), p->vscp.size, 1, 1);
}

void SendPairGang(CDeviceNode& node, CKabdspDeviceData& data, int pair, int side, int value) {
    data.SetPairGang(pair, side, value);
    const CBaseData* p = data.GetPairGangParam(pair, side);
    if (p) node.SendParameter(p->vscp.page, p->vscp.reg, data.GetPairGang(pair, side), p->vscp.size, 1, 1);
}

void CopyIfGanged(CKabdspDeviceData& data, int pair, int side) {
    if (data.GetPairGang(pair, side) != 1) return;
    if (side == 0)
        data.CopyInputToPartner(2 * pair);
    else
        data.CopyOutputToPartner(2 * pair);
}

// Shown and editable by the limits record; enabled only for a preset kind that may be edited.
FieldAccess PairFieldAccess(const COptions& options, int level, bool presetEditable, const CBaseData* param) {
    FieldAccess a;
    if (!param) return a;
    bool editable = false;
    GetControlAccess(a.shown, editable, options, level, &param->global);
    a.enabled = a.shown && editable && presetEditable;
    return a;
}

}  // namespace

const char* const kModeItems[3] = {"STEREO   ", "PARALLEL ", "BRIDGE   "};

const PanelTraits* TraitsOf(FrameKind kind) {
    for (const PanelTraits& t : kTraits)
        if (t.kind == kind) return &t;
    return nullptr;
}

CKabdspDeviceData* AmplifierData(const CDeviceNode& node) { return dynamic_cast<CKabdspDeviceData*>(node.GetData()); }

int SignalState(const CKabdspDeviceData& data, int channel) {
    const CKabdspCtrlData& ctrl = data.ctrl;
    if (!ctrl.flag[0][channel]) return 1;
    return ctrl.flag[1][channel] || ctrl.flag[3][channel] ? 4 : 2;
}

wxString PresetLine(const CKabdspDeviceData& data) {
    if (!data.IsVirtual()) return data.GetPresetStatusText();
    return panelcore::VirtualPresetLine(data.presets.GetCurrentPresetIndex(), data.GetPresetState() == 1, "",
                                        data.GetPresetName());
}

PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options) {
    PanelView v;
    CKabdspDeviceData* data = AmplifierData(node);
    v.boot = panelcore::BeginFrameView(node, v.edit, v.setup, v.recall, v.mutes, kMuteControls);
    if (!data) return v;

    v.title = panelcore::TitleOf(node, *data);
    if (v.boot) {
        v.name = "BOOTMODE";
    } else {
        v.name = data->config.GetDeviceName();
        v.group = node.GetGroupLabel();
        v.preset = PresetLine(*data);
    }
    for (int p = 0; p < traits.pairs; ++p) {
        PairView& pv = v.pairs[p];
        const int mode = data->GetPairMode(p);
        const char* const texts[] = {"STE", "PAR", "BRI"};
        if (mode >= 0 && mode < 3) {
            pv.modeText = texts[mode];
            pv.firstOutLabel = mode == CKabdspDeviceData::kBridge ? wxString("B") : wxString::Format("%d", 2 * p + 1);
        }
        pv.bridged = mode == CKabdspDeviceData::kBridge;
    }

    v.ledsLive = !data->IsVirtual();
    for (int c = 0; c < 2 * traits.pairs; ++c) {
        v.signal[c] = v.ledsLive ? SignalState(*data, c) : 0;
        v.protection[c] = v.ledsLive && data->ctrl.pairFlag[c] != 0;
    }

    const int level = data->GetAccessLevel();
    for (int control = 0; control < kMuteControls; ++control) {
        if (!IsMuteControl(traits, control)) continue;
        ButtonView& m = v.mutes[control];
        m = panelcore::MuteView(node, options, level, MuteOf(*data, control), "MUTE");
        const int channel = control % kMaxChannels;
        m.shown = m.shown && !(channel % 2 == 1 && v.pairs[channel / 2].bridged);
    }

    CGlobalInfo recallInfo(0, 1, 1, 1, 0, 0);
    bool shown = false, allowed = false;
    GetControlAccess(shown, allowed, options, level, &recallInfo);
    v.recall.enabled = allowed && !v.boot && !data->IsVirtual();
    v.setup.enabled = !v.boot;
    return v;
}

Refresh ForParameter(int id, int pageHigh, int pageLow, int reg) {
    if (id == CDeviceNode::kAny || pageHigh == 0 || pageHigh == 250) return Refresh::Full;
    if (pageHigh >= 1 && pageHigh <= 4) return pageLow == 0 && reg == 2 ? Refresh::Mute : Refresh::None;
    // An output's mute also refreshes everything; only its name does not.
    if (pageHigh >= 17 && pageHigh <= 20) return pageLow == 1 ? Refresh::None : Refresh::Full;
    return Refresh::None;
}

std::vector<int> MuteTargets(const CKabdspDeviceData& data, int control) {
    if (control < 0 || control >= kMuteControls) return {};
    const bool input = control < kMaxChannels;
    const int channel = control % kMaxChannels;
    const int pair = channel / 2;
    const bool bridged = data.GetPairMode(pair) == CKabdspDeviceData::kBridge;
    const bool coupled = bridged || (input && data.GetPairGang(pair, 0) == 1);
    if (!coupled) return {control};
    const int first = control - channel % 2;
    return {first, first + 1};
}

bool WriteMute(CDeviceNode& node, const PanelTraits& traits, int control, bool muted) {
    CKabdspDeviceData* data = AmplifierData(node);
    if (!data || !node.IsEditable() || !IsMuteControl(traits, control)) return false;
    for (int target : MuteTargets(*data, control)) {
        CBaseData& mute = MuteOf(*data, target);
        mute.value = muted ? 1 : 0;
        node.SendParameter(mute.vscp.page, mute.vscp.reg, mute.value, mute.vscp.size, 0, 1);
    }
    return true;
}

RoutingPicture PictureOf(int mode, int width, int height) {
    RoutingPicture p;
    const int a = width / 16;
    const int b = height / 8;
    const Point ul{2 * a, 2 * b}, ll{2 * a, 6 * b}, ur{14 * a, 2 * b}, lr{14 * a, 6 * b};
    const Point il{6 * a, 2 * b}, iLow{6 * a, 6 * b}, or_{10 * a, 2 * b}, oLow{10 * a, 6 * b};
    p.centre = {8 * a, 4 * b};
    switch (mode) {
    case 0:
        p.lines = {{ul, ur}, {ll, lr}};
        break;
    case 1:
        p.lines = {{ul, il}, {ll, iLow}, {il, oLow}, {iLow, or_}, {or_, ur}, {oLow, lr}};
        break;
    case 2:
        p.lines = {{ul, il}, {ll, iLow}, {il, p.centre}, {iLow, or_}, {or_, ur}};
        break;
    default:
        break;
    }
    p.plus = mode == 1 || mode == 2;
    if (p.plus) p.dots.push_back(p.centre);
    p.dots.insert(p.dots.end(), {ul, ur, ll});
    if (mode == 0 || mode == 1) p.dots.push_back(lr);
    return p;
}

int ModeSelection(int mode) { return mode >= 0 && mode < 3 ? mode : -1; }

DialogAccess DialogAccessOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options) {
    DialogAccess a;
    CKabdspDeviceData* data = AmplifierData(node);
    if (!data) return a;
    const int level = data->GetAccessLevel();
    const bool presetEditable = IsEditablePresetKind(data->GetPresetType());
    for (int p = 0; p < traits.pairs; ++p) {
        PairAccess& pa = a.pairs[p];
        pa.mode = PairFieldAccess(options, level, presetEditable, data->GetPairModeParam(p));
        pa.inGang = PairFieldAccess(options, level, presetEditable, data->GetPairGangParam(p, 0));
        pa.outGang = PairFieldAccess(options, level, presetEditable, data->GetPairGangParam(p, 1));
        pa.gangsHidden = data->GetPairMode(p) == CKabdspDeviceData::kBridge;
    }
    a.name = panelcore::FieldAccessOf(node, options, level, data->config.name.global);
    a.group = panelcore::FieldAccessOf(node, options, level, data->config.param[CKabdspconfig::kGroup].global);
    return a;
}

bool InputSources(int pair, int mode, int& first, int& second) {
    if (mode < 0 || mode > 2) return false;
    const int base = 3 * pair;
    first = mode == 0 ? base : base + 2;
    second = mode == 0 ? base + 1 : base + 2;
    return true;
}

void ApplyPairMode(CDeviceNode& node, int pair, int mode) {
    CKabdspDeviceData* data = AmplifierData(node);
    if (!data || pair < 0 || pair >= kMaxPairs) return;
    SendPairMode(node, *data, pair, mode);
    int first = 0, second = 0;
    if (InputSources(pair, mode, first, second)) {
        data->inputs[2 * pair].routing.source.value = first;
        data->inputs[2 * pair + 1].routing.source.value = second;
    }
    if (mode == CKabdspDeviceData::kBridge) {
        SendPairGang(node, *data, pair, 0, 1);
        CopyIfGanged(*data, pair, 0);
        SendPairGang(node, *data, pair, 1, 1);
        CopyIfGanged(*data, pair, 1);
    }
    node.RequestPresetAndConfig();
}

void ApplyPairGang(CDeviceNode& node, int pair, int side, int value) {
    CKabdspDeviceData* data = AmplifierData(node);
    if (!data || pair < 0 || pair >= kMaxPairs || side < 0 || side > 1) return;
    SendPairGang(node, *data, pair, side, value);
    CopyIfGanged(*data, pair, side);
    node.RequestPresetAndConfig();
}

wxString ApplyName(CDeviceNode& node, const wxString& text) {
    CKabdspDeviceData* data = AmplifierData(node);
    return data ? panelcore::ApplyName(node, data->config.name, text) : wxString();
}

void ApplyGroup(CDeviceNode& node, int entry) {
    if (CKabdspDeviceData* data = AmplifierData(node))
        panelcore::ApplyGroup(node, data->config.param[CKabdspconfig::kGroup], entry);
}

}  // namespace kabcore
