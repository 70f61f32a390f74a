// The loudspeakers' part of the printed report: input, output and global-graphic pages of every
// Vorn and Merix type.
#pragma once
#include "report/device_print.h"

class CDeviceNode;
class CVornDeviceData;

class VornDataPrint : public DeviceDataPrint {
public:
    VornDataPrint(CDeviceNode& node, CVornDeviceData* data);
    int GetPageCount() override;
    void DrawPage(wxDC& dc, int page) override;

private:
    void DrawPageHeader(wxDC& dc);
    void DrawGraphicPage(wxDC& dc);

    CDeviceNode& m_node;
    CVornDeviceData* m_data;
};

// Makes every loudspeaker node build a VornDataPrint.
void RegisterVornPrint();
