#include "report/kab_print.h"

#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/kab_pages.h"
#include "report/core/print_plot_setup.h"
#include "report/print_page_parts.h"

using namespace printparts;

KabdspPrintGraph::KabdspPrintGraph(CDeviceNode& node, CKabdspDeviceData& data, bool processingShown)
    : m_node(node), m_data(data), m_processing(processingShown) {}

std::vector<zwxPointList> KabdspPrintGraph::Sums() {
    const NodeGraphSettings& gs = m_node.GetGraphSettings();
    zreport::ChannelSumRule rule;
    rule.inputEq = gs.inputEqs != 0;
    rule.processing = m_processing;
    rule.outputEq = gs.outputEqs != 0;
    rule.outputGains = gs.outputGains != 0;
    std::vector<zwxPointList> sums;
    const int outputs = std::min(int(m_data.outputCount), int(CKabdspDeviceData::kChannels));
    for (int o = 0; o < outputs; ++o) {
        graphcore::ChannelBlocks blocks = graphcore::AmplifierChannel(m_data, o);
        if (o >= m_data.inputCount)
            for (CParEq*& band : blocks.inEq) band = nullptr;
        graphcore::ChannelCurves curves;
        graphcore::ComputeChannelCurves(blocks, zreport::kChannelPlotRate, curves, zreport::kChannelPlotTop);
        sums.push_back(zreport::ChannelTotal(curves, rule));
    }
    return sums;
}

void KabdspPrintGraph::Draw(wxDC& dc) { DrawChannelSums(dc, plot, m_node.GetGraphSettings().magnitudeRange, Sums()); }

KabdspDataPrint::KabdspDataPrint(CDeviceNode& node, CKabdspDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Kabdsp), m_data(data) {}

wxString KabdspDataPrint::PresetText() const {
    return zreport::NumberedPresetText(m_data->presets.GetCurrentPresetIndex(), m_data->GetPresetName());
}

void KabdspDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::KabInputPage(*m_data, ctx, page.index));
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::KabOutputPage(*m_data, ctx, page.index));
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, ctx); break;
        default: break;
    }
}

void KabdspDataPrint::DrawGraphicPage(wxDC& dc, const zreport::PrintContext& ctx) {
    DrawPageHeader(dc);
    DrawRangeBoxes(dc, m_node);
    {
        KabdspPrintGraph graph(m_node, *m_data, ctx.processing);
        DrawPlotPicture(dc, [&graph](wxDC& mem) { graph.Draw(mem); });
    }
    if (zreport::IsFourChannelKab(m_data->GetType()))
        DrawLegend(dc, {"Channel 1", "Channel 2", "Channel 3", "Channel 4"}, {2, 42, 82, 122}, {22, 62, 102, 142});
    else
        DrawLegend(dc, {"Channel 1", "Channel 2"}, {2, 42}, {22, 62});
    const NodeGraphSettings& gs = m_node.GetGraphSettings();
    DrawIncludeBox(dc, 28, gs.inputEqs != 0, "Include Input Static EQ");
    if (ctx.processing) {
        DrawIncludeBox(dc, 73, gs.outputGains != 0, "Include Ouput Gains");
        DrawIncludeBox(dc, 128, gs.outputEqs != 0, "Include Output EQ");
    }
    DrawTables(dc, zreport::KabGraphicTables(*m_data, ctx));
}

void RegisterKabdspPrint() {
    NodeFactory::RegisterPrint(PrintKind::Kabdsp, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new KabdspDataPrint(node, dynamic_cast<CKabdspDeviceData*>(data));
    });
}
