// SPDX-License-Identifier: MIT
#include "model/files/options.h"
#include <cstring>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/files/atomicfile.h"
#include "model/files/binstream.h"
#include "model/files/scramble.h"
#include "model/files/vendors.h"

// Holds the application's access state and moves it between memory and a fixed-layout file. A load
// decodes into a temporary record, checks its ranges and only then copies it over the object, so a
// failed load changes nothing. Saving builds the whole record in memory before handing it to the
// atomic writer. When the file cannot be used, LoadOrCreate installs the built-in defaults with
// the level and codes of this installation. The codes come from the shared vendor record, so that
// record has to be loaded first.
wxIMPLEMENT_DYNAMIC_CLASS(COptions, wxObject);

const char* const COptions::kFileName = "Zendalapp.opt";

COptions::COptions() : lock(0), lockLevel(3), password{}, advanced(0), advancedLevel(0), code{} {}

COptions::COptions(uint8_t lockFlag, int32_t lockLvl, const char* pwd12, uint8_t advFlag, int32_t advLvl,
                   const char* code1, const char* code2, const char* code3)
    : COptions() {
    lock = lockFlag;
    lockLevel = lockLvl;
    advanced = advFlag;
    advancedLevel = advLvl;
    // The array order is the slot numbering: 0 is the user password, 1 to 3 are the codes. A null
    // pointer leaves its slot at the zero bytes set by the default constructor.
    const char* src[kSlots] = {pwd12, code1, code2, code3};
    for (int s = 0; s < kSlots; ++s)
        if (src[s]) std::memcpy(Slot(s), src[s], kChars);
}

void COptions::Assign(const COptions& o) {
    lock = o.lock;
    lockLevel = o.lockLevel;
    std::memcpy(password, o.password, sizeof password);
    advanced = o.advanced;
    advancedLevel = o.advancedLevel;
    std::memcpy(code, o.code, sizeof code);
}

uint8_t* COptions::Slot(int slot) {
    if (slot == 0) return password;
    if (slot >= 1 && slot <= 3) return code[slot - 1];
    return nullptr;
}

const uint8_t* COptions::Slot(int slot) const { return const_cast<COptions*>(this)->Slot(slot); }

wxString COptions::GetPassword(int slot) const {
    const uint8_t* p = Slot(slot);
    wxString s;
    if (!p) return s;
    // Zero bytes are appended too, so the text of a valid slot has length 12 even when the slot
    // was never set.
    for (int i = 0; i < kChars; ++i) s.append(1, wxUniChar(unsigned(p[i])));
    return s;
}

void COptions::SetPassword(int slot, const wxString& text) {
    uint8_t* p = Slot(slot);
    if (!p) return;
    int i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end() && i < kChars; ++it, ++i)
        p[i] = uint8_t(static_cast<unsigned>((*it).GetValue()) & 0xFFu);
    // Short text is filled with blanks: "abc" becomes three letters and nine blanks. An empty text
    // gives twelve blanks, which CodeMatches takes as a code not set.
    for (; i < kChars; ++i) p[i] = ' ';
}

bool COptions::CodeMatches(int level, const wxString& typed) const {
    if (level < 1 || level > 3) return false;
    const uint8_t* c = code[level - 1];
    bool set = false;
    for (int i = 0; i < kChars; ++i)
        if (c[i] != 0 && c[i] != ' ') set = true;
    if (!set || typed.length() != size_t(kChars)) return false;
    // Exactly as typed: nothing cut, nothing filled up, no character folded to 8 bits.
    for (int i = 0; i < kChars; ++i)
        if (typed[size_t(i)].GetValue() != c[i]) return false;
    return true;
}

bool COptions::IsSound() const {
    return lock <= 1 && advanced <= 1 && lockLevel >= 0 && lockLevel < kLockLevels && advancedLevel >= 0 &&
           advancedLevel < kAdvancedLevels;
}

// The record is 1 + 4 + 12 * 4 + 1 + 4 + 3 * 12 * 4 = 202 bytes, which is kFileSize. Load reads
// the same fields in the same order, so both must change together.
void COptions::Save(wxOutputStream& os) const {
    zbin::PutU8(os, lock);
    zbin::PutI32(os, lockLevel);
    zscramble::PutChars(os, password, kChars);
    zbin::PutU8(os, advanced);
    zbin::PutI32(os, advancedLevel);
    for (int i = 0; i < 3; ++i) zscramble::PutChars(os, code[i], kChars);
}

bool COptions::Load(wxInputStream& is) {
    COptions r;
    if (!zbin::GetU8(is, r.lock) || !zbin::GetI32(is, r.lockLevel) ||
        !zscramble::GetChars(is, r.password, kChars) || !zbin::GetU8(is, r.advanced) ||
        !zbin::GetI32(is, r.advancedLevel))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!zscramble::GetChars(is, r.code[i], kChars)) return false;
    if (!r.IsSound()) return false;
    Assign(r);
    return true;
}

bool COptions::LoadFile(const wxString& name) {
    if (!wxFileName::FileExists(name)) return false;
    wxLogNull quiet;  // the start tells of a file it could not use in words of its own
    wxFileInputStream in(name);
    if (!in.IsOk()) return false;
    return Load(in);
}

bool COptions::SaveFile(const wxString& name) const {
    wxMemoryOutputStream out;
    Save(out);
    // Mode 0600 gives read and write access to the file's owner alone.
    return zfile::WriteAtomically(name, out.GetOutputStreamBuffer()->GetBufferStart(), out.GetSize(), 0600);
}

void COptions::SaveToDefaultFile() const { (void)SaveFile(kFileName); }

COptions COptions::BuiltInDefaults() {
    const char blanks[kChars + 1] = "            ";
    return COptions(0, 3, blanks, 0, 0, blanks, blanks, blanks);
}

bool COptions::LoadOrCreate(zfile::KeptAside* kept) {
    if (kept) *kept = zfile::KeptAside();
    if (LoadFile(kFileName)) return true;
    // Nothing of a damaged file stays in use: a lock, level or password from it would be sent to
    // every unit.
    Assign(BuiltInDefaults());
    // The installation's level seeds a new file, as its codes do.
    advancedLevel = BuiltInAdvancedLevel();
    const CVendors& v = InstalledVendor();
    // GetCode returns twelve characters, so no blank filling takes place here. Codes that are all
    // zero in the vendor record stay zero and open nothing.
    for (int n = 1; n <= 3; ++n) SetPassword(n, v.GetCode(n));
    zfile::KeptAside aside;
    if (wxFileName::FileExists(kFileName)) aside = zfile::KeepAside(kFileName);
    if (!aside || !aside.keptAs.empty()) SaveToDefaultFile();
    if (kept) *kept = aside;
    // True on both paths, because the object now holds either the file's values or the defaults. A
    // failed write of the defaults is not reported here.
    return true;
}
