// SPDX-License-Identifier: MIT
#include "amplifier/core/eqcore.h"
#include "model/blocks/access.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"

namespace kabcore {

// Derives the channel selection, the copy partner, the captions and the preset gate from the data
// and options passed in, and keeps no state. Channels count from 0 and pair up as 0-1 and 2-3. A
// bridge is tested before ganging, so a pair with both reads "Bridge". The two-channel cut comes
// after the pair loop, so that it has the last word on channels 3 and 4.
SelectionView SelectionViewOf(const CKabdspDeviceData& data, int side, bool twoChannel, int selection) {
    SelectionView v;
    v.checked = selection >= 0 && selection < 4 ? selection : 0;
    for (int pair = 0; pair < 2; ++pair) {
        const int first = pair * 2;
        const wxString a = wxString::Format("Ch%d", first + 1), b = wxString::Format("Ch%d", first + 2);
        if (data.GetPairMode(pair) == CKabdspDeviceData::kBridge) {
            v.captions[first] = wxString::Format("Ch%d+%d", first + 1, first + 2);
            v.captions[first + 1] = b;
            v.shown[first + 1] = false;
            v.status[pair] = "Bridge";
        } else {
            v.captions[first] = a;
            v.captions[first + 1] = b;
            v.status[pair] = data.GetPairGang(pair, side) == 1 ? wxString("Ganged") : wxString(' ', 5 + pair);
        }
    }
    if (twoChannel) v.shown[2] = v.shown[3] = false;
    return v;
}

int PairCopyTarget(const CKabdspDeviceData& data, int side, int channel, const wxString& keyword) {
    if (channel < 0 || channel >= CKabdspDeviceData::kChannels || keyword == "SETFOCUS") return -1;
    const int pair = channel / 2;
    if (data.GetPairGang(pair, side) != 1 && data.GetPairMode(pair) != CKabdspDeviceData::kBridge) return -1;
    // Flipping the lowest bit swaps the channels within a pair: 0 with 1, 2 with 3.
    return channel ^ 1;
}

wxString EqCaption(const CKabdspDeviceData& data, bool outputs, int channel) {
    // Without a valid channel the caption is the bare prefix, and the name arrays are not touched.
    if (channel < 0 || channel >= CKabdspDeviceData::kChannels) return outputs ? "Out: " : "In: ";
    return outputs ? "Out: " + data.outputs[channel].name.GetName() : "In: " + data.inputs[channel].name.GetName();
}

int EditorRegister(int pageLow, int reg) { return pageLow == 256 || reg == 256 ? 256 : reg; }

PresetGate GateOf(const COptions& options, int presetKind) {
    PresetGate g;
    g.open = IsEditablePresetKind(presetKind);
    g.expert = options.advanced && options.advancedLevel >= 2;
    return g;
}

}  // namespace kabcore
