// Preset libraries as a user meets them: a library uploaded into a unit through the Advanced
// menu, its file chosen in the file dialog.
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include "tests/rig/rig.h"
#include "app/main_frame.h"
#include "model/devicenode.h"
#include "model/options.h"
#include "presets/library_dialogs.h"
#include "tests/presets_core/library_files.h"

using namespace rig;

namespace {

constexpr int kUnit = 1;

Match IsUpload() {
    return [](wxWindow* w) { return dynamic_cast<LibraryDownload*>(w) != nullptr; };
}

wxString UploadStatus() {
    auto* d = dynamic_cast<LibraryDownload*>(Find(IsUpload()));
    return d ? d->StatusText()->GetLabel() : wxString();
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
    // Three factory presets and a user one of the unit's type, made into a library.
    wxString MakeLibrary() {
        return OnUi([] {
            const wxString dir = wxGetHomeDir() + "/library";
            wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
            auto lib = std::make_unique<LibData>();
            const char* names[] = {"HALL", "CLUB", "STAGE", "MY SHOW"};
            for (int i = 0; i < 4; ++i)
                lib->AddEntry(i < 3 ? 13 : 3,
                              libtest::SavePreset(dir + wxString::Format("/s%d.zcf", i), 0, "X", 3), names[i]);
            auto made = std::make_unique<LibData>();
            const wxString file = dir + "/Tour.zlb";
            return libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), file, 0, *made) ? file : wxString();
        });
    }
};

}  // namespace

TEST_F(Library, UploadLibraryFromTheAdvancedMenuFillsTheUnitsPresetTable) {
    const wxString file = MakeLibrary();
    ASSERT_FALSE(file.empty());
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));

    // Advanced → Upload Library (its last item), by keyboard.
    const int advanced = OnUi([] { return Frame()->GetMenuBar()->FindMenu("Advanced"); });
    ASSERT_GE(advanced, 0) << "no Advanced menu";
    Key(WXK_F10);
    for (int i = 0; i < advanced; ++i) Key(WXK_RIGHT);
    Key(WXK_END);
    Picture("menu");
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([] { return Find(IsUpload()) != nullptr; }, 10)) << "no Upload Library\n" << DescribeWindows();
    Picture("upload");

    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_BROWSE))));
    const Match chooser = ByLabel("Load Library file dialog");
    ASSERT_TRUE(WaitUntil([chooser] { return Shown(chooser); }, 10)) << "no file dialog\n" << DescribeWindows();
    // The file chooser takes a typed path.
    Type(file);
    Picture("choose");
    Key(WXK_RETURN);
    ASSERT_TRUE(WaitUntil(
        [] {
            auto* d = dynamic_cast<LibraryDownload*>(Find(IsUpload()));
            return d && d->NameText()->GetLabel() == "Tour";
        },
        15))
        << "the library was not taken\n"
        << DescribeWindows();
    Picture("library");

    ASSERT_TRUE(Click(Inside(IsUpload(), ById(LibraryDownload::ID_DOWNLOAD))));
    // Every preset takes its pauses on the unit: about 8 s each.
    ASSERT_TRUE(WaitUntil([] { return UploadStatus() == "Download Library completed!"; }, 90))
        << "status: " << OnUi([] { return UploadStatus(); }) << "\n"
        << sim->Transcript();
    Picture("uploaded");
    const std::string table = sim->Ask("names 1", "18 \"", 5);
    for (const char* line : {"0 \"HALL        \" 0 13", "1 \"CLUB        \" 0 13", "2 \"STAGE       \" 0 13",
                             "3 \"MY SHOW     \" 1 3"})
        EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
    EXPECT_EQ(sim->Get(kUnit, 1, 45), 0);

    ASSERT_TRUE(Click(Inside(IsUpload(), ById(wxID_CLOSE))));
    EXPECT_TRUE(WaitUntil([] { return Find(IsUpload()) == nullptr; }, 10)) << "Upload Library stays open";
}
