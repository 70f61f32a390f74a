// Register records of a group controller applied to one device, the same for every family.
#pragma once
#include <cstdint>

class CDeviceData;
class CDeviceNode;

namespace zgroup {

// Checks the record against the data (clamping it), stores it through the node, sends it as a
// plain parameter write and refreshes the node's windows. A group record is never a recall.
void ApplyGroupRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node);
// A recall addressed to the preset table (page `recallPage`) for a location it holds: a real
// device is asked to recall it (with `link`), the windows are refreshed.
void ApplyRecallRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int recallPage, int link);

}  // namespace zgroup
