// SPDX-License-Identifier: MIT
// The Input and Output pages of an amplifier without windows: which of a page's children a
// change notification refreshes, the channel captions, and which channels a bridged pair hides.
#pragma once
#include <vector>
#include <wx/string.h>

class CKabdspDeviceData;

namespace kabcore {

// What a page refreshes for (id, page high byte, block kind): nothing, one channel's strip,
// delay panel or caption, or everything followed by the pair modes.
struct PageRefresh {
    enum What { Nothing, Strip, Delay, Caption, All } what = Nothing;
    int channel = -1;  // from 0
};
// Inputs are addressed by their number (1..count), outputs by their page high byte (17..16+count).
PageRefresh PageRefreshOf(bool outputs, int count, int nodeId, int id, int pageHigh, int kind);
// The page high byte of channel `channel` (from 0) on a page of that side.
int PageHighOf(bool outputs, int channel);

// "n: " and the channel's name; the first channel of a bridged pair "1+2: " or "3+4: ".
wxString ChannelCaption(const CKabdspDeviceData& data, bool outputs, int channel);
// False for the second channel of a bridged pair.
bool ChannelShown(const CKabdspDeviceData& data, int channel);
// The grid columns of a page's channels: 0 and 2 for two, 0, 1, 3, 4 for four (a spacer in 2).
std::vector<int> PageColumns(int count);

}  // namespace kabcore
