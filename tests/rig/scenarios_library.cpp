// Preset libraries as a user meets them: the upload window opened through the Advanced menu.
#include <wx/menu.h>
#include <wx/stattext.h>
#include "app/main_frame.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include <chrono>
#include <thread>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/time.h>
#include "presets/core/library_core.h"
#include "presets/library_dialogs.h"
#include "tests/presets_core/library_files.h"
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
        OnUi([] {
            COptions* o = Frame()->State().options;
            o->advanced = 1;
            o->advancedLevel = 2;
            Frame()->UpdateMenus(Frame()->IsOnline());
            return 0;
        });
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left,access=1"}, kUnit));
    }
    // Advanced → Upload Library for the unit whose frame is open.
    void OpenUpload() {
        // Advanced → Upload Library (its third item), by keyboard: the menu opens with no item chosen.
        const int advanced = OnUi([] { return Frame()->GetMenuBar()->FindMenu("Advanced"); });
        ASSERT_GE(advanced, 0) << "no Advanced menu";
        Key(WXK_F10);
        for (int i = 0; i < advanced; ++i) Key(WXK_RIGHT);
        for (int i = 0; i < 3; ++i) Key(WXK_DOWN);
        Picture("menu");
        Key(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([] { return Find(IsUpload()) != nullptr; }, 10)) << "no Upload Library\n" << DescribeWindows();
    }
};

LibraryDownload* Upload() { return dynamic_cast<LibraryDownload*>(Find(IsUpload())); }   // main thread only

}  // namespace

// The unit was double-clicked in the tree (which picks it there): Advanced → Upload Library
// opens the upload window for it.
TEST_F(Library, UploadLibraryOpensFromTheAdvancedMenuForThePickedUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenUpload());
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
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_BROWSE))));
    std::this_thread::sleep_for(std::chrono::seconds(2));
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
    ASSERT_TRUE(WaitUntil([] { return Upload() && Upload()->FindWindow(wxID_CLOSE)->IsEnabled(); }, 30));
    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
    Picture("back");
}
