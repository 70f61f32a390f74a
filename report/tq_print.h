// SPDX-License-Identifier: MIT
// The processors' part of the printed report: a page per input and per pair of outputs, the
// global graphic with properties, routing and ganging, and the sound-pressure page.
#pragma once
#include "report/family_print.h"
#include "report/print_plot.h"

class CDeviceNode;
class CTqDeviceData;

// Per output: both crossover filters [+ output EQ] [+ output gain], by the node's switches.
class TqPrintGraph {
public:
    TqPrintGraph(const NodeGraphSettings& graph, CTqDeviceData& data);
    void Draw(wxDC& dc, const wxRect& area);
    std::vector<zwxPointList> Sums();
    PrintGraphicPlot plot;

private:
    NodeGraphSettings m_graph;
    CTqDeviceData& m_data;
};

class TqDataPrint : public FamilyDataPrint {
public:
    TqDataPrint(CDeviceNode& node, CTqDeviceData* data);
    std::unique_ptr<DeviceDataPrint> Snapshot() const override;

private:
    TqDataPrint(const TqDataPrint& live, std::unique_ptr<CTqDeviceData> copy);
    void DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& subject) override;
    wxString PresetText() const override;
    void DrawGraphicPage(wxDC& dc, const PrintSubject& subject);

    CTqDeviceData* m_data;
};

void RegisterTqPrint();
