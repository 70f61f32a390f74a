// SPDX-License-Identifier: MIT
// The library builder, the library upload, the preset tool and the two protection dialogs under
// the virtual display: preset files in a scratch folder, file and folder questions answered by a
// recording panel environment, modal dialogs answered by a hook, waits answered at once.
#include <gtest/gtest.h>
#include <cstdint>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/ffile.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include "app/device_dialogs.h"
#include "app/preset_dialogs.h"
#include "model/families/presets.h"
#include "presets/library_dialogs.h"
#include "tests/presets/presets_fixture.h"
#include "tests/presets_core/library_files.h"
#include "tests/support/fake_panel_env.h"

using namespace presettest;

namespace {

// Joins the first `columns` cells of each row with "|", so a whole table can be compared in one
// expectation. Cell text is taken as it stands, padding blanks included, which is why the expected
// strings carry trailing spaces.
std::vector<std::string> Rows(wxListCtrl* list, int columns) {
    std::vector<std::string> rows;
    for (long i = 0; i < list->GetItemCount(); ++i) {
        std::string r;
        for (int c = 0; c < columns; ++c) r += (c ? "|" : "") + list->GetItemText(i, c).ToStdString();
        rows.push_back(r);
    }
    return rows;
}

// The event goes straight to the dialog's handler and is processed before this returns, so any
// answer the handler will ask for must be set first. No real button is pressed, so a disabled one
// does not stop the handler. Tests of the enabled state have to ask IsEnabled() themselves.
void Click(wxWindow* dialog, int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(e);
}

void SelectRow(wxListCtrl* list, int row) {
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// The event loop as the upload meets it: the unit ends its transfers one by one, and a paced
// step fires when nothing is outstanding (at once: the pauses are the timer's, not the test's).
void DriveUpload(LibraryDownload* dlg, nodefakes::FakeComm& comm, CDeviceNode& node,
                 const std::function<void()>& eachTurn = {}) {
    // The bound turns an upload that never settles into a failed expectation below instead of a
    // hanging test.
    for (int turns = 0; turns < 10000; ++turns) {
        // Runs before anything moves on in this turn, so the hook sees the dialog as the step
        // before left it.
        if (eachTurn) eachTurn();
        // While a transfer can still be ended the timer is left alone; the pacing step must only
        // fire once the unit has nothing outstanding. The lookup knows just this node, and other
        // ids give null.
        if (EndOldestTransfer(comm, [&](int id) { return id == node.GetId() ? &node : nullptr; })) continue;
        // No transfer left and no pause pending means nothing can drive the upload further. The
        // state check after the loop tells a finished upload from a stuck one.
        if (!dlg->PaceTimer()->IsRunning()) break;
        // Stopped before Notify, because the step may start the timer again for the next pause and
        // a later Stop would cancel that one.
        dlg->PaceTimer()->Stop();
        dlg->PaceTimer()->Notify();
    }
    EXPECT_EQ(dlg->State(), libcore::UploadState::Idle) << "the upload never ended";
}

// Answers a modal dialog by choosing, then OK with the values taken in.
int Confirm(wxDialog* d) {
    // The hook stands in for the OK button, so the transfer from the controls to the dialog's
    // members has to be made here. Without it the caller would read the values from before the
    // choice.
    EXPECT_TRUE(d->TransferDataFromWindow());
    return int(wxID_OK);
}

// Shared by all the tests here. The hooks put into `answers` often capture locals of a test by
// reference, so they must not be called once that test's body has ended.
struct LibraryWindows : GroupFixture {
    FakePanelEnv env;
    DialogAnswers answers;
    libtest::TempFolder dir;

    // Writes the file into the scratch folder and hands back the value of SavePreset, which the
    // upload tests pass on as an entry's path.
    wxString Preset(const wxString& file, int type, const wxString& name, int kind) {
        return libtest::SavePreset(dir / file, type, name, kind);
    }
};

// ---------------------------------------------------------------- protection dialogs

TEST_F(LibraryWindows, ProtectionDialogsOfferTheirTwoLevels) {
    PresetChangeOEMProtection oem(top);
    EXPECT_EQ(oem.GetId(), 10389);
    EXPECT_EQ(oem.GetTitle(), "Change Preset Protection Level");
    EXPECT_EQ(oem.Levels()->GetString(0), "User");
    EXPECT_EQ(oem.Levels()->GetString(1), "Factory");
    PresetChangeProtection user(top);
    EXPECT_EQ(user.GetId(), 10358);
    EXPECT_EQ(user.Levels()->GetString(1), "Protected");
    // The choice is set before InitDialog because that call moves the members into the controls;
    // the picture then shows the second level selected.
    oem.choice = 1;
    oem.InitDialog();
    SaveShot(&oem, "preset_oem_protection.png");
    user.choice = 1;
    user.InitDialog();
    SaveShot(&user, "preset_protection.png");
}

TEST_F(LibraryWindows, PresetDialogsAreMadeByTheirClassNames) {
    const struct {
        const char* name;
        int id;
        const char* title;
        const char* low;  // the first protection level; none for the name dialog
    } cases[] = {
        {"PresetChangeProtection", 10358, "Change Preset Protection Level", "Full Edit"},
        {"PresetChangeOEMProtection", 10389, "Change Preset Protection Level", "User"},
        {"PresetNewName", 10357, "Change Preset Name", nullptr},
    };
    for (const auto& c : cases) {
        // Made by class name through the wx class registry, so only the default constructor has
        // run. The window itself comes with Create further down, and a class missing from the
        // registry gives null here.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(c.name));
        ASSERT_NE(made, nullptr) << c.name;
        auto* dialog = dynamic_cast<wxDialog*>(made.get());
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->GetClassInfo()->GetClassName(), wxString(c.name));
        // The two protection dialogs share this base and are checked through it; anything else
        // must be the name dialog.
        if (auto* p = dynamic_cast<PresetProtectionDialog*>(dialog)) {
            // Guards the comparison of `low` below: a null pointer there would mean the table and
            // the class disagree.
            ASSERT_TRUE(c.low) << c.name;
            auto* user = dynamic_cast<PresetChangeProtection*>(p);
            auto* oem = dynamic_cast<PresetChangeOEMProtection*>(p);
            // Create is called through the concrete class. An object that is neither of the two
            // makes the expression false and fails the test.
            ASSERT_TRUE(user ? user->Create(top) : oem && oem->Create(top)) << c.name;
            ASSERT_NE(p->Levels(), nullptr) << c.name;
            EXPECT_EQ(p->Levels()->GetString(0), c.low);
        } else {
            auto* n = dynamic_cast<PresetNewName*>(dialog);
            ASSERT_NE(n, nullptr) << c.name;
            ASSERT_TRUE(n->Create(top));
            ASSERT_NE(n->Field(), nullptr);
        }
        // Checked only after Create, which is what gives the window its id and title.
        EXPECT_EQ(dialog->GetId(), c.id) << c.name;
        EXPECT_EQ(dialog->GetTitle(), c.title) << c.name;
    }
}

// ---------------------------------------------------------------- the builder

TEST_F(LibraryWindows, BuilderListsAddsEditsAndMakesALibrary) {
    // The kinds cover the label cases: 13 and 10 list as Factory, 9 as Protected, 3 as Full Edit.
    // Kind 12 lists as Full Edit among the files but as Factory inside the library.
    Preset("f1.zcf", 0, "FACT ONE", 13);
    Preset("f2.zcf", 0, "FACT TWO", 10);
    Preset("f3.zcf", 0, "FACT THREE", 12);
    Preset("u1.zcf", 0, "USER SHOW", 9);
    Preset("wm.zcf", 70, "AMP", 3);
    Preset("ctrl.zcf", GrpCtrlDeviceData::kType, "", 0);

    LibraryCreate dlg(top);
    EXPECT_EQ(dlg.GetId(), 10377);
    EXPECT_EQ(dlg.LibraryType(), 0);
    EXPECT_EQ(dlg.TypeText()->GetLabel(), "Library Type: VORN-P01");
    // The name label stays hidden until a library has been made; the same label is checked as
    // shown after the first Make.
    EXPECT_FALSE(dlg.LibraryName()->IsShown());

    env.folderAnswer = dir.path;
    Click(&dlg, LibraryCreate::ID_BROWSE_DIR);
    EXPECT_EQ(dlg.FolderText()->GetLabel(), dir.path);
    // Six files were saved but five rows are expected: the GrpCtrlDeviceData preset is left out. A
    // preset of another device type, "wm", is listed all the same and is refused only when added.
    ASSERT_EQ(Rows(dlg.FileList(), 4),
              (std::vector<std::string>{"f1|VORN-P01|FACT ONE    |Factory  ", "f2|VORN-P01|FACT TWO    |Factory  ",
                                        "f3|VORN-P01|FACT THREE  |Full Edit", "u1|VORN-P01|USER SHOW   |Protected",
                                        "wm|WM5.1|AMP         |Full Edit"}));

    // These four all have type 0, the builder's starting type. They land in click order, so list
    // number n is entries[n - 1].
    for (int row : {0, 1, 2, 3}) {
        SelectRow(dlg.FileList(), row);
        Click(&dlg, LibraryCreate::ID_ADD);
    }
    // Another type is refused, the list stays.
    SelectRow(dlg.FileList(), 4);
    Click(&dlg, LibraryCreate::ID_ADD);
    // Exactly one message also shows that the four adds before it raised none.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, "Wrong Device Type!");
    EXPECT_EQ(services.messages[0].caption, "Device preset control");
    EXPECT_EQ(Rows(dlg.LibraryList(), 3),
              (std::vector<std::string>{"1|FACT ONE    |Factory  ", "2|FACT TWO    |Factory  ",
                                        "3|FACT THREE  |Factory  ", "4|USER SHOW   |Protected"}));

    // Kind 12 opens as factory and comes back as 13; kind 9 opens as user and comes back as 3.
    std::vector<int> shown;
    // The dialog is confirmed without touching the selection, so a plain OK already rewrites the
    // kind: level 1 is stored as 13 and level 0 as 3.
    answers.answer = [&](wxDialog* d) {
        auto* p = dynamic_cast<PresetChangeOEMProtection*>(d);
        EXPECT_TRUE(p);
        shown.push_back(p->Levels()->GetSelection());
        return Confirm(d);
    };
    SelectRow(dlg.LibraryList(), 2);
    Click(&dlg, LibraryCreate::ID_EDIT_PROTECTION);
    SelectRow(dlg.LibraryList(), 3);
    Click(&dlg, LibraryCreate::ID_EDIT_PROTECTION);
    EXPECT_EQ(shown, (std::vector<int>{1, 0}));
    EXPECT_EQ(dlg.Library().entries[2].protection, 13);
    EXPECT_EQ(dlg.Library().entries[3].protection, 3);
    // Cancel keeps the kind.
    answers.answer = nullptr;
    // With no hook set the dialog counts as cancelled. Row 3 is still the selected one from the
    // edit before, and the rename below relies on that too.
    Click(&dlg, LibraryCreate::ID_EDIT_PROTECTION);
    EXPECT_EQ(dlg.Library().entries[3].protection, 3);

    answers.answer = [](wxDialog* d) {
        auto* p = dynamic_cast<PresetNewName*>(d);
        // The field opens with the name as read from the file, padded to twelve characters. The
        // typed name is kept unpadded in the entry.
        EXPECT_EQ(p->Field()->GetValue(), "USER SHOW   ");
        p->Field()->SetValue("EVENING");
        return Confirm(d);
    };
    Click(&dlg, LibraryCreate::ID_EDIT_NAME);
    EXPECT_EQ(dlg.Library().entries[3].name, "EVENING");

    // Moves follow the entry; a removal keeps the row number.
    Click(&dlg, LibraryCreate::ID_MOVE_DOWN);  // the last one: refused
    EXPECT_EQ(dlg.Library().entries[3].name, "EVENING");
    SelectRow(dlg.LibraryList(), 0);
    Click(&dlg, LibraryCreate::ID_MOVE_DOWN);
    // The selection has to travel with the entry: Move Up is clicked next without selecting again,
    // and it brings the same entry back to row 0.
    EXPECT_EQ(dlg.LibraryList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    Click(&dlg, LibraryCreate::ID_MOVE_UP);
    EXPECT_EQ(dlg.Library().entries[0].name, "FACT ONE    ");

    // Typed without the extension: the file takes the one Load Library lists.
    env.saveAnswer = dir / "Show";
    // Make writes the library file and puts the presets into a folder of the same base name,
    // numbered from 1. The fourth entry, index 3, becomes Show/Preset4.zcf, and its path is kept
    // relative to the library file.
    Click(&dlg, LibraryCreate::ID_MAKE);
    EXPECT_EQ(dlg.ResultText()->GetLabel(), "Library completed!");
    EXPECT_EQ(dlg.LibraryFile(), dir / "Show.zlb");
    EXPECT_TRUE(dlg.LibraryName()->IsShown());
    EXPECT_EQ(dlg.LibraryName()->GetLabel(), "Show.zlb");
    EXPECT_EQ(dlg.Library().entries[3].path, "Show/Preset4.zcf");
    // The written preset carries the name and protection edited in the builder, not those of
    // u1.zcf, which was saved as "USER SHOW" with kind 9.
    EXPECT_EQ(libtest::PresetInfo(dir / "Show/Preset4.zcf"), "0 EVENING 3");
    // The panel environment records each question as kind, title, pattern and start folder, joined
    // by "|".
    EXPECT_EQ(env.asked.back(), ("save|Save Library file dialog|*.zlb|" + wxStandardPaths::Get().GetDocumentsDir()).ToStdString());
    SaveShot(&dlg, "library_create.png");

    // A library with only two factory presets on a VORN-P01 is not made.
    SelectRow(dlg.LibraryList(), 2);
    // Row 2 was the third factory preset. Level 0 turns it into a user preset, which leaves two
    // factory ones and makes the next Make fail. The selection must be set before Confirm, which
    // takes it over.
    answers.answer = [](wxDialog* d) {
        dynamic_cast<PresetChangeOEMProtection*>(d)->Levels()->SetSelection(0);
        return Confirm(d);
    };
    Click(&dlg, LibraryCreate::ID_EDIT_PROTECTION);
    // Typed whole this time: the replace question is asked of the file written, and Yes goes on.
    env.saveAnswer = dir / "Show.zlb";
    // The one queued answer is the Yes to the replace question; Show.zlb exists from the first
    // Make.
    services.answers = {true};
    Click(&dlg, LibraryCreate::ID_MAKE);
    ASSERT_FALSE(services.questions.empty());
    EXPECT_EQ(services.questions.back(), "Show.zlb already exists. Replace it?");
    EXPECT_EQ(services.LastMessage(), "There must be 3 Factory presets!");
    EXPECT_EQ(services.messages.back().caption, "Preset library control");
    EXPECT_EQ(dlg.ResultText()->GetLabel(), "Errors on library creation process!");
}

TEST_F(LibraryWindows, BuilderAddStopsAtTheTypesMostAndOpensLibraries) {
    Preset("one.zcf", 0, "ONE", 3);
    LibraryCreate dlg(top);
    env.folderAnswer = dir.path;
    Click(&dlg, LibraryCreate::ID_BROWSE_DIR);
    // No row is selected by the test, so the adds rely on the folder listing having left its
    // single file ready to add. The same file may be added repeatedly: of 25 clicks 19 count, the
    // most for type 0, and the other six change nothing.
    for (int i = 0; i < 25; ++i) Click(&dlg, LibraryCreate::ID_ADD);
    EXPECT_EQ(dlg.Library().count, 19);
    EXPECT_EQ(dlg.LibraryList()->GetItemCount(), 19);

    // New Library of another type.
    answers.answer = [](wxDialog* d) {
        // The type is put straight into m_type, so OK is returned without Confirm and its transfer
        // from the controls. The selector is checked first to open on the current type.
        auto* t = dynamic_cast<DeviceTypeSet2*>(d);
        EXPECT_EQ(t->GetModelSelector()->GetValue(), "VORN-P01");
        t->m_type = 70;
        return int(wxID_OK);
    };
    Click(&dlg, LibraryCreate::ID_NEW_LIBRARY);
    EXPECT_EQ(answers.titles.back(), "Library Type");
    EXPECT_EQ(dlg.LibraryType(), 70);
    // The limit follows the type: 19 entries for type 0, 17 for type 70 and, further down, 18 for
    // type 7. Changing the type also empties the library.
    EXPECT_EQ(dlg.Limits().most, 17);
    EXPECT_EQ(dlg.Library().count, 0);
    EXPECT_EQ(dlg.TypeText()->GetLabel(), "Library Type: WM5.1");

    // A file that is no library is refused; a library is taken with its type.
    wxFFile(dir / "bad.zlb", "w").Write("not a library");
    // The temporary wxFFile above is destroyed at the end of its statement, which closes the file,
    // so the text is on disk before the dialog opens it.
    env.openAnswer = dir / "bad.zlb";
    Click(&dlg, wxID_OPEN);
    EXPECT_EQ(services.LastMessage(), "Cannot open this library!");
    EXPECT_EQ(services.messages.back().caption, "Preset library");
    // Built by hand instead of by MakeLibrary, so the magic and the type are filled in here. The
    // preset file the entry names is never created, which shows that opening a library does not
    // depend on it.
    auto lib = std::make_unique<LibData>();
    lib->magic = LibData::kMagic;
    lib->deviceType = 7;
    lib->AddEntry(13, "x/Preset1.zcf", "A");
    ASSERT_TRUE(libcore::WriteLibraryFile(dir / "good.zlb", *lib));
    env.openAnswer = dir / "good.zlb";
    Click(&dlg, wxID_OPEN);
    EXPECT_EQ(dlg.LibraryType(), 7);
    EXPECT_EQ(dlg.Limits().most, 18);
    EXPECT_EQ(dlg.LibraryName()->GetLabel(), "good.zlb");
    EXPECT_EQ(Rows(dlg.LibraryList(), 3), std::vector<std::string>{"1|A|Factory  "});
}

// ---------------------------------------------------------------- the upload

TEST_F(LibraryWindows, UploadShowsTheLibraryRunsAndRefusesToCloseMidway) {
    // The factory function gives no dialog for a missing node, nor for a node whose type leaves
    // GetData() null after CreateDeviceData, as types 43 and 56 do. Callers have to expect null.
    EXPECT_EQ(NewLibraryDownload(top, nullptr), nullptr);
    for (int type : {43, 56}) {
        CDeviceNode bare(&host, false, type, 9);
        bare.CreateDeviceData();
        EXPECT_EQ(bare.GetData(), nullptr) << type;
        EXPECT_EQ(NewLibraryDownload(top, &bare), nullptr) << type;
    }

    host.options.advanced = 1;
    host.options.advancedLevel = 2;
    // Type 0 and id 5 reappear in the unit text as "VORN-P01" and "ID5".
    CDeviceNode node(&host, false, 0, 5);
    node.SetVendorId(host.vendor);
    node.CreateDeviceData();
    node.SetConnected(true);
    auto lib = std::make_unique<LibData>();
    // The first three entries are factory (13), since a type 0 library is not made with fewer; the
    // other two get kind 3. The entry's kind counts here, not the 3 that every file is saved with.
    for (int i = 0; i < 5; ++i)
        lib->AddEntry(i < 3 ? 13 : 3, Preset(wxString::Format("p%d.zcf", i), 0, "X", 3), wxString::Format("NAME %d", i));
    auto made = std::make_unique<LibData>();
    // The time is in milliseconds since 1970, the unit wxDateTime takes from a wxLongLong, so the
    // date label can be compared directly. `made` is kept, as its time is changed and the file
    // rewritten later on.
    ASSERT_TRUE(libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), dir / "Tour.zlb", 1700000000000LL, *made));

