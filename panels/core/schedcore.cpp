// SPDX-License-Identifier: MIT
#include "panels/core/schedcore.h"

#include <cmath>
#include <wx/datetime.h>
#include "model/blocks/scene.h"
#include "model/labels.h"
#include "model/node/devicenode.h"
#include "model/texts.h"

namespace panelcore {

namespace {

// Turns a schedule block into texts, list items and limits, and writes choices back to the block
// and, when a node is given, to the device. The manager's switch and program are stored and sent
// in one step. SceneRow keeps copies of one entry; its setters change copy and entry together but
// send nothing, so SendSceneEntry has to follow. A value's limits depend on the entry's parameter
// and channel, which must therefore be set before the value is clamped. ApplySchedule runs the
// whole chain: switch, program, then each program's name and entries through ApplyScene.
constexpr int32_t kSendKind = 3;  // the scheduler's kind: leaves the preset state alone

int32_t Clamp(int32_t v, const Range& r) { return v > r.max ? r.max : (v < r.min ? r.min : v); }

// The block is updated even without a node; only the sending is skipped.
void StoreAndSendKind3(CDeviceNode* node, CBaseData& p, int32_t v) {
    p.value = v;
    if (node) node->SendParameter(p.vscp.page, p.vscp.reg, v, p.vscp.size, kSendKind, 1);
}

// Channels 0 to 2 are inputs and 3 to 9 outputs. The preset channel, 10, is neither, so code that
// tests only these two leaves it out.
bool IsInput(int32_t channel) { return channel >= 0 && channel <= 2; }
bool IsOutput(int32_t channel) { return channel >= 3 && channel <= 9; }

}  // namespace

// ---------------------------------------------------------------- the manager

int32_t ClampActive(int32_t v) { return Clamp(v, Range{0, 1}); }
int32_t ClampProgram(int32_t v) { return Clamp(v, Range{0, CAse::kScenes - 1}); }

ClockText DeviceClock(const CAse& ase, bool real) {
    const ClockText placeholder{"dd/mm/yyyy", "hh:mm"};
    if (!real) return placeholder;
    const int32_t year = ase.year.value, month = ase.month.value, hour = ase.hour.value, minute = ase.minute.value;
    int32_t day = ase.day.value;
    // A day of 0 or less counts as the first of the month instead of giving the placeholder.
    if (day < 1) day = 1;
    // The month is checked before it is cast to the enum and used to look up the days of the
    // month. Years 0 to 255 mean 1900 to 2155.
    if (year < 0 || year > 255 || month < 0 || month > 11 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return placeholder;
    const auto m = static_cast<wxDateTime::Month>(month);
    // Day 29 with month 1 passes for year 124 (2024) but gives the placeholder for year 123
    // (2023).
    if (day > wxDateTime::GetNumberOfDays(m, year + 1900)) return placeholder;
    // All fields at once: no old day is ever combined with a new month.
    const wxDateTime when(wxDateTime::wxDateTime_t(day), m, year + 1900, wxDateTime::wxDateTime_t(hour),
                          wxDateTime::wxDateTime_t(minute), 0);
    if (!when.IsValid()) return placeholder;
    ClockText t;
    t.date = wxDateTime::GetWeekDayName(when.GetWeekDay(), wxDateTime::Name_Abbr) + ", " +
             wxString::Format("%02d-%02d-%04d", int(day), int(month + 1), int(year + 1900));
    t.time = wxString::Format("%02d:%02d", int(hour), int(minute));
    return t;
}

wxString ProgramItem(int index, const CScene& scene) {
    return wxString::Format("%d", index + 1) + " - " + scene.GetName();
}

void SetActive(CAse& ase, CDeviceNode* node, int32_t v) { StoreAndSendKind3(node, ase.on, v); }
void SetProgram(CAse& ase, CDeviceNode* node, int32_t v) { StoreAndSendKind3(node, ase.selectedScene, v); }

bool SelectProgram(CAse& ase, CDeviceNode* node, int32_t& current, int32_t choice) {
    if (choice < 0 || choice >= CAse::kScenes) return false;
    // Cleared before the new flag is set, so choosing the current program again still ends with
    // its flag at 1.
    if (current >= 0 && current < CAse::kScenes) ase.scenes[current].active.value = 0;
    current = choice;
    SetProgram(ase, node, choice);
    ase.scenes[choice].active.value = 1;
    return true;
}

// ---------------------------------------------------------------- value tables

SceneValueRanges SceneRangesOfType(int type) {
    // Other types get 0..0 ranges, so every value except a mute clamps to 0.
    if (type != 64 && type != 65) return SceneValueRanges{};
    // Level steps are 0.2 dB from -30: inputs reach 180, which is +6 dB, and outputs 225, +15 dB.
    // Threshold steps count from -23 dB, so 45 to 220 is -14 to +21 dB. Numbers 0 to 79 are shown
    // as 1 to 80.
    return SceneValueRanges{{0, 180}, {0, 225}, {45, 220}, {45, 220}, {0, 79}};
}

Range SceneValueRange(const SceneValueRanges& r, int32_t parameter, int32_t channel) {
    // Tested before the channel, so mute is 0..1 on the preset channel too.
    if (parameter == kSceneMute) return Range{0, 1};
    // On the preset channel level, threshold and number share the number range.
    if (channel == kScenePresetChannel) return parameter >= kSceneLevel && parameter <= kSceneNumber ? r.number : Range{};
    if (parameter == kSceneLevel && IsInput(channel)) return r.inLevel;
    if (parameter == kSceneLevel && IsOutput(channel)) return r.outLevel;
    if (parameter == kSceneThresh && IsInput(channel)) return r.inThresh;
    if (parameter == kSceneThresh && IsOutput(channel)) return r.outThresh;
    return Range{};
}

int32_t ClampSceneValue(const SceneValueRanges& r, int32_t v, int32_t parameter, int32_t channel) {
    return Clamp(v, SceneValueRange(r, parameter, channel));
}

// The default is the lowest step of the range: on a processor a level starts at 0 (-30 dB) and a
// threshold at 45 (-14 dB). Mute, and anything on the preset channel, starts at 0.
int32_t DefaultSceneValue(const SceneValueRanges& r, int32_t parameter, int32_t channel) {
    if (!IsInput(channel) && !IsOutput(channel)) return 0;
    if (parameter == kSceneLevel) return (IsInput(channel) ? r.inLevel : r.outLevel).min;
    if (parameter == kSceneThresh) return (IsInput(channel) ? r.inThresh : r.outThresh).min;
    return 0;
}

wxString SceneValueText(int32_t v, int32_t parameter, int32_t channel) {
    const bool onChannel = IsInput(channel) || IsOutput(channel);
    if (parameter == kSceneMute) return v == 1 ? "On" : "Off";
    // Stored from 0 but shown from 1, so 4 reads " 5".
    if (parameter == kSceneNumber || (channel == kScenePresetChannel && (parameter == kSceneLevel || parameter == kSceneThresh)))
        return wxString::Format("%2d", int(v) + 1);
    if (parameter == kSceneLevel && onChannel) return LevelText(LevelDbFromIndex(v));
    if (parameter == kSceneThresh && onChannel) return FormatNumber("%+3.1f", static_cast<float>(v * 0.2 - 23.0)) + " dB";
    return wxString();
}

// Reads typed text back into a step. The step isn't held to the entry's range here;
// SceneRow::SetValue clamps it. On false, `step` is left untouched.
bool ParseSceneValue(const wxString& text, int32_t parameter, int32_t channel, int32_t& step) {
    if (text.empty()) return false;
    const Range wide{INT32_MIN + 1, INT32_MAX - 1};
    if (parameter == kSceneMute) {
        wxString t = text.Lower();
        const int at = t.Find("db");
        // A "db" in the text is dropped before comparing, so "On dB" still counts as on.
        if (at != wxNOT_FOUND) t.erase(size_t(at), 2);
        RemoveSpaces(t);
        if (t == "on" || t == "off") {
            step = t == "on" ? 1 : 0;
            return true;
        }
        return false;
    }
    const bool onChannel = IsInput(channel) || IsOutput(channel);
    double x = 0;
    if (parameter == kSceneLevel && onChannel) {
        if (!ParseTyped(text, {"db"}, x)) return false;
        step = DbToStepsFromMinus30(x);
        return true;
    }
    if (parameter == kSceneThresh && onChannel) {
        if (!ParseTyped(text, {"db"}, x)) return false;
        // Adding 0.5 before floor rounds to the nearest step: -14 dB gives 9 / 0.2 = 45.
        step = StepFromDouble(std::floor((x + 23.0) / 0.2 + 0.5), wide);
        return true;
    }
    if (parameter == kSceneNumber && channel == kScenePresetChannel) {
        if (!ParseTyped(text, {"db"}, x)) return false;
        // Undoes the shift of SceneValueText; a fraction is dropped first, so 5.7 gives 4.
        step = StepFromDouble(std::floor(x) - 1.0, wide);
        return true;
    }
    return false;
}

bool ParseSceneTime(const wxString& text, int32_t& step) {
    double x = 0;
    if (!ParseTyped(text, {}, x)) return false;
    step = StepFromDouble(std::floor(x), Range{INT32_MIN + 1, INT32_MAX - 1});
    return true;
}

// Channels 0 to 3, the outputs, then Preset. Six outputs make 11 positions with Preset at 10,
// equal to its channel; four make 9 with Preset at 8.
int SceneChannelCount(int outputs) { return 4 + outputs + 1; }

wxString SceneChannelItem(int outputs, int position) {
    if (position < 0 || position >= SceneChannelCount(outputs)) return wxString();
    return LabelAt(SceneTargetLabels, position == 4 + outputs ? kScenePresetChannel : position);
}

int SceneChannelPosition(int type, int outputs, int32_t channel) {
    if (channel == kScenePresetChannel) return 4 + outputs;
    // Tests the type, so it holds even when `outputs` is passed as more than four.
    if (type == 64 && channel > 7) return -1;  // outputs 5 and 6 of a four-output device
    if (channel < 0 || channel >= 4 + outputs) return -1;
    return channel;
}

int SceneParameterCount(int32_t channel) { return channel == kScenePresetChannel ? 4 : 3; }

wxString SceneDayItem(int day) { return LabelAt(SceneDayLabels, day); }
wxString SceneParameterItem(int parameter) { return LabelAt(SceneActionLabels, parameter); }

// ---------------------------------------------------------------- one entry row

SceneRow::SceneRow(CSingleScene& entry, int type, int outputs)
    : m_entry(&entry), m_type(type), m_outputs(outputs), m_ranges(SceneRangesOfType(type)) {
    // Hour and minute limits come from the entry's own parameters, unlike the value's, which
    // follow the device type. The row keeps a pointer to the entry, so the entry must outlive it.
    hourLimits = {entry.hour.global.min, entry.hour.global.max};
    minuteLimits = {entry.minute.global.min, entry.minute.global.max};
    Refresh();
}

void SceneRow::Refresh() {
    enable = m_entry->enable.value;
    day = m_entry->day.value;
    hour = m_entry->hour.value;
    minute = m_entry->minute.value;
    channel = m_entry->channel.value;
    parameter = m_entry->parameter.value;
    // Comes last because ClampValue reads the channel and parameter copied above. The entry keeps
    // its unclamped value until a setter writes it.
    value = ClampValue(m_entry->value.value);
}

int32_t SceneRow::ClampHour(int32_t v) const { return Clamp(v, hourLimits); }
int32_t SceneRow::ClampMinute(int32_t v) const { return Clamp(v, minuteLimits); }

void SceneRow::SetEnable(bool on) { m_entry->enable.value = enable = on ? 1 : 0; }
void SceneRow::SetDay(int32_t v) { m_entry->day.value = day = v; }
void SceneRow::SetHour(int32_t v) { m_entry->hour.value = hour = ClampHour(v); }
void SceneRow::SetMinute(int32_t v) { m_entry->minute.value = minute = ClampMinute(v); }
void SceneRow::SetValue(int32_t v) { m_entry->value.value = value = ClampValue(v); }

void SceneRow::SetChannel(int p) {
    // On a four-output device position 8 is Preset, stored as channel 10. Elsewhere the position
    // is already the channel.
    if (m_type == 64 && p > 7) p = kScenePresetChannel;
    if (p < 0) return;
    // Kept before `channel` is overwritten, because the parameter rule below depends on leaving
    // the preset channel.
    const int32_t previous = channel;
    m_entry->channel.value = channel = p;
    if (p == kScenePresetChannel) parameter = kSceneNumber;
    else if (previous == kScenePresetChannel) parameter = kSceneMute;
    m_entry->parameter.value = parameter;
    // Uses the new channel and parameter: moving a processor's threshold entry from an input to an
    // output resets its value to 45.
    const int32_t fallback = DefaultSceneValue(m_ranges, parameter, channel);
    value = ClampValue(fallback);
    m_entry->value.value = fallback;
}

void SceneRow::SetParameter(int p) {
    if (p < kSceneMute || p > kSceneNumber) return;
    m_entry->parameter.value = parameter = p;
    // The old value is dropped because its step means something else under the new parameter.
    const int32_t fallback = DefaultSceneValue(m_ranges, parameter, channel);
    value = ClampValue(fallback);
    m_entry->value.value = fallback;
}

void SceneRow::CopyFrom(const CSingleScene& s) {
    CSingleScene& e = *m_entry;
    e.day.value = day = s.day.value;
    e.hour.value = hour = ClampHour(s.hour.value);
    e.minute.value = minute = ClampMinute(s.minute.value);
    e.channel.value = channel = s.channel.value;
    e.parameter.value = parameter = s.parameter.value;
    // The clamp uses the channel and parameter just copied, so this must stay below them.
    e.value.value = value = ClampValue(s.value.value);
    e.enable.value = enable = s.enable.value;
}

// ---------------------------------------------------------------- programs

wxString SceneNameText(const wxString& typed) {
    wxString t = typed.Left(CBaseName::kChars);
    // Left has already cut the text to kChars, so this unsigned subtraction can't wrap.
    t.Pad(CBaseName::kChars - t.length());
    return t;
}

void SetSceneName(CScene& scene, CDeviceNode* node, const wxString& typed) {
    scene.name.SetName(typed);
    // Sends the text held after SetName, not the typed string.
    if (node) node->SendSceneName(scene.name.text, scene.program.value);
}

void SendSceneEntry(CDeviceNode* node, int32_t program, int index) {
    // Passes only the program number and index, no values, so the entry is written before this
    // call.
    if (node) node->SendSceneEntry(program, index);
}

void ApplyScene(CScene& dst, const CScene& src, CDeviceNode* node) {
    SetSceneName(dst, node, SceneNameText(src.GetName()));
    const int type = node ? node->GetType() : -1;
    for (int i = 0; i < CScene::kEntries; ++i) {
        // The output count matters only for ChannelPosition, which CopyFrom doesn't use.
        SceneRow row(dst.entries[i], type, 6);
        row.CopyFrom(src.entries[i]);
        SendSceneEntry(node, dst.program.value, i);
    }
}

void ApplySchedule(CAse& ase, const CAse& src, CDeviceNode* node, int32_t& active, int32_t& current) {
    active = ClampActive(src.on.value);
    SetActive(ase, node, active);
    // Clamping first keeps SelectProgram from refusing the choice: a stored 7 becomes 3.
    SelectProgram(ase, node, current, ClampProgram(src.selectedScene.value));
    // ApplyScene leaves the active flags alone, so the one just set by SelectProgram survives.
    for (int i = 0; i < CAse::kScenes; ++i) ApplyScene(ase.scenes[i], src.scenes[i], node);
}

}  // namespace panelcore
