#include "app/preset_dialogs.h"
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include "app/dialog_parts.h"
#include "widgets/name_field.h"

namespace {
constexpr int kBorder = 5;

void Settle(wxDialog* dialog, wxSizer* top) {
    top->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
    top->SetMinSize(wxSize(CaptionWidth(dialog), -1));
    dialog->SetSizer(top);
    top->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}
}  // namespace

PresetProtectionDialog::PresetProtectionDialog(wxWindow* parent, wxWindowID id, const wxString& lowItem,
                                               const wxString& highItem, const wxString& title, const wxPoint& pos,
                                               const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, title, pos, size, style, "dialog");
    CreateControls(lowItem, highItem);
}

void PresetProtectionDialog::CreateControls(const wxString& lowItem, const wxString& highItem) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, "Change the protection level for the selected preset:"), 0,
             wxALL, kBorder);
    const wxString items[] = {lowItem, highItem};
    m_levels = new wxRadioBox(this, ID_LEVEL, "Protection Level", wxDefaultPosition, wxDefaultSize, 2, items, 1,
                              wxRA_SPECIFY_COLS);
    m_levels->SetSelection(0);
    m_levels->SetValidator(wxGenericValidator(&choice));
    top->Add(m_levels, 0, wxEXPAND | wxALL, kBorder);
    Settle(this, top);
}

PresetNewName::PresetNewName(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, title, pos, size, style);
    CreateControls();
}

void PresetNewName::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Preset Name");
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, "Insert new preset name:"), 0, wxALL, kBorder);
    m_field = new wxTextCtrl(box->GetStaticBox(), ID_NAME, wxString());
    m_field->SetMaxLength(kMaxChars);
    KeepDeviceCharacters(m_field);
    m_field->SetValidator(wxTextValidator(wxFILTER_NONE, &name));
    box->Add(m_field, 0, wxEXPAND | wxALL, kBorder);
    top->Add(box, 0, wxEXPAND | wxALL, kBorder);
    Settle(this, top);
    // The user opens it to type a name: the field has the focus, its old text chosen to be typed over.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        TransferDataToWindow();
        m_field->SetFocus();
        m_field->SelectAll();
    });
}
