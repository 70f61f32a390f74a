// SPDX-License-Identifier: MIT
// The group controller without its window: level texts, the three register records, the
// sends to the assigned groups, the assignment words and who may use which control.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/string.h>

class CBaseData;
class COptions;
class DeviceNodeTable;
class GrpCtrlDeviceData;

namespace grpcore {

// The fader's and the field's range: 0.2 dB steps from -30 dB to +6 dB.
constexpr int32_t kUserMin = 0;
constexpr int32_t kUserMax = 180;
// The recall dialog's preset numbers.
constexpr int kFirstPresetNumber = 1;
constexpr int kLastPresetNumber = 80;
// What members do on command 2: read their current preset and configuration back.
constexpr int kReadBackCommand = 2;

// 0.2 v - 30 as "%+2.1f", then " dB" (150: "+0.0 dB").
wxString FormatLevel(int32_t v);
// "-3 dB", "-3db", " - 3 dB" → 135. The first "db" in any letter case and every blank are
// dropped; the rest must be a whole finite decimal number (C locale). The value is held to the
// user range before it becomes an integer, so any finite number gives a step.
bool ParseLevel(const wxString& text, int32_t& value);
// Past the user range's ends → the parameter's limit; then within the parameter's range.
int32_t ClampLevel(int32_t v, const CBaseData& level, const COptions& options);

// Page high, page low, register, size, then the value in size bytes, most significant first.
void ParameterRecord(const CBaseData& param, uint8_t record[8]);
// 0x25, 0x00, location high, location low.
void RecallRecord(int location, uint8_t record[8]);

// For k = 0 .. 31 in turn, group k + 1 when word k is 1; only the table given (the list of
// real and virtual devices) is addressed.
void SendRecordToGroups(const int32_t words[32], DeviceNodeTable& devices, const uint8_t record[8]);
void SendCommandToGroups(const int32_t words[32], DeviceNodeTable& devices, int command);
// Word k := 1 when box k is ticked, else 0; all 32 are written.
void SetAssignments(GrpCtrlDeviceData& data, const bool ticked[32]);

// The recall dialog's starting number: the last recalled preset counted from 1, held to 1..80
// (none recalled yet: 1).
int RecallStartNumber(int32_t recalledPreset);

// What the controller's level page does with its data. The group link is read at each send.
class LevelControl {
public:
    LevelControl(GrpCtrlDeviceData& data, DeviceNodeTable* devices, std::function<bool()> linkOn,
                 std::function<const COptions&()> options);

    int32_t Level() const;
    bool Muted() const;
    // Stores v and, with the link on, sends the level record to the assigned groups.
    void SetLevel(int32_t v);
    void SetMute(bool on);
    // Whether any group is ticked. Without one a MUTE click reaches no unit: the key keeps what
    // it shows, so that it still tells what the groups hold once one is ticked again.
    bool AssignsAnyGroup() const;
    // The clamped level after a step of +1 or -1 from the stored one.
    int32_t Stepped(int delta) const;
    // The typed text clamped; false (nothing stored or sent) when it is no number.
    bool Typed(const wxString& text, int32_t& value) const;
    // With the link on: the stored mute, then the stored level, to every assigned group.
    void Sync();
    // Stores n (0-based, -1 none) as the recalled preset; with the link on and n >= 0 recalls it
    // on every assigned group, then asks each member to read back (around `busy` when given).
    void SetPreset(int n, const std::function<void(bool begin)>& busy = nullptr);

private:
    void Send(const uint8_t record[8]);
    bool LinkOn() const { return m_linkOn && m_linkOn(); }

    GrpCtrlDeviceData& m_data;
    DeviceNodeTable* m_devices;
    std::function<bool()> m_linkOn;
    std::function<const COptions&()> m_options;
};

// Shown and editable of one control.
struct Access {
    bool shown = false;
    bool editable = false;
};

// Who may use which control of the controller: fader, field and spin by the level
// parameter; MUTE by the mute parameter; NAME and the group boxes at level 2; RECALL at
// level 1 and never hidden; SYNC always.
struct Rights {
    Access level, mute, name, recall, groups;
};
Rights RightsOf(const GrpCtrlDeviceData& data, int accessLevel, const COptions& options);

}  // namespace grpcore
