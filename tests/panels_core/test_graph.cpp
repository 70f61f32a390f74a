// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <memory>
#include "model/blocks/bands.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "panels/core/graphcore.h"
#include "panels/core/panel_env.h"

using namespace graphcore;

namespace {
// Checks the plot logic without a window: axes and colours per device family, where the drag
// handles sit, which editors hear of a drag or a selection, and how response curves add up. The
// sums run on flat curves made here by giving every point of a FlatCurve the same value, so a
// total can be worked out by hand and read at one point. The fixtures fill crossover, EQ and level
// curves with values that differ by kind, and flags choose what joins the sum. The last tests
// cover which blocks trigger a refresh and which device blocks a channel binds.
zwxPointList Const(double v) {
    zwxPointList c = FlatCurve(kSpeakerPlot.sampleRate);
    for (auto& p : c) p.y = v;
    return c;
}
}  // namespace

TEST(GraphAxes, EachFamilyKeepsItsAxisEndAndRadioIds) {
    struct Case {
        const PlotTraits* t;
        double end;
        int32_t rate;
        int firstRadio;
        bool cells;
    } cases[] = {{&kSpeakerPlot, 32000.0, 96000, 10101, false},
                 {&kProcessorPlot, 24000.0, 48000, 10125, false},
                 {&kAmplifierPlot, 24000.0, 48000, 10497, true}};
    for (const Case& c : cases) {
        const zwxPlotAxis a = FrequencyAxis(*c.t);
        EXPECT_EQ(a.minimum, 10.0);
        EXPECT_EQ(a.maximum, c.end);
        // The grid runs to 32 kHz whatever the end: the last two values lie beyond a 24 kHz axis.
        EXPECT_EQ(a.ticks.back(), 32000.0);
        EXPECT_EQ(c.t->sampleRate, c.rate);
        EXPECT_EQ(c.t->firstRadioId, c.firstRadio);
        EXPECT_EQ(c.t->gridCells, c.cells);
        // SetupPlot has to take the axis end from the family's traits as well; the zeroed colours
        // play no part in this check.
        zwxPlotCore core;
        RgbColour colours[kGraphColours] = {};
        SetupPlot(core, *c.t, false, 0, colours);
        EXPECT_EQ(core.x.maximum, c.end);
    }
}

TEST(GraphAxes, FrequencyTicksAndOnlyTheRoundLabels) {
    const zwxPlotAxis a = FrequencyAxis(kProcessorPlot);
    // Nine ticks make a decade: 10 to 90 fill indices 0 to 8, 100 starts at 9, and three decades
    // on from 10 Hz the 10 kHz tick is at 27.
    ASSERT_EQ(a.ticks.size(), 31u);
    ASSERT_EQ(a.labels.size(), 31u);
    EXPECT_EQ(a.ticks[8], 90.0);
    EXPECT_EQ(a.ticks[9], 100.0);
    EXPECT_EQ(a.ticks[27], 10000.0);
    EXPECT_EQ(a.ticks[30], 32000.0);
    std::vector<wxString> shown;
    // Labels run parallel to the ticks, so a tick without a text keeps an empty string. Leaving it
    // out would shift each later label to a wrong frequency.
    for (const wxString& l : a.labels)
        if (!l.empty()) shown.push_back(l);
    EXPECT_EQ(shown, (std::vector<wxString>{"20Hz", "50Hz", "100Hz", "200Hz", "500Hz", "1kHz", "2kHz", "5kHz",
                                            "10kHz", "20kHz"}));
    EXPECT_EQ(a.labels[1], "20Hz");  // at 20
    EXPECT_EQ(a.labels[28], "20kHz");
}

