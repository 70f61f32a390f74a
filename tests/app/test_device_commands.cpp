// SPDX-License-Identifier: MIT
// The main frame's device and group commands against recording stand-ins: the plain base frame
// and where frames reopen, the family dialog registries, the target rule, virtual devices, the
// device-type and device-choice dialogs, the information popup, groups and group controllers,
// and the network warnings.
#include <functional>
#include <wx/display.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include "app/base_device_frame.h"
#include "app/device_dialogs.h"
#include "app/info_popup.h"
#include "app/warning_dialogs.h"
#include "app/window_placement.h"
#include "frame_fixture.h"
#include "maps/nodefactory_rows.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kframe;

namespace {

// A family's edit dialog as far as the frame and the node see it.
class RecordingEditDialog : public DeviceEditDialog {
public:
    // The base class is built empty and the window made by Create(), which is enough for a dialog
    // that is never filled with controls. The node is kept but not owned.
    RecordingEditDialog(wxWindow* parent, CDeviceNode* node) : m_node(node) { Create(parent, wxID_ANY, "edit"); }
    CDeviceNode* GetDeviceNode() const override { return m_node; }

private:
    CDeviceNode* m_node;
};

// What a family's dialog builder was asked for.
struct BuiltDialog {
    // The kind the builder was registered for, which can differ from what the device's type
    // suggests: type 72 arrives here as Kab7730.
    FrameKind kind;
    CDeviceNode* node;
    wxWindow* parent;
};

// Fixture for the frame's commands. Commands to devices end up in a log, modal dialogs are
// answered by the test, and each family dialog that is built is recorded, so a test can follow a
// menu command to its effect without hardware or a user.
class CommandTest : public FrameTest {
protected:
    nodefakes::FakeComm nodeComm;
    // The test sets its answer function, which gets each modal dialog and returns the result
    // ShowModal() is to give. An answer of wxID_NONE lets the dialog run its real loop.
    ModalDriver modal;
    std::vector<BuiltDialog> built;

    void SetUp() override {
        FrameTest::SetUp();
        // The fake has to be in place before a test makes nodes and runs commands, so that
        // "Identify 1" and the like are found in its log.
        comm.nodeComm = &nodeComm;
        ClearDeviceDialogBuilders();
        ClearGroupDialogBuilders();
    }
    void TearDown() override {
        // The recording builders capture this fixture, and the registries outlive it. They are
        // emptied here so that no later test can call into a fixture that is gone.
        ClearDeviceDialogBuilders();
        ClearGroupDialogBuilders();
        FrameTest::TearDown();
        // Some tests clear the frame builders to get the plain frame. Registering the test frames
        // again gives the next test the usual ones.
        RegisterTestFrames();
    }

    // ProcessEvent() runs the handler before it returns, so the effects can be checked right after
    // the call. Windows closed by the command still need a Pump() to be destroyed.
    void Run(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(e);
    }
    void Select(CDeviceNode* node) { frame->GetTree()->SelectItem(wxTreeItemId(node->GetTreeItem())); }
    // Looks through the direct children of the root for the group's item. Device and controller
    // items are passed over by their kind, and a group without an item is reported as a failure,
    // since the test would otherwise go on with the old selection.
    void SelectGroup(int group) {
        TreeControl* tree = frame->GetTree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk();
             c = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->Data(c)->kind == TreeCtrlItemData::Group && tree->Data(c)->group == group) {
                tree->SelectItem(c);
                return;
            }
        ADD_FAILURE() << "no item of group " << group;
    }
    void Unselect() { frame->GetTree()->UnselectAll(); }
    // Adds the node directly to the list, so the tree item has to be made here too. Ids are handed
    // out from 1 upwards in an empty list, and the tests rely on that when they look up node 2 or
    // expect "Identify 1".
    CDeviceNode* Virtual(int type, int group = 0) {
        CDeviceNode* node = frame->Devices().AddNode(frame, true, type);
        node->SetGroup(group);
        frame->GetTree()->AddDeviceItem(node);
        return node;
    }
    CDeviceNode* Controller() {
        CDeviceNode* node = frame->GroupControls().AddNode(frame, true, 260);
        frame->GetTree()->AddDeviceItem(node);
        return node;
    }
    // A dialog builder of each sort for every kind, recording what it was asked for.
    void RegisterRecordingDialogs() {
        // Each builder is called long after this loop has ended, so it captures the kind by value.
        for (FrameKind k : {FrameKind::VornSat, FrameKind::VornSub, FrameKind::MerixSat, FrameKind::MerixSub,
                            FrameKind::Tq51, FrameKind::Tq53, FrameKind::Kab7710, FrameKind::Kab7730}) {
            RegisterEditDialogBuilder(k, [this, k](wxWindow* parent, CDeviceNode& node) {
                built.push_back({k, &node, parent});
                // The cast gives the lambda the base class pointer as its return type, which the
                // registry's signature asks for.
                return static_cast<DeviceEditDialog*>(new RecordingEditDialog(parent, &node));
            });
            // Setup and reset dialogs share this builder, so a record in the list does not say
            // which of the two was asked for; the command the test ran tells.
            auto plain = [this, k](wxWindow* parent, CDeviceNode& node) {
                built.push_back({k, &node, parent});
                return new wxDialog(parent, wxID_ANY, "dialog");
            };
            RegisterPropertiesDialogBuilder(k, plain);
            RegisterResetDialogBuilder(k, plain);
        }
    }
    size_t Messages() const { return services.messages.size(); }
    wxString Caption() const { return services.messages.empty() ? wxString() : services.messages.back().caption; }
};

// ---------------------------------------------------------------- base frame and position

TEST_F(CommandTest, EveryKindWithoutAFamilyWindowOpensThePlainFrame) {
    // With no family window registered, the frame has to fall back to the plain one for each type.
    ClearDeviceFrameBuilders();
    Build();
    // For each type, the window id and the size of the content area without caption and border.
    // Several types share a window: 20 opens the same one as 0, and 72 the same one as 70.
    const struct { int type; int windowId; wxSize content; } rows[] = {
        {0, 21000, {185, 310}},  {6, 21100, {185, 200}}, {32, 10399, {185, 310}}, {33, 10403, {185, 200}},
        {43, 10403, {185, 200}}, {64, 21001, {310, 180}}, {65, 21002, {310, 180}}, {70, 10440, {310, 180}},
        {72, 10440, {310, 180}}, {20, 21000, {185, 310}},
    };
    for (const auto& r : rows) {
        CDeviceNode* node = Virtual(r.type);
        ASSERT_TRUE(node->CreateControlFrame()) << r.type;
        auto* base = dynamic_cast<BaseDeviceFrame*>(node->GetControlFrame());
        ASSERT_NE(base, nullptr) << r.type;
        EXPECT_EQ(base->GetId(), r.windowId) << r.type;
        EXPECT_EQ(base->GetContent()->GetSize(), r.content) << r.type;
        EXPECT_EQ(base->GetTitle(), node->GetTitle(wxString())) << r.type;
        EXPECT_EQ(base->GetStateText()->GetLabel(), "Virtual Device");
        EXPECT_EQ(base->GetDeviceNode(), node);
        // Each new frame becomes the active one, although those from the rows before are still
        // open.
        EXPECT_EQ(frame->GetActiveDeviceNode(), node);
    }
    CDeviceNode* controller = Controller();
    ASSERT_TRUE(controller->CreateControlFrame());
    EXPECT_EQ(dynamic_cast<DesktopChild*>(controller->GetControlFrame())->GetId(), 21003);
    // Type 66 has no window of any kind.
    CDeviceNode* none = Virtual(66);
    EXPECT_FALSE(none->CreateControlFrame());

    // A registered family window takes precedence.
    RegisterTestFrames();
    // A new node is needed, because the registration affects frames created from now on. The same
    // type 0 opened a BaseDeviceFrame in the first row above.
    CDeviceNode* family = Virtual(0);
    ASSERT_TRUE(family->CreateControlFrame());
    EXPECT_NE(dynamic_cast<TestDeviceFrame*>(family->GetControlFrame()), nullptr);
}

