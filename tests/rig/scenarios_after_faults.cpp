// SPDX-License-Identifier: MIT
// Units that go through a fault while their windows are open: wrong echoes, boot mode, leaving the
// bus. Afterwards every window, the tree and the status line say what the unit holds and what
// happened, without the user reopening anything.
#include <wx/aui/auibook.h>
#include <wx/statusbr.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "app/device_tree.h"
#include "app/device_window.h"
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "panels/core/fwrupdate.h"
#include "panels/fwr_update_dialog.h"
#include "panels/properties_panel.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kProc = 9, kAmp = 11;

const kabcore::PanelTraits& Amp() { return *kabcore::TraitsOf(FrameKind::Kab7730); }
const tqcore::PanelTraits& Proc() { return *tqcore::TraitsOf(FrameKind::Tq51); }

// Main thread only, as WaitUntil runs them.
wxString StatusLine() { return Frame()->GetStatusBar()->GetStatusText(0); }
CDeviceNode* Node(int id) { return Frame()->Devices().FindNode(id); }
int PanelIdOf(int node) { return node == kAmp ? Amp().panelId : Proc().panelId; }
int EditIdOf(int node) { return node == kAmp ? Amp().editId : Proc().editId; }
bool PanelLive(int node) {
    wxWindow* frame = ControlFrameOf(node);
    wxWindow* panel = frame ? frame->FindWindow(PanelIdOf(node)) : nullptr;
    return panel && panel->IsEnabled();
}
DeviceEditDialog* EditDialog() {
    return dynamic_cast<DeviceEditDialog*>(Find([](wxWindow* w) { return dynamic_cast<DeviceEditDialog*>(w) != nullptr; }));
}
FwrUpdateDialog* Firmware() {
    return dynamic_cast<FwrUpdateDialog*>(Find([](wxWindow* w) { return dynamic_cast<FwrUpdateDialog*>(w) != nullptr; }));
}
wxString Said() { return OnUi(StatusLine); }

class AfterFaults : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"9:64,name=Foyer,access=3", "11:71,name=Stage,access=3"}, kAmp));
        ASSERT_TRUE(WaitUntil([] { return Node(kProc) && !Node(kProc)->GetDeviceName().empty(); }, 30));
        for (int node : {kAmp, kProc}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
    }
    // A click on the frame's caption brings it in front of the other frame.
    void Front(int node) {
        const wxRect r = ScreenRect(ControlFrame(node));
        ASSERT_FALSE(r.IsEmpty()) << "no frame for " << node;
        Click(wxPoint(r.x + 80, r.y + 8));
        ASSERT_TRUE(WaitUntil([node] { return Frame()->GetActiveDeviceNode() == Node(node); }, 5));
    }
    void ClickInFrame(int node, int id) {
        ASSERT_NO_FATAL_FAILURE(Front(node));
        ASSERT_TRUE(Click(Inside(ControlFrame(node), ById(id))));
    }
    void OpenEdit(int node) {
        ASSERT_NO_FATAL_FAILURE(ClickInFrame(node, EditIdOf(node)));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog: " << Said();
    }
    // The unit is back: its frame takes input again by itself, the unit is connected, and the
    // status line says so. (Taken back after five good heartbeats.)
    void ExpectBack(int node) {
        EXPECT_TRUE(WaitUntil([node] { return PanelLive(node) && Node(node)->IsConnected() && !Node(node)->IsBootMode(); }, 30))
            << node << "'s frame stays dark: " << Said();
        EXPECT_TRUE(WaitUntil([] { return StatusLine().Contains("online again"); }, 5)) << Said();
    }
};

