// SPDX-License-Identifier: MIT
#include "report/report_run.h"
#include <wx/dcprint.h>
#include <wx/log.h>
#include "app/main_frame.h"
#include "app/print_options.h"
#include "model/services.h"
#include "platform/native.h"
#include "report/core/printed_pages.h"
#include "report/report_writer.h"
#include "widgets/access.h"

using namespace zreport;

const char* const kReportProblemText =
    "There was a problem with Preview. Maybe the\nactual printer has not been configured correctly?";

wxString NoChosenPageText(int pageCount) {
    return pageCount == 1 ? wxString("None of the pages chosen is in the report, which has one page.")
                          : wxString::Format("None of the pages chosen is in the report, which has pages 1 to %d.",
                                             pageCount);
}

namespace {

PrinterOutcome ToolkitPrinter(wxWindow* parent, wxPrintout& printout, const wxPrintDialogData& data) {
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    PrinterOutcome out;
    out.printed = printer.Print(parent, &printout, true);
    out.error = wxPrinter::GetLastError();
    out.data = printer.GetPrintDialogData().GetPrintData();
    return out;
}

wxPrintPreview* ToolkitPreview(wxPrintout* preview, wxPrintout* printing, wxPrintDialogData* data) {
    return new wxPrintPreview(preview, printing, data);
}

ReportPrinter& Printer() {
    static ReportPrinter printer = ToolkitPrinter;
    return printer;
}

ReportPreviewMaker& PreviewMaker() {
    static ReportPreviewMaker maker = ToolkitPreview;
    return maker;
}

}  // namespace

void SetReportPrinter(ReportPrinter printer) { Printer() = printer ? std::move(printer) : ReportPrinter(ToolkitPrinter); }

void SetReportPreviewMaker(ReportPreviewMaker maker) {
    PreviewMaker() = maker ? std::move(maker) : ReportPreviewMaker(ToolkitPreview);
}

void Report::Run(int mode, wxWindow* parent, DeviceNodeTable* devices) {
    if (mode != 1 && mode != 2) return;
    // Nothing to print: the print dialog has shown the count, and wx's preview cannot
    // run without a page.
    if (GetPrintOptions().pageCount < 1) return;
    // wx's own printing messages stay silent; the user sees only ours.
    wxLogNull quiet;
    auto* writer = new wxReportWriter(parent, devices, m_title, wxPoint(10, 10), wxSize(100, 100));
    if (mode == 2)
        writer->Print();
    else
        writer->Preview();
}

void wxReportWriter::Print() {
    wxPrintDialogData dialogData(RunPrintData());
    ReportPrintout printout(this, dialogData.GetPrintData());
    const PrinterOutcome out = Printer()(this, printout, dialogData);
    if (out.printed) {
        GetPrintOptions().SetPrintData(out.data);
        return;
    }
    // GTK ends a run that has no page to print as cancelled; nobody cancelled it.
    const wxString text = out.error == wxPRINTER_ERROR ? wxString(kReportProblemText)
                          : printout.ChoseNoPage()     ? NoChosenPageText(GetPageCount())
                                                       : wxString("Printing was canceled.");
    Services().Message(text, "Print", IServices::IconInfo);
}

void wxReportWriter::Preview() {
    wxPrintDialogData dialogData(RunPrintData());
    wxPrintPreview* preview =
        PreviewMaker()(new ReportPrintout(this), new ReportPrintout(this, dialogData.GetPrintData()), &dialogData);
    if (!preview || !preview->IsOk()) {
        delete preview;
        Services().Message(kReportProblemText, "Preview", IServices::IconInfo);
        return;
    }
    auto* frame = new ReportPreviewFrame(preview, this, "Print Preview", wxPoint(70, 70), wxSize(640, 480),
                                         wxDEFAULT_FRAME_STYLE, "frame");
    frame->SetWriter(this);
    // wx's preview frame disables every other window unless told otherwise.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Maximize();
    frame->Show();
}

ReportPrintout::ReportPrintout(wxReportWriter* writer, const wxPrintData& job)
    : wxPrintout(wxString()), m_writer(writer), m_job(job) {}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) {
    *minPage = 1;
    *maxPage = m_writer->GetPageCount();
    *selFrom = 1;
    *selTo = m_writer->GetPageCount();
}

