// SPDX-License-Identifier: MIT
// One entry of a device's preset table, and the device data of a group controller.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/devicedata.h"

// Preset name record, one per preset-table entry in a device's name list: 12 name bytes,
// then a little-endian word whose bits 0-3 are the protection and bits 4-7 the type.
constexpr int kPresetNameRecordSize = 16;

class CSinglePrst : public wxObject {
public:
    static constexpr int kChars = 12;

    uint8_t name[kChars] = {};  // one byte per character, blank-padded, not terminated
    int32_t protection = 0;
    int32_t type = 0;  // 3 user, 9 protected, 10 and 13 factory, 11 default, 12 "FO"

    CSinglePrst();
    ~CSinglePrst() override;
    // Copies exactly 12 bytes of name12.
    CSinglePrst(const char* name12, int32_t protection, int32_t type);
    CSinglePrst(const CSinglePrst& o);
    CSinglePrst& operator=(const CSinglePrst& o) { Assign(o); return *this; }

    void Assign(const CSinglePrst& o);
    void SetFromNameRecord(const uint8_t* record16);
    void SetNameBytes(const uint8_t* name12);
    // Shorter texts are padded with blanks; a text longer than 12 leaves the name as it was.
    void SetName(const wxString& text);
    // All 12 characters, trailing blanks included.
    wxString GetName() const;

    wxDECLARE_DYNAMIC_CLASS(CSinglePrst);
};

// Fills entries[first + r] from 16-byte name records, for as many of `count` records as `size`
// holds; entries outside 0..entryCount-1 are left alone.
void UnpackNameRecords(CSinglePrst* entries, int entryCount, int first, int count, const uint8_t* records,
                       int size);
// The location a recall record (page high, page low, location high, low) names when its page
// is `code`; -1 when it is no recall of that page.
int RecallRecordLocation(const uint8_t* record, int code);


// What every family's preset table holds: the counts, the current index and N entries.
template <int N>
class TPresetTable {
public:
    static constexpr int kEntries = N;

    int32_t factoryCount = 0;
    int32_t userCount = 0;
    int32_t currentIndex = 0;
    CSinglePrst entries[N];

    // Copies all N entries of `e` when given.
    void SetTable(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
        factoryCount = factory;
        userCount = user;
        currentIndex = current;
        if (e)
            for (int i = 0; i < N; ++i) entries[i].Assign(e[i]);
    }
    void AssignTable(const TPresetTable& o) { SetTable(o.factoryCount, o.userCount, o.currentIndex, o.entries); }

    int32_t GetFactoryPresetCount() const { return factoryCount; }
    int32_t GetUserPresetCount() const { return userCount; }
    int32_t GetCurrentPresetIndex() const { return currentIndex; }
    void SetCurrentPresetIndex(int32_t n) { currentIndex = n; }
    // Entry n, or null outside the table: locations come from devices and files.
    CSinglePrst* Entry(int n) { return n >= 0 && n < N ? &entries[n] : nullptr; }
    const CSinglePrst* Entry(int n) const { return n >= 0 && n < N ? &entries[n] : nullptr; }

protected:
    // A recall record (page = code) for a location below `limit` that the table holds.
    bool RecallBelow(const uint8_t* record, int code, int limit) const {
        const int location = RecallRecordLocation(record, code);
        return location >= 0 && location < limit && location < N;
    }
};

// The item of the preset-kind choice for a type: "U ", "P ", "F ", "D ", "FO"; empty for a
// type the choice does not offer.
wxString PresetTypeLabel(int type);
// The letter shown for a type in preset lists: "P", "F", "D", any other type "U".
wxString PresetTypeLetter(int type);

// Device data of a group controller (device type 260): a virtual device that drives the
// level and the preset recall of whole groups of devices.
class GrpCtrlDeviceData : public CDeviceData {
public:
    static constexpr int kType = 260;
    static constexpr int kGroups = 32;

    CGlobalInfo global;  // block limits; not copied
    CGraphInfo graph;    // not copied
    uint8_t isVirtual = 1;
    int32_t type = kType;
    int32_t id = 255;
    CBaseName name;
    CBaseData accessLevel;
    uint8_t lock = 0;
    CLevel level;
    uint8_t flag = 0;             // set after recall; kept, never interpreted here
    int32_t recalledPreset = -1;  // -1: none yet
    int32_t members[kGroups] = {};  // members[n] == 1: group n + 1 is driven

    GrpCtrlDeviceData() { SetDefaults(); }
    GrpCtrlDeviceData(const CGlobalInfo* limits, const CGraphInfo* graphInfo, uint8_t virt,
                      int32_t type, int32_t id, const CBaseName* name, const CBaseData* access,
                      uint8_t lock, const CLevel* level, uint8_t flag, int32_t recalled,
                      const int32_t* members32);
    GrpCtrlDeviceData(const GrpCtrlDeviceData& o);
    GrpCtrlDeviceData& operator=(const GrpCtrlDeviceData& o);

    // Text shown for the recalled preset: "N.A." for none, else the location counted from 1.
    wxString GetRecalledPresetText() const;

    void SetDefaults() override;
    void SetId(int v) override { id = v; }
    int GetId() const override { return id; }
    void SetType(int v) override { type = v; }
    int GetType() const override { return type; }
    bool IsVirtual() const override { return isVirtual != 0; }
    void SetVirtual(bool v) override;
    bool IsLocked() const override { return lock != 0; }
    bool SupportsLock() const override { return false; }
    int GetAccessLevel() const override { return accessLevel.value; }
    void SetAccessLevel(int v) override { accessLevel.value = v; }
    wxString GetDeviceName() const override;
    void Save(wxOutputStream& os) const override;
    int Load(wxInputStream& is, int magic, int release) override;
    // Index 0 reads the record and keeps nothing; any other index takes name, level,
    // recalled preset and members.
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;
    bool IsFirmwareSupported() const override { return false; }

private:
    void CopyFields(const GrpCtrlDeviceData& o);
    bool ReadRecord(wxInputStream& is);
};
