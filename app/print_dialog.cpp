// SPDX-License-Identifier: MIT
#include "app/print_dialog.h"
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "app/dialog_parts.h"
#include "app/print_options.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "widgets/access.h"

// Lets the user choose one device or all of them, the channel data and the graphic, and keeps the
// print options in step with the controls. The constructor applies the starting state once, so the
// options and the page count are set before the dialog is shown; after that each control's handler
// ends in Apply. Apply copies the controls into m_state, writes the options from it and counts the
// pages. OnButton uses that count to decide whether OK may close the dialog.
const char* const DevicePrintDialog::kPagesPrefix = "Pages to Print: ";

// The device table and the options are held by reference and must outlive the dialog. The list is
// filled before Apply, which takes an empty lineIds to mean that there are no devices; the window
// is fitted last, when its content is complete.
DevicePrintDialog::DevicePrintDialog(wxWindow* parent, int mode, DeviceNodeTable& devices, PrintOptions& options,
                                     wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                     long style)
    : m_devices(devices), m_options(options), m_mode(mode) {
    CreateOwnDialog(this, parent, id, title, pos, size, style);
    CreateControls();
    FillDevices();
    Apply();
    FitAtLeast(this, size);
}

void DevicePrintDialog::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* select = new wxStaticBoxSizer(wxHORIZONTAL, this, "Select Device(s)");
    m_list = new wxListBox(select->GetStaticBox(), ID_DEVICES, wxDefaultPosition, FromDIP(wxSize(240, 110)), 0,
                           nullptr, wxLB_SINGLE);
    zwxaccess::Name(m_list, select->GetStaticBox()->GetLabel());
    select->Add(m_list, 1, wxEXPAND | wxALL, 5);
    select->Add(5, 5, 0);
    m_all = new wxCheckBox(select->GetStaticBox(), ID_PRINT_ALL, "Print All");
    select->Add(m_all, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(select, 1, wxEXPAND | wxALL, 5);

    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, "Print Informations");
    m_pages = new wxStaticText(info->GetStaticBox(), ID_PAGES, kPagesPrefix, wxDefaultPosition, wxDefaultSize,
                               wxALIGN_CENTRE_HORIZONTAL);
    info->Add(m_pages, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The position is the value: dataSelection receives 0 for input, 1 for output and 2 for all
    // data, so reordering these texts changes what gets printed.
    const wxString choices[] = {"&Print Only Input Channel(s)", "&Print Only Output Channel(s)", "&Print All Data"};
    m_data = new wxRadioBox(info->GetStaticBox(), ID_DATA, "Data Print", wxDefaultPosition, wxDefaultSize, 3, choices,
                            1, wxRA_SPECIFY_COLS);
    zwxaccess::Name(m_data, m_data->GetLabel());  // each choice read by the box's caption
    info->Add(m_data, 0, wxEXPAND | wxALL, 5);
    m_graphic = new wxCheckBox(info->GetStaticBox(), ID_GRAPHIC, "Print Global Graphic");
    m_graphic->SetValue(true);
    info->Add(m_graphic, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(info, 0, wxEXPAND | wxALL, 5);

    column->Add(OkCancelRow(this, "&OK", "&Cancel"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);

    m_list->Bind(wxEVT_LISTBOX, &DevicePrintDialog::OnDevice, this);
    m_all->Bind(wxEVT_CHECKBOX, &DevicePrintDialog::OnPrintAll, this);
    m_data->Bind(wxEVT_RADIOBOX, &DevicePrintDialog::OnChoice, this);
    m_graphic->Bind(wxEVT_CHECKBOX, &DevicePrintDialog::OnChoice, this);
    Bind(wxEVT_BUTTON, &DevicePrintDialog::OnButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &DevicePrintDialog::OnButton, this, wxID_CANCEL);
}

void DevicePrintDialog::FillDevices() {
    for (size_t i = 0; CDeviceNode* node = m_devices.GetNodeAt(i); ++i) {
        m_list->Append(node->GetTitle(wxString()));
        // Entry n belongs to list line n. Ids are kept instead of node pointers, so a device can
        // be looked up afresh later.
        m_state.lineIds.push_back(node->GetId());
    }
    // Selecting in code sends no list event, which is why the constructor calls Apply itself.
    if (!m_state.lineIds.empty()) m_list->SetSelection(m_state.selectedLine);
}

void DevicePrintDialog::Apply() {
    m_state.allDevices = m_all->GetValue();
    m_state.dataSelection = m_data->GetSelection();
    m_state.globalGraphic = m_graphic->GetValue();
    zprint::WriteChoice(m_state, m_devices, m_options);
    // Counted after the options are written: the pages follow the new choice.
    const int pages = zprint::CountPages(m_state, m_devices);
    // With no devices the label is blank and the count 0. A count of 3 gives "Pages to Print: 3"
    // and pageCount 3; a negative count leaves both as they were.
    if (m_state.lineIds.empty()) {
        m_pages->SetLabel(wxString());
        m_options.pageCount = 0;
    } else if (pages >= 0) {
        m_pages->SetLabel(kPagesPrefix + wxString::Format("%d", pages));
        m_options.pageCount = pages;
    }
    Layout();
}

void DevicePrintDialog::OnDevice(wxCommandEvent&) {
    const int line = m_list->GetSelection();
    // When nothing is selected the last chosen line stays in force.
    if (line != wxNOT_FOUND) m_state.selectedLine = line;
    Apply();
}

void DevicePrintDialog::OnPrintAll(wxCommandEvent&) {
    // The list is only greyed, so its selection is still there when "Print All" is unticked.
    m_list->Enable(!m_all->GetValue());
    Apply();
}

void DevicePrintDialog::OnChoice(wxCommandEvent&) { Apply(); }

void DevicePrintDialog::OnButton(wxCommandEvent& event) {
    Apply();
    // A choice that makes no page would end in silence: say so, and let the user choose again.
    if (event.GetId() == wxID_OK && !m_state.lineIds.empty() && m_options.pageCount < 1) {
        Services().Message(NothingToPrintText(), GetTitle(), IServices::IconInfo);
        return;
    }
    // Skipping hands the button on to wxDialog's own handling, which closes the dialog.
    event.Skip();
}

wxString DevicePrintDialog::NothingToPrintText() const {
    if (m_state.allDevices) return "The devices have nothing to print.";
    // The line's device, wherever discovery has put it in the list since.
    const size_t line = size_t(m_state.selectedLine);
    // The cast turns a negative line into a huge number, so one comparison covers both ends. A
    // device that has left the table gives null and the general wording below.
    const CDeviceNode* node = line < m_state.lineIds.size() ? m_devices.FindNode(m_state.lineIds[line]) : nullptr;
    return (node ? node->GetTitle(wxString()) : wxString("The device")) + " has nothing to print.";
}
