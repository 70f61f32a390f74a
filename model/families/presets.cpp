// SPDX-License-Identifier: MIT
#include <algorithm>
#include "model/families/presets.h"

#include <cstring>

#include "model/files/binstream.h"
#include "model/latin1.h"

// Decodes and edits the entries of a preset table, recognises recall records, and keeps, saves and
// loads the data of a group controller. Name records from a device pass through UnpackNameRecords
// to single entries, each of which splits its record into name bytes, protection and type. The
// group controller goes to and from a stream as one fixed run of fields, so Save and ReadRecord
// must stay in step. Both of its load methods read into a scratch copy first, so a stream that
// ends part-way leaves the object as it was.
wxIMPLEMENT_DYNAMIC_CLASS(CSinglePrst, wxObject);

CSinglePrst::CSinglePrst(const char* name12, int32_t prot, int32_t typ)
    : protection(prot), type(typ) {
    if (name12) std::memcpy(name, name12, kChars);
}

void CSinglePrst::Assign(const CSinglePrst& o) {
    std::memcpy(name, o.name, kChars);
    protection = o.protection;
    type = o.type;
}

void CSinglePrst::SetFromNameRecord(const uint8_t* record16) {
    if (!record16) return;
    std::memcpy(name, record16, kChars);
    // The low byte of the word carries both fields: 0x39 gives protection 9 and type 3. Higher
    // bits are ignored.
    const uint32_t w = zbin::WordAt(record16 + kChars);
    protection = zbin::UnpackField(w, 0, 4);
    type = zbin::UnpackField(w, 4, 4);
}

void CSinglePrst::SetNameBytes(const uint8_t* name12) {
    if (name12) std::memcpy(name, name12, kChars);
}

void CSinglePrst::SetName(const wxString& text) {
    if (text.length() > size_t(kChars)) return;
    const std::string bytes = zlatin1::ToBytes(text);
    // The blanks go in before the text, which then overwrites only its own length: "AB" keeps ten
    // blanks behind it.
    std::memset(name, ' ', kChars);
    std::memcpy(name, bytes.data(), bytes.size());
}

wxString CSinglePrst::GetName() const {
    return zlatin1::FromBytes(reinterpret_cast<const char*>(name), kChars);
}

wxString PresetTypeLabel(int type) {
    switch (type) {
        case 3: return "U ";
        case 9: return "P ";
        case 10:
        case 13: return "F ";
        case 11: return "D ";
        case 12: return "FO";
        default: return wxString();
    }
}

wxString PresetTypeLetter(int type) {
    // Unlike PresetTypeLabel, this gives type 12 the plain "F" and never returns an empty text.
    switch (type) {
        case 9: return "P";
        case 10:
        case 12: return "F";
        case 11: return "D";
        default: return "U";
    }
}

void UnpackNameRecords(CSinglePrst* entries, int entryCount, int first, int count, const uint8_t* records,
                       int size) {
    if (!records) return;
    // The division drops an incomplete last record: 40 bytes hold two records, and the remaining 8
    // bytes are not read.
    const int n = std::min(count, size / kPresetNameRecordSize);
    // The range check sits inside the loop so that record r keeps belonging to entry first + r
    // even when neighbours are skipped. With 80 entries, first 78 and five records, records 0 and
    // 1 are stored and the other three dropped.
    for (int r = 0; r < n; ++r)
        if (first + r >= 0 && first + r < entryCount)
            entries[first + r].SetFromNameRecord(records + r * kPresetNameRecordSize);
}

int RecallRecordLocation(const uint8_t* r, int code) {
    // The range check comes before the casts below, which keep only 16 bits of the code: without
    // it 0x10102 would match page 0x0102. For code 0x0102 the bytes 01 02 00 05 give location 5.
    if (!r || code < 0 || code > 0xFFFF) return -1;
    if (r[0] != uint8_t(code >> 8) || r[1] != uint8_t(code)) return -1;
    return r[2] * 256 + r[3];
}

// ---- group controller

// So that a data file of a group controller can be read without a device.
void RegisterGroupControlDataCreator() {
    RegisterDeviceDataCreator(GrpCtrlDeviceData::kType, GrpCtrlDeviceData::kType,
                              [](int) -> CDeviceData* { return new GrpCtrlDeviceData(); });
}

GrpCtrlDeviceData::GrpCtrlDeviceData(const CGlobalInfo*, const CGraphInfo*, uint8_t virt,
                                     int32_t typ, int32_t ident, const CBaseName* nm,
                                     const CBaseData* access, uint8_t lck, const CLevel* lvl,
                                     uint8_t flg, int32_t recalled, const int32_t* members32) {
    // The defaults stay wherever a pointer is null. A given members32 must point to kGroups
    // values, because the whole array is copied from it.
    SetDefaults();
    isVirtual = virt;
    type = typ;
    id = ident;
    if (nm) name = *nm;
    if (access) accessLevel = *access;
    lock = lck;
    if (lvl) level = *lvl;
    flag = flg;
    recalledPreset = recalled;
    if (members32) std::memcpy(members, members32, sizeof(members));
}

