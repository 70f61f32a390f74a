// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/blocks/composites.h"
#include "model/families/vorndata.h"
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "report/core/vorn_pages.h"
#include "tests/report_core/table_views.h"

using namespace zreport;
using namespace tableviews;

namespace {

// Checks what the printed pages of a device hold: which pages come and in what order, which tables
// stand where, and the text of their cells. The tests set raw control values in the model, build a
// table or page from them and compare the finished strings, so both the conversion and the row
// order are pinned. The fixture makes device data through the node factory and hands out print
// contexts that point at its one group array. The device type and the expert flag decide which
// tables and rows appear.
struct VornPages : ::testing::Test {
    CGroupArray groups;
    // GoogleTest builds a new fixture for each TEST_F, so the rows are registered before Data asks
    // the factory, and once more for each further test in the same run.
    VornPages() { RegisterLoudspeakerNodeRows(); }
    // Hands ownership of the factory's object to the caller. If it is missing or of another class,
    // it is deleted, the failure is recorded and an empty object returned instead, so that callers
    // can dereference the result without a check.
    std::unique_ptr<CVornDeviceData> Data(int type, bool advanced = false) {
        CDeviceData* d = NodeFactory::CreateData(type, advanced);
        auto* v = dynamic_cast<CVornDeviceData*>(d);
        if (!v) {
            delete d;
            ADD_FAILURE() << "no loudspeaker data for type " << type;
            return std::make_unique<CVornDeviceData>();
        }
        v->SetType(type);
        return std::unique_ptr<CVornDeviceData>(v);
    }
    VornPrintContext Ctx(bool expert) {
        VornPrintContext c;
        c.expert = expert;
        c.groups = &groups;
        return c;
    }
};

// Selection 0 prints the inputs, 1 the outputs, 2 both, and 3 nothing, not even the graphic page
// its flag asks for. The second number of a page counts from 0 within its section: Tq type 65 has
// two inputs and three outputs. With selection 2 a Tq device ends with the sound pressure page.
TEST(PrintPageSets, CountsAndOrderOfEveryFamily) {
    using S = PageSection;
    struct Case {
        PrintKind family;
        int type, selection;
        bool gg;
        std::vector<PageRef> want;
    };
    const Case cases[] = {
        {PrintKind::Kabdsp, 70, 2, true, {{S::Input, 0}, {S::Output, 0}, {S::GlobalGraphic, 0}}},
        {PrintKind::Kabdsp, 71, 2, true,
         {{S::Input, 0}, {S::Input, 1}, {S::Output, 0}, {S::Output, 1}, {S::GlobalGraphic, 0}}},
        {PrintKind::Kabdsp, 72, 0, false, {{S::Input, 0}, {S::Input, 1}}},
        {PrintKind::Vorn, 33, 1, false, {{S::Output, 0}}},
        {PrintKind::Vorn, 2, 1, true, {{S::Output, 0}, {S::GlobalGraphic, 0}}},
        {PrintKind::Vorn, 0, 2, false, {{S::Input, 0}, {S::Output, 0}}},
        {PrintKind::Tq, 64, 2, true,
         {{S::Input, 0}, {S::Input, 1}, {S::Output, 0}, {S::Output, 1}, {S::GlobalGraphic, 0}, {S::SoundPressure, 0}}},
        {PrintKind::Tq, 64, 1, false, {{S::Output, 0}, {S::Output, 1}}},
        {PrintKind::Tq, 65, 1, true, {{S::Output, 0}, {S::Output, 1}, {S::Output, 2}, {S::GlobalGraphic, 0}}},
        {PrintKind::Tq, 65, 2, false,
         {{S::Input, 0}, {S::Input, 1}, {S::Output, 0}, {S::Output, 1}, {S::Output, 2}, {S::SoundPressure, 0}}},
        {PrintKind::Vorn, 0, 3, true, {}},
        {PrintKind::None, 43, 2, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintPages(c.family, c.type, c.selection, c.gg), c.want) << c.type << " sel " << c.selection;
        EXPECT_EQ(PrintPageCount(c.family, c.type, c.selection, c.gg), int(c.want.size()));
    }
}

// Level 3 without the advanced flag is not expert mode. Processing shows for 3 and 12 even with
// the flag off and level 0, while 1 needs level 2 although its flag is set.
TEST(PrintRules, ExpertModeNeedsAdvancedAndLevelTwo) {
    EXPECT_TRUE(IsExpertMode(true, 2));
    EXPECT_FALSE(IsExpertMode(true, 1));
    EXPECT_FALSE(IsExpertMode(false, 3));
    EXPECT_TRUE(IsProcessingShown(3, false, 0));
    EXPECT_TRUE(IsProcessingShown(12, false, 0));
    EXPECT_FALSE(IsProcessingShown(1, true, 1));
    EXPECT_TRUE(IsProcessingShown(1, true, 2));
}

// The bands share their raw numbers, so the dashes differ by type alone: a notch has no gain or
// slope, a shelf no bandwidth, a parametric band no slope, and type 14 dashes all four. Raw 140
// reads 2000 Hz, 76 reads +0.0 dB and 19 a Q of 1.41.
TEST(PrintTables, EqTableDashesRowsThatDoNotApplyAndPrintsFiveBands) {
    CStaticEq eq;
    // Needs an entry for each of the model's bands, although the table prints just the first five.
    const int32_t types[] = {1, 14, 4, 0, 13, 0, 0};
    for (int b = 0; b < CStaticEq::kBands; ++b) {
        eq.bands[b].type.value = types[b];
        eq.bands[b].frequency.value = 140;
        eq.bands[b].gain.value = 76;
        eq.bands[b].bandwidth.value = 19;
        eq.bands[b].slope.value = 0;
        eq.bands[b].flat.value = b == 3;
    }
    const ReportTableData t = EqTable(eq, 0, 100, 100);
    ASSERT_EQ(t.Cols(), 5);
    EXPECT_EQ(t.ColLabel(4), "EQ5");
    const wxString d = kNoValue;
    EXPECT_EQ(Column(t, 0), (std::vector<wxString>{"2000 Hz", d, "1.41 (Q)", d, "Notch", "no"}));
    EXPECT_EQ(Column(t, 1), (std::vector<wxString>{d, d, d, d, "lpbut4 cell1", "no"}));
    EXPECT_EQ(Column(t, 2), (std::vector<wxString>{"2000 Hz", "+0.0 dB", d, "6.0 dB/oct", "Low Sh. var.", "no"}));
    EXPECT_EQ(Column(t, 3), (std::vector<wxString>{"2000 Hz", "+0.0 dB", "1.41 (Q)", d, "Param. Eq.", "yes"}));
    EXPECT_EQ(Column(t, 4), (std::vector<wxString>{"2000 Hz", d, d, "6.0 dB/oct", "Allpass var.", "no"}));
    EXPECT_EQ(t.RowHeight(0), 14);
    EXPECT_EQ(t.ColLabelHeight(), 28);
}

TEST(PrintTables, EqTableOfATypeOutsideTheTableIsAllDashesAndNoName) {
    CStaticEq eq;
    eq.bands[0].type.value = 26;
    const ReportTableData t = EqTable(eq, 0, 100, 100);
    EXPECT_EQ(t.Value(0, 0), kNoValue);
    EXPECT_EQ(t.Value(4, 0), "");
}

// The value 2 tells an exact comparison from a test for non-zero: inverse reads "Above" and bypass
// "On" at 1, but 2 gives "Below" and "Off". Side chain reads "Normal" at 0 and "Side" at 2.
TEST(PrintTables, DynEqTableComparesFlagsExactlyAndDashesShelfBands) {
    CDynamicEq deq;
    for (int b = 0; b < CDynamicEq::kBands; ++b) {
        deq.bands[b].type.value = b;
        deq.bands[b].bandwidth.value = 19;
        deq.bands[b].attack.value = 4;
        deq.bands[b].threshold.value = 115;
        deq.bands[b].inverse.value = b == 0 ? 1 : 2;
        deq.bands[b].sideChain.value = b == 0 ? 0 : 2;
        deq.bands[b].bypass.value = b == 0 ? 1 : 2;
    }
    const ReportTableData t = DynEqTable(deq, 0, 100, 100, true);
    EXPECT_EQ(t.ColLabel(2), "DEQ EQ3");
    EXPECT_EQ(Column(t, 0)[2], "1.41 (Q)");
    EXPECT_EQ(Column(t, 1)[2], kNoValue);
    EXPECT_EQ(Column(t, 1)[3], "Low  Shelf");
    EXPECT_EQ(Column(t, 0)[5], "Medium 1");
    EXPECT_EQ(Column(t, 0)[4], "0.0 dB");
    EXPECT_EQ((std::vector<wxString>{Column(t, 0)[6], Column(t, 0)[7], Column(t, 0)[8]}),
              (std::vector<wxString>{"Above", "Normal", "On"}));
    EXPECT_EQ((std::vector<wxString>{Column(t, 1)[6], Column(t, 1)[7], Column(t, 1)[8]}),
              (std::vector<wxString>{"Below", "Side", "Off"}));
    // Without the loudspeakers' rule the shelf shows its Q.
    EXPECT_EQ(DynEqTable(deq, 0, 80, 80, false).Value(2, 1), "2.35 (Q)");
}

// A table that is left out does not move the others: EQ1 stays at 490 whether or not the
// compressor at 290 is printed. Expert mode brings type 40 the compressor and the dynamic EQ, but
// type 42 has no dynamic EQ even then.
TEST_F(VornPages, InputPageTablesByTypeAndExpertMode) {
    const std::vector<std::string> full = {"40,100 INPUT", "40,140 LEVEL", "40,290 COMPRESSOR",
                                           "260,290 DEQ EQ1", "40,490 EQ1", "40,690 ENVIROMENTAL PARAMETER"};
    const std::vector<std::string> noDeq = {"40,100 INPUT", "40,140 LEVEL", "40,290 COMPRESSOR", "40,490 EQ1",
                                            "40,690 ENVIROMENTAL PARAMETER"};
    const std::vector<std::string> bare = {"40,100 INPUT", "40,140 LEVEL", "40,490 EQ1",
                                           "40,690 ENVIROMENTAL PARAMETER"};
    struct Case {
        int type;
        bool expert;
        const std::vector<std::string>& want;
    };
    const Case cases[] = {{0, false, full}, {7, false, full},   {33, false, noDeq}, {33, true, full},
                          {40, false, bare}, {40, true, full},  {42, true, noDeq}};
    for (const Case& c : cases) EXPECT_EQ(Layout(VornInputPage(*Data(c.type), Ctx(c.expert))), c.want) << c.type;
}

// Outside expert mode the environment table stays at 464 in each layout. Type 7 leaves the second
// output's place at 222 empty and prints LPF at 344, where type 2 has HPF.
TEST_F(VornPages, OutputPageTablesByTypeAndExpertMode) {
    const std::vector<std::string> expertOne = {"40,70 OUT LOW", "40,110 LEVEL", "260,110 LIMITER", "40,260 XOVER1",
                                                "40,340 EQ1"};
    // The second output repeats the first one's tables 430 lower: 70 becomes 500, 340 becomes 770.
    // The environment table closes this page, while type 33 with its one output has none in expert
    // mode.
    std::vector<std::string> expertTwo = expertOne;
    for (const char* s : {"40,500 OUT HIGH", "40,540 LEVEL", "260,540 LIMITER", "40,690 XOVER1", "40,770 EQ1",
                          "40,930 ENVIROMENTAL PARAMETER"})
        expertTwo.push_back(s);
    const std::vector<std::string> sat = {"40,100 OUT LOW", "40,140 LEVEL", "40,222 OUT HIGH", "40,262 LEVEL",
                                          "40,344 HPF", "40,464 ENVIROMENTAL PARAMETER"};
    const std::vector<std::string> sub = {"40,100 OUT LOW", "40,140 LEVEL", "40,344 LPF",
                                          "40,464 ENVIROMENTAL PARAMETER"};
    const std::vector<std::string> two = {"40,100 OUT LOW", "40,140 LEVEL", "40,222 OUT HIGH", "40,262 LEVEL",
                                          "40,464 ENVIROMENTAL PARAMETER"};
    const std::vector<std::string> one = {"40,100 OUT LOW", "40,140 LEVEL", "40,464 ENVIROMENTAL PARAMETER"};
    struct Case {
        int type;
        bool expert;
        const std::vector<std::string>& want;
    };
    const Case cases[] = {{2, false, sat},  {7, false, sub},       {32, false, two},     {42, false, two},
                          {33, false, one}, {33, true, expertOne}, {0, true, expertTwo}, {42, true, expertTwo}};
    for (const Case& c : cases)
        EXPECT_EQ(Layout(VornOutputPage(*Data(c.type), Ctx(c.expert))), c.want) << c.type << " " << c.expert;
}

// An unused row keeps its place, so the delay is in the fifth row for each type. Its label is
// blank for types 33 and 32; for type 42 it is the row number, the label a row has until one is
// set.
TEST_F(VornPages, InputLevelRowLabelsFollowTheType) {
    struct Case {
        int type;
        std::vector<wxString> labels;
    };
    const Case cases[] = {
        {0, {"Level", "Analog Gain", "Mute", "Polarity", "Delay", "Delay Unit"}},
        {33, {"Level", "", "Mute", "Polarity", "Delay", "Delay Unit"}},
        {32, {"Level", "", "Mute", "", "Delay", "Delay Unit"}},
        {42, {"Level", "2", "Mute", "4", "Delay", "Delay Unit"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RowLabels(VornInputLevelTable(*Data(c.type))), c.labels) << c.type;
}

TEST_F(VornPages, InputLevelValuesWithDelayAtNinetySixKilohertz) {
    auto d = Data(0);
    CVorninputch& in = d->inputs[0];
    in.level.level.value = 150;
    in.level.gain.value = 100;
    in.level.mute.value = 1;
    in.level.pol.value = 1;
    // The raw delay counts samples: 96 at 96 kHz is 96 / 96000 s = 1.000 ms.
    in.delay.delay.value = 96;
    in.delay.delayUnit.value = 1;
    in.delay.temp.value = 50;
    EXPECT_EQ(Column(VornInputLevelTable(*d)),
              (std::vector<wxString>{"+0.0 dB", "-10.0 dB", "On", wxString::FromUTF8("180°"), "1.000 ms",
                                     "millisec."}));
    d->SetType(32);
    EXPECT_EQ(Column(VornInputLevelTable(*d))[1], "");
    EXPECT_EQ(Column(VornInputLevelTable(*d))[3], "");
}

// The two thresholds differ, so that reading the wrong one shows. With the limiter flag set, the
// last row is dashed although the ratio has not changed.
TEST_F(VornPages, CompressorPrintsTheThirdParameterAsThreshold) {
    CComp comp;
    comp.maxThreshold.value = 0;
    comp.threshold.value = 220;
    comp.ratio.value = 15;
    comp.limiter.value = 0;
    EXPECT_EQ(Column(VornCompressorTable(comp, false)),
              (std::vector<wxString>{"-44.0 dB", "  1 ms", "0.01 s", "Comp", "limiter"}));
    comp.limiter.value = 1;
    const ReportTableData lim = VornCompressorTable(comp, true);
    EXPECT_EQ(lim.ColLabel(0), "LIMITER");
    EXPECT_EQ(lim.Value(3, 0), "Limiter");
    EXPECT_EQ(lim.Value(4, 0), kNoValue);
}

// The two outputs get opposite mutes, so a table that read output 0 for both would fail. Type 33
// blanks the row, label and value, even with the mute set.
TEST_F(VornPages, ShortLevelTableShowsItsOwnOutputsMute) {
    auto d = Data(2);
    d->outputs[0].level.mute.value = 0;
    d->outputs[1].level.mute.value = 1;
    EXPECT_EQ(VornShortLevelTable(*d, 0).Value(1, 0), "Off");
    EXPECT_EQ(VornShortLevelTable(*d, 1).Value(1, 0), "On");
    auto m = Data(33);
    m->outputs[0].level.mute.value = 1;
    const ReportTableData t = VornShortLevelTable(*m, 0);
    EXPECT_EQ(t.RowLabel(1), "");
    EXPECT_EQ(t.Value(1, 0), "");
}

// Index 0 takes the first filter of the first output and index 1 its second filter, not a filter
// of the second output. The raw values lie 80 steps and four octaves apart: 60 reads 125 Hz, 140
// reads 2000 Hz.
TEST_F(VornPages, HighPassAndLowPassComeFromOutputOnesTwoFilters) {
    auto d = Data(2);
    d->outputs[0].xover.cells[0].frequency.value = 60;
    d->outputs[0].xover.cells[1].frequency.value = 140;
    d->outputs[1].xover.cells[0].frequency.value = 0;
    EXPECT_EQ(VornFilterFreqTable(*d, 0).Value(0, 0), "125 Hz");
    EXPECT_EQ(VornFilterFreqTable(*d, 1).Value(0, 0), "2000 Hz");
    d->outputs[0].xover.cells[1].type.value = 13;
    const ReportTableData x = VornXoverTable(d->outputs[0]);
    EXPECT_EQ(x.ColLabel(1), "XOVER2");
    EXPECT_EQ(x.Value(1, 1), "HP Butt.  6dB/oct");
}

TEST_F(VornPages, PropertiesTable) {
    auto d = Data(0);
    d->config.SetValue(CVornconfig::kGroup, 3);
    d->config.SetValue(CVornconfig::kId, 17);
    d->config.SetValue(CVornconfig::kSupply, 10);
    d->config.SetValue(CVornconfig::kAmpTemperature, 16);
    d->config.SetValue(CVornconfig::kOverload, 1);
    d->config.SetValue(CVornconfig::kAvgProtection, 0);
    groups.SetName(3, "Stage");
    ReportTableData t = VornPropertiesTable(*d, Ctx(false));
    EXPECT_EQ(t.RowLabelWidth(), 160);
    EXPECT_EQ(t.RowLabel(4), wxString::FromUTF8("Temperature(°C)"));
    const std::vector<wxString> v = Column(t);
    // Row 0 is left out of the comparison. The temperature row is empty although a raw 16 was set,
    // and the supply's raw 10 reads 100.
    EXPECT_EQ((std::vector<wxString>(v.begin() + 1, v.end())),
              (std::vector<wxString>{"Group 3: Stage", "17", " 100", "", "OVERLOAD", "Normal"}));
    VornPrintContext virt = Ctx(false);
    virt.isVirtual = true;
    EXPECT_EQ(VornPropertiesTable(*d, virt).Value(2, 0), "Virtual Device (17)");
    auto m = Data(40);
    const ReportTableData mt = VornPropertiesTable(*m, Ctx(true));
    // These four rows keep their labels for type 40 but have no values, even in expert mode.
    for (int r = 3; r < 7; ++r) {
        EXPECT_FALSE(mt.RowLabel(r).empty());
        EXPECT_EQ(mt.Value(r, 0), "") << r;
    }
}

// Raw 50 reads 68.0°F, which is 20 °C: 20 * 9 / 5 + 32. A unit value of 2 blanks both the
// temperature and its unit. Type 33 needs expert mode for the full plot; types 2 and 42 get it
// without.
TEST_F(VornPages, EnvironmentTableAndGraphicPage) {
    auto d = Data(33);
    d->config.SetValue(CVornconfig::kTemperature, 50);
    d->config.SetValue(CVornconfig::kTemperatureUnit, 1);
    EXPECT_EQ(Column(VornEnvironmentTable(*d)), (std::vector<wxString>{wxString::FromUTF8("68.0°F"), wxString::FromUTF8("°F")}));
    d->config.SetValue(CVornconfig::kTemperatureUnit, 2);
    EXPECT_EQ(Column(VornEnvironmentTable(*d)), (std::vector<wxString>{"", ""}));

    const VornGraphicPage plain = VornGraphicPageOf(*d, Ctx(false));
    EXPECT_FALSE(plain.fullPlot);
    EXPECT_FALSE(plain.legendAndBoxes);
    EXPECT_EQ(plain.properties.y, 800);
    EXPECT_TRUE(VornGraphicPageOf(*d, Ctx(true)).fullPlot);
    EXPECT_TRUE(VornGraphicPageOf(*Data(2), Ctx(false)).fullPlot);
    EXPECT_TRUE(VornGraphicPageOf(*Data(42), Ctx(false)).fullPlot);
}

}  // namespace
