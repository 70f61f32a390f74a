// SPDX-License-Identifier: MIT
// The device tree: placement by id and group, moves on group change, state colours, labels,
// clearing, context menus and the selection rules.
#include <memory>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/utils.h>
#include "app/device_tree.h"
#include "app/frame_state.h"
#include "app/settings.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "tests/support/fake_services.h"
#include <gtest/gtest.h>

namespace {

// Fixture for the tree tests: it builds a frame holding one tree, with state pointing at the
// fixture's own mode, options, settings and pid, so a test changes the mode by plain assignment to
// online. Tests make devices with Node, hand them to the tree, then read the result back as plain
// lists through ChildIds and MenuTexts. The tree's items refer to the nodes, so the nodes have to
// outlive the window.
class TreeTest : public ::testing::Test {
protected:
    // Read through state.online: 0 labels the root "Virtual" and 1 labels it "Network". The tests
    // call RelabelAll after a change to bring labels, images and colours up to date.
    uint8_t online = 0;
    COptions options;
    CSettings settings;
    int32_t pid = 0;
    FrameState state;
    wxFrame* window = nullptr;
    TreeControl* tree = nullptr;
    // Owns the devices. Growing the vector moves the unique_ptrs but not the nodes, so pointers
    // handed out by Node stay valid until TearDown.
    std::vector<std::unique_ptr<CDeviceNode>> nodes;

    void SetUp() override {
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        settings.Assign(CSettings::FactoryDefaults());
        // The pointers are set before the tree is built, because its constructor already labels
        // the root by mode: the first test reads "Virtual" with no relabel before it.
        state.online = &online;
        state.options = &options;
        state.settings = &settings;
        state.daemonPid = &pid;
        window = new wxFrame(nullptr, wxID_ANY, "tree");
        tree = new TreeControl(window, &state);
    }
    void TearDown() override {
        // Destroy merely schedules a top-level window for deletion; processing the pending events
        // carries it out. The nodes are cleared last, when no tree item can refer to them any
        // more.
        window->Destroy();
        wxTheApp->ProcessPendingEvents();
        nodes.clear();
    }
    // Takes the id first, while the CDeviceNode constructor takes the type before the id. Node(9,
    // 0, 7) is device 9 of type 0 in group 7, and Node(260, 260) gives one number to both id and
    // type. The group is set here, before the tree places the device by it.
    CDeviceNode* Node(int id, int type = 0, int group = 0) {
        nodes.push_back(std::make_unique<CDeviceNode>(nullptr, true, type, id));
        nodes.back()->SetGroup(group);
        return nodes.back().get();
    }
    // Lists the direct children in tree order, without going down into groups; a group's devices
    // take a second call with the group's item. A group controller has a node, so it shows as its
    // id and not as a negative number.
    std::vector<int> ChildIds(const wxTreeItemId& parent) {
        std::vector<int> ids;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
            const TreeCtrlItemData* d = tree->Data(c);
            ids.push_back(d->node ? d->node->GetId() : -d->group);   // groups as negative numbers
        }
        return ids;
    }
    // Returns the title first, then the entries in order with "-" for a separator. The result is
    // empty when the tree builds no menu, as for the root. The menu is deleted on return, so its
    // texts are copied out.
    std::vector<wxString> MenuTexts(const wxTreeItemId& item) {
        std::unique_ptr<wxMenu> menu(tree->BuildContextMenu(item));
        std::vector<wxString> texts;
        if (!menu) return texts;
        texts.push_back(menu->GetTitle());
        // wx shows the title as a first, disabled entry with a separator: not ours.
        bool skipSeparator = false;
        for (wxMenuItem* i : menu->GetMenuItems()) {
            // A size of 1 means no entry has been kept yet, so an entry that repeats the title
            // further down is not dropped. With title T, the items T, separator, "Open Panel" give
            // {T, "Open Panel"}; where the title is not among the items, all of them are kept.
            if (texts.size() == 1 && !i->IsSeparator() && i->GetItemLabel() == menu->GetTitle()) {
                skipSeparator = true;
                continue;
            }
            if (skipSeparator && i->IsSeparator()) {
                skipSeparator = false;
                continue;
            }
            // Just the separator directly after the title is skipped. Any other entry ends that
            // state, so a later separator still counts.
            skipSeparator = false;
            texts.push_back(i->IsSeparator() ? wxString("-") : i->GetItemLabel());
        }
        return texts;
    }
};