    // `owned` deletes the dialog; `dlg` is only a typed view of it.
    std::unique_ptr<wxDialog> owned(NewLibraryDownload(top, &node));
    auto* dlg = dynamic_cast<LibraryDownload*>(owned.get());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->GetId(), 10378);
    EXPECT_FALSE(dlg->FindWindow(LibraryDownload::ID_DOWNLOAD)->IsEnabled()) << "no library yet";
    // The unit it writes to, by id and type, whatever the tree or the desktop pick meanwhile.
    const wxString unit = dlg->UnitText()->GetLabel();
    EXPECT_TRUE(unit.StartsWith("Upload to: ID5 ")) << unit;
    EXPECT_NE(unit.Find("(VORN-P01)"), wxNOT_FOUND) << unit;
    env.openAnswer = dir / "Tour.zlb";
    Click(dlg, LibraryDownload::ID_BROWSE);
    EXPECT_EQ(dlg->NameText()->GetLabel(), "Tour");
    EXPECT_EQ(dlg->TypeText()->GetLabel(), "VORN-P01");
    EXPECT_EQ(dlg->DateText()->GetLabel(), wxDateTime(wxLongLong(1700000000000LL)).Format("%c"));
    EXPECT_EQ(Rows(dlg->PresetList(), 3)[3], "4|NAME 3|Full Edit");

    EXPECT_TRUE(dlg->FindWindow(LibraryDownload::ID_DOWNLOAD)->IsEnabled());

    // Closing during preset 2 is refused, says so, and blocks the rest.
    bool closeRefused = false;
    wxString toldOnClose;
    Click(dlg, LibraryDownload::ID_DOWNLOAD);
    EXPECT_EQ(dlg->State(), libcore::UploadState::Uploading) << "the click returns with the upload under way";
    // The status text serves as the clock: the hook waits for "Download Preset 2" and tries to
    // close once. Close() returns false when the dialog vetoes it. The message is read at once,
    // because the following steps overwrite the label.
    DriveUpload(dlg, host.comm, node, [&] {
        if (dlg->StatusText()->GetLabel() == "Download Preset 2" && !closeRefused) {
            closeRefused = !dlg->Close();
            toldOnClose = dlg->StatusText()->GetLabel();
            EXPECT_FALSE(dlg->FindWindow(wxID_CLOSE)->IsEnabled());
        }
    });
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(toldOnClose, "The upload ends after the current preset.");
    // The status is broken into lines for display; blanks replace the breaks so that the wording
    // can be compared alone.
    wxString status = dlg->StatusText()->GetLabel();
    status.Replace("\n", " ");
    EXPECT_EQ(status, "Download Library terminated with errors! Written: 1, 2. Not sent: 3, 4, 5.");
    // The gauge counts presets written, not tried. Preset 2 was under way when the close was
    // refused and is still finished, hence 2 of 5.
    EXPECT_EQ(dlg->Gauge()->GetValue(), 2);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(dlg->PresetList()->GetItemText(row, 3), row < 2 ? "written" : "not sent") << row;
    EXPECT_GT(dlg->PresetList()->GetColumnWidth(3), dlg->PresetList()->GetTextExtent("not sent").x)
        << "the Result column cuts its texts";
    EXPECT_TRUE(dlg->FindWindow(wxID_CLOSE)->IsEnabled());
    EXPECT_EQ(dlg->State(), libcore::UploadState::Idle);

    // The refused close must not outlast its upload: the same dialog, started again, runs through
    // all five presets.
    Click(dlg, LibraryDownload::ID_DOWNLOAD);
    DriveUpload(dlg, host.comm, node);
    EXPECT_EQ(dlg->StatusText()->GetLabel(), "Download Library completed!");
    EXPECT_EQ(dlg->Gauge()->GetValue(), 5);
    EXPECT_EQ(dlg->PresetList()->GetItemText(4, 3), "written");
    SaveShot(dlg, "library_upload.png");

    // A library without a time shows no date; a bad file is refused.
    made->time = -1;
    // Rewrites the file under the same name. The open answer still points to it, so browsing again
    // reads the new time.
    ASSERT_TRUE(libcore::WriteLibraryFile(dir / "Tour.zlb", *made));
    Click(dlg, LibraryDownload::ID_BROWSE);
    EXPECT_EQ(dlg->DateText()->GetLabel(), "");
    env.openAnswer = dir / "p0.zcf";
    Click(dlg, LibraryDownload::ID_BROWSE);
    EXPECT_EQ(services.LastMessage(), "Cannot open this library!");
    // Nothing of the library before stays to be downloaded.
    EXPECT_EQ(dlg->PresetList()->GetItemCount(), 0);
    EXPECT_EQ(dlg->NameText()->GetLabel(), "");
    EXPECT_FALSE(dlg->FindWindow(LibraryDownload::ID_DOWNLOAD)->IsEnabled());
}

