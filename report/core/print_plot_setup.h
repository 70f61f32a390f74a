// SPDX-License-Identifier: MIT
// The printed response plot's axes and pens, and the curves a loudspeaker's global graphic
// prints.
#pragma once
#include <vector>
#include "panels/core/graphcore.h"

class CLevel;
class CStaticEq;
class CXover;

namespace zreport {

// The screen's axes cut at `upperFrequency`, the magnitude range by the node's choice (1: -60..+20
// dB, anything else: +-20 dB), all nine colours black, base pen 1, summed curves 2 wide.
// phaseChoice 0 shows no phase axis.
void SetupPrintPlot(zwxPlotCore& core, double upperFrequency, int rangeChoice, int phaseChoice);

// Every printed curve and its legend line: black, curve k (from 0) k + 1 wide.
constexpr int PrintCurveWidth(size_t k) { return int(k) + 1; }

struct PrintCurve {
    zwxPointList points;
    int penWidth = 1;
};
// Expert mode: one sum per output (two with two outputs) with the include switches, widths 1 and
// 2; otherwise one sum, 2 wide. Without the full plot: the input EQ alone, 2 wide.
std::vector<PrintCurve> VornPrintCurves(const graphcore::GlobalCurves& c, bool fullPlot, bool expert, int outputs,
                                        const graphcore::GlobalFlags& flags);

// Amplifiers and processors: 10..24000 Hz, curves at 48 kHz.
constexpr double kChannelPlotTop = 24000.0;
constexpr int32_t kChannelPlotRate = 48000;

// What a channel's sum takes besides its first crossover filter.
struct ChannelSumRule {
    bool inputEq = false;      // the node's include switch (amplifiers only)
    bool processing = false;   // the second filter, and the output switches below
    bool outputEq = false;
    bool outputGains = false;
};
// On the global plots' curves (graphcore::ComputeChannelCurves at kChannelPlotRate up to kChannelPlotTop).
zwxPointList ChannelTotal(const graphcore::ChannelCurves& c, const ChannelSumRule& rule);

}  // namespace zreport