TEST_F(CommandTest, APlainFrameFollowsItsDeviceAndClosesLikeAFamilyFrame) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    Build();
    frame->Show();
    // Set before the nodes are added, so that they count as real, connected devices and the frame
    // shows "Connected".
    online = 1;
    CDeviceNode* node = frame->AddDeviceNode(4, true, false, false, 0);
    frame->AddDeviceNode(5, true, false, false, 7);
    frame->RefreshDeviceTree();
    frame->RefreshStatusBar();
    const wxTreeItemId item(node->GetTreeItem());
    // The event is sent by hand in place of a real double click, which would depend on where the
    // item is drawn.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, frame->GetTree(), item);
    frame->GetTree()->GetEventHandler()->ProcessEvent(activate);
    ASSERT_TRUE(node->IsFrameOpen()) << "a double click opens the plain frame";
    auto* base = dynamic_cast<BaseDeviceFrame*>(node->GetControlFrame());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetStateText()->GetLabel(), "Connected");
    // The budget counts open device frames: one now, and back to zero once this frame is closed at
    // the end.
    EXPECT_EQ(frame->GetWindowBudget(), 1);

    // A lost device greys the frame and says so; a returning one brings it back.
    node->ForceDisconnect();
    // Only the content is disabled. The frame itself stays open, so the device can come back to
    // it.
    EXPECT_FALSE(base->GetContent()->IsEnabled());
    EXPECT_EQ(base->GetStateText()->GetLabel(), "Not Connected");
    EXPECT_TRUE(node->IsFrameOpen());
    node->OnConnected();
    EXPECT_TRUE(base->GetContent()->IsEnabled());
    EXPECT_EQ(base->GetStateText()->GetLabel(), "Connected");

    // The caption follows the node's title at every refresh.
    node->SetBootMode(true);
    node->RefreshRegister(CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny, CDeviceNode::kAny);
    EXPECT_EQ(base->GetStateText()->GetLabel(), "Boot Mode");
    EXPECT_EQ(base->GetTitle(), node->GetTitle(wxString()));
    node->SetBootMode(false);
    node->RefreshControlFrame();
    frame->RefreshDeviceTree();
    SaveShot(frame, "base_frame.png");

    node->CloseControlFrame();
    Pump();
    // Closing on purpose clears both flags, unlike losing the device, which left the frame open
    // above.
    EXPECT_FALSE(node->GetFrameOpenFlag());
    EXPECT_FALSE(node->GetFrameWasOpen());
    EXPECT_EQ(frame->GetWindowBudget(), 0);
}

TEST_F(CommandTest, AFrameReopensExactlyWhereItWasClosed) {
    ClearDeviceFrameBuilders();
    Build();
    frame->Show();
    CDeviceNode* node = Virtual(0);
    // A value of -1 means that no place has been stored yet, so the desktop chooses one.
    ASSERT_EQ(node->GetPanelX(), -1);
    ASSERT_TRUE(node->CreateControlFrame());
    auto* child = dynamic_cast<DesktopChild*>(node->GetControlFrame());
    // Placed by the desktop: its real place is stored, y 53 below the top.
    const wxPoint placed = child->GetPosition();
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), placed + wxPoint(0, 53));

    child->Move(120, 80);
    // Moving stores the new place at once, without waiting for the frame to close: the top at 80
    // is stored as 80 + 53 = 133.
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(120, 133));
    // Dragged by its caption.
    auto send = [&](wxEventType type, wxPoint at, bool down) { SendMouse(child, type, at, down); };
    // The pointer goes from (30,8) to (40,18), so the frame moves by (10,10), from (120,80) to
    // (130,90), and y is stored as 90 + 53 = 143.
    send(wxEVT_LEFT_DOWN, wxPoint(30, 8), true);
    send(wxEVT_MOTION, wxPoint(40, 18), true);
    send(wxEVT_LEFT_UP, wxPoint(40, 18), false);
    EXPECT_EQ(child->GetPosition(), wxPoint(130, 90));
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(130, 143));

    node->CloseControlFrame();
    Pump();
    EXPECT_EQ(wxPoint(node->GetPanelX(), node->GetPanelY()), wxPoint(130, 143)) << "closing keeps the place";
    ASSERT_TRUE(node->CreateControlFrame());
    EXPECT_EQ(dynamic_cast<DesktopChild*>(node->GetControlFrame())->GetPosition(), wxPoint(130, 90));

    // A stored place whose top would lie above the desktop keeps the caption reachable.
    CDeviceNode* high = Virtual(0);
    // A stored y of 10 would put the top at 10 - 53 = -43. The frame is held at 0 instead, and the
    // corrected place, 0 + 53, is written back to the node.
    high->SetPanelPosition(50, 10);
    ASSERT_TRUE(high->CreateControlFrame());
    EXPECT_EQ(dynamic_cast<DesktopChild*>(high->GetControlFrame())->GetPosition(), wxPoint(50, 0));
    EXPECT_EQ(high->GetPanelY(), 53);

    // Group controllers store their top.
    CDeviceNode* controller = Controller();
    controller->SetPanelPosition(300, 20);
    ASSERT_TRUE(controller->CreateControlFrame());
    auto* cf = dynamic_cast<DesktopChild*>(controller->GetControlFrame());
    EXPECT_EQ(cf->GetPosition(), wxPoint(300, 20));
    // No 53 is added for a controller: a top at 30 is stored as 30. Code that moves stored places
    // around has to know which kind of node it handles.
    cf->Move(310, 30);
    EXPECT_EQ(wxPoint(controller->GetPanelX(), controller->GetPanelY()), wxPoint(310, 30));
}

// ---------------------------------------------------------------- family dialogs

