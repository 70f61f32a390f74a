// SPDX-License-Identifier: MIT
// What the families' page-1 configuration blocks share: the 40-byte dump (name, password and
// bit fields in words 24..36), the name and password arriving four characters per register,
// and matching a group record against the parameters in table order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/blockops.h"
#include "model/latin1.h"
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

// What sets one family's block apart: where each parameter sits in the dump, and which of
// them the file form and linked devices carry.
struct Layout {
    const Field* fields;  // one per parameter
    const int* fileParams;
    int fileCount;
    const int* shared;
    int sharedCount;
};
// One field per parameter: MakeLayout<C::kParams>(...).
template <int N, size_t F, size_t S>
constexpr Layout MakeLayout(const Field (&fields)[N], const int (&file)[F], const int (&shared)[S]) {
    static_assert(F <= size_t(N), "the file form lists each parameter once at most");
    return {fields, file, int(F), shared, int(S)};
}

// A value the device reports in its status word: the parameter, its low bit and width.
struct StatusField {
    int param;
    unsigned bit, width;
};
template <size_t S>
void ApplyStatus(CBaseData* params, const StatusField (&fields)[S], uint32_t word) {
    for (const StatusField& f : fields) params[f.param].value = zbin::UnpackField(word, f.bit, f.width);
}

// Every family keeps its group here.
constexpr int kGroupParam = 2;

// A register write into the parameter of that register; the last one where two share it
// (the amplifier's register 37 sets the channels 3-4 overload, as the device does). The
// release (register 25) is the device's own; the preset location (register 45) takes both
// value bytes.
void ApplyParamWrite(const VscpEvent* ev, const uint8_t* registers, CBaseData* params, int count);

// The first parameter that matches, in table order; the record's value is clamped into it.
bool Match(const CBaseData* params, int count, uint8_t* record);

}  // namespace zconfig

// What a family's configuration block holds alike: rules, placement, the device's name and
// password and N parameters in the family's table order. C names its page-1 register per
// parameter (`kRegisters`) and its layout (`kLayout`); every operation reads those.
template <class C, int N>
class TConfigBlock {
public:
    static constexpr int kParams = N;
    static constexpr int kDumpSize = zconfig::kDumpSize;

    CGlobalInfo global;
    CGraphInfo graph;
    CBaseName name;
    CBasePwd pwd;
    CBaseData param[N];

    TConfigBlock() = default;
    // The template constructor: any argument may be null; `params` holds N pointers in index
    // order, any of them null.
    TConfigBlock(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CBasePwd* pw,
                 const CBaseData* const* params) {
        SetBlock(g, gi, nm, pw, params);
    }

    // Copies everything except the receive buffer.
    void Assign(const C& o) {
        const TConfigBlock& b = o;
        SetBlock(&b.global, &b.graph, &b.name, &b.pwd, nullptr);
        for (int i = 0; i < N; ++i) param[i].Assign(b.param[i]);
    }
    void SetVirtual(uint8_t flag) {
        global.isVirtual = flag;
        name.global.isVirtual = flag;
        pwd.global.isVirtual = flag;
        for (auto& p : param) p.global.isVirtual = flag;
    }
    wxString GetDeviceName() const { return zlatin1::FromBytes(name.text, CBaseName::kChars); }
    wxString GetPassword() const { return zlatin1::FromBytes(pwd.pwd, CBasePwd::kChars); }
    bool MatchRegister(uint8_t* record) const { return zconfig::Match(param, N, record); }

    // The file form: the head, then the parameters the layout files, in that order.
    void Save(wxOutputStream& os) const {
        const zconfig::Layout& l = C::kLayout;
        zblock::SaveHead(os, global, graph);
        for (int k = 0; k < l.fileCount; ++k) param[l.fileParams[k]].Save(os);
    }
    // Takes head and values only when the whole form was read.
    bool Load(wxInputStream& is) {
        const zconfig::Layout& l = C::kLayout;
        CGlobalInfo g;
        CGraphInfo gi;
        if (!zblock::LoadHead(is, g, gi)) return false;
        CBaseData p;  // only its value is read
        int32_t values[N];
        for (int k = 0; k < l.fileCount; ++k) {
            if (!p.Load(is)) return false;
            values[k] = p.value;
        }
        global.Assign(g);
        graph.Assign(gi);
        for (int k = 0; k < l.fileCount; ++k) param[l.fileParams[k]].value = values[k];
        return true;
    }
    // Passes over the file form as Load reads it.
    static bool Skip(zbin::Skipper& s) {
        zblock::SkipHead(s);
        for (int k = 0; k < C::kLayout.fileCount; ++k) CBaseData::Skip(s);
        return true;
    }

    void PackConfig(uint8_t* out) const { zconfig::Pack(name, pwd, param, C::kLayout.fields, N, out); }  // kDumpSize
    // A group above 32 names no group.
    void UnpackConfig(const uint8_t* in) {
        zconfig::Unpack(name, pwd, param, C::kLayout.fields, N, in);
        param[zconfig::kGroupParam].value = zconfig::BoundedGroup(param[zconfig::kGroupParam].value);
    }
    // Only what linked devices share (the layout's shared parameters).
    void UnpackSharedConfig(const uint8_t* in) {
        const zconfig::Layout& l = C::kLayout;
        zconfig::UnpackSome(param, l.fields, l.shared, l.sharedCount, in);
    }
    // A page-1 register write reported by the device.
    void ApplyWrite(const VscpEvent* ev) {
        if (!zconfig::ApplyNameWrite(ev, m_words, name, pwd)) zconfig::ApplyParamWrite(ev, C::kRegisters, param, N);
    }

    // By the family's own index only.
    template <class I>
    int32_t Value(I i) const {
        static_assert(std::is_same<I, typename C::Index>::value, "an index of this family");
        return param[i].value;
    }
    template <class I>
    void SetValue(I i, int32_t v) {
        static_assert(std::is_same<I, typename C::Index>::value, "an index of this family");
        param[i].value = v;
    }

private:
    void SetBlock(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CBasePwd* pw,
                  const CBaseData* const* params) {
        if (g) global.Assign(*g);
        if (gi) graph.Assign(*gi);
        if (nm) name.Assign(*nm);
        if (pw) pwd.Assign(*pw);
        if (params)
            for (int i = 0; i < N; ++i)
                if (params[i]) param[i].Assign(*params[i]);
    }

    // Name and password words, four characters each, held until the last one arrives.
    uint32_t m_words[6] = {};
};
