// SPDX-License-Identifier: MIT
// Which pages a device adds to the printed report, the rules that decide how much processing is
// printed, and the tables every family builds the same way.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "model/node/nodefactory.h"
#include "report/core/table_record.h"

class CComp;
class CCompbig;
class CDelay;
class CDynamicEq;
class CGlobalInfo;
class CGroupArray;
class CLevel;
class CStaticEq;
class CXover;

namespace zreport {

enum class PageSection { Input, Output, GlobalGraphic, SoundPressure };
struct PageRef {
    PageSection section;
    int index;   // within its section
    bool operator==(const PageRef& o) const { return section == o.section && index == o.index; }
};

// selection: 0 inputs, 1 outputs, 2 all data (any other: no data pages); the global graphic
// follows, the processors' sound-pressure page comes last under selection 2.
std::vector<PageRef> PrintPages(PrintKind family, int type, int selection, bool globalGraphic);
int PrintPageCount(PrintKind family, int type, int selection, bool globalGraphic);

bool IsExpertMode(bool advanced, int accessLevel);
// Editable preset kinds, or expert mode.
bool IsProcessingShown(int32_t presetKind, bool advanced, int accessLevel);

// Which value rows of an EQ table apply to a band of this type; none outside 0..25.
struct EqRows {
    bool freq = false, gain = false, shape = false, slope = false;
};
EqRows EqRowTable(int32_t eqType);

extern const wxString kNoValue;   // " ------ "

// "<name> < ID:<id> > - Preset: <preset text>"
wxString PageHeaderText(const wxString& deviceName, int nodeId, const wxString& presetText);

// A table and where its top-left corner goes on the page, in device units.
struct PlacedTable {
    int x = 0, y = 0;
    ReportTableData table{0, 0};
};

// Where a page says that the edit dialog hides a section by the access state: the text's top-left
// corner in device units.
struct NoticeSpot {
    int x = 0, y = 0;
    int width = 0;   // of the section left out, which the text keeps to
    bool operator==(const NoticeSpot& o) const { return x == o.x && y == o.y && width == o.width; }
};

// Every printed table: rows 14 high, column labels 28 high.
ReportTableData PrintTable(int rows, int cols, int colWidth, int rowLabelWidth);
// A grey band holding only its label.
ReportTableData TitleTable(const wxString& label, int width);
// A channel's title: the head, then " - " and the name when it has more than blanks (device
// names are blank-padded records).
wxString TitleWithName(const wxString& head, const wxString& name);
// The first five bands of the block.
ReportTableData EqTable(const CStaticEq& eq, int shapeDisplay, int colWidth, int rowLabelWidth);
// shelfBandDashed: the "Band" of a shelf prints " ------ ".
ReportTableData DynEqTable(const CDynamicEq& deq, int shapeDisplay, int colWidth, int rowLabelWidth,
                           bool shelfBandDashed);

// What every family's pages read besides the device data.
struct PrintContext {
    bool expert = false;       // advanced mode at level 2 or above
    bool processing = false;   // IsProcessingShown of the current preset
    int shapeDisplay = 0;
    const CGroupArray* groups = nullptr;   // required by the properties tables
    bool isVirtual = false;
    // The access state the edit dialog applies: the options' advanced flag and level, the
    // device's access level.
    int advanced = 0;
    int advancedLevel = 0;
    int accessLevel = 0;
};

// Whether the edit dialog shows the control of a parameter or block with this rules record.
bool ShownOnScreen(const PrintContext& ctx, const CGlobalInfo& info);
// The table as the edit dialog shows it: rows and columns whose every cell it hides are left
// out, other hidden cells print empty. No rows or no columns left: the table is left out.
ReportTableData AsOnScreen(const ReportTableData& table, const PrintContext& ctx);
// A page's tables as the edit dialog shows them, and where each table it hides whole would be.
struct ScreenPage {
    std::vector<PlacedTable> tables;
    std::vector<NoticeSpot> leftOut;
};
ScreenPage PageAsOnScreen(const std::vector<PlacedTable>& tables, const PrintContext& ctx);

// "LEVEL" tables of one channel, one column. Input: level, mute, polarity, delay, unit. Output:
// level trim, level, mute, polarity, delay, unit; the short one leaves out level and polarity.
ReportTableData InputLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width);
ReportTableData OutputLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width);
ReportTableData ShortLevelTable(const CLevel& level, const CDelay& delay, double sampleRate, int width);

// The printed values of a compressor or limiter; knee and gain only where the block has them.
struct CompressorValues {
    int32_t threshold = 0, attack = 0, release = 0, limiter = 0, ratio = 0;
    bool kneeAndGain = false;
    int32_t knee = 0, gain = 0;
    // The rules records of the rows in that order, and of the whole block where the screen hides
    // it by its own; null: none.
    const CGlobalInfo* rules[7] = {};
    const CGlobalInfo* block = nullptr;
};
// A CComp's threshold is its third parameter, kept as maxThreshold.
CompressorValues CompressorOf(const CComp& comp);
CompressorValues CompressorOf(const CCompbig& comp);
using ValueText = wxString (*)(int32_t);
ReportTableData CompressorTable(const CompressorValues& v, const wxString& heading, ValueText threshold, int colWidth,
                                int rowLabelWidth);

// "XOVER1", "XOVER2": frequency and type of both filters, 100 wide.
ReportTableData XoverTable(const CXover& xover);

// The first three rows of a "DEVICE PROPERTIES" table (name, group, network id), then `more`;
// rows beyond those keep their default labels.
struct PropertyRow {
    wxString label, value;
};
ReportTableData PropertiesTable(const wxString& name, int group, int id, const PrintContext& ctx,
                                const std::vector<PropertyRow>& more, int rows);
// The name and group rows of a properties table under the records of the properties page's
// name and group fields.
void AddIdentityRules(ReportTableData& properties, const CGlobalInfo& name, const CGlobalInfo& group);
// Entry " %d" of a 16-step table; empty outside it.
wxString StepText(const int (&table)[16], int32_t index);
// The rules records, where given, are those of the temperature and unit parameters.
ReportTableData EnvironmentTable(int32_t temperature, int32_t unit, const CGlobalInfo* temperatureRule = nullptr,
                                 const CGlobalInfo* unitRule = nullptr);

// An amplifier's or processor's output page: two outputs, each a title and, with the processing
// shown, level, limiter, crossover [, dynamic EQ] and EQ tables, else the short level table.
struct OutputBlocks {
    wxString title;
    const CLevel* level;
    const CDelay* delay;
    const CComp* limiter;
    const CXover* xover;
    const CStaticEq* eq;
    const CDynamicEq* dynEq;   // null: none printed
};
struct OutputPlaces {
    int top[2];          // the titles' y
    int tablesBelow;     // from a title down to its first row of tables
    int limiterX, xoverX;
    int dynEqX, dynEqBelow;
    int eqBelow;         // from the title down to the EQ table
};
std::vector<PlacedTable> OutputPairPage(const std::vector<OutputBlocks>& outputs, const OutputPlaces& at,
                                        const PrintContext& ctx);

// The amplifiers' and processors' preset text: number "%2d", "-", the name without blanks.
wxString NumberedPresetText(int32_t currentIndex, const wxString& presetName);

}  // namespace zreport
