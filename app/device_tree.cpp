// SPDX-License-Identifier: MIT
#include "app/device_tree.h"
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include "app/frame_state.h"
#include "app/settings.h"
#include "app/toolbar_art.h"
#include "model/node/devicenode.h"
#include "model/node/typerules.h"
#include "widgets/access.h"

// Shows the devices as a tree: those of group 0 stand under the root, the others under an item for
// their group. An item's data points to its node and the node keeps the item's id, so whatever
// deletes an item must also undo these links. RelabelItem does the refreshing: it sets text,
// colours and picture from the node, the settings and the online state, and moves an item whose
// node changed group. m_remembered is the item the context menu is for, m_left the row to select
// when the focus returns. Screen readers address items by their position among the reachable ones.
wxIMPLEMENT_CLASS(TreeControl, wxTreeCtrl);

namespace {
// Command ids of the main frame that the context menu sends up.
enum {
    kIdAddVirtual = 10014,
    kIdRemoveVirtual = 10015,
    kIdOpenPanel = 10017,
    kIdClosePanel = 10023,
    kIdDeviceInfo = 10025,
    kIdModifySetup = 10029,
    kIdOpenGroup = 10032,
    kIdCloseGroup = 10033,
    kIdIdentify = 10593,
};

// The result points into the settings' own colour list, so it is for immediate use. Null, for no
// settings or no entry of that name, leaves the tree's colours as they are.
const CElement_colour* TreeColours(const CSettings* settings) {
    if (!settings) return nullptr;
    for (const CElement_colour& c : settings->colours)
        if (c.name == "Devices Tree Window") return &c;
    return nullptr;
}
}  // namespace

TreeControl::TreeControl(wxWindow* parent, const FrameState* state, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style) {
    Create(parent, state, id, pos, size, style);
}

bool TreeControl::Create(wxWindow* parent, const FrameState* state, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style) {
    // Stored before anything else, as Init already reads the settings and the online state through
    // it.
    m_state = state;
    if (!wxTreeCtrl::Create(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl")) return false;
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &TreeControl::OnItemActivated, this);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &TreeControl::OnItemRightClick, this);
    Bind(wxEVT_CONTEXT_MENU, &TreeControl::OnContextMenu, this);
    Bind(wxEVT_TREE_DELETE_ITEM, &TreeControl::OnItemDeleted, this);
    Bind(wxEVT_KILL_FOCUS, &TreeControl::OnKillFocus, this);
    Bind(wxEVT_SET_FOCUS, &TreeControl::OnSetFocus, this);
    // Builds the root, which the item descriptions made next then count.
    Init();
    DescribeForAccess();
    return true;
}

// ---- what a screen reader reads: the items a user reaches, each by its title and its unit's state

void TreeControl::Reachable(const wxTreeItemId& item, std::vector<wxTreeItemId>& out) const {
    // An item comes before its children, so the vector runs in the order of the rows, top to
    // bottom. A collapsed item is listed itself, but nothing below it.
    out.push_back(item);
    // The root's children show without its being expanded.
    if (!IsExpanded(item) && item != GetRootItem()) return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) Reachable(c, out);
}

std::vector<wxTreeItemId> TreeControl::ReachableItems() const {
    std::vector<wxTreeItemId> items;
    if (GetRootItem().IsOk()) Reachable(GetRootItem(), items);
    return items;
}

wxString TreeControl::AccessName(const wxTreeItemId& item) const {
    // Only loudspeakers and processors get a state after their title; groups, the root and group
    // controllers are read by their text alone. Offline is tested first, since a node's own state
    // counts only when online.
    wxString name = GetItemText(item);
    const TreeCtrlItemData* d = Data(item);
    if (d && d->node && (d->kind == TreeCtrlItemData::Loudspeaker || d->kind == TreeCtrlItemData::Processor))
        name += !IsOnline()                 ? ", offline"
                : d->node->IsBootMode()     ? ", boot mode"
                : d->node->IsConnected()    ? ", online"
                                            : ", not connected";
    return name;
}

