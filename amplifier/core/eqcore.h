// SPDX-License-Identifier: MIT
// What the amplifier's channel selection and equaliser pages decide without a window: the
// selection's captions from the pair modes and ganging, the partner a change is copied to, the
// page captions, which editor a refresh reaches and the rights of a protected section.
#pragma once
#include <cstdint>
#include <wx/string.h>

class CKabdspDeviceData;
class COptions;

namespace kabcore {

// The ganging a page follows: the inputs' (In EQ) or the outputs' (Out EQ, Out DEQ, Global).
enum GangSide { kInputGang = 0, kOutputGang = 1 };

struct SelectionView {
    wxString captions[4];
    bool shown[4] = {true, true, true, true};  // a channel's radio button with its caption
    wxString status[2];                       // of pairs 1-2 and 3-4
    int checked = 0;                          // the radio button set
};
// A bridged pair shows one channel as "Ch1+2" ("Ch3+4") and "Bridge"; a ganged one "Ganged";
// else blanks that keep the width. The two-channel model hides channels 3 and 4.
SelectionView SelectionViewOf(const CKabdspDeviceData& data, int side, bool twoChannel, int selection);

// The other channel of `channel`'s pair when a change there is copied to it (the pair ganged on
// `side`, or bridged), else -1. A focus change is never copied.
int PairCopyTarget(const CKabdspDeviceData& data, int side, int channel, const wxString& keyword);

// "In: " or "Out: " and the channel's name as stored, trailing blanks kept.
wxString EqCaption(const CKabdspDeviceData& data, bool outputs, int channel);

// The register an editor panel refreshes: 256 (all its editors) for a block or register of 256.
int EditorRegister(int pageLow, int reg);

// What a protected preset leaves of a page: `open` when its kind may be edited, `expert` when
// advanced mode at level 2 or above opens it anyway (each section then shown and enabled).
struct PresetGate {
    bool open = true, expert = false;
    bool Shows() const { return open || expert; }
};
PresetGate GateOf(const COptions& options, int presetKind);

}  // namespace kabcore