GrpCtrlDeviceData::GrpCtrlDeviceData(const GrpCtrlDeviceData& o) : CDeviceData() {
    SetDefaults();
    CopyFields(o);
}

GrpCtrlDeviceData& GrpCtrlDeviceData::operator=(const GrpCtrlDeviceData& o) {
    // The self check also keeps memcpy in CopyFields from getting the same array as source and
    // target, which it does not allow.
    if (this != &o) CopyFields(o);
    return *this;
}

void GrpCtrlDeviceData::CopyFields(const GrpCtrlDeviceData& o) {
    isVirtual = o.isVirtual;
    type = o.type;
    id = o.id;
    name = o.name;
    accessLevel = o.accessLevel;
    lock = o.lock;
    level = o.level;
    flag = o.flag;
    recalledPreset = o.recalledPreset;
    std::memcpy(members, o.members, sizeof(members));
}

// Resets identity, recall state, flag and groups only. Name, access level, lock and level keep
// their values when this is called on an object already in use.
void GrpCtrlDeviceData::SetDefaults() {
    recalledPreset = -1;
    isVirtual = 1;
    type = kType;
    id = 255;
    flag = 0;
    std::memset(members, 0, sizeof(members));
}

wxString GrpCtrlDeviceData::GetRecalledPresetText() const {
    if (recalledPreset == -1) return "N.A.";
    return wxString::Format("%d", recalledPreset + 1);
}

void GrpCtrlDeviceData::SetVirtual(bool v) {
    isVirtual = v ? 1 : 0;
    // The blocks carry a virtual flag of their own, so a change has to reach them as well as the
    // device's field.
    name.global.isVirtual = isVirtual;
    accessLevel.global.isVirtual = isVirtual;
    level.SetVirtual(isVirtual);
}

wxString GrpCtrlDeviceData::GetDeviceName() const {
    return zlatin1::FromBytes(reinterpret_cast<const char*>(name.text), CBaseName::kChars);
}

// No tag or length is written here, so the order and width of the fields are the format. A field
// added here needs the same place in ReadRecord, or everything after it is read shifted.
void GrpCtrlDeviceData::Save(wxOutputStream& os) const {
    zbin::PutU8(os, isVirtual);
    zbin::PutI32(os, type);
    zbin::PutI32(os, id);
    name.Save(os);
    accessLevel.Save(os);
    zbin::PutU8(os, lock);
    level.Save(os);
    zbin::PutU8(os, flag);
    zbin::PutI32(os, recalledPreset);
    for (int32_t m : members) zbin::PutI32(os, m);
}

// Stops at the first failure with the earlier fields already overwritten, which is why the callers
// run it on a scratch object.
bool GrpCtrlDeviceData::ReadRecord(wxInputStream& is) {
    if (!zbin::GetU8(is, isVirtual) || !zbin::GetI32(is, type) || !zbin::GetI32(is, id)) return false;
    if (!name.Load(is) || !accessLevel.Load(is)) return false;
    if (!zbin::GetU8(is, lock) || !level.Load(is) || !zbin::GetU8(is, flag)) return false;
    if (!zbin::GetI32(is, recalledPreset)) return false;
    for (int32_t& m : members)
        if (!zbin::GetI32(is, m)) return false;
    return true;
}

int GrpCtrlDeviceData::Load(wxInputStream& is, int, int) {
    GrpCtrlDeviceData scratch(*this);
    if (!scratch.ReadRecord(is)) return -1;
    // Reached only after a complete read; global and graph are not part of the record and stay as
    // they were.
    CopyFields(scratch);
    return 0;
}

int GrpCtrlDeviceData::LoadPreset(wxInputStream& is, int index, int, int) {
    GrpCtrlDeviceData scratch(*this);
    if (!scratch.ReadRecord(is)) return -1;
    // The record has been read in full by now, so the stream stands behind it for index 0 too. For
    // other indexes id, type, access level, lock and flag are left out, so a preset cannot change
    // which device this is or who may use it.
    if (index != 0) {
        name = scratch.name;
        level = scratch.level;
        recalledPreset = scratch.recalledPreset;
        std::memcpy(members, scratch.members, sizeof(members));
    }
    return 0;
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CSinglePrst::CSinglePrst() = default;
CSinglePrst::~CSinglePrst() = default;
// wxObject is default-constructed rather than copied; Assign takes over all the entry's own
// fields.
CSinglePrst::CSinglePrst(const CSinglePrst& o) : wxObject() { Assign(o); }
