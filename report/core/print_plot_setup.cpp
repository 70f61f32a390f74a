// SPDX-License-Identifier: MIT
#include "report/core/print_plot_setup.h"

#include "model/blocks/composites.h"
#include "model/blocks/simpleblocks.h"
#include "curves/curvecalc.h"

namespace zreport {

// Sets up a plot core for paper and picks the curves drawn on it. SetupPrintPlot takes whole axes
// from graphcore and then overrides single fields, so an axis has to be assigned before its
// maximum or labels are changed. The other two functions leave the summing to graphcore:
// VornPrintCurves pairs the results with pen widths, and ChannelTotal turns a ChannelSumRule into
// the flags and filter count that go with the sum.
void SetupPrintPlot(zwxPlotCore& core, double upperFrequency, int rangeChoice, int phaseChoice) {
    core.lineMode = true;
    core.xAxisType = 0;
    core.axesShown = true;
    // Choices 1 and 2 come out as modes 2 and 1: the two numberings run in opposite order.
    core.rightAxisMode = phaseChoice == 0 ? 0 : phaseChoice == 1 ? 2 : 1;
    core.x = graphcore::FrequencyAxis(graphcore::kSpeakerPlot);
    core.x.maximum = upperFrequency;
    core.left = graphcore::MagnitudeAxis(rangeChoice == 1);
    core.right = graphcore::PhaseAxis();
    core.right.labels = {"+180", "+135", " +90", " +45", "   0", " -45", " -90", "-135", "-180"};
    const RgbColour black{0, 0, 0};
    for (RgbColour* c : {&core.frameColour, &core.xAxisColour, &core.xLabelColour, &core.leftAxisColour,
                         &core.leftLabelColour, &core.rightAxisColour, &core.rightLabelColour,
                         &core.sumMagnitudeColour, &core.sumPhaseColour})
        *c = black;
    core.lineWidth = 1;
    core.sumMagnitudeWidth = 2;
    core.sumPhaseWidth = 2;
}

std::vector<PrintCurve> VornPrintCurves(const graphcore::GlobalCurves& c, bool fullPlot, bool expert, int outputs,
                                        const graphcore::GlobalFlags& flags) {
    std::vector<PrintCurve> out;
    if (!fullPlot) {
        // Pushed with empty points first, so the sum can be written straight into the entry.
        out.push_back({{}, 2});
        graphcore::SumCurves({&c[0].inEq[0], &c[0].inEq[1], &c[0].inEq[2], &c[0].inEq[3], &c[0].inEq[4]}, out.back().points,
                             graphcore::kSpeakerPlot.sampleRate);
        return out;
    }
    const std::vector<zwxPointList> totals = graphcore::SpeakerTotals(c, expert, outputs, flags);
    for (size_t k = 0; k < totals.size(); ++k) out.push_back({totals[k], expert ? PrintCurveWidth(k) : 2});
    return out;
}

zwxPointList ChannelTotal(const graphcore::ChannelCurves& c, const ChannelSumRule& rule) {
    graphcore::GlobalFlags f;
    f.inputEq = rule.inputEq;
    // Without processing both output flags stay off and the last argument drops to 1, whatever the
    // rule's own output switches say.
    f.outputEq = rule.processing && rule.outputEq;
    f.outputGains = rule.processing && rule.outputGains;
    return graphcore::ChannelTotal(c, f, kChannelPlotRate, rule.processing ? 2 : 1);
}

}  // namespace zreport
