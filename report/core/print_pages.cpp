// SPDX-License-Identifier: MIT
#include "report/core/print_pages.h"

#include "model/blocks/access.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/simpleblocks.h"
#include "model/files/options.h"
#include "model/labels.h"
#include "model/node/grouparray.h"
#include "model/texts.h"
#include "report/core/print_values.h"

namespace zreport {

// Builds the report's page lists and table records from device data; nothing is drawn here. The
// block tables start from PrintTable, take labels and formatted values, and then attach to their
// cells pointers to the rules records that decide visibility. OutputPairPage places such tables on
// a page, and PageAsOnScreen passes a page's tables through AsOnScreen, which asks ShownOnScreen
// about each attached record. Those pointers lead into the device's blocks, so the blocks must
// stay alive until that filtering is done. The filtered tables carry no rules of their own, so
// filtering has to be the last step.
const wxString kNoValue = " ------ ";

namespace {

// Pages per section of one device. Both counts at zero mean the family has no pages in the report.
struct SectionCounts {
    int inputs = 0, outputs = 0;
    bool soundPressure = false;
};

// The type matters for two families only: a Kabdsp of type 70 has one input and one output page
// instead of two each, and a Tq of type 65 has a third output page. Families not listed get zeros,
// which PrintPages takes as nothing to print.
SectionCounts CountsOf(PrintKind family, int type) {
    switch (family) {
        case PrintKind::Vorn: return {1, 1, false};
        case PrintKind::Kabdsp: return type == 70 ? SectionCounts{1, 1, false} : SectionCounts{2, 2, false};
        case PrintKind::Tq: return type == 65 ? SectionCounts{2, 3, true} : SectionCounts{2, 2, true};
        default: return {};
    }
}

}  // namespace

// The order of the pushes is the page order. A Tq of type 65 under selection 2 with the global
// graphic gives Input 0 and 1, Output 0 to 2, GlobalGraphic and SoundPressure: seven pages.
std::vector<PageRef> PrintPages(PrintKind family, int type, int selection, bool globalGraphic) {
    std::vector<PageRef> pages;
    // An unknown selection ends here, so it yields no global graphic page either, even when one is
    // asked for.
    if (selection < 0 || selection > 2) return pages;
    const SectionCounts c = CountsOf(family, type);
    if (c.inputs == 0 && c.outputs == 0) return pages;
    // With the selection already limited to 0..2, "not 1" means inputs or all data, and "not 0"
    // below means outputs or all data.
    if (selection != 1)
        for (int i = 0; i < c.inputs; ++i) pages.push_back({PageSection::Input, i});
    if (selection != 0)
        for (int i = 0; i < c.outputs; ++i) pages.push_back({PageSection::Output, i});
    if (globalGraphic) pages.push_back({PageSection::GlobalGraphic, 0});
    if (selection == 2 && c.soundPressure) pages.push_back({PageSection::SoundPressure, 0});
    return pages;
}

// Counts the real list rather than adding up the sections again, so the count cannot drift from
// what PrintPages returns.
int PrintPageCount(PrintKind family, int type, int selection, bool globalGraphic) {
    return int(PrintPages(family, type, selection, globalGraphic).size());
}

bool IsExpertMode(bool advanced, int accessLevel) { return advanced && accessLevel >= 2; }

bool IsProcessingShown(int32_t presetKind, bool advanced, int accessLevel) {
    return IsEditablePresetKind(presetKind) || IsExpertMode(advanced, accessLevel);
}

// The flags stand in the order freq, gain, shape, slope. Type 4, for example, prints frequency,
// gain and slope and leaves the shape dashed. A type outside 0..13 gets four false flags, so
// EqTable dashes all four rows but still prints the type and bypass rows.
EqRows EqRowTable(int32_t t) {
    switch (t) {
        case 0: return {true, true, true, false};
        case 1: return {true, false, true, false};
        case 2: case 3: case 5: case 6: return {true, true, false, false};
        case 4: case 7: return {true, true, false, true};
        case 8: case 9: case 10: case 11: case 12: return {true, false, true, false};
        case 13: return {true, false, false, true};
        default: return {};
    }
}

// A device "Amp" padded with blanks, id 5 and preset text " 1-Live" give "Amp < ID:5 > - Preset:
// 1-Live".
wxString PageHeaderText(const wxString& deviceName, int nodeId, const wxString& presetText) {
    // Names are blank-padded records.
    wxString name = deviceName;
    name.Trim(true);
    return name + " < ID:" + wxString::Format("%d", nodeId) + " > " + "- Preset: " + presetText;
}

// Sets only the measures; labels, values and rules are left to the caller. With zero rows just the
// column label band remains, which TitleTable relies on.
ReportTableData PrintTable(int rows, int cols, int colWidth, int rowLabelWidth) {
    ReportTableData t(rows, cols);
    for (int r = 0; r < rows; ++r) t.SetRowHeight(r, 14);
    for (int c = 0; c < cols; ++c) t.SetColWidth(c, colWidth);
    t.SetRowLabelWidth(rowLabelWidth);
    t.SetColLabelHeight(28);
    return t;
}

// Having no rows, it has no cells that could carry rules, and PageAsOnScreen passes it on
// unfiltered.
ReportTableData TitleTable(const wxString& label, int width) {
    ReportTableData t = PrintTable(0, 1, width, 0);
    t.SetColLabel(0, label);
    return t;
}

// Only trailing blanks are cut, so a name made of blanks ends up empty and the head stands alone,
// without a dangling " - ".
wxString TitleWithName(const wxString& head, const wxString& name) {
    wxString trimmed = name;
    trimmed.Trim(true);
    return trimmed.empty() ? head : head + " - " + trimmed;
}

ReportTableData EqTable(const CStaticEq& eq, int shapeDisplay, int colWidth, int rowLabelWidth) {
    // The row number ties three things together: this label list, the SetValue calls and the
    // params array below. A row moved in one must move in all three.
    static const char* const rows[] = {"Freq", "Gain", "Shape", "Slope", "Type", "bypass"};
    ReportTableData t = PrintTable(6, 5, colWidth, rowLabelWidth);
    for (int r = 0; r < 6; ++r) t.SetRowLabel(r, rows[r]);
    for (int b = 0; b < 5; ++b) {
        const CParEq& band = eq.bands[b];
        const int32_t type = band.type.value;
        const EqRows use = EqRowTable(type);
        t.SetColLabel(b, wxString::Format("EQ%d", b + 1));
        // A parameter the band's filter type does not use prints dashes, although the block still
        // holds a value for it.
        t.SetValue(0, b, use.freq ? FormatFrequency(band.frequency.value) : kNoValue);
        t.SetValue(1, b, use.gain ? FormatGain(band.gain.value) : kNoValue);
        t.SetValue(2, b, use.shape ? FormatEqShape(band.bandwidth.value, type, shapeDisplay) : kNoValue);
        t.SetValue(3, b, use.slope ? FormatSlope(band.slope.value) : kNoValue);
        t.SetValue(4, b, LabelAt(EqFilterTypeLabels, type));
        t.SetValue(5, b, band.flat.value != 0 ? "yes" : "no");
        // Listed in row order, so that each cell is hidden by the record of the parameter it
        // shows; the bypass row goes by `flat`.
        const CBaseData* params[] = {&band.frequency, &band.gain, &band.bandwidth, &band.slope, &band.type, &band.flat};
        for (int r = 0; r < 6; ++r) {
            t.AddCellRule(r, b, &params[r]->global);
            // The band's own record goes on all six cells of its column, so hiding the band
            // removes the whole column in AsOnScreen.
            t.AddCellRule(r, b, &band.global);
        }
    }
    return t;
}

ReportTableData DynEqTable(const CDynamicEq& deq, int shapeDisplay, int colWidth, int rowLabelWidth,
                           bool shelfBandDashed) {
    // As in EqTable, these labels, the values and the params array share one row order.
    static const char* const rows[] = {"Freq", "Gain", "Band", "Type", "Threshold",
                                       "Time", "Above/Below", "Side/Normal", "On/Off"};
    ReportTableData t = PrintTable(9, CDynamicEq::kBands, colWidth, rowLabelWidth);
    for (int r = 0; r < 9; ++r) t.SetRowLabel(r, rows[r]);
    for (int b = 0; b < CDynamicEq::kBands; ++b) {
        const CDynEq& band = deq.bands[b];
        const int32_t type = band.type.value;
        t.SetColLabel(b, wxString::Format("DEQ EQ%d", b + 1));
        t.SetValue(0, b, FormatFrequency(band.frequency.value));
        t.SetValue(1, b, FormatGain(band.gain.value));
        // Any type above 0 counts as a shelf here. Type 0 keeps its band text even when
        // shelfBandDashed is set.
        t.SetValue(2, b, shelfBandDashed && type > 0 ? kNoValue
                                                     : FormatDynEqShape(band.bandwidth.value, type, shapeDisplay));
        t.SetValue(3, b, LabelAt(DynEqTypeLabels, type));
        t.SetValue(4, b, FormatDynEqThreshold(band.threshold.value));
        t.SetValue(5, b, DynEqTimeLabel(band.attack.value));
        // The two tests differ: only an `inverse` of exactly 1 prints "Above", while any nonzero
        // `sideChain` prints "Side".
        t.SetValue(6, b, band.inverse.value == 1 ? "Above" : "Below");
        t.SetValue(7, b, band.sideChain.value == 0 ? "Normal" : "Side");
        t.SetValue(8, b, band.bypass.value == 1 ? "On" : "Off");
        // The "Time" row shows a label looked up from `attack`, so it also follows that
        // parameter's record.
        const CBaseData* params[] = {&band.frequency, &band.gain,    &band.bandwidth, &band.type,  &band.threshold,
                                     &band.attack,    &band.inverse, &band.sideChain, &band.bypass};
        for (int r = 0; r < 9; ++r) {
            t.AddCellRule(r, b, &params[r]->global);
            t.AddCellRule(r, b, &band.global);
        }
    }
    return t;
}

namespace {

// Given as UTF-8 bytes and converted explicitly, so that the degree sign does not depend on the
// encoding of the source file or the current locale.
const wxString kDegrees180 = wxString::FromUTF8("180\xC2\xB0");
const wxString kDegrees0 = wxString::FromUTF8("0\xC2\xB0");

wxString OnOff(int32_t v) { return v != 0 ? "On" : "Off"; }
wxString Polarity(int32_t v) { return v != 0 ? kDegrees180 : kDegrees0; }
// Passes the block's own temperature and unit along with the raw delay, so two channels with the
// same delay value can print different texts.
wxString DelayText(const CDelay& d, double sampleRate) {
    return FormatDelay(d.delay.value, d.temp.value, d.delayUnit.value, sampleRate);
}

// `param` serves only to find the rules record for the cell; a null one leaves the cell without a
// rule, so it stays shown.
struct LevelRow {
    wxString label, value;
    const CBaseData* param;
};

// One "LEVEL" column with the given rows, each a label, its value and the parameter it shows.
ReportTableData LevelColumn(const std::vector<LevelRow>& rows, int width) {
    // The same width is used for the value column and the row labels, so the table takes twice
    // `width` across: 160 units for 80.
    ReportTableData t = PrintTable(int(rows.size()), 1, width, width);
    t.SetColLabel(0, "LEVEL");
    for (size_t r = 0; r < rows.size(); ++r) {
        t.SetRowLabel(int(r), rows[r].label);
        t.SetValue(int(r), 0, rows[r].value);
        if (rows[r].param) t.AddCellRule(int(r), 0, &rows[r].param->global);
    }
    return t;
}

}  // namespace

ReportTableData InputLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width) {
    return LevelColumn({{"Level", FormatDbFromMinus30(level.GetLevel()), &level.level},
                        {"Mute", OnOff(level.mute.value), &level.mute},
                        {"Polarity", Polarity(level.pol.value), &level.pol},
                        {"Delay", DelayText(delay, sampleRate), &delay.delay},
                        {"Delay Unit", LabelAt(DelayUnitLabels, delay.delayUnit.value), &delay.delayUnit}},
                       width);
}

