// SPDX-License-Identifier: MIT
#include "app/warning_dialogs.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "app/settings.h"
#include "platform/native.h"

// Builds three warning windows along one path: each Create hands its texts and a wrap width to
// CreateWarning, which lays out the box, the text and the Close button. The device-count warning
// also puts a check box in through AddExtras and writes each click straight into the settings. The
// button and the title bar both end in OnCloseWindow, which hides the window and keeps it for
// reuse.
wxIMPLEMENT_DYNAMIC_CLASS(EditCloseWarningDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(ErrorFwrWarningDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(LineArrayWarningDialog, wxDialog);

namespace {
const char* const kEditCloseBox = "Device disconnection";
const char* const kEditCloseText =
    "A device disconnection has been detected:\nbefore editing any parameter check for the correct connection of "
    "all devices in the network! \n";
const char* const kFirmwareBox = "Connection error";
const char* const kLineArrayText =
    "There is more than one device connected to the network. \nBefore continuing, it is recommended to check that "
    "all the units of the same type, belonging to the same system, have the same settings.\nIn order to do that, "
    "you can recall a common PRESET in all the units to be synchronized or you can use the GROUP and LINK "
    "functions (see ZENDAL Manual for details).";
const char* const kLineArrayCheck = "Open this warning when detecting more than one device connected.";
constexpr int kTextId = 5105;
}  // namespace

const char* const ErrorFwrWarningDialog::kText =
    "Zendal detects a communication error:\n"
    "-  check for the right firmware release on all the connected devices\n"
    "-  check for the right ID assignment on all the connected devices\n";

// Returns false, with no controls made, when the dialog itself can't be created. HasExtras and
// AddExtras reach the derived class even from its constructor, because Create is called in that
// constructor's body; overrides of a class derived further would not be reached there.
bool CommWarningDialog::CreateWarning(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style, const wxString& boxLabel, const wxString& text,
                                      int wrap) {
    // Command events from the controls stop at this dialog and don't climb to the parent window's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog")) return false;
    native::RoleForAccess(this, native::AccessRole::Alert);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, boxLabel);
    box->GetStaticBox()->SetName("groupBox");
    top->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxWindow* inBox = box->GetStaticBox();
    auto* label = new wxStaticText(inBox, kTextId, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // With extras the label joins the box first, to stand above them, and is wrapped only once
    // their width is known. Only `wrap` goes through FromDIP, as AddExtras already answers in
    // pixels: at normal scale, a wrap of 300 and a check box 420 wide give text 420 wide.
    if (HasExtras()) {
        box->Add(label, 0, wxEXPAND | wxALL, 5);
        // A check box does not wrap: the text takes its width where that is wider.
        label->Wrap(std::max(FromDIP(wrap), AddExtras(inBox, box)));
    } else {
        label->Wrap(FromDIP(wrap));
        box->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    }
    auto* buttons = new wxStdDialogButtonSizer;
    // wxID_CANCEL lets the Escape key work as this button, and the button sizer places its buttons
    // only in Realize.
    buttons->AddButton(new wxButton(inBox, wxID_CANCEL, "&Close", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    "button"));
    buttons->Realize();
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);
    // Fits the window to its contents and makes that its least size, so the size passed in gives
    // way. Centring comes after, to reckon with the final size.
    top->SetSizeHints(this);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &CommWarningDialog::OnCloseButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CommWarningDialog::OnCloseWindow, this);
    return true;
}

// Close sends the close event, so hiding stays in one place.
void CommWarningDialog::OnCloseButton(wxCommandEvent&) { Close(); }

// Hidden, not destroyed: the next occasion shows the same window again.
void CommWarningDialog::OnCloseWindow(wxCloseEvent&) { Hide(); }

EditCloseWarningDialog::EditCloseWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, caption, pos, size, style);
}

bool EditCloseWarningDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style) {
    if (!CreateWarning(parent, id, caption, pos, size, style, kEditCloseBox, kEditCloseText, 300)) return false;
    // It comes while an edit dialog runs modal, and must take its Close then.
    native::OutsideModalGrab(this);
    return true;
}

ErrorFwrWarningDialog::ErrorFwrWarningDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, caption, pos, size, style);
}

bool ErrorFwrWarningDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style) {
    return CreateWarning(parent, id, caption, pos, size, style, kFirmwareBox, kText, 350);
}

LineArrayWarningDialog::LineArrayWarningDialog(wxWindow* parent, CSettings* settings, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style) {
    Create(parent, settings, id, caption, pos, size, style);
}

// The settings are stored before the window is built because AddExtras reads them during the
// build. The pointer is borrowed: it may be null, else it must stay valid as long as the box can
// be clicked.
bool LineArrayWarningDialog::Create(wxWindow* parent, CSettings* settings, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style) {
    m_settings = settings;
    return CreateWarning(parent, id, caption, pos, size, style, wxString(), kLineArrayText, 300);
}

// Returns the check box's best width without its borders, which CreateWarning uses as the least
// wrap width of the text.
int LineArrayWarningDialog::AddExtras(wxWindow* boxWindow, wxStaticBoxSizer* box) {
    box->Add(5, 10);
    m_check = new wxCheckBox(boxWindow, kCheckId, kLineArrayCheck, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "check");
    // Ticked for exactly 1: any other value, or no settings, shows it clear.
    m_check->SetValue(m_settings && m_settings->deviceCountWarning == 1);
    box->Add(m_check, 0, wxEXPAND | wxALL, 5);
    box->Add(5, 5);
    m_check->Bind(wxEVT_CHECKBOX, &LineArrayWarningDialog::OnCheck, this);
    return m_check->GetBestSize().x;
}

// Takes effect at the click, so closing the window undoes nothing; without settings the tick
// changes only the box.
void LineArrayWarningDialog::OnCheck(wxCommandEvent&) {
    if (m_settings) m_settings->deviceCountWarning = m_check->GetValue() ? 1 : 0;
}