namespace {
// A global, because wxSetAssertHandler takes a plain function pointer and a capturing lambda
// cannot be one.
int g_uploadAsserts = 0;
void CountUploadAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++g_uploadAsserts; }
}  // namespace

// A library's time comes from its file: any value opens without a wx assertion; one the
// date type cannot show is shown as no time.
TEST_F(LibraryWindows, UploadShowsAnyCreationTimeWithoutAnAssertion) {
    CDeviceNode node(&host, false, 0, 5);
    node.SetVendorId(host.vendor);
    node.CreateDeviceData();
    auto lib = std::make_unique<LibData>();
    // Three factory entries, the fewest that MakeLibrary is shown to accept for this type.
    for (int i = 0; i < 3; ++i) lib->AddEntry(13, Preset(wxString::Format("t%d.zcf", i), 0, "X", 13), "T");
    auto made = std::make_unique<LibData>();
    ASSERT_TRUE(libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), dir / "Times.zlb", 0, *made));
    std::unique_ptr<wxDialog> owned(NewLibraryDownload(top, &node));
    auto* dlg = dynamic_cast<LibraryDownload*>(owned.get());
    ASSERT_TRUE(dlg);
    env.openAnswer = dir / "Times.zlb";
    // Cut to whole seconds by integer division: 1700000000123 becomes 1700000000000.
    const int64_t now = wxDateTime::Now().GetValue().GetValue() / 1000 * 1000;
    // INT64_MIN is the value wxDateTime uses for an invalid date, and INT64_MAX lies far past any
    // year it can show. The others pin the near edges: 0 is the epoch itself and must not pass for
    // "no time", and -2 is a real moment just before it, unlike -1.
    const struct {
        int64_t time;
        bool shown;
    } cases[] = {{INT64_MIN, false}, {INT64_MAX, false}, {-2, true}, {0, true}, {now, true}};
    // Installed only around the loop, so that an assertion is counted instead of going to the
    // handler in place before.
    const wxAssertHandler_t previous = wxSetAssertHandler(CountUploadAssert);
    for (const auto& c : cases) {
        made->time = c.time;
        ASSERT_TRUE(libcore::WriteLibraryFile(dir / "Times.zlb", *made));
        // Reset for each case, so a count can be tied to the time printed with it.
        g_uploadAsserts = 0;
        Click(dlg, LibraryDownload::ID_BROWSE);
        EXPECT_EQ(g_uploadAsserts, 0) << c.time;
        // The name shows that the library was opened, so an empty date cannot come from a refused
        // file.
        EXPECT_EQ(dlg->NameText()->GetLabel(), "Times") << c.time;
        EXPECT_EQ(dlg->DateText()->GetLabel().empty(), !c.shown) << c.time << ": " << dlg->DateText()->GetLabel();
    }
    // The handler belongs to the whole process, so the one before is put back for the tests that
    // follow.
    wxSetAssertHandler(previous);
}

