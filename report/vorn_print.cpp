#include "report/vorn_print.h"

#include "app/print_options.h"
#include "model/devicenode.h"
#include "model/nodefactory.h"
#include "model/options.h"
#include "model/vorndata.h"
#include "report/core/print_plot_setup.h"
#include "report/core/vorn_pages.h"
#include "report/print_page_parts.h"
#include "report/print_plot.h"

using namespace printparts;

namespace {
const RgbColour kBlack{0, 0, 0};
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
    const zreport::PrintContext ctx = FamilyContext(m_node, m_data->GetPresetType());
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
            DrawPageHeader(dc);
            DrawRangeBoxes(dc, m_node);
            const NodeGraphSettings gs = m_node.GetGraphSettings();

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
            DrawPlotPicture(dc, [&plot](wxDC& mem) { plot.Draw(mem); });
            if (g.legendAndBoxes) {
                DrawLegend(dc, {"Output Low", "Output High"}, {2, 45}, {18, 62});
                DrawIncludeBox(dc, 48, flags.inputEq, "Include Input Static EQ");
                DrawIncludeBox(dc, 88, flags.outputGains, "Include Ouput Gains");
                DrawIncludeBox(dc, 128, flags.outputEq, "Include Output EQ");
            }
            DrawTables(dc, {g.properties});
            break;
        }
        default: break;
    }
}

void VornDataPrint::DrawPageHeader(wxDC& dc) {
    printparts::DrawPageHeader(dc, m_node, m_data->GetDeviceName(), m_data->GetPresetStatusText());
}

void RegisterVornPrint() {
    NodeFactory::RegisterPrint(PrintKind::Vorn, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new VornDataPrint(node, dynamic_cast<CVornDeviceData*>(data));
    });
}
