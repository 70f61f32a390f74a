// SPDX-License-Identifier: MIT
// The wx side of the services facade: message boxes, the one progress dialog, work run
// later on the main thread and the busy cursor. Installed by the application at start.
#pragma once
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include "model/services.h"

class wxProgressDialog;

// A message box at least as wide as its caption needs in a title bar: the native one sizes
// itself to its text alone, and a window manager then cuts a longer caption in the middle.
class CaptionedMessageDialog : public wxGenericMessageDialog {
public:
    CaptionedMessageDialog(const wxString& text, const wxString& caption, long style);
    // Builds the box's contents without showing it; for a box that is not shown afterwards
    // (ShowModal builds them itself).
    void LayOut() { DoCreateMsgdialog(); }

protected:
    void AddMessageDialogDetails(wxSizer* sizer) override;
};


class WxServices : public IServices {
public:
    ~WxServices() override;
    void Message(const wxString& text, const wxString& caption, Icon icon) override;
    bool AskYesNo(const wxString& text, const wxString& caption, Icon icon = IconInfo) override;
    Answer AskYesNoCancel(const wxString& text, const wxString& caption, Icon icon) override;
    void ProgressBegin(const wxString& title, const wxString& text, int maximum) override;
    // A negative value pulses the bar; an empty text keeps the shown one.
    bool ProgressUpdate(int value, const wxString& text) override;
    void ProgressEnd() override;
    void CallAfter(std::function<void()> fn) override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    wxProgressDialog* m_progress = nullptr;
};
