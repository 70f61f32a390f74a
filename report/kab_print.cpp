// SPDX-License-Identifier: MIT
#include "report/kab_print.h"

#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "report/core/kab_pages.h"
#include "report/core/print_plot_setup.h"
#include "report/print_page_parts.h"

using namespace printparts;

// Prints an amplifier's input, output and graphic pages. DrawSection picks the tables for a
// section, or goes to the graphic page, where a KabdspPrintGraph computes one summed curve per
// output from the device data and the include switches. The graph copies the settings but only
// refers to the data, so it must not outlive them. Snapshot hands a run its own copy of the data,
// and RegisterKabdspPrint tells the node factory how to make the live object.
KabdspPrintGraph::KabdspPrintGraph(const NodeGraphSettings& graph, CKabdspDeviceData& data, bool processingShown)
    : m_graph(graph), m_data(data), m_processing(processingShown) {}

std::vector<zwxPointList> KabdspPrintGraph::Sums() {
    const NodeGraphSettings& gs = m_graph;
    zreport::ChannelSumRule rule;
    rule.inputEq = gs.inputEqs != 0;
    rule.processing = m_processing;
    rule.outputEq = gs.outputEqs != 0;
    rule.outputGains = gs.outputGains != 0;
    std::vector<zwxPointList> sums;
    // The cap keeps the loop within kChannels if the stored count is larger; a count of zero gives
    // no curves.
    const int outputs = std::min(int(m_data.outputCount), int(CKabdspDeviceData::kChannels));
    for (int o = 0; o < outputs; ++o) {
        graphcore::ChannelBlocks blocks = graphcore::AmplifierChannel(m_data, o);
        // An output with no input of the same number has no input EQ to add. With two inputs and
        // four outputs, outputs 0 and 1 keep theirs and 2 and 3 do not. Only the pointers in the
        // local blocks are cleared, not the device's bands.
        if (o >= m_data.inputCount)
            for (CParEq*& band : blocks.inEq) band = nullptr;
        graphcore::ChannelCurves curves;
        graphcore::ComputeChannelCurves(blocks, zreport::kChannelPlotRate, curves, zreport::kChannelPlotTop);
        sums.push_back(zreport::ChannelTotal(curves, rule));
    }
    return sums;
}

void KabdspPrintGraph::Draw(wxDC& dc, const wxRect& area) {
    DrawChannelSums(dc, area, plot, m_graph.magnitudeRange, Sums());
}

KabdspDataPrint::KabdspDataPrint(CDeviceNode& node, CKabdspDeviceData* data)
    : FamilyDataPrint(node, data, PrintKind::Kabdsp), m_data(data) {}

// The base is built first and takes over the copy, so AnyData() already returns it here. The cast
// holds because the object was handed in as a CKabdspDeviceData.
KabdspDataPrint::KabdspDataPrint(const KabdspDataPrint& live, std::unique_ptr<CKabdspDeviceData> copy)
    : FamilyDataPrint(live, std::unique_ptr<CDeviceData>(copy.release())),
      m_data(static_cast<CKabdspDeviceData*>(AnyData())) {}

std::unique_ptr<DeviceDataPrint> KabdspDataPrint::Snapshot() const {
    if (!m_data) return nullptr;
    // Uses new because the copying constructor is private, out of reach of make_unique.
    return std::unique_ptr<DeviceDataPrint>(new KabdspDataPrint(*this, std::make_unique<CKabdspDeviceData>(*m_data)));
}

wxString KabdspDataPrint::PresetText() const {
    return zreport::NumberedPresetText(m_data->presets.GetCurrentPresetIndex(), m_data->GetPresetName());
}

void KabdspDataPrint::DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& s) {
    switch (page.section) {
        case zreport::PageSection::Input:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::KabInputPage(*m_data, s.ctx, page.index), s.ctx);
            break;
        case zreport::PageSection::Output:
            DrawPageHeader(dc, s);
            DrawTables(dc, zreport::KabOutputPage(*m_data, s.ctx, page.index), s.ctx);
            break;
        case zreport::PageSection::GlobalGraphic: DrawGraphicPage(dc, s); break;
        default: break;
    }
}

void KabdspDataPrint::DrawGraphicPage(wxDC& dc, const PrintSubject& s) {
    DrawPageHeader(dc, s);
    DrawRangeBoxes(dc, s.graph.magnitudeRange);
    {
        // A preset that hides the processing prints each channel's first crossover filter and
        // the input EQ only.
        KabdspPrintGraph graph(s.graph, *m_data, s.ctx.processing);
        DrawPlot(dc, [&graph](wxDC& page, const wxRect& area) { graph.Draw(page, area); });
    }
    if (zreport::IsFourChannelKab(m_data->GetType()))
        DrawLegend(dc, {"Channel 1", "Channel 2", "Channel 3", "Channel 4"}, {2, 42, 82, 122}, {22, 62, 102, 142});
    else
        DrawLegend(dc, {"Channel 1", "Channel 2"}, {2, 42}, {22, 62});
    DrawIncludeBox(dc, 28, s.graph.inputEqs != 0, "Include Input Static EQ");
    // These two switches act on parts of the curve that are drawn only with the processing shown,
    // so their boxes go with it.
    if (s.ctx.processing) {
        DrawIncludeBox(dc, 73, s.graph.outputGains != 0, "Include Ouput Gains");
        DrawIncludeBox(dc, 128, s.graph.outputEqs != 0, "Include Output EQ");
    }
    DrawTables(dc, zreport::KabGraphicTables(*m_data, s.ctx), s.ctx);
}

void RegisterKabdspPrint() {
    NodeFactory::RegisterPrint(PrintKind::Kabdsp, [](CDeviceNode& node, CDeviceData* data) -> INodePrint* {
        // Data of another type becomes null here; DrawPage then draws nothing and Snapshot returns
        // null.
        return new KabdspDataPrint(node, dynamic_cast<CKabdspDeviceData*>(data));
    });
}
