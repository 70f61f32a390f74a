// SPDX-License-Identifier: MIT
// Amplifier and processor print pages as tables, from the templates of types 64, 65, 70, 71, 72.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "report/core/kab_pages.h"
#include "report/core/print_plot_setup.h"
#include "report/core/print_values.h"
#include "report/core/tq_pages.h"
#include "tests/report_core/table_views.h"

using namespace zreport;
using namespace tableviews;

namespace {

// Takes device data from the factory's templates, changes single raw values and checks the tables
// that the page functions build from them, without drawing anything. Layout gives position and
// heading of the tables on a page, Column and RowLabels their texts. The PrintContext decides what
// a page may show, above all whether processing is visible. The last two tests go beyond the plain
// pages: one sums the curves of a channel, the other filters a page by the parameters' access
// rules.
const wxString kDeg180 = wxString::FromUTF8("180\xC2\xB0");

// Creates the data of a type and hands it over as the family's own class. If the type yields
// something else, the test is marked as failed and gets a default object, so that it runs on
// instead of dereferencing null.
template <class Data>
std::unique_ptr<Data> Template(int type) {
    std::unique_ptr<CDeviceData> d(NodeFactory::CreateData(type, false));
    auto* typed = dynamic_cast<Data*>(d.get());
    if (!typed) {
        ADD_FAILURE() << "no device data of the family for type " << type;
        return std::make_unique<Data>();
    }
    // Ownership moves only after the cast has succeeded; on the failure path above, d still frees
    // the object.
    d.release();
    typed->SetType(type);
    return std::unique_ptr<Data>(typed);
}

// Registers the node rows of both families before a test body asks the factory for a template.
struct ChannelPages : ::testing::Test {
    CGroupArray groups;
    ChannelPages() {
        RegisterAmplifierNodeRows();
        RegisterProcessorNodeRows();
    }
    // The context points to the fixture's own group array, so it must not outlive the test. Fields
    // not set here keep their defaults.
    PrintContext Ctx(bool processing) {
        PrintContext c;
        c.processing = processing;
        c.groups = &groups;
        return c;
    }
};

// Presets count from 0 inside and from 1 on paper, so index 1 prints as 2 and index 11 as 12.
// Blanks are dropped from the name, inside it as well as at its ends.
TEST(ChannelPresetText, NumberAndNameWithoutBlanksInTheHeader) {
    EXPECT_EQ(PageHeaderText("AMP1", 3, NumberedPresetText(1, "MY SET")), "AMP1 < ID:3 > - Preset:  2-MYSET");
    EXPECT_EQ(NumberedPresetText(11, " A B "), "12-AB");
    EXPECT_EQ(PageHeaderText("AMP1        ", 3, "x"), "AMP1 < ID:3 > - Preset: x") << "the record's padding cut";
}

// An amplifier input page holds two channels, the second one 350 units below the first (60 and
// 410, 100 and 450, 250 and 600). Each has a heading, three tables side by side and the EQ.
TEST_F(ChannelPages, AmplifierInputPagesTitlesTablesAndPairs) {
    auto d = Template<CKabdspDeviceData>(71);
    d->inputs[0].name.SetName("Vocal");
    d->inputs[1].name.SetName("");
    d->inputs[0].level.pol.value = 1;
    // Prints as 1000.0 us, so one step is 1/48 of a millisecond.
    d->inputs[0].delay.delay.value = 48;
    d->inputs[0].delay.delayUnit.value = 0;
    // Prints as -14.0 dB: -23 + 45 * 0.2. The threshold field next to it gets a different value,
    // so reading the wrong one would show.
    d->inputs[0].comp.maxThreshold.value = 45;
    d->inputs[0].comp.threshold.value = 0;
    d->inputs[1].comp.limiter.value = 1;
    // The first argument is the pair, counted from 0. Mode 1 prints as Parallel and mode 2 as
    // Bridge; the gang call marks the second pair's inputs only, hence Yes in its first gang row
    // and dashes in the other.
    d->SetPairMode(0, 1);
    d->SetPairMode(1, 2);
    d->SetPairGang(1, 0, 1);

    const auto first = KabInputPage(*d, Ctx(true), 0);
    EXPECT_EQ(Layout(first),
              (std::vector<std::string>{"40,60 IN 1 - Vocal", "40,100 LEVEL", "220,100 COMPRESSOR",
                                        "448,100 CONFIGURATION", "40,250 EQ1", "40,410 IN 2", "40,450 LEVEL",
                                        "220,450 COMPRESSOR", "448,450 CONFIGURATION", "40,600 EQ1"}));
    EXPECT_EQ(first[0].table.ColWidth(0), 680);
    EXPECT_EQ(Column(first[1].table),
              (std::vector<wxString>{FormatDbFromMinus30(d->inputs[0].level.GetLevel()), "Off", kDeg180, "1000.0 us",
                                     "microsec."}));
    // The input compressor's threshold is its third parameter on the -23 dB scale.
    EXPECT_EQ(first[2].table.Value(0, 0), "-14.0 dB");
    EXPECT_EQ(Column(first[7].table)[3], "Limiter");
    // The row below the limiter switch has nothing to say for a limiter and prints the
    // placeholder.
    EXPECT_EQ(Column(first[7].table)[4], kNoValue);
    EXPECT_EQ(RowLabels(first[3].table), (std::vector<wxString>{"Mode     ", "Gange In ", "Gange Out"}));
    EXPECT_EQ(Column(first[3].table), (std::vector<wxString>{"Parallel", "---", "---"}));
    EXPECT_EQ(first[3].table.ColWidth(0), 115);
    EXPECT_EQ(first[3].table.RowLabelWidth(), 70);

    // Page index 1 holds inputs 3 and 4, which form the second pair.
    const auto second = KabInputPage(*d, Ctx(true), 1);
    EXPECT_EQ(second[0].table.ColLabel(0), "IN 3 - INPUT 3") << "the template's name, its padding cut";
    EXPECT_EQ(Column(second[3].table), (std::vector<wxString>{"Bridge", "Yes", "---"}));
    // The configuration belongs to the pair, so both channels of the page show the same table.
    EXPECT_EQ(Column(second[8].table), Column(second[3].table));
    // Stereo is what neither 1 nor 2 prints.
    d->SetPairMode(1, 0);
    EXPECT_EQ(KabConfigurationTable(*d, 1).Value(0, 0), "Stereo");

    // A two-channel amplifier has one input page.
    auto two = Template<CKabdspDeviceData>(70);
    // Two channels with five tables each.
    EXPECT_EQ(KabInputPage(*two, Ctx(true), 0).size(), 10u);
}

// With processing visible, each output has a heading and five tables; without it only the heading
// and a shorter level table remain, at the same positions as before. The second output stands 466
// units below the first (60 and 526, 98 and 564).
TEST_F(ChannelPages, AmplifierOutputPagesByTheProcessingRule) {
    auto d = Template<CKabdspDeviceData>(72);
    // Without a name the heading is the bare channel, with no dash after it.
    for (CKabdspoutputch& o : d->outputs) o.name.SetName("");
    d->outputs[0].comp.limiter.value = 1;
    // Prints as +21.0 dB: -23 + 220 * 0.2.
    d->outputs[0].comp.maxThreshold.value = 220;
    const auto shown = KabOutputPage(*d, Ctx(true), 1);
    EXPECT_EQ(Layout(shown),
              (std::vector<std::string>{"40,60 OUT 3", "40,98 LEVEL", "213,98 LIMITER", "403,98 XOVER1",
                                        "403,168 DEQ EQ1", "40,356 EQ1", "40,526 OUT 4", "40,564 LEVEL",
                                        "213,564 LIMITER", "403,564 XOVER1", "403,634 DEQ EQ1", "40,822 EQ1"}));
    EXPECT_EQ(RowLabels(shown[1].table),
              (std::vector<wxString>{"Level Trim", "Level", "Mute", "Polarity", "Delay", "Delay Unit"}));
    EXPECT_EQ(shown[2].table.ColWidth(0), 80);
    EXPECT_EQ(shown[2].table.RowLabelWidth(), 100);
    const auto limiter = KabOutputPage(*d, Ctx(true), 0)[2].table;
    EXPECT_EQ(Column(limiter)[0], "+21.0 dB");
    EXPECT_EQ(Column(limiter)[3], "Limiter");
    EXPECT_EQ(Column(limiter)[4], kNoValue);

    const auto hidden = KabOutputPage(*d, Ctx(false), 0);
    EXPECT_EQ(Layout(hidden),
              (std::vector<std::string>{"40,60 OUT 1", "40,98 LEVEL", "40,526 OUT 2", "40,564 LEVEL"}));
    // Level and Polarity go too when processing is hidden, while trim, mute and delay stay.
    EXPECT_EQ(RowLabels(hidden[1].table), (std::vector<wxString>{"Level Trim", "Mute", "Delay", "Delay Unit"}));
}

// Checks the property rows with values at and beyond the edge of their tables: an index with no
// text must give an empty cell.
TEST_F(ChannelPages, AmplifierPropertiesAndEnvironment) {
    auto two = Template<CKabdspDeviceData>(70);
    two->config.SetValue(CKabdspconfig::kSupply, 10);
    two->config.SetValue(CKabdspconfig::kAmpTemperature, 99);
    two->config.SetValue(CKabdspconfig::kOverload12, 1);
    two->config.SetValue(CKabdspconfig::kId, 9);
    PrintContext ctx = Ctx(true);
    ctx.isVirtual = true;
    const auto tables = KabGraphicTables(*two, ctx);
    EXPECT_EQ(Layout(tables), (std::vector<std::string>{"60,700 DEVICE PROPERTIES", "360,700 ENVIROMENTAL PARAMETER"}));
    const ReportTableData& p = tables[0].table;
    // A two-channel amplifier has no channels 3 and 4, so this row has no label of its own and
    // shows its plain number, with an empty cell. The four-channel type further down fills the
    // same row.
    EXPECT_EQ(RowLabels(p)[7], "8");
    EXPECT_EQ(Column(p)[7], "");
    EXPECT_EQ(Column(p)[2], "Virtual Device (9)");
    EXPECT_EQ(Column(p)[3], " 100");
    EXPECT_EQ(Column(p)[4], "") << "a step index outside the table";
    EXPECT_EQ(Column(p)[6], "OVERLOAD");
    EXPECT_EQ(p.RowLabelWidth(), 160);

    auto four = Template<CKabdspDeviceData>(71);
    four->config.SetValue(CKabdspconfig::kOverload34, 1);
    EXPECT_EQ(RowLabels(KabPropertiesTable(*four, Ctx(true)))[7], "Ch.3-4 Overload");
    EXPECT_EQ(Column(KabPropertiesTable(*four, Ctx(true)))[7], "OVERLOAD");
}

// Input index 1 is channel B. Its name consists of blanks only, which counts as no name, so the
// heading stays IN B.
TEST_F(ChannelPages, ProcessorInputPageWithCompressorAndGraphicEq) {
    auto d = Template<CTqDeviceData>(65);
    CTqinputch& in = d->inputs[1];
    in.name.SetName("   ");
    in.comp.threshold.value = 45;
    in.comp.knee.value = 1;
    in.comp.gain.value = 30;
    // Switch and ratio print independently of each other: 0 gives Comp in its row, while ratio
    // step 15 still reads limiter in the next one.
    in.comp.limit.value = 0;
    in.comp.ratio.value = 15;
    // The cell is labelled On/Off and shows the opposite of the bypass: 1 prints Off and 0 prints
    // On.
    in.geq.bypass.value = 1;
    in.geq.bands[27].gain.value = 0;
    const auto page = TqInputPage(*d, Ctx(true), 1);
    EXPECT_EQ(Layout(page),
              (std::vector<std::string>{"40,70 IN B", "40,110 LEVEL", "190,110 COMPRESSOR", "380,110 DEQ EQ1",
                                        "40,302 EQ1", "40,443 GRAPHIC EQ"}));
    EXPECT_EQ(page[0].table.ColWidth(0), 670);
    const ReportTableData& comp = page[2].table;
    EXPECT_EQ(RowLabels(comp), (std::vector<wxString>{"Threshold", "Attack Time", "Release Time", "Comp/Limiter",
                                                      "Ratio", "Knee", "Gain"}));
    EXPECT_EQ(Column(comp)[0], "-14.0 dB");
    EXPECT_EQ(Column(comp)[3], "Comp");
    EXPECT_EQ(Column(comp)[4], "limiter");
    EXPECT_EQ(Column(comp)[5], FormatKnee(1));
    EXPECT_EQ(Column(comp)[6], FormatDbFromMinus6(30));
    const ReportTableData& geq = page[5].table;
    // Stops the test here if rows are missing, because rows up to 29 are read below.
    ASSERT_EQ(geq.Rows(), 30);
    EXPECT_EQ(geq.RowLabel(0), "Gain F=31.5");
    EXPECT_EQ(geq.RowLabel(27), "Gain F=16k0");
    // The labels share one length, 11 characters as in "Gain F=31.5", so they line up whatever the
    // frequency.
    for (const char* label : TqGeqRowLabels) EXPECT_EQ(wxString(label).length(), 11u) << label;
    EXPECT_EQ(geq.Value(27, 0), "---");
    EXPECT_EQ(geq.RowLabel(29), "On/Off");
    EXPECT_EQ(geq.Value(29, 0), "Off");
    in.geq.bypass.value = 0;
    EXPECT_EQ(TqGeqTable(*d, 1).Value(29, 0), "On");
    // Inputs are indexed 0 and 1 here; an index past them gives an empty page, not an error.
    EXPECT_TRUE(TqInputPage(*d, Ctx(true), 2).empty());
}

// Two outputs share a page, so page index 2 starts at output index 4, printed as OUT 5. Type 64
// ends with OUT 4, and the same index gives it an empty page.
TEST_F(ChannelPages, ProcessorOutputPagesByTheProcessingRule) {
    auto d = Template<CTqDeviceData>(65);
    for (CTqoutputch& o : d->outputs) o.name.SetName("");
    d->outputs[4].name.SetName("Fill");
    EXPECT_EQ(Layout(TqOutputPage(*d, Ctx(true), 2)),
              (std::vector<std::string>{"40,100 OUT 5 - Fill", "40,140 LEVEL", "220,140 LIMITER", "418,140 XOVER1",
                                        "40,290 EQ1", "40,450 OUT 6", "40,490 LEVEL", "220,490 LIMITER",
                                        "418,490 XOVER1", "40,640 EQ1"}));
    EXPECT_EQ(Layout(TqOutputPage(*d, Ctx(false), 0)),
              (std::vector<std::string>{"40,100 OUT 1", "40,140 LEVEL", "40,450 OUT 2", "40,490 LEVEL"}));
    auto small = Template<CTqDeviceData>(64);
    EXPECT_TRUE(TqOutputPage(*small, Ctx(true), 2).empty());
}

// Type 65 begins the table with a row for the input, which moves its outputs down by one:
// outputs[5] is row 6 and outputs[0] is row 1. Type 64 has no such row and starts with Out 1.
TEST_F(ChannelPages, ProcessorRoutingByType) {
    auto six = Template<CTqDeviceData>(65);
    six->config.SetValue(CTqconfig::kInputRouting, 2);
    six->outputs[5].routing.source.value = 2;
    six->outputs[0].routing.source.value = 7;
    const ReportTableData r6 = TqRoutingTable(*six);
    EXPECT_EQ(RowLabels(r6), (std::vector<wxString>{"Input", "Out 1", "Out 2", "Out 3", "Out 4", "Out 5", "Out 6"}));
    EXPECT_EQ(r6.RowLabelWidth(), 80);
    EXPECT_EQ(r6.ColLabelHeight(), 32);
    EXPECT_EQ(r6.Value(0, 0), "An+Dig input");
    EXPECT_EQ(r6.Value(1, 0), "") << "a source outside the table";
    EXPECT_EQ(r6.Value(6, 0), "Input A+B");

    auto four = Template<CTqDeviceData>(64);
    const ReportTableData r4 = TqRoutingTable(*four);
    EXPECT_EQ(RowLabels(r4), (std::vector<wxString>{"Out 1", "Out 2", "Out 3", "Out 4"}));
    EXPECT_EQ(r4.RowLabelWidth(), 100);
    EXPECT_EQ(r4.ColLabelHeight(), 28);
    EXPECT_EQ(r4.ColLabel(0), "ROUTING\nCONFIGURATION");
}

// A row is the channel that owns the mask, a column the channel whose bit is looked up. Ganging is
// not mirrored: A's mask marks B in row 0, while row 1 stays empty because B's own mask is.
TEST_F(ChannelPages, GangingMarksOnlyTheOwnersMaskAndLeavesTheDiagonal) {
    auto d = Template<CTqDeviceData>(64);
    d->inputGanging.masks[0].value = 0x3;   // A's mask: itself and B; B's mask empty
    d->outputGanging.masks[2].value = 0x9;  // output 3 with output 4 (and itself)
    const ReportTableData in = TqInputGangingTable(*d);
    EXPECT_EQ(in.ColLabel(1), "IN B\nGANGING");
    EXPECT_EQ(in.RowLabel(0), "IN A");
    EXPECT_EQ(in.Value(0, 1), "GANGED");
    EXPECT_EQ(in.Value(1, 0), "");
    EXPECT_EQ(in.Value(0, 0), "");
    const ReportTableData out = TqOutputGangingTable(*d);
    ASSERT_EQ(out.Rows(), 4);
    ASSERT_EQ(out.Cols(), 4);
    EXPECT_EQ(out.ColLabel(3), "OUT 4\nGANGING");
    EXPECT_EQ(out.Value(2, 3), "GANGED");
    // 0x9 has bits 0 and 3 set, so row 2 is marked in the columns of outputs 1 and 4.
    EXPECT_EQ(out.Value(2, 0), "GANGED");
    EXPECT_EQ(out.Value(2, 2), "");
    EXPECT_EQ(out.Value(3, 2), "");
    // Asks for 20 channels and gets a matrix of 8 rows.
    const GangMatrix m = BuildGangMatrix(d->outputGanging, 20);
    EXPECT_EQ(m.size(), 8u) << "the matrix holds at most eight channels";
}

// These tables appear in full even with processing hidden. The routing and ganging tables follow
// the type, so type 65 has six rows of output ganging.
TEST_F(ChannelPages, ProcessorGraphicPageTables) {
    auto d = Template<CTqDeviceData>(65);
    d->config.SetValue(CTqconfig::kGroup, 0);
    const auto tables = TqGraphicTables(*d, Ctx(false));
    EXPECT_EQ(Layout(tables), (std::vector<std::string>{"40,700 DEVICE PROPERTIES", "40,790 ENVIROMENTAL PARAMETER",
                                                        "310,700 ROUTING\nCONFIGURATION", "40,864 IN A\nGANGING",
                                                        "230,864 OUT 1\nGANGING"}));
    EXPECT_EQ(tables[0].table.Rows(), 3);
    // Group 0 means that the device is in no group.
    EXPECT_EQ(tables[0].table.Value(1, 0), "NoGroup");
    EXPECT_EQ(tables[4].table.Rows(), 6);
}

// After the RTA table each of the four programs adds two tables, a heading and its schedule, so
// program n stands at 2n - 1 and 2n. The name set on scenes[3] is therefore read from table 7.
TEST_F(ChannelPages, SoundPressurePageWithProgramsAndSchedules) {
    auto d = Template<CTqDeviceData>(65);
    d->utility.rta.micGain.value = 5;
    d->utility.schedule.scenes[3].name.SetName("Night");
    CSingleScene& e = d->utility.schedule.scenes[0].entries[2];
    e.enable.value = 0;
    e.parameter.value = 0;
    e.value.value = 1;
    // Day 7 stands for the whole week and prints as All.
    e.day.value = 7;
    e.hour.value = 23;
    e.minute.value = 5;
    e.channel.value = 10;
    d->utility.schedule.scenes[0].entries[3].enable.value = 1;
    const auto page = TqSoundPressurePage(*d);
    EXPECT_EQ(Layout(page),
              (std::vector<std::string>{"40,100 RTA", "40,170 SPLM PROGRAM 1", "40,212 ACTIVE",
                                        "390,170 SPLM PROGRAM 2", "390,212 ACTIVE", "40,520 SPLM PROGRAM 3",
                                        "40,562 ACTIVE", "390,520 SPLM PROGRAM 4", "390,562 ACTIVE"}));
    EXPECT_EQ(page[0].table.Value(0, 0), "-20 dB");
    // The heading may end in padding, which is cut before comparing.
    EXPECT_EQ(page[7].table.Value(0, 0).Strip(wxString::trailing), "Night");
    EXPECT_EQ(page[7].table.ColWidth(0), 294);
    const ReportTableData& s = page[2].table;
    ASSERT_EQ(s.Rows(), 16);
    EXPECT_EQ(s.RowLabel(15), "16");
    std::vector<wxString> row;
    for (int c = 0; c < 7; ++c) row.push_back(s.Value(2, c));
    EXPECT_EQ(row, (std::vector<wxString>{"No", "All", "23", "5", "Preset", "Mute", "On"}));
    EXPECT_EQ(s.Value(3, 0), "Yes");
    // Step 5 still had a text, -20 dB; step 6 has none and prints empty.
    d->utility.rta.micGain.value = 6;
    EXPECT_EQ(TqRtaTable(*d).Value(0, 0), "");
}

// Checks the summed curve in three steps: processing hidden, processing visible, and visible
// without the output gains. The filters and the gain are chosen far enough apart for each step to
// shift the sum clearly.
TEST_F(ChannelPages, ChannelSumsFollowTheRule) {
    auto d = Template<CKabdspDeviceData>(70);
    CKabdspoutputch& out = d->outputs[0];
    out.xover.cells[0].type.value = 2;   // a low pass
    out.xover.cells[0].frequency.value = 100;
    out.xover.cells[1].type.value = 14;  // a high pass
    out.xover.cells[1].frequency.value = 20;
    out.level.gain.value = 0;            // far below 0 dB when the gain counts
    d->inputs[0].staticEq.bands[0].type.value = 0;
    graphcore::ChannelCurves c;
    graphcore::ComputeChannelCurves(graphcore::AmplifierChannel(*d, 0), kChannelPlotRate, c, kChannelPlotTop);
    // An empty curve would let the comparison loop below pass without comparing anything.
    ASSERT_FALSE(c.xover[0].empty());
    ChannelSumRule hidden;   // processing hidden: the outputs' switches do nothing
    // Both switches are on, yet with processing off the total must equal the first filter's curve
    // point by point.
    hidden.outputEq = hidden.outputGains = true;
    const zwxPointList first = ChannelTotal(c, hidden);
    ASSERT_EQ(first.size(), c.xover[0].size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_DOUBLE_EQ(first[i].y, c.xover[0][i].y) << i;
    ChannelSumRule shown = hidden;
    shown.processing = true;
    const zwxPointList all = ChannelTotal(c, shown);
    // The second filter and the level both pull the sum down at the lowest point.
    EXPECT_LT(all.front().y, first.front().y - 10.0);
    // Leaving out the gain, which is far below 0 dB, must raise the curve; the middle point is
    // taken as the sample.
    shown.outputGains = false;
    const zwxPointList noGain = ChannelTotal(c, shown);
    EXPECT_GT(noGain[noGain.size() / 2].y, all[all.size() / 2].y);
}


// What the edit dialog hides by a parameter's rules record: a row hidden in every band goes, a
// band hidden whole goes, a cell hidden in one band prints empty, a table hidden whole is left
// out at its place; advanced mode at level 2 shows them all again.
TEST_F(ChannelPages, AccessRulesLeaveOutWhatTheEditDialogHides) {
    auto data = Template<CTqDeviceData>(64);
    CTqinputch& in = data->inputs[0];
    // Slope is hidden in all bands, so its row disappears from the EQ table.
    for (CParEq& band : in.staticEq.bands) band.slope.global.show = 0;
    // The whole second band is hidden, so its column disappears and EQ3 moves up to column 1.
    in.staticEq.bands[1].global.show = 0;
    // Only this band's gain is hidden; the other bands still need the row, so the cell alone is
    // emptied.
    in.staticEq.bands[2].gain.global.show = 0;
    in.comp.attack.global.show = 0;
    in.level.pol.global.show = 0;
    in.geq.global.show = 0;
    for (CDynEq& band : in.dynEq.bands) band.global.show = 0;

    // Pairs an advanced setting with whether the rules still hide anything: advanced mode at level
    // 0 or 1 changes nothing, and from level 2 on the page is whole again.
    struct Case {
        int advanced, advancedLevel;
        bool hidden;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{1, 1, true}, Case{1, 2, false}, Case{1, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "advanced " << c.advanced << " level " << c.advancedLevel);
        PrintContext ctx;
        ctx.groups = &groups;
        ctx.advanced = c.advanced;
        ctx.advancedLevel = c.advancedLevel;
        ctx.accessLevel = 3;
        // The page is built in full first and filtered afterwards, so the unfiltered page can
        // serve as the reference further down.
        const ScreenPage page = PageAsOnScreen(TqInputPage(*data, ctx, 0), ctx);
        if (!c.hidden) {
            EXPECT_EQ(page.tables.size(), 6u);
            EXPECT_TRUE(page.leftOut.empty());
            continue;
        }
        EXPECT_EQ(Layout(page.tables),
                  (std::vector<std::string>{"40,70 IN A - INPUT A", "40,110 LEVEL", "190,110 COMPRESSOR", "40,302 EQ1"}));
        // The two spots have the places of the DEQ table and the graphic EQ, where both stood on
        // the full page.
        EXPECT_EQ(page.leftOut, (std::vector<NoticeSpot>{{380, 110, 80 + 3 * 80}, {40, 443, 200}}));
        EXPECT_EQ(RowLabels(page.tables[1].table),
                  (std::vector<wxString>{"Level", "Mute", "Delay", "Delay Unit"}));
        EXPECT_EQ(RowLabels(page.tables[2].table),
                  (std::vector<wxString>{"Threshold", "Release Time", "Comp/Limiter", "Ratio", "Knee", "Gain"}));
        const ReportTableData& eq = page.tables[3].table;
        ASSERT_EQ(eq.Cols(), 4);
        EXPECT_EQ(eq.ColLabel(1), "EQ3");
        EXPECT_EQ(RowLabels(eq), (std::vector<wxString>{"Freq", "Gain", "Shape", "Type", "bypass"}));
        EXPECT_EQ(eq.Value(1, 1), "");
        // The first band has no hidden gain and must print just what the unfiltered page prints in
        // its EQ table, number 4.
        EXPECT_EQ(eq.Value(1, 0), TqInputPage(*data, ctx, 0)[4].table.Value(1, 0));
        EXPECT_EQ(eq.ColWidth(1), 90);
    }
}

}  // namespace
