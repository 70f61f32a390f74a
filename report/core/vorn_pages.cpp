#include "report/core/vorn_pages.h"

#include "model/labels.h"
#include "model/vorndata.h"
#include "report/core/print_values.h"

namespace zreport {

namespace {

constexpr int kCol = 100;
constexpr double kSampleRate = 96000.0;
const wxString kDegrees180 = wxString::FromUTF8("180°");
const wxString kDegrees0 = wxString::FromUTF8("0°");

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

ReportTableData VornInputLevelTable(const CVornDeviceData& data) {
    const int type = data.GetType();
    const CVorninputch& in = data.inputs[0];
    ReportTableData t = LevelColumn(6);
    t.SetRowLabel(0, "Level");
    t.SetValue(0, 0, FormatDbFromMinus30(in.level.GetLevel()));
    if (IsVornType(type)) {
        t.SetRowLabel(1, "Analog Gain");
        t.SetValue(1, 0, FormatDbFromMinus30(in.level.gain.value));
    } else if (IsMerixRange(type)) {
        t.SetRowLabel(1, "");
    }
    t.SetRowLabel(2, "Mute");
    t.SetValue(2, 0, in.level.mute.value != 0 ? "On" : "Off");
    if (IsVornType(type) || HasNoOutputMute(type)) {
        t.SetRowLabel(3, "Polarity");
        t.SetValue(3, 0, in.level.pol.value != 0 ? kDegrees180 : kDegrees0);
    } else if (IsOneOf(type, {32, 34, 37, 40})) {
        t.SetRowLabel(3, "");
    }
    t.SetRowLabel(4, "Delay");
    t.SetValue(4, 0, DelayText(in.delay));
    t.SetRowLabel(5, "Delay Unit");
    t.SetValue(5, 0, LabelAt(DelayUnitLabels, in.delay.delayUnit.value));
    return t;
}

ReportTableData VornCompressorTable(const CComp& comp, bool limiter) {
    ReportTableData t = PrintTable(5, 1, kCol, kCol);
    t.SetColLabel(0, limiter ? "LIMITER" : "COMPRESSOR");
    const bool isLimiter = comp.limiter.value != 0;
    const char* const rows[] = {"Threshold", "Attack Time", "Release Time", "Comp/Limiter", "Ratio"};
    for (int r = 0; r < 5; ++r) t.SetRowLabel(r, rows[r]);
    // The printed threshold is the block's third parameter, kept as maxThreshold.
    t.SetValue(0, 0, FormatDbFromMinus44(comp.maxThreshold.value));
    t.SetValue(1, 0, FormatAttackTime(comp.attack.value));
    t.SetValue(2, 0, FormatReleaseTime(comp.release.value));
    t.SetValue(3, 0, isLimiter ? "Limiter" : "Comp");
    t.SetValue(4, 0, isLimiter ? kNoValue : FormatRatio(comp.ratio.value));
    return t;
}

ReportTableData VornOutputLevelTable(const CVornoutputch& out) {
    ReportTableData t = LevelColumn(6);
    const char* const rows[] = {"Level Trim", "Level", "Mute", "Polarity", "Delay", "Delay Unit"};
    for (int r = 0; r < 6; ++r) t.SetRowLabel(r, rows[r]);
    t.SetValue(0, 0, FormatDbFromMinus6(out.level.GetLevel()));
    t.SetValue(1, 0, FormatDbFromMinus30(out.level.gain.value));
    t.SetValue(2, 0, out.level.mute.value != 0 ? "On" : "Off");
    t.SetValue(3, 0, out.level.pol.value != 0 ? kDegrees180 : kDegrees0);
    t.SetValue(4, 0, DelayText(out.delay));
    t.SetValue(5, 0, LabelAt(DelayUnitLabels, out.delay.delayUnit.value));
    return t;
}

ReportTableData VornShortLevelTable(const CVornDeviceData& data, int output) {
    const CVornoutputch& out = data.outputs[output == 1 ? 1 : 0];
    ReportTableData t = LevelColumn(2);
    t.SetRowLabel(0, "Level Trim");
    t.SetValue(0, 0, FormatDbFromMinus6(out.level.GetLevel()));
    if (HasNoOutputMute(data.GetType())) {
        t.SetRowLabel(1, "");
    } else {
        t.SetRowLabel(1, "Mute");
        t.SetValue(1, 0, out.level.mute.value != 0 ? "On" : "Off");
    }
    return t;
}

ReportTableData VornXoverTable(const CVornoutputch& out) {
    ReportTableData t = PrintTable(2, CXover::kCells, kCol, kCol);
    t.SetRowLabel(0, "Freq");
    t.SetRowLabel(1, "Type");
    for (int c = 0; c < CXover::kCells; ++c) {
        t.SetColLabel(c, wxString::Format("XOVER%d", c + 1));
        t.SetValue(0, c, FormatFrequency(out.xover.cells[c].frequency.value));
        t.SetValue(1, c, LabelAt(XoverTypeLabels, out.xover.cells[c].type.value));
    }
    return t;
}

ReportTableData VornFilterFreqTable(const CVornDeviceData& data, int cell) {
    const int c = cell == 1 ? 1 : 0;
    ReportTableData t = PrintTable(1, 1, kCol, kCol);
    t.SetColLabel(0, c == 0 ? "HPF" : "LPF");
    t.SetRowLabel(0, "Freq");
    t.SetValue(0, 0, FormatFrequency(data.outputs[0].xover.cells[c].frequency.value));
    return t;
}

ReportTableData VornPropertiesTable(const CVornDeviceData& data, const VornPrintContext& ctx) {
    const CVornconfig& cfg = data.config;
    ReportTableData t = PrintTable(7, 1, kCol, 160);
    t.SetColLabel(0, "DEVICE PROPERTIES");
    const char* const rows[] = {"Device Name",   "Device Group",   "Network Device ID",       "Voltage Supply(%)",
                                "Temperature(°C)", "Ampl. Overload", "Average Power Protection"};
    for (int r = 0; r < 7; ++r) t.SetRowLabel(r, wxString::FromUTF8(rows[r]));
    t.SetValue(0, 0, cfg.GetDeviceName());
    if (ctx.groups) t.SetValue(1, 0, FormatGroup(cfg.Value(CVornconfig::kGroup), *ctx.groups));
    const int id = cfg.Value(CVornconfig::kId);
    t.SetValue(2, 0, ctx.isVirtual ? wxString::Format("Virtual Device (%d)", id) : wxString::Format("%d", id));
    if (!IsOneOf(data.GetType(), {40, 41})) {
        const auto step = [](const int(&table)[16], int32_t i) {
            return i >= 0 && i < 16 ? wxString::Format(" %d", table[i]) : wxString();
        };
        t.SetValue(3, 0, step(SupplyVoltageSteps, cfg.Value(CVornconfig::kSupply)));
        t.SetValue(4, 0, step(TemperatureSteps, cfg.Value(CVornconfig::kAmpTemperature)));
        t.SetValue(5, 0, cfg.Value(CVornconfig::kOverload) != 0 ? "OVERLOAD" : "Normal");
        t.SetValue(6, 0, cfg.Value(CVornconfig::kAvgProtection) != 0 ? "RMS PROT." : "Normal");
    }
    return t;
}

ReportTableData VornEnvironmentTable(const CVornDeviceData& data) {
    const CVornconfig& cfg = data.config;
    ReportTableData t = PrintTable(2, 1, kCol, kCol);
    t.SetColLabel(0, "ENVIROMENTAL PARAMETER");
    t.SetRowLabel(0, "Temperature");
    t.SetRowLabel(1, "Temp. Unit");
    const int32_t unit = cfg.Value(CVornconfig::kTemperatureUnit);
    t.SetValue(0, 0, FormatTemperature(cfg.Value(CVornconfig::kTemperature), unit));
    t.SetValue(1, 0, LabelAt(TemperatureUnitLabels, unit));
    return t;
}

std::vector<PlacedTable> VornInputPage(const CVornDeviceData& data, const VornPrintContext& ctx) {
    const int type = data.GetType();
    const CVorninputch& in = data.inputs[0];
    std::vector<PlacedTable> page;
    Place(page, 40, 100, TitleTable("INPUT", 660));
    Place(page, 40, 140, VornInputLevelTable(data));
    if (!(IsOneOf(type, {40, 41}) && !ctx.expert)) Place(page, 40, 290, VornCompressorTable(in.comp, false));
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
    if (satellite || (!In(type, 6, 9) && IsTwoOutputVorn(data))) {
        Place(page, 40, 222, TitleTable("OUT HIGH", 660));
        Place(page, 40, 262, VornShortLevelTable(data, 1));
    }
    if (satellite) Place(page, 40, 344, VornFilterFreqTable(data, 0));
    if (In(type, 6, 9)) Place(page, 40, 344, VornFilterFreqTable(data, 1));
    Place(page, 40, 464, VornEnvironmentTable(data));
    return page;
}

VornGraphicPage VornGraphicPageOf(const CVornDeviceData& data, const VornPrintContext& ctx) {
    VornGraphicPage g;
    g.fullPlot = !(IsMerixRange(data.GetType()) && !ctx.expert);
    g.legendAndBoxes = ctx.expert;
    g.properties = {40, 800, VornPropertiesTable(data, ctx)};
    return g;
}

}  // namespace zreport
