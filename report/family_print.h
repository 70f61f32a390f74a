// SPDX-License-Identifier: MIT
// What the three families' print objects share: their page list by family and type, the page
// header, and a page index turned into a section of that list before the family draws it.
#pragma once
#include <memory>
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "report/core/print_pages.h"
#include "report/device_print.h"

class CDeviceData;
class CDeviceNode;

// Who a printed page is about and what the user chose to print: read from the node and the
// options at each page of the node's own print object, taken once by a run's copy.
struct PrintSubject {
    int id = 0;
    int type = 0;
    wxString typeName;
    bool offline = false;   // a real device that has dropped off the bus: its last values
    NodeGraphSettings graph;
    zreport::PrintContext ctx;
    int selection = 0;
    bool globalGraphic = true;
};

class FamilyDataPrint : public DeviceDataPrint {
public:
    int GetPageCount() override;
    void DrawPage(wxDC& dc, int page) override;
    std::string Fingerprint() const override;
    void MarkGone() override;

protected:
    FamilyDataPrint(CDeviceNode& node, CDeviceData* data, PrintKind family);
    // A run's copy of `live`, drawing from `copy`.
    FamilyDataPrint(const FamilyDataPrint& live, std::unique_ptr<CDeviceData> copy);
    virtual void DrawSection(wxDC& dc, const zreport::PageRef& page, const PrintSubject& subject) = 0;
    // The text after "- Preset: " in the header.
    virtual wxString PresetText() const = 0;
    void DrawPageHeader(wxDC& dc, const PrintSubject& subject);
    CDeviceData* AnyData() const { return m_anyData; }

private:
    PrintSubject Subject() const;

    CDeviceNode* m_node;   // null in a run's copy
    CDeviceData* m_anyData;
    std::unique_ptr<CDeviceData> m_owned;
    PrintKind m_family;
    std::unique_ptr<PrintSubject> m_frozen;
    CGroupArray m_groups;   // the frozen subject's group names
};
