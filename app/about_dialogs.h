// SPDX-License-Identifier: MIT
// The Help menu's two dialogs: the about box (product, release, the maker's web site) and the
// question before the PDF manual is opened; and how the manual is opened.
#pragma once
#include <functional>
#include <wx/dialog.h>

class wxHtmlWindow;

class AboutDialog : public wxDialog {
public:
    enum { kWindowId = 10300, ID_HTML = 10301, ID_LINK = 10022 };
    AboutDialog(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "About",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 350),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    wxHtmlWindow* GetHtml() const { return m_html; }
    // The page the HTML view shows.
    static wxString PageSource();
    // The maker's web address and credit line, fixed by the build.
    static wxString MakerUrl();
    static wxString MakerCredit();

private:
    void OnClose(wxCommandEvent& event);

    wxHtmlWindow* m_html = nullptr;
    wxDECLARE_CLASS(AboutDialog);
};

class HelpLauncher : public wxDialog {
public:
    enum { kWindowId = 10200, ID_TEXT = 5105 };
    HelpLauncher(wxWindow* parent, wxWindowID id = kWindowId, const wxString& title = "Help",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    wxDECLARE_CLASS(HelpLauncher);
};

// How the manual reaches the user: whether the desktop knows an application for a file
// extension, and starting it on a file. Tests replace both.
struct HelpOpener {
    std::function<bool(const wxString& extension)> knowsType;
    std::function<bool(const wxString& path)> launch;
};
// The desktop's own (the file-type registry and the default application).
HelpOpener DesktopHelpOpener();
void SetHelpOpener(HelpOpener opener);
const HelpOpener& GetHelpOpener();

// The manual's place: the working directory's "Help" folder.
wxString ManualPath();
// Opens the manual as the Help command does after its question; tells the user what stops it.
void OpenManual(const wxString& path);