TEST_F(CommandTest, EditDevicePropertiesUsesTheActiveFrameOnly) {
    RegisterRecordingDialogs();
    Build();
    CDeviceNode* speaker = Virtual(0);
    Select(speaker);
    Run(MainFrame::ID_EDIT_PROPERTIES);
    EXPECT_EQ(services.LastMessage(), "No Device selected: choose a device already open in Control Window")
        << "the tree selection does not count";
    EXPECT_EQ(Caption(), "Modify Device Properties");
    EXPECT_TRUE(built.empty());

    ASSERT_TRUE(speaker->CreateControlFrame());
    // With nothing selected in the tree, the node can be found only through its active frame.
    Unselect();
    wxDialog* running = nullptr;
    // This runs inside the command, while the dialog is in use, which is the one moment at which
    // m_editDialog can be seen set.
    modal.answer = [&](wxDialog* d) {
        running = d;
        EXPECT_EQ(static_cast<wxDialog*>(frame->m_editDialog), d) << "the node reaches it while it runs";
        EXPECT_EQ(built.back().node->GetOpenEditDialog(), frame->m_editDialog);
        return wxID_OK;
    };
    Run(MainFrame::ID_EDIT_PROPERTIES);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].kind, FrameKind::VornSat);
    EXPECT_EQ(built[0].node, speaker);
    EXPECT_EQ(built[0].parent, frame);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(frame->m_editDialog, nullptr);
    // Destroy() puts a dialog on the list of windows to delete in idle time, so the pointer may
    // still be compared here, before any Pump().
    EXPECT_TRUE(wxPendingDelete.Member(running)) << "destroyed once its run ended";

    // A control panel's request reaches the frame through the window hierarchy.
    auto* child = dynamic_cast<DesktopChild*>(speaker->GetControlFrame());
    // A command event climbs from the content through its parents until something handles it, so
    // the panel does not need to know the main frame.
    wxCommandEvent request(EVT_DEVICE_EDIT_REQUEST);
    child->GetContent()->GetEventHandler()->ProcessEvent(request);
    EXPECT_EQ(built.size(), 2u);

    speaker->SetEditable(false);
    Run(MainFrame::ID_EDIT_PROPERTIES);
    // The lock is checked before the dialog is built: the count of built dialogs stays at 2.
    EXPECT_EQ(services.LastMessage(), "Device Locked!");
    EXPECT_EQ(Caption(), "Device Properties interface");
    EXPECT_EQ(built.size(), 2u);

    // Type 72 is edited by the four-channel amplifier's dialog; types without data open none.
    CDeviceNode* amp = Virtual(72);
    ASSERT_TRUE(amp->CreateControlFrame());
    Run(MainFrame::ID_EDIT_PROPERTIES);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[2].kind, FrameKind::Kab7730);
    EXPECT_EQ(built[2].node->GetType(), 72);
    // Type 43 has no device data to edit. Both commands then do nothing, and this count shows that
    // they do not warn either.
    const size_t shown = Messages();
    CDeviceNode* bare = Virtual(43);
    ASSERT_TRUE(bare->CreateControlFrame());
    Run(MainFrame::ID_EDIT_PROPERTIES);
    Run(MainFrame::ID_MODIFY_SETUP);
    EXPECT_EQ(built.size(), 3u);
    EXPECT_EQ(Messages(), shown);
}

// Every dialog the frame runs opens centred on it, whatever place the family gave it.
TEST_F(CommandTest, DialogsOpenCentredOnTheMainWindow) {
    RegisterRecordingDialogs();
    Build();
    const wxRect screen = wxDisplay(0u).GetClientArea();
    frame->SetSize(screen.x + 420, screen.y + 260, 700, 520);
    frame->Show();
    Pump();
    CDeviceNode* speaker = Virtual(0);
    ASSERT_TRUE(speaker->CreateControlFrame());
    std::vector<std::pair<std::string, wxRect>> seen;
    modal.answer = [&](wxDialog* d) {
        // The place is taken while the dialog is being answered, so the frame must have centred it
        // before that. The outer size is put together from the client size and the room for the
        // window's frame.
        seen.emplace_back(d->GetTitle().ToStdString(), wxRect(d->GetPosition(), d->GetClientSize() + FrameRoom(d)));
        return wxID_CANCEL;
    };
    Run(MainFrame::ID_EDIT_PROPERTIES);
    Unselect();
    Run(MainFrame::ID_MODIFY_SETUP);
    Select(speaker);
    Run(MainFrame::ID_MODIFY_SETUP);
    frame->ShowAbout();
    frame->PrintDevices(0);
    // Five dialogs are asked for: edit, setup without a selection, setup with one, about and
    // print. A command that opened nothing would otherwise drop out of the loop below without a
    // failure.
    ASSERT_GE(seen.size(), 5u);
    const wxRect main = frame->GetScreenRect();
    for (const auto& [title, at] : seen) {
        // Halving an odd width drops half a pixel, so the two centres may differ by one: 701 / 2
        // gives 350.
        EXPECT_NEAR(at.x + at.width / 2, main.x + main.width / 2, 1) << title;
        EXPECT_NEAR(at.y + at.height / 2, main.y + main.height / 2, 1) << title;
    }
}

TEST_F(CommandTest, ModifyDeviceSetupTakesTheTreeItemThenTheActiveFrame) {
    RegisterRecordingDialogs();
    Build();
    CDeviceNode* tq = Virtual(64);
    CDeviceNode* speaker = Virtual(6);
    Run(MainFrame::ID_MODIFY_SETUP);
    EXPECT_EQ(services.LastMessage(), "No Device selected: choose a device already open in Control Window");

    wxDialog* running = nullptr;
    modal.answer = [&](wxDialog* d) {
        running = d;
        EXPECT_EQ(frame->m_propertiesDialog, d);
        return wxID_OK;
    };
    // No frame is open for this node, so it can only come from the tree, where the edit command
    // would have refused it.
    Select(tq);
    Run(MainFrame::ID_MODIFY_SETUP);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].kind, FrameKind::Tq51);
    EXPECT_EQ(built[0].node, tq);
    EXPECT_EQ(frame->m_propertiesDialog, nullptr);
    EXPECT_TRUE(wxPendingDelete.Member(running));

    // With no item selected, the node of the frame opened next is used.
    Unselect();
    ASSERT_TRUE(speaker->CreateControlFrame());
    wxCommandEvent request(EVT_DEVICE_SETUP_REQUEST);
    dynamic_cast<DesktopChild*>(speaker->GetControlFrame())->GetContent()->GetEventHandler()->ProcessEvent(request);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].kind, FrameKind::VornSub);

    speaker->SetEditable(false);
    // The rule for locked devices holds here too: a message is shown and no third dialog is built.
    Run(MainFrame::ID_MODIFY_SETUP);
    EXPECT_EQ(services.LastMessage(), "Device Locked!");
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(CommandTest, ResetHotKeyNeedsAnEditableActiveDeviceWithAReset) {
    RegisterRecordingDialogs();
    Build();
    Run(MainFrame::ID_HOTKEY_RESET);
    EXPECT_EQ(services.LastMessage(), "Select a device first!");
    EXPECT_EQ(Caption(), "Zendal Warning");

    CDeviceNode* speaker = Virtual(0);
    ASSERT_TRUE(speaker->CreateControlFrame());
    // The dialog is built for a cancelled reset too, but nothing may be sent to the device until
    // it is confirmed.
    modal.answer = [](wxDialog*) { return wxID_CANCEL; };
    Run(MainFrame::ID_HOTKEY_RESET);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_FALSE(nodeComm.log.Has("ResetPresetMemory 1")) << "cancelled";
    modal.answer = [](wxDialog*) { return wxID_OK; };
    Run(MainFrame::ID_HOTKEY_RESET);
    // The number after the command is the node's id. The count of exactly one covers both runs,
    // the cancelled and the confirmed one.
    EXPECT_EQ(nodeComm.log.CountOf("ResetPresetMemory 1"), 1);

    speaker->SetEditable(false);
    Run(MainFrame::ID_HOTKEY_RESET);
    EXPECT_EQ(services.LastMessage(), "Device Locked!");
    EXPECT_EQ(built.size(), 2u);

    // Processors and types without data: nothing at all, even locked.
    const size_t shown = Messages();
    for (int type : {64, 65, 43, 56}) {
        CDeviceNode* other = Virtual(type);
        // The device is locked on purpose: the missing "Device Locked!" message shows that the
        // type is ruled out before the lock is looked at.
        other->SetEditable(false);
        ASSERT_TRUE(other->CreateControlFrame());
        Run(MainFrame::ID_HOTKEY_RESET);
    }
    EXPECT_EQ(Messages(), shown);
    EXPECT_EQ(built.size(), 2u);

    CDeviceNode* amp = Virtual(71);
    ASSERT_TRUE(amp->CreateControlFrame());
    Run(MainFrame::ID_HOTKEY_RESET);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[2].kind, FrameKind::Kab7730);
}