TEST_F(TreeTest, RootIsCreatedSelectedAndLabelledByMode) {
    const wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetName(), "treeCtrl");
    EXPECT_EQ(tree->GetId(), 10029);
    EXPECT_EQ(tree->GetItemText(root), "Virtual");
    EXPECT_EQ(tree->GetSelection(), root);
    EXPECT_EQ(tree->GetRemembered(), root);
    EXPECT_EQ(tree->GetItemImage(root), 1);
    online = 1;
    tree->RelabelAll();
    EXPECT_EQ(tree->GetItemText(root), "Network");
    EXPECT_EQ(tree->GetItemImage(root), 0);
}

TEST_F(TreeTest, DevicesAreOrderedByIdUnderTheirGroup) {
    // Added as 3, 1, 2, so a tree that merely appended its items would fail.
    tree->AddDeviceItem(Node(3));
    tree->AddDeviceItem(Node(1));
    tree->AddDeviceItem(Node(2));
    EXPECT_EQ(ChildIds(tree->GetRootItem()), (std::vector<int>{1, 2, 3}));

    // Groups go after the devices of the root, in number order; their devices by id.
    tree->AddDeviceItem(Node(9, 0, 7));
    // Group 2 comes into being after group 7 but has to be listed before it.
    tree->AddDeviceItem(Node(8, 0, 2));
    tree->AddDeviceItem(Node(4, 0, 7));
    EXPECT_EQ(ChildIds(tree->GetRootItem()), (std::vector<int>{1, 2, 3, -2, -7}));
    const wxTreeItemId g7 = tree->GetLastChild(tree->GetRootItem());
    EXPECT_EQ(ChildIds(g7), (std::vector<int>{4, 9}));
}

TEST_F(TreeTest, AGroupChangeMovesTheItemAtItsNextRelabel) {
    CDeviceNode* n = Node(1);
    tree->AddDeviceItem(Node(2));
    tree->AddDeviceItem(Node(3, 0, 9));
    tree->AddDeviceItem(n);
    EXPECT_EQ(ChildIds(tree->GetRootItem()), (std::vector<int>{1, 2, -9}));

    // The node learns its new group first and the relabel then moves the item. Device 1 leaves the
    // root and the new group 5 goes in before 9, so {1, 2, -9} becomes {2, -5, -9}.
    n->SetGroup(5);
    tree->RelabelItem(wxTreeItemId(n->GetTreeItem()), wxString());
    EXPECT_EQ(ChildIds(tree->GetRootItem()), (std::vector<int>{2, -5, -9}));
    // The item is asked of the node again, since an id taken before the move need not name the
    // same item afterwards.
    const wxTreeItemId item(n->GetTreeItem());
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->Data(item)->node, n);
    EXPECT_EQ(tree->Data(item)->group, 5);
    EXPECT_EQ(tree->Data(tree->GetItemParent(item))->group, 5);
    EXPECT_EQ(tree->GetItemText(item), n->GetTitle(wxString()));
}

// The selection stays where the user put it when a device changes group, and a group item its
// last device left goes; one that keeps a device stays.
TEST_F(TreeTest, AGroupChangeKeepsTheSelectionAndDropsAnEmptiedGroup) {
    CDeviceNode* moving = Node(4, 0, 3);
    CDeviceNode* other = Node(6, 0, 3);
    tree->AddDeviceItem(Node(1));
    tree->AddDeviceItem(Node(2, 0, 7));
    tree->AddDeviceItem(moving);
    tree->AddDeviceItem(other);
    // The rows run on one tree, each starting where the one before ended, so their order matters.
    // The start is {1, -3, -7}, with devices 4 and 6 in group 3 and device 2 in group 7.
    const struct {
        CDeviceNode* selected;   // null: nothing selected
        int group;
        std::vector<int> root;
    } cases[] = {
        {moving, 5, {1, -3, -5, -7}},   // group 3 keeps device 6
        {other, 5, {1, -5, -7}},        // device 6 left group 3 too: the group goes
        {other, 0, {1, 6, -5, -7}},
        {nullptr, 7, {1, 6, -7}},       // device 4 joins 2 in group 7; group 5 goes
    };
    for (const auto& c : cases) {
        CDeviceNode* n = c.selected ? c.selected : moving;
        if (c.selected) tree->SelectItem(wxTreeItemId(c.selected->GetTreeItem()));
        else tree->UnselectAll();
        n->SetGroup(c.group);
        tree->RelabelItem(wxTreeItemId(n->GetTreeItem()), wxString());
        EXPECT_EQ(ChildIds(tree->GetRootItem()), c.root) << n->GetId() << " to group " << c.group;
        wxTreeItemId sel = tree->GetSelection();
        // GetSelection may still name an item after UnselectAll, so one that IsSelected denies is
        // counted as no selection.
        if (sel.IsOk() && !tree->IsSelected(sel)) sel = wxTreeItemId();
        if (c.selected) {
            ASSERT_TRUE(sel.IsOk());
            EXPECT_EQ(tree->Data(sel)->node, c.selected) << "the selection went elsewhere";
        } else {
            // The tree may fall back to its root, never to a device.
            EXPECT_TRUE(!sel.IsOk() || !tree->Data(sel)->node) << "a device was selected by the move";
        }
    }
}

