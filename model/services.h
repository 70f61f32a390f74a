// SPDX-License-Identifier: MIT
// What headless code may ask of the user interface. The application installs the wx
// implementation at start; tests install a recording fake. No GUI header behind this.
#pragma once
#include <functional>
#include <wx/string.h>

class IServices {
public:
    enum Icon { IconInfo, IconWarning, IconError, IconQuestion };
    enum Answer { AnswerYes, AnswerNo, AnswerCancel };
    virtual ~IServices() = default;

    // A message box with an OK button.
    virtual void Message(const wxString& text, const wxString& caption, Icon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const wxString& text, const wxString& caption, Icon icon = IconInfo) = 0;
    // A question with Yes, No and Cancel, No the default. Unanswerable (no implementation): Cancel.
    virtual Answer AskYesNoCancel(const wxString& text, const wxString& caption, Icon icon) {
        (void)text, (void)caption, (void)icon;
        return AnswerCancel;
    }

    // A modal progress dialog; Update returns false when the user cancelled.
    virtual void ProgressBegin(const wxString& title, const wxString& text, int maximum) = 0;
    virtual bool ProgressUpdate(int value, const wxString& text) = 0;
    virtual void ProgressEnd() = 0;

    // Runs fn later on the main thread.
    virtual void CallAfter(std::function<void()> fn) = 0;

    // Busy cursor while a long operation runs on the main thread.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
};

// Never null: before an implementation is installed, messages are dropped and questions answer No.
IServices& Services();
// Installs s (not owned); nullptr restores the silent default.
void SetServices(IServices* s);

// The busy cursor for as long as the scope lasts, however it is left.
struct BusyScope {
    BusyScope() { Services().BeginBusy(); }
    ~BusyScope() { Services().EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