void TreeControl::DescribeForAccess() {
    zwxaccess::Describe(this, [] {
        native::AccessState s;
        s.role = native::AccessRole::Tree;
        s.name = "Devices";
        return s;
    });
    // Items come and go: the parts are described again when their number changes.
    auto changed = [this](wxTreeEvent& e) {
        e.Skip();
        ItemsChanged();
    };
    Bind(wxEVT_TREE_ITEM_EXPANDED, changed);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, changed);
    // The item the keys left and the one they are on now.
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
        e.Skip();
        TellItemChanged(e.GetOldItem());
        TellItemChanged(e.GetItem());
    });
    DescribeItemsForAccess();
}

void TreeControl::TellItemChanged(const wxTreeItemId& item) {
    if (!item.IsOk()) return;
    const std::vector<wxTreeItemId> items = ReachableItems();
    // The position among the reachable items is the part number the accessibility layer knows. An
    // item inside a collapsed group has none, and nothing is told.
    const auto at = std::find(items.begin(), items.end(), item);
    if (at != items.end()) native::AccessPartChanged(this, int(at - items.begin()));
}

void TreeControl::ItemsChanged() {
    // Only the number is compared: collapsing a group of 3 devices in a tree of 8 reachable items
    // gives 5, and the parts are described again. With the number unchanged the callbacks still
    // serve, as they look the items up afresh.
    if (int(ReachableItems().size()) != m_accessItems) DescribeItemsForAccess();
}

void TreeControl::DescribeItemsForAccess() {
    m_accessItems = int(ReachableItems().size());
    native::AccessParts parts;
    parts.count = m_accessItems;
    parts.describe = [this](int i) {
        native::AccessState s;
        s.role = native::AccessRole::TreeItem;
        // The items are collected anew at each call, because an id kept from the time of
        // describing could belong to a deleted item. The range check covers a part number asked
        // for after the tree shrank, which gets an empty state.
        const std::vector<wxTreeItemId> items = ReachableItems();
        if (size_t(i) < items.size()) {
            s.name = AccessName(items[size_t(i)]);
            s.checked = IsSelected(items[size_t(i)]);
        }
        return s;
    };
    parts.place = [this](int i) {
        const std::vector<wxTreeItemId> items = ReachableItems();
        wxRect r;
        // The rectangle is that of the text alone, turned from window to screen coordinates. An
        // item scrolled out of view has none and gets an empty rectangle.
        if (size_t(i) < items.size() && GetBoundingRect(items[size_t(i)], r, true))
            r.SetPosition(ClientToScreen(r.GetPosition()));
        else
            r = wxRect();
        return r;
    };
    parts.focused = [this](int i) {
        const std::vector<wxTreeItemId> items = ReachableItems();
        // An item counts as focused only while the tree itself has the keyboard focus; its current
        // item alone is not enough.
        return HasFocus() && size_t(i) < items.size() && items[size_t(i)] == GetFocusedItem();
    };
    native::DescribePartsForAccess(this, std::move(parts));
}

void TreeControl::Init() {
    ApplyColours();
    CreateImageList(16);
    // The root has to exist before it can be labelled, remembered and selected. It is given no
    // text here, as RelabelItem chooses that by the online state.
    const wxTreeItemId root = AddRoot(wxString(), -1, -1, new TreeCtrlItemData(TreeCtrlItemData::Root, 0, nullptr));
    RelabelItem(root, wxString());
    m_remembered = root;
    SelectItem(root);
}

bool TreeControl::IsOnline() const { return m_state && m_state->IsOnline(); }

TreeCtrlItemData* TreeControl::Data(const wxTreeItemId& item) const {
    // The cast relies on every item being added with a TreeCtrlItemData or with no data at all;
    // another data class on an item would break it.
    return item.IsOk() ? static_cast<TreeCtrlItemData*>(GetItemData(item)) : nullptr;
}

void TreeControl::ApplyColours() {
    if (const CElement_colour* c = TreeColours(m_state ? m_state->settings : nullptr)) {
        SetBackgroundColour(c->background);
        SetForegroundColour(c->foreground);
    }
    Refresh();
}

