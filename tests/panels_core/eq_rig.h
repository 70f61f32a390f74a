// SPDX-License-Identifier: MIT
// Hand-built equaliser and crossover blocks at the registers the devices use (band b of a
// static equaliser: type 6b, gain 6b+1, bandwidth 6b+2, frequency 6b+3, flat 6b+4, slope
// 6b+5; crossover cell c: type 3c, frequency 3c+1, bypass 3c+2), and a send function that
// logs each write as "<register>=<value>".
#pragma once
#include <string>
#include <vector>
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/meter.h"
#include "panels/core/eqcore.h"
#include "tests/panels_core/processor_rig.h"

namespace rig {

inline int EqPage(int channel) { return ((channel & 0xFF) << 8) | 0x08; }
inline int XoverPage(int channel) { return ((channel & 0xFF) << 8) | 0x07; }

inline CParEq MakeBand(int channel, int band, int32_t type = 0, int32_t freq = 120, int32_t gain = 76,
                       int32_t bandwidth = 19, int32_t flat = 1, int32_t slope = 0, int32_t freqMax = 210) {
    const int page = EqPage(channel), r = 6 * band;
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, band);
    const CBaseData t = Param(page, r, 1, 0, 13, type), gn = Param(page, r + 1, 1, 1, 151, gain),
                    bw = Param(page, r + 2, 1, 0, 59, bandwidth), f = Param(page, r + 3, 1, 0, freqMax, freq),
                    fl = Param(page, r + 4, 1, 0, 1, flat), s = Param(page, r + 5, 1, 0, 12, slope);
    return CParEq(&g, &gi, &t, &f, &bw, &gn, &fl, &s);
}

inline CStaticEq MakeStaticEq(int channel) {
    CParEq bands[CStaticEq::kBands];
    for (int b = 0; b < CStaticEq::kBands; ++b) bands[b] = MakeBand(channel, b, 0, 40 + 30 * b);
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, 0);
    const CBaseData p1 = Param(EqPage(channel), 42, 1, 0, 1, 0), p2 = Param(EqPage(channel), 43, 1, 0, 1, 0);
    return CStaticEq(&g, &gi, CStaticEq::kBands, &p1, &p2, bands);
}

inline CXovEq MakeCell(int channel, int cell, int32_t type, int32_t freq, int32_t typeMax = 25, int32_t freqMax = 210) {
    const int page = XoverPage(channel), r = 3 * cell;
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, cell);
    const CBaseData t = Param(page, r, 1, 0, typeMax, type), f = Param(page, r + 1, 1, 0, freqMax, freq),
                    b = Param(page, r + 2, 1, 0, 1, 0);
    return CXovEq(&g, &gi, &t, &f, &b);
}

inline CXover MakeXover(int channel, int32_t type0 = 19, int32_t freq0 = 60, int32_t type1 = 7, int32_t freq1 = 160) {
    const CXovEq cells[2] = {MakeCell(channel, 0, type0, freq0), MakeCell(channel, 1, type1, freq1)};
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 0, 0);
    const CBaseData p;  // placeholders, never sent
    return CXover(&g, &gi, 2, &p, &p, cells);
}

inline int DynEqPage(int channel) { return ((channel & 0xFF) << 8) | 0x09; }

// Dynamic band b: type 17b, gain +1, bandwidth +2, frequency +3, attack +4, release +5,
// threshold +6, side chain +7, above/below +8, on +9 (limits of the processor template).
inline CDynEq MakeDynBand(int channel, int band, int32_t type = 0, int32_t freq = 120, int32_t attack = 0,
                          int32_t release = 0, int32_t threshold = 120) {
    const int page = DynEqPage(channel), r = 17 * band;
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 5, band);
    const CBaseData t = Param(page, r, 1, 0, 3, type), gn = Param(page, r + 1, 1, 1, 151, 76),
                    bw = Param(page, r + 2, 1, 0, 59, 19), f = Param(page, r + 3, 1, 0, 210, freq),
                    a = Param(page, r + 4, 1, 0, 99, attack), rl = Param(page, r + 5, 1, 0, 99, release),
                    th = Param(page, r + 6, 1, 0, 220, threshold), sc = Param(page, r + 7, 1, 0, 1, 0),
                    inv = Param(page, r + 8, 1, 0, 1, 0), on = Param(page, r + 9, 1, 0, 1, 1);
    const CVum m;
    return CDynEq(&g, &gi, &t, &f, &bw, &gn, &a, &rl, &th, &inv, &sc, &on, &m, &m);
}

inline CDynamicEq MakeDynamicEq(int channel) {
    CDynEq bands[CDynamicEq::kBands];
    for (int b = 0; b < CDynamicEq::kBands; ++b) bands[b] = MakeDynBand(channel, b, 0, 60 + 40 * b);
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, channel, 5, 0);
    const CBaseData p1 = Param(DynEqPage(channel), 51, 1, 0, 1, 0), p2 = Param(DynEqPage(channel), 52, 1, 0, 1, 0);
    return CDynamicEq(&g, &gi, CDynamicEq::kBands, &p1, &p2, bands);
}

// A gate block by hand (no template holds one): attack, release, threshold, range, on in
// registers 0..4 of page 0x0010.
inline CNoise MakeGate(int32_t attack, int32_t release, int32_t threshold = 0, int32_t range = 80) {
    CNoise g;
    const int32_t max[5] = {99, 48, 80, 80, 1}, value[5] = {attack, release, threshold, range, 0};
    for (int i = 0; i < 5; ++i) g.param[i] = Param(0x0010, i, 1, 0, max[i], value[i]);
    return g;
}

// The writes of a row as "<register>=<value>", in order.
struct SendLog {
    std::vector<std::string> writes;
    panelcore::SendFn Fn() {
        return [this](CBaseData& p, int32_t v) {
            p.value = v;
            writes.push_back(std::to_string(p.vscp.reg) + "=" + std::to_string(v));
        };
    }
};

}  // namespace rig
