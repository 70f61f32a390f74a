// SPDX-License-Identifier: MIT
// The printed device report's writer: a frame never shown that owns the page layout, draws the
// footer of every page and hands the body to the print object of the device owning the page.
// Each run makes one and keeps it until exit: its preview frame is its child.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/frame.h>
#include "report/core/page_geometry.h"

class wxDC;
class wxPrintData;
class wxReportObj;
class DeviceNodeTable;
class DeviceDataPrint;

struct wxReportSection {
    std::vector<std::unique_ptr<wxReportObj>> objects;   // deleted when the section ends
    int previous = -1;
    int number = 0;
};

class wxReportWriter : public wxFrame {
public:
    // Takes a copy of what the print options choose of `devices` (the main frame's list): each
    // device's data, identity and pages as they are now. The page count is theirs and stays.
    wxReportWriter(wxWindow* parent, DeviceNodeTable* devices, const wxString& title, const wxPoint& pos,
                   const wxSize& size);
    ~wxReportWriter() override;

    int GetPageCount() const { return m_layout.pageCount; }
    // 1-based; 0 or beyond the count changes nothing.
    void SetCurrentPage(unsigned page);
    wxReportLayout& PageLayout() { return m_layout; }
    void SetDateFormat(const wxString& format) { m_dateFormat = format; }
    void SetDate(const wxDateTime& when) { m_dateText = when.Format(m_dateFormat); }
    const wxString& DateText() const { return m_dateText; }

    int BeginSection();
    void EndSection();
    int SectionCount() const { return int(m_sections.size()); }

    // The current page: footer, then the owning device's page.
    void PrintPage(wxDC& dc);
    void DrawFooter(wxDC& dc);

    void Print();
    void Preview();

    // The paper in tenths of millimetres: the print data's paper, else its size; empty when
    // neither is known.
    static wxSize PaperSizeOf(const wxPrintData& data);
    // The layout takes this paper (tenths of millimetres), portrait; empty keeps it.
    void SetPaper(const wxSize& tenthsMm);

    // The print data a run starts from: the options' copy turned to the layout's orientation.
    wxPrintData RunPrintData() const;

    // Takes again the copy of each device whose pages would differ now (`devices` is looked up
    // by id each time, so a device that left it is never touched); one that left keeps its last
    // pages, marked offline. True when a page changed. Does nothing while the pages are held.
    bool TakeCurrentPages();
    // A print run holds its pages from its start to its end, whatever the devices do meanwhile.
    void HoldPages(bool hold) { m_held = hold; }
    bool PagesHeld() const { return m_held; }

    // The devices of the run, each with its pages.
    struct RunDevice {
        int id = 0;
        std::unique_ptr<DeviceDataPrint> print;
        int pages = 0;
        std::string seen;   // the live print object's fingerprint when copied
        std::vector<bool> random;   // its bytes that differ from take to take
        bool gone = false;
    };
    const std::vector<RunDevice>& Devices() const { return m_run; }

private:
    DeviceNodeTable* m_devices = nullptr;
    bool m_held = false;
    std::vector<RunDevice> m_run;
    wxReportLayout m_layout;
    std::vector<wxReportSection> m_sections;
    int m_current = -1;
    wxString m_dateFormat;
    wxString m_dateText;
};

// The newest writer and the layout the print pages place their objects on: that of the writer
// drawing a page, else the newest's; null before the first run.
wxReportWriter* NewestReportWriter();
wxReportLayout* NewestReportLayout();
