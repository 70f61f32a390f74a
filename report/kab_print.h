// SPDX-License-Identifier: MIT
// The amplifiers' part of the printed report: a page per pair of inputs and of outputs, and the
// global graphic with the device properties.
#pragma once
#include "report/family_print.h"
#include "report/print_plot.h"

class CDeviceNode;
class CKabdspDeviceData;

// Per output: crossover 1 [+ the input EQ of the same input]; with the processing shown also
// crossover 2 [+ output EQ] [+ output gain], by the node's include switches.
class KabdspPrintGraph {
public:
    KabdspPrintGraph(const NodeGraphSettings& graph, CKabdspDeviceData& data, bool processingShown);
    void Draw(wxDC& dc, const wxRect& area);
    std::vector<zwxPointList> Sums();
    PrintGraphicPlot plot;

private:
    NodeGraphSettings m_graph;
    CKabdspDeviceData& m_data;
    bool m_processing;
};

class KabdspDataPrint : public FamilyDataPrint {
public:
    KabdspDataPrint(CDeviceNode& node, CKabdspDeviceData* data);
    std::unique_ptr<DeviceDataPrint> Snapshot() const override;

private:
    KabdspDataPrint(const KabdspDataPrint& live, std::unique_ptr<CKabdspDeviceData> copy);
    void DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& subject) override;
    wxString PresetText() const override;
    void DrawGraphicPage(wxDC& dc, const PrintSubject& subject);

    CKabdspDeviceData* m_data;
};

void RegisterKabdspPrint();