// ---------------------------------------------------------------- the preset tool

TEST_F(LibraryWindows, PresetToolSortsRenamesAndReprotects) {
    // Saved out of order on purpose of the check below: the list first comes sorted by file name,
    // and the GrpCtrlDeviceData preset is left out.
    Preset("c.zcf", 0, "Show", 10);
    Preset("a.zcf", 70, "Bar", 3);
    Preset("b.zcf", 65, "show", 9);
    Preset("ctrl.zcf", GrpCtrlDeviceData::kType, "", 0);
    AdvancedPresetTool dlg(top);
    EXPECT_EQ(dlg.GetId(), 10351);
    dlg.ChooseFolder(dir.path);
    EXPECT_EQ(Rows(dlg.List(), 4), (std::vector<std::string>{"a|WM5.1|Bar         |Full Edit", "b|TQ530|show        |Protected",
                                                             "c|VORN-P01|Show        |Factory  "}));
    // The first column run together, so an order reads as one short string such as "acb".
    auto files = [&] {
        std::string s;
        for (const std::string& r : Rows(dlg.List(), 1)) s += r;
        return s;
    };
    auto clickColumn = [&](int c) {
        wxListEvent e(wxEVT_LIST_COL_CLICK, AdvancedPresetTool::ID_LIST);
        e.m_col = c;
        e.SetEventObject(dlg.List());
        dlg.List()->GetEventHandler()->ProcessEvent(e);
    };
    // Sorting by name tells upper from lower case: "Bar", "Show", "show" gives a, c, b. A second
    // click on the same column reverses it.
    clickColumn(2);
    EXPECT_EQ(files(), "acb");
    clickColumn(2);
    EXPECT_EQ(files(), "bca");
    // A newly clicked column starts ascending, even after a descending sort. The string equals the
    // one before only by coincidence. It leaves "c" in row 1, which the edits below select.
    clickColumn(1);
    EXPECT_EQ(files(), "bca");  // TQ530 < VORN-P01 < WM5.1
    SaveShot(&dlg, "preset_tool.png");

    // The factory preset "c" opens as protected; full edit stores 3.
    int shown = -1;
    // `shown` starts at -1, so a dialog that never opened fails the check instead of passing for
    // level 0.
    answers.answer = [&](wxDialog* d) {
        auto* p = dynamic_cast<PresetChangeProtection*>(d);
        shown = p->Levels()->GetSelection();
        p->Levels()->SetSelection(0);
        return Confirm(d);
    };
    SelectRow(dlg.List(), 1);
    Click(&dlg, AdvancedPresetTool::ID_CHANGE_PROTECTION);
    EXPECT_EQ(shown, 1);
    // The change goes to the file at once, with no separate save. The row keeps its place and its
    // selection, so the rename that follows acts on the same preset.
    EXPECT_EQ(libtest::PresetInfo(dir / "c.zcf"), "0 Show 3");
    EXPECT_EQ(Rows(dlg.List(), 4)[1], "c|VORN-P01|Show        |Full Edit");

    answers.answer = [](wxDialog* d) {
        dynamic_cast<PresetNewName*>(d)->Field()->SetValue("Matinee");
        return Confirm(d);
    };
    Click(&dlg, AdvancedPresetTool::ID_CHANGE_NAME);
    // Renaming leaves the protection alone: the 3 stored by the edit before is still there.
    EXPECT_EQ(libtest::PresetInfo(dir / "c.zcf"), "0 Matinee 3");
    EXPECT_EQ(Rows(dlg.List(), 4)[1], "c|VORN-P01|Matinee     |Full Edit");

    // Without a selection nothing opens.
    dlg.List()->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    // The list of titles still holds the dialogs from the edits above; it is emptied so that any
    // title after the click would mean a dialog had opened.
    answers.titles.clear();
    Click(&dlg, AdvancedPresetTool::ID_CHANGE_NAME);
    EXPECT_TRUE(answers.titles.empty());
}

}  // namespace
