// SPDX-License-Identifier: MIT
// What every family's print pages draw the same way: texts, check boxes, legend lines and tables
// as report objects on the newest layout, the page header and the frame of the global graphic.
#pragma once
#include <functional>
#include <vector>
#include <wx/dc.h>
#include <wx/font.h>
#include "report/core/print_pages.h"

class CDeviceNode;

namespace printparts {

wxFont SwissFont(int points, wxFontStyle style, wxFontWeight weight, bool underlined);
// Font C of the global-graphic page: 8 pt, upright, normal weight.
wxFont SmallFont();
// Position and size in millimetres.
void DrawText(wxDC& dc, double x, double y, double w, double h, const wxFont& font, const wxString& text,
              bool right = false);
void DrawCheckBox(wxDC& dc, double x, double y, bool marked);
void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables);
// The tables as the edit dialog shows them to this user (zreport::PageAsOnScreen): where it hides
// a whole table, the page says so in that table's place.
void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables, const zreport::PrintContext& ctx);
// Name, id and preset text on the left; "*" type name "*" on the right; below them, for a device
// that has dropped off the bus, that its values are the last ones read.
void DrawPageHeader(wxDC& dc, int id, const wxString& typeName, const wxString& deviceName,
                    const wxString& presetText, bool offline);
extern const char* const kOfflineMark;
// The two magnitude-range boxes, marked by the node's range choice.
void DrawRangeBoxes(wxDC& dc, int rangeChoice);
// A plot drawn by `draw` straight onto the page, in the plot's place between the margins.
void DrawPlot(wxDC& dc, const std::function<void(wxDC&, const wxRect&)>& draw);
// The edit dialog has no words for a section the access state hides; the page says so in that
// section's place.
extern const char* const kAccessNotice;
// An include box at x, y 165, its text 5 mm to the right.
void DrawIncludeBox(wxDC& dc, double x, bool on, const char* text);
// One legend entry per curve: text at textX[k], and a line as wide as curve k 15 mm long from
// lineX[k], or from just after the text where the text reaches further (and then no further than
// the right margin).
void DrawLegend(wxDC& dc, const std::vector<wxString>& texts, const std::vector<double>& textX,
                const std::vector<double>& lineX);

// Both amplifiers and processors: editable presets, or expert mode.
zreport::PrintContext FamilyContext(const CDeviceNode& node, int32_t presetKind);

}  // namespace printparts
