// SPDX-License-Identifier: MIT
#include "app/core/device_commands.h"
#include <algorithm>
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/grouparray.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"

namespace zcmd {

// Chooses what a command acts on and prepares what device dialogs, selectors and tables show.
// ChooseTarget prefers the tree's item and falls back to the active frame's node, whose group then
// stands in for the item's. The row functions copy node texts into plain rows, which SortRows
// orders by the column and direction that SortState tracks, so sorting never touches the nodes.
Target ChooseTarget(const TreePick& pick, unsigned kinds, CDeviceNode* active, ActiveRule rule) {
    Target t;
    if (pick.present && pick.kind >= 0 && pick.kind < 32 && (kinds & KindBit(pick.kind))) {
        t.source = Target::Tree;
        t.node = pick.node;
        t.group = pick.group;
        return t;
    }
    if (!active) return t;
    const bool controller = active->GetType() == DeviceNodeTable::kGroupControlType;
    if ((rule == ActiveRule::NotController && controller) || (rule == ActiveRule::ControllerOnly && !controller))
        return t;
    t.source = Target::ActiveFrame;
    t.node = active;
    t.group = active->GetGroup();
    return t;
}

// The type ranges are checked before the factory's row is used, so a type outside them gets None
// whatever frame the row names. Type 64 has a frame kind for Edit and Properties but None for
// Reset.
FrameKind DialogKindOf(DeviceDialog dialog, int type) {
    const bool speaker = (type >= 0 && type <= 9) || (type >= 32 && type <= 42);
    const bool processor = type == 64 || type == 65;
    const bool amplifier = type >= 70 && type <= 72;
    // Types 43 and 56 get a frame but carry no device data for a dialog to show.
    if (!speaker && !processor && !amplifier) return FrameKind::None;
    if (dialog == DeviceDialog::Reset && processor) return FrameKind::None;
    return NodeFactory::RowOf(type).frame.kind;
}

std::vector<int> AddableModelTypes() {
    // The order is deliberate and not numeric, 40 standing between 34 and 35; sorting it would
    // reorder the selectors.
    static const int kOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  32, 34, 40, 35, 33,
                                 36, 38, 39, 41, 37, 42, 43, 56, 64, 65, 66, 70, 71, 72, 260};
    std::vector<int> types;
    for (int code : kOrder)
        if (DeviceTypeTable::IsEnabled(code) && !DeviceTypeTable::GetName(code).empty()) types.push_back(code);
    return types;
}

std::vector<wxString> AddableModelNames() {
    std::vector<wxString> names;
    // Built from the same filtered list, so index i here names the type at index i of
    // AddableModelTypes.
    for (int code : AddableModelTypes()) names.push_back(DeviceTypeTable::GetName(code));
    return names;
}

NodeRow MakeNodeRow(CDeviceNode& node, const CGroupArray& groups, FrameOpenTest frameOpen) {
    NodeRow row;
    row.id = node.GetId();
    row.cells[0] = node.GetIdText();
    row.cells[1] = node.GetTypeName();
    // A given test replaces the node's own open flag entirely; the two are not combined.
    row.cells[2] = (frameOpen ? frameOpen(node) : node.IsFrameOpen()) ? "Open" : "Close";
    // Empty for the types without device data.
    row.cells[3] = node.GetDeviceName();
    row.cells[4] = groups.GetName(node.GetGroup());
    return row;
}

std::vector<NodeRow> MakeNodeRows(const DeviceNodeTable& table, const CGroupArray& groups, FrameOpenTest frameOpen) {
    std::vector<NodeRow> rows;
    // The first null node ends the loop, so rows follow table order without asking for a count.
    for (size_t i = 0; CDeviceNode* node = table.GetNodeAt(i); ++i)
        rows.push_back(MakeNodeRow(*node, groups, frameOpen));
    return rows;
}

void SortState::Click(int clicked) {
    // Must run before the column is overwritten. From the initial column -1, a click on 2 sorts
    // ascending, a second click on 2 descending, and a click on 3 ascending again.
    ascending = clicked != column ? true : !ascending;
    column = clicked;
}

void SortRows(std::vector<NodeRow>& rows, int column, bool ascending) {
    // An unknown column, such as the initial -1, leaves the rows as they are instead of indexing
    // outside the cells.
    if (column < 0 || column >= NodeRow::kColumns) return;
    std::stable_sort(rows.begin(), rows.end(), [&](const NodeRow& a, const NodeRow& b) {
        const int c = a.cells[column].compare(b.cells[column]);
        // Descending flips the comparison rather than reversing the result, so rows with equal
        // texts keep their order both ways. Ids compare as text: "10" comes before "9".
        return ascending ? c < 0 : c > 0;
    });
}

bool EditCloseWarningDue(bool online, bool groupLink, size_t devices, bool editDialogOpen) {
    return online && groupLink && devices > 1 && editDialogOpen;
}

bool MultiDeviceWarningApplies(bool online, size_t devices) { return online && devices >= 2; }

}  // namespace zcmd
