// SPDX-License-Identifier: MIT
#include "app/print_options.h"
#include <wx/cmndata.h>

// Keeps the program's single set of print options and the function that runs the report. The
// printer and page-setup data are made on first request and dropped by Release, after which a
// getter makes new ones with the defaults.
PrintOptions::PrintOptions() = default;
// Defined here because unique_ptr needs the complete wx types to delete them, and the header only
// declares their names.
PrintOptions::~PrintOptions() = default;

void PrintOptions::CreateData() {
    if (!m_printData) {
        m_printData = std::make_unique<wxPrintData>();
        // A4 portrait: the report's pages are laid out for it.
        m_printData->SetPaperId(wxPAPER_A4);
        m_printData->SetOrientation(wxPORTRAIT);
    }
    if (!m_pageSetupData) m_pageSetupData = std::make_unique<wxPageSetupDialogData>(*m_printData);
}

wxPrintData& PrintOptions::GetPrintData() {
    CreateData();
    return *m_printData;
}

wxPageSetupDialogData& PrintOptions::GetPageSetupData() {
    CreateData();
    // Copied on every call, so the page setup follows the current print data, replacing whatever
    // print data SetPageSetupData brought along.
    m_pageSetupData->SetPrintData(*m_printData);
    return *m_pageSetupData;
}

void PrintOptions::SetPrintData(const wxPrintData& data) {
    if (m_printData) *m_printData = data;
}

void PrintOptions::SetPageSetupData(const wxPageSetupDialogData& data) {
    if (m_pageSetupData) *m_pageSetupData = data;
}

void PrintOptions::Release() {
    m_printData.reset();
    m_pageSetupData.reset();
}

PrintOptions& GetPrintOptions() {
    static PrintOptions options;
    return options;
}

namespace {
ReportRunner& Runner() {
    // Created on first use, so registration works even during static initialisation.
    static ReportRunner runner;
    return runner;
}
}  // namespace

void RegisterReportRunner(ReportRunner runner) { Runner() = std::move(runner); }

const ReportRunner& GetReportRunner() { return Runner(); }