TEST(GraphAxes, MagnitudeRangesAndPhaseLabels) {
    // Ticks and labels run from the top value down, which is why the last tick is the minimum. The
    // phase labels fall by 45 degrees per index: 180 - 2 x 45 = 90 at index 2 and 0 at index 4.
    const zwxPlotAxis narrow = MagnitudeAxis(false), wide = MagnitudeAxis(true), phase = PhaseAxis();
    EXPECT_EQ(narrow.minimum, -20.0);
    EXPECT_EQ(narrow.labels[3], "+ 5dB");
    EXPECT_EQ(narrow.labels[4], "  0dB");
    EXPECT_EQ(narrow.ticks.back(), -20.0);
    EXPECT_EQ(wide.minimum, -60.0);
    EXPECT_EQ(wide.ticks.size(), 9u);
    EXPECT_EQ(wide.labels.back(), "-60dB");
    EXPECT_EQ(phase.labels[2], wxString::FromUTF8(" +90°"));
    EXPECT_EQ(phase.labels[4], wxString::FromUTF8("   0°"));
    EXPECT_EQ(phase.ticks.front(), 180.0);
}

TEST(GraphAxes, SetupTakesColoursInOrderAndPhaseModes) {
    RgbColour colours[kGraphColours];
    // Each colour carries its own index in red, so the red values checked below tell which slot
    // SetupPlot read for each part.
    for (int i = 0; i < kGraphColours; ++i) colours[i] = RgbColour{uint8_t(i), 0, 0};
    zwxPlotCore core;
    SetupPlot(core, kAmplifierPlot, true, 1, colours);
    EXPECT_TRUE(core.axesShown);
    EXPECT_EQ(core.left.minimum, -60.0);
    // The phase choice is not passed through as it is: 0 stays 0, but 1 becomes axis mode 2 and 2
    // becomes axis mode 1.
    EXPECT_EQ(core.rightAxisMode, 2);  // selected cell: the individual phase curves
    EXPECT_EQ(core.frameColour.red, 1);
    EXPECT_EQ(core.leftLabelColour.red, 3);
    EXPECT_EQ(core.xLabelColour.red, 5);
    EXPECT_EQ(core.sumPhaseColour.red, 9);
    EXPECT_EQ(core.sumMagnitudeWidth, 2);
    // The same core is set up again, so nothing may linger from the earlier mode.
    SetupPlot(core, kAmplifierPlot, false, 0, colours);
    EXPECT_EQ(core.rightAxisMode, 0);
    SetupPlot(core, kAmplifierPlot, false, 2, colours);
    EXPECT_EQ(core.rightAxisMode, 1);
}

TEST(GraphHandles, PositionsByBandType) {
    // Twenty steps make an octave, starting at 15.625 Hz: step 120 is six octaves up, 15.625 x 64
    // = 1000 Hz.
    EXPECT_DOUBLE_EQ(HandleFrequency(0), 15.625);
    EXPECT_NEAR(HandleFrequency(120), 1000.0, 1e-9);
    // A gain step is 0.2 dB with zero at 76, so 106 gives (106 - 76) x 0.2 = 6 dB. The type then
    // scales it: dynamic types 1 and 2 by 0.71, static types 2, 3 and 7 by a half, while the types
    // expected at 0.0 keep their handle on the zero line whatever the gain.
    struct Case {
        bool dynamic;
        int type, gain;
        double dB;
    } cases[] = {
        {true, 0, 106, 6.0},  {true, 1, 106, 6.0 * 0.71}, {true, 2, 46, -6.0 * 0.71}, {true, 3, 106, 0.0},
        {false, 0, 106, 6.0}, {false, 2, 106, 3.0},       {false, 7, 46, -3.0},       {false, 1, 106, 0.0},
        {false, 8, 106, 0.0}, {false, 25, 106, 0.0},      {false, 30, 106, 0.0},
    };
    for (const Case& c : cases) {
        const double got = c.dynamic ? DynEqHandleGain(c.type, c.gain) : StaticEqHandleGain(c.type, c.gain);
        EXPECT_NEAR(got, c.dB, 1e-9) << (c.dynamic ? "dynamic" : "static") << " type " << c.type;
    }
    CXovEq cell;
    cell.frequency.value = 120;
    const zwxFilterDragControl h = XoverHandle(6, cell, 1);
    EXPECT_EQ(h.id, 6);
    EXPECT_EQ(h.shape, kXoverHandle);
    // A crossover has no gain to show, so its handle stays on the zero line and only the frequency
    // places it.
    EXPECT_EQ(h.y, 0.0);
    EXPECT_EQ(h.colour, (RgbColour{41, 186, 92}));
    EXPECT_EQ(h.draggable, 1);
    EXPECT_EQ(XoverColour(0, 0), (RgbColour{254, 192, 50}));
    // By output index, 2m + k: the processor's sixth output, filter 2; an amplifier's fourth channel.
    EXPECT_EQ(XoverColour(5, 1), (RgbColour{82, 41, 186}));
    EXPECT_EQ(XoverColour(3, 0), (RgbColour{192, 185, 50}));
    EXPECT_EQ(XoverHandle(5, cell, 2).colour, (RgbColour{200, 176, 19}));
    EXPECT_DOUBLE_EQ(HandleFrequency(200), 16000.0);
    EXPECT_DOUBLE_EQ(HandleFrequency(220), 32000.0);
    EXPECT_NEAR(DynEqHandleGain(0, 96), 4.0, 1e-9);
    EXPECT_NEAR(DynEqHandleGain(2, 96), 2.84, 1e-9);
    EXPECT_NEAR(StaticEqHandleGain(3, 106), 3.0, 1e-9);
    // The flag picks between a bright and a darker shade of the same band's colour.
    EXPECT_EQ(BandColour(4, true), (RgbColour{250, 50, 200}));
    EXPECT_EQ(BandColour(4, false), (RgbColour{100, 10, 70}));
}

