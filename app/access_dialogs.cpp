// SPDX-License-Identifier: MIT
#include "app/access_dialogs.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "app/dialog_parts.h"
#include "model/files/options.h"
#include "model/services.h"
#include "widgets/access.h"

namespace {
// Password dialogs that share one way of building fields, refusing an entry and closing, and the
// banners that name a mode level. Each dialog runs CreateBase, CreateControls and Settle in that
// order, because children need an existing window and centring needs the final size. OK or Enter
// leads to a check in zaccess. A wrong entry shows a message and leaves the dialog open, while an
// accepted one ends through Finish with wxID_OK, which is how the caller learns of it.
const char* const kControlCaption = "Password Control";
const char* const kStoredLabel =
    "User Password will be stored in each remote device.\nPassword will be required to change Lock Level Modes.";
// Limits the typed length and also sets the width of the fields.
constexpr int kPasswordChars = 12;
constexpr int kBorder = 5;

// A banner: one label inside nested sizers.
void BuildBanner(wxPanel* panel, const wxString& text, bool labelEnabled) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new wxStaticText(panel, wxID_STATIC, text);
    if (!labelEnabled) label->Enable(false);
    inner->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    panel->SetSizer(outer);
    outer->Fit(panel);
    // It only shows: no Tab stop (wx would make a panel without a control in it one).
    panel->SetCanFocus(false);
}
}  // namespace

// ---------------------------------------------------------------- shared

bool PasswordDialogBase::CreateBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                    const wxSize& size, long style) {
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return wxDialog::Create(parent, id, title, pos, size, style);
}

wxTextCtrl* PasswordDialogBase::MakeField(wxWindow* parent, wxWindowID id, bool preset) {
    // A preset field opens with the placeholder instead of blank, and the dialogs select it whole
    // so that typing replaces it. Without wxTE_PROCESS_ENTER the field would send no Enter event,
    // and the Enter handlers would never run.
    auto* field = new wxTextCtrl(parent, id, preset ? zaccess::PasswordPlaceholder() : wxString(), wxDefaultPosition,
                                 wxDefaultSize, wxTE_PASSWORD | wxTE_RIGHT | wxTE_PROCESS_ENTER);
    field->SetMaxLength(kPasswordChars);
    // Twelve masked characters in view.
    field->SetMinSize(wxSize(field->GetTextExtent(wxString(wxUniChar(0x25CF), kPasswordChars + 1)).x + 40, -1));
    return field;
}

wxSizer* PasswordDialogBase::MakeButtons(wxWindowID okId) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, okId, "OK");
    ok->SetDefault();
    row->Add(ok, 0, wxALL, kBorder);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, kBorder);
    // The event is not skipped, so Finish alone decides how the dialog ends. Escape also arrives
    // here, as a click on the cancel id.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); }, wxID_CANCEL);
    return row;
}

// Lays out label, field and buttons for the dialogs with a single entry. The click on OK and Enter
// in the field run the same check, so a dialog supplies its rule once. The label doubles as the
// field's accessible name.
wxTextCtrl* PasswordDialogBase::BuildOneField(const wxString& label, wxWindowID fieldId, wxWindowID okId,
                                              bool preset, const std::function<void()>& check) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALL, kBorder);
    wxTextCtrl* field = MakeField(this, fieldId, preset);
    zwxaccess::Name(field, label);
    top->Add(field, 0, wxEXPAND | wxALL, kBorder);
    top->Add(MakeButtons(okId), 0, wxALIGN_CENTER_HORIZONTAL);
    // The title bar shows the whole title.
    top->Add(CaptionWidth(this), 0);
    SetSizer(top);
    field->SetFocus();
    field->SelectAll();
    // Both handlers hold their own copy of check, so the caller's function object may be gone by
    // the time they run.
    Bind(wxEVT_BUTTON, [check](wxCommandEvent&) { check(); }, okId);
    // Bound on the field: its id may be the dialog's own.
    field->Bind(wxEVT_TEXT_ENTER, [check](wxCommandEvent&) { check(); });
    return field;
}

