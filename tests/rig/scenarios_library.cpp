// Preset libraries as a user meets them: the upload window opened through the Advanced menu.
#include <wx/menu.h>
#include <wx/stattext.h>
#include "app/main_frame.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "presets/library_dialogs.h"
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
};

}  // namespace

// The unit was double-clicked in the tree (which picks it there): Advanced → Upload Library
// opens the upload window for it. The file chooser of "Browse Lib" is not driven here: on the
// rig's display (no session bus) the toolkit's chooser holds the event loop; the upload itself is
// proved against the daemon and simulator in the presets tests.
TEST_F(Library, UploadLibraryOpensFromTheAdvancedMenuForThePickedUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    // Advanced → Upload Library (its third item), by keyboard: the menu opens with no item chosen.
    const int advanced = OnUi([] { return Frame()->GetMenuBar()->FindMenu("Advanced"); });
    ASSERT_GE(advanced, 0) << "no Advanced menu";
    Key(WXK_F10);
    for (int i = 0; i < advanced; ++i) Key(WXK_RIGHT);
    for (int i = 0; i < 3; ++i) Key(WXK_DOWN);
    Picture("menu");
    Key(WXK_RETURN);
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