TEST(GraphForwarding, DragsReachOneEditorWithinTheBandCount) {
    // A Forward pairs the editor with the number that editor is told. Controls 0 to 4 are bands
    // and keep their number; 5 and 6 are the crossover filters, counted again from 0.
    EXPECT_EQ(DragTargets(kOutEqGraph, 2), (std::vector<Forward>{{2, 2}}));
    EXPECT_EQ(DragTargets(kOutEqGraph, 5), (std::vector<Forward>{{5, 0}}));
    EXPECT_EQ(DragTargets(kOutEqGraph, 6), (std::vector<Forward>{{6, 1}}));
    for (int dropped : {-1, 7, 100}) EXPECT_TRUE(DragTargets(kOutEqGraph, dropped).empty()) << dropped;
    // The bound check of the band-only graphs.
    EXPECT_TRUE(DragTargets(kDynEqGraph, 3).empty());
    EXPECT_EQ(DragTargets(kDynEqGraph, 2), (std::vector<Forward>{{2, 2}}));
    EXPECT_TRUE(DragTargets(kInEqGraph, 5).empty());
}

TEST(GraphForwarding, SelectsDeselectTheOtherGroup) {
    // All editors of the chosen group get the selected number, so each can tell whether it is the
    // one; the other group gets -1. The chosen group comes first in the list, and the comparison
    // is sensitive to that order.
    EXPECT_EQ(SelectTargets(kOutEqGraph, 2),
              (std::vector<Forward>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, -1}, {6, -1}}));
    EXPECT_EQ(SelectTargets(kOutEqGraph, 5),
              (std::vector<Forward>{{5, 0}, {6, 0}, {0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, -1}}));
    // -1 is a valid request that reaches all seven editors, unlike 7, which lies past the last
    // control and reaches none.
    EXPECT_EQ(SelectTargets(kOutEqGraph, -1).size(), 7u);
    EXPECT_EQ(SelectTargets(kOutEqGraph, -1)[5], (Forward{5, -1}));
    EXPECT_TRUE(SelectTargets(kOutEqGraph, 7).empty());
    EXPECT_EQ(SelectTargets(kDynEqGraph, 1), (std::vector<Forward>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(OptionChangeTargets(kOutEqGraph).size(), 7u);
    EXPECT_EQ(OptionChangeTargets(kInEqGraph)[4], (Forward{4, 0}));
}

class GlobalSum : public ::testing::Test {
protected:
    GlobalCurves c;
    void SetUp() override {
        // The two outputs get different values, so a total that picks a curve from the wrong
        // output or filter shows up as a wrong number.
        for (int k = 0; k < 2; ++k) {
            for (auto& b : c[k].inEq) b = Const(1.0);  // input EQ: +5 in all
            c[k].level = Const(k ? -20.0 : -10.0);
            for (auto& b : c[k].outEq) b = Const(k ? 0.4 : 0.2);  // +1 or +2 in all
            c[k].xover[0] = Const(k ? -30.0 : -3.0);
            c[k].xover[1] = Const(k ? -300.0 : -100.0);
        }
    }
    // The curves are flat, so the first point stands for the whole total. An empty total reads as
    // 0, which none of the expected sums is.
    static std::vector<double> FirstPoints(const std::vector<zwxPointList>& totals) {
        std::vector<double> v;
        for (const auto& t : totals) v.push_back(t.empty() ? 0 : t[0].y);
        return v;
    }
};

TEST_F(GlobalSum, FactoryLevelAddsWhatIsIncluded) {
    struct Case {
        // The flags stand in the order input EQ, output EQ, output gains. The crossover filters
        // are in each total: -3 - 100 = -103 for the first output. With all flags set it becomes
        // -103 + 5 + 1 - 10 = -107, and the second output -330 + 5 + 2 - 20 = -343.
        GlobalFlags flags;
        int outputs;
        std::vector<double> totals;
    } cases[] = {
        {{false, false, false}, 2, {-103.0, -330.0}},
        {{true, false, false}, 2, {-98.0, -325.0}},
        {{false, true, false}, 2, {-102.0, -328.0}},
        {{false, false, true}, 2, {-113.0, -350.0}},
        {{true, true, true}, 2, {-107.0, -343.0}},
        {{false, false, false}, 1, {-103.0}},
    };
    for (const Case& k : cases) {
        auto got = FirstPoints(SpeakerTotals(c, true, k.outputs, k.flags));
        ASSERT_EQ(got.size(), k.totals.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], k.totals[i], 1e-9) << i;
    }
}

