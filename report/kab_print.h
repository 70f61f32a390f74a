// The amplifiers' part of the printed report: a page per pair of inputs and of outputs, and the
// global graphic with the device properties.
#pragma once
#include "report/device_print.h"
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

class KabdspDataPrint : public DeviceDataPrint {
public:
    KabdspDataPrint(CDeviceNode& node, CKabdspDeviceData* data);
    int GetPageCount() override;
    void DrawPage(wxDC& dc, int page) override;

private:
    void DrawPageHeader(wxDC& dc);
    void DrawGraphicPage(wxDC& dc);

    CDeviceNode& m_node;
    CKabdspDeviceData* m_data;
};

void RegisterKabdspPrint();
