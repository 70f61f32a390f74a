// Which pages a device adds to the printed report, the rules that decide how much processing is
// printed, and the tables every family builds the same way.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "model/nodefactory.h"
#include "report/core/table_record.h"

class CStaticEq;
class CDynamicEq;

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

// Every printed table: rows 14 high, column labels 28 high.
ReportTableData PrintTable(int rows, int cols, int colWidth, int rowLabelWidth);
// A grey band holding only its label.
ReportTableData TitleTable(const wxString& label, int width);
// The first five bands of the block.
ReportTableData EqTable(const CStaticEq& eq, int shapeDisplay, int colWidth, int rowLabelWidth);
// shelfBandDashed: the "Band" of a shelf prints " ------ ".
ReportTableData DynEqTable(const CDynamicEq& deq, int shapeDisplay, int colWidth, int rowLabelWidth,
                           bool shelfBandDashed);

}  // namespace zreport