// ---------------------------------------------------------------- commands on one device

TEST_F(CommandTest, DeviceCommandsFollowTheTargetRule) {
    Build();
    // Nodes one and three share group 2 while two keeps group 0, so a group command that reaches
    // too far or falls short can be seen on one of them.
    CDeviceNode* one = Virtual(0, 2);
    CDeviceNode* two = Virtual(64);
    CDeviceNode* three = Virtual(70, 2);
    frame->RefreshDeviceTree();

    // Nothing selected, no frame: every device command warns.
    for (int id : {MainFrame::ID_OPEN_PANEL, MainFrame::ID_CLOSE_PANEL, MainFrame::ID_DEVICE_INFO,
                   MainFrame::ID_IDENTIFY, MainFrame::ID_OPEN_GROUP, MainFrame::ID_CLOSE_GROUP,
                   MainFrame::ID_REMOVE_VIRTUAL, MainFrame::ID_REMOVE_GROUP_CONTROL}) {
        // The same text is expected each time, so the count is compared as well; a command that
        // stays silent would otherwise pass on the message of the one before.
        const size_t before = Messages();
        Run(id);
        ASSERT_EQ(Messages(), before + 1) << id;
        EXPECT_EQ(services.LastMessage(), "Select a device first!") << id;
        EXPECT_EQ(Caption(), "Zendal Warning");
    }

    Select(one);
    Run(MainFrame::ID_OPEN_PANEL);
    EXPECT_TRUE(one->IsFrameOpen());
    Run(MainFrame::ID_IDENTIFY);
    EXPECT_EQ(nodeComm.log.CountOf("Identify 1"), 1);

    // A group item does not qualify for a panel: the active frame's node does.
    ASSERT_TRUE(two->CreateControlFrame());
    // The group item is selected while the frame of device two is active, and that device is not
    // in group 2. Which of the two a command acts on therefore shows where it took its target
    // from.
    SelectGroup(2);
    const size_t before = Messages();
    Run(MainFrame::ID_IDENTIFY);
    EXPECT_EQ(nodeComm.log.CountOf("Identify 2"), 1);
    Run(MainFrame::ID_CLOSE_PANEL);
    Pump();
    EXPECT_FALSE(two->IsFrameOpen());
    EXPECT_EQ(Messages(), before);
    // ... while the group commands take the item's group.
    Run(MainFrame::ID_OPEN_GROUP);
    EXPECT_TRUE(three->IsFrameOpen());
    Run(MainFrame::ID_CLOSE_GROUP);
    Pump();
    EXPECT_FALSE(one->IsFrameOpen());
    EXPECT_FALSE(three->IsFrameOpen());

    // The active frame gives its node's group.
    Unselect();
    // Opening the frame makes device one active, so its group 2 is the one to open: three follows
    // and two, in group 0, stays closed.
    ASSERT_TRUE(one->CreateControlFrame());
    Run(MainFrame::ID_OPEN_GROUP);
    EXPECT_TRUE(three->IsFrameOpen());
    EXPECT_FALSE(two->IsFrameOpen());

    // The tree's context menu sends the same commands up to the frame.
    Select(two);
    wxCommandEvent fromTree(wxEVT_MENU, MainFrame::ID_OPEN_PANEL);
    fromTree.SetEventObject(frame->GetTree());
    // The event is handed to the tree and not to the frame, so it reaches the command only by
    // climbing to the parent window.
    frame->GetTree()->GetEventHandler()->ProcessEvent(fromTree);
    EXPECT_TRUE(two->IsFrameOpen());
}

TEST_F(CommandTest, RemovingDevicesAndControllers) {
    Build();
    CDeviceNode* one = Virtual(0);
    CDeviceNode* two = Virtual(64);
    CDeviceNode* controller = Controller();
    ASSERT_TRUE(one->CreateControlFrame());
    ASSERT_TRUE(two->CreateControlFrame());

    // A device item: that node goes, with its item.
    Select(two);
    Run(MainFrame::ID_REMOVE_VIRTUAL);
    // The node leaves the list during the command. Its frame goes later, which is why the active
    // node is checked after the Pump().
    EXPECT_EQ(frame->Devices().FindNode(2), nullptr);
    Pump();
    EXPECT_EQ(frame->GetActiveDeviceNode(), one);

    // Remove Group Control with a device item falls back to the active frame, which is no
    // controller: the warning.
    Select(one);
    Run(MainFrame::ID_REMOVE_GROUP_CONTROL);
    EXPECT_EQ(services.LastMessage(), "Select a device first!");
    EXPECT_EQ(frame->GroupControls().GetSize(), 1u);
    EXPECT_NE(frame->Devices().FindNode(1), nullptr);

    // The controller's frame active: the one opened before takes over, the controller goes.
    Unselect();
    // The controller's frame is now the active one, so both remove commands look at the same node
    // and each has to decide whether it is of the right kind.
    ASSERT_TRUE(controller->CreateControlFrame());
    Run(MainFrame::ID_REMOVE_VIRTUAL);
    EXPECT_EQ(services.LastMessage(), "Select a device first!") << "no virtual device to remove there";
    EXPECT_EQ(frame->GroupControls().GetSize(), 1u);
    Run(MainFrame::ID_REMOVE_GROUP_CONTROL);
    EXPECT_EQ(frame->GroupControls().GetSize(), 0u);
    Pump();
    EXPECT_EQ(frame->GetActiveDeviceNode(), one);
    // Only the frame of device one is left; the controller's window went with its node.
    EXPECT_EQ(frame->GetDesktop()->GetChildren().size(), 1u);

    // The active device's frame.
    Run(MainFrame::ID_REMOVE_VIRTUAL);
    EXPECT_EQ(frame->Devices().GetSize(), 0u);
    Pump();
    EXPECT_TRUE(frame->GetDesktop()->GetChildren().empty());
    EXPECT_EQ(frame->GetWindowBudget(), 0);

    Virtual(0);
    Virtual(0);
    Run(MainFrame::ID_CLEAR_VIRTUAL);
    EXPECT_EQ(frame->Devices().GetSize(), 0u);
    // The root must be bare: group items left without devices would be found here too.
    EXPECT_FALSE(frame->GetTree()->ItemHasChildren(frame->GetTree()->GetRootItem()));
}

