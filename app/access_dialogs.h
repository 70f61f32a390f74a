// SPDX-License-Identifier: MIT
// The password dialogs of the user lock and the advanced mode, and the banners that name the
// advanced level on the "Secure Lock" page. Entries are masked and never logged or shown.
#pragma once
#include <functional>
#include <wx/dialog.h>
#include <wx/panel.h>
#include "app/core/access.h"
#include "widgets/own_look.h"

class COptions;
class wxTextCtrl;

// What the four password dialogs share: masked fields of at most 12 characters that report
// Enter, the "Password Incorrect !" refusal, and an end that also works without a modal run.
class PasswordDialogBase : public wxDialog {
public:
    // The end with `code`, modal or not.
    void Finish(int code);

protected:
    PasswordDialogBase() = default;
    bool CreateBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);
    wxTextCtrl* MakeField(wxWindow* parent, wxWindowID id, bool preset);
    // A row with "OK" (id `okId`) and "Cancel".
    wxSizer* MakeButtons(wxWindowID okId);
    // A label, one field and the button row; `check` runs on Enter in the field and on "OK".
    wxTextCtrl* BuildOneField(const wxString& label, wxWindowID fieldId, wxWindowID okId, bool preset,
                              const std::function<void()>& check);
    // Tells the user and puts the placeholder back into `field`, selected for typing over.
    void Refuse(wxTextCtrl* field);
    void Settle();
};

// Sets the lock with a new password, or removes it with the password.
class NewUserPassword : public PasswordDialogBase {
public:
    enum { kWindowId = 10620, ID_FIELD = 10621, ID_OK = 10622 };
    NewUserPassword(wxWindow* parent, COptions& options, bool online, wxWindowID id = kWindowId,
                    const wxString& title = "User Password", const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(150, 90), long style = wxDEFAULT_DIALOG_STYLE);
    // Run by Enter in the field and by "OK"; ends with OK when the entry was taken.
    bool CheckAndStore();
    zaccess::LockChange Result() const { return m_result; }
    wxTextCtrl* Field() const { return m_field; }

private:
    void CreateControls();
    COptions& m_options;
    bool m_online;
    wxTextCtrl* m_field = nullptr;
    zaccess::LockChange m_result = zaccess::LockChange::Wrong;
};

// Confirms a lock-level change with the password.
class UserPassword : public PasswordDialogBase {
public:
    enum { kWindowId = 10600, ID_FIELD = 10601, ID_OK = 10602 };
    UserPassword(wxWindow* parent, const COptions& options, wxWindowID id = kWindowId,
                 const wxString& title = "User Password", const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(150, 90), long style = wxDEFAULT_DIALOG_STYLE);
    bool CheckPassword();
    wxTextCtrl* Field() const { return m_field; }

private:
    void CreateControls();
    const COptions& m_options;
    wxTextCtrl* m_field = nullptr;
};

// Replaces the user password after a check of the old one.
class ChangeUserPassword : public PasswordDialogBase {
public:
    enum { kWindowId = 10630, ID_OLD = 10631, ID_NEW = 10632, ID_OK = 10633 };
    ChangeUserPassword(wxWindow* parent, COptions& options, bool online, wxWindowID id = kWindowId,
                       const wxString& title = "Change User Password", const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(150, 90), long style = wxDEFAULT_DIALOG_STYLE);
    bool CheckOldPassword();
    void StoreNewPassword();
    wxTextCtrl* OldField() const { return m_old; }
    wxTextCtrl* NewField() const { return m_new; }

private:
    void CreateControls();
    void OnOldEnter(wxCommandEvent& event);
    void OnConfirm(wxCommandEvent& event);
    void ResetFields();
    COptions& m_options;
    bool m_online;
    wxTextCtrl* m_old = nullptr;
    wxTextCtrl* m_new = nullptr;
};

// Opens the advanced mode with the code of the options' advanced level.
class AdvancedModePassword : public PasswordDialogBase {
public:
    // The field shares the dialog's id.
    enum { kWindowId = 10640, ID_FIELD = 10640, ID_OK = 10642 };
    AdvancedModePassword(wxWindow* parent, const COptions& options, wxWindowID id = kWindowId,
                         const wxString& title = "Enter Advanced Mode Password", const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE);
    bool CheckCode();
    wxTextCtrl* Field() const { return m_field; }

private:
    void CreateControls();
    const COptions& m_options;
    wxTextCtrl* m_field = nullptr;
};

// The banners of the advanced levels 1, 2 and 3.
class AdvancedPanel : public OwnLook<wxPanel> {
public:
    explicit AdvancedPanel(wxWindow* parent, wxWindowID id = wxID_ANY);
};
class FactoryPanel : public OwnLook<wxPanel> {
public:
    explicit FactoryPanel(wxWindow* parent, wxWindowID id = wxID_ANY);
};
class RDpanel : public OwnLook<wxPanel> {
public:
    explicit RDpanel(wxWindow* parent, wxWindowID id = wxID_ANY);
};
