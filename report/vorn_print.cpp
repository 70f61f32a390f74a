// SPDX-License-Identifier: MIT
#include "report/vorn_print.h"

#include <algorithm>

#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/print_plot_setup.h"
#include "report/core/vorn_pages.h"
#include "report/print_page_parts.h"
#include "report/print_plot.h"

using namespace printparts;

// Prints the loudspeakers' pages from the live data or from a copy that the print object owns.
// Input and output pages are a header and tables; the global graphic computes the curves from the
// data, filters them by the node's switches and draws them above the properties table. Snapshot
// gives the report an object independent of the live device, and RegisterVornPrint has to run
// before nodes can build these objects.
VornDataPrint::VornDataPrint(CDeviceNode& node, CVornDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Vorn), m_data(data) {}

// The copy passes to the base as plain CDeviceData, and AnyData hands it back for m_data. This
// relies on the base being initialised first.
VornDataPrint::VornDataPrint(const VornDataPrint& live, std::unique_ptr<CVornDeviceData> copy)
    : FamilyDataPrint(live, std::unique_ptr<CDeviceData>(copy.release())),
      m_data(static_cast<CVornDeviceData*>(AnyData())) {}

std::unique_ptr<DeviceDataPrint> VornDataPrint::Snapshot() const {
    // Null when the registration's cast found data of another family.
    if (!m_data) return nullptr;
    // A Merix unit's data stays Merix data: some of its texts are its own.
    std::unique_ptr<CVornDeviceData> copy;
    // The derived type is asked for first: copying it as a CVornDeviceData would cut off its Merix
    // part and its overrides.
    if (const auto* merix = dynamic_cast<const CMerixDeviceData*>(m_data))
        copy = std::make_unique<CMerixDeviceData>(*merix);
    else
        copy = std::make_unique<CVornDeviceData>(*m_data);
    return std::unique_ptr<DeviceDataPrint>(new VornDataPrint(*this, std::move(copy)));
}

wxString VornDataPrint::PresetText() const { return m_data->GetPresetStatusText(); }

void VornDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& s) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::VornInputPage(*m_data, s.ctx), s.ctx);
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::VornOutputPage(*m_data, s.ctx), s.ctx);
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, s); break;
        // Sections other than these three draw nothing here, not even a header.
        default: break;
    }
}

void VornDataPrint::DrawGraphicPage(wxDC& dc, const PrintSubject& s) {
    const zreport::PrintContext& ctx = s.ctx;
    const zreport::VornGraphicPage g = zreport::VornGraphicPageOf(*m_data, ctx);
    DrawPageHeader(dc, s);
    DrawRangeBoxes(dc, s.graph.magnitudeRange);
    const NodeGraphSettings gs = s.graph;
    graphcore::GlobalCurves curves;
    graphcore::ComputeGlobalCurves(*m_data, curves);
    // The same flags choose the curves and tick the boxes below, so the boxes tell what the plot
    // includes.
    graphcore::GlobalFlags flags;
    flags.inputEq = gs.inputEqs != 0;
    flags.outputEq = gs.outputEqs != 0;
    flags.outputGains = gs.outputGains != 0;
    PrintGraphicPlot plot;
    zreport::SetupPrintPlot(plot.core, graphcore::kUpperFrequency, gs.magnitudeRange, 0);
    const auto printed = zreport::VornPrintCurves(curves, g.fullPlot, ctx.expert, m_data->outputCount, flags);
    for (size_t k = 0; k < printed.size(); ++k) plot.AddPrintedCurve(printed[k].points, printed[k].penWidth);
    DrawPlot(dc, [&plot](wxDC& page, const wxRect& area) { plot.Draw(page, area); });
    if (g.legendAndBoxes) {
        // One entry per curve drawn, as on the screen: a one-output unit has no "Output High".
        std::vector<wxString> names{"Output Low", "Output High"};
        // One printed curve leaves "Output Low" alone. The minimum also keeps resize from adding
        // empty names when more than two curves are printed.
        names.resize(std::min(names.size(), printed.size()));
        DrawLegend(dc, names, {2, 45}, {18, 62});
        DrawIncludeBox(dc, 48, flags.inputEq, "Include Input Static EQ");
        DrawIncludeBox(dc, 88, flags.outputGains, "Include Ouput Gains");
        DrawIncludeBox(dc, 128, flags.outputEq, "Include Output EQ");
    }
    // Outside the condition above, so a page without legend and boxes still has its properties.
    DrawTables(dc, {g.properties}, ctx);
}

void RegisterVornPrint() {
    NodeFactory::RegisterPrint(PrintKind::Vorn, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new VornDataPrint(node, dynamic_cast<CVornDeviceData*>(data));
    });
}