void TreeControl::CreateImageList(int size) {
    // -1 takes the pictures away, 0 rebuilds them at the present size, and another value becomes
    // the new size first.
    if (size == -1) {
        SetImageList(nullptr);
        return;
    }
    if (size != 0) m_imageSize = size;
    // A tree not yet on screen (the program starting) has no pointer over it to tell: the busy
    // cursor would only cost the theme's cursor looked up and set on every window.
    std::optional<wxBusyCursor> busy;
    if (IsShownOnScreen()) busy.emplace();
    auto* list = new wxImageList(m_imageSize, m_imageSize, true);
    // Pictures go in by ascending number, so the numbers SetItemImageByKind uses are those of
    // TreePicture.
    for (int i = 0; i < ToolbarArt::kTreePictures; ++i) list->Add(ToolbarArt::TreePicture(i, m_imageSize));
    // Assigning, unlike setting, hands the list to the tree, which deletes it; it must not be
    // deleted here.
    AssignImageList(list);
}

// The first test that fits decides: offline gives grey whatever the unit's state, and an
// unconnected unit is orange even with bootMode set. Only a connected unit outside boot mode is
// green.
wxColour TreeControl::StateColour(bool online, bool connected, bool bootMode) {
    if (!online) return wxColour(128, 128, 128);
    if (!connected) return wxColour(255, 60, 0);
    if (bootMode) return wxColour(0, 128, 255);
    return wxColour(0, 255, 0);
}

wxString TreeControl::GetGroupLabel(int group) const {
    const CSettings* s = m_state ? m_state->settings : nullptr;
    if (!s) return wxString();
    const wxString name = s->groups.GetName(group);
    // The range is tested before changed is indexed. A group 3 marked as changed and named "Stage"
    // reads "Group 3 - Stage"; unmarked, it reads "Stage".
    if (group >= 0 && group < CGroupArray::kEntries && s->groups.changed[group])
        return wxString::Format("Group %d - ", group) + name;
    return name;
}

wxTreeItemId TreeControl::FindGroupChild(int group) const {
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = GetRootItem();
    for (wxTreeItemId c = GetFirstChild(root, cookie); c.IsOk(); c = GetNextChild(root, cookie)) {
        const TreeCtrlItemData* d = Data(c);
        // The kind alone is not enough: a device of a type without its own kind is filed as Group
        // too, and its node tells it apart.
        if (d && d->kind == TreeCtrlItemData::Group && !d->node && d->group == group) return c;
    }
    return wxTreeItemId();
}

wxTreeItemId TreeControl::AddDeviceItem(CDeviceNode* node) {
    if (!GetRootItem().IsOk()) {
        const wxTreeItemId root =
            AddRoot(wxString(), -1, -1, new TreeCtrlItemData(TreeCtrlItemData::Root, 0, nullptr));
        RelabelItem(root, wxString());
    }
    // With no node the call only makes sure that there is a root, and returns it.
    if (!node) return GetRootItem();
    const int group = node->GetGroup();
    const int kind = DeviceKindOfType(node->GetType());
    // Group 0 has no item of its own: its devices hang directly under the root. For another group
    // the item is looked up and, if missing, made; should that fail too, the root takes the
    // device.
    wxTreeItemId parent = group == 0 ? GetRootItem() : FindGroupChild(group);
    if (!parent.IsOk()) parent = AddGroupItem(group);
    if (!parent.IsOk()) parent = GetRootItem();

    // After the last leading child whose node has a lower id.
    wxTreeItemIdValue cookie;
    wxTreeItemId after;
    for (wxTreeItemId c = GetFirstChild(parent, cookie); c.IsOk(); c = GetNextChild(parent, cookie)) {
        const TreeCtrlItemData* d = Data(c);
        // With ids 3 and 7 present, a new 5 passes 3, stops at 7 and goes in between. A child
        // without a node, such as a group item, stops the walk as well, so devices under the root
        // stay ahead of the groups.
        if (!d || !d->node || d->node->GetId() >= node->GetId()) break;
        after = c;
    }
    auto* data = new TreeCtrlItemData(kind, group, node);
    wxTreeItemId item;
    if (after.IsOk())
        item = InsertItem(parent, after, wxString(), -1, -1, data);
    else if (ItemHasChildren(parent))
        item = PrependItem(parent, wxString(), -1, -1, data);
    else
        item = AppendItem(parent, wxString(), -1, -1, data);
    // The node must know its item from now on; DeleteDeviceItem and ClearNodesBelow take this link
    // back before the item goes.
    node->SetTreeItem(item.GetID());
    // The item was added without text; this gives it title, colours and picture. Its data holds
    // the node's present group, so no move starts from here.
    RelabelItem(item, wxString());
    Expand(parent);
    ItemsChanged();
    return item;
}