TEST_F(CommandTest, DeviceInfoPopupShowsTheNodeAndReplacesTheLastOne) {
    RegisterLoudspeakerNodeRows();
    Build();
    frame->Show();
    settings.groups.SetName(3, "Stage");
    CDeviceNode* speaker = Virtual(7, 3);
    Select(speaker);
    Run(MainFrame::ID_DEVICE_INFO);
    InfoTransientPopup* first = frame->GetInfoPopup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), InfoTransientPopup::kWindowId);
    // Top to bottom: model, name, preset, group, lock, connection and id. Name, preset and group
    // are asked from the node, since their defaults are not what this test is about.
    const wxString expected[] = {"VORN-P04", speaker->GetDeviceName(), speaker->GetCurrentPresetLabel(),
                                 speaker->GetGroupLabel(), "Editable", "Virtual Device", "ID1"};
    for (int row = 0; row < InfoTransientPopup::kRows; ++row) EXPECT_EQ(first->GetValue(row), expected[row]) << row;
    SaveShot(first, "device_info_popup.png");

    // Online, in boot mode: no name, no preset.
    online = 1;
    // The fourth argument puts the device in boot mode, as the connection row shows below.
    CDeviceNode* boot = frame->AddDeviceNode(9, true, false, true, 0);
    frame->ShowDeviceInfo(*boot);
    InfoTransientPopup* second = frame->GetInfoPopup();
    // The first popup is waiting to be deleted but still exists, so the new one cannot have been
    // given its address and the comparison means something.
    ASSERT_NE(second, first);
    EXPECT_TRUE(wxPendingDelete.Member(first)) << "the old popup goes";
    EXPECT_EQ(second->GetValue(1), "");
    EXPECT_EQ(second->GetValue(2), "");
    EXPECT_EQ(second->GetValue(5), "Boot Mode");
    EXPECT_EQ(second->GetValue(6), "ID9");
    // Types without device data show empty name and preset.
    CDeviceNode* bare = Virtual(56);
    frame->ShowDeviceInfo(*bare);
    EXPECT_EQ(frame->GetInfoPopup()->GetValue(1), "");
    EXPECT_EQ(frame->GetInfoPopup()->GetValue(0), "FENK-W01");
    frame->GetInfoPopup()->Dismiss();
}

// ---------------------------------------------------------------- virtual devices and the dialogs

TEST_F(CommandTest, AddVirtualDevicesOneModelAtATime) {
    Build();
    DeviceTypeSet* dialog = nullptr;
    // Plays the user of the dialog. A dialog of another class is cancelled and leaves the pointer
    // null, which the test then reports.
    modal.answer = [&](wxDialog* d) {
        dialog = dynamic_cast<DeviceTypeSet*>(d);
        if (!dialog) return wxID_CANCEL;
        EXPECT_EQ(d->GetTitle(), "Add new device");
        EXPECT_EQ(d->GetId(), DeviceTypeSet::kWindowId);
        wxComboBox* models = dialog->GetModelSelector();
        EXPECT_EQ(models->GetCount(), 23u);
        EXPECT_EQ(models->GetValue(), "VORN-P01");
        models->SetStringSelection("TQ510");
        // "Add" keeps the dialog open: each click adds one more.
        for (int i = 0; i < 3; ++i) {
            // The event is sent to the dialog as a click on its OK button would be. That id
            // normally ends a dialog, so the handler has to keep it from doing so for the next
            // click to work.
            wxCommandEvent add(wxEVT_BUTTON, wxID_OK);
            add.SetEventObject(d->FindWindow(wxID_OK));
            d->GetEventHandler()->ProcessEvent(add);
            EXPECT_FALSE(d->IsModal());
        }
        return wxID_CANCEL;
    };
    Virtual(0);
    Run(MainFrame::ID_TOOL_ADD);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(frame->Devices().GetSize(), 4u);
    // Id 1 is already taken by the device made before the command, so the three clicks get 2, 3
    // and 4.
    for (int id : {2, 3, 4}) {
        CDeviceNode* node = frame->Devices().FindNode(id);
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->GetType(), 64);
        EXPECT_TRUE(node->IsVirtual());
        EXPECT_TRUE(wxTreeItemId(node->GetTreeItem()).IsOk());
    }
    EXPECT_TRUE(wxPendingDelete.Member(dialog));

    // A full list refuses and adds nothing.
    while (frame->Devices().CanAdd()) frame->Devices().AddNode(frame, true, 0);
    // The list is full by now, at 254 devices, so this click must change nothing but the messages.
    modal.answer = [&](wxDialog* d) {
        wxCommandEvent add(wxEVT_BUTTON, wxID_OK);
        d->GetEventHandler()->ProcessEvent(add);
        return wxID_CANCEL;
    };
    Run(MainFrame::ID_ADD_VIRTUAL);
    EXPECT_EQ(frame->Devices().GetSize(), 254u);
    EXPECT_EQ(services.LastMessage(), "Too many Devices!");
    EXPECT_EQ(Caption(), "Create Device Node Interface");
}

