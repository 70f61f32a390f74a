// SPDX-License-Identifier: MIT
// The loudspeakers' part of the printed report: input, output and global-graphic pages of every
// Vorn and Merix type.
#pragma once
#include "report/family_print.h"

class CVornDeviceData;

class VornDataPrint : public FamilyDataPrint {
public:
    VornDataPrint(CDeviceNode& node, CVornDeviceData* data);
    std::unique_ptr<DeviceDataPrint> Snapshot() const override;

private:
    VornDataPrint(const VornDataPrint& live, std::unique_ptr<CVornDeviceData> copy);
    void DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& subject) override;
    wxString PresetText() const override;
    void DrawGraphicPage(wxDC& dc, const PrintSubject& subject);

    CVornDeviceData* m_data;
};

// Makes every loudspeaker node build a VornDataPrint.
void RegisterVornPrint();