wxTreeItemId TreeControl::AddGroupItem(int group) {
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) return wxTreeItemId();
    if (group == 0) return root;
    wxTreeItemIdValue cookie;
    wxTreeItemId after;
    for (wxTreeItemId c = GetFirstChild(root, cookie); c.IsOk(); c = GetNextChild(root, cookie)) {
        const TreeCtrlItemData* d = Data(c);
        const bool groupItem = d && d->kind == TreeCtrlItemData::Group && !d->node;
        // Group items are kept in ascending order: with groups 1 and 4 present, 2 goes after 1.
        // Devices under the root are passed over, which puts the first group behind them.
        if (groupItem && d->group >= group) break;
        after = c;
    }
    auto* data = new TreeCtrlItemData(TreeCtrlItemData::Group, group, nullptr);
    wxTreeItemId item;
    if (after.IsOk())
        item = InsertItem(root, after, GetGroupLabel(group), -1, -1, data);
    else if (ItemHasChildren(root))
        item = PrependItem(root, GetGroupLabel(group), -1, -1, data);
    else
        item = AppendItem(root, GetGroupLabel(group), -1, -1, data);
    SetItemImageByKind(item);
    Refresh();
    ItemsChanged();
    return item;
}

// Makes a second item for the node in its new group, then deletes the old one; the id passed in is
// dead afterwards, and callers must go on with the one returned. An item without a node comes back
// unchanged.
wxTreeItemId TreeControl::MoveItemToGroup(const wxTreeItemId& item) {
    TreeCtrlItemData* d = Data(item);
    CDeviceNode* node = d ? d->node : nullptr;
    if (!node) return item;
    // Deleting the selected item would hand the selection to a neighbour: it follows the device.
    // (The tree's current item stays current when unselected: only a selected one counts.)
    wxTreeItemId selected = GetSelection();
    if (selected.IsOk() && !IsSelected(selected)) selected = wxTreeItemId();
    const wxTreeItemId moved = AddDeviceItem(node);
    // For a moment two items stand for one device. The old one lets go of the node here, so a
    // search by node can only find the new one.
    d->node = nullptr;
    const wxTreeItemId oldParent = GetItemParent(item);
    // Must come before the deletion, or the context menu would be left with a dead item. The same
    // holds for the old parent below.
    if (m_remembered == item) m_remembered = moved;
    Delete(item);
    // A group item the last device left goes too.
    wxTreeItemId gone;
    const TreeCtrlItemData* pd = oldParent.IsOk() ? Data(oldParent) : nullptr;
    // Only a true group item without children is removed; the root, which is the parent of group
    // 0's devices, has another kind and stays.
    if (pd && pd->kind == TreeCtrlItemData::Group && !pd->node && !ItemHasChildren(oldParent)) {
        if (m_remembered == oldParent) m_remembered = GetRootItem();
        gone = oldParent;
        Delete(oldParent);
    }
    // Three outcomes: the moved device was selected and its new item is now; another surviving
    // item was selected and is again; or nothing was, or only the group item just deleted, and any
    // selection the deletion caused is cleared. The deleted ids are only compared here, not used.
    if (selected == item) SelectItem(moved);
    else if (selected.IsOk() && selected != gone) SelectItem(selected);
    else UnselectAll();
    return moved;
}

