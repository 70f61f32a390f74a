// Preset libraries as a user meets them: the upload window opened through the Advanced menu, and
// the builder reached in a program built as tools/run.sh builds it, with the code its codes file
// holds typed into the settings.
#include <fstream>
#include <string>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include "app/access_dialogs.h"
#include "app/main_frame.h"
#include "app/settings_dialog.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include <chrono>
#include <thread>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/time.h>
#include "presets/core/library_core.h"
#include "presets/library_dialogs.h"
#include "presets/preset_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/presets_core/library_files.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 1;

Match IsUpload() {
    return [](wxWindow* w) { return dynamic_cast<LibraryDownload*>(w) != nullptr; };
}

// The code of `level`: that line of the build's codes file; empty when there is none.
std::string CodeOfLevel(int level) {
    std::ifstream in(ZENDAL_RIG_CODES_FILE);
    std::string line;
    for (int n = 1; n <= level && std::getline(in, line); ++n)
        if (n == level) return line;
    return std::string();
}

class Library : public Scenario {
protected:
    void SetUp() override {
        // A service engineer's program: the advanced mode that offers the library commands.
        OpenAdvancedMode(2);
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left,access=1"}, kUnit));
    }
    // Advanced → Upload Library (its third item) for the unit whose frame is open.
    void OpenUpload() {
        ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 3));
        ASSERT_TRUE(WaitUntil([] { return Find(IsUpload()) != nullptr; }, 10)) << "no Upload Library\n" << DescribeWindows();
    }
};

LibraryDownload* Upload() { return dynamic_cast<LibraryDownload*>(Find(IsUpload())); }   // main thread only

// The unit was double-clicked in the tree (which picks it there): Advanced → Upload Library
// opens the upload window for it.
TEST_F(Library, UploadLibraryOpensFromTheAdvancedMenuForThePickedUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    // Advanced → Upload Library, its third item.
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 3));
    ASSERT_TRUE(WaitUntil([] { return Find(IsUpload()) != nullptr; }, 10)) << "no Upload Library\n" << DescribeWindows();
    Picture("upload");
    const wxRect r = ScreenRect(IsUpload());
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_TRUE(OnUi([] {
        auto* d = dynamic_cast<LibraryDownload*>(Find(IsUpload()));
        // Nothing to download before a library is chosen.
        return d->IsModal() && !d->FindWindow(LibraryDownload::ID_DOWNLOAD)->IsEnabled() && d->PathText()->GetLabel().empty();
    }));
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
    EXPECT_EQ(sim->Get(kUnit, 1, 45), 0);
}


// Online with no network scan running (main thread only).
bool ScanOver() { return Frame()->IsOnline() && !Frame()->IsProgressOpen(); }

// The program as tools/run.sh (and tools/test.sh) build it: codes from a file outside the
// repository, and the advanced level a new options file gets. Nothing is set inside the process.
class AdvancedByCode : public Scenario {
protected:
    void SetUp() override {
        if (ZENDAL_RIG_ADVANCED_LEVEL < 2 || CodeOfLevel(ZENDAL_RIG_ADVANCED_LEVEL).empty())
            GTEST_SKIP() << "built without a codes file and an advanced level of 2 or more (tools/run.sh and "
                            "tools/test.sh build with them)";
        // The scan of going online at start: seen open (unless already over), then its end.
        WaitUntil([] { return Frame()->IsProgressOpen(); }, 30);
        ASSERT_TRUE(WaitUntil([] { return ScanOver(); }, 60)) << "the first scan does not end";
    }
    static constexpr int kProcessor = 6;
};

