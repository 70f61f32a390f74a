#include "report/family_print.h"

#include "app/print_options.h"
#include "model/families/devicedata.h"
#include "model/node/devicenode.h"
#include "report/print_page_parts.h"

FamilyDataPrint::FamilyDataPrint(CDeviceNode& node, CDeviceData* data, PrintKind family)
    : m_node(node), m_anyData(data), m_family(family) {
    InitLayout();
}

int FamilyDataPrint::GetPageCount() {
    const PrintOptions& o = GetPrintOptions();
    return zreport::PrintPageCount(m_family, m_node.GetType(), o.dataSelection, o.globalGraphic);
}

void FamilyDataPrint::DrawPage(wxDC& dc, int page) {
    const PrintOptions& o = GetPrintOptions();
    const auto pages = zreport::PrintPages(m_family, m_node.GetType(), o.dataSelection, o.globalGraphic);
    if (!m_anyData || page < 0 || size_t(page) >= pages.size()) return;
    DrawSection(dc, pages[size_t(page)], printparts::FamilyContext(m_node, m_anyData->GetPresetType()));
}

void FamilyDataPrint::DrawPageHeader(wxDC& dc) {
    printparts::DrawPageHeader(dc, m_node, m_anyData->GetDeviceName(), PresetText());
}