// The message comes first and the field is prepared after it, so the focus is back in the field
// for the next try. ChangeValue, unlike SetValue, sends no text event.
void PasswordDialogBase::Refuse(wxTextCtrl* field) {
    Services().Message("Password Incorrect !", kControlCaption, IServices::IconError);
    field->ChangeValue(zaccess::PasswordPlaceholder());
    field->SetFocus();
    field->SelectAll();
}

void PasswordDialogBase::Finish(int code) {
    // EndModal is valid only while ShowModal runs. A dialog shown otherwise just records the code
    // and stays on screen; its owner reads the code and closes it.
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}

void PasswordDialogBase::Settle() {
    // SetSizeHints fits the dialog to its contents, so centring has to follow it.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// ---------------------------------------------------------------- set or remove the lock

NewUserPassword::NewUserPassword(wxWindow* parent, COptions& options, bool online, wxWindowID id,
                                 const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_options(options), m_online(online) {
    CreateBase(parent, id, title, pos, size, style);
    CreateControls();
    Settle();
}

void NewUserPassword::CreateControls() {
    const bool lockOn = m_options.lock != 0;
    // Replaces the title given to the constructor. A set lock also makes the field open with the
    // placeholder; without a lock it opens blank.
    SetTitle(lockOn ? "Enter Password" : "Enter New Password");
    m_field = BuildOneField(kStoredLabel, ID_FIELD, ID_OK, lockOn, [this] { CheckAndStore(); });
}

bool NewUserPassword::CheckAndStore() {
    // One call judges the entry and applies it, and m_result keeps the answer. Wrong leaves the
    // dialog open and returns false; Removed and Set both go on to close it with OK.
    m_result = zaccess::ApplyLockEntry(m_options, m_field->GetValue());
    switch (m_result) {
        case zaccess::LockChange::Wrong:
            Refuse(m_field);
            return false;
        case zaccess::LockChange::Removed:
            // Only the notice depends on m_online; the options have been handled by then in either
            // case.
            if (m_online)
                Services().Message("Password in each not locked connected device will be removed", kControlCaption,
                                   IServices::IconWarning);
            break;
        case zaccess::LockChange::Set:
            if (m_online)
                Services().Message("This password will be stored in each connected device not Locked",
                                   kControlCaption, IServices::IconWarning);
            break;
    }
    Finish(wxID_OK);
    return true;
}

// ---------------------------------------------------------------- confirm a lock level

UserPassword::UserPassword(wxWindow* parent, const COptions& options, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : m_options(options) {
    CreateBase(parent, id, title, pos, size, style);
    CreateControls();
    Settle();
}

void UserPassword::CreateControls() {
    const bool lockOn = m_options.lock != 0;
    SetTitle(lockOn ? "Enter Password" : "Enter New Password");
    m_field = BuildOneField(kStoredLabel, ID_FIELD, ID_OK, lockOn, [this] { CheckPassword(); });
}

// Only confirms: the options are const here and nothing is stored. True means that the dialog has
// finished with OK.
bool UserPassword::CheckPassword() {
    // Without a lock there is no password to confirm with, and nothing to say.
    if (!m_options.lock) return false;
    if (!zaccess::LevelChangeAccepted(m_options, m_field->GetValue())) {
        Refuse(m_field);
        return false;
    }
    Finish(wxID_OK);
    return true;
}

// ---------------------------------------------------------------- change the password

ChangeUserPassword::ChangeUserPassword(wxWindow* parent, COptions& options, bool online, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_options(options), m_online(online) {
    CreateBase(parent, id, title, pos, size, style);
    CreateControls();
    Settle();
}

void ChangeUserPassword::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    // Columns count from 0: label, a 5 pixel gap, field. Only the field takes up extra width.
    grid->AddGrowableCol(2);
    // Tab follows the order of creation, so both fields are made before the buttons: old, new, OK,
    // Cancel.
    m_old = MakeField(this, ID_OLD, true);
    m_new = MakeField(this, ID_NEW, false);
    const struct { const char* label; wxTextCtrl* field; } rows[] = {
        {"Old User Password:", m_old},
        {"New User Password:", m_new},
    };
    for (const auto& r : rows) {
        grid->Add(new wxStaticText(this, wxID_STATIC, r.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
        zwxaccess::Name(r.field, r.label);
        grid->Add(5, 5);
        grid->Add(r.field, 0, wxEXPAND | wxALL, kBorder);
    }
    top->Add(grid, 0, wxEXPAND | wxALL, kBorder);
    top->Add(MakeButtons(ID_OK), 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    m_old->SetFocus();
    m_old->SelectAll();
    // Enter in the old field only moves on to the new one; Enter in the new field acts like OK.
    Bind(wxEVT_TEXT_ENTER, &ChangeUserPassword::OnOldEnter, this, ID_OLD);
    Bind(wxEVT_TEXT_ENTER, &ChangeUserPassword::OnConfirm, this, ID_NEW);
    Bind(wxEVT_BUTTON, &ChangeUserPassword::OnConfirm, this, ID_OK);
}

// Only reports a mismatch. It leaves the fields alone, so callers follow a false answer with
// ResetFields.
bool ChangeUserPassword::CheckOldPassword() {
    if (zaccess::UserPasswordMatches(m_options, m_old->GetValue())) return true;
    Services().Message("Password Incorrect !", kControlCaption, IServices::IconError);
    return false;
}

// Unlike Refuse this handles two fields: the new entry is emptied and has to be typed again, and
// the focus returns to the old one.
void ChangeUserPassword::ResetFields() {
    m_new->ChangeValue(wxString());
    m_old->ChangeValue(zaccess::PasswordPlaceholder());
    m_old->SetFocus();
    m_old->SelectAll();
}

void ChangeUserPassword::OnOldEnter(wxCommandEvent&) {
    if (CheckOldPassword())
        m_new->SetFocus();
    else
        ResetFields();
}

void ChangeUserPassword::OnConfirm(wxCommandEvent&) {
    // Checked again even after Enter in the old field, because that text may have been edited
    // since, or OK clicked without Enter.
    if (!CheckOldPassword()) {
        ResetFields();
        return;
    }
    // Stored before the dialog ends, so the options are up to date when ShowModal returns.
    StoreNewPassword();
    Finish(wxID_OK);
}

void ChangeUserPassword::StoreNewPassword() {
    zaccess::ChangeUserPassword(m_options, m_old->GetValue(), m_new->GetValue());
    if (m_online)
        Services().Message("Password will be changed in each not locked connected device.", kControlCaption,
                           IServices::IconWarning);
}

// ---------------------------------------------------------------- advanced code

AdvancedModePassword::AdvancedModePassword(wxWindow* parent, const COptions& options, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_options(options) {
    CreateBase(parent, id, title, pos, size, style);
    CreateControls();
    Settle();
}

void AdvancedModePassword::CreateControls() {
    // The preset is fixed at true, so this field opens with the placeholder whether or not a lock
    // is set.
    m_field = BuildOneField("Enter Advanced Mode Password:", ID_FIELD, ID_OK, true, [this] { CheckCode(); });
}

// Accepting changes no option here; the caller acts on the return code.
bool AdvancedModePassword::CheckCode() {
    if (!zaccess::AdvancedCodeAccepted(m_options, m_field->GetValue())) {
        Refuse(m_field);
        return false;
    }
    Finish(wxID_OK);
    return true;
}

// ---------------------------------------------------------------- banners

AdvancedPanel::AdvancedPanel(wxWindow* parent, wxWindowID id) : OwnLook<wxPanel>(parent, id) {
    // False disables the label, which shows this banner's text greyed, unlike the two below.
    BuildBanner(this, "Supervisor Mode Level", false);
}

FactoryPanel::FactoryPanel(wxWindow* parent, wxWindowID id) : OwnLook<wxPanel>(parent, id) {
    BuildBanner(this, "Factory Mode Level", true);
}

RDpanel::RDpanel(wxWindow* parent, wxWindowID id) : OwnLook<wxPanel>(parent, id) {
    // A single ampersand in a label marks a shortcut letter, so it is doubled to appear: the
    // banner reads "R&D Full Edit Mode".
    BuildBanner(this, "R&&D Full Edit Mode", true);
}
