// SPDX-License-Identifier: MIT
#include "model/blocks/blockops.h"
#include "model/files/binstream.h"

namespace zblock {

// Every block files a head: one stream call for it, not one a field.
void PackHead(uint8_t* p, const CGlobalInfo& g, const CGraphInfo& gi) {
    // Rules fill bytes 0 to 18 and placement bytes 19 to 34; a count, when there is one, follows
    // at 35.
    g.Pack(p);
    gi.Pack(p + CGlobalInfo::kFileSize);
}
void UnpackHead(const uint8_t* p, CGlobalInfo& g, CGraphInfo& gi) {
    g.Unpack(p);
    gi.Unpack(p + CGlobalInfo::kFileSize);
}
void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi) {
    uint8_t b[kHeadFileSize];
    PackHead(b, g, gi);
    zbin::PutBytes(os, b, sizeof b);
}
void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi, int32_t count) {
    uint8_t b[kHeadFileSize + 4];
    PackHead(b, g, gi);
    zbin::SetWordAt(b + kHeadFileSize, uint32_t(count));
    zbin::PutBytes(os, b, sizeof b);
}
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi) {
    uint8_t b[kHeadFileSize];
    if (!zbin::GetBytes(is, b, sizeof b)) return false;
    UnpackHead(b, g, gi);
    return true;
}
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi, int32_t& count) {
    uint8_t b[kHeadFileSize + 4];
    if (!zbin::GetBytes(is, b, sizeof b)) return false;
    UnpackHead(b, g, gi);
    count = int32_t(zbin::WordAt(b + kHeadFileSize));
    return true;
}
void SkipHead(zbin::Skipper& s) { s.Pass(kHeadFileSize); }
bool SkipHead(zbin::Skipper& s, int32_t& count) {
    s.Pass(kHeadFileSize);
    return s.GetI32(count);
}

int WriteRegister(const VscpEvent* ev) {
    // Four data bytes are needed to reach byte 3. The result -1 lies outside the 0 to 255 a byte
    // can give, so ApplyRegisters turns such an event away.
    if (!ev || !ev->pdata || ev->sizeData < 4) return -1;
    return ev->pdata[3];
}
bool WriteValue(const VscpEvent* ev, int size, int32_t& value) {
    if (size < 1) size = 1;
    if (size > 4) size = 4;
    // A two-byte value needs at least 6 data bytes. On failure the caller's value is left
    // untouched.
    if (!ev || !ev->pdata || ev->sizeData < 4 + size) return false;
    uint32_t u = 0;
    for (int i = 0; i < size; ++i) u = (u << 8) | ev->pdata[4 + i];
    value = int32_t(u);
    return true;
}
bool NameWord(const VscpEvent* ev, uint32_t& word) {
    int32_t v;
    if (!WriteValue(ev, 4, v)) return false;
    word = uint32_t(v);
    return true;
}
void WordsToText(const uint32_t* words, uint8_t* text) {
    // The word 0x44434241 gives the characters 41 42 43 44, lowest byte first.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) text[i * 4 + k] = uint8_t(words[i] >> (8 * k));
}
void NameToWords(const CBaseName& name, uint32_t* w) {
    for (int i = 0; i < 3; ++i) {
        // Cleared first because the characters are merged in with OR.
        w[i] = 0;
        for (int k = 0; k < 4; ++k) w[i] |= uint32_t(name.text[i * 4 + k]) << (8 * k);
    }
}
void WordsToName(const uint32_t* w, CBaseName& name) {
    uint8_t t[CBaseName::kChars];
    WordsToText(w, t);
    // SetText copies only as many characters as the name's length allows, and makes a length of 0
    // into 12.
    name.SetText(reinterpret_cast<const char*>(t));
}
void ApplyValue(const VscpEvent* ev, CBaseData& p, int size) {
    int32_t v;
    // An event too short for the width leaves the parameter unchanged. The value is stored as
    // sent, without clamping it to the parameter's limits.
    if (WriteValue(ev, size, v)) p.value = v;
}

}  // namespace zblock