TEST_F(TreeTest, DeviceColoursFollowTheConnectionState) {
    struct Case { uint8_t online; bool connected; bool boot; wxColour colour; int image; };
    // Offline comes before the rest: the first row is grey although the device is connected.
    // Online, the colours tell a lost connection, boot mode and normal running apart.
    const Case cases[] = {
        {0, true, false, wxColour(128, 128, 128), 4},
        {1, false, false, wxColour(255, 60, 0), 5},
        {1, true, true, wxColour(0, 128, 255), 4},
        {1, true, false, wxColour(0, 255, 0), 4},
    };
    CDeviceNode* speaker = Node(1, 0);
    CDeviceNode* processor = Node(2, 64);
    // The item ids can be kept for the whole loop because neither device changes group, so the
    // relabels leave them in place.
    const wxTreeItemId s = tree->AddDeviceItem(speaker);
    const wxTreeItemId p = tree->AddDeviceItem(processor);
    for (const Case& c : cases) {
        online = c.online;
        for (CDeviceNode* n : {speaker, processor}) {
            n->SetConnected(c.connected);
            n->SetBootMode(c.boot);
        }
        tree->RelabelAll();
        EXPECT_EQ(tree->GetItemBackgroundColour(s), c.colour) << int(c.online) << c.connected << c.boot;
        EXPECT_EQ(tree->GetItemBackgroundColour(p), c.colour);
        EXPECT_EQ(tree->GetItemTextColour(s), wxColour(0, 0, 255));
        EXPECT_EQ(tree->GetItemImage(s), c.image);
        // The processor's images lie two above the speaker's: 6 when the speaker shows 4, and 7
        // when it shows 5.
        EXPECT_EQ(tree->GetItemImage(p), c.image + 2);
    }
}

TEST_F(TreeTest, GroupLabelsAndGroupControllersKeepDefaultColours) {
    settings.groups.SetName(4, "Stage");
    // The changed flag puts the number in front of the name; with the flag at 0 the name stands
    // alone.
    settings.groups.changed[4] = 1;
    EXPECT_EQ(tree->GetGroupLabel(4), "Group 4 - Stage");
    settings.groups.changed[4] = 0;
    EXPECT_EQ(tree->GetGroupLabel(4), "Stage");

    CDeviceNode* ctrl = Node(260, 260);
    const wxTreeItemId c = tree->AddDeviceItem(ctrl);
    EXPECT_EQ(tree->Data(c)->kind, TreeCtrlItemData::GroupControl);
    EXPECT_EQ(tree->GetItemImage(c), 8);
    // The mode is still offline, where an ordinary device would turn grey. The check rejects that
    // grey and accepts an unset colour or another one.
    EXPECT_FALSE(tree->GetItemBackgroundColour(c).IsOk() &&
                 tree->GetItemBackgroundColour(c) == wxColour(128, 128, 128));
}

TEST_F(TreeTest, ClearKeepsTheRootAndTopLevelGroupControllers) {
    CDeviceNode* a = Node(1);
    CDeviceNode* b = Node(2, 0, 3);
    CDeviceNode* ctrl = Node(260, 260);
    tree->AddDeviceItem(a);
    tree->AddDeviceItem(b);
    tree->AddDeviceItem(ctrl);
    tree->Clear();
    EXPECT_EQ(ChildIds(tree->GetRootItem()), (std::vector<int>{260}));
    // The nodes outlive their items, so Clear has to null the item pointer each removed node
    // keeps. Group 3's own item goes too, which the list above shows.
    EXPECT_EQ(a->GetTreeItem(), nullptr);
    EXPECT_EQ(b->GetTreeItem(), nullptr);
    EXPECT_NE(ctrl->GetTreeItem(), nullptr);
}

