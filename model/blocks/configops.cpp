// SPDX-License-Identifier: MIT
#include "model/blocks/configops.h"
#include <cstring>
#include "model/blocks/blockops.h"
#include "model/files/binstream.h"

namespace zconfig {

using zbin::PackField;
using zbin::SetWordAt;
using zbin::UnpackField;
using zbin::WordAt;

namespace {
// Byte offset where the bit fields begin. The words run from here in steps of four, so a field's
// word must be 24, 28, 32 or 36; Pack turns 32 into index (32 - 24) / 4 = 2.
constexpr int kFirstWord = 24;
constexpr int kWords = 4;
constexpr uint32_t kLocationMask = 0x3FFu;
constexpr int kReleaseRegister = 25;
constexpr int kLocationRegister = 45;
}  // namespace

void Pack(const CBaseName& name, const CBasePwd& pwd, const CBaseData* params, const Field* fields, int count,
          uint8_t* out) {
    std::memset(out, 0, kDumpSize);
    std::memcpy(out, name.text, CBaseName::kChars);
    std::memcpy(out + 12, pwd.pwd, CBasePwd::kChars);
    // Several fields share one word, so they are gathered in zeroed words and stored after the
    // loop; a word without fields is stored as 0.
    uint32_t words[kWords] = {};
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        PackField(words[(f.word - kFirstWord) / 4], params[i].value, f.bit, f.width);
    }
    for (int w = 0; w < kWords; ++w) SetWordAt(out + kFirstWord + 4 * w, words[w]);
}

void Unpack(CBaseName& name, CBasePwd& pwd, CBaseData* params, const Field* fields, int count, const uint8_t* in) {
    name.SetText(reinterpret_cast<const char*>(in));
    std::memcpy(pwd.pwd, in + 12, CBasePwd::kChars);
    for (int i = 0; i < count; ++i) {
        const Field& f = fields[i];
        params[i].value = UnpackField(WordAt(in + f.word), f.bit, f.width);
    }
}

void UnpackSome(CBaseData* params, const Field* fields, const int* which, int whichCount, const uint8_t* in) {
    for (int k = 0; k < whichCount; ++k) {
        const Field& f = fields[which[k]];
        params[which[k]].value = UnpackField(WordAt(in + f.word), f.bit, f.width);
    }
}

// Returns true for its six registers even when the event yields no word, which keeps ApplyWrite
// from offering a name register to the parameters.
bool ApplyNameWrite(const VscpEvent* ev, uint32_t (&words)[6], CBaseName& name, CBasePwd& pwd) {
    const int reg = zblock::WriteRegister(ev);
    if (reg < 0 || reg > 20 || reg % 4 != 0) return false;
    uint32_t w;
    if (!zblock::NameWord(ev, w)) return true;
    words[reg / 4] = w;
    // Register 8 builds the name from words 0 to 2 with whatever they hold by then, so registers 0
    // and 4 must come first.
    if (reg == 8) {
        uint8_t t[CBaseName::kChars];
        zblock::WordsToText(words, t);
        name.SetText(reinterpret_cast<const char*>(t));
    }
    if (reg == 20) zblock::WordsToText(words + 3, pwd.pwd);
    return true;
}

bool ApplyLocationWrite(const VscpEvent* ev, CBaseData& location) {
    int32_t v;
    if (!zblock::WriteValue(ev, 2, v) && !zblock::WriteValue(ev, 1, v)) return false;
    // Going through uint32_t makes the mask work on the bit pattern: -1 becomes 1023 and 1025
    // becomes 1.
    location.value = int32_t(uint32_t(v) & kLocationMask);
    return true;
}

void ApplyParamWrite(const VscpEvent* ev, const uint8_t* registers, CBaseData* params, int count) {
    const int reg = zblock::WriteRegister(ev);
    if (reg == kReleaseRegister) return;
    // A register the table lacks runs the search down to -1 and changes nothing.
    int i = count - 1;
    while (i >= 0 && registers[i] != reg) --i;
    if (i < 0) return;
    if (reg == kLocationRegister)
        ApplyLocationWrite(ev, params[i]);  // ten bits: both bytes
    else
        zblock::ApplyValue(ev, params[i], 1);
}

bool Match(const CBaseData* params, int count, uint8_t* record) {
    for (int i = 0; i < count; ++i)
        if (params[i].MatchRegister(record)) return true;
    return false;
}

}  // namespace zconfig