void TreeControl::RelabelItem(const wxTreeItemId& itemIn, const wxString& text) {
    if (!itemIn.IsOk()) return;
    wxTreeItemId item = itemIn;
    wxString label = text;
    TreeCtrlItemData* d = Data(item);
    if (item == GetRootItem()) {
        // The root ignores the caller's text and shows the online state instead.
        label = IsOnline() ? "Network" : "Virtual";
    } else if (d && d->node) {
        // The data keeps the group the item was filed under. If that is 2 and the node now says 3,
        // the item moves first, and both the item and its data are taken anew, because the old
        // ones are deleted.
        if (d->node->GetGroup() != d->group) {
            // AddDeviceItem of the move labels the new item; the caller's text still applies.
            item = MoveItemToGroup(item);
            d = Data(item);
        }
        if (label.empty()) label = d->node->GetTitle(wxString());
    } else if (d) {
        label = GetGroupLabel(d->group);
    }
    SetItemText(item, label);
    SetItemColoursByState(item);
    SetItemImageByKind(item);
    // Its unit's state is read with its title: told as either changes, and only then (a unit's
    // data arriving, or a group controller's fader moving, relabels it unchanged).
    const wxString name = AccessName(item);
    // The name last told is kept with the item, so an unchanged one is not announced again. An
    // item without data has nowhere to keep it and is told each time.
    if (!d || name != d->toldName) {
        if (d) d->toldName = name;
        TellItemChanged(item);
    }
    Refresh();
    Update();
}

void TreeControl::SetItemColoursByState(const wxTreeItemId& item) {
    const TreeCtrlItemData* d = Data(item);
    if (!d || !d->node) return;
    // Only units with a connection state are coloured; group controllers and devices filed as
    // groups keep the tree's own colours.
    if (d->kind != TreeCtrlItemData::Loudspeaker && d->kind != TreeCtrlItemData::Processor) return;
    SetItemTextColour(item, wxColour(0, 0, 255));
    SetItemBackgroundColour(item, StateColour(IsOnline(), d->node->IsConnected(), d->node->IsBootMode()));
}

void TreeControl::SetItemImageByKind(const wxTreeItemId& item) {
    const TreeCtrlItemData* d = Data(item);
    if (!d) return;
    // Dimmed means missing from a live network: offline, no item is dimmed, since no unit could be
    // connected then.
    const bool dim = d->node && IsOnline() && !d->node->IsConnected();
    switch (d->kind) {
        case TreeCtrlItemData::Root:
            SetItemImage(item, IsOnline() ? 0 : 1);
            break;
        case TreeCtrlItemData::Group:
            if (d->node) {
                // A device of a type without a kind of its own is filed as a group item.
                SetItemImage(item, 2);
                break;
            }
            // A group shows picture 2 while collapsed and 3 while expanded; setting all four
            // states lets the tree switch by itself.
            SetItemImage(item, 2, wxTreeItemIcon_Normal);
            SetItemImage(item, 2, wxTreeItemIcon_Selected);
            SetItemImage(item, 3, wxTreeItemIcon_Expanded);
            SetItemImage(item, 3, wxTreeItemIcon_SelectedExpanded);
            break;
        case TreeCtrlItemData::Loudspeaker:
            SetItemImage(item, dim ? 5 : 4);
            break;
        case TreeCtrlItemData::Processor:
            SetItemImage(item, dim ? 7 : 6);
            break;
        case TreeCtrlItemData::GroupControl:
            SetItemImage(item, 8);
            break;
        default: break;
    }
}

void TreeControl::RelabelAll() {
    ApplyColours();
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) return;
    RelabelItem(root, wxString());
    // Relabelling may move items between groups: collect first, then relabel.
    std::vector<CDeviceNode*> nodes;
    std::vector<wxTreeItemId> groups;
    wxTreeItemIdValue c1;
    for (wxTreeItemId c = GetFirstChild(root, c1); c.IsOk(); c = GetNextChild(root, c1)) {
        const TreeCtrlItemData* d = Data(c);
        if (d && d->node)
            nodes.push_back(d->node);
        else
            groups.push_back(c);
        // Groups lie directly under the root and devices at most one level deeper, so two nested
        // loops reach them all.
        wxTreeItemIdValue c2;
        for (wxTreeItemId g = GetFirstChild(c, c2); g.IsOk(); g = GetNextChild(c, c2))
            if (const TreeCtrlItemData* gd = Data(g); gd && gd->node) nodes.push_back(gd->node);
    }
    // Groups come before devices: relabelling a device may move it and delete the group item it
    // left, and an id collected above would then be dead.
    for (const wxTreeItemId& g : groups) RelabelItem(g, wxString());
    for (CDeviceNode* n : nodes) {
        // Each item is looked up by its node just before use, so no item id has to outlive the
        // moves made in this loop.
        const wxTreeItemId item = FindNodeItem(n);
        if (item.IsOk()) RelabelItem(item, wxString());
    }
}