TEST_F(GlobalSum, BelowFactoryOneCurveWithTheInputEqWhateverTheFlags) {
    const GlobalFlags none;
    const GlobalFlags stored{false, true, true};
    // The stored flags are the reverse of what applies below factory level, so the result cannot
    // come from passing them through.
    const GlobalFlags effective = EffectiveGlobalFlags(false, stored);
    EXPECT_TRUE(effective.inputEq);
    EXPECT_FALSE(effective.outputEq || effective.outputGains);
    // With two outputs only the first filter of the first output counts; a single output takes
    // both, -3 - 100 + 5 = -98.
    EXPECT_EQ(FirstPoints(SpeakerTotals(c, false, 2, stored)), std::vector<double>{2.0});       // -3 + 5
    EXPECT_EQ(FirstPoints(SpeakerTotals(c, false, 1, none)), std::vector<double>{-98.0});      // both filters
    EXPECT_TRUE(EffectiveGlobalFlags(true, stored).outputEq);
}

TEST_F(GlobalSum, ACurveWithoutPointsDropsOutAlone) {
    c[0].xover[1].clear();  // a filter step with no table row
    // Only the cleared filter is missing: -3 + 5 = 2. The remaining curves must not be lost with
    // it.
    EXPECT_EQ(FirstPoints(SpeakerTotals(c, true, 1, GlobalFlags{true, false, false})), std::vector<double>{2.0});
    zwxPointList total;
    // Without any input the total still gets its full number of points, so an empty sum is not an
    // empty curve.
    SumPhases({}, total, kProcessorPlot.sampleRate);
    EXPECT_EQ(total.size(), size_t(kResponsePoints));
}