// File → Settings, "Secure Lock", the advanced box ticked, the level's code typed and the
// question answered Yes: the Advanced menu appears and opens Create Library.
TEST_F(AdvancedByCode, TheInstallationsCodeOpensTheAdvancedModeAndCreateLibrary) {
    const std::string code = CodeOfLevel(ZENDAL_RIG_ADVANCED_LEVEL);
    EXPECT_TRUE(OnUi([] {
        const COptions* o = Frame()->State().options;
        return o->advancedLevel == ZENDAL_RIG_ADVANCED_LEVEL && o->advanced == 0 &&
               Frame()->GetMenuBar()->FindMenu("Advanced") == wxNOT_FOUND;
    })) << "a new options file: the build's level, the mode off, no Advanced menu";

    ASSERT_NO_FATAL_FAILURE(OpenSettingsByMenu());
    ASSERT_TRUE(ClickNotebookTab(Inside(SettingsWindow(), OfClass<wxNotebook>()), "Secure Lock"));
    Picture("secure-lock");
    ASSERT_TRUE(Click(Inside(SettingsWindow(), ById(SettingsDialog::ID_ADVANCED))));
    const Match field = Inside(OfClass<AdvancedModePassword>(), ById(AdvancedModePassword::ID_FIELD));
    ASSERT_TRUE(TakesFocus(field))
        << "no code asked\n" << DescribeWindows();
    Type(wxString::FromUTF8(code));
    Picture("code-typed");
    Key(WXK_RETURN);
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question\n" << DescribeWindows();
    Picture("question");
    ASSERT_TRUE(Click(yes));
    // Online, the answer re-scans the network, modally over the settings.
    ASSERT_TRUE(WaitUntil([] { return Frame()->State().options->advanced == 1; }, 10)) << "the mode stays off";
    ASSERT_TRUE(WaitUntil([] { return Find(OfClass<AdvancedModePassword>()) == nullptr; }, 10));
    Picture("rescan");
    ASSERT_TRUE(WaitUntil([] { return ScanOver(); }, 60)) << "the scan does not end";
    Picture("advanced-on");
    // The scan's window had the focus last: OK clicked.
    ASSERT_TRUE(Click(Inside(SettingsWindow(), ById(wxID_OK))));
    ASSERT_TRUE(WaitUntil([] { return Find(SettingsWindow()) == nullptr; }, 10)) << "Settings stays open";
    ASSERT_TRUE(OnUi([] { return Frame()->GetMenuBar()->FindMenu("Advanced") != wxNOT_FOUND; })) << "no Advanced menu";

    // Advanced → Create Library, its second item.
    const Match builder = OfClass<LibraryCreate>();
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 2));
    ASSERT_TRUE(WaitUntil([builder] { return Find(builder) != nullptr && Find(builder)->IsShownOnScreen(); }, 10))
        << "no Create Library\n" << DescribeWindows();
    Picture("create-library");
    ASSERT_TRUE(Click(Inside(builder, ById(wxID_CANCEL))));
    EXPECT_TRUE(WaitUntil([builder] { return Find(builder) == nullptr; }, 10)) << "Create Library stays open";

    // At level 3 the processor's preset bar offers the kind choice, its letters readable beside
    // the arrow; its store dialog opens at 320 x 300.
    ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kProcessor));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kProcessor));
    ASSERT_TRUE(Click(Inside(ControlFrame(kProcessor), ById(tqcore::TraitsOf(FrameKind::Tq53)->editId))));
    const Match edit = OfClass<ProcessorEditDialog>();
    ASSERT_TRUE(WaitUntil([edit] { return Find(edit) != nullptr && Find(edit)->IsShownOnScreen(); }, 20)) << "no edit dialog";
    const Match kind = Inside(edit, ById(PresetPanel::ID_KIND));
    ASSERT_TRUE(WaitUntil([kind] { return Find(kind) != nullptr && Find(kind)->IsShownOnScreen(); }, 10)) << "no kind choice";
    Picture("edit-kind-choice");
    EXPECT_GE(OnUi([kind] { return Find(kind)->GetSize().x; }), 40 + 30);
    ASSERT_TRUE(Click(Inside(edit, ById(PresetPanel::ID_STORE))));
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr && Find(store)->IsShownOnScreen(); }, 10)) << "no Store dialog";
    Picture("store");
    const wxSize size = OnUi([store] { return Find(store)->GetSize(); });
    EXPECT_GE(size.x, 320);
    EXPECT_GE(size.y, 300);
    ASSERT_TRUE(Click(Inside(store, ById(wxID_CANCEL))));
    EXPECT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, 10)) << "Store stays open";
}