// A mute pressed while the amplifier garbles its echoes takes it offline and darkens its frame;
// once the echoes are right again the frame is live again by itself. An edit dialog opened while
// the echoes are still wrong is closed by its first unconfirmed write, and afterwards Edit, clicked
// where the pointer already rests, opens a dialog again.
TEST_F(AfterFaults, AnAmplifierFrameFollowsItsUnitThroughWrongEchoes) {
    ASSERT_TRUE(sim->Command("echo 11 corrupt"));
    ASSERT_NE(sim->Ask("list", "corrupt", 5), "") << "the simulator took no command";
    ASSERT_NO_FATAL_FAILURE(ClickInFrame(kAmp, Amp().inputMuteIds[0]));
    ASSERT_TRUE(WaitUntil([] { return StatusLine().Contains("offline: change not confirmed"); }, 20)) << Said();
    EXPECT_TRUE(WaitUntil([] { return !PanelLive(kAmp); }, 10)) << "the frame stays live";
    Picture("amp-unconfirmed");
    ASSERT_TRUE(sim->Command("echo 11 ok"));
    ExpectBack(kAmp);
    Picture("amp-back");

    // Wrong echoes again before Edit: the dialog that opens is closed as its first write goes
    // unconfirmed, and the frame follows the unit back once more.
    ASSERT_TRUE(sim->Command("echo 11 corrupt"));
    ASSERT_NE(sim->Ask("list", "corrupt", 5), "");
    ASSERT_NO_FATAL_FAILURE(ClickInFrame(kAmp, Amp().editId));
    ASSERT_TRUE(WaitUntil([] { return !PanelLive(kAmp) && !EditDialog(); }, 30)) << Said();
    ASSERT_TRUE(sim->Command("echo 11 ok"));
    ExpectBack(kAmp);
    Picture("amp-back-again");
    ASSERT_NO_FATAL_FAILURE(OpenEdit(kAmp));
    Picture("amp-edit-again");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !EditDialog(); }, 10));
}

// A unit put into boot mode is shown in boot mode, not as lost: the open edit dialog closes, the
// status line names the unit, the tree entry takes the boot-mode colour, the frame stays open
// for Edit, and the firmware dialog opens from the edit dialog's Setup page. Out of boot mode it
// is a normal unit again without a rescan.
class BootMode : public AfterFaults, public ::testing::WithParamInterface<int> {};

TEST_P(BootMode, IsShownAndTheFirmwareUpdateIsReachable) {
    const int node = GetParam();
    const std::string id = std::to_string(node);
    const auto book = [] { return dynamic_cast<EditDialogBase*>(EditDialog())->GetNotebook(); };
    ASSERT_NO_FATAL_FAILURE(OpenEdit(node));
    ASSERT_TRUE(sim->Command("boot " + id + " on"));
    ASSERT_TRUE(WaitUntil([node] { return Node(node)->IsBootMode() && Node(node)->IsConnected(); }, 20)) << Said();
    EXPECT_TRUE(WaitUntil([] { return !EditDialog(); }, 10)) << "the edit dialog stays";
    EXPECT_TRUE(WaitUntil([] { return StatusLine().Contains(" in boot mode"); }, 5)) << Said();
    EXPECT_TRUE(Said().StartsWith("ID" + id + ":")) << Said();
    EXPECT_EQ(OnUi([node] {
                  return Frame()->GetTree()->GetItemBackgroundColour(wxTreeItemId(Node(node)->GetTreeItem()));
              }),
              wxColour(0, 128, 255));
    EXPECT_TRUE(OnUi([node] { return PanelLive(node); })) << "the frame of a unit in boot mode is dark";
    Picture("boot-mode");

    ASSERT_NO_FATAL_FAILURE(OpenEdit(node));
    // The dialog says what the frame and the tree say.
    EXPECT_TRUE(WaitUntil([] { return Find(ByLabel("Connection Status: BOOT MODE")) != nullptr; }, 5)) << DescribeWindows();
    Picture("boot-mode-edit");
    ASSERT_NO_FATAL_FAILURE(ClickTab(book, "Setup"));
    const panelcore::EnvFamily family = node == kAmp ? panelcore::EnvFamily::kAmplifier : panelcore::EnvFamily::kProcessor;
    const Match update = Inside([](wxWindow* w) { return dynamic_cast<DeviceEditDialog*>(w) != nullptr; },
                                ById(PropertiesRowOf(family).firmwareId));
    ASSERT_TRUE(WaitUntil([update] { return Find(update) && Find(update)->IsEnabled(); }, 5)) << DescribeWindows();
    ASSERT_TRUE(Click(update));
    ASSERT_TRUE(WaitUntil([] { return Firmware() && Firmware()->IsModal(); }, 10)) << "Update opened no dialog";
    Picture("firmware");
    ASSERT_TRUE(Click(Inside([](wxWindow* w) { return dynamic_cast<FwrUpdateDialog*>(w) != nullptr; }, ById(wxID_CANCEL))));
    ASSERT_TRUE(WaitUntil([] { return !Firmware(); }, 10));
    // Escape goes where the focus is: back in the edit dialog once the closed one gave it up.
    ASSERT_TRUE(WaitUntil(
        [] {
            wxWindow* f = wxWindow::FindFocus();
            return f && dynamic_cast<DeviceEditDialog*>(wxGetTopLevelParent(f)) != nullptr;
        },
        kPlaced))
        << "the focus did not come back to the edit dialog";
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return !EditDialog(); }, 10)) << "the edit dialog stays";

    ASSERT_TRUE(sim->Command("boot " + id + " off"));
    ExpectBack(node);
    EXPECT_TRUE(WaitUntil([node] { return !Node(node)->GetDeviceName().empty(); }, 20)) << "its data are not read again";
    EXPECT_EQ(OnUi([node] {
                  return Frame()->GetTree()->GetItemBackgroundColour(wxTreeItemId(Node(node)->GetTreeItem()));
              }),
              wxColour(0, 255, 0));
    Picture("normal-again");
}

