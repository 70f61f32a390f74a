// SPDX-License-Identifier: MIT
// A block or composite whose operations are those of its rows (model/blocks/parts.h). The class
// names its rows by specialising zparts::PartsOf; the bodies are in model/blocks/partblockops.h
// and are instantiated once, in the class's own source file (ZPARTS_..._OPS there), so that
// this header stays light. ZPARTS_EXTERN_... after the class says so to every other file.
#pragma once
#include <cstdint>
#include "model/blocks/basedata.h"

class wxInputStream;
class wxOutputStream;
class wxTextOutputStream;
class wxString;
class wxXmlDocument;
struct VscpEvent;

namespace zbin {
class Skipper;
}

namespace zparts {
// `static constexpr const auto& rows`: the class's table.
template <class C>
struct PartsOf;
}  // namespace zparts

// The head every block files first (rules and placement); copying, marking virtual and the
// file form.
template <class C>
class TPartBlock {
public:
    CGlobalInfo global;
    CGraphInfo graph;

    void Assign(const C& o);
    void SetVirtual(uint8_t flag);
    void Save(wxOutputStream& os) const;
    // Nothing changes unless the whole form was read; a count in the head is refused when it
    // exceeds the block's array.
    bool Load(wxInputStream& is);
    // The file form read straight into this block, for a caller that reads into a scratch copy
    // already or has passed over the same bytes with Skip: on failure the block is left partly
    // read.
    bool ReadInPlace(wxInputStream& is);
    // Passes over the file form as Load reads it, refusing what Load refuses.
    static bool Skip(zbin::Skipper& s);

protected:
    TPartBlock() = default;
    ~TPartBlock() = default;
};

// And matching a linked record.
template <class C>
class TMatchBlock : public TPartBlock<C> {
public:
    // The first matching member in file order.
    bool MatchRegister(uint8_t* record) const;
};

// And the values a gang or pair partner takes.
template <class C>
class TValueBlock : public TMatchBlock<C> {
public:
    void CopyValues(const C& o);
};

// A channel: its record of C::kWords words, the device's writes and its C source as well.
template <class C>
class TChannelBlock : public TValueBlock<C> {
public:
    // Reserved words come out zero.
    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    void WriteCSource(wxTextOutputStream& ts) const;
};

// A block that is also a small XML document of its own (files and clipboard); the bodies are
// in model/blocks/blockxml.cpp.
template <class C>
class TXmlBlock {
public:
    bool WriteXml(wxXmlDocument& doc) const;
    bool SaveXmlFile(const wxString& path) const;
    // False when refused; values read before the refusal stay: read into a copy.
    bool ReadXml(const wxXmlDocument& doc);
    bool LoadXmlFile(const wxString& path);

protected:
    ~TXmlBlock() = default;
};

#define ZPARTS_EXTERN_BLOCK(C) extern template class TPartBlock<C>
#define ZPARTS_EXTERN_MATCH(C) ZPARTS_EXTERN_BLOCK(C); extern template class TMatchBlock<C>
#define ZPARTS_EXTERN_VALUE(C) ZPARTS_EXTERN_MATCH(C); extern template class TValueBlock<C>
#define ZPARTS_EXTERN_CHANNEL(C) ZPARTS_EXTERN_VALUE(C); extern template class TChannelBlock<C>