// On an output the `level` parameter becomes the "Level Trim" row, through FormatDbFromMinus6, and
// `gain` supplies "Level" through FormatDbFromMinus30. InputLevelTable prints `level` itself
// through the latter, so the formatters are not interchangeable between the two.
ReportTableData OutputLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width) {
    return LevelColumn({{"Level Trim", FormatDbFromMinus6(level.GetLevel()), &level.level},
                        {"Level", FormatDbFromMinus30(level.gain.value), &level.gain},
                        {"Mute", OnOff(level.mute.value), &level.mute},
                        {"Polarity", Polarity(level.pol.value), &level.pol},
                        {"Delay", DelayText(delay, sampleRate), &delay.delay},
                        {"Delay Unit", LabelAt(DelayUnitLabels, delay.delayUnit.value), &delay.delayUnit}},
                       width);
}

// OutputPairPage uses this one when the processing is not shown.
ReportTableData ShortLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width) {
    return LevelColumn({{"Level Trim", FormatDbFromMinus6(level.GetLevel()), &level.level},
                        {"Mute", OnOff(level.mute.value), &level.mute},
                        {"Delay", DelayText(delay, sampleRate), &delay.delay},
                        {"Delay Unit", LabelAt(DelayUnitLabels, delay.delayUnit.value), &delay.delayUnit}},
                       width);
}

