// SPDX-License-Identifier: MIT
#include "app/preset_dialogs.h"
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include "app/dialog_parts.h"
#include "app/window_placement.h"
#include "widgets/name_field.h"
#include "widgets/access.h"

namespace {
// Builds the two-level protection dialogs and the preset name dialog in the same steps: Create
// makes the window, CreateControls fills it, and Settle adds the buttons, the size and the
// position. Validators tie the radio box and the text field to the dialog's public member, which
// is shown when the dialog initialises and written back when OK is accepted. So the caller sets
// the member after construction and before showing the dialog, and reads it after OK.
constexpr int kBorder = 5;

// Call this last, with the dialog's own content already in `top`, so that the buttons come
// underneath. The minimum width has to be set before SetSizeHints, which sizes the window from the
// sizer, and centring needs that final size.
void Settle(wxDialog* dialog, wxSizer* top) {
    top->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
    top->SetMinSize(wxSize(CaptionWidth(dialog), -1));
    dialog->SetSizer(top);
    top->SetSizeHints(dialog);
    CentreOnOwner(dialog);
}
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PresetChangeProtection, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(PresetChangeOEMProtection, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(PresetNewName, wxDialog);

PresetProtectionDialog::PresetProtectionDialog(wxWindow* parent, wxWindowID id, const wxString& lowItem,
                                               const wxString& highItem, const wxString& title, const wxPoint& pos,
                                               const wxSize& size, long style)
    : m_low(lowItem), m_high(highItem) {
    // The two level texts must be stored by now, because Create goes straight on to build the
    // radio box from them.
    Create(parent, id, title, pos, size, style);
}

bool PresetProtectionDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                    const wxSize& size, long style) {
    // Command events from the controls stop at this dialog and do not travel on to its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog")) return false;
    CreateControls();
    return true;
}

void PresetProtectionDialog::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, "Change the protection level for the selected preset:"), 0,
             wxALL, kBorder);
    const wxString items[] = {m_low, m_high};
    m_levels = new wxRadioBox(this, ID_LEVEL, "Protection Level", wxDefaultPosition, wxDefaultSize, 2, items, 1,
                              wxRA_SPECIFY_COLS);
    m_levels->SetSelection(0);
    // The validator keeps the address of `choice`, so the selection set above gives way to it when
    // the dialog opens. With choice = 1 the higher level is shown selected; picking the first item
    // and pressing OK writes 0, while Cancel leaves 1.
    m_levels->SetValidator(wxGenericValidator(&choice));
    top->Add(m_levels, 0, wxEXPAND | wxALL, kBorder);
    Settle(this, top);
}

PresetNewName::PresetNewName(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style) {
    Create(parent, id, title, pos, size, style);
}

bool PresetNewName::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style) {
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style)) return false;
    CreateControls();
    return true;
}

void PresetNewName::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Preset Name");
    auto* caption = new wxStaticText(box->GetStaticBox(), wxID_STATIC, "Insert new preset name:");
    box->Add(caption, 0, wxALL, kBorder);
    m_field = new wxTextCtrl(box->GetStaticBox(), ID_NAME, wxString());
    zwxaccess::Name(m_field, caption->GetLabel());
    m_field->SetMaxLength(kMaxChars);
    KeepDeviceCharacters(m_field);
    // wxFILTER_NONE rejects no text: this validator only carries `name` to and from the field.
    m_field->SetValidator(wxTextValidator(wxFILTER_NONE, &name));
    box->Add(m_field, 0, wxEXPAND | wxALL, kBorder);
    top->Add(box, 0, wxEXPAND | wxALL, kBorder);
    Settle(this, top);
    // The user opens it to type a name: the field has the focus, its old text chosen to be typed over.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
        // The event is not skipped, so the default handler that would fill the controls does not
        // run and the transfer is done here. It must come before SelectAll, or the old name would
        // arrive after the selection was made.
        TransferDataToWindow();
        m_field->SetFocus();
        m_field->SelectAll();
    });
}
