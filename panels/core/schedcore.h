// SPDX-License-Identifier: MIT
// The processors' SPL manager without windows: the device clock text, the program list, the
// program choice, applying a whole schedule, and the timed entries (value tables, typed
// values, and what choosing a channel or parameter or copying an entry does to an entry).
#pragma once
#include <cstdint>
#include <wx/string.h>
#include "panels/core/valuecore.h"

class CAse;
class CDeviceNode;
class CScene;
class CSingleScene;

namespace panelcore {

// ---------------------------------------------------------------- the manager

// The manager's switch and the current program as the block allows them, whatever the two
// parameters' limits say.
int32_t ClampActive(int32_t v);
int32_t ClampProgram(int32_t v);

// The device clock from the block's hour, minute, day, month (0 = January) and year - 1900.
// `real` is a connected real device while online; otherwise, or when the fields name no date
// and time, the placeholders. The weekday follows the user's locale.
struct ClockText {
    wxString date, time;
    wxString Text() const { return date + "   " + time; }
};
ClockText DeviceClock(const CAse& ase, bool real);

// Item i of the program choice: "1 - " and the program's 12-character name.
wxString ProgramItem(int index, const CScene& scene);

// Stores v in the manager's switch or current program and sends it (kind 3, linked).
void SetActive(CAse& ase, CDeviceNode* node, int32_t v);
void SetProgram(CAse& ase, CDeviceNode* node, int32_t v);

// Makes `choice` the current program: the previous one's active flag 0, the new one's 1 (in
// the block only), the index sent. A choice outside 0..3 changes nothing; a previous index
// outside 0..3 (from a device or a file) clears no flag. False when nothing changed.
bool SelectProgram(CAse& ase, CDeviceNode* node, int32_t& current, int32_t choice);

// ---------------------------------------------------------------- the entries

enum SceneParameter { kSceneMute = 0, kSceneLevel = 1, kSceneThresh = 2, kSceneNumber = 3 };
constexpr int kScenePresetChannel = 10;

// Value ranges of the entries by device type: the processors' (64, 65) or 0..0.
struct SceneValueRanges {
    Range inLevel, outLevel, inThresh, outThresh, number;
};
SceneValueRanges SceneRangesOfType(int deviceType);

Range SceneValueRange(const SceneValueRanges& r, int32_t parameter, int32_t channel);
int32_t ClampSceneValue(const SceneValueRanges& r, int32_t v, int32_t parameter, int32_t channel);
int32_t DefaultSceneValue(const SceneValueRanges& r, int32_t parameter, int32_t channel);
wxString SceneValueText(int32_t v, int32_t parameter, int32_t channel);
bool ParseSceneValue(const wxString& text, int32_t parameter, int32_t channel, int32_t& step);
// Hour and minute: a whole decimal number, rounded down.
bool ParseSceneTime(const wxString& text, int32_t& step);

// The channel list of a device with `outputs` outputs ("In All" .. "Out n", "Preset") and the
// position of a channel in it: on a four-output device (type 64) position 8 stands for
// channel 10; a channel the list does not hold has no position (-1).
int SceneChannelCount(int outputs);
wxString SceneChannelItem(int outputs, int position);
int SceneChannelPosition(int deviceType, int outputs, int32_t channel);
// The parameter list: three names, four on the preset channel.
int SceneParameterCount(int32_t channel);
// "Mon" .. "Sun", "All"; "Mute", "Level", "Thresh", "Number".
wxString SceneDayItem(int day);
wxString SceneParameterItem(int parameter);

// One entry row's copies of its entry and what its controls change.
class SceneRow {
public:
    SceneRow(CSingleScene& entry, int deviceType, int outputs);

    CSingleScene& Entry() const { return *m_entry; }
    int DeviceType() const { return m_type; }
    int Outputs() const { return m_outputs; }

    int32_t enable = 0, day = 0, hour = 0, minute = 0, channel = 0, parameter = 0, value = 0;
    Range hourLimits, minuteLimits;

    // The copies from the entry; the value clamped in the row only.
    void Refresh();
    int32_t ClampHour(int32_t v) const;
    int32_t ClampMinute(int32_t v) const;
    int32_t ClampValue(int32_t v) const { return ClampSceneValue(m_ranges, v, parameter, channel); }
    wxString ValueText() const { return SceneValueText(value, parameter, channel); }
    Range ValueRange() const { return SceneValueRange(m_ranges, parameter, channel); }
    bool ParameterChoiceEnabled() const { return channel != kScenePresetChannel; }
    // The position the channel choice shows; -1 for none.
    int ChannelPosition() const { return SceneChannelPosition(m_type, m_outputs, channel); }

    void SetEnable(bool on);
    void SetDay(int32_t v);
    void SetHour(int32_t v);    // clamped
    void SetMinute(int32_t v);  // clamped
    void SetValue(int32_t v);   // clamped
    // A position in the channel choice: the channel and its default value (the parameter
    // becomes Number on the preset channel and Mute when leaving it). Below 0: nothing.
    void SetChannel(int position);
    // A position in the parameter choice with its default value; outside 0..3 nothing.
    void SetParameter(int position);
    // Day, channel, parameter and enable as they come; hour, minute and value clamped.
    void CopyFrom(const CSingleScene& src);

private:
    CSingleScene* m_entry;
    int m_type;
    int m_outputs;
    SceneValueRanges m_ranges;
};

// A program's name as typed: its first 12 characters, blanks up to 12.
wxString SceneNameText(const wxString& typed);
// Stores the name in the program and sends it with the program number.
void SetSceneName(CScene& scene, CDeviceNode* node, const wxString& typed);
// Sends entry `index` of program `program` (the device refuses other numbers; so do we).
void SendSceneEntry(CDeviceNode* node, int32_t program, int index);

// Copies a program's name and entries into `dst` and sends them; its number and active flag stay.
void ApplyScene(CScene& dst, const CScene& src, CDeviceNode* node);

// A schedule read from a file or the clipboard: switch and program clamped and sent, then the
// four programs' names and entries stored and sent.
void ApplySchedule(CAse& ase, const CAse& src, CDeviceNode* node, int32_t& active, int32_t& current);

}  // namespace panelcore