// Leaves kneeAndGain false and the last two rules and the block record null, which makes
// CompressorTable build five rows.
CompressorValues CompressorOf(const CComp& comp) {
    CompressorValues v;
    v.threshold = comp.maxThreshold.value;
    v.attack = comp.attack.value;
    v.release = comp.release.value;
    v.limiter = comp.limiter.value;
    v.ratio = comp.ratio.value;
    const CBaseData* params[] = {&comp.maxThreshold, &comp.attack, &comp.release, &comp.limiter, &comp.ratio};
    // Stores addresses inside `comp`, so the result must not outlive the block. The order has to
    // match the row labels in CompressorTable.
    for (int r = 0; r < 5; ++r) v.rules[r] = &params[r]->global;
    return v;
}

// Brings the same values plus knee and gain into the common form, so that one table builder serves
// both block classes.
CompressorValues CompressorOf(const CCompbig& comp) {
    CompressorValues v;
    v.threshold = comp.threshold.value;
    v.attack = comp.attack.value;
    v.release = comp.release.value;
    v.limiter = comp.limit.value;
    v.ratio = comp.ratio.value;
    v.kneeAndGain = true;
    v.knee = comp.knee.value;
    v.gain = comp.gain.value;
    const CBaseData* params[] = {&comp.threshold, &comp.attack, &comp.release, &comp.limit,
                                 &comp.ratio,     &comp.knee,   &comp.gain};
    for (int r = 0; r < 7; ++r) v.rules[r] = &params[r]->global;
    // Its panel shows or hides as a whole by the block's own record.
    v.block = &comp.global;
    return v;
}

