// SPDX-License-Identifier: MIT
#include "app/info_popup.h"
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "model/node/devicenode.h"
#include "platform/native.h"
#include "widgets/access.h"

wxIMPLEMENT_DYNAMIC_CLASS(InfoTransientPopup, wxPopupTransientWindow);

namespace {
const char* const kLabels[InfoTransientPopup::kRows] = {"Type:",   "Name:",       "Preset:", "Group:",
                                                        "Status:", "Connection:", "ID:"};
const char* const kCaption = "Device infos";
}  // namespace

InfoTransientPopup::InfoTransientPopup(wxWindow* parent, CDeviceNode* node, wxWindowID id, const wxPoint&,
                                       const wxSize&, long)
    : wxPopupTransientWindow(parent, wxBORDER_NONE), m_node(node) {
    SetId(id);
    CreateControls();
    // Read as the program's dialogs are, by its caption.
    native::RoleForAccess(this, native::AccessRole::Dialog);
    zwxaccess::Name(this, kCaption);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers()) {
            DismissAndNotify();
            if (m_returnTo && !m_returnTo->IsBeingDeleted()) m_returnTo->SetFocus();
        } else
            e.Skip();
    });
    Centre(wxBOTH);
}

void InfoTransientPopup::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // GTK draws no double border; a simple one keeps the borderless popup apart from what lies below.
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    m_panel = panel;
    outer->Add(panel, 1, wxEXPAND | wxALL, 5);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, kCaption);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (int row = 0; row < kRows; ++row) {
        // "Status:" and "ID:" stand left, the other labels right.
        const bool left = row == 4 || row == 6;
        auto* label = new wxStaticText(box->GetStaticBox(), wxID_STATIC, kLabels[row]);
        grid->Add(label, 0, (left ? wxALIGN_LEFT : wxALIGN_RIGHT) | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_values[row] = new wxStaticText(box->GetStaticBox(), wxID_STATIC, wxString());
        grid->Add(m_values[row], 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    box->Add(grid, 0, wxEXPAND);
    inner->Add(box, 1, wxEXPAND);
    panel->SetSizer(inner);
    SetSizer(outer);
    UpdateTexts();
    panel->Fit();
    Fit();
}

void InfoTransientPopup::Popup(wxWindow* focus) {
    // GTK gives the keys to a shown popup's own focus widget; a panel of texts alone is none, so
    // the keys went nowhere.
    m_panel->SetCanFocus(true);
    m_returnTo = FindFocus();
    wxPopupTransientWindow::Popup(focus ? focus : m_panel);
    // GTK tells no popup shown, as it tells a dialog: what it shows is told, as the status line
    // tells news.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(GetParent()));
    if (frame && frame->GetStatusBar())
        native::AnnounceForAccess(frame->GetStatusBar(), wxString(kCaption) + ": " + Facts(", "));
}

wxString InfoTransientPopup::Facts(const wxString& between) const {
    wxString facts;
    for (int row = 0; row < kRows; ++row) facts << (row ? between : wxString()) << kLabels[row] << " " << GetValue(row);
    return facts;
}

void InfoTransientPopup::UpdateTexts() {
    if (!m_node) return;
    const wxString values[kRows] = {m_node->GetTypeName(),  m_node->GetDeviceName(), m_node->GetCurrentPresetLabel(),
                                    m_node->GetGroupLabel(), m_node->GetLockText(),   m_node->GetStateText(),
                                    m_node->GetIdText()};
    for (int row = 0; row < kRows; ++row) m_values[row]->SetLabel(values[row]);
}

wxString InfoTransientPopup::GetValue(int row) const {
    return row >= 0 && row < kRows && m_values[row] ? m_values[row]->GetLabel() : wxString();
}