// A library of three presets whose unit leaves the bus once the first is stored: the window lists
// preset 1 written and the others failed or not sent, ends with errors and the gauge shows one
// of three.
// The library is chosen by typing its path into the toolkit's chooser, unseen: while the chooser
// runs on the rig's display (no session bus) the program's event loop does not answer.
TEST_F(Library, AnUploadCutShortByTheUnitLeavingTellsEachPreset) {
    libtest::TempFolder dir;
    auto lib = std::make_unique<LibData>();
    for (int i = 0; i < 3; ++i)
        lib->AddEntry(13, libtest::SavePreset(dir / wxString::Format("s%d.zcf", i), 0, "X", 3), wxString::Format("SHOW %d", i + 1));
    auto made = std::make_unique<LibData>();
    ASSERT_TRUE(libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), dir / "Tour.zlb", wxGetUTCTimeMillis().GetValue(), *made));

    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenUpload());
    const std::vector<unsigned long> before = ShownOnRoot();
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_BROWSE))));
    ASSERT_TRUE(WaitForNewWindow(before)) << "no file chooser took the keys";
    Key('l', wxMOD_CONTROL);
    Type(dir / "Tour.zlb");
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return Upload() && Upload()->PresetList()->GetItemCount() == 3; }, 20))
        << "the library was not read\n" << DescribeWindows();
    Picture("library");

    sim->Watch();
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_DOWNLOAD))));
    ASSERT_NE(sim->WaitReport("store into location 0", 30), "") << sim->Transcript();
    ASSERT_TRUE(sim->Command("leave 1"));
    ASSERT_TRUE(WaitUntil([] { return Upload()->StatusText()->GetLabel().StartsWith("Download Library terminated with errors!"); }, 60))
        << OnUi([] { return Upload()->StatusText()->GetLabel(); });
    Picture("cut-short");
    EXPECT_TRUE(OnUi([] {
        wxListCtrl* list = Upload()->PresetList();
        // Preset 2 may have been tried before the program saw the unit go (failed) or not.
        const auto notWritten = [list](int row) {
            return list->GetItemText(row, 3) == "failed" || list->GetItemText(row, 3) == "not sent";
        };
        const wxString status = Upload()->StatusText()->GetLabel();
        return list->GetItemText(0, 3) == "written" && notWritten(1) && notWritten(2) &&
               Upload()->Gauge()->GetValue() == 1 && Upload()->Gauge()->GetRange() == 3 &&
               status.Contains("Written: 1.") && status.Contains("Not sent: ") && status.Contains("3.");
    })) << OnUi([] { return Upload()->StatusText()->GetLabel(); });

    // Back on the bus, the unit is read again: the preset it never stored is not shown as its own.
    ASSERT_TRUE(sim->Command("join 1"));
    EXPECT_TRUE(WaitUntil([] { return Frame()->Devices().FindNode(kUnit)->IsConnected(); }, 40));
    EXPECT_TRUE(WaitUntil([] { return !Frame()->Devices().FindNode(kUnit)->GetCurrentPresetName().Contains("SHOW 2"); }, 20))
        << OnUi([] { return Frame()->Devices().FindNode(kUnit)->GetCurrentPresetLabel(); });
    // The running preset goes by the name the unit's table gives its location: the one stored.
    EXPECT_TRUE(WaitUntil([] {
        CDeviceNode* node = Frame()->Devices().FindNode(kUnit);
        return wxString(node->GetData()->GetPresetName()).Trim() == node->GetCurrentPresetName();
    }, 20)) << OnUi([] {
        CDeviceNode* node = Frame()->Devices().FindNode(kUnit);
        return node->GetData()->GetPresetName() + " / " + node->GetCurrentPresetLabel();
    });
    ASSERT_TRUE(WaitUntil([] { return Upload() && Upload()->FindWindow(wxID_CLOSE)->IsEnabled(); }, 30));
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
    Picture("back");
}

}  // namespace