wxTreeItemId TreeControl::FindNodeItemBelow(const wxTreeItemId& parent, const CDeviceNode* node) const {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(parent, cookie); c.IsOk(); c = GetNextChild(parent, cookie)) {
        const TreeCtrlItemData* d = Data(c);
        // Depth first: a child is compared before its own children are searched, and the first
        // match ends the search.
        if (d && d->node == node) return c;
        if (ItemHasChildren(c)) {
            const wxTreeItemId found = FindNodeItemBelow(c, node);
            if (found.IsOk()) return found;
        }
    }
    return wxTreeItemId();
}

wxTreeItemId TreeControl::FindNodeItem(const CDeviceNode* node) const {
    // A null node must not reach the search: group items and the root hold a null node too, and
    // the first group would match.
    if (!node || !GetRootItem().IsOk()) return wxTreeItemId();
    return FindNodeItemBelow(GetRootItem(), node);
}

void TreeControl::DeleteDeviceItem(const wxTreeItemId& item) {
    if (!item.IsOk() || item == GetRootItem()) return;
    TreeCtrlItemData* d = Data(item);
    // Group items are refused here, since deleting one would take the devices below it along while
    // their nodes still pointed to their items.
    if (d && d->kind == TreeCtrlItemData::Group && !d->node) return;
    if (d) {
        // The link is cut on both sides before the item is deleted, so the node is not left with
        // the id of a dead item.
        if (d->node) d->node->SetTreeItem(nullptr);
        d->node = nullptr;
    }
    if (m_remembered == item) m_remembered = GetRootItem();
    Delete(item);
    ItemsChanged();
}

// Deleting an item deletes its whole subtree, so every node below has to forget its item first.
// This only cuts the links; the caller deletes.
void TreeControl::ClearNodesBelow(const wxTreeItemId& item) {
    if (TreeCtrlItemData* d = Data(item)) {
        if (d->node) d->node->SetTreeItem(nullptr);
        d->node = nullptr;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie)) ClearNodesBelow(c);
}

void TreeControl::Clear() {
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) return;
    RelabelItem(root, wxString());
    // The children are collected first and deleted afterwards, because deleting during the walk
    // would upset the cookie that GetNextChild goes by.
    std::vector<wxTreeItemId> doomed;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(root, cookie); c.IsOk(); c = GetNextChild(root, cookie)) {
        const TreeCtrlItemData* d = Data(c);
        // Group controllers directly under the root keep their items; devices and groups go.
        if (!d || d->kind != TreeCtrlItemData::GroupControl) doomed.push_back(c);
    }
    // The remembered item may lie anywhere below the doomed ones, so it goes back to the root,
    // which stays.
    m_remembered = root;
    for (const wxTreeItemId& c : doomed) {
        ClearNodesBelow(c);
        Delete(c);
    }
    Refresh();
    ItemsChanged();
}

wxMenu* TreeControl::BuildContextMenu(const wxTreeItemId& item) const {
    const TreeCtrlItemData* d = Data(item);
    // The root, and an id that is not valid, have no menu: the caller gets null. Otherwise the
    // menu is new and belongs to the caller.
    if (!d || d->kind == TreeCtrlItemData::Root) return nullptr;
    auto* menu = new wxMenu("Menu for " + GetItemText(item));
    switch (d->kind) {
        case TreeCtrlItemData::Group:
            menu->Append(kIdOpenGroup, "Open All Group Panels");
            menu->Append(kIdCloseGroup, "Close All Group Panels");
            break;
        case TreeCtrlItemData::GroupControl:
            menu->Append(kIdOpenPanel, "Open Panel");
            menu->Append(kIdClosePanel, "Close Panel");
            break;
        default:
            menu->Append(kIdIdentify, "Identify Device");
            menu->AppendSeparator();
            menu->Append(kIdDeviceInfo, "Device Info");
            menu->AppendSeparator();
            menu->Append(kIdOpenPanel, "Open Control Panel");
            menu->Append(kIdClosePanel, "Close Control Panel");
            menu->AppendSeparator();
            menu->Append(kIdModifySetup, "Modify Device Properties");
            // Virtual devices can be added and removed only while offline, so an online menu ends
            // with the properties.
            if (!IsOnline()) {
                menu->AppendSeparator();
                menu->Append(kIdAddVirtual, "Add Virtual Device");
                menu->Append(kIdRemoveVirtual, "Remove Virtual Device");
            }
            break;
    }
    return menu;
}

