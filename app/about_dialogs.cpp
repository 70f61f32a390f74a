// SPDX-License-Identifier: MIT
#include "app/about_dialogs.h"
#include "app/dialog_parts.h"
#include <memory>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/html/htmlwin.h>
#include <wx/mimetype.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include "app/core/build_info.h"
#include "model/files/release.h"
#include "model/services.h"
#include "widgets/access.h"
#include "widgets/fonts.h"

// Shows the about box and the question before the manual, and opens the manual. The about box
// fills an HTML view from build values, while the question dialog opens nothing itself. OpenManual
// checks that the file exists, asks the shared HelpOpener whether its extension is known and then
// launches it, stopping with one message at the first step that fails. That opener is one object
// for the whole program, replaced through SetHelpOpener.
wxIMPLEMENT_CLASS(AboutDialog, wxDialog);
wxIMPLEMENT_CLASS(HelpLauncher, wxDialog);

namespace {

const char* const kManualName = "ZENDAL_manual rel23.pdf";
const char* const kInstallReader = "Please install a PDF reader or a suitable application.";

bool KnowsTypeOnDesktop(const wxString& extension) {
    // The caller owns the returned object, so the unique_ptr frees it; null means the extension is
    // unknown.
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    return type != nullptr;
}

HelpOpener& Opener() {
    // Created on first use, so it does not depend on the order of static initialization. It is
    // returned by reference, which lets SetHelpOpener replace it in place.
    static HelpOpener opener = DesktopHelpOpener();
    return opener;
}

}  // namespace

// ---------------------------------------------------------------- about box

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style) {
    // The base is default-constructed, so there is no window yet; it has to be created before any
    // child is.
    CreateOwnDialog(this, parent, id, title, pos, size, style);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_html = new wxHtmlWindow(this, ID_HTML, wxDefaultPosition, FromDIP(wxSize(300, 300)),
                              wxHW_SCROLLBAR_AUTO | wxSIMPLE_BORDER);
    column->Add(m_html, 1, wxEXPAND | wxALL, 5);
    column->Add(5, 5, 0);
    auto* link = new wxHyperlinkCtrl(this, ID_LINK, MakerUrl(), MakerUrl());
    wxFont font = ZwxFont(10, "Tahoma");
    font.SetUnderlined(true);
    link->SetFont(font);
    column->Add(link, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(5, 5, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // With the cancel id, Escape and the title bar's close box take the same path as this button.
    auto* close = new wxButton(this, wxID_CANCEL, "&Close");
    close->SetDefault();
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    m_html->SetPage(PageSource());
    // The release and the rest read whole, where the focus opens.
    zwxaccess::ReadWhole(m_html);
    close->Bind(wxEVT_BUTTON, &AboutDialog::OnClose, this);
    // SetSizeHints sets the minimum and also fits the dialog to it, so the wanted size must
    // follow. At 150% scaling 400 by 350 becomes 600 by 525. Centring comes last because it
    // depends on the final size.
    column->SetSizeHints(this);
    SetSize(FromDIP(size));
    Centre(wxBOTH);
}

// Skip hands the click on to wxDialog's own cancel handling, which closes the dialog; without it
// the button would do nothing.
void AboutDialog::OnClose(wxCommandEvent& event) { event.Skip(); }

wxString AboutDialog::MakerUrl() { return ZENDAL_MAKER_URL; }
wxString AboutDialog::MakerCredit() { return ZENDAL_MAKER_CREDIT; }

// Static, so the page can be had without a dialog. The inserted values become part of the markup,
// so a literal ampersand in them has to be written as an entity.
wxString AboutDialog::PageSource() {
    return "<html><body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\">"
           "<font face=\"Arial, Lucida, Helvetica\" size=\"4\">"
           "<p align=\"center\"><b>ZENDAL SUITE<br>Release " +
           FormatReleaseText() +
           "</b><br><font size=\"2\">Build " + wxString(ProgramBuild()) +
           "</font></p>"
           "<p align=\"center\"><i>" +
           MakerCredit() +
           "</i></p><p align=\"center\"><font size=\"2\">" +
           wxString(ProgramCopyright()) + "<br>Licence: " + ProgramLicence() +
           "</font><br><br></p>"
           "<p align=\"justify\">For updates and news, please, visit the Tavex's website or follow the "
           "indicated link.</p>"
           "</font></body></html>";
}

// ---------------------------------------------------------------- help launcher

HelpLauncher::HelpLauncher(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style) {
    CreateOwnDialog(this, parent, id, title, pos, size, style);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Help notes:");
    auto* text = new wxStaticText(box->GetStaticBox(), ID_TEXT,
                                  "Zendal  User's  Manual is available in PDF format.\n\nPlease, install ACROBAT "
                                  "Reader or any other PDF reader before continue.");
    // Wrapping must come before SetSizeHints, which fits the dialog to the text; unwrapped, the
    // long second sentence would set the width.
    text->Wrap(FromDIP(200));
    box->Add(text, 1, wxEXPAND | wxALL, 5);
    column->Add(box, 1, wxEXPAND | wxALL, 5);
    column->Add(OkCancelRow(this, "&Open Manual", "&Cancel"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
    column->SetSizeHints(this);
    Centre(wxBOTH);
}

// ---------------------------------------------------------------- the manual

HelpOpener DesktopHelpOpener() {
    // The lambda is needed because wxLaunchDefaultApplication has a second, defaulted parameter,
    // and a default is lost when a function is stored in a std::function.
    return HelpOpener{KnowsTypeOnDesktop, [](const wxString& path) { return wxLaunchDefaultApplication(path); }};
}

void SetHelpOpener(HelpOpener opener) { Opener() = std::move(opener); }

const HelpOpener& GetHelpOpener() { return Opener(); }

// The working directory is read at each call, so the result changes when the process changes
// directory.
wxString ManualPath() { return wxFileName::GetCwd() + "/Help/" + kManualName; }

void OpenManual(const wxString& path) {
    // A reader cannot help when there is nothing to read.
    if (!wxFileName::FileExists(path)) {
        Services().Message(wxString::Format("The manual is not installed: it is looked for as\n%s", path),
                           "Help File Problem", IServices::IconWarning);
        return;
    }
    const wxFileName name(path);
    // GetExt leaves out the dot: "guide.pdf" gives "pdf".
    const wxString extension = name.GetExt();
    const HelpOpener& opener = GetHelpOpener();
    // An unset function counts as an unknown type. Calling an empty std::function would throw,
    // hence the test first.
    if (!opener.knowsType || !opener.knowsType(extension)) {
        Services().Message(wxString::Format("Could not determine the application for extension %s.\n%s", extension,
                                            kInstallReader),
                           "Help File Problem", IServices::IconWarning);
        return;
    }
    // A false answer from the launch and an unset launch function end in the same message.
    if (!opener.launch || !opener.launch(path))
        Services().Message(wxString::Format("Could not determine the command for running %s.\n%s",
                                            name.GetFullName(), kInstallReader),
                           "Run Help command", IServices::IconWarning);
}
