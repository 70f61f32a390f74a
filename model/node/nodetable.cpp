// SPDX-License-Identifier: MIT
#include "model/node/nodetable.h"
#include <cstring>
#include <set>
#include <wx/listimpl.cpp>

// Keeps device nodes in one linked list and passes commands on to all of them or to those of one
// group. The list frees only its own links, so the table deletes the nodes itself, and m_count is
// kept in step by hand wherever a node comes or goes. The maximum starts at 0, so SetMaximum must
// run before AddNode or InsertNode can succeed. The macro needs the complete node class and the
// listimpl include above it.
WX_DEFINE_LIST(DEVICE_NODE_LIST);

DeviceNodeTable::DeviceNodeTable() = default;

// The nodes must be deleted here, since destroying m_list would drop the links and leave the nodes
// allocated.
DeviceNodeTable::~DeviceNodeTable() {
    DeleteAll();
    m_maximum = 0;
}

bool DeviceNodeTable::CanAdd() const { return int(m_list.GetCount()) < m_maximum; }

// Continues from the last node in list order, which need not hold the highest id. Group
// controllers count up from 260. Returns -1 when every device id is taken.
int DeviceNodeTable::NextId(int type) const {
    const CDeviceNode* last = (m_count > 0) ? GetLastNode() : nullptr;
    if (type >= kGroupControlType)
        return (last && last->GetId() >= kFirstGroupControlId) ? last->GetId() + 1 : kFirstGroupControlId;
    // "Last + 1" must stay a device id: 256 is the wildcard and 260 on are group controllers.
    const int next = last ? last->GetId() + 1 : kFirstDeviceId;
    // With ids 1, 2, 4 and 255, next would be 256, so the search below gives 3.
    if (next >= kFirstDeviceId && next <= kLastDeviceId) return next;
    std::set<int> used;
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) used.insert(n->GetData()->GetId());
    for (int id = kFirstDeviceId; id <= kLastDeviceId; ++id)
        if (!used.count(id)) return id;
    return -1;
}

CDeviceNode* DeviceNodeTable::AddNode(INodeHost* host, bool isVirtual, int type) {
    if (!CanAdd()) return nullptr;
    // Taken before the new node is listed, because NextId would otherwise see that node as the
    // last one.
    const int id = NextId(type);
    if (id < 0) return nullptr;
    // 255 is only the id during construction; SetId replaces it below.
    auto* node = new CDeviceNode(host, isVirtual, type, 255);
    m_list.Append(node);
    node->SetId(id);
    node->ApplyAccessOptions();
    ++m_count;
    return node;
}

// The id is used as given: unlike AddNode, nothing here looks for a free one or checks whether it
// is already listed.
CDeviceNode* DeviceNodeTable::InsertNode(INodeHost* host, int id, bool connected, bool isVirtual, bool bootMode,
                                         int type) {
    if (!CanAdd()) return nullptr;
    auto* node = new CDeviceNode(host, isVirtual, type, id);
    m_list.Insert(FindInsertPosition(id), node);
    node->SetHeartbeats(0);
    node->SetTicks(0);
    node->SetConnected(connected);
    node->SetBootMode(bootMode);
    node->ApplyAccessOptions();
    ++m_count;
    return node;
}

// Removes the first node with this id; an unknown id changes nothing.
void DeviceNodeTable::RemoveNode(int id) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) {
        CDeviceNode* node = n->GetData();
        if (node->GetId() != id) continue;
        // Unlinked before the delete, so the node's destructor cannot meet it in the list. The
        // link n is gone after this, which is why the loop must return and not step on.
        m_list.DeleteNode(n);
        delete node;
        if (m_count > 0) --m_count;
        return;
    }
}

void DeviceNodeTable::DeleteAll() {
    if (m_list.IsEmpty()) return;
    // Unlink first: a node's destruction may run the event loop, which must not find it listed.
    DEVICE_NODE_LIST nodes;
    // Only pointers are copied, so the nodes live on when m_list is cleared and are deleted once,
    // from the local list.
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) nodes.Append(n->GetData());
    m_list.Clear();
    m_count = 0;
    for (auto* n = nodes.GetFirst(); n; n = n->GetNext()) delete n->GetData();
}

CDeviceNode* DeviceNodeTable::GetNodeAt(size_t index) const {
    if (index >= m_list.GetCount()) return nullptr;
    return m_list.Item(index)->GetData();
}

CDeviceNode* DeviceNodeTable::GetLastNode() const {
    if (m_list.IsEmpty()) return nullptr;
    return m_list.GetLast()->GetData();
}

// Position of the first node whose id is not below the given one: for ids 1, 3, 7 and a new 5 it
// is 2. When all ids are lower it is the list size, which Insert treats as an append.
size_t DeviceNodeTable::FindInsertPosition(int id) const {
    size_t i = 0;
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext(), ++i)
        if (n->GetData()->GetId() >= id) return i;
    return i;
}

// Walks the list from the front, so the first match wins; null when there is none.
CDeviceNode* DeviceNodeTable::FindNode(int id) const {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetId() == id) return n->GetData();
    return nullptr;
}

void DeviceNodeTable::ApplyColoursToOpenFrames() {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetFrameOpenFlag()) n->GetData()->ApplyFrameColours();
}

void DeviceNodeTable::UpdateAccessAll(int kind) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) n->GetData()->UpdateAccess(kind);
}

void DeviceNodeTable::RefreshOpenFrames() {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetFrameOpenFlag()) n->GetData()->RefreshControlFrame();
}

void DeviceNodeTable::OpenAllControlFrames() {
    // A refusal does not end the loop: each further node tries and shows its own message.
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) {
        CDeviceNode* node = n->GetData();
        // A device that is neither connected nor virtual is passed over, as is one whose frame is
        // already open.
        if ((node->IsConnected() || node->IsVirtual()) && !node->GetFrameOpenFlag()) node->CreateControlFrame();
    }
}

// Calls every node without looking at its open flag, unlike the opening loops.
void DeviceNodeTable::CloseAllControlFrames() {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) n->GetData()->CloseControlFrame();
}

void DeviceNodeTable::OpenGroupControlFrames(int group) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) {
        CDeviceNode* node = n->GetData();
        if (node->GetGroup() != group) continue;
        if ((node->IsConnected() || node->IsVirtual()) && !node->GetFrameOpenFlag()) {
            // Here the first refusal ends the loop, unlike in OpenAllControlFrames. Frames opened
            // before it stay open.
            if (!node->CreateControlFrame()) return;
        }
    }
}

void DeviceNodeTable::CloseGroupControlFrames(int group) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetGroup() == group) n->GetData()->CloseControlFrame();
}

// The record must have 8 readable bytes; it is never changed for the caller.
void DeviceNodeTable::ApplyGroupRecord(const uint8_t record[8], int group) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext()) {
        if (n->GetData()->GetGroup() != group) continue;
        // Each device clamps the record to its own limits: give each its own copy.
        uint8_t copy[8];
        std::memcpy(copy, record, 8);
        n->GetData()->ApplyGroupRecord(copy);
    }
}

void DeviceNodeTable::SendGroupCommand(int command, int group) {
    for (auto* n = m_list.GetFirst(); n; n = n->GetNext())
        if (n->GetData()->GetGroup() == group) n->GetData()->OnGroupCommand(command);
}
