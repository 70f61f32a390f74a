// SPDX-License-Identifier: MIT
#include "amplifier/core/pagecore.h"
#include "model/families/kabconfig.h"
#include "model/families/kabdata.h"
#include "model/labels.h"
#include "model/texts.h"

namespace kabcore {

namespace {
// Converts between channels counted from 0 and the page high bytes of change notifications, and
// gives the captions and places of the channels on the Input and Output pages. PageHighOf holds
// the base of each side, and PageRefreshOf subtracts it again to find the channel.
constexpr int kAny = 256;
constexpr int kOutputHigh = 0x11;
}  // namespace

int PageHighOf(bool outputs, int channel) { return (outputs ? kOutputHigh : 1) + channel; }

PageRefresh PageRefreshOf(bool outputs, int count, int nodeId, int id, int pageHigh, int kind) {
    PageRefresh r;
    if (id != kAny && id != nodeId) return r;
    if (pageHigh == kAny) {
        r.what = PageRefresh::All;
        return r;
    }
    // Output page 19 gives 19 - 17 = 2, the third channel. On an Input page the same 19 gives 18,
    // which is outside the count and refreshes nothing.
    const int channel = pageHigh - PageHighOf(outputs, 0);
    if (channel < 0 || channel >= count) return r;
    switch (kind) {
        case 0:
        case 6: r.what = PageRefresh::Strip; break;
        case 2: r.what = PageRefresh::Delay; break;
        case 1: r.what = PageRefresh::Caption; break;
        default: return r;
    }
    // Set only once a kind has matched, so a result of Nothing keeps channel -1.
    r.channel = channel;
    return r;
}

wxString ChannelCaption(const CKabdspDeviceData& data, bool outputs, int channel) {
    if (channel < 0 || channel >= CKabdspDeviceData::kChannels) return wxString();
    wxString name = outputs ? data.outputs[channel].GetName() : data.inputs[channel].GetName();
    // Trims the local copy; the stored name keeps its blanks.
    TrimTrailingSpaces(name);
    const int pair = channel / 2;
    if (channel % 2 == 0 && data.GetPairMode(pair) == CKabdspDeviceData::kBridge)
        return LabelAt(OutputNumbers, channel) + "+" + LabelAt(OutputNumbers, channel + 1) + ": " + name;
    return LabelAt(OutputNumbers, channel) + ": " + name;
}

bool ChannelShown(const CKabdspDeviceData& data, int channel) {
    return channel % 2 == 0 || data.GetPairMode(channel / 2) != CKabdspDeviceData::kBridge;
}

std::vector<int> PageColumns(int count) {
    if (count <= 2) return {0, 2};
    return {0, 1, 3, 4};
}

}  // namespace kabcore
