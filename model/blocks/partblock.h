// A block or composite whose operations are those of its rows (model/blocks/parts.h). The class
// names its rows by specialising zparts::PartsOf; the bodies are in model/blocks/partops.h and
// are instantiated once, in the class's own source file, so that this header stays light.
#pragma once
#include <cstdint>

class wxInputStream;
class wxOutputStream;
class wxTextOutputStream;
struct VscpEvent;

namespace zparts {
// `static constexpr const auto& rows`: the class's table.
template <class C>
struct PartsOf;
}  // namespace zparts

// Copying, marking virtual, the file form and matching.
template <class C>
class TPartBlock {
public:
    void Assign(const C& o);
    void SetVirtual(uint8_t flag);
    void Save(wxOutputStream& os) const;
    // Nothing changes unless the whole form was read.
    bool Load(wxInputStream& is);
    // The first matching member in file order.
    bool MatchRegister(uint8_t* record) const;

protected:
    TPartBlock() = default;
    ~TPartBlock() = default;
};

// And the values a gang or pair partner takes.
template <class C>
class TValueBlock : public TPartBlock<C> {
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
