// SPDX-License-Identifier: MIT
// Preset libraries as a user meets them: the upload window opened through the Advanced menu, and
// the builder reached in a program built as tools/run.sh builds it, with the code its codes file
// holds typed into the settings.
#include <cstdlib>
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
#include <cstdio>
#include <thread>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/time.h>
#include "presets/core/library_core.h"
#include "presets/library_dialogs.h"
#include "presets/preset_panel.h"
#include "presets/reset_dialogs.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/presets_core/library_files.h"
#include "tests/rig/atspi_rig.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 1;

Match IsUpload() {
    return [](wxWindow* w) { return dynamic_cast<LibraryDownload*>(w) != nullptr; };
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
    // A library of `count` presets made in `dir`, chosen in the upload window opened for the unit.
    void UploadWindowWithTour(const libtest::TempFolder& dir, int count);
};

LibraryDownload* Upload() { return dynamic_cast<LibraryDownload*>(Find(IsUpload())); }   // main thread only

// A library "Tour.zlb" of `count` presets "SHOW 1"... made in `dir` for the VORN-P01: the three
// factory ones it must hold, then user ones.
void MakeTour(const libtest::TempFolder& dir, int count) {
    auto lib = std::make_unique<LibData>();
    for (int i = 0; i < count; ++i)
        lib->AddEntry(i < 3 ? 13 : 3, libtest::SavePreset(dir / wxString::Format("s%d.zcf", i), 0, "X", 3), wxString::Format("SHOW %d", i + 1));
    auto made = std::make_unique<LibData>();
    ASSERT_TRUE(libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), dir / "Tour.zlb", wxGetUTCTimeMillis().GetValue(), *made));
}

// "Browse Lib" in the open upload window, the library's path typed into GTK's chooser
// (unseen: while the chooser runs on the rig's display, with no session bus, the program's
// event loop does not answer), until the window lists its `count` presets.
void ChooseLibrary(const wxString& file, int count) {
    const std::vector<unsigned long> before = ShownOnRoot();
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_BROWSE))));
    ASSERT_TRUE(WaitForNewWindow(before)) << "no file chooser took the keys";
    Key('l', wxMOD_CONTROL);
    Type(file);
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([count] { return Upload() && Upload()->PresetList()->GetItemCount() == count; }, 20))
        << "the library was not read\n" << DescribeWindows();
}

void Library::UploadWindowWithTour(const libtest::TempFolder& dir, int count) {
    ASSERT_NO_FATAL_FAILURE(MakeTour(dir, count));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenUpload());
    ASSERT_NO_FATAL_FAILURE(ChooseLibrary(dir / "Tour.zlb", count));
}

