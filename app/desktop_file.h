// SPDX-License-Identifier: MIT
// Desktop files ("*.dkt"): which device frames were open and where, and the group controllers
// with their data. The whole file is read and checked before anything on the desktop changes.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include "model/families/presets.h"

class CSettings;
class DeviceNodeTable;

namespace zdesktop {

// What loading takes of a node record.
struct NodeRecord {
    int32_t id = 0;
    int32_t x = -1;
    int32_t y = -1;
    bool frameWasOpen = false;
};

struct GroupControlEntry {
    std::vector<uint8_t> dataBytes;  // the data block as filed, loaded into the new node's data
    NodeRecord record;
};

struct Desktop {
    std::vector<NodeRecord> devices;
    std::vector<GroupControlEntry> groupControls;
};

// Counts, settings block (read and dropped), node records and group-controller entries;
// false when any of them is not whole or a count is negative.
bool Parse(const std::vector<uint8_t>& bytes, Desktop& out);
// The file of the current lists; group controllers without data are left out.
std::vector<uint8_t> Build(const CSettings& settings, const DeviceNodeTable& devices,
                           const DeviceNodeTable& groupControls);

}  // namespace zdesktop
