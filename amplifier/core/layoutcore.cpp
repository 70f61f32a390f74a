// SPDX-License-Identifier: MIT
#include "amplifier/core/layoutcore.h"
#include "model/families/kabdata.h"

namespace kabcore {

namespace {

// Supplies the channel-name rows and works out the routing picture as lists of positions, without
// drawing anything. The rows are built once and shared by all devices, so rows 3 and 4 carry this
// test instead of being left out for a two-channel type. For the picture, DrawRouting takes each
// pair's points from RoutingPointsOf and picks among them by mode.
bool IsFourChannelType(int type) { return type == 71 || type == 72; }

std::vector<panelcore::NameRow> RowsOf(int side) {
    static const char* const kLabels[] = {wxTRANSLATE("Ch 1"), wxTRANSLATE("Ch 2"), wxTRANSLATE("Ch 3"),
                                          wxTRANSLATE("Ch 4")};
    std::vector<panelcore::NameRow> rows;
    // Both sides use the ids from 10524, so an id alone does not tell an input from an output. For
    // the third output k is 2, which gives id 10526, number 128 + 2 = 130 and page high byte 17 +
    // 2 = 19.
    for (int k = 0; k < CKabdspDeviceData::kChannels; ++k)
        rows.push_back({kLabels[k], 10524 + k, side == 1, k, side == 1 ? "OUTCHNAME" : "INCHNAME", side * 128 + k,
                        side == 1 ? 17 + k : 1 + k, k < 2 ? nullptr : &IsFourChannelType, false});
    return rows;
}

enum Mode { kStereo = 0, kParallel = 1, kBridge = 2 };

}  // namespace

const std::vector<panelcore::NameRow>& KabNameRows(int side) {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<panelcore::NameRow> inputs = RowsOf(0), outputs = RowsOf(1);
    return side == 1 ? outputs : inputs;
}

CBaseName& KabRowName(CKabdspDeviceData& data, const panelcore::NameRow& row) {
    return row.output ? data.outputs[row.index].name : data.inputs[row.index].name;
}

RoutingPoints RoutingPointsOf(int width, int height, int pair) {
    RoutingPoints p;
    // Integer division puts the points on a grid of 44 by 16 cells. At 440 by 160 both units are
    // 10, so the second pair is shifted by 81 and its rows lie at 101 and 141.
    const int u = width / 44, v = height / 16;
    p.u = u;
    p.v = v;
    const int dy = pair == 1 ? 8 * v + 1 : 0;
    const int row1 = 2 * v + dy, row2 = 6 * v + dy;
    p.a = {3 * u, row1};
    p.b = {4 * u, row1};
    p.c = {5 * u, 4 * v + dy};
    p.d = {6 * u, row1};
    p.e = {39 * u, row1};
    p.f = {3 * u, row2};
    p.g = {4 * u, row2};
    p.h = {6 * u, row2};
    p.i = {39 * u, row2};
    for (int ch = 0; ch < 2; ++ch) {
        const int row = ch == 0 ? row1 : row2;
        p.inputPicture[ch] = {7 * u, row};
        p.outputPicture[ch] = {20 * u + 2, row};
        p.inputLabel[ch] = {u, row};
        p.outputLabel[ch] = {40 * u, row};
    }
    return p;
}

RoutingDrawing DrawRouting(int width, int height, const std::vector<int>& pairModes) {
    static const char* const kIn[] = {"IN1", "IN2", "IN3", "IN4"};
    static const char* const kOut[] = {"OUT1", "OUT2", "OUT3", "OUT4"};
    RoutingDrawing r;
    // Bounded by both counts: a shorter list draws fewer pairs, and entries beyond kPairs are
    // ignored.
    for (int pair = 0; pair < int(pairModes.size()) && pair < CKabdspDeviceData::kPairs; ++pair) {
        const int mode = pairModes[size_t(pair)];
        const RoutingPoints p = RoutingPointsOf(width, height, pair);
        auto line = [&r](Pt from, Pt to) { r.lines.push_back({from, to}); };
        switch (mode) {
            case kParallel:
                // The diagonals b-h and g-d both pass through c, their common midpoint: (4u + 6u)
                // / 2 = 5u and (2v + 6v) / 2 = 4v.
                line(p.a, p.b), line(p.b, p.h), line(p.d, p.e), line(p.f, p.g), line(p.g, p.d), line(p.h, p.i);
                break;
            // The first input's diagonal stops at the junction c, so only the upper line leads on
            // to an output and h and i stay unused.
            case kBridge: line(p.a, p.b), line(p.b, p.c), line(p.d, p.e), line(p.f, p.g), line(p.g, p.d); break;
            // Stereo and any unknown mode number draw two straight lines.
            default: line(p.a, p.e), line(p.f, p.i); break;
        }
        const bool joined = mode == kParallel || mode == kBridge;
        if (joined) r.dots.push_back(p.c);
        for (Pt dot : {p.a, p.e, p.f}) r.dots.push_back(dot);
        if (mode != kBridge) r.dots.push_back(p.i);
        if (joined) r.crosses.push_back(p.c);
        const int shown = mode == kBridge ? 1 : 2;
        for (int ch = 0; ch < shown; ++ch) {
            r.inputPictures.push_back(p.inputPicture[ch]);
            r.outputPictures.push_back(p.outputPicture[ch]);
        }
        // Both inputs keep their labels in a bridge, although only the first picture is placed.
        r.labels.push_back({kIn[2 * pair], p.inputLabel[0]});
        r.labels.push_back({kIn[2 * pair + 1], p.inputLabel[1]});
        if (mode == kBridge) {
            r.labels.push_back({"BRIDGE", p.outputLabel[0]});
        } else {
            r.labels.push_back({kOut[2 * pair], p.outputLabel[0]});
            r.labels.push_back({kOut[2 * pair + 1], p.outputLabel[1]});
        }
    }
    return r;
}

}  // namespace kabcore