INSTANTIATE_TEST_SUITE_P(Units, BootMode, ::testing::Values(kProc, kAmp),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == kAmp ? "Amplifier" : "Processor"; });

// A unit that leaves the bus with its edit dialog open: from its first missed heartbeats the
// dialog says it is not answering and its pages are dark, then it closes and the status line
// names the unit and why.
TEST_F(AfterFaults, AnEditDialogSaysItsUnitIsNotAnswering) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit(kProc));
    const auto bar = [] { return dynamic_cast<EditDialogBase*>(EditDialog())->GetPresetBar(); };
    const Match line = ByLabel("Connection Status: NOT ANSWERING");
    EXPECT_TRUE(OnUi([line] { return Find(line) == nullptr; }));
    ASSERT_TRUE(sim->Command("leave 9"));
    ASSERT_TRUE(WaitUntil([line] { return EditDialog() && Find(line); }, 10)) << DescribeWindows();
    EXPECT_FALSE(OnUi([] { return dynamic_cast<EditDialogBase*>(EditDialog())->GetNotebook()->IsEnabled(); }));
    EXPECT_TRUE(OnUi([bar] { return bar() != nullptr; }));
    Picture("not-answering");
    ASSERT_TRUE(WaitUntil([] { return !EditDialog(); }, 20)) << "the edit dialog stays";
    EXPECT_TRUE(WaitUntil([] { return StatusLine().Contains("Foyer offline: no heartbeat"); }, 5)) << Said();
    EXPECT_TRUE(Said().StartsWith("ID9:")) << Said();
    ASSERT_TRUE(sim->Command("join 9"));
    ExpectBack(kProc);
}

// A unit that misses a few heartbeats and beats again: its edit dialog goes dark and live again,
// the focus is where it was, and a tab clicked where the pointer rested all along turns the page.
TEST_F(AfterFaults, AnEditDialogLiveAgainTakesAClickOnItsTabs) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit(kProc));
    const auto book = [] { return dynamic_cast<EditDialogBase*>(EditDialog())->GetNotebook(); };
    const Match tabs = [book](wxWindow* w) { return dynamic_cast<wxAuiTabCtrl*>(w) && w->GetParent() == book(); };
    const wxPoint out = OnUi([&] { return TabCentre(Find(tabs), "Out"); });
    ASSERT_NE(out, wxDefaultPosition);
    MoveTo(out);
    ASSERT_TRUE(TakesFocus(tabs)) << "the dialog opens with the focus on its tabs";
    ASSERT_TRUE(sim->Command("heartbeat 9 off"));
    ASSERT_TRUE(WaitUntil([book] { return EditDialog() && !book()->IsEnabled(); }, 10)) << "the dialog stays live";
    ASSERT_TRUE(sim->Command("heartbeat 9 on"));
    ASSERT_TRUE(WaitUntil([book] { return EditDialog() && book()->IsEnabled(); }, 10)) << "the dialog stays dark";
    Picture("live-again");
    EXPECT_TRUE(TakesFocus(tabs)) << "the focus did not come back";
    ASSERT_NO_FATAL_FAILURE(ClickTab(book, "Out"));
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !EditDialog(); }, 10));
}

}  // namespace
