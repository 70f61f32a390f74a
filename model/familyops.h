// What every family with a configuration block does the same way over the device-data
// operations: group-controller records and the transfers of configuration and preset.
#pragma once
#include <cstdint>

class CDeviceData;
class CDeviceNode;
class INodeHost;

namespace zfamily {

// Checks the record against the data (clamping it), stores it through the node, sends it as a
// plain parameter write and refreshes the node's windows. A group record is never a recall.
void ApplyGroupRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node);
// A recall addressed to the preset table (page `recallPage`) for a location it holds: a real
// device is asked to recall it (with `link`), the windows are refreshed.
void ApplyRecallRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int recallPage, int link);

// Pack the records through the data's own operations and hand them to the communication
// manager; nothing without one.
void SendConfigAndPreset(const CDeviceData& data, int id, INodeHost* host, bool linked);
void SendPreset(const CDeviceData& data, int id, INodeHost* host);
void SendConfig(const CDeviceData& data, int id, INodeHost* host);

}  // namespace zfamily
