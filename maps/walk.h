// SPDX-License-Identifier: MIT
// Walks block trees of every family: every block record and every parameter, each under its
// path ("out[0].xover.cell[0].Freq", "in[1].geq.band[27].Gain"). Dumps, template differences
// and the tests all go through the walkers, so a path means the same member everywhere.
// One walker per block kind here; one walker per device-data family on top of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "model/blocks/basedata.h"
#include "model/blocks/blockfwd.h"
#include "model/blocks/parts.h"

class CSinglePrst;

namespace tmpl {

class Visitor {
public:
    virtual ~Visitor() = default;
    // count: the block's band or cell count, -1 when it has none.
    virtual void Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t count) = 0;
    virtual void Param(const std::string& path, CBaseData& p) = 0;
    // Names and passwords; secret ones are never shown.
    virtual void Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t* chars, int32_t length,
                      bool secret) = 0;
    // Lines that are neither (counts of the device data, preset entries, event numbers).
    virtual void Other(const std::string& path, const std::string& fields) = 0;
};

std::string Idx(const std::string& base, int i);

// The walkers never write; the visitor may.
void Walk(Visitor& v, CBaseData& p, const std::string& path);
void Walk(Visitor& v, CBaseName& n, const std::string& path);
void Walk(Visitor& v, CVum& b, const std::string& path);
void Walk(Visitor& v, CLevel& b, const std::string& path);
void Walk(Visitor& v, CRouting& b, const std::string& path);
void Walk(Visitor& v, CDelay& b, const std::string& path);
void Walk(Visitor& v, CComp& b, const std::string& path);
void Walk(Visitor& v, CCompbig& b, const std::string& path);
void Walk(Visitor& v, CParEq& b, const std::string& path);
void Walk(Visitor& v, CStaticEq& b, const std::string& path);
void Walk(Visitor& v, CDynEq& b, const std::string& path);
void Walk(Visitor& v, CDynamicEq& b, const std::string& path);
void Walk(Visitor& v, CXovEq& b, const std::string& path);
void Walk(Visitor& v, CXover& b, const std::string& path);
void Walk(Visitor& v, CGeqln& b, const std::string& path);
void Walk(Visitor& v, CGeq28& b, const std::string& path);
// .Select .MicGain .Flag, .line[l].Freq / .Level
void Walk(Visitor& v, CRtaln& b, const std::string& path);
void Walk(Visitor& v, CRta& b, const std::string& path);
// .sw[i]
void Walk(Visitor& v, CMute& b, const std::string& path);
// .Kind .Enable .mask[n]
void Walk(Visitor& v, CGanging& b, const std::string& path);
// .Day .Hour .Minute .Channel .Param .Value .Enable, and the event number as a line
// "<path>.number value=E" (an integer of the event, not a parameter).
void Walk(Visitor& v, CSingleScene& b, const std::string& path);
// .name .Number .Active .entry[e]
void Walk(Visitor& v, CScene& b, const std::string& path);
// .On .Program .Hour .Minute .Day .Month .Year .scene[k]
void Walk(Visitor& v, CAse& b, const std::string& path);

// An array member: element i under "<path>[i]".
template <class T, size_t N>
void Walk(Visitor& v, T (&a)[N], const std::string& path) {
    for (size_t i = 0; i < N; ++i) Walk(v, a[i], Idx(path, int(i)));
}

// The members of a block described by its rows (model/blocks/parts.h), each under its key. The
// blocks' own walkers must be declared above.
template <class C, class Parts>
void WalkMembers(Visitor& v, C& c, const Parts& parts, const std::string& path) {
    zparts::ForEach(parts, [&](const auto& r) { Walk(v, c.*r.member, path + "." + r.name); });
}

// Its block record, then its members.
template <class C, class Parts>
void WalkParts(Visitor& v, C& c, const Parts& parts, const std::string& path) {
    if constexpr (zparts::Counted<C>::value)
        v.Block(path, c.global, c.graph, c.count);
    else
        v.Block(path, c.global, c.graph, -1);
    WalkMembers(v, c, parts, path);
}

// A family's configuration block: its record, the name, the password (never shown) and the
// parameters under their keys in table order.
template <class Config, size_t N>
void WalkConfig(Visitor& v, Config& c, const char* const (&keys)[N], const std::string& p) {
    static_assert(N == Config::kParams, "one key per parameter");
    v.Block(p, c.global, c.graph, -1);
    Walk(v, c.name, p + ".name");
    v.Text(p + ".pwd", c.pwd.vscp, c.pwd.global, c.pwd.pwd, c.pwd.length, true);
    for (size_t i = 0; i < N; ++i) v.Param(p + "." + keys[i], c.param[i]);
}

// "<path> factory=F user=U current=C", then "<path>.entry[N] name="..." state=S type=T" per entry.
void WalkPresets(Visitor& v, const std::string& path, int32_t factory, int32_t user, int32_t current,
                 const CSinglePrst* entries, int count);

template <class Table>
void WalkPresets(Visitor& v, const std::string& path, const Table& t) {
    WalkPresets(v, path, t.factoryCount, t.userCount, t.currentIndex, t.entries, Table::kEntries);
}

// What every family's device data begins with: "device virt=V inputs=I outputs=O".
template <class Data>
void WalkDeviceLine(Visitor& v, const Data& d) {
    v.Other("device", "virt=" + std::to_string(d.isVirtual) + " inputs=" + std::to_string(d.inputCount) +
                          " outputs=" + std::to_string(d.outputCount));
}

// The current preset: preset.name, preset.state, preset.type.
template <class Data>
void WalkPresetState(Visitor& v, Data& d) {
    Walk(v, d.presetName, "preset.name");
    v.Param("preset.state", d.presetState);
    v.Param("preset.type", d.presetType);
}

// 12 characters in quotes as the dump writes them.
std::string QuoteText(const uint8_t* chars12);

// Dump lines, one per block record, parameter, text and other line, in walk order:
//   <path> page=0xPPPP reg=R size=S virt=V show=S edit=E level=L min=N max=X spare=P[ vspare=A,B,C] value=W
//   <path> block virt=V show=S edit=E level=L min=N max=X spare=P graph=S,C,T,B[ count=N]
//   <path> page=.. reg=.. size=.. virt=.. show=.. edit=.. level=.. min=.. max=.. spare=.. text="..."|text=**** length=N
//   <path> <other fields>
class Dumper : public Visitor {
public:
    std::string out;
    void Block(const std::string& path, CGlobalInfo& g, CGraphInfo& gi, int32_t count) override;
    void Param(const std::string& path, CBaseData& p) override;
    void Text(const std::string& path, CVscpInfo& v, CGlobalInfo& g, uint8_t* chars, int32_t length,
              bool secret) override;
    void Other(const std::string& path, const std::string& fields) override;

private:
    void Address(const CVscpInfo& v, const CGlobalInfo& g);
};

// The dump of anything a Walk overload takes.
template <class T>
std::string Dump(const T& x, const std::string& path) {
    Dumper d;
    Walk(d, const_cast<T&>(x), path);
    return d.out;
}

}  // namespace tmpl
