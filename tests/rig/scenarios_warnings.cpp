// SPDX-License-Identifier: MIT
// The warnings about the device network as a user meets them.
#include <chrono>
#include <wx/statusbr.h>
#include "app/main_frame.h"
#include "app/warning_dialogs.h"
#include "model/node/devicenode.h"
#include "panels/output_strips.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/edit_pages.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kEdited = 1, kPartner = 2;
constexpr int kOutputMute = 10100;   // of a processor's output strip
constexpr double kTick = 1.0;        // the heartbeat supervision's, in seconds

CDeviceNode* Node(int id) { return Frame()->Devices().FindNode(id); }
ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(
        Find([](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; }));
}
Match IsWarning() {
    return [](wxWindow* w) { return dynamic_cast<EditCloseWarningDialog*>(w) != nullptr; };
}
wxString StatusLine() { return Frame()->GetStatusBar()->GetStatusText(0); }
// Output 1's strip on the dialog's "Out" page.
Match FirstOutput() {
    return [](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqLimiterPage*>(d->GetPage(tqcore::EditPage::Out)) : nullptr;
        return page && w == page->GetStrip(0);
    };
}

class NetworkWarnings : public Scenario {};

}  // namespace

// Group link on, a TQ530's edit dialog open, and its linked partner's echo wrong: the "WARNING!"
// window comes over the dialog within two supervision ticks, the keys reach it (Alt+Tab) and close
// it, and the dialog stays open and goes on taking clicks.
TEST_F(NetworkWarnings, EditCloseWarningComesOverTheOpenEditDialog) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({"1:65,name=Main Hall,group=3", "2:65,name=Delay Line,group=3"}, kEdited));
    ASSERT_TRUE(WaitUntil([] { return Node(kPartner) && !Node(kPartner)->GetDeviceName().empty(); }, 30));
    ASSERT_TRUE(ClickTool(MainFrame::ID_TOOL_LINK));
    ASSERT_TRUE(WaitUntil([] { return Frame()->IsGroupLinkOn(); }, 5)) << "group link stays off";
    // The warning of a second unit found, where it came.
    const Match several = ById(LineArrayWarningDialog::kWindowId);
    if (OnUi([several] { return Find(several) && Find(several)->IsShown(); })) {
        ASSERT_TRUE(Click(Inside(several, ById(wxID_CANCEL))));
        ASSERT_TRUE(WaitUntil([several] { return !Find(several)->IsShown(); }, 5));
    }
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kEdited));
    ASSERT_TRUE(Click(Inside(ControlFrame(kEdited), ById(tqcore::TraitsOf(FrameKind::Tq53)->editId))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "Out"));

    ASSERT_TRUE(sim->Command("echo 2 corrupt"));
    ASSERT_NE(sim->Ask("list", "corrupt", 5), "") << "the simulator took no command";
    // Output 1 muted: the linked partner is sent the same and garbles its echo.
    ASSERT_TRUE(Click(Inside(FirstOutput(), ById(kOutputMute)))) << DescribeWindows();
    ASSERT_TRUE(WaitUntil([] { return StatusLine().Contains("offline: change not confirmed"); }, 20)) << OnUi(StatusLine);
    const auto unconfirmed = std::chrono::steady_clock::now();
    // Mapped and on top where it covers the dialog. (Two ticks, and a third for a late timer on a
    // busy machine.)
    const auto overDialog = [] {
        wxWindow* warning = Find(IsWarning());
        if (!warning || !warning->IsShownOnScreen() || !EditDialog()) return wxPoint();
        const wxRect both = warning->GetScreenRect().Intersect(EditDialog()->GetScreenRect());
        return both.IsEmpty() ? wxPoint() : wxPoint(both.x + both.width / 2, both.y + 4);
    };
    bool onTop = false;
    const auto by = unconfirmed + std::chrono::duration<double>(3 * kTick);
    do {
        const wxPoint at = OnUi(overDialog);
        onTop = at != wxPoint() && OnTopAt(IsWarning(), at);
    } while (!onTop && std::chrono::steady_clock::now() < by);
    EXPECT_TRUE(onTop) << "no warning over the dialog after "
        << std::chrono::duration<double>(std::chrono::steady_clock::now() - unconfirmed).count() << " s\n"
        << DescribeWindows();
    Picture("warning-over-the-edit-dialog");
    ASSERT_TRUE(OnUi([] { return Find(IsWarning()) != nullptr; })) << "no warning at all";
    EXPECT_FALSE(OnUi([] { return Node(kPartner)->IsConnected(); }));
    EXPECT_EQ(OnUi([] { return Find(IsWarning())->GetLabel(); }), "WARNING!");

    // The dialog takes a click meanwhile: another tab.
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "Setup"));
    ASSERT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the edit dialog closed";
    // Alt+Tab takes the keys to the warning, Escape closes it; the dialog stays.
    AltTab();
    ASSERT_TRUE(WaitUntil(
        [] {
            auto* warning = static_cast<wxTopLevelWindow*>(Find(IsWarning()));
            return warning && warning->IsActive();
        },
        10))
        << "Alt+Tab did not reach the warning\n" << DescribeWindows();
    Picture("warning-active");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !Find(IsWarning()); }, 10)) << "Escape left the warning";
    EXPECT_TRUE(OnUi([] { return EditDialog() && EditDialog()->IsModal(); })) << "the edit dialog closed";
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "Out"));
    Picture("edit-dialog-after-the-warning");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !EditDialog(); }, 10)) << "Escape left the edit dialog";
}