TEST_F(TreeTest, DeleteDeviceItemSparesRootAndGroupItems) {
    CDeviceNode* a = Node(1, 0, 2);
    const wxTreeItemId item = tree->AddDeviceItem(a);
    const wxTreeItemId group = tree->GetItemParent(item);
    tree->DeleteDeviceItem(tree->GetRootItem());
    tree->DeleteDeviceItem(group);
    // The three are the root, group 2 and the device: the first two calls removed nothing.
    EXPECT_EQ(tree->GetCount(), 3u);
    tree->DeleteDeviceItem(item);
    // Group 2 stays although it is now empty, unlike a group emptied by a device moving to another
    // one.
    EXPECT_EQ(tree->GetCount(), 2u);
    EXPECT_EQ(a->GetTreeItem(), nullptr);
}

TEST_F(TreeTest, ContextMenusByKindAndMode) {
    const wxTreeItemId dev = tree->AddDeviceItem(Node(1, 0, 6));
    const wxTreeItemId group = tree->GetItemParent(dev);
    const wxTreeItemId ctrl = tree->AddDeviceItem(Node(260, 260));
    EXPECT_TRUE(MenuTexts(tree->GetRootItem()).empty());
    EXPECT_EQ(MenuTexts(group),
              (std::vector<wxString>{"Menu for " + tree->GetItemText(group), "Open All Group Panels",
                                     "Close All Group Panels"}));
    EXPECT_EQ(MenuTexts(ctrl), (std::vector<wxString>{"Menu for " + tree->GetItemText(ctrl), "Open Panel", "Close Panel"}));
    const std::vector<wxString> online_items = {"Menu for " + tree->GetItemText(dev), "Identify Device", "-",
                                                "Device Info", "-", "Open Control Panel", "Close Control Panel", "-",
                                                "Modify Device Properties"};
    std::vector<wxString> offline_items = online_items;
    for (const char* t : {"-", "Add Virtual Device", "Remove Virtual Device"}) offline_items.push_back(t);
    EXPECT_EQ(MenuTexts(dev), offline_items);
    online = 1;
    // The mode changes without a relabel, so the device keeps the label already stored in
    // online_items and just the entries differ.
    EXPECT_EQ(MenuTexts(dev), online_items);

    std::unique_ptr<wxMenu> menu(tree->BuildContextMenu(dev));
    EXPECT_NE(menu->FindItem(10593), nullptr);
    EXPECT_NE(menu->FindItem(10029), nullptr);
}

TEST_F(TreeTest, LosingTheFocusClearsTheSelection) {
    const wxTreeItemId dev = tree->AddDeviceItem(Node(1));
    tree->SelectItem(dev);
    ASSERT_TRUE(tree->IsSelected(dev));
    // The event is sent straight to the handler, so this test needs no real focus from the
    // display.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, tree->GetId());
    lost.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(tree->IsSelected(dev));
    EXPECT_FALSE(tree->IsSelected(tree->GetRootItem()));
}

// GTK tells a loss twice when a dialog opens a window of its own (the preview): the focus comes
// back to the row it left, not to the network's.
TEST_F(TreeTest, TheFocusComesBackToTheRowItLeftAfterTwoLosses) {
    const wxTreeItemId dev = tree->AddDeviceItem(Node(1));
    window->Show();
    tree->SelectItem(dev);
    // The second loss finds the row already unselected, and that empty selection must not replace
    // the row remembered at the first.
    for (int loss = 0; loss < 2; ++loss) {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, tree->GetId());
        lost.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(lost);
    }
    ASSERT_FALSE(tree->IsSelected(dev));
    tree->SetFocus();
    // Real focus arrives through the window system some time after SetFocus, so the loop runs
    // events for up to 5 seconds until both the focus and the selection are back.
    const wxLongLong end = wxGetLocalTimeMillis() + 5000;
    while (!(wxWindow::FindFocus() == tree && tree->IsSelected(dev)) && wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // Checked first, so that a display which grants no focus is not mistaken for a tree that
    // forgot its row.
    ASSERT_EQ(wxWindow::FindFocus(), tree) << "the display gave no focus";
    EXPECT_TRUE(tree->IsSelected(dev));
    EXPECT_FALSE(tree->IsSelected(tree->GetRootItem()));
}

}  // namespace
