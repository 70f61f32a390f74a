// SPDX-License-Identifier: MIT
// Runs of the printed report: printing through the printer function, the preview in its own
// modeless frame, and the printout that feeds both one page at a time.
#pragma once
#include <functional>
#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/timer.h>

class wxReportWriter;
class DeviceNodeTable;

class Report {
public:
    Report() = default;
    // 2 prints, 1 previews, any other mode does nothing; so does a report without pages.
    void Run(int mode, wxWindow* parent, DeviceNodeTable* devices);

private:
    wxString m_title;
};

class ReportPrintout : public wxPrintout {
public:
    // `job`: the print data a print run hands wx's printer (a copy will do), through which its
    // pages are kept portrait; none for the preview's own pages.
    explicit ReportPrintout(wxReportWriter* writer, const wxPrintData& job = wxPrintData());
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    // One logical unit becomes one screen pixel at the screen's resolution, on paper and in
    // the preview alike.
    void ScaleDC(wxDC& dc);
    // The last print run was given page ranges in the print dialog that hold none of the report's
    // pages, so it printed nothing.
    bool ChoseNoPage() const { return m_choseNoPage; }

private:
    wxReportWriter* m_writer;
    wxPrintData m_job;
    bool m_choseNoPage = false;
};

class ReportPreviewFrame : public wxPreviewFrame {
public:
    ReportPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name);
    // The preview shows what the writer's devices hold now: their pages are looked at while the
    // frame lives and the shown page drawn again when they change.
    void SetWriter(wxReportWriter* writer);
    wxReportWriter* GetWriter() const { return m_writer; }
    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }
    // Takes the devices' values again; true (and the page redrawn) when a page changed.
    bool RefreshPages();
    // How often the shown page was drawn again for a change of the devices.
    int RedrawCount() const { return m_redrawn; }

protected:
    // wx's bar, its pictured buttons and fields read by what they do.
    void CreateControlBar() override;

private:
    int m_redrawn = 0;
    wxReportWriter* m_writer = nullptr;
    wxTimer m_watch;
};

// What a print run asks of the printer: print with its dialog, and what came of it.
struct PrinterOutcome {
    bool printed = false;
    wxPrinterError error = wxPRINTER_NO_ERROR;
    wxPrintData data;   // the printer's resulting settings
};
using ReportPrinter =
    std::function<PrinterOutcome(wxWindow* parent, wxPrintout& printout, const wxPrintDialogData& data)>;
// Empty restores wx's printer.
void SetReportPrinter(ReportPrinter printer);

// Builds the preview over its two printouts; empty restores wx's preview.
using ReportPreviewMaker =
    std::function<wxPrintPreview*(wxPrintout* preview, wxPrintout* printing, wxPrintDialogData* data)>;
void SetReportPreviewMaker(ReportPreviewMaker maker);

// The problem message of a failed print or preview.
extern const char* const kReportProblemText;
// What a print run whose chosen pages hold none of the report's `pageCount` pages says.
wxString NoChosenPageText(int pageCount);

// Print and Preview of the main frame run the report from now on.
void RegisterReportWindows();