// The caller supplies the threshold's formatter because the raw value alone does not tell its
// scale; OutputPairPage passes FormatDbFromMinus23 for its limiters.
ReportTableData CompressorTable(const CompressorValues& v, const wxString& heading, ValueText threshold, int colWidth,
                                int rowLabelWidth) {
    ReportTableData t = PrintTable(v.kneeAndGain ? 7 : 5, 1, colWidth, rowLabelWidth);
    t.SetColLabel(0, heading);
    // A limiter prints dashes for its ratio, whatever value the block holds.
    const bool isLimiter = v.limiter != 0;
    const char* const rows[] = {"Threshold", "Attack Time", "Release Time", "Comp/Limiter", "Ratio", "Knee", "Gain"};
    for (int r = 0; r < t.Rows(); ++r) t.SetRowLabel(r, rows[r]);
    t.SetValue(0, 0, threshold(v.threshold));
    t.SetValue(1, 0, FormatAttackTime(v.attack));
    t.SetValue(2, 0, FormatReleaseTime(v.release));
    t.SetValue(3, 0, isLimiter ? "Limiter" : "Comp");
    t.SetValue(4, 0, isLimiter ? kNoValue : FormatRatio(v.ratio));
    if (v.kneeAndGain) {
        t.SetValue(5, 0, FormatKnee(v.knee));
        t.SetValue(6, 0, FormatDbFromMinus6(v.gain));
    }
    // The loop runs to the table's own row count, so the two extra rules are read only when knee
    // and gain are printed. A hidden block record hides every row, and PageAsOnScreen then turns
    // the table into a notice.
    for (int r = 0; r < t.Rows(); ++r) {
        t.AddCellRule(r, 0, v.rules[r]);
        t.AddCellRule(r, 0, v.block);
    }
    return t;
}

