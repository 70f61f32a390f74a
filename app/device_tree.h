// SPDX-License-Identifier: MIT
// The docked tree of the network: a root, one item per group in use and one per device and
// group-control node, coloured and pictured by connection state. Picks the device a command acts
// on, opens control frames on activation and offers the device commands in a context menu.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/treectrl.h>

class CDeviceNode;
struct FrameState;

class TreeCtrlItemData : public wxTreeItemData {
public:
    enum Kind { Root = 0, Group = 1, Loudspeaker = 2, Processor = 3, GroupControl = 4 };
    TreeCtrlItemData(int kind, int group, CDeviceNode* node) : kind(kind), group(group), node(node) {}
    int32_t kind;
    int32_t group;
    CDeviceNode* node;   // not owned; cleared before the item is deleted
    wxString toldName;   // what a reader was last told the item reads
};

class TreeControl : public wxTreeCtrl {
public:
    static constexpr int kWindowId = 10029;

    TreeControl() = default;
    TreeControl(wxWindow* parent, const FrameState* state, wxWindowID id = kWindowId,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTR_HAS_BUTTONS | wxTR_ROW_LINES | wxTR_SINGLE);
    bool Create(wxWindow* parent, const FrameState* state, wxWindowID id = kWindowId,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTR_HAS_BUTTONS | wxTR_ROW_LINES | wxTR_SINGLE);

    void Init();
    void ApplyColours();
    void CreateImageList(int size);
    wxTreeItemId AddDeviceItem(CDeviceNode* node);
    wxTreeItemId AddGroupItem(int group);
    void RelabelItem(const wxTreeItemId& item, const wxString& text);
    void RelabelAll();
    void DeleteDeviceItem(const wxTreeItemId& item);
    void Clear();
    wxString GetGroupLabel(int group) const;

    TreeCtrlItemData* Data(const wxTreeItemId& item) const;
    wxTreeItemId GetRemembered() const { return m_remembered; }
    void Remember(const wxTreeItemId& item) { m_remembered = item; }
    // The node's item, found by walking the tree; invalid when the node has none.
    wxTreeItemId FindNodeItem(const CDeviceNode* node) const;
    // The context menu of an item, or null for the root (kinds as in the menu rules).
    wxMenu* BuildContextMenu(const wxTreeItemId& item) const;

    static wxColour StateColour(bool online, bool connected, bool bootMode);
    static constexpr int kRootOnlineImage = 0;

private:
    void SetItemColoursByState(const wxTreeItemId& item);
    void SetItemImageByKind(const wxTreeItemId& item);
    wxTreeItemId MoveItemToGroup(const wxTreeItemId& item);
    wxTreeItemId FindGroupChild(int group) const;
    wxTreeItemId FindNodeItemBelow(const wxTreeItemId& parent, const CDeviceNode* node) const;
    void ClearNodesBelow(const wxTreeItemId& item);
    bool IsOnline() const;
    void ShowContextMenu(const wxTreeItemId& item, const wxPoint& pos);

    void OnItemActivated(wxTreeEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemDeleted(wxTreeEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // What a screen reader reads: the tree, and the items a user reaches in it.
    void DescribeForAccess();
    void DescribeItemsForAccess();
    void ItemsChanged();  // after items were added or taken away
    void TellItemChanged(const wxTreeItemId& item);  // what `item` reads changed
    void Reachable(const wxTreeItemId& item, std::vector<wxTreeItemId>& out) const;
    std::vector<wxTreeItemId> ReachableItems() const;
    wxString AccessName(const wxTreeItemId& item) const;
    void OnSetFocus(wxFocusEvent& event);

    const FrameState* m_state = nullptr;
    wxTreeItemId m_remembered;
    // The row selected when the focus left (the tree shows no selection without the focus).
    wxTreeItemId m_left;
    int m_imageSize = 16;
    int m_accessItems = -1;  // the items a screen reader was last told of

    wxDECLARE_CLASS(TreeControl);
};
