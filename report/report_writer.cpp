// SPDX-License-Identifier: MIT
#include "report/report_writer.h"
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/math.h>
#include <wx/paper.h>
#include "app/print_options.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "report/device_print.h"
#include "report/report_obj.h"

using namespace zreport;

namespace {
// Keeps the copies of the devices that a report run prints, refreshes them and draws one page at a
// time. The constructor takes the first copies and fixes each device's page count from them; later
// refreshes accept a copy only with that same count, so a page number keeps its owner. PrintPage
// draws the footer, finds the owner of the current page from the counts and lets that device's
// copy draw the body. Two pointers at file level tell the print pages whose layout to use, a
// writer in the middle of a page coming before the newest.
wxReportWriter* g_newest = nullptr;
wxReportWriter* g_drawing = nullptr;
}  // namespace

wxReportWriter* NewestReportWriter() { return g_newest; }
wxReportLayout* NewestReportLayout() {
    wxReportWriter* w = g_drawing ? g_drawing : g_newest;
    return w ? &w->PageLayout() : nullptr;
}

wxReportWriter::wxReportWriter(wxWindow* parent, DeviceNodeTable* devices, const wxString& title, const wxPoint& pos,
                               const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    const PrintOptions& options = GetPrintOptions();
    for (size_t i = 0; devices && devices->GetNodeAt(i); ++i) {
        if (!options.allDevices && int(i) != options.devicePosition) continue;
        RunDevice d;
        d.id = devices->GetNodeAt(i)->GetId();
        // -1 means not counted yet, so the first TakeCurrentPages accepts a copy of any length.
        d.pages = -1;
        m_run.push_back(std::move(d));
    }
    m_devices = devices;
    TakeCurrentPages();
    for (RunDevice& d : m_run) {
        // A device that gave no copy gets 0 pages and owns none; from here on a copy with pages is
        // turned away for it.
        d.pages = d.print ? d.print->GetPageCount() : 0;
        m_layout.pageCount += d.pages;
    }
    // The layout points at this member, so a later SetDate shows in it without another call.
    m_layout.dateText = &m_dateText;
    const wxPrintData paper = GetPrintOptions().GetPrintData();
    SetPaper(PaperSizeOf(paper));
    g_newest = this;
}

namespace {
// A device's stored form writes its names with random filler bits: the bytes that differ between
// takes of the same data are left out of the comparison, and remembered. `learn` takes it three
// times to find them; otherwise once, with what was found before.
std::string Steady(const DeviceDataPrint& live, std::vector<bool>& random, bool learn) {
    std::string a = live.Fingerprint();
    // With another length the byte positions no longer match, so the old mask is dropped and
    // learned afresh.
    if (random.size() != a.size()) {
        random.assign(a.size(), false);
        learn = true;
    }
    // A filler byte that comes out equal in all three takes is missed here. Found positions are
    // only added to, so a later closer look can still catch it.
    if (learn) {
        const std::string b = live.Fingerprint(), c = live.Fingerprint();
        if (b.size() == a.size() && c.size() == a.size())
            for (size_t i = 0; i < a.size(); ++i) random[i] = random[i] || a[i] != b[i] || a[i] != c[i];
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (random[i]) a[i] = 0;
    return a;
}
// What was stored before, with the filler found since left out as well.
std::string MaskedLike(std::string bytes, const std::vector<bool>& random) {
    // Bounded by both lengths, because the mask may have been reset for a fingerprint of another
    // size.
    for (size_t i = 0; i < bytes.size() && i < random.size(); ++i)
        if (random[i]) bytes[i] = 0;
    return bytes;
}
}  // namespace

bool wxReportWriter::TakeCurrentPages() {
    if (m_held) return false;
    bool changed = false;
    for (RunDevice& d : m_run) {
        CDeviceNode* node = m_devices ? m_devices->FindNode(d.id) : nullptr;
        const auto* live = node ? dynamic_cast<DeviceDataPrint*>(node->GetPrint()) : nullptr;
        if (!live) {
            // Gone from the list: its last pages stay, saying the unit is offline.
            if (d.print && !d.gone) {
                d.print->MarkGone();
                d.gone = changed = true;
            }
            continue;
        }
        std::string seen = Steady(*live, d.random, d.seen.empty());
        // A device that was gone and is back skips the comparison: it needs a new copy even with
        // equal data, as the old one is marked offline.
        if (d.print && !d.gone) {
            if (seen == d.seen) continue;
            // A difference may be filler not seen before: looked at more closely before it counts.
            seen = Steady(*live, d.random, true);
            // The stored bytes need the wider mask too. If byte 7 was 0x12 then and is 0x34 now,
            // and is found to be filler, both become 0 and the device counts as unchanged.
            d.seen = MaskedLike(d.seen, d.random);
            if (seen == d.seen) continue;
        }
        std::unique_ptr<DeviceDataPrint> copy = live->Snapshot();
        // The page count is the run's: a copy with other pages would shift every later page.
        if (!copy || (d.pages >= 0 && copy->GetPageCount() != d.pages)) continue;
        d.print = std::move(copy);
        d.seen = std::move(seen);
        d.gone = false;
        changed = true;
    }
    return changed;
}

wxSize wxReportWriter::PaperSizeOf(const wxPrintData& data) {
    // Tenths of millimetres in the paper database.
    const wxPrintPaperType* type =
        wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr;
    if (type) return wxSize(type->GetWidth(), type->GetHeight());
    const wxSize mm = data.GetPaperSize();
    // Whole millimetres become tenths: 210 x 297 gives 2100 x 2970.
    return mm.x > 0 && mm.y > 0 ? wxSize(mm.x * 10, mm.y * 10) : wxSize();
}

void wxReportWriter::SetPaper(const wxSize& tenthsMm) {
    zreport::SetPaper(m_layout, tenthsMm.x / 10.0, tenthsMm.y / 10.0);
}

wxReportWriter::~wxReportWriter() {
    GetPrintOptions().Release();
    // Deleting an older writer leaves the newest in place; deleting the newest does not bring an
    // older one back.
    if (g_newest == this) g_newest = nullptr;
    if (g_drawing == this) g_drawing = nullptr;
    while (!m_sections.empty()) EndSection();
}

void wxReportWriter::SetCurrentPage(unsigned page) { zreport::SetCurrentPage(m_layout, page); }

// Returns the index of the new section. With none open, it gets previous -1 and number 0, and the
// call returns 0.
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
        const FooterSpot at = FooterSpotOf(m_layout, e);
        wxReportObj obj(at.x, 0, at.width, e.boxHeight);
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
        obj.SetCurrentPosition(at.x, FooterY(m_layout, e.above));
        obj.Draw(dc);
    }
}

