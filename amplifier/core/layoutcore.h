// SPDX-License-Identifier: MIT
// What an amplifier's Setup page decides without a window: the rows of its two channel-name
// boxes, and the routing picture's points and what it draws for the modes of the channel pairs.
#pragma once
#include <vector>
#include <wx/translation.h>
#include "panels/core/namecore.h"

class CBaseName;
class CKabdspDeviceData;

namespace kabcore {

// ---- channel names

// "Ch 1" .. "Ch 4" of one side (0 inputs, 1 outputs); rows 3 and 4 only on types 71 and 72.
const std::vector<panelcore::NameRow>& KabNameRows(int side);
// The row's own name: its limits record also governs the row.
CBaseName& KabRowName(CKabdspDeviceData& data, const panelcore::NameRow& row);

// ---- routing picture

struct Pt {
    int x, y;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};
struct Line {
    Pt from, to;
};
struct Label {
    const char* text;
    Pt at;  // left x, vertical centre
};

// The points of one pair on a client area; the second pair's lie 8v + 1 lower.
struct RoutingPoints {
    int u = 0, v = 0;
    Pt a, b, c, d, e, f, g, h, i;
    Pt inputPicture[2], outputPicture[2];  // left x, vertical centre of channel 1 and 2
    Pt inputLabel[2], outputLabel[2];
};
RoutingPoints RoutingPointsOf(int width, int height, int pair);

// Everything the picture draws, pair by pair; modes: 0 stereo, 1 parallel, 2 bridge.
struct RoutingDrawing {
    std::vector<Line> lines;
    std::vector<Pt> dots;
    std::vector<Pt> crosses;  // the junction where two paths cross
    std::vector<Pt> inputPictures, outputPictures;
    std::vector<Label> labels;
};
RoutingDrawing DrawRouting(int width, int height, const std::vector<int>& pairModes);

}  // namespace kabcore
