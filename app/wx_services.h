// The toolkit side of the services facade: message boxes, the one progress dialog, work run
// later on the main thread and the busy cursor. Installed by the application at start.
#pragma once
#include "model/services.h"

class wxProgressDialog;

class WxServices : public IServices {
public:
    ~WxServices() override;
    void Message(const wxString& text, const wxString& caption, Icon icon) override;
    bool AskYesNo(const wxString& text, const wxString& caption) override;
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