// Offline, every model the user may add: added through the dialog, its information shown, its
// window opened and closed again from the tree.
TEST_F(CommandTest, EveryEnabledModelOffline) {
    ClearDeviceFrameBuilders();
    RegisterLoudspeakerNodeRows();
    Build();
    // The names come from the same source as the selector's entries, so a model added there is
    // covered without a change to this test.
    const std::vector<wxString> models = zcmd::AddableModelNames();
    modal.answer = [&](wxDialog* d) {
        auto* adder = dynamic_cast<DeviceTypeSet*>(d);
        for (const wxString& model : models) {
            EXPECT_TRUE(adder->GetModelSelector()->SetStringSelection(model)) << model;
            wxCommandEvent add(wxEVT_BUTTON, wxID_OK);
            d->GetEventHandler()->ProcessEvent(add);
        }
        return wxID_CANCEL;
    };
    Run(MainFrame::ID_ADD_VIRTUAL);
    ASSERT_EQ(frame->Devices().GetSize(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        // The devices were added in the order of the names, so the index finds the node for its
        // model.
        CDeviceNode* node = frame->Devices().GetNodeAt(i);
        SCOPED_TRACE(models[i]);
        EXPECT_EQ(node->GetTypeName(), models[i]);
        Select(node);
        Run(MainFrame::ID_DEVICE_INFO);
        ASSERT_NE(frame->GetInfoPopup(), nullptr);
        EXPECT_EQ(frame->GetInfoPopup()->GetValue(0), models[i]);
        EXPECT_EQ(frame->GetInfoPopup()->GetValue(5), "Virtual Device");
        Run(MainFrame::ID_OPEN_PANEL);
        ASSERT_NE(dynamic_cast<BaseDeviceFrame*>(node->GetControlFrame()), nullptr);
        // Each window is closed before the next model's turn, so the window budget is back to zero
        // after the loop.
        Run(MainFrame::ID_CLOSE_PANEL);
        Pump();
        EXPECT_FALSE(node->IsFrameOpen());
    }
    EXPECT_TRUE(services.messages.empty()) << services.LastMessage();
    EXPECT_EQ(frame->GetWindowBudget(), 0);
}

TEST_F(CommandTest, AddDialogOnScreen) {
    Build();
    frame->Show();
    auto* adder = new DeviceTypeSet(frame);
    // Shown without a modal loop, so that the test goes on and can take the picture.
    adder->Show();
    const wxImage shot = SaveShot(adder, "device_type_set.png");
    // Nothing is cut: the selector shows its whole first model name.
    wxComboBox* models = adder->GetModelSelector();
    // The 20 pixels allow for the drop-down button and the margins beside the text.
    EXPECT_GE(models->GetSize().x, models->GetTextExtent("VORN-P01").x + 20);
    EXPECT_FALSE(adder->FindWindow(DeviceTypeSet::kDeviceSelectorId)->IsShown());
    adder->Destroy();
}

// Each dialog on a display of its own: a window closed before another opens in its place may
// still show there.
TEST_F(CommandTest, ModelChoiceKeepsTheCallersTypeUntilAModelIsPicked) {
    Build();
    frame->Show();
    // The caller's code stays unless the user picks a model.
    auto* chooser = new DeviceTypeSet2(frame, wxID_ANY, "Library Device Type");
    // The selector cannot show this type as its start value: it displays the first model,
    // VORN-P01. The code must not be overwritten by what happens to be displayed.
    chooser->m_type = 70;
    chooser->Show();
    SaveShot(chooser, "device_type_set2.png");
    EXPECT_EQ(chooser->GetModelSelector()->GetValue(), "VORN-P01");
    EXPECT_EQ(chooser->m_type, 70);
    // SetStringSelection() sends no event, so the choice does not reach m_type until the event
    // below is processed by hand.
    chooser->GetModelSelector()->SetStringSelection("TQ530");
    wxCommandEvent picked(wxEVT_COMBOBOX, DeviceTypeSet2::kModelSelectorId);
    picked.SetEventObject(chooser->GetModelSelector());
    chooser->GetModelSelector()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(chooser->m_type, 65);
    chooser->Destroy();
}

TEST_F(CommandTest, DeviceChoiceRowsStandForTheirDevices) {
    RegisterLoudspeakerNodeRows();
    Build();
    frame->Show();
    online = 1;
    settings.groups.SetName(2, "Stage");
    // Three devices of different sorts: type 0 with data, type 64 in a named group with its frame
    // open, and type 43 without device data.
    CDeviceNode* nine = frame->AddDeviceNode(9, true, false, false, 0);
    CDeviceNode* ten = frame->AddDeviceNode(10, true, false, false, 64);
    CDeviceNode* twelve = frame->AddDeviceNode(12, true, false, false, 43);
    ten->SetGroup(2);
    ASSERT_TRUE(ten->CreateControlFrame());

    auto* choose = new DeviceNodeChoose(frame);
    wxListCtrl* list = choose->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    auto cell = [&](long row, int col) { return list->GetItemText(row, col); };
    EXPECT_EQ(cell(0, 0), "ID9");
    EXPECT_EQ(cell(1, 1), "TQ510");
    EXPECT_EQ(cell(1, 2), "Open");
    EXPECT_EQ(cell(0, 2), "Close");
    EXPECT_EQ(cell(1, 4), "Stage");
    EXPECT_EQ(cell(2, 3), "") << "no device data, no name";
    choose->Show();
    SaveShot(choose, "device_node_choose.png");

    // The id column sorts as text; a second click reverses.
    wxListEvent click(wxEVT_LIST_COL_CLICK, DeviceNodeChoose::kListId);
    // As text, "ID10" and "ID12" come before "ID9", since '1' sorts before '9'. The numeric order
    // 9, 10, 12 would leave the first row as it was.
    click.m_col = 0;
    click.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(cell(0, 0), "ID10");
    EXPECT_EQ(cell(2, 0), "ID9");
    list->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(cell(0, 0), "ID9");

    // Discovery inserts a device before the selected rows: each row still acts on its own device.
    auto selectIds = [&](std::initializer_list<int> ids) {
        for (long r = 0; r < list->GetItemCount(); ++r) {
            bool on = false;
            // Each row carries its device's id as item data, so rows are chosen by id wherever the
            // sorting has put them.
            for (int id : ids) on = on || int(list->GetItemData(r)) == id;
            list->SetItemState(r, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
    };
    selectIds({9, 10});
    // The open dialog is not refilled by this, so its rows 0 and 1 still show 9 and 10, while the
    // device list now begins with 3. Going by row number would act on the wrong devices.
    frame->AddDeviceNode(3, true, false, false, 0);
    wxCommandEvent closePanel(wxEVT_BUTTON, DeviceNodeChoose::kCloseId);
    choose->GetEventHandler()->ProcessEvent(closePanel);
    Pump();
    EXPECT_FALSE(ten->IsFrameOpen());
    // Device 9 had no open frame, which accounts for the message; device 10 was closed without
    // one.
    EXPECT_EQ(services.messages.size(), 1u) << "one message for the one closed row";
    EXPECT_EQ(services.LastMessage(), "Device Control Interface already Closed !");
    EXPECT_EQ(Caption(), "Open Device Control Interface");
    ASSERT_EQ(list->GetItemCount(), 4) << "refilled in list order";
    EXPECT_EQ(cell(0, 0), "ID3");

    // A device that left the list is skipped.
    selectIds({9, 12});
    // Row and selection for device 12 remain in the dialog, so the open command meets an id that
    // it can no longer find.
    frame->RemoveDeviceNode(12);
    wxCommandEvent openPanel(wxEVT_BUTTON, DeviceNodeChoose::kOpenId);
    choose->GetEventHandler()->ProcessEvent(openPanel);
    EXPECT_TRUE(nine->IsFrameOpen());
    // The list was filled again and holds 3, 9 and 10, which puts device 9 in row 1.
    EXPECT_EQ(cell(1, 2), "Open");
    (void)twelve;

    wxCommandEvent closeAll(wxEVT_BUTTON, DeviceNodeChoose::kCloseAllId);
    choose->GetEventHandler()->ProcessEvent(closeAll);
    for (long r = 0; r < list->GetItemCount(); ++r) EXPECT_EQ(cell(r, 2), "Close") << r;
    // Closed windows remain children of the desktop until they are destroyed, so without this the
    // count of three below would include them.
    Pump();
    wxCommandEvent openAll(wxEVT_BUTTON, DeviceNodeChoose::kOpenAllId);
    choose->GetEventHandler()->ProcessEvent(openAll);
    EXPECT_EQ(frame->GetDesktop()->GetChildren().size(), 3u);
    // Each busy cursor that was started has been ended, also after the commands that work through
    // all devices.
    EXPECT_EQ(services.busy, 0);
    choose->Destroy();

    // The Control tool opens a selected device, else this dialog.
    Unselect();
    // With no tree item selected, the tool falls back to the choice dialog, which is then the
    // first modal dialog of this test: the one above was made by hand.
    Run(MainFrame::ID_TOOL_CONTROL);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0]->GetTitle(), "Device Control Panel");
    EXPECT_EQ(modal.shown[0]->GetId(), DeviceNodeChoose::kWindowId);
    Run(MainFrame::ID_MANAGE_PANELS);
    EXPECT_EQ(modal.shown.size(), 2u);
}

// ---------------------------------------------------------------- groups

TEST_F(CommandTest, GroupToolsLinkAndGroupControllers) {
    int groupPanels = 0;
    // Captured by reference in the answer below, so the test can switch the chooser between
    // confirmed and cancelled as it goes.
    int chooserAnswer = wxID_OK;
    RegisterGroupDialogBuilder(GroupDialogKind::Settings, [&](MainFrame& f) {
        ++groupPanels;
        return new wxDialog(&f, 10660, "Group Panel");
    });
    RegisterGroupDialogBuilder(GroupDialogKind::ControllerChooser,
                               [&](MainFrame& f) { return new wxDialog(&f, 10345, "Group Controller"); });
    // The dialogs are told apart by their window id: the chooser gets the current answer, the
    // others are cancelled.
    modal.answer = [&](wxDialog* d) { return d->GetId() == 10345 ? chooserAnswer : wxID_CANCEL; };
    Build();
    CDeviceNode* one = Virtual(0, 4);
    Virtual(0, 5);

    // Nothing to act on: the tools open the group panel, the menu's commands warn.
    Run(MainFrame::ID_TOOL_OPEN_GRP);
    Run(MainFrame::ID_TOOL_CLOSE_GRP);
    EXPECT_EQ(groupPanels, 2);
    EXPECT_TRUE(services.messages.empty());
    Run(MainFrame::ID_GROUP_SETTINGS);
    EXPECT_EQ(groupPanels, 3);
    Select(one);
    Run(MainFrame::ID_TOOL_OPEN_GRP);
    EXPECT_TRUE(one->IsFrameOpen());
    // Device 2 is in group 5 and must not be touched by a tool that acts on group 4.
    EXPECT_EQ(frame->Devices().FindNode(2)->IsFrameOpen(), false);
    Run(MainFrame::ID_TOOL_CLOSE_GRP);
    Pump();
    EXPECT_FALSE(one->IsFrameOpen());

    // Link: the setting, the status bar and the tool's picture.
    ASSERT_EQ(settings.groupLink, 0);
    // The picture is remembered and not compared with a fixed number, so the test asks only that
    // it changes with the link and comes back.
    const int offPicture = frame->GetToolPicture(MainFrame::ID_TOOL_LINK);
    Run(MainFrame::ID_TOOL_LINK);
    EXPECT_EQ(settings.groupLink, 1);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(4), "Group Link Status: Active ");
    EXPECT_NE(frame->GetToolPicture(MainFrame::ID_TOOL_LINK), offPicture);
    Run(MainFrame::ID_TOOL_LINK);
    EXPECT_EQ(settings.groupLink, 0);
    EXPECT_EQ(frame->GetToolPicture(MainFrame::ID_TOOL_LINK), offPicture);

    // Group controllers: 260, then 261; a cancelled choice adds nothing.
    Run(MainFrame::ID_ADD_GROUP_CONTROL);
    // The cancelled choice lies between two confirmed ones, so an id used up by it would show as a
    // gap: 262 in place of 261.
    chooserAnswer = wxID_CANCEL;
    Run(MainFrame::ID_ADD_GROUP_CONTROL);
    chooserAnswer = wxID_OK;
    Run(MainFrame::ID_ADD_GROUP_CONTROL);
    ASSERT_EQ(frame->GroupControls().GetSize(), 2u);
    CDeviceNode* first = frame->GroupControls().GetNodeAt(0);
    EXPECT_EQ(first->GetId(), 260);
    EXPECT_EQ(frame->GroupControls().GetNodeAt(1)->GetId(), 261);
    EXPECT_EQ(frame->GetTree()->GetItemText(wxTreeItemId(first->GetTreeItem())), "ID260:Group Control-Controller");

    // A controller item: removed by Remove Group Control, not taken by the group tools.
    Select(first);
    // The selected controller has no group to open, so the tool does what it does with nothing
    // selected and shows the group panel once more.
    const int panels = groupPanels;
    Run(MainFrame::ID_TOOL_OPEN_GRP);
    EXPECT_EQ(groupPanels, panels + 1);
    Select(first);
    Run(MainFrame::ID_REMOVE_GROUP_CONTROL);
    EXPECT_EQ(frame->GroupControls().GetSize(), 1u);
    EXPECT_EQ(frame->GroupControls().FindNode(260), nullptr);

    // Without the group dialogs registered the commands open nothing.
    ClearGroupDialogBuilders();
    // Both commands are run without a builder. Neither may show a dialog, and no controller may be
    // added without the user's choice.
    const size_t dialogs = modal.shown.size();
    Run(MainFrame::ID_ADD_GROUP_CONTROL);
    Run(MainFrame::ID_GROUP_SETTINGS);
    EXPECT_EQ(modal.shown.size(), dialogs);
    EXPECT_EQ(frame->GroupControls().GetSize(), 1u);
}

