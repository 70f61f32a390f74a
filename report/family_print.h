// What the three families' print objects share: their page list by family and type, the page
// header, and a page index turned into a section of that list before the family draws it.
#pragma once
#include "model/node/nodefactory.h"
#include "report/core/print_pages.h"
#include "report/device_print.h"

class CDeviceData;
class CDeviceNode;

class FamilyDataPrint : public DeviceDataPrint {
public:
    int GetPageCount() override;
    void DrawPage(wxDC& dc, int page) override;

protected:
    FamilyDataPrint(CDeviceNode& node, CDeviceData* data, PrintKind family);
    virtual void DrawSection(wxDC& dc, const zreport::PageRef& page, const zreport::PrintContext& ctx) = 0;
    // The text after "- Preset: " in the header.
    virtual wxString PresetText() const = 0;
    void DrawPageHeader(wxDC& dc);

    CDeviceNode& m_node;

private:
    CDeviceData* m_anyData;
    PrintKind m_family;
};
