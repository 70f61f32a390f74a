// What the families' page-1 configuration blocks share: the 40-byte dump (name, password and
// bit fields in words 24..36), the name and password arriving four characters per register,
// and matching a group record against the parameters in table order.
#pragma once
#include <cstdint>
#include "model/basedata.h"
#include "model/basename.h"
#include "model/vscpevent.h"

namespace zconfig {

constexpr int kDumpSize = 40;
constexpr int kMaxGroup = 32;

// Where one parameter sits in the dump: byte offset of its word, low bit, width.
struct Field {
    int word;
    unsigned bit, width;
};

// Clears the record, then name, password and every field.
void Pack(const CBaseName& name, const CBasePwd& pwd, const CBaseData* params, const Field* fields, int count,
          uint8_t* out);
// Name, password and every field, each masked to its width.
void Unpack(CBaseName& name, CBasePwd& pwd, CBaseData* params, const Field* fields, int count, const uint8_t* in);
// Only the listed parameters.
void UnpackSome(CBaseData* params, const Field* fields, const int* which, int whichCount, const uint8_t* in);
// A group above 32 names no group.
inline int32_t BoundedGroup(int32_t group) { return group > kMaxGroup ? 0 : group; }

// Registers 0, 4, 8 (name) and 12, 16, 20 (password): each write brings four characters into
// `words`; the text changes when its last word arrives. False for any other register.
bool ApplyNameWrite(const VscpEvent* ev, uint32_t (&words)[6], CBaseName& name, CBasePwd& pwd);
// The current preset location from both value bytes (one-byte writes also), masked to the
// dump's 10-bit field. False when the event holds no value.
bool ApplyLocationWrite(const VscpEvent* ev, CBaseData& location);

// The first parameter that matches, in table order; the record's value is clamped into it.
bool Match(const CBaseData* params, int count, uint8_t* record);

}  // namespace zconfig
