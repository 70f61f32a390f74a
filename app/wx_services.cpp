// SPDX-License-Identifier: MIT
#include "app/wx_services.h"
#include "app/window_placement.h"
#include "platform/native.h"
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace {
// Room a title bar takes beside its caption: the window menu, the close box and margins.
constexpr int kTitleBarExtra = 128;

// The window that asks: the innermost modal run's dialog (no other takes input), else the one
// the user works in (it holds the keyboard focus), else the main window. A question belongs to
// it, so a window manager keeps the question in front of it. The focus alone does not tell
// while a question just answered is going: it may still hold it, or nothing does yet.
wxWindow* AskingWindow() {
    if (wxWindow* run = InnermostModalRun()) return run;
    if (wxWindow* focus = wxWindow::FindFocus())
        if (wxWindow* top = wxGetTopLevelParent(focus); top && top->IsShown()) return top;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
}  // namespace

CaptionedMessageDialog::CaptionedMessageDialog(const wxString& text, const wxString& caption, long style)
    : wxGenericMessageDialog(AskingWindow(), text, caption, style) {
    // Escape and the close box answer No where there is no Cancel: wx would take them for Yes,
    // the box's affirmative answer.
    if ((style & wxYES_NO) && !(style & wxCANCEL)) SetEscapeId(wxID_NO);
    // The answer Return gives is the one the focus is on.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        e.Skip();
        // Given once it shows: what GTK's object of the window read before, it reads again then.
        native::RoleForAccess(this, native::AccessRole::Alert);
        if (wxWindow* answer = GetDefaultItem()) answer->SetFocus();
    });
}

void CaptionedMessageDialog::AddMessageDialogDetails(wxSizer* sizer) {
    wxClientDC dc(this);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    sizer->Add(dc.GetTextExtent(GetTitle()).x + kTitleBarExtra, 0);
}

WxServices::~WxServices() { ProgressEnd(); }

namespace {
long IconStyle(IServices::Icon icon) {
    switch (icon) {
        case IServices::IconInfo: return wxICON_INFORMATION;
        case IServices::IconWarning: return wxICON_WARNING;
        case IServices::IconError: return wxICON_ERROR;
        case IServices::IconQuestion: return wxICON_QUESTION;
    }
    return 0;
}
}  // namespace

void WxServices::Message(const wxString& text, const wxString& caption, Icon icon) {
    CaptionedMessageDialog dlg(text, caption, wxOK | IconStyle(icon));
    dlg.ShowModal();
}

IServices::Answer WxServices::AskYesNoCancel(const wxString& text, const wxString& caption, Icon icon) {
    CaptionedMessageDialog dlg(text, caption, wxYES_NO | wxCANCEL | wxNO_DEFAULT | IconStyle(icon));
    switch (dlg.ShowModal()) {
        case wxID_YES: return AnswerYes;
        case wxID_NO: return AnswerNo;
        default: return AnswerCancel;
    }
}

bool WxServices::AskYesNo(const wxString& text, const wxString& caption, Icon icon) {
    CaptionedMessageDialog dlg(text, caption, wxYES_NO | wxNO_DEFAULT | IconStyle(icon));
    return dlg.ShowModal() == wxID_YES;
}

void WxServices::ProgressBegin(const wxString& title, const wxString& text, int maximum) {
    ProgressEnd();
    m_progress = new wxProgressDialog(title, text, maximum > 0 ? maximum : 100,
                                      wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                      wxPD_APP_MODAL | wxPD_AUTO_HIDE);
}

bool WxServices::ProgressUpdate(int value, const wxString& text) {
    if (!m_progress) return true;
    if (value < 0) return m_progress->Pulse(text);
    return m_progress->Update(value, text);
}

void WxServices::ProgressEnd() {
    if (!m_progress) return;
    m_progress->Destroy();
    m_progress = nullptr;
}

void WxServices::CallAfter(std::function<void()> fn) {
    if (wxTheApp) wxTheApp->CallAfter(std::move(fn));
}

void WxServices::BeginBusy() { wxBeginBusyCursor(); }

void WxServices::EndBusy() {
    if (wxIsBusy()) wxEndBusyCursor();
}
