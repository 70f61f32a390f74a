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
// A legend line 15 mm long at y 152.
void DrawLegendLine(wxDC& dc, double x, int penWidth);
void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables);
// Name, id and preset text on the left; "*" type name "*" on the right.
void DrawPageHeader(wxDC& dc, const CDeviceNode& node, const wxString& deviceName, const wxString& presetText);
// The two magnitude-range boxes, marked by the node's range choice.
void DrawRangeBoxes(wxDC& dc, const CDeviceNode& node);
// A plot drawn by `draw` into a 750 x 400 monochrome picture, copied to (0, 200).
void DrawPlotPicture(wxDC& dc, const std::function<void(wxDC&)>& draw);
// An include box at x, y 165, its text 5 mm to the right.
void DrawIncludeBox(wxDC& dc, double x, bool on, const char* text);
// One legend entry per curve: text at textX[k], line at lineX[k] with pen width k + 1.
void DrawLegend(wxDC& dc, const std::vector<wxString>& texts, const std::vector<double>& textX,
                const std::vector<double>& lineX);

// Both amplifiers and processors: editable presets, or expert mode.
zreport::PrintContext FamilyContext(const CDeviceNode& node, int32_t presetKind);

}  // namespace printparts
