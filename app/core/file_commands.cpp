// SPDX-License-Identifier: MIT
#include "app/core/file_commands.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"

namespace zfilecmd {

namespace {
bool IsSpeakerType(int type) { return (type >= 0 && type <= 9) || (type >= 32 && type <= 43) || type == 56; }
bool IsProcessorOrAmplifier(int type) { return type == 64 || type == 65 || (type >= 70 && type <= 72); }
}  // namespace

// Type 66 belongs to neither helper, so it is listed here while TakesAccessAfterLoad and
// SendsPresetOnly give false for it.
bool IsDeviceListType(int type) { return IsSpeakerType(type) || IsProcessorOrAmplifier(type) || type == 66; }

NewNodeList NewNodeListOf(int fileType) {
    // This test stands before the device list test, which gives None for a type outside the list.
    if (fileType == DeviceNodeTable::kGroupControlType) return NewNodeList::GroupControls;
    // 43, 56 and 66 are listed devices whose nodes have no data for a whole file.
    if (fileType == 43 || fileType == 56 || fileType == 66 || !IsDeviceListType(fileType)) return NewNodeList::None;
    return NewNodeList::Devices;
}

bool TakesAccessAfterLoad(int nodeType) { return IsSpeakerType(nodeType) || IsProcessorOrAmplifier(nodeType); }

bool SendsPresetOnly(int fileType) { return IsProcessorOrAmplifier(fileType); }

// IsSpeakerType includes 43 and 56, so they are taken out again here; NewNodeListOf turns away the
// same two.
bool ExportsPresetText(int type) { return IsSpeakerType(type) && type != 43 && type != 56; }

wxString DefaultDataFileName(const wxString& presetName) {
    wxString name = presetName;
    // Trim works on the string in place: this call strips the right end and the next the left, so
    // "  Hall/A " ends as "Hall_A.zcf".
    name.Trim(true);
    if (name.Trim(false).empty()) return "myconfig.zcf";
    // The name comes from the device: it must not turn the proposal into a path.
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
        if (*it == '/' || *it == '\\' || *it < 32) *it = '_';
    return name + ".zcf";
}

std::vector<int> GroupLinkTargets(const DeviceNodeTable& devices, CDeviceNode& active) {
    std::vector<int> ids;
    // Group 0 means no group; without the early return, the other ungrouped devices would match
    // each other as if linked.
    const int group = active.GetGroup();
    if (group == 0) return ids;
    for (size_t i = 0; CDeviceNode* node = devices.GetNodeAt(i); ++i)
        if (node->GetId() != active.GetId() && node->GetGroup() == group && !node->IsBootMode())
            ids.push_back(node->GetId());
    return ids;
}

}  // namespace zfilecmd

namespace zprint {

namespace {

// Where the node of this id is in the list now; -1 when it is gone.
int PositionOf(const DeviceNodeTable& devices, int id) {
    // The null that GetNodeAt returns ends the loop, so the search needs no separate count.
    for (size_t i = 0; CDeviceNode* node = devices.GetNodeAt(i); ++i)
        if (node->GetId() == id) return int(i);
    return -1;
}

int SelectedPosition(const PrintDialogState& state, const DeviceNodeTable& devices) {
    // The line number is checked against the ids before it is used as an index; -1 covers both no
    // valid line and a node that has left the list.
    if (state.selectedLine < 0 || size_t(state.selectedLine) >= state.lineIds.size()) return -1;
    return PositionOf(devices, state.lineIds[size_t(state.selectedLine)]);
}

int PagesOf(CDeviceNode* node) {
    INodePrint* print = node ? node->GetPrint() : nullptr;
    return print ? print->GetPageCount() : 0;
}

}  // namespace

void WriteChoice(const PrintDialogState& state, const DeviceNodeTable& devices, PrintChoice& out) {
    const int position = SelectedPosition(state, devices);
    out.allDevices = state.allDevices;
    // A missing device is written as position 0, so the position alone does not show that it is
    // gone; printEnabled does.
    out.devicePosition = position < 0 ? 0 : position;
    // With all devices chosen the selected line does not matter, but an empty line list still
    // disables printing.
    out.printEnabled = !state.lineIds.empty() && (state.allDevices ? devices.GetSize() > 0 : position >= 0);
    out.dataSelection = state.dataSelection;
    out.globalGraphic = state.globalGraphic;
}

int CountPages(const PrintDialogState& state, const DeviceNodeTable& devices) {
    if (state.lineIds.empty()) return 0;
    if (state.allDevices) {
        int pages = 0;
        // Walks the table as it is now, not lineIds; a node without a print object adds 0 pages.
        for (size_t i = 0; CDeviceNode* node = devices.GetNodeAt(i); ++i) pages += PagesOf(node);
        return pages;
    }
    const int position = SelectedPosition(state, devices);
    return position < 0 ? -1 : PagesOf(devices.GetNodeAt(size_t(position)));
}

}  // namespace zprint
