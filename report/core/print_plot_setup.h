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
// dB, anything else: +-20 dB), all black, base pen 1, summed curves 2 wide. phaseChoice 0 shows
// no phase axis.
void SetupPrintPlot(zwxPlotCore& core, double upperFrequency, int rangeChoice, int phaseChoice);

// The k-th curve of a printed plot: the screen's curve colour of that output when the printer
// prints colour, else black in the k-th dash; 2 units wide over a grey grid either way, so that
// a curve lying on a grid line still shows.
struct PrintCurveLook {
    RgbColour colour;
    int width = 2;
    int dash = 0;
};
PrintCurveLook CurveLookOf(size_t k, bool colour);
extern const RgbColour kPrintGridColour;

struct PrintCurve {
    zwxPointList points;
    int penWidth = 1;
};
// Expert mode: one sum per output (two with two outputs) with the include switches, widths 1 and
// 2; otherwise one sum, 2 wide. Without the full plot: the input EQ alone.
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
