#include "report/vorn_print.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include "app/print_options.h"
#include "model/devicenode.h"
#include "model/nodefactory.h"
#include "model/options.h"
#include "model/vorndata.h"
#include "panels/core/panel_env.h"
#include "report/core/print_plot_setup.h"
#include "report/core/vorn_pages.h"
#include "report/print_plot.h"
#include "report/report_obj.h"
#include "report/report_writer.h"

namespace {

const RgbColour kBlack{0, 0, 0};

wxFont SwissFont(int points, wxFontStyle style, wxFontWeight weight, bool underlined) {
    return wxFont(points, wxFONTFAMILY_SWISS, style, weight, underlined);
}

void DrawText(wxDC& dc, double x, double y, double w, double h, const wxFont& font, const wxString& text,
              bool right = false) {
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

}  // namespace

VornDataPrint::VornDataPrint(CDeviceNode& node, CVornDeviceData* data) : m_node(node), m_data(data) {
    InitLayout();
}

int VornDataPrint::GetPageCount() {
    const PrintOptions& o = GetPrintOptions();
    return zreport::PrintPageCount(PrintKind::Vorn, m_node.GetType(), o.dataSelection, o.globalGraphic);
}

void VornDataPrint::DrawPage(wxDC& dc, int page) {
    const PrintOptions& o = GetPrintOptions();
    const auto pages = zreport::PrintPages(PrintKind::Vorn, m_node.GetType(), o.dataSelection, o.globalGraphic);
    if (!m_data || page < 0 || size_t(page) >= pages.size()) return;
    INodeHost* host = m_node.GetHost();
    zreport::VornPrintContext ctx;
    ctx.expert = host && zreport::IsExpertMode(host->Options().advanced != 0, host->Options().advancedLevel);
    ctx.shapeDisplay = PanelEnv().FilterShapeMode();
    ctx.groups = host ? &host->Groups() : nullptr;
    ctx.isVirtual = m_node.IsVirtual();
    switch (pages[size_t(page)].section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::VornInputPage(*m_data, ctx));
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::VornOutputPage(*m_data, ctx));
            break;
        case zreport::PageSection::GlobalGraphic: {
            const zreport::VornGraphicPage g = zreport::VornGraphicPageOf(*m_data, ctx);
            const wxFont small = SwissFont(8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
            DrawPageHeader(dc);
            const NodeGraphSettings gs = m_node.GetGraphSettings();
            DrawCheckBox(dc, 67, 40, gs.magnitudeRange != 1);
            DrawText(dc, 72, 40, 50, 20, small, "+20dB/-20dB");
            DrawCheckBox(dc, 107, 40, gs.magnitudeRange == 1);
            DrawText(dc, 112, 40, 50, 20, small, "+20dB/-60dB");

            graphcore::GlobalCurves curves;
            graphcore::ComputeGlobalCurves(*m_data, curves);
            graphcore::GlobalFlags flags;
            flags.inputEq = gs.inputEqs != 0;
            flags.outputEq = gs.outputEqs != 0;
            flags.outputGains = gs.outputGains != 0;
            PrintGraphicPlot plot;
            zreport::SetupPrintPlot(plot.core, graphcore::kUpperFrequency, gs.magnitudeRange, 0);
            for (const zreport::PrintCurve& c :
                 zreport::VornPrintCurves(curves, g.fullPlot, ctx.expert, m_data->outputCount, flags))
                plot.AddMagnitudeCurve(c.points, kBlack, c.penWidth, 1);
            wxBitmap picture(750, 400, 1);
            {
                wxMemoryDC mem(picture);
                mem.SetBackground(*wxWHITE_BRUSH);
                mem.Clear();
                plot.Draw(mem);
                dc.Blit(0, 200, 750, 400, &mem, 0, 0, wxCOPY, false);
                mem.SelectObject(wxNullBitmap);
            }
            if (g.legendAndBoxes) {
                DrawText(dc, 2, 153, 50, 20, small, "Output Low");
                DrawLegendLine(dc, 18, 1);
                DrawText(dc, 45, 153, 50, 20, small, "Output High");
                DrawLegendLine(dc, 62, 2);
                const struct {
                    double x;
                    bool on;
                    const char* text;
                } boxes[] = {{48, flags.inputEq, "Include Input Static EQ"},
                             {88, flags.outputGains, "Include Ouput Gains"},
                             {128, flags.outputEq, "Include Output EQ"}};
                for (const auto& b : boxes) {
                    DrawCheckBox(dc, b.x, 165, b.on);
                    DrawText(dc, b.x + 5, 165, 50, 20, small, b.text);
                }
            }
            DrawTables(dc, {g.properties});
            break;
        }
        default: break;
    }
}

void VornDataPrint::DrawPageHeader(wxDC& dc) {
    const wxFont upright = SwissFont(11, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true);
    const wxFont italic = SwissFont(11, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true);
    DrawText(dc, 0, 0, 120, 20, upright,
             zreport::PageHeaderText(m_data->GetDeviceName(), m_node.GetId(), m_data->GetPresetStatusText()));
    DrawText(dc, 120, 0, 70, 20, italic, "*" + m_node.GetTypeName() + "*", true);
}

void RegisterVornPrint() {
    NodeFactory::RegisterPrint(PrintKind::Vorn, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new VornDataPrint(node, dynamic_cast<CVornDeviceData*>(data));
    });
}
