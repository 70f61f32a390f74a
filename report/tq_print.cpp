#include "report/tq_print.h"

#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/print_plot_setup.h"
#include "report/core/tq_pages.h"
#include "report/print_page_parts.h"

using namespace printparts;

TqPrintGraph::TqPrintGraph(CDeviceNode& node, CTqDeviceData& data) : m_node(node), m_data(data) {}

std::vector<zwxPointList> TqPrintGraph::Sums() {
    const NodeGraphSettings& gs = m_node.GetGraphSettings();
    zreport::ChannelSumRule rule;
    rule.processing = true;
    rule.outputEq = gs.outputEqs != 0;
    rule.outputGains = gs.outputGains != 0;
    std::vector<zwxPointList> sums;
    const int outputs = std::min(int(m_data.outputCount), int(CTqDeviceData::kOutputs));
    for (int o = 0; o < outputs; ++o) {
        graphcore::ChannelCurves curves;
        graphcore::ComputeChannelCurves(graphcore::ProcessorChannel(m_data, o), zreport::kChannelPlotRate, curves,
                                        zreport::kChannelPlotTop);
        sums.push_back(zreport::ChannelTotal(curves, rule));
    }
    return sums;
}

void TqPrintGraph::Draw(wxDC& dc) { DrawChannelSums(dc, plot, m_node.GetGraphSettings().magnitudeRange, Sums()); }

TqDataPrint::TqDataPrint(CDeviceNode& node, CTqDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Tq), m_data(data) {}

wxString TqDataPrint::PresetText() const {
    return zreport::NumberedPresetText(m_data->presets.GetCurrentPresetIndex(), m_data->GetPresetName());
}

void TqDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::TqInputPage(*m_data, ctx, page.index));
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::TqOutputPage(*m_data, ctx, page.index));
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, ctx); break;
        case zreport::PageSection::SoundPressure:
            DrawPageHeader(dc);
            DrawTables(dc, zreport::TqSoundPressurePage(*m_data));
            break;
    }
}

void TqDataPrint::DrawGraphicPage(wxDC& dc, const zreport::PrintContext& ctx) {
    DrawPageHeader(dc);
    if (ctx.processing) {
        DrawRangeBoxes(dc, m_node);
        {
            TqPrintGraph graph(m_node, *m_data);
            DrawPlotPicture(dc, [&graph](wxDC& mem) { graph.Draw(mem); });
        }
        std::vector<wxString> texts;
        std::vector<double> textX, lineX;
        const int outputs = m_data->GetType() == 65 ? 6 : 4;
        for (int k = 0; k < outputs; ++k) {
            texts.push_back(wxString::Format("Output %d", k + 1));
            textX.push_back(2 + 32 * k);
            lineX.push_back(14 + 32 * k);
        }
        DrawLegend(dc, texts, textX, lineX);
        const NodeGraphSettings& gs = m_node.GetGraphSettings();
        DrawIncludeBox(dc, 48, gs.outputGains != 0, "Include Ouput Gains");
        DrawIncludeBox(dc, 128, gs.outputEqs != 0, "Include Output EQ");
    }
    DrawTables(dc, zreport::TqGraphicTables(*m_data, ctx));
}

void RegisterTqPrint() {
    NodeFactory::RegisterPrint(PrintKind::Tq, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new TqDataPrint(node, dynamic_cast<CTqDeviceData*>(data));
    });
}
