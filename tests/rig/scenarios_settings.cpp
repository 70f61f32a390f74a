// SPDX-License-Identifier: MIT
// The settings dialog as a user meets it: opened through the File menu by keyboard, every page
// shown, and a check box of its graph page ticked by a click.
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include "tests/rig/rig.h"
#include "app/main_frame.h"
#include "app/settings.h"
#include "app/settings_dialog.h"
#include "model/files/options.h"

using namespace rig;

namespace {

const Match kDialog = ById(SettingsDialog::kWindowId);
const Match kBook = Inside(kDialog, OfClass<wxNotebook>());

class Settings : public Scenario {
protected:
    // A unit found, so the network scan (which runs modally) is over before the menu is used.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left"}, 1)); }
    void OpenSettings() { ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu()); }
    void CloseSettings() { ASSERT_NO_FATAL_FAILURE(CloseSettingsByEscape()); }
};

// Every page shown at the size the dialog opens with; wx and GTK have nothing to say about any.
TEST_F(Settings, EveryPageOpensWithoutAComplaint) {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    for (const char* page : {"Secure Lock", "Colours", "Drawing Graphs", "General"}) {
        ASSERT_TRUE(ClickNotebookTab(kBook, page)) << page;
        std::string name = std::string("page-") + page;
        for (char& c : name)
            if (c == ' ') c = '-';
        Picture(name);
    }
    EXPECT_TRUE(Complaints().empty());
    CloseSettings();
}

// "Frequency Drag" ticked and unticked by clicks on its words, as a user aims at them: the box and
// the setting follow each click.
TEST_F(Settings, ClicksOnItsLabelTickAndUntickFrequencyDrag) {
    const bool before = OnUi([] { return Frame()->State().settings->frequencyDrag != 0; });
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(ClickNotebookTab(kBook, "Drawing Graphs"));
    const Match box = Inside(kDialog, ById(SettingsDialog::ID_FREQUENCY_DRAG));
    const Match words = Inside(kDialog, ByLabel("Frequency Drag"));
    for (bool ticked : {!before, before}) {
        ASSERT_TRUE(Click(words));
        EXPECT_TRUE(WaitUntil([box, ticked] { return static_cast<wxCheckBox*>(Find(box))->GetValue() == ticked; }, 5))
            << "the box did not take the click";
        EXPECT_EQ(OnUi([] { return Frame()->State().settings->frequencyDrag != 0; }), ticked);
        Picture(ticked ? "ticked" : "unticked");
    }
    CloseSettings();
}

// The settings file cannot be written (a folder stands in its place: the rig runs as a user no
// read-only folder keeps out). A change made in the dialog is said as OK closes it, over the main
// window, naming the file and why, not only at exit once the window has gone.
TEST_F(Settings, AChangeItsFileCannotKeepIsToldWhenOkIsPressed) {
    const wxString file = wxFileName(wxGetCwd(), CSettings::kFileName).GetFullPath();
    ASSERT_TRUE(wxRemoveFile(file));
    ASSERT_TRUE(wxMkdir(file));
    const bool before = OnUi([] { return Frame()->State().settings->frequencyDrag != 0; });
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(ClickNotebookTab(kBook, "Drawing Graphs"));
    ASSERT_TRUE(Click(Inside(kDialog, ByLabel("Frequency Drag"))));
    ASSERT_TRUE(WaitUntil([before] { return (Frame()->State().settings->frequencyDrag != 0) != before; }, 5))
        << "the click changed nothing";
    ASSERT_TRUE(Click(Inside(kDialog, ById(wxID_OK))));
    const Match box = [](wxWindow* w) {
        auto* d = dynamic_cast<wxGenericMessageDialog*>(w);
        return d && d->GetMessage().StartsWith("The settings could not be saved:");
    };
    ASSERT_TRUE(WaitUntil([box] { return Find(box) != nullptr; }, kPlaced)) << "nothing told\n" << DescribeWindows();
    EXPECT_TRUE(OnUi([] { return Find(kDialog) == nullptr && Frame()->IsShownOnScreen(); }));
    const wxString text = OnUi([box] { return static_cast<wxGenericMessageDialog*>(Find(box))->GetMessage(); });
    EXPECT_TRUE(text.Contains(file + ": Is a directory")) << text;
    EXPECT_FALSE(text.Contains(COptions::kFileName)) << text;
    Picture("told");
    ASSERT_TRUE(Click(Inside(box, ByLabel("OK"))));
    EXPECT_TRUE(WaitUntil([box] { return Find(box) == nullptr; }, kPlaced)) << "the box stays";
    wxRmdir(file);
}

}  // namespace
