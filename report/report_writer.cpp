#include "report/report_writer.h"
#include <wx/cmndata.h>
#include <wx/dc.h>
#include "app/print_options.h"
#include "model/node/nodetable.h"
#include "report/device_print.h"
#include "report/report_obj.h"

using namespace zreport;

namespace {
wxReportWriter* g_newest = nullptr;
}  // namespace

wxReportWriter* NewestReportWriter() { return g_newest; }
wxReportLayout* NewestReportLayout() { return g_newest ? &g_newest->PageLayout() : nullptr; }

wxReportWriter::wxReportWriter(wxWindow* parent, DeviceNodeTable* devices, const wxString& title, const wxPoint& pos,
                               const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), m_devices(devices) {
    m_layout.pageCount = GetPrintOptions().pageCount;
    m_layout.dateText = &m_dateText;
    g_newest = this;
}

wxReportWriter::~wxReportWriter() {
    GetPrintOptions().Release();
    if (g_newest == this) g_newest = nullptr;
    while (!m_sections.empty()) EndSection();
}

void wxReportWriter::SetCurrentPage(unsigned page) { zreport::SetCurrentPage(m_layout, page); }

int wxReportWriter::BeginSection() {
    wxReportSection section;
    section.previous = m_current;
    section.number = int(m_sections.size());
    m_sections.push_back(std::move(section));
    m_current = int(m_sections.size()) - 1;
    return m_current;
}

void wxReportWriter::EndSection() {
    if (m_sections.empty()) return;
    m_sections.pop_back();
    m_current = int(m_sections.size()) - 1;
}

void wxReportWriter::DrawFooter(wxDC& dc) {
    const wxFont font(kFooterPointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    for (const FooterElement& e : kFooter) {
        wxReportObj obj(e.x, 0, e.width, e.boxHeight);
        switch (e.item) {
        case FooterItem::Rule:
            obj.SetLine(-1, -1, 1);
            break;
        case FooterItem::Product:
            obj.SetText("Zendal");
            obj.SetFont(font);
            break;
        case FooterItem::PageNumber:
            obj.SetPageNumber("Page");
            obj.SetFont(font);
            obj.rightAligned = true;
            break;
        case FooterItem::Date:
            obj.SetDate();
            obj.SetFont(font);
            obj.rightAligned = true;
            break;
        }
        obj.SetLayout(&m_layout);
        obj.SetCurrentPosition(e.x, FooterY(m_layout, e.above));
        obj.Draw(dc);
    }
}

void wxReportWriter::PrintPage(wxDC& dc) {
    BeginSection();
    SetDateFormat("%d.%m.%Y  %H:%M");
    SetDate(wxDateTime::Now());
    DrawFooter(dc);
    const PrintOptions& options = GetPrintOptions();
    std::vector<DeviceDataPrint*> prints;
    std::vector<int> counts;
    for (size_t i = 0; m_devices && m_devices->GetNodeAt(i); ++i) {
        CDeviceNode* node = m_devices->GetNodeAt(i);
        auto* print = dynamic_cast<DeviceDataPrint*>(node->GetPrint());
        prints.push_back(print);
        counts.push_back(print ? print->GetPageCount() : 0);
    }
    const PageOwner owner = LocatePage(counts, options.allDevices, options.devicePosition, m_layout.currentPage);
    if (owner.device >= 0 && prints[size_t(owner.device)]) prints[size_t(owner.device)]->DrawPage(dc, owner.localPage);
    EndSection();
}

wxPrintData wxReportWriter::RunPrintData() const {
    wxPrintData data = GetPrintOptions().GetPrintData();
    data.SetOrientation(m_layout.pageWidth > m_layout.pageHeight ? wxLANDSCAPE : wxPORTRAIT);
    return data;
}