// The unit was double-clicked in the tree (which picks it there): Advanced → Upload Library
// opens the upload window for it.
TEST_F(Library, UploadLibraryOpensFromTheAdvancedMenuForThePickedUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenUpload());   // Advanced → Upload Library
    Picture("upload");
    const wxRect r = ScreenRect(IsUpload());
    EXPECT_TRUE(wxRect(0, 0, 1280, 1024).Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_TRUE(OnUi([] {
        auto* d = dynamic_cast<LibraryDownload*>(Find(IsUpload()));
        // Nothing to download before a library is chosen.
        return !d->FindWindow(LibraryDownload::ID_DOWNLOAD)->IsEnabled() && d->PathText()->GetLabel().empty();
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
TEST_F(Library, AnUploadCutShortByTheUnitLeavingTellsEachPreset) {
    libtest::TempFolder dir;
    ASSERT_NO_FATAL_FAILURE(UploadWindowWithTour(dir, 3));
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

namespace {

constexpr int kHall = 6;

// The VORN-P01 of the library and a TQ530 beside it.
class LibraryAmongOthers : public Scenario {
protected:
    void SetUp() override {
        OpenAdvancedMode(2);
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left,access=1", "6:65,name=Main Hall"}, kUnit));
        ASSERT_TRUE(WaitUntil([] {
            CDeviceNode* n = Frame()->Devices().FindNode(kHall);
            return n && n->IsConnected() && !n->GetDeviceName().empty() && n->IsEditable();
        }, 30)) << "the TQ530 takes no changes";
    }
};

// Clicks the TQ530's MUTE `key`; the seconds until the unit holds it on (failing: 99).
double MuteTheHall(Sim& sim, const Match& key) {
    sim.Watch();
    const auto clicked = std::chrono::steady_clock::now();
    EXPECT_TRUE(Click(key));
    const std::string line = sim.WaitReport("node 6: write page ", 10);
    EXPECT_NE(line, "") << "the TQ530's MUTE wrote nothing\n" << sim.Transcript();
    if (line.empty()) return 99;
    Sim::Write w;
    std::sscanf(line.c_str() + line.find("write page "), "write page %d register %d", &w.page, &w.reg);
    EXPECT_TRUE(WaitUntil([&] { return sim.Get(kHall, w.page, w.reg) == 1; }, 10)) << "the TQ530 is not muted";
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
}

Match HallMute() { return Inside(ControlFrame(kHall), ById(tqcore::TraitsOf(FrameKind::Tq53)->muteIds[2])); }

// Drags the frame of `node` by its caption until `key` lies clear of `cover`'s screen area.
void KeyClearOf(int node, const Match& key, const Match& cover) {
    const wxRect k = ScreenRect(key), c = ScreenRect(cover), f = ScreenRect(ControlFrame(node));
    if (!c.Intersects(k)) return;
    // Below the cover when there is room on the screen, else to its left.
    wxPoint by(0, c.GetBottom() + 12 - k.y);
    if (k.GetBottom() + by.y > 1000) by = wxPoint(c.x - 12 - k.GetRight(), 0);
    const wxPoint from(f.x + 60, f.y + 8);
    Drag(from, from + by);
    ASSERT_TRUE(WaitUntil([key, cover] {
        wxWindow *k = Find(key), *c = Find(cover);
        return k && c && !c->GetScreenRect().Intersects(k->GetScreenRect());
    }, 5))
        << "the key stays under the other window";
}

// While a library's presets go to one unit, a click on another unit's MUTE reaches that unit
// within a second: neither the upload nor a preset's transfer holds the program.
TEST_F(LibraryAmongOthers, AnotherUnitsMuteGoesThroughWhileALibraryUploads) {
    libtest::TempFolder dir;
    ASSERT_NO_FATAL_FAILURE(MakeTour(dir, 4));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kHall));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));   // the unit picked last takes the library
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 3));
    ASSERT_TRUE(WaitUntil([] { return Find(IsUpload()) != nullptr; }, 10)) << "no Upload Library\n" << DescribeWindows();
    EXPECT_TRUE(OnUi([] { return !Upload()->IsModal() && Upload()->UnitText()->GetLabel().StartsWith("Upload to: ID1 "); }));
    ASSERT_NO_FATAL_FAILURE(ChooseLibrary(dir / "Tour.zlb", 4));

    const Match key = HallMute();
    ASSERT_NO_FATAL_FAILURE(KeyClearOf(kHall, key, ControlFrame(kUnit)));
    ASSERT_NO_FATAL_FAILURE(KeyClearOf(kHall, key, IsUpload()));
    ASSERT_TRUE(OnTopAt(key, CentreOf(key))) << "the MUTE key is covered\n" << DescribeWindows();
    Picture("before");

    sim->Watch();
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_DOWNLOAD))));
    // Once preset 2's transfer to the unit has begun, the TQ530's MUTE: it is muted at once.
    ASSERT_NE(sim->WaitReport("store into location 0", 30), "") << sim->Transcript();
    ASSERT_TRUE(WaitUntil([] { return Upload()->StatusText()->GetLabel() == "Download Preset 2"; }, 20))
        << OnUi([] { return Upload()->StatusText()->GetLabel(); });
    const double took = MuteTheHall(*sim, key);
    RecordProperty("other_unit_muted_after_ms", int(took * 1000));
    EXPECT_LT(took, 1.0) << "the TQ530's MUTE waited for the upload";
    Picture("muted-while-uploading");
    EXPECT_EQ(OnUi([] { return Upload()->State(); }), libcore::UploadState::Uploading) << "the upload ended early";

    ASSERT_TRUE(WaitUntil([] { return Upload()->StatusText()->GetLabel() == "Download Library completed!"; }, 60))
        << OnUi([] { return Upload()->StatusText()->GetLabel(); });
    EXPECT_EQ(OnUi([] { return Upload()->Gauge()->GetValue(); }), 4);
    Picture("completed");
    ASSERT_TRUE(WaitUntil([] { return Upload() && Upload()->FindWindow(wxID_CLOSE)->IsEnabled(); }, 30));
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
}

