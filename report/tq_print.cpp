// SPDX-License-Identifier: MIT
#include "report/tq_print.h"

#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/print_plot_setup.h"
#include "report/core/tq_pages.h"
#include "report/print_page_parts.h"

using namespace printparts;

// Prints the processors' pages from the live data or from a copy that the print object owns.
// DrawSection picks the tables for a page's section, and the global graphic adds a plot, whose
// curves TqPrintGraph sums per output from the node's graph switches. Snapshot makes the owning
// copy, so that a page can be drawn without the live device. RegisterTqPrint has to run before a
// node can get its print object from here.
TqPrintGraph::TqPrintGraph(const NodeGraphSettings& graph, CTqDeviceData& data) : m_graph(graph), m_data(data) {}

std::vector<zwxPointList> TqPrintGraph::Sums() {
    const NodeGraphSettings& gs = m_graph;
    zreport::ChannelSumRule rule;
    // Fixed, since DrawGraphicPage builds this graph only when the preset shows its processing.
    rule.processing = true;
    rule.outputEq = gs.outputEqs != 0;
    rule.outputGains = gs.outputGains != 0;
    std::vector<zwxPointList> sums;
    // The device's own count is capped at kOutputs, so o stays below that bound.
    const int outputs = std::min(int(m_data.outputCount), int(CTqDeviceData::kOutputs));
    for (int o = 0; o < outputs; ++o) {
        graphcore::ChannelCurves curves;
        graphcore::ComputeChannelCurves(graphcore::ProcessorChannel(m_data, o), zreport::kChannelPlotRate, curves,
                                        zreport::kChannelPlotTop);
        sums.push_back(zreport::ChannelTotal(curves, rule));
    }
    return sums;
}

void TqPrintGraph::Draw(wxDC& dc, const wxRect& area) {
    DrawChannelSums(dc, area, plot, m_graph.magnitudeRange, Sums());
}

TqDataPrint::TqDataPrint(CDeviceNode& node, CTqDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Tq), m_data(data) {}

// The base takes ownership of the copy and is initialised before m_data, which is then read back
// from it. m_data therefore points into this object's own data, not the live one's.
TqDataPrint::TqDataPrint(const TqDataPrint& live, std::unique_ptr<CTqDeviceData> copy)
    : FamilyDataPrint(live, std::unique_ptr<CDeviceData>(copy.release())),
      m_data(static_cast<CTqDeviceData*>(AnyData())) {}

std::unique_ptr<DeviceDataPrint> TqDataPrint::Snapshot() const {
    // The registration's dynamic_cast gives null for data of another family; there is then nothing
    // to copy.
    if (!m_data) return nullptr;
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<DeviceDataPrint>(new TqDataPrint(*this, std::make_unique<CTqDeviceData>(*m_data)));
}

wxString TqDataPrint::PresetText() const {
    return zreport::NumberedPresetText(m_data->presets.GetCurrentPresetIndex(), m_data->GetPresetName());
}

void TqDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& s) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::TqInputPage(*m_data, s.ctx, page.index), s.ctx);
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::TqOutputPage(*m_data, s.ctx, page.index), s.ctx);
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, s); break;
        case zreport::PageSection::SoundPressure:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::TqSoundPressurePage(*m_data), s.ctx);
            break;
    }
}

void TqDataPrint::DrawGraphicPage(wxDC& dc, const PrintSubject& s) {
    const zreport::PrintContext& ctx = s.ctx;
    DrawPageHeader(dc, s);
    // A preset that hides the processing leaves the page its tables only.
    if (ctx.processing) {
        DrawRangeBoxes(dc, s.graph.magnitudeRange);
        {
            TqPrintGraph graph(s.graph, *m_data);
            DrawPlot(dc, [&graph](wxDC& page, const wxRect& area) { graph.Draw(page, area); });
        }
        std::vector<wxString> texts;
        std::vector<double> textX, lineX;
        // Type 65 gets six entries, other types four, 32 apart: "Output 2" has its text at 2 + 32
        // = 34 and its line at 14 + 32 = 46.
        const int outputs = m_data->GetType() == 65 ? 6 : 4;
        for (int k = 0; k < outputs; ++k) {
            texts.push_back(wxString::Format("Output %d", k + 1));
            textX.push_back(2 + 32 * k);
            lineX.push_back(14 + 32 * k);
        }
        DrawLegend(dc, texts, textX, lineX);
        const NodeGraphSettings& gs = s.graph;
        DrawIncludeBox(dc, 48, gs.outputGains != 0, "Include Ouput Gains");
        DrawIncludeBox(dc, 128, gs.outputEqs != 0, "Include Output EQ");
    }
    DrawTables(dc, zreport::TqGraphicTables(*m_data, ctx), ctx);
}

void RegisterTqPrint() {
    NodeFactory::RegisterPrint(PrintKind::Tq, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        return new TqDataPrint(node, dynamic_cast<CTqDeviceData*>(data));
    });
}
