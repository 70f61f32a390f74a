/*
 * Applies a controller's register record to one device through its node. Both functions work on a
 * local copy, because MatchRegister may change the bytes, and do nothing on a null pointer or a
 * record that does not match.
 */
#include "model/grouprecord.h"
#include <algorithm>
#include <cstring>
#include "model/basedata.h"
#include "model/devicedata.h"
#include "model/devicenode.h"
#include "model/services.h"

namespace zgroup {
namespace {
// No page equals this code, so MatchRegister never takes a group record for a recall.
constexpr int kNoRecallPage = -1;
// One above the largest byte value, so it cannot equal a number taken from a record.
constexpr int kAnyRegister = 256;
}  // namespace

void ApplyGroupRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    uint8_t rec[8];
    std::memcpy(rec, record, sizeof rec);
    // The record has room for four value bytes, so a size byte of 9 still copies 4.
    const int size = std::min<int>(rec[3], 4);
    if (!data.MatchRegister(rec, kNoRecallPage)) return;
    uint8_t linked[8] = {uint8_t(node->GetId()), rec[0], rec[1], rec[2], 0, 0, 0, 0};
    for (int i = 0; i < size; ++i) linked[4 + i] = rec[4 + i];
    node->ApplyLinkedParameter(linked);
    int32_t page, reg, value, count;
    ParseRegisterRecord(page, reg, value, count, rec);
    node->SendParameter(page, reg, value, count, 0, 0);
    node->RefreshRegister(node->GetId(), rec[0], rec[1], rec[2]);
}

void ApplyRecallRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int recallPage, int link) {
    if (!record || !node) return;
    uint8_t rec[8];
    std::memcpy(rec, record, sizeof rec);
    if (!data.MatchRegister(rec, recallPage)) return;
    if (!node->IsVirtual()) {
        Services().BeginBusy();
        // The location is sent high byte first: bytes 1 and 4 give 1 * 256 + 4 = 260.
        node->SendPresetRecall(rec[2] * 256 + rec[3], data.GetPresetDataSize(), link);
        Services().EndBusy();
    }
    node->RefreshRegister(node->GetId(), kAnyRegister, kAnyRegister, kAnyRegister);
}

}  // namespace zgroup
