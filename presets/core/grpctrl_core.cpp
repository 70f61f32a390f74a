// SPDX-License-Identifier: MIT
#include "presets/core/grpctrl_core.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/families/presets.h"
#include "model/node/nodetable.h"
#include "panels/core/valuecore.h"

namespace grpcore {

// Converts fader steps to text and back, clamps them and packs values into 8-byte records for the
// groups whose word is 1. LevelControl ties this together: a setter stores the value in m_data
// first, then packs what is stored and passes it to Send, which drops the record unless the link
// is on and there is a device table. The data therefore changes even when nothing is sent. Stepped
// and Typed only compute a level; it takes effect when it is given to SetLevel. RightsOf stands
// apart and changes nothing.
wxString FormatLevel(int32_t v) { return panelcore::LevelText(0.2 * v - 30.0); }

bool ParseLevel(const wxString& text, int32_t& value) {
    double db;
    if (!panelcore::ParseTyped(text, {"db"}, db)) return false;
    // Held in double first: a huge number may not reach the integer conversion.
    const double lo = kUserMin * 0.2 - 30.0, hi = kUserMax * 0.2 - 30.0;
    // The limits come out as -30 and +6 dB: "20 dB" is held to 6 and gives step 180, "-3 dB" gives
    // 135. When the text is refused, value is left untouched.
    value = panelcore::DbToStepsFromMinus30(std::min(std::max(db, lo), hi));
    return true;
}

int32_t ClampLevel(int32_t v, const CBaseData& level, const COptions& options) {
    return panelcore::ClampToLimit(v, panelcore::Range{kUserMin, kUserMax},
                                   panelcore::Range{level.global.min, level.global.max}, options);
}

void ParameterRecord(const CBaseData& p, uint8_t record[8]) {
    std::memset(record, 0, 8);
    PackRegisterRecord(p.vscp.page, p.vscp.reg, p.value, p.vscp.size, record);
}

void RecallRecord(int location, uint8_t record[8]) {
    std::memset(record, 0, 8);
    record[0] = 0x25;
    record[1] = 0x00;
    // Location 300 becomes 0x01, 0x2C; the last four bytes stay 0 from the memset.
    record[2] = uint8_t(location >> 8);
    record[3] = uint8_t(location);
}

void SendRecordToGroups(const int32_t words[32], DeviceNodeTable& devices, const uint8_t record[8]) {
    for (int k = 0; k < 32; ++k)
        if (words[k] == 1) devices.ApplyGroupRecord(record, k + 1);
}

void SendCommandToGroups(const int32_t words[32], DeviceNodeTable& devices, int command) {
    for (int k = 0; k < 32; ++k)
        if (words[k] == 1) devices.SendGroupCommand(command, k + 1);
}

void SetAssignments(GrpCtrlDeviceData& data, const bool ticked[32]) {
    for (int k = 0; k < GrpCtrlDeviceData::kGroups; ++k) data.members[k] = ticked[k] ? 1 : 0;
}

int RecallStartNumber(int32_t recalledPreset) {
    // Widened before the addition, as the largest int32_t plus 1 would overflow. -1 gives 0 and is
    // raised to 1, 79 gives 80.
    const int64_t n = int64_t(recalledPreset) + 1;
    return int(std::min<int64_t>(std::max<int64_t>(n, kFirstPresetNumber), kLastPresetNumber));
}

LevelControl::LevelControl(GrpCtrlDeviceData& data, DeviceNodeTable* devices, std::function<bool()> linkOn,
                           std::function<const COptions&()> options)
    : m_data(data), m_devices(devices), m_linkOn(std::move(linkOn)), m_options(std::move(options)) {}

int32_t LevelControl::Level() const { return m_data.level.level.value; }

bool LevelControl::Muted() const { return m_data.level.mute.value == 1; }

void LevelControl::Send(const uint8_t record[8]) {
    if (LinkOn() && m_devices) SendRecordToGroups(m_data.members, *m_devices, record);
}

void LevelControl::SetLevel(int32_t v) {
    m_data.level.level.value = v;
    uint8_t r[8];
    ParameterRecord(m_data.level.level, r);
    Send(r);
}

void LevelControl::SetMute(bool on) {
    m_data.level.mute.value = on ? 1 : 0;
    uint8_t r[8];
    ParameterRecord(m_data.level.mute, r);
    Send(r);
}

bool LevelControl::AssignsAnyGroup() const {
    return std::any_of(std::begin(m_data.members), std::end(m_data.members), [](int32_t w) { return w == 1; });
}

int32_t LevelControl::Stepped(int delta) const {
    return ClampLevel(Level() + delta, m_data.level.level, m_options());
}

bool LevelControl::Typed(const wxString& text, int32_t& value) const {
    int32_t v;
    if (!ParseLevel(text, v)) return false;
    value = ClampLevel(v, m_data.level.level, m_options());
    return true;
}

void LevelControl::Sync() {
    if (!LinkOn()) return;
    uint8_t r[8];
    ParameterRecord(m_data.level.mute, r);
    Send(r);
    ParameterRecord(m_data.level.level, r);
    Send(r);
}

void LevelControl::SetPreset(int n, const std::function<void(bool)>& busy) {
    // Stored before the test, so the number is remembered with the link off or without a device
    // table.
    m_data.recalledPreset = n;
    if (!LinkOn() || n == -1 || !m_devices) return;
    uint8_t r[8];
    RecallRecord(n, r);
    // The recall goes out before the read-back command, which would otherwise ask the members for
    // the preset they are about to leave.
    Send(r);
    if (busy) busy(true);
    SendCommandToGroups(m_data.members, *m_devices, kReadBackCommand);
    if (busy) busy(false);
}

namespace {

Access Of(const COptions& o, int level, const CGlobalInfo& info) {
    Access a;
    GetControlAccess(a.shown, a.editable, o, level, &info);
    return a;
}

// Describes a control that has no parameter of its own, so that it can pass through the same
// access check as the level and mute parameters.
CGlobalInfo Fixed(int32_t level) {
    CGlobalInfo g;
    g.isVirtual = 1;
    g.show = 1;
    g.edit = 1;
    g.level = level;
    return g;
}

}  // namespace

Rights RightsOf(const GrpCtrlDeviceData& data, int level, const COptions& options) {
    Rights r;
    r.level = Of(options, level, data.level.level.global);
    r.mute = Of(options, level, data.level.mute.global);
    r.name = Of(options, level, Fixed(2));
    r.recall = Of(options, level, Fixed(1));
    // Overrides only what the check said about showing; whether RECALL can be used still depends
    // on the level.
    r.recall.shown = true;
    r.groups = Of(options, level, Fixed(2));
    return r;
}

}  // namespace grpcore