void ReportPrintout::OnPreparePrinting() {
    wxPrintout::OnPreparePrinting();
    // The pages are laid out for portrait paper only: a landscape sheet from GTK's print dialog
    // would lose their lower part and the footer.
    native::KeepPagesPortrait(m_job);
    // The pages typed into GTK's print dialog, each printed by its own number; read in the
    // begin-print step of wx's printer, before wx counts them.
    const auto chosen = native::TakeChosenPages(m_job, m_writer->GetPageCount());
    m_choseNoPage = chosen && PrintedPages(*chosen, m_writer->GetPageCount()).empty();
}

void ReportPrintout::OnBeginPrinting() {
    wxPrintout::OnBeginPrinting();
    // The preview renders what the units hold now; a print run takes them once, at its start.
    m_writer->TakeCurrentPages();
    if (!IsPreview()) m_writer->HoldPages(true);
}

void ReportPrintout::OnEndPrinting() {
    if (!IsPreview()) m_writer->HoldPages(false);
    wxPrintout::OnEndPrinting();
}

bool ReportPrintout::HasPage(int page) { return IsReportPage(page, m_writer->GetPageCount()); }

void ReportPrintout::ScaleDC(wxDC& dc) {
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0, dcW = 0, dcH = 0, pageW = 0, pageH = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    dc.GetSize(&dcW, &dcH);
    GetPageSizePixels(&pageW, &pageH);
    const float scale = PrintoutScale(printerX, screenX, dcW, pageW);
    dc.SetUserScale(scale, scale);
}

bool ReportPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    // GTK sets up each page before it is drawn (portrait, above), after wx took the page size
    // from the sheet the print dialog chose.
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc)) {
        int w = 0, h = 0;
        printer->GetSize(&w, &h);
        SetPageSizePixels(w, h);
        SetPaperRectPixels(wxRect(0, 0, w, h));
        printer->GetSizeMM(&w, &h);
        SetPageSizeMM(w, h);
    }
    ScaleDC(*dc);
    // The paper the printer or the preview lays out, which the print dialog may have changed.
    int widthMm = 0, heightMm = 0;
    GetPageSizeMM(&widthMm, &heightMm);
    m_writer->SetPaper(wxSize(widthMm * 10, heightMm * 10));
    m_writer->SetCurrentPage(unsigned(page));
    m_writer->PrintPage(*dc);
    dc->SetUserScale(1.0, 1.0);
    return true;
}

ReportPreviewFrame::ReportPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPreviewFrame(preview, parent, title, pos, size, style, name), m_watch(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RefreshPages(); });
}

void ReportPreviewFrame::CreateControlBar() {
    wxPreviewFrame::CreateControlBar();
    static const struct {
        int id;
        const char* name;
    } kNames[] = {{wxID_PREVIEW_PRINT, "Print"},       {wxID_PREVIEW_FIRST, "First page"},
                  {wxID_PREVIEW_PREVIOUS, "Previous page"}, {wxID_PREVIEW_GOTO, "Page"},
                  {wxID_PREVIEW_NEXT, "Next page"},     {wxID_PREVIEW_LAST, "Last page"},
                  {wxID_PREVIEW_ZOOM_OUT, "Zoom out"},  {wxID_PREVIEW_ZOOM, "Zoom"},
                  {wxID_PREVIEW_ZOOM_IN, "Zoom in"},    {wxID_PREVIEW_CLOSE, "Close"}};
    for (const auto& n : kNames)
        if (wxWindow* control = m_controlBar ? m_controlBar->FindWindow(n.id) : nullptr) zwxaccess::Name(control, n.name);
    // Made before the bar.
    if (m_previewCanvas) zwxaccess::Name(m_previewCanvas, "Preview");
}

void ReportPreviewFrame::SetWriter(wxReportWriter* writer) {
    m_writer = writer;
    // The units' data changes without telling anyone who prints it: looked at twice a second.
    if (m_writer) m_watch.Start(500);
}

bool ReportPreviewFrame::RefreshPages() {
    // Before the frame is initialised there is no page to draw again.
    wxPreviewCanvas* canvas = m_printPreview ? m_printPreview->GetCanvas() : nullptr;
    if (!m_writer || !canvas || !m_writer->TakeCurrentPages()) return false;
    m_printPreview->RenderPage(m_printPreview->GetCurrentPage());
    canvas->Refresh();
    ++m_redrawn;
    return true;
}

void RegisterReportWindows() {
    RegisterReportRunner([](wxWindow* parent, int mode) {
        auto* frame = dynamic_cast<MainFrame*>(parent);
        Report().Run(mode, parent, frame ? &frame->Devices() : nullptr);
    });
}
