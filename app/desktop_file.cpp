// SPDX-License-Identifier: MIT
#include "app/desktop_file.h"

#include <algorithm>
#include <set>
#include <wx/mstream.h>
#include "app/settings.h"
#include "model/files/binstream.h"
#include "model/node/devicenode.h"
#include "model/node/typerules.h"
#include "model/node/nodetable.h"

namespace zdesktop {

namespace {

// Far beyond any desktop a drag can make, on either side.
constexpr int32_t kMaxPanelPosition = 16384;

// Whether a node record holds what loading takes from it: a known type and an id in range. Its
// frame-was-open byte is set when not 0; the rest is read and not applied, so another
// installation's values there (zone, group, vendor, the node's own flags) refuse nothing.
bool RecordHolds(const uint8_t* b, bool groupControl) {
    auto i32 = [b](int at) { return int32_t(zbin::WordAt(b + at)); };
    const int32_t type = i32(1), id = i32(14);
    if (groupControl)
        return type == DeviceNodeTable::kGroupControlType && id >= DeviceNodeTable::kGroupControlType &&
               id <= DeviceNodeTable::kGroupControlType + 255;
    return IsSupportedDeviceType(type) && id >= 0 && id <= 255;
}

// A position only places a frame: one beyond the desktop is brought within reach, "none" kept.
void BringIntoReach(int32_t& x, int32_t& y) {
    if (x == -1 && y == -1) return;
    x = std::clamp(x, -kMaxPanelPosition, kMaxPanelPosition);
    y = std::clamp(y, int32_t(0), kMaxPanelPosition);
}

bool ReadRecord(wxInputStream& in, NodeRecord& out, bool groupControl) {
    uint8_t bytes[CDeviceNode::kDesktopRecordSize];
    if (!zbin::GetBytes(in, bytes, sizeof bytes) || !RecordHolds(bytes, groupControl)) return false;
    wxMemoryInputStream record(bytes, sizeof bytes);
    CDeviceNode scratch;
    if (!scratch.LoadDesktop(record)) return false;
    out.id = scratch.GetId();
    out.x = scratch.GetPanelX();
    out.y = scratch.GetPanelY();
    BringIntoReach(out.x, out.y);
    out.frameWasOpen = scratch.GetFrameWasOpen();
    return true;
}

void WriteRecord(wxOutputStream& out, const CDeviceNode& node) {
    CDeviceNode scratch;
    scratch.CopyFrom(node);
    scratch.SaveDesktop(out);
}

}  // namespace

bool Parse(const std::vector<uint8_t>& bytes, Desktop& out) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    int32_t n = 0, g = 0;
    if (!zbin::GetI32(in, n) || !zbin::GetI32(in, g) || n < 0 || g < 0) return false;
    CSettings discarded;
    if (!discarded.Load(in)) return false;
    // Counts beyond what the rest could hold are a damaged file, not a reason to allocate.
    const size_t rest = bytes.size() - size_t(in.TellI());
    if (size_t(n) > rest / CDeviceNode::kDesktopRecordSize ||
        size_t(g) > rest / CDeviceNode::kDesktopRecordSize)
        return false;
    Desktop d;
    d.devices.resize(size_t(n));
    std::set<int32_t> ids;
    for (NodeRecord& r : d.devices)
        if (!ReadRecord(in, r, false) || !ids.insert(r.id).second) return false;
    d.groupControls.resize(size_t(g));
    for (GroupControlEntry& e : d.groupControls) {
        const wxFileOffset start = in.TellI();
        GrpCtrlDeviceData data;
        if (data.Load(in, 0, 0) < 0) return false;
        const wxFileOffset end = in.TellI();
        e.dataBytes.assign(bytes.begin() + start, bytes.begin() + end);
        if (!ReadRecord(in, e.record, true)) return false;
    }
    out = std::move(d);
    return true;
}

std::vector<uint8_t> Build(const CSettings& settings, const DeviceNodeTable& devices,
                           const DeviceNodeTable& groupControls) {
    std::vector<const CDeviceNode*> groups;
    for (size_t i = 0; i < groupControls.GetSize(); ++i)
        if (const CDeviceNode* node = groupControls.GetNodeAt(i); node && node->GetData()) groups.push_back(node);
    wxMemoryOutputStream out;
    zbin::PutI32(out, int32_t(devices.GetSize()));
    zbin::PutI32(out, int32_t(groups.size()));
    settings.Save(out);
    for (size_t i = 0; i < devices.GetSize(); ++i)
        if (const CDeviceNode* node = devices.GetNodeAt(i)) WriteRecord(out, *node);
    for (const CDeviceNode* node : groups) {
        node->GetData()->Save(out);
        WriteRecord(out, *node);
    }
    std::vector<uint8_t> bytes(size_t(out.GetLength()));
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace zdesktop
