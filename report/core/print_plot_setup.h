// The printed response plot's axes and pens, and the curves a loudspeaker's global graphic
// prints.
#pragma once
#include <vector>
#include "panels/core/graphcore.h"

namespace zreport {

// The screen's axes cut at `upperFrequency`, the magnitude range by the node's choice (1: -60..+20
// dB, anything else: +-20 dB), all black, base pen 1, summed curves 2 wide. phaseChoice 0 shows
// no phase axis.
void SetupPrintPlot(zwxPlotCore& core, double upperFrequency, int rangeChoice, int phaseChoice);

struct PrintCurve {
    zwxPointList points;
    int penWidth = 1;
};
// Expert mode: one sum per output (two with two outputs) with the include switches, widths 1 and
// 2; otherwise one sum, 2 wide. Without the full plot: the input EQ alone.
std::vector<PrintCurve> VornPrintCurves(const graphcore::GlobalCurves& c, bool fullPlot, bool expert, int outputs,
                                        const graphcore::GlobalFlags& flags);

}  // namespace zreport
