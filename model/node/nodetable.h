// SPDX-License-Identifier: MIT
// The main frame's tables of device nodes: one for real and virtual devices (ids from 1), one for
// group-controller nodes (ids from 260). A table owns its nodes.
#pragma once
#include <cstdint>
#include <wx/list.h>
#include "model/node/devicenode.h"

WX_DECLARE_LIST(CDeviceNode, DEVICE_NODE_LIST);

class DeviceNodeTable {
public:
    static constexpr int kFirstDeviceId = 1;
    static constexpr int kLastDeviceId = 255;
    static constexpr int kGroupControlType = 260;
    static constexpr int kFirstGroupControlId = 260;

    DeviceNodeTable();
    ~DeviceNodeTable();
    DeviceNodeTable(const DeviceNodeTable&) = delete;
    DeviceNodeTable& operator=(const DeviceNodeTable&) = delete;

    int GetMaximum() const { return m_maximum; }
    void SetMaximum(int m) { m_maximum = m; }
    int GetCount() const { return m_count; }
    size_t GetSize() const { return m_list.GetCount(); }
    DEVICE_NODE_LIST& GetList() { return m_list; }

    bool CanAdd() const;
    // A node added offline (virtual device or group controller); null when the table is full.
    CDeviceNode* AddNode(INodeHost* host, bool isVirtual, int type);
    // A node found on the network, kept in id order; null when the table is full.
    CDeviceNode* InsertNode(INodeHost* host, int id, bool connected, bool isVirtual, bool bootMode, int type);
    void RemoveNode(int id);
    void DeleteAll();

    CDeviceNode* GetNodeAt(size_t index) const;
    CDeviceNode* GetLastNode() const;
    size_t FindInsertPosition(int id) const;
    CDeviceNode* FindNode(int id) const;

    void ApplyColoursToOpenFrames();
    void UpdateAccessAll(int kind);
    void RefreshOpenFrames();
    void OpenAllControlFrames();
    void CloseAllControlFrames();

    void OpenGroupControlFrames(int group);
    void CloseGroupControlFrames(int group);
    void ApplyGroupRecord(const uint8_t record[8], int group);
    void SendGroupCommand(int command, int group);

private:
    int NextId(int type) const;

    int32_t m_maximum = 0;
    int32_t m_count = 0;
    DEVICE_NODE_LIST m_list;
};