// ---------------------------------------------------------------- warnings

TEST_F(CommandTest, MultiDeviceWarningFollowsItsSetting) {
    Build();
    frame->Show();
    frame->AddDeviceNode(1, true, false, false, 0);
    frame->AddDeviceNode(2, true, false, false, 0);
    // Looks the window up again each time, so one function serves both to show that there is no
    // warning and that a later one is the same window.
    auto find = [&] { return dynamic_cast<LineArrayWarningDialog*>(wxWindow::FindWindowById(10416, frame)); };

    ASSERT_EQ(settings.deviceCountWarning, 1);
    frame->ShowMultiDeviceWarning();
    EXPECT_EQ(find(), nullptr) << "never offline";

    // The two devices were there before; being online is the only condition that was missing.
    online = 1;
    frame->ShowMultiDeviceWarning();
    LineArrayWarningDialog* warning = find();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsShown());
    EXPECT_FALSE(warning->IsModal());
    EXPECT_EQ(warning->GetTitle(), "WARNING!");
    EXPECT_TRUE(warning->HasFlag(wxSTAY_ON_TOP));
    EXPECT_TRUE(warning->GetCheck()->GetValue());
    SaveShot(warning, "multi_device_warning.png");

    // "&Close" hides it; the next occasion shows the same window again, centred.
    wxCommandEvent closeButton(wxEVT_BUTTON, wxID_CANCEL);
    // The cancel id is the one behind the "&Close" button. The window is hidden and not destroyed,
    // which is why the pointer stays good for the rest of the test.
    closeButton.SetEventObject(warning->FindWindow(wxID_CANCEL));
    warning->GetEventHandler()->ProcessEvent(closeButton);
    EXPECT_FALSE(warning->IsShown());
    warning->Move(0, 0);
    frame->ShowMultiDeviceWarning();
    EXPECT_EQ(find(), warning);
    EXPECT_TRUE(warning->IsShown());
    EXPECT_NE(warning->GetPosition(), wxPoint(0, 0));

    // Editing and going offline close it first.
    frame->EditDeviceProperties();
    // No device frame is active, so there is nothing to edit; the warning is closed all the same.
    EXPECT_FALSE(warning->IsShown());

    // Unticked: stored 0, kept through the settings file, and no more warnings.
    warning->GetCheck()->SetValue(false);
    // SetValue() changes the box without sending an event, so the one that stores the setting is
    // sent by hand.
    wxCommandEvent tick(wxEVT_CHECKBOX, LineArrayWarningDialog::kCheckId);
    tick.SetEventObject(warning->GetCheck());
    warning->GetCheck()->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(settings.deviceCountWarning, 0);
    frame->ShowMultiDeviceWarning();
    EXPECT_FALSE(warning->IsShown());
    const wxString file = scratch + "/Zendalapp.set";
    ASSERT_TRUE(settings.SaveFile(file));
    // A second settings object reads the file, as the next start of the program would.
    CSettings restarted;
    ASSERT_TRUE(restarted.LoadFile(file));
    EXPECT_EQ(restarted.deviceCountWarning, 0);

    // One device only: nothing, whatever the setting.
    settings.deviceCountWarning = 1;
    // This leaves one device while the setting is on again and the frame is online, so the number
    // of devices alone decides.
    frame->RemoveDeviceNode(2);
    frame->ShowMultiDeviceWarning();
    EXPECT_FALSE(warning->IsShown());
}

