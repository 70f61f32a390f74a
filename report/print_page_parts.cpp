// SPDX-License-Identifier: MIT
#include "report/print_page_parts.h"

#include <algorithm>

#include "model/families/devicedata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "report/core/print_plot_setup.h"
#include "report/core/text_block.h"
#include "report/report_obj.h"
#include "report/report_table.h"
#include "report/report_writer.h"

namespace printparts {

// Draws the parts that printed pages have in common: header, texts, check boxes, tables, access
// notices, plot and legend. Most of them fill a temporary wxReportObj, give it the newest report
// layout and draw it at once, so no object outlives its call. Where the body width or plot area is
// needed and there is no layout yet, a default one stands in. FamilyContext is the odd one out: it
// gathers from a node and its host the settings that decide what the pages show.
wxFont SwissFont(int points, wxFontStyle style, wxFontWeight weight, bool underlined) {
    return wxFont(points, wxFONTFAMILY_SWISS, style, weight, underlined);
}

wxFont SmallFont() { return SwissFont(8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false); }

void DrawText(wxDC& dc, double x, double y, double w, double h, const wxFont& font, const wxString& text,
              bool right) {
    wxReportObj obj(x, y, w, h);
    obj.SetLayout(NewestReportLayout());
    obj.SetFont(font);
    obj.SetText(text);
    obj.rightAligned = right;
    obj.Draw(dc);
}

void DrawCheckBox(wxDC& dc, double x, double y, bool marked) {
    wxReportObj obj(x, y, 3, 3);
    obj.SetLayout(NewestReportLayout());
    obj.SetCheckBox(marked, 3);
    obj.Draw(dc);
}

namespace {
void DrawNotice(wxDC& dc, const zreport::NoticeSpot& at, const char* text) {
    dc.SetTextForeground(*wxBLACK);
    // In a left-out table's place, in the tables' size and wrapped to its width, so that it
    // never runs into the table beside it.
    dc.SetFont(SwissFont(8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    // Measures with the font set just above, so lines are wrapped at the width they are drawn
    // with. Each line then moves y down by its own height.
    const DcTextMeasurer measure(dc);
    int y = at.y;
    for (const wxString& line : zreport::WrapToWidth(measure, text, at.width)) {
        dc.DrawText(line, at.x, y);
        y += measure.Measure(line).h;
    }
}

// A legend line at y 152, as wide as its curve, 15 mm long or up to the right margin (its round
// end included).
void DrawLegendLine(wxDC& dc, double x, int width) {
    const wxReportLayout* layout = NewestReportLayout();
    // Half the pen's width is converted to millimetres and taken off, since the round end reaches
    // that far past the line. In a body 180 mm wide, a line starting at 170 gets a little under 10
    // mm instead of 15.
    const double room = zreport::BodyWidth(layout ? *layout : wxReportLayout()) - x - width / 2.0 / zreport::kUnitsPerMm;
    wxReportObj obj(x, 152, std::min(15.0, room), 0);
    obj.SetLayout(NewestReportLayout());
    obj.SetLine(-1, -1, width);
    obj.Draw(dc);
}
}  // namespace

void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables) {
    for (const zreport::PlacedTable& t : tables) {
        wxReportObj obj(t.x, t.y, 0, 0);
        obj.SetTable(t.table, 0x10);
        obj.SetLayout(NewestReportLayout());
        obj.Draw(dc);
    }
}

void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables, const zreport::PrintContext& ctx) {
    // Splits the tables into those to draw and the places of those left out, where the notice is
    // printed instead.
    const zreport::ScreenPage page = zreport::PageAsOnScreen(tables, ctx);
    DrawTables(dc, page.tables);
    for (const zreport::NoticeSpot& at : page.leftOut) DrawNotice(dc, at, kAccessNotice);
}

const char* const kOfflineMark = "Device offline: the values printed are the last ones read.";

void DrawPageHeader(wxDC& dc, int id, const wxString& typeName, const wxString& deviceName,
                    const wxString& presetText, bool offline) {
    const wxFont upright = SwissFont(11, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true);
    const wxFont italic = SwissFont(11, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    const wxReportLayout* layout = NewestReportLayout();
    const double width = zreport::BodyWidth(layout ? *layout : wxReportLayout());
    DrawText(dc, 0, 0, 120, 20, upright, zreport::PageHeaderText(deviceName, id, presetText));
    // The box is 70 wide and ends at the body's right edge, so the right-aligned type name meets
    // the margin on any paper width.
    DrawText(dc, width - 70, 0, 70, 20, italic, "*" + typeName + "*", true);
    if (offline) DrawText(dc, 0, 4.5, width, 20, SwissFont(8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false), kOfflineMark);
}

void DrawRangeBoxes(wxDC& dc, int32_t range) {
    const wxFont small = SmallFont();
    // Exactly one of the two boxes is marked: any range other than 1 counts as +20dB/-20dB.
    DrawCheckBox(dc, 67, 40, range != 1);
    DrawText(dc, 72, 40, 50, 20, small, "+20dB/-20dB");
    DrawCheckBox(dc, 107, 40, range == 1);
    DrawText(dc, 112, 40, 50, 20, small, "+20dB/-60dB");
}

void DrawPlot(wxDC& dc, const std::function<void(wxDC&, const wxRect&)>& draw) {
    const wxReportLayout* layout = NewestReportLayout();
    const zreport::Box a = zreport::PlotArea(layout ? *layout : wxReportLayout());
    // The callback is free to change pen, brush and font; they are put back afterwards for
    // whatever is drawn next. The background mode is not saved but set to transparent.
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    const wxFont font = dc.GetFont();
    draw(dc, wxRect(a.x, a.y, a.w, a.h));
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

const char* const kAccessNotice = "Access Level: this section is not available!";

void DrawIncludeBox(wxDC& dc, double x, bool on, const char* text) {
    DrawCheckBox(dc, x, 165, on);
    DrawText(dc, x + 5, 165, 50, 20, SmallFont(), text);
}

void DrawLegend(wxDC& dc, const std::vector<wxString>& texts, const std::vector<double>& textX,
                const std::vector<double>& lineX) {
    // Clear of the text's last letter, whatever the printer's font makes of its width.
    constexpr double kGapMm = 1.5;
    const wxFont small = SmallFont();
    // Stops at the shortest of the three lists, so an entry without both positions is not drawn.
    for (size_t k = 0; k < texts.size() && k < textX.size() && k < lineX.size(); ++k) {
        DrawText(dc, textX[k], 153, 50, 20, small, texts[k]);
        // Set again because the width below is measured on the dc itself, whatever font drawing
        // the text has left there.
        dc.SetFont(small);
        const double textEnd = textX[k] + dc.GetTextExtent(texts[k]).x / zreport::kUnitsPerMm;
        // The line starts at its planned place unless the text comes too close. With lineX at 22,
        // a text ending at 19 leaves it there, while one ending at 24 pushes it to 25.5.
        DrawLegendLine(dc, std::max(lineX[k], textEnd + kGapMm), zreport::PrintCurveWidth(k));
    }
}

zreport::PrintContext FamilyContext(const CDeviceNode& node, int32_t presetKind) {
    // A node without a host counts as not advanced, at level 0 and with no group names.
    INodeHost* host = node.GetHost();
    const bool advanced = host && host->Options().advanced != 0;
    const int level = host ? host->Options().advancedLevel : 0;
    zreport::PrintContext ctx;
    ctx.expert = zreport::IsExpertMode(advanced, level);
    ctx.processing = zreport::IsProcessingShown(presetKind, advanced, level);
    ctx.shapeDisplay = PanelEnv().FilterShapeMode();
    // Points into the host rather than copying, so a context kept for longer needs its own copy of
    // the names.
    ctx.groups = host ? &host->Groups() : nullptr;
    ctx.isVirtual = node.IsVirtual();
    ctx.advanced = advanced ? 1 : 0;
    ctx.advancedLevel = level;
    ctx.accessLevel = node.GetData() ? node.GetData()->GetAccessLevel() : 0;
    return ctx;
}

}  // namespace printparts
