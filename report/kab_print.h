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
    KabdspPrintGraph(CDeviceNode& node, CKabdspDeviceData& data, bool processingShown);
    void Draw(wxDC& dc);
    std::vector<zwxPointList> Sums();
    PrintGraphicPlot plot;

private:
    CDeviceNode& m_node;
    CKabdspDeviceData& m_data;
    bool m_processing;
};

class KabdspDataPrint : public FamilyDataPrint {
public:
    KabdspDataPrint(CDeviceNode& node, CKabdspDeviceData* data);

private:
    void DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) override;
    wxString PresetText() const override;
    void DrawGraphicPage(wxDC& dc, const zreport::PrintContext& ctx);

    CKabdspDeviceData* m_data;
};

void RegisterKabdspPrint();