TEST(GraphRefresh, OutputPageActsOnItsBlockKinds) {
    // 256 stands for a match with everything in either place: as node it reaches page 5, as kind
    // it asks for a full refresh. A message for node 6 is ignored here even with kind 256.
    struct Case {
        int node, kind;
        OutRefresh want;
    } cases[] = {{5, 8, OutRefresh::Eq},      {256, 7, OutRefresh::Xover}, {5, 0, OutRefresh::Level},
                 {5, 256, OutRefresh::All},   {5, 9, OutRefresh::Nothing}, {5, 3, OutRefresh::Nothing},
                 {6, 256, OutRefresh::Nothing}};
    for (const Case& c : cases) EXPECT_EQ(OutputPageRefresh(c.node, 5, c.kind), c.want) << c.node << "/" << c.kind;
}

namespace {

class ChannelSum : public ::testing::Test {
protected:
    ChannelCurves c;
    void SetUp() override {
        c.xover[0] = Const(-3.0);
        c.xover[1] = Const(-10.0);
        for (auto& b : c.outEq) b = Const(0.2);  // +1 in all
        c.level = Const(-100.0);                  // a muted output
        for (auto& b : c.inEq) b = Const(0.4);    // +2 in all
    }
    // Reads 0 for an empty total, a value that no case below expects.
    static double At(const zwxPointList& total) { return total.empty() ? 0 : total[0].y; }
};

TEST_F(ChannelSum, CrossoverThenWhatIsIncluded) {
    // Same flag order as in the speaker sums. Both filters give -3 - 10 = -13, and with everything
    // included the total is -13 + 2 + 1 - 100 = -110.
    struct Case {
        GlobalFlags flags;
        double total;
    } cases[] = {
        {{false, false, false}, -13.0}, {{false, true, false}, -12.0}, {{false, false, true}, -113.0},
        {{true, false, false}, -11.0},  {{true, true, true}, -110.0},
    };
    for (const Case& k : cases) EXPECT_NEAR(At(ChannelTotal(c, k.flags, 48000)), k.total, 1e-9) << k.total;
    // The last argument limits how many filters are added; left out, both count.
    EXPECT_NEAR(At(ChannelTotal(c, {}, 48000, 1)), -3.0, 1e-9) << "the first filter alone";
    // A family without input EQ blocks: the empty curves drop out.
    for (auto& b : c.inEq) b.clear();
    EXPECT_NEAR(At(ChannelTotal(c, {true, false, false}, 48000)), -13.0, 1e-9);
}

TEST(ChannelBlocksOf, EachFamilyBindsItsOwnChannel) {
    auto kab = std::make_unique<CKabdspDeviceData>();
    // The blocks are pointers into the device data, compared here by address, so the device object
    // has to outlive them.
    const ChannelBlocks a = AmplifierChannel(*kab, 1);
    EXPECT_EQ(a.xover[1], &kab->outputs[1].xover.cells[1]);
    EXPECT_EQ(a.level, &kab->outputs[1].level);
    EXPECT_EQ(a.inEq[4], &kab->inputs[1].staticEq.bands[4]);
    EXPECT_EQ(a.outEq[0], &kab->outputs[1].staticEq.bands[0]);
    // A channel number past the device's outputs yields null pointers, so callers have to test
    // them before use.
    EXPECT_EQ(AmplifierChannel(*kab, 4).level, nullptr);
    auto tq = std::make_unique<CTqDeviceData>();
    const ChannelBlocks t = ProcessorChannel(*tq, 5);
    EXPECT_EQ(t.xover[0], &tq->outputs[5].xover.cells[0]);
    EXPECT_EQ(t.inEq[0], nullptr);
    EXPECT_EQ(ProcessorChannel(*tq, 6).xover[0], nullptr);
    auto vorn = std::make_unique<CVornDeviceData>();
    // Output 1 of a speaker still takes its input EQ from input 0, unlike the amplifier, where
    // channel 1 goes with input 1.
    EXPECT_EQ(SpeakerChannel(*vorn, 1).inEq[2], &vorn->inputs[0].staticEq.bands[2]);
}

}  // namespace
