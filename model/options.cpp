/*
 * Keeps a set of options made of a lock flag and level, an advanced flag and level, and four
 * fixed-width texts. The texts are addressed by slot, 0 for the password and 1 to 3 for the codes,
 * and both Slot overloads return null outside that range. Characters are stored one per byte,
 * without a terminator.
 */
#include "model/options.h"
#include <cstring>
#include "model/basename.h"
#include "model/binstream.h"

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
    const char* src[kSlots] = {pwd12, code1, code2, code3};
    // A text given here must have kChars readable bytes; a null one leaves its slot zeroed by the
    // default constructor.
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
    for (int i = 0; i < kChars; ++i) s.append(1, wxUniChar(p[i]));
    return s;
}

void COptions::SetPassword(int slot, const wxString& text) {
    uint8_t* p = Slot(slot);
    if (!p) return;
    int i = 0;
    // Only the low byte of a character is kept, so U+0141 is stored as 0x41.
    for (wxString::const_iterator it = text.begin(); it != text.end() && i < kChars; ++it, ++i)
        p[i] = uint8_t(static_cast<unsigned>((*it).GetValue()) & 0xFFu);
    for (; i < kChars; ++i) p[i] = ' ';
}