ReportTableData XoverTable(const CXover& xover) {
    ReportTableData t = PrintTable(2, CXover::kCells, 100, 100);
    t.SetRowLabel(0, "Freq");
    t.SetRowLabel(1, "Type");
    for (int c = 0; c < CXover::kCells; ++c) {
        t.SetColLabel(c, wxString::Format("XOVER%d", c + 1));
        t.SetValue(0, c, FormatFrequency(xover.cells[c].frequency.value));
        t.SetValue(1, c, LabelAt(XoverTypeLabels, xover.cells[c].type.value));
        t.AddCellRule(0, c, &xover.cells[c].frequency.global);
        t.AddCellRule(1, c, &xover.cells[c].type.global);
        // The cell's record covers both of its rows, in addition to the frequency's and the type's
        // own, so hiding the filter removes its column.
        for (int r = 0; r < 2; ++r) t.AddCellRule(r, c, &xover.cells[c].global);
    }
    return t;
}

// `rows` is the height of the whole table, not of the additions, and must be at least 3 plus the
// size of `more`: two extra rows need 5 or more.
ReportTableData PropertiesTable(const wxString& name, int group, int id, const PrintContext& ctx,
                                const std::vector<PropertyRow>& more, int rows) {
    ReportTableData t = PrintTable(rows, 1, 100, 160);
    t.SetColLabel(0, "DEVICE PROPERTIES");
    t.SetRowLabel(0, "Device Name");
    t.SetValue(0, 0, name);
    t.SetRowLabel(1, "Device Group");
    // Without a group array the label still prints and the value stays unset.
    if (ctx.groups) t.SetValue(1, 0, FormatGroup(group, *ctx.groups));
    t.SetRowLabel(2, "Network Device ID");
    t.SetValue(2, 0, ctx.isVirtual ? wxString::Format("Virtual Device (%d)", id) : wxString::Format("%d", id));
    for (size_t k = 0; k < more.size(); ++k) {
        t.SetRowLabel(3 + int(k), more[k].label);
        t.SetValue(3 + int(k), 0, more[k].value);
    }
    return t;
}

// Relies on PropertiesTable putting the name in row 0 and the group in row 1. The network id gets
// no rule here.
void AddIdentityRules(ReportTableData& properties, const CGlobalInfo& name, const CGlobalInfo& group) {
    properties.AddCellRule(0, 0, &name);
    properties.AddCellRule(1, 0, &group);
}