void TreeControl::ShowContextMenu(const wxTreeItemId& item, const wxPoint& pos) {
    // PopupMenu returns once the menu is closed, so the menu lives long enough and is deleted
    // here.
    std::unique_ptr<wxMenu> menu(BuildContextMenu(item));
    if (menu) PopupMenu(menu.get(), pos);
}

void TreeControl::OnItemActivated(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    // Remembered even where nothing opens, as for a group, so a context menu that follows is for
    // this item.
    m_remembered = item;
    const TreeCtrlItemData* d = Data(item);
    if (d && d->node &&
        (d->kind == TreeCtrlItemData::Loudspeaker || d->kind == TreeCtrlItemData::Processor ||
         d->kind == TreeCtrlItemData::GroupControl))
        d->node->OpenControlFrame();
    event.Skip();
}

void TreeControl::OnItemRightClick(wxTreeEvent& event) {
    int flags = 0;
    const wxTreeItemId hit = HitTest(ScreenToClient(wxGetMousePosition()), flags);
    // The item under the pointer wins; the event's own item serves when the hit test finds none.
    const wxTreeItemId item = hit.IsOk() ? hit : event.GetItem();
    if (item.IsOk()) {
        UnselectAll();
        // Remembered for OnContextMenu, which does not look for the item itself.
        m_remembered = item;
        SelectItem(item);
    }
    event.Skip();
}

void TreeControl::OnContextMenu(wxContextMenuEvent& event) {
    wxPoint pos = event.GetPosition();
    // A menu asked for from the keyboard carries no position and opens at the pointer. Either way
    // the event's screen coordinates become window ones, as PopupMenu expects.
    pos = pos == wxDefaultPosition ? ScreenToClient(wxGetMousePosition()) : ScreenToClient(pos);
    ShowContextMenu(m_remembered, pos);
    event.Skip();
}

void TreeControl::OnItemDeleted(wxTreeEvent& event) {
    // Without this, OnSetFocus could select an item that no longer exists. It falls back to the
    // root instead.
    if (event.GetItem() == m_left) m_left = wxTreeItemId();
    Refresh();
    event.Skip();
}

void TreeControl::OnKillFocus(wxFocusEvent& event) {
    // GTK may tell the loss twice (a dialog, then the window it opens): the second time no row
    // is selected any more, and the row left stays the one to come back to.
    const wxTreeItemId selected = GetSelection();
    if (selected.IsOk() && IsSelected(selected)) m_left = selected;
    // Without the focus no row stays highlighted; m_left, taken just before, is what brings it
    // back.
    UnselectAll();
    event.Skip();
}

// The focus comes back (a dialog closed, Tab): with no row selected it would show nowhere and
// the arrow keys start from no row; the row it left, or the network's, is selected again, once
// the focus event is over: a click that brought the focus selects its own row.
void TreeControl::OnSetFocus(wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] {
        // The call runs after the pending events, and the focus may have moved on by then;
        // selecting a row now would highlight one in a tree without the keys.
        if (FindFocus() != this) return;
        const wxTreeItemId selected = GetSelection();
        if (!selected.IsOk() || !IsSelected(selected)) {
            const wxTreeItemId row = m_left.IsOk() ? m_left : GetRootItem();
            if (row.IsOk()) SelectItem(row);
        }
        // A reader heard the tree take the keys; the row they are on is told after it, focused
        // now: told before (its unit gone while a dialog held the keys), it read unfocused.
        TellItemChanged(GetFocusedItem());
    });
}
