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
    TqPrintGraph(CDeviceNode& node, CTqDeviceData& data);
    void Draw(wxDC& dc);
    std::vector<zwxPointList> Sums();
    PrintGraphicPlot plot;

private:
    CDeviceNode& m_node;
    CTqDeviceData& m_data;
};

class TqDataPrint : public FamilyDataPrint {
public:
    TqDataPrint(CDeviceNode& node, CTqDeviceData* data);

private:
    void DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) override;
    wxString PresetText() const override;
    void DrawGraphicPage(wxDC& dc, const zreport::PrintContext& ctx);

    CTqDeviceData* m_data;
};

void RegisterTqPrint();
