// SPDX-License-Identifier: MIT
#include "loudspeaker/core/ctrlview.h"
#include <algorithm>
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"

namespace lscore {

namespace {

// Works out what a loudspeaker panel shows and carries out its edits, without drawing anything. A
// table gives each frame kind its traits; ViewOf combines them with the node's data into a plain
// view of texts, LEDs and buttons. ForParameter and ForEditTag tell how much of that view a change
// makes stale, and ClickMute and the Apply functions pass user edits on to the node. The node's
// data is the shared state, and each function that needs it copes with a node that has no speaker
// data.
constexpr int kIn = 0;
constexpr int kOut = 1;

// Row order counts in these tables: ViewOf adds one LedView per row, so an index into the view's
// LEDs is also an index into the table.
const LedRow kSatLeds[] = {
    {"Signal", 0, 1, kIn, 0, 0, false},      {"Clip/Lim", 2, 3, kIn, 0, 1, false},
    {"Limit L", 4, 3, kOut, 0, 0, false},    {"Limit H", 5, 3, kOut, 0, 1, false},
    {"RMS", 6, 2, kOut, 1, 0, false},        {"Over Temp.", 7, 3, kOut, 1, 1, false},
};
// Type 40 has no RMS or temperature report.
const LedRow kMerixSatLeds[] = {
    {"Signal", 0, 1, kIn, 0, 0, false},      {"Clip/Lim", 2, 3, kIn, 0, 1, false},
    {"Limit L", 4, 3, kOut, 0, 0, false},    {"Limit H", 5, 3, kOut, 0, 1, false},
    {"RMS", 6, 2, kOut, 1, 0, true},         {"Over Temp.", 7, 3, kOut, 1, 1, true},
};
const LedRow kVornSubLeds[] = {
    {"Signal L", 0, 1, kIn, 0, 0, false},    {"Clip/Lim", 2, 3, kIn, 0, 1, false},
    {"Signal R", 1, 1, kIn, 1, 0, false},    {"Clip/Lim", 3, 3, kIn, 1, 1, false},
    {"Out limit", 4, 3, kOut, 0, 0, false},  {"RMS", 6, 2, kOut, 1, 0, false},
    {"Over Temp.", 7, 3, kOut, 1, 1, false},
};
const LedRow kMerixSubLeds[] = {
    {"Signal", 0, 1, kIn, 0, 0, false},      {"Clip/Lim", 2, 3, kIn, 0, 1, false},
    {"Out limit", 4, 3, kOut, 0, 0, false},  {"RMS", 6, 2, kOut, 1, 0, false},
    {"Over Temp.", 7, 3, kOut, 1, 1, false},
};

// Takes the row count from the array type, so adding a row to an LED table updates its traits by
// itself.
template <size_t N>
constexpr int Count(const LedRow (&)[N]) { return int(N); }

// The string is the tag that ForEditTag compares, and it differs between satellites and
// subwoofers.
const PanelTraits kTraits[] = {
    {FrameKind::VornSat, 3, 180, 310, 1, "INLEVEL", false, kSatLeds, Count(kSatLeds)},
    {FrameKind::VornSub, 4, -1, -1, 2, "LEVEL", true, kVornSubLeds, Count(kVornSubLeds)},
    {FrameKind::MerixSat, 8, 180, 310, 1, "INLEVEL", false, kMerixSatLeds, Count(kMerixSatLeds)},
    {FrameKind::MerixSub, 9, -1, -1, 2, "LEVEL", true, kMerixSubLeds, Count(kMerixSubLeds)},
};

// kAny in a change report is a wildcard and matches whatever is wanted, so an unspecific report
// causes a refresh rather than being missed.
bool Matches(int value, int wanted) { return value == CDeviceNode::kAny || value == wanted; }

}  // namespace

// The pointer refers to the static table and stays valid for the whole run; a kind without a row
// gives null.
const PanelTraits* TraitsOf(FrameKind kind) {
    for (const PanelTraits& t : kTraits)
        if (t.kind == kind) return &t;
    return nullptr;
}

// Null when the node has no data or data of another family, so callers test the result before use.
CVornDeviceData* SpeakerData(const CDeviceNode& node) { return dynamic_cast<CVornDeviceData*>(node.GetData()); }

// Builds the view afresh from the node's current state and sends nothing to the device.
PanelView ViewOf(CDeviceNode& node, const PanelTraits& traits, const COptions& options) {
    PanelView v;
    CVornDeviceData* data = SpeakerData(node);
    const bool isVirtual = node.IsVirtual();
    const bool boot = node.IsBootMode();
    v.ledsLive = v.muteLive = !isVirtual;
    // In boot mode name, group and preset keep their defaults, although the data may still be
    // there.
    if (data && !boot) {
        v.name = data->config.GetDeviceName();
        v.group = node.GetGroupLabel();
        v.preset = data->GetPresetStatusText();
    }
    for (int i = 0; i < traits.ledCount; ++i) {
        const LedRow& s = traits.leds[i];
        LedView led;
        // A hidden LED still gets its entry, which keeps the indices in step with the table.
        led.shown = !(s.hiddenOnType40 && node.GetType() == 40);
        led.colourType = isVirtual ? 0 : s.colourType;
        // A virtual node shows its LEDs unlit and in colour 0, even if its data holds set flags.
        led.on = !isVirtual && data && data->ctrl.flag[s.flag] != 0;
        v.leds.push_back(led);
    }
    v.mute.label = isVirtual ? "virtual" : "MUTE";
    v.mute.enabled = false;
    if (data && !isVirtual) {
        // The first input stands for the whole panel, also on models with two.
        const CBaseData& mute = data->inputs[0].level.mute;
        v.shownMuted = mute.value == 1 ? 1 : 0;
        v.mute.pressed = v.shownMuted == 1;
        // Marks a mute whose write is still pending, so the button can show that the state is not
        // yet confirmed.
        v.mute.unconfirmed = node.IsWritePending(mute.vscp.page, mute.vscp.reg);
        const FieldAccess a = FieldAccessOf(node, options, data->GetAccessLevel(), mute.global);
        v.mute.shown = a.shown;
        // Two conditions must hold: the options and access level permit the field, and the node is
        // unlocked.
        v.mute.enabled = a.enabled && node.IsEditable();
    }
    v.edit.label = node.IsEditable() ? "Edit" : "Lock";
    // Stays enabled while the label reads "Lock", since it depends only on the data being there.
    v.edit.enabled = data != nullptr;
    return v;
}

// Maps a changed register to the smallest refresh that covers it. Page 1/0 register 2 touches the
// mute alone; pages 0/1 redraw everything, except register 34 where the traits ask to keep the
// panel. An unknown high page could mean either, so it gives a full refresh.
Refresh ForParameter(const PanelTraits& traits, int pageHigh, int pageLow, int reg) {
    if (pageHigh == CDeviceNode::kAny) return Refresh::Full;
    if (pageHigh == 0 && Matches(pageLow, 1))
        return traits.keepOnConfigStatus && reg == 34 ? Refresh::None : Refresh::Full;
    if (pageHigh == 1 && Matches(pageLow, 0) && Matches(reg, 2)) return Refresh::Mute;
    return Refresh::None;
}

Refresh ForEditTag(const PanelTraits& traits, const wxString& tag) {
    return tag == traits.levelTag ? Refresh::Mute : Refresh::Full;
}

// Toggles what the user sees rather than the stored value, and returns the state to show next.
// Without data or on a locked node nothing is written and `shownMuted` comes back unchanged.
int ClickMute(CDeviceNode& node, const PanelTraits& traits, int shownMuted) {
    CVornDeviceData* data = SpeakerData(node);
    if (!data || !node.IsEditable()) return shownMuted;
    const int value = shownMuted == 1 ? 0 : 1;
    // Bounded by the inputs the data really has, so the traits cannot lead the loop beyond them.
    const int inputs = std::min(traits.muteInputs, int(data->inputCount));
    for (int i = 0; i < inputs; ++i) {
        CBaseData& mute = data->inputs[i].level.mute;
        // Set before the duplicate check, so a second input sharing the register also holds the
        // new value although no second write is sent.
        mute.value = value;
        // A subwoofer's second input carries the first one's pages: its mute is the register
        // just written, and one click is one write.
        const CBaseData& first = data->inputs[0].level.mute;
        if (i > 0 && mute.vscp.page == first.vscp.page && mute.vscp.reg == first.vscp.reg) continue;
        node.SendParameter(mute.vscp.page, mute.vscp.reg, value, mute.vscp.size, 0, 1);
    }
    return value;
}

// Without speaker data the default access is returned for all three fields. Otherwise each field
// is judged by its own `global` mark at the device's current access level.
PropertiesAccess PropertiesAccessOf(const CDeviceNode& node, const COptions& options) {
    PropertiesAccess a;
    const CVornDeviceData* data = SpeakerData(node);
    if (!data) return a;
    const int level = data->GetAccessLevel();
    a.name = FieldAccessOf(node, options, level, data->config.name.global);
    a.group = FieldAccessOf(node, options, level, data->config.param[CVornconfig::kGroup].global);
    a.zone = FieldAccessOf(node, options, level, data->config.param[CVornconfig::kZone].global);
    return a;
}

// Returns an empty string when the node has no speaker data.
wxString ApplyName(CDeviceNode& node, const wxString& text) {
    CVornDeviceData* data = SpeakerData(node);
    return data ? panelcore::ApplyName(node, data->config.name, text) : wxString();
}

// Does nothing when the node has no speaker data.
void ApplyGroup(CDeviceNode& node, int entry) {
    if (CVornDeviceData* data = SpeakerData(node))
        panelcore::ApplyGroup(node, data->config.param[CVornconfig::kGroup], entry);
}

}  // namespace lscore
