#include "report/vorn_print.h"

#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/print_plot_setup.h"
#include "report/core/vorn_pages.h"
#include "report/print_page_parts.h"
#include "report/print_plot.h"

using namespace printparts;

namespace {
const RgbColour kBlack{0, 0, 0};
}  // namespace

VornDataPrint::VornDataPrint(CDeviceNode& node, CVornDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Vorn), m_data(data) {}

wxString VornDataPrint::PresetText() const { return m_data->GetPresetStatusText(); }

void VornDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::VornInputPage(*m_data, ctx));
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::VornOutputPage(*m_data, ctx));
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, ctx); break;
        default: break;
    }
}

void VornDataPrint::DrawGraphicPage(wxDC& dc, const zreport::PrintContext& ctx) {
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
}

void RegisterVornPrint() {
    NodeFactory::RegisterPrint(PrintKind::Vorn, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new VornDataPrint(node, dynamic_cast<CVornDeviceData*>(data));
    });
}