// The text starts with a blank: an entry of 8 gives " 8". An index of -1 or 16 gives an empty text
// instead of reading outside the table.
wxString StepText(const int (&table)[16], int32_t index) {
    return index >= 0 && index < 16 ? wxString::Format(" %d", table[index]) : wxString();
}

ReportTableData EnvironmentTable(int32_t temperature, int32_t unit, const CGlobalInfo* temperatureRule,
                                 const CGlobalInfo* unitRule) {
    ReportTableData t = PrintTable(2, 1, 100, 100);
    t.SetColLabel(0, "ENVIROMENTAL PARAMETER");
    t.SetRowLabel(0, "Temperature");
    t.SetRowLabel(1, "Temp. Unit");
    t.SetValue(0, 0, FormatTemperature(temperature, unit));
    t.SetValue(1, 0, LabelAt(TemperatureUnitLabels, unit));
    t.AddCellRule(0, 0, temperatureRule);
    t.AddCellRule(1, 0, unitRule);
    return t;
}

// `level` and `delay` must be set for every output printed. `limiter`, `xover` and `eq` are
// dereferenced only when the processing is shown, and `dynEq` may be null.
std::vector<PlacedTable> OutputPairPage(const std::vector<OutputBlocks>& outputs, const OutputPlaces& at,
                                        const PrintContext& ctx) {
    constexpr double kSampleRate = 48000.0;
    std::vector<PlacedTable> page;
    // OutputPlaces has room for two titles, so further outputs are ignored; a single output fills
    // only the first place.
    for (size_t k = 0; k < outputs.size() && k < 2; ++k) {
        const OutputBlocks& o = outputs[k];
        const int y0 = at.top[k];
        // The first row of tables is measured from here, but dynEqBelow and eqBelow count from the
        // title. With top 100, tablesBelow 30 and eqBelow 200, the level table goes to y 130 and
        // the EQ table to y 300, not 330.
        const int y = y0 + at.tablesBelow;
        page.push_back({40, y0, TitleTable(o.title, 680)});
        if (!ctx.processing) {
            page.push_back({40, y, ShortLevelTable(*o.level, *o.delay, kSampleRate, 80)});
            continue;
        }
        page.push_back({40, y, OutputLevelTable(*o.level, *o.delay, kSampleRate, 80)});
        page.push_back({at.limiterX, y, CompressorTable(CompressorOf(*o.limiter), "LIMITER", FormatDbFromMinus23, 80, 100)});
        page.push_back({at.xoverX, y, XoverTable(*o.xover)});
        if (o.dynEq) page.push_back({at.dynEqX, y0 + at.dynEqBelow, DynEqTable(*o.dynEq, ctx.shapeDisplay, 80, 80, false)});
        page.push_back({40, y0 + at.eqBelow, EqTable(*o.eq, ctx.shapeDisplay, 90, 90)});
    }
    return page;
}

// Asks GetControlAccess with an options object in which only the two access fields are filled from
// the context. Whether the control is editable comes back as well, but does not matter on paper.
bool ShownOnScreen(const PrintContext& ctx, const CGlobalInfo& info) {
    COptions options;
    options.advanced = uint8_t(ctx.advanced);
    options.advancedLevel = ctx.advancedLevel;
    bool shown = false, editable = false;
    GetControlAccess(shown, editable, options, ctx.accessLevel, &info);
    return shown;
}