TEST_F(CommandTest, EditCloseWarningAfterAForcedDisconnection) {
    Build();
    frame->Show();
    // Being online, the link and two devices are set up first, so that the missing edit dialog is
    // the one reason for the first silence.
    online = 1;
    settings.groupLink = 1;
    CDeviceNode* a = frame->AddDeviceNode(1, true, false, false, 0);
    CDeviceNode* b = frame->AddDeviceNode(2, true, false, false, 0);
    auto find = [&] { return wxWindow::FindWindowById(EditCloseWarningDialog::kWindowId, frame); };

    // No edit dialog open: no warning.
    b->ForceDisconnect();
    EXPECT_EQ(find(), nullptr);

    auto* edit = new RecordingEditDialog(frame, a);
    // The dialog is put in place by hand and never run; the pointer alone tells the frame that an
    // edit is going on.
    frame->m_editDialog = edit;
    // The device was disconnected above, so it is connected again to make the next disconnection a
    // real change.
    b->OnConnected();
    b->ForceDisconnect();
    wxWindow* warning = find();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsShown());
    EXPECT_NE(dynamic_cast<EditCloseWarningDialog*>(warning), nullptr);
    SaveShot(warning, "edit_close_warning.png");
    warning->Close();
    EXPECT_FALSE(warning->IsShown());
    a->ForceDisconnect();
    EXPECT_EQ(find(), warning) << "the same window again";
    EXPECT_TRUE(warning->IsShown());
    warning->Hide();

    // Each condition on its own keeps it away.
    const struct { uint8_t online, link; bool edit; int devices; } rows[] = {
        {0, 1, true, 2}, {1, 0, true, 2}, {1, 1, false, 2}, {1, 1, true, 1}};
    // The row with one device has to stay last: it removes device 2 for good, and the rows before
    // it need both.
    for (const auto& r : rows) {
        online = r.online;
        settings.groupLink = r.link;
        frame->m_editDialog = r.edit ? edit : nullptr;
        if (r.devices == 1) frame->RemoveDeviceNode(2);
        frame->ShowEditCloseWarning();
        EXPECT_FALSE(warning->IsShown()) << int(r.online) << int(r.link) << r.edit << r.devices;
    }
    // The last row has set this to the dialog again. It is cleared before the dialog is destroyed,
    // so the frame does not keep a pointer to a window that is gone.
    frame->m_editDialog = nullptr;
    edit->Destroy();
}

TEST_F(CommandTest, AWarningDuringAModalDialogWaitsUntilItCloses) {
    Build();
    frame->Show();
    // The dialog really runs its modal loop: a window opened now could not take the user's input.
    modal.answer = [](wxDialog*) { return int(wxID_NONE); };
    wxDialog dialog(frame, wxID_ANY, "Print device");
    // Starts as true, so the expectation below can pass only if the queued function has run and
    // found no warning.
    bool openedDuring = true;
    // Queued before ShowModal(), the function runs inside the modal loop. It also ends that loop,
    // so the locals it captures by reference are still alive while it runs.
    wxTheApp->CallAfter([&] {
        frame->ShowFirmwareWarning();
        wxWindow* w = wxWindow::FindWindowById(10429, frame);
        openedDuring = w && w->IsShown();
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(openedDuring);
    // The postponed warning is opened from the event loop once the dialog has ended, not by
    // ShowModal() itself.
    Pump();
    auto* warning = dynamic_cast<ErrorFwrWarningDialog*>(wxWindow::FindWindowById(10429, frame));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsShown());
    warning->Close();
}

TEST_F(CommandTest, FirmwareWarningIsOneWindow) {
    Build();
    frame->Show();
    frame->ShowFirmwareWarning();
    auto* warning = dynamic_cast<ErrorFwrWarningDialog*>(wxWindow::FindWindowById(10429, frame));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsShown());
    // The warning must not block the program, so it is shown without a modal loop, even though it
    // is a dialog.
    EXPECT_FALSE(warning->IsModal());
    auto* text = dynamic_cast<wxStaticText*>(warning->FindWindow(5105));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetLabel().StartsWith("Zendal detects a communication error:"));
    SaveShot(warning, "firmware_warning.png");
    warning->Close();
    frame->ShowFirmwareWarning();
    // Closing only hides the window. A second one made in its place would have another address, as
    // the first still exists.
    EXPECT_EQ(wxWindow::FindWindowById(10429, frame), warning);
    EXPECT_TRUE(warning->IsShown());
}

}  // namespace
