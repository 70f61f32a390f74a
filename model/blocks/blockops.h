// SPDX-License-Identifier: MIT
// What every block shares: its file head, the parameter writes it applies and its packed
// bit fields. The operations over a block's members are in model/blocks/partops.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/files/binstream.h"
#include "model/vscpevent.h"

namespace zblock {

// Rules and placement, then the count when the block has one.
constexpr size_t kHeadFileSize = CGlobalInfo::kFileSize + CGraphInfo::kFileSize;
void PackHead(uint8_t* p, const CGlobalInfo& g, const CGraphInfo& gi);
void UnpackHead(const uint8_t* p, CGlobalInfo& g, CGraphInfo& gi);
void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi);
void SaveHead(wxOutputStream& os, const CGlobalInfo& g, const CGraphInfo& gi, int32_t count);
// Reads into the arguments only when the whole head was read.
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi);
bool LoadHead(wxInputStream& is, CGlobalInfo& g, CGraphInfo& gi, int32_t& count);
// Passes over a head as LoadHead reads it; the count is read, for the caller to check.
void SkipHead(zbin::Skipper& s);
bool SkipHead(zbin::Skipper& s, int32_t& count);

// The register (data byte 3) of a parameter write; -1 when the event is too short to hold one.
int WriteRegister(const VscpEvent* ev);
// The value of a parameter write: `size` bytes from data byte 4, most significant first.
// False when the event does not hold them.
bool WriteValue(const VscpEvent* ev, int size, int32_t& value);
// A name or password word of a write: four value bytes, most significant first.
bool NameWord(const VscpEvent* ev, uint32_t& word);
// Three such words as 12 characters: the device keeps the first of each four in the least
// significant byte.
void WordsToText(const uint32_t* words, uint8_t* text12);
// A channel name as the first three words of a channel record, and back.
void NameToWords(const CBaseName& name, uint32_t* words3);
void WordsToName(const uint32_t* words3, CBaseName& name);
// Stores the written value into p. The width comes from the block's register map, never from
// the parameter's template size: the device's layout decides how many value bytes it sends.
void ApplyValue(const VscpEvent* ev, CBaseData& p, int size);

}  // namespace zblock

namespace zblock {

// One bit field of a block's packed device words: written once, read by both directions.
template <class Block>
struct Field {
    CBaseData Block::*param;
    unsigned word, lowBit, width;
};

template <class Block, size_t N>
void PackFields(const Block& b, const Field<Block> (&fields)[N], uint32_t* words) {
    for (const auto& f : fields) zbin::PackField(words[f.word], (b.*f.param).value, f.lowBit, f.width);
}

template <class Block, size_t N>
void UnpackFields(Block& b, const Field<Block> (&fields)[N], const uint32_t* words) {
    for (const auto& f : fields) (b.*f.param).value = zbin::UnpackField(words[f.word], f.lowBit, f.width);
}

// One register of a block's device writes: the parameter it sets and how many value bytes the
// device sends for it (the device's register map, not the template's).
template <class Block>
struct Reg {
    int reg;
    CBaseData Block::*param;
    int size;
};

// Applies a write to the parameter of its register, counted from `first`; false when no row
// names that register.
template <class Block, size_t N>
bool ApplyRegisters(Block& b, const Reg<Block> (&regs)[N], const VscpEvent* ev, int first = 0) {
    const int r = WriteRegister(ev);
    if (r < first) return false;
    for (const auto& x : regs)
        if (x.reg == r - first) {
            ApplyValue(ev, b.*x.param, x.size);
            return true;
        }
    return false;
}

}  // namespace zblock