// Works in three steps: mark the hidden cells, collect the rows and columns that still show
// something, then copy those into a smaller table. If an EQ table's EQ2 band and EQ1's gain are
// hidden, the six rows stay, four columns remain, and EQ1's "Gain" cell prints empty.
ReportTableData AsOnScreen(const ReportTableData& table, const PrintContext& ctx) {
    const int rows = table.Rows(), cols = table.Cols();
    // Every cell starts as shown, so one without rules always stays.
    std::vector<std::vector<bool>> shown(size_t(rows), std::vector<bool>(size_t(cols), true));
    // One hiding record is enough, whatever the cell's others say. The rules are dereferenced
    // without a test, so CellRules must not hand out null pointers.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (const CGlobalInfo* rule : table.CellRules(r, c))
                if (!ShownOnScreen(ctx, *rule)) shown[size_t(r)][size_t(c)] = false;
    // One shown cell keeps its row and its column. The break adds each index once, and the scan
    // leaves both lists in ascending order, so the table keeps its arrangement. If nothing is
    // shown, both lists are empty.
    std::vector<int> keptRows, keptCols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (shown[size_t(r)][size_t(c)]) {
                keptRows.push_back(r);
                break;
            }
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (shown[size_t(r)][size_t(c)]) {
                keptCols.push_back(c);
                break;
            }
    ReportTableData t(int(keptRows.size()), int(keptCols.size()));
    t.SetRowLabelWidth(table.RowLabelWidth());
    t.SetColLabelHeight(table.ColLabelHeight());
    t.SetLabelFont(table.LabelFont());
    for (size_t i = 0; i < keptRows.size(); ++i) {
        t.SetRowHeight(int(i), table.RowHeight(keptRows[i]));
        t.SetRowLabel(int(i), table.RowLabel(keptRows[i]));
    }
    for (size_t j = 0; j < keptCols.size(); ++j) {
        t.SetColWidth(int(j), table.ColWidth(keptCols[j]));
        t.SetColLabel(int(j), table.ColLabel(keptCols[j]));
    }
    for (size_t i = 0; i < keptRows.size(); ++i)
        for (size_t j = 0; j < keptCols.size(); ++j) {
            // `i` and `j` count in the new table, `r` and `c` in the source; mixing them up would
            // shift values as soon as a row or column is dropped.
            const int r = keptRows[i], c = keptCols[j];
            // A hidden cell in a kept row and column loses only its text. Its font and background
            // are still copied, so the grid looks unbroken.
            if (shown[size_t(r)][size_t(c)]) t.SetValue(int(i), int(j), table.Value(r, c));
            t.SetCellFont(int(i), int(j), table.CellFontAt(r, c));
            t.SetCellBackground(int(i), int(j), table.CellBackground(r, c));
        }
    return t;
}

// Tables keep their places when a neighbour disappears; the gap is where the notice goes.
ScreenPage PageAsOnScreen(const std::vector<PlacedTable>& tables, const PrintContext& ctx) {
    ScreenPage page;
    for (const PlacedTable& placed : tables) {
        // A title band has no cells to hide.
        if (placed.table.Rows() == 0 || placed.table.Cols() == 0) {
            page.tables.push_back(placed);
            continue;
        }
        ReportTableData t = AsOnScreen(placed.table, ctx);
        // Measured on the unfiltered table, since a table hidden whole has no columns left to add
        // up. A limiter with labels 100 wide and a column of 80 gives 180.
        int width = placed.table.RowLabelWidth();
        for (int c = 0; c < placed.table.Cols(); ++c) width += placed.table.ColWidth(c);
        if (t.Rows() == 0 || t.Cols() == 0)
            page.leftOut.push_back({placed.x, placed.y, width});
        else
            page.tables.push_back({placed.x, placed.y, std::move(t)});
    }
    return page;
}

// The index counts from 0 and the printed number from 1: index 0 with "My Preset" gives "
// 1-MyPreset", the number padded to two places.
wxString NumberedPresetText(int32_t currentIndex, const wxString& presetName) {
    // RemoveSpaces changes its argument, so it works on a copy.
    wxString name = presetName;
    RemoveSpaces(name);
    // The addition is done in 64 bits because adding 1 to the largest int32_t would overflow,
    // which is undefined for signed integers.
    return wxString::Format("%2d", int(int64_t(currentIndex) + 1)) + "-" + name;
}

}  // namespace zreport
