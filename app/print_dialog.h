// SPDX-License-Identifier: MIT
// The question before the report is printed or previewed: which device (or all), which channel
// data, whether with the global graphic. Every change goes into the print options at once,
// with the number of pages it makes.
#pragma once
#include <wx/dialog.h>
#include "app/core/file_commands.h"

class DeviceNodeTable;
class PrintOptions;
class wxCheckBox;
class wxListBox;
class wxRadioBox;
class wxStaticText;

class DevicePrintDialog : public wxDialog {
public:
    static constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    enum {
        kWindowId = 10009,
        ID_DEVICES = 10018,
        ID_PRINT_ALL = 10031,
        ID_PAGES = 5105,
        ID_DATA = 10057,
        ID_GRAPHIC = 10095,
    };
    static const char* const kPagesPrefix;   // "Pages to Print: "

    // `mode`: 0 print, 1 preview; kept for the caller.
    DevicePrintDialog(wxWindow* parent, int mode, DeviceNodeTable& devices, PrintOptions& options,
                      wxWindowID id = kWindowId, const wxString& title = "Print device",
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = kStyle);

    int GetMode() const { return m_mode; }
    const zprint::PrintDialogState& GetState() const { return m_state; }

private:
    void CreateControls();
    void FillDevices();
    // The options as the controls stand, then the pages they make.
    void Apply();
    void OnDevice(wxCommandEvent& event);
    void OnPrintAll(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    wxString NothingToPrintText() const;

    DeviceNodeTable& m_devices;
    PrintOptions& m_options;
    int m_mode;
    zprint::PrintDialogState m_state;
    wxListBox* m_list = nullptr;
    wxCheckBox* m_all = nullptr;
    wxStaticText* m_pages = nullptr;
    wxRadioBox* m_data = nullptr;
    wxCheckBox* m_graphic = nullptr;
};
