#include "report/print_page_parts.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "panels/core/panel_env.h"
#include "report/report_obj.h"
#include "report/report_writer.h"

namespace printparts {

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

void DrawLegendLine(wxDC& dc, double x, int penWidth) {
    wxReportObj obj(x, 152, 15, 0);
    obj.SetLayout(NewestReportLayout());
    obj.SetLine(0, 0, penWidth);
    obj.Draw(dc);
}

void DrawTables(wxDC& dc, const std::vector<zreport::PlacedTable>& tables) {
    for (const zreport::PlacedTable& t : tables) {
        wxReportObj obj(t.x, t.y, 0, 0);
        obj.SetTable(t.table, 0x10);
        obj.SetLayout(NewestReportLayout());
        obj.Draw(dc);
    }
}

void DrawPageHeader(wxDC& dc, const CDeviceNode& node, const wxString& deviceName, const wxString& presetText) {
    const wxFont upright = SwissFont(11, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true);
    const wxFont italic = SwissFont(11, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    DrawText(dc, 0, 0, 120, 20, upright, zreport::PageHeaderText(deviceName, node.GetId(), presetText));
    DrawText(dc, 120, 0, 70, 20, italic, "*" + node.GetTypeName() + "*", true);
}

void DrawRangeBoxes(wxDC& dc, const CDeviceNode& node) {
    const int32_t range = node.GetGraphSettings().magnitudeRange;
    const wxFont small = SmallFont();
    DrawCheckBox(dc, 67, 40, range != 1);
    DrawText(dc, 72, 40, 50, 20, small, "+20dB/-20dB");
    DrawCheckBox(dc, 107, 40, range == 1);
    DrawText(dc, 112, 40, 50, 20, small, "+20dB/-60dB");
}

void DrawPlotPicture(wxDC& dc, const std::function<void(wxDC&)>& draw) {
    wxBitmap picture(750, 400, 1);
    wxMemoryDC mem(picture);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    draw(mem);
    dc.Blit(0, 200, 750, 400, &mem, 0, 0, wxCOPY, false);
    mem.SelectObject(wxNullBitmap);
}

void DrawIncludeBox(wxDC& dc, double x, bool on, const char* text) {
    DrawCheckBox(dc, x, 165, on);
    DrawText(dc, x + 5, 165, 50, 20, SmallFont(), text);
}

void DrawLegend(wxDC& dc, const std::vector<wxString>& texts, const std::vector<double>& textX,
                const std::vector<double>& lineX) {
    const wxFont small = SmallFont();
    for (size_t k = 0; k < texts.size() && k < textX.size() && k < lineX.size(); ++k) {
        DrawText(dc, textX[k], 153, 50, 20, small, texts[k]);
        DrawLegendLine(dc, lineX[k], int(k) + 1);
    }
}

zreport::PrintContext FamilyContext(const CDeviceNode& node, int32_t presetKind) {
    INodeHost* host = node.GetHost();
    const bool advanced = host && host->Options().advanced != 0;
    const int level = host ? host->Options().advancedLevel : 0;
    zreport::PrintContext ctx;
    ctx.expert = zreport::IsExpertMode(advanced, level);
    ctx.processing = zreport::IsProcessingShown(presetKind, advanced, level);
    ctx.shapeDisplay = PanelEnv().FilterShapeMode();
    ctx.groups = host ? &host->Groups() : nullptr;
    ctx.isVirtual = node.IsVirtual();
    return ctx;
}

}  // namespace printparts
