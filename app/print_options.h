// SPDX-License-Identifier: MIT
// The program-wide print options: what the device print dialog chose for the report, with the
// printer and page-setup data kept between runs. The report reads them; its print run is
// registered by the report windows at start and missing until then.
#pragma once
#include <functional>
#include <memory>
#include "app/core/file_commands.h"

class wxPrintData;
class wxPageSetupDialogData;
class wxWindow;

class PrintOptions : public zprint::PrintChoice {
public:
    PrintOptions();
    ~PrintOptions();
    PrintOptions(const PrintOptions&) = delete;
    PrintOptions& operator=(const PrintOptions&) = delete;

    // Both created when either is missing.
    wxPrintData& GetPrintData();
    // Both created when missing; the page-setup data takes a copy of the print data.
    wxPageSetupDialogData& GetPageSetupData();
    // Each stored only when its data exists already.
    void SetPrintData(const wxPrintData& data);
    void SetPageSetupData(const wxPageSetupDialogData& data);
    bool HasPrintData() const { return m_printData != nullptr; }
    // Drops the printer and page-setup data (at exit).
    void Release();

private:
    void CreateData();

    std::unique_ptr<wxPrintData> m_printData;
    std::unique_ptr<wxPageSetupDialogData> m_pageSetupData;
};

// The one record of the program.
PrintOptions& GetPrintOptions();

// Prints (mode 2) or previews (mode 1) the report the options describe.
using ReportRunner = std::function<void(wxWindow* parent, int mode)>;
void RegisterReportRunner(ReportRunner runner);
// Null while no report windows are registered.
const ReportRunner& GetReportRunner();
