#include "app/wx_services.h"
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

WxServices::~WxServices() { ProgressEnd(); }

void WxServices::Message(const wxString& text, const wxString& caption, Icon icon) {
    long style = wxOK;
    switch (icon) {
        case IconInfo: style |= wxICON_INFORMATION; break;
        case IconWarning: style |= wxICON_WARNING; break;
        case IconError: style |= wxICON_ERROR; break;
        case IconQuestion: style |= wxICON_QUESTION; break;
    }
    wxMessageBox(text, caption, style, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

bool WxServices::AskYesNo(const wxString& text, const wxString& caption) {
    wxMessageDialog dlg(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, text, caption,
                        wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION);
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
