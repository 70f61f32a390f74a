// SPDX-License-Identifier: MIT
// What every family with a configuration block does the same way over the device-data
// operations: group-controller records and the transfers of configuration and preset.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/string.h>

class CBaseData;
class CBaseName;
class CDeviceData;
class CDeviceNode;
class CSinglePrst;
class INodeHost;
class wxTextOutputStream;

namespace zfamily {

// Checks the record against the data (clamping it), stores it through the node, sends it as a
// plain parameter write and refreshes the node's windows. A group record is never a recall.
void ApplyGroupRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node);
// The same for a copy of the record readdressed to another page high byte (another channel).
void ApplyGroupRecordAt(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int pageHigh);
// A recall addressed to the preset table (page `recallPage`) for a location it holds: a real
// device is asked to recall it (with `link`), the windows are refreshed.
void ApplyRecallRecord(CDeviceData& data, const uint8_t* record, CDeviceNode* node, int recallPage, int link);

// Pack the records through the data's own operations and hand them to the communication
// manager; nothing without one. True when the manager took them.
bool SendConfigAndPreset(const CDeviceData& data, int id, INodeHost* host, bool linked);
bool SendPreset(const CDeviceData& data, int id, INodeHost* host);
void SendConfig(const CDeviceData& data, int id, INodeHost* host);
// Reads the preset, then the configuration, of the data's sizes.
void RequestPresetAndConfig(const CDeviceData& data, int id, INodeHost* host);

// The factory and user counts of the data's preset table; false (outputs untouched) for data
// of a family without one.
bool PresetCountsOf(const CDeviceData& data, int& factory, int& user);

// Texts of the preset table; a null entry (a location outside the table) names nothing.
// The entry's name without trailing blanks.
wxString EntryName(const CSinglePrst* entry);
// " 1-DEFAULT": the location counted from 1, "-", the entry's name without any blank.
wxString PresetLabel(int location, const CSinglePrst* entry);
// " 3-F-TOP 2WAY": the location counted from 1, the entry's type letter, its name.
wxString PresetEntryText(int n, const CSinglePrst* entry);

// The current preset's page-2 registers of a linked-parameter record: 0, 4 and 8 bring the
// name four characters at a time (taken when the third arrives), 12 the state, 13 the type.
// False for any other register.
bool ApplyPresetPageWrite(CDeviceData& data, const uint8_t* record, uint32_t (&nameWords)[3], CBaseName& presetName,
                          CBaseData& presetState);

// A preset store or recall made on a linked device, mirrored without talking to the device:
// the table's current index and the configuration's location and status (registers 45 and
// 47) follow; a store names the entry (protection 1, the data's preset type), a recall takes
// the entry's protection and type as the current preset's state and type. A null entry (a
// location outside the table) changes nothing.
struct PresetMirror {
    int32_t& tableIndex;
    CBaseData& location;
    CBaseData& status;
    CBaseName& presetName;
    CBaseData& presetState;
};
void MirrorStore(CDeviceData& data, const PresetMirror& m, CSinglePrst* entry, int index, const uint8_t* name12);
void MirrorRecall(CDeviceData& data, const PresetMirror& m, const CSinglePrst* entry, int index);

// The head of one preset in the preset converter's C source: the name (trimmed, padded to
// 12) as three words, "PRESET_NOTVALID" and the trimmed access tag.
void WritePresetSourceHead(wxTextOutputStream& ts, const wxString& name, const wxString& accessTag);
// A braced list of `count` channels, each "{//<kind><i>" with the text writeChannel(i) gives.
void WriteChannelSources(wxTextOutputStream& ts, const char* kind, int count,
                         const std::function<void(int)>& writeChannel);

}  // namespace zfamily