void wxReportWriter::PrintPage(wxDC& dc) {
    BeginSection();
    // The format must be set first, since SetDate turns the time into text at once. Each page thus
    // carries the time at which it was drawn.
    SetDateFormat("%d.%m.%Y  %H:%M");
    SetDate(wxDateTime::Now());
    // Kept so that a page drawn within another gives the outer writer its place back.
    wxReportWriter* const outer = g_drawing;
    g_drawing = this;
    // Drawn before the scale is changed, so the footer keeps its size on small paper.
    DrawFooter(dc);
    std::vector<int> counts;
    for (const RunDevice& d : m_run) counts.push_back(d.pages);
    const PageOwner owner = LocatePage(counts, true, 0, m_layout.currentPage);
    if (owner.device >= 0 && m_run[size_t(owner.device)].print) {
        // A body laid out for A4 shrinks about the top-left margin corner to fit other paper.
        const double s = BodyScale(m_layout);
        double sx = 1, sy = 1;
        dc.GetUserScale(&sx, &sy);
        const wxPoint logical = dc.GetLogicalOrigin(), device = dc.GetDeviceOrigin();
        if (s < 1.0) {
            const int left = int(m_layout.leftMargin * kUnitsPerMm), top = int(m_layout.topMargin * kUnitsPerMm);
            dc.SetUserScale(sx * s, sy * s);
            dc.SetLogicalOrigin(left, top);
            // Keeps the margin corner where it was. With scale 2, both origins 0 and left 100, the
            // device origin becomes 200; logical 100 then maps to (100 - 100) * 2 * s + 200 = 200,
            // as before.
            dc.SetDeviceOrigin(device.x + wxRound((left - logical.x) * sx), device.y + wxRound((top - logical.y) * sy));
        }
        m_run[size_t(owner.device)].print->DrawPage(dc, owner.localPage);
        // Put back whether or not the body was shrunk, so the caller gets its own mapping again.
        dc.SetUserScale(sx, sy);
        dc.SetLogicalOrigin(logical.x, logical.y);
        dc.SetDeviceOrigin(device.x, device.y);
    }
    g_drawing = outer;
    EndSection();
}

wxPrintData wxReportWriter::RunPrintData() const {
    wxPrintData data = GetPrintOptions().GetPrintData();
    data.SetOrientation(m_layout.pageWidth > m_layout.pageHeight ? wxLANDSCAPE : wxPORTRAIT);
    return data;
}