// A preset file loaded into the VORN-P01 (Load, the file typed into the chooser, OK in the
// prompt), then at once a click on the TQ530's MUTE: the unit is muted within a second while
// the preset goes to the other.
TEST_F(LibraryAmongOthers, AnotherUnitsMuteGoesThroughWhileAPresetLoadsIntoAUnit) {
    libtest::TempFolder dir;
    const wxString file = libtest::SavePreset(dir / "stage.zcf", 0, "STAGE", 3);
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kHall));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    const Match key = HallMute();
    ASSERT_NO_FATAL_FAILURE(KeyClearOf(kHall, key, ControlFrame(kUnit)));
    // The active device takes the file: the VORN-P01's frame, by a click on its caption.
    const wxRect unit = ScreenRect(ControlFrame(kUnit));
    Click(wxPoint(unit.x + 60, unit.y + 8));
    ASSERT_TRUE(WaitUntil([] { CDeviceNode* n = Frame()->GetActiveDeviceNode(); return n && n->GetId() == kUnit; }, 5))
        << "the VORN-P01's frame is not the active one";
    ASSERT_TRUE(OnTopAt(key, CentreOf(key)));

    const std::vector<unsigned long> before = ShownOnRoot();
    ASSERT_TRUE(ClickTool(MainFrame::ID_TOOL_LOAD));
    ASSERT_TRUE(WaitForNewWindow(before)) << "no file chooser took the keys";
    Key('l', wxMOD_CONTROL);
    Type(file);
    Key(WXK_RETURN);
    const Match prompt = OfClass<LoadDataFromFile>();
    ASSERT_TRUE(WaitUntil([prompt] { return Find(prompt) != nullptr && Find(prompt)->IsShownOnScreen(); }, 20))
        << "no load prompt\n" << DescribeWindows();
    Picture("prompt");
    const size_t from = sim->Position();
    ASSERT_TRUE(Click(Inside(prompt, ById(wxID_OK))));
    ASSERT_TRUE(WaitUntil([prompt] { return Find(prompt) == nullptr; }, 10)) << "the prompt stays open";
    const double took = MuteTheHall(*sim, key);
    RecordProperty("other_unit_muted_after_ms", int(took * 1000));
    EXPECT_LT(took, 1.0) << "the TQ530's MUTE waited for the preset's transfer";
    // The preset reached the unit it was loaded into.
    EXPECT_TRUE(WaitUntil([&] { return sim->Count("node 1: dump write 40", from) > 0; }, 20)) << sim->Transcript();
    Picture("muted-after-load");
}

// What a screen reader reads of the library windows: their lists by their boxes' titles, and
// each preset row as shown.
class ReaderLibrary : public Library {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        Library::SetUp();
    }
};

TEST_F(ReaderLibrary, UploadLibraryReadsEveryPresetRowAsShown) {
    libtest::TempFolder dir;
    ASSERT_NO_FATAL_FAILURE(UploadWindowWithTour(dir, 4));
    const std::string title = OnUi([] { return std::string(Upload()->GetTitle().utf8_str()); });
    const RowsRead read = ReadRows(ReadWindow(title), "Preset List");
    ASSERT_TRUE(read.found) << "no list reads Preset List";
    const std::vector<std::string> shown = OnUi([] { return ShownRows(Upload()->PresetList()); });
    EXPECT_EQ(read.rows, shown);
    ASSERT_EQ(read.rows.size(), 4u);
    EXPECT_EQ(read.rows[3].rfind("4, SHOW 4", 0), 0u) << read.rows[3];
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
}

TEST_F(ReaderLibrary, CreateLibraryReadsItsTwoListsByTheirBoxes) {
    const Match builder = OfClass<LibraryCreate>();
    ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Advanced", 2));
    ASSERT_TRUE(WaitUntil([builder] { return Find(builder) != nullptr && Find(builder)->IsShownOnScreen(); }, 10))
        << "no Create Library\n" << DescribeWindows();
    const std::string title = OnUi([builder] { return std::string(static_cast<wxDialog*>(Find(builder))->GetTitle().utf8_str()); });
    const std::vector<Object> objects = ReadWindow(title);
    ExpectNamedAndValued(objects);
    for (const char* name : {"Presets", "Library"}) {
        const RowsRead read = ReadRows(objects, name);
        EXPECT_TRUE(read.found) << "no list reads " << name;
    }
    ASSERT_TRUE(Click(Inside(builder, ById(wxID_CANCEL))));
    EXPECT_TRUE(WaitUntil([builder] { return Find(builder) == nullptr; }, 10)) << "Create Library stays open";
}

}  // namespace
