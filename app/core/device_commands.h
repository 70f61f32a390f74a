// SPDX-License-Identifier: MIT
// The decisions behind the main frame's device and group commands: which device or group a
// command acts on, which family dialogs a device type has, which models a user may add, the rows
// of the device-choice table, and when the network warnings show.
#pragma once
#include <cstddef>
#include <vector>
#include <wx/string.h>
#include "model/node/nodesinks.h"

class CDeviceNode;
class CGroupArray;
class DeviceNodeTable;

namespace zcmd {

// Tree item kinds as the tree files its items.
enum ItemKind { kRootItem = 0, kGroupItem = 1, kSpeakerItem = 2, kProcessorItem = 3, kControllerItem = 4 };

constexpr unsigned KindBit(int kind) { return 1u << kind; }
// The item kinds a command accepts from the tree.
constexpr unsigned kDeviceItems = KindBit(kSpeakerItem) | KindBit(kProcessorItem);
constexpr unsigned kFrameItems = kDeviceItems | KindBit(kControllerItem);
constexpr unsigned kGroupCommandItems = KindBit(kGroupItem) | kFrameItems;
constexpr unsigned kGroupToolItems = KindBit(kGroupItem) | kDeviceItems;
constexpr unsigned kControllerItems = KindBit(kControllerItem);

// The tree's selection as a command sees it: an item other than the root that carries item data.
struct TreePick {
    bool present = false;
    int kind = kRootItem;
    int group = 0;                 // the group the item is filed under
    CDeviceNode* node = nullptr;   // devices and group controllers
};

// Which active-frame nodes a command accepts when the tree gives nothing.
enum class ActiveRule { Any, NotController, ControllerOnly };

struct Target {
    enum Source { None, Tree, ActiveFrame };
    Source source = None;
    CDeviceNode* node = nullptr;   // null for a group item
    int group = 0;                 // the item's group, or the active node's group
};

// The tree's item when its kind is among `kinds`; otherwise the node of the active control frame
// when there is one that `rule` accepts; otherwise None (most commands then warn).
Target ChooseTarget(const TreePick& pick, unsigned kinds, CDeviceNode* active, ActiveRule rule = ActiveRule::Any);

// The family dialogs a device opens, registered by frame kind.
enum class DeviceDialog { Edit, Properties, Reset };
// The frame kind whose dialog of this sort a device type opens; None when the type has none
// (processors have no memory reset; types without device data have no dialog at all).
FrameKind DialogKindOf(DeviceDialog dialog, int type);

// Device-type codes a user may add, in the order the type selectors list them; codes that the
// device-type table does not hold or has not enabled are left out.
std::vector<int> AddableModelTypes();
std::vector<wxString> AddableModelNames();

// One row of the device-choice table: the node's id, by which a button finds it again, and the
// texts of the five columns (id, type, state, name, group).
struct NodeRow {
    static constexpr int kColumns = 5;
    int id = 0;
    wxString cells[kColumns];
};
// `frameOpen` tells whether a node's window counts as open (a window being closed does not).
using FrameOpenTest = bool (*)(const CDeviceNode& node);
NodeRow MakeNodeRow(CDeviceNode& node, const CGroupArray& groups, FrameOpenTest frameOpen = nullptr);
std::vector<NodeRow> MakeNodeRows(const DeviceNodeTable& table, const CGroupArray& groups,
                                  FrameOpenTest frameOpen = nullptr);

// A column click: a new column sorts ascending, the same column again reverses.
struct SortState {
    bool ascending = false;
    int column = -1;
    void Click(int clicked);
};
// Orders rows by the text of one column, character by character by code; equal texts keep
// their order.
void SortRows(std::vector<NodeRow>& rows, int column, bool ascending);

// The warning that a device went away while devices are edited together.
bool EditCloseWarningDue(bool online, bool groupLink, size_t devices, bool editDialogOpen);
// The warning that more than one device is on the network (its own setting aside).
bool MultiDeviceWarningApplies(bool online, size_t devices);

}  // namespace zcmd
