// SPDX-License-Identifier: MIT
#include "report/core/vorn_pages.h"

#include "model/families/vorndata.h"
#include "model/labels.h"
#include "report/core/print_values.h"

namespace zreport {

namespace {

// Turns a loudspeaker's device data into report tables and gives each one a fixed position on its
// page. The table builders format the stored values and attach the matching global flags as cell
// rules. The page builders at the end choose among these tables by device type and ctx.expert, and
// return them in a list for the caller to draw. Which rows and tables appear depends on two type
// ranges, 0 to 9 and 32 to 41, and on short lists of single types.
constexpr int kCol = 100;
constexpr double kSampleRate = 96000.0;
// The degree sign takes two bytes in UTF-8, so the text is decoded explicitly and does not depend
// on the current locale.
const wxString kDegrees180 = wxString::FromUTF8("180°");
const wxString kDegrees0 = wxString::FromUTF8("0°");

// Both ends count: In(t, 0, 9) accepts 0 and 9.
bool In(int t, int lo, int hi) { return t >= lo && t <= hi; }
bool IsVornType(int t) { return In(t, 0, 9); }
bool IsMerixRange(int t) { return In(t, 32, 41); }
bool IsOneOf(int t, std::initializer_list<int> list) {
    for (int v : list)
        if (v == t) return true;
    return false;
}
// Types whose second level row and short-table mute row are not theirs to print.
bool HasNoOutputMute(int t) { return IsOneOf(t, {33, 35, 36, 38, 39, 41}); }

wxString DelayText(const CDelay& d) {
    return FormatDelay(d.delay.value, d.temp.value, d.delayUnit.value, kSampleRate);
}

ReportTableData LevelColumn(int rows) {
    ReportTableData t = PrintTable(rows, 1, kCol, kCol);
    t.SetColLabel(0, "LEVEL");
    return t;
}

void Place(std::vector<PlacedTable>& page, int x, int y, ReportTableData table) {
    page.push_back({x, y, std::move(table)});
}

// Everything hangs off y: with y at 500 the level table and limiter sit side by side at 540, the
// crossover at 690 and the EQ at 770. The index o is not checked here; the caller asks for output
// 1 only after IsTwoOutputVorn.
void PlaceOutput(std::vector<PlacedTable>& page, const CVornDeviceData& data, const VornPrintContext& ctx, int o,
                 int y) {
    const CVornoutputch& out = data.outputs[o];
    Place(page, 40, y, TitleTable(o == 0 ? "OUT LOW" : "OUT HIGH", 660));
    Place(page, 40, y + 40, VornOutputLevelTable(out));
    Place(page, 260, y + 40, VornCompressorTable(out.comp, true));
    Place(page, 40, y + 190, VornXoverTable(out));
    Place(page, 40, y + 270, EqTable(out.staticEq, ctx.shapeDisplay, kCol, kCol));
}

}  // namespace

bool IsTwoOutputVorn(const CVornDeviceData& data) { return data.outputCount >= 2; }

// The six rows keep their positions for every type, so Mute is row 2 and Delay row 4 even where a
// row above has nothing to show. Type 5 fills all six, type 33 leaves row 1 blank, and type 34
// leaves rows 1 and 3 blank.
ReportTableData VornInputLevelTable(const CVornDeviceData& data) {
    const int type = data.GetType();
    const CVorninputch& in = data.inputs[0];
    ReportTableData t = LevelColumn(6);
    t.SetRowLabel(0, "Level");
    t.SetValue(0, 0, FormatDbFromMinus30(in.level.GetLevel()));
    t.AddCellRule(0, 0, &in.level.level.global);
    if (IsVornType(type)) {
        t.SetRowLabel(1, "Analog Gain");
        t.SetValue(1, 0, FormatDbFromMinus30(in.level.gain.value));
        t.AddCellRule(1, 0, &in.level.gain.global);
    } else if (IsMerixRange(type)) {
        t.SetRowLabel(1, "");
    }
    t.SetRowLabel(2, "Mute");
    t.SetValue(2, 0, in.level.mute.value != 0 ? "On" : "Off");
    t.AddCellRule(2, 0, &in.level.mute.global);
    // HasNoOutputMute doubles here as the list of types that print a polarity. With the list in
    // the other branch it splits 32 to 41 without overlap, so a change to one list needs the
    // matching change in the other.
    if (IsVornType(type) || HasNoOutputMute(type)) {
        t.SetRowLabel(3, "Polarity");
        t.SetValue(3, 0, in.level.pol.value != 0 ? kDegrees180 : kDegrees0);
        t.AddCellRule(3, 0, &in.level.pol.global);
    } else if (IsOneOf(type, {32, 34, 37, 40})) {
        t.SetRowLabel(3, "");
    }
    t.SetRowLabel(4, "Delay");
    t.SetValue(4, 0, DelayText(in.delay));
    t.AddCellRule(4, 0, &in.delay.delay.global);
    t.SetRowLabel(5, "Delay Unit");
    t.SetValue(5, 0, LabelAt(DelayUnitLabels, in.delay.delayUnit.value));
    t.AddCellRule(5, 0, &in.delay.delayUnit.global);
    return t;
}

// Only the heading depends on limiter; the dB formatter and column widths are the same for both.
ReportTableData VornCompressorTable(const CComp& comp, bool limiter) {
    return CompressorTable(CompressorOf(comp), limiter ? "LIMITER" : "COMPRESSOR", FormatDbFromMinus44, kCol, kCol);
}

ReportTableData VornOutputLevelTable(const CVornoutputch& out) {
    return OutputLevelTable(out.level, out.delay, kSampleRate, kCol);
}

// An output other than 1 is read as output 0, so the index stays at 0 or 1. The trim goes through
// a different dB formatter from the input level, and the two cannot be swapped.
ReportTableData VornShortLevelTable(const CVornDeviceData& data, int output) {
    const CVornoutputch& out = data.outputs[output == 1 ? 1 : 0];
    ReportTableData t = LevelColumn(2);
    t.SetRowLabel(0, "Level Trim");
    t.SetValue(0, 0, FormatDbFromMinus6(out.level.GetLevel()));
    t.AddCellRule(0, 0, &out.level.level.global);
    if (HasNoOutputMute(data.GetType())) {
        t.SetRowLabel(1, "");
    } else {
        t.SetRowLabel(1, "Mute");
        t.SetValue(1, 0, out.level.mute.value != 0 ? "On" : "Off");
        t.AddCellRule(1, 0, &out.level.mute.global);
    }
    return t;
}

ReportTableData VornXoverTable(const CVornoutputch& out) { return XoverTable(out.xover); }

ReportTableData VornFilterFreqTable(const CVornDeviceData& data, int cell) {
    // Any value but 1 means the first cell, which keeps the heading and the filter read below in
    // step.
    const int c = cell == 1 ? 1 : 0;
    ReportTableData t = PrintTable(1, 1, kCol, kCol);
    t.SetColLabel(0, c == 0 ? "HPF" : "LPF");
    t.SetRowLabel(0, "Freq");
    const CXovEq& filter = data.outputs[0].xover.cells[c];
    t.SetValue(0, 0, FormatFrequency(filter.frequency.value));
    t.AddCellRule(0, 0, &filter.frequency.global);
    // Two flags bear on this one value: that of the frequency and that of the filter as a whole.
    t.AddCellRule(0, 0, &filter.global);
    return t;
}

ReportTableData VornPropertiesTable(const CVornDeviceData& data, const VornPrintContext& ctx) {
    const CVornconfig& cfg = data.config;
    // Types 40 and 41 have no amplifier to report on: the labels stay, the values are empty.
    const bool amplifier = !IsOneOf(data.GetType(), {40, 41});
    // Blanks the finished text only: the stored values are still read and formatted for types 40
    // and 41.
    const auto value = [amplifier](const wxString& text) { return amplifier ? text : wxString(); };
    // The temperature label is split before its C because a hex escape takes in every hex digit
    // that follows; joined up, the C would become part of the escape.
    ReportTableData t = PropertiesTable(
        cfg.GetDeviceName(), cfg.Value(CVornconfig::kGroup), cfg.Value(CVornconfig::kId), ctx,
        {{"Voltage Supply(%)", value(StepText(SupplyVoltageSteps, cfg.Value(CVornconfig::kSupply)))},
         {wxString::FromUTF8("Temperature(\xC2\xB0" "C)"),
          value(StepText(TemperatureSteps, cfg.Value(CVornconfig::kAmpTemperature)))},
         {"Ampl. Overload", value(cfg.Value(CVornconfig::kOverload) != 0 ? "OVERLOAD" : "Normal")},
         {"Average Power Protection", value(cfg.Value(CVornconfig::kAvgProtection) != 0 ? "RMS PROT." : "Normal")}},
        7);
    AddIdentityRules(t, cfg.name.global, cfg.param[CVornconfig::kGroup].global);
    return t;
}

ReportTableData VornEnvironmentTable(const CVornDeviceData& data) {
    const CVornconfig& cfg = data.config;
    return EnvironmentTable(cfg.Value(CVornconfig::kTemperature), cfg.Value(CVornconfig::kTemperatureUnit),
                            &cfg.param[CVornconfig::kTemperature].global,
                            &cfg.param[CVornconfig::kTemperatureUnit].global);
}

std::vector<PlacedTable> VornInputPage(const CVornDeviceData& data, const VornPrintContext& ctx) {
    const int type = data.GetType();
    const CVorninputch& in = data.inputs[0];
    std::vector<PlacedTable> page;
    Place(page, 40, 100, TitleTable("INPUT", 660));
    Place(page, 40, 140, VornInputLevelTable(data));
    // Types 40 and 41 print the compressor in expert mode only. The tables below keep their y
    // positions when it is left out.
    if (!(IsOneOf(type, {40, 41}) && !ctx.expert)) Place(page, 40, 290, VornCompressorTable(in.comp, false));
    // Stands to the right of the compressor at the same height. Type 3 prints both in either mode,
    // type 34 loses this one outside expert mode, and type 40 then loses both.
    if (IsVornType(type) || (IsMerixRange(type) && ctx.expert))
        Place(page, 260, 290, DynEqTable(in.dynEq, ctx.shapeDisplay, kCol, kCol, true));
    Place(page, 40, 490, EqTable(in.staticEq, ctx.shapeDisplay, kCol, kCol));
    Place(page, 40, 690, VornEnvironmentTable(data));
    return page;
}

std::vector<PlacedTable> VornOutputPage(const CVornDeviceData& data, const VornPrintContext& ctx) {
    const int type = data.GetType();
    std::vector<PlacedTable> page;
    if (ctx.expert) {
        PlaceOutput(page, data, ctx, 0, 70);
        if (IsTwoOutputVorn(data)) {
            PlaceOutput(page, data, ctx, 1, 500);
            Place(page, 40, 930, VornEnvironmentTable(data));
        }
        return page;
    }
    Place(page, 40, 100, TitleTable("OUT LOW", 660));
    Place(page, 40, 140, VornShortLevelTable(data, 0));
    const bool satellite = In(type, 0, 5);
    // Types 0 to 5 print the second output whatever the output count, and types 6 to 9 never do;
    // for the others the count decides. So type 7 with two outputs prints OUT LOW alone, while
    // type 34 with two prints both.
    if (satellite || (!In(type, 6, 9) && IsTwoOutputVorn(data))) {
        Place(page, 40, 222, TitleTable("OUT HIGH", 660));
        Place(page, 40, 262, VornShortLevelTable(data, 1));
    }
    // The two filter tables can share one spot because their type ranges do not overlap: 0 to 5
    // get the HPF, 6 to 9 the LPF, and other types neither.
    if (satellite) Place(page, 40, 344, VornFilterFreqTable(data, 0));
    if (In(type, 6, 9)) Place(page, 40, 344, VornFilterFreqTable(data, 1));
    Place(page, 40, 464, VornEnvironmentTable(data));
    return page;
}

VornGraphicPage VornGraphicPageOf(const CVornDeviceData& data, const VornPrintContext& ctx) {
    VornGraphicPage g;
    // Only types 32 to 41 outside expert mode lose the full plot. Type 5 outside expert mode keeps
    // it but has no legend or boxes.
    g.fullPlot = !(IsMerixRange(data.GetType()) && !ctx.expert);
    g.legendAndBoxes = ctx.expert;
    g.properties = {40, 800, VornPropertiesTable(data, ctx)};
    return g;
}

}  // namespace zreport
