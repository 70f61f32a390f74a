// SPDX-License-Identifier: MIT
// The operations of a block or composite, written once over its rows (model/blocks/parts.h). It has
// `global` and `graph` (and `count` where its head files one) and the members its rows name;
// its own methods call these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/partblock.h"
#include "model/blocks/parts.h"

class CAse;
class CXover;

namespace zparts {

// ---- what differs by member kind: a parameter, name or cross-over is handled here, any
// other block by its own methods; an array member element by element.

template <class B>
void AssignOne(B& dst, const B& src) { dst.Assign(src); }
// From a template: nothing when null; an array member from as many elements.
template <class B>
void GiveOne(B& dst, const B* src) {
    if (src) dst.Assign(*src);
}
template <class B>
void SaveOne(const B& b, wxOutputStream& os) { b.Save(os); }
// A member block is read in place, since what holds it is read into a copy already or has been
// checked (copying at every level cost more than the reading), unless it has a Load of its own:
// that one keeps what the plain form does not (a scene its entry numbers).
template <class B, class = void>
struct ReadsInPlace : std::false_type {};
template <class B>
using PlainLoad = std::is_same<decltype(&B::Load), bool (TPartBlock<B>::*)(wxInputStream&)>;
template <class B>
struct ReadsInPlace<B, std::enable_if_t<PlainLoad<B>::value>> : std::true_type {};
template <class B>
bool ReadOne(B& b, wxInputStream& is) {
    if constexpr (ReadsInPlace<B>::value)
        return b.ReadInPlace(is);
    else
        return b.Load(is);
}
// Passes over a member's form: a parameter, name or block by its own Skip.
template <class B>
struct SkipPart {
    static bool Skip(zbin::Skipper& s) { return B::Skip(s); }
};
template <class T, size_t N>
struct SkipPart<T[N]> {
    static bool Skip(zbin::Skipper& s) {
        for (size_t i = 0; i < N; ++i)
            if (!SkipPart<T>::Skip(s)) return false;
        return true;
    }
};

inline void SetVirtualOne(CBaseData& p, uint8_t flag) { p.global.isVirtual = flag; }
inline void SetVirtualOne(CBaseName& n, uint8_t flag) { n.global.isVirtual = flag; }
template <class B>
void SetVirtualOne(B& b, uint8_t flag) { b.SetVirtual(flag); }

// A loaded name keeps all its characters; a loaded schedule its scene names.
inline void TakeOne(CBaseName& dst, const CBaseName& src) { dst.AssignAll(src); }
void TakeOne(CAse& dst, const CAse& src);
template <class B>
void TakeOne(B& dst, const B& src) { dst.Assign(src); }

// The name fills the first three words; the cross-over its two cells, one word each.
inline void PackOne(const CBaseName& n, uint32_t* w) { zblock::NameToWords(n, w); }
inline void UnpackOne(CBaseName& n, const uint32_t* w) { zblock::WordsToName(w, n); }
void PackOne(const CXover& x, uint32_t* w);
void UnpackOne(CXover& x, const uint32_t* w);
template <class B>
void PackOne(const B& b, uint32_t* w) { b.PackWords(w); }
template <class B>
void UnpackOne(B& b, const uint32_t* w) { b.UnpackWords(w); }

// Blocks without the operation: no row asks them for it (Consistent).
template <class B>
auto ApplyOne(B& b, const VscpEvent* ev, int) -> decltype(b.ApplyWrite(ev)) { b.ApplyWrite(ev); }
template <class B>
void ApplyOne(B&, const VscpEvent*, long) {}
template <class B>
auto MatchOne(const B& b, uint8_t* r, int) -> decltype(b.MatchRegister(r)) { return b.MatchRegister(r); }
template <class B>
bool MatchOne(const B&, uint8_t*, long) { return false; }
inline void CopyOne(CBaseData& p, const CBaseData& o, int) { p.CopyValue(o); }
template <class B>
auto CopyOne(B& b, const B& o, int) -> decltype(b.CopyValues(o)) { b.CopyValues(o); }
template <class B>
void CopyOne(B&, const B&, long) {}

template <class T, size_t N>
void AssignOne(T (&dst)[N], const T (&src)[N]) {
    for (size_t i = 0; i < N; ++i) AssignOne(dst[i], src[i]);
}
template <class T, size_t N>
void GiveOne(T (&dst)[N], const T* src) {
    if (src)
        for (size_t i = 0; i < N; ++i) dst[i].Assign(src[i]);
}
template <class T, size_t N>
void SaveOne(const T (&a)[N], wxOutputStream& os) {
    for (const T& x : a) SaveOne(x, os);
}
template <class T, size_t N>
bool ReadOne(T (&a)[N], wxInputStream& is) {
    for (T& x : a)
        if (!ReadOne(x, is)) return false;
    return true;
}
template <class T, size_t N>
void SetVirtualOne(T (&a)[N], uint8_t flag) {
    for (T& x : a) SetVirtualOne(x, flag);
}
template <class T, size_t N>
void TakeOne(T (&dst)[N], const T (&src)[N]) {
    for (size_t i = 0; i < N; ++i) TakeOne(dst[i], src[i]);
}
template <class T, size_t N>
bool MatchOne(const T (&a)[N], uint8_t* r, int) {
    for (const T& x : a)
        if (MatchOne(x, r, 0)) return true;
    return false;
}
template <class T, size_t N>
void CopyOne(T (&dst)[N], const T (&src)[N], int) {
    for (size_t i = 0; i < N; ++i) CopyOne(dst[i], src[i], 0);
}

// The name and the cross-over write whole lines of their own; any other block one value
// that the composite indents and ends.
void SourceLines(const CBaseName& n, wxTextOutputStream& ts);
void SourceLines(const CXover& x, wxTextOutputStream& ts);
template <class B>
inline constexpr bool kWholeLines = false;
template <>
inline constexpr bool kWholeLines<CBaseName> = true;
template <>
inline constexpr bool kWholeLines<CXover> = true;

// ---- the operations

// The template constructor: the head and one pointer per row in file order, any of them null.
template <class C, class Parts, class... Given>
void Construct(C& c, const Parts& parts, const CGlobalInfo* g, const CGraphInfo* gi, const Given*... given) {
    if (g) c.global.Assign(*g);
    if (gi) c.graph.Assign(*gi);
    parts.Apply([&](const auto&... r) {
        static_assert(sizeof...(r) == sizeof...(given), "one pointer per row");
        (GiveOne(c.*r.member, given), ...);
    });
}

// The head: rules, placement and the count where there is one.
template <class C>
void AssignHead(C& c, const C& o) {
    c.global.Assign(o.global);
    c.graph.Assign(o.graph);
    if constexpr (Counted<C>::value) c.count = o.count;
}

template <class C, class Parts>
void Assign(C& c, const C& o, const Parts& parts) {
    AssignHead(c, o);
    ForEach(parts, [&](const auto& r) { AssignOne(c.*r.member, o.*r.member); });
}

template <class C, class Parts>
void SetVirtual(C& c, uint8_t flag, const Parts& parts) {
    c.global.isVirtual = flag;
    ForEach(parts, [&](const auto& r) { SetVirtualOne(c.*r.member, flag); });
}

// A block of parameters only (no name, no inner block, no count) goes through the stream as one
// run of bytes, not as its head and then each parameter: most blocks are such, and the stream's
// work for each call cost more than the fields. The run's size, or 0 for any other block.
template <class B>
struct ParamsIn : std::integral_constant<size_t, 0> {};
template <>
struct ParamsIn<CBaseData> : std::integral_constant<size_t, 1> {};
template <size_t N>
struct ParamsIn<CBaseData[N]> : std::integral_constant<size_t, N> {};
template <class C, class Table>
struct PlainForm : std::integral_constant<size_t, 0> {};
template <class C, size_t... I, class... R>
struct PlainForm<C, TableOf<std::index_sequence<I...>, R...>>
    : std::integral_constant<size_t, !Counted<C>::value && ((ParamsIn<typename R::Block>::value > 0) && ...)
                                         ? zblock::kHeadFileSize +
                                               (ParamsIn<typename R::Block>::value + ...) * CBaseData::kFileSize
                                         : 0> {};
inline void PackParams(const CBaseData& p, uint8_t*& at) {
    p.PackFile(at);
    at += CBaseData::kFileSize;
}
template <size_t N>
void PackParams(const CBaseData (&a)[N], uint8_t*& at) {
    for (const CBaseData& p : a) PackParams(p, at);
}
inline void UnpackParams(CBaseData& p, const uint8_t*& at) {
    p.UnpackFile(at);
    at += CBaseData::kFileSize;
}
template <size_t N>
void UnpackParams(CBaseData (&a)[N], const uint8_t*& at) {
    for (CBaseData& p : a) UnpackParams(p, at);
}

template <class C, class Parts>
void Save(const C& c, wxOutputStream& os, const Parts& parts) {
    constexpr size_t plain = PlainForm<C, std::decay_t<Parts>>::value;
    if constexpr (plain > 0) {
        uint8_t b[plain];
        zblock::PackHead(b, c.global, c.graph);
        uint8_t* at = b + zblock::kHeadFileSize;
        ForEach(parts, [&](const auto& r) { PackParams(c.*r.member, at); });
        zbin::PutBytes(os, b, plain);
    } else {
        if constexpr (Counted<C>::value)
            zblock::SaveHead(os, c.global, c.graph, c.count);
        else
            zblock::SaveHead(os, c.global, c.graph);
        ForEach(parts, [&](const auto& r) { SaveOne(c.*r.member, os); });
    }
}

// Reads the file form into t; false at the first part that cannot be read.
template <class C, class Parts>
bool Read(C& t, wxInputStream& is, const Parts& parts) {
    constexpr size_t plain = PlainForm<C, std::decay_t<Parts>>::value;
    if constexpr (plain > 0) {
        uint8_t b[plain];
        if (!zbin::GetBytes(is, b, plain)) return false;
        zblock::UnpackHead(b, t.global, t.graph);
        const uint8_t* at = b + zblock::kHeadFileSize;
        ForEach(parts, [&](const auto& r) { UnpackParams(t.*r.member, at); });
        return true;
    } else {
        if constexpr (Counted<C>::value) {
            if (!zblock::LoadHead(is, t.global, t.graph, t.count) || t.count < 0 || t.count > CountLimit(parts))
                return false;
        } else if (!zblock::LoadHead(is, t.global, t.graph)) {
            return false;
        }
        return parts.Apply([&](const auto&... r) { return (ReadOne(t.*r.member, is) && ...); });
    }
}

// Passes over the file form as Read reads it, refusing the same counts; keeps nothing.
template <class C, class Parts>
bool Skip(zbin::Skipper& s, const Parts& parts) {
    if constexpr (Counted<C>::value) {
        int32_t count;
        if (!zblock::SkipHead(s, count) || count < 0 || count > CountLimit(parts)) return false;
    } else {
        zblock::SkipHead(s);
    }
    return parts.Apply(
        [&](const auto&... r) { return (SkipPart<typename std::decay_t<decltype(r)>::Block>::Skip(s) && ...); });
}

// Takes over what Read read.
template <class C, class Parts>
void Take(C& c, const C& t, const Parts& parts) {
    AssignHead(c, t);
    ForEach(parts, [&](const auto& r) { TakeOne(c.*r.member, t.*r.member); });
}

// Nothing changes unless the whole form was read.
template <class C, class Parts>
bool Load(C& c, wxInputStream& is, const Parts& parts) {
    C t(c);
    if (!Read(t, is, parts)) return false;
    Take(c, t, parts);
    return true;
}

template <class C, class Parts>
void PackWords(const C& c, uint32_t* w, const Parts& parts) {
    ForEach(parts, [&](const auto& r) {
        if (r.word >= 0) PackOne(c.*r.member, w + r.word);
    });
}

template <class C, class Parts>
void UnpackWords(C& c, const uint32_t* w, const Parts& parts) {
    ForEach(parts, [&](const auto& r) {
        if (r.word >= 0) UnpackOne(c.*r.member, w + r.word);
    });
}

// The page kind of a write (data byte 2); -1 when the event is too short.
int PageKind(const VscpEvent* ev);

template <class C, class Parts>
void ApplyWrite(C& c, const VscpEvent* ev, const Parts& parts) {
    const int kind = PageKind(ev);
    if (kind < 0) return;
    ForEach(parts, [&](const auto& r) {
        if (r.page == kind) ApplyOne(c.*r.member, ev, 0);
    });
}

// The first matching member in file order.
template <class C, class Parts>
bool MatchRegister(const C& c, uint8_t* record, const Parts& parts) {
    return parts.Apply(
        [&](const auto&... r) { return (((r.use & kMatch) && MatchOne(c.*r.member, record, 0)) || ...); });
}

template <class C, class Parts>
void CopyValues(C& c, const C& o, const Parts& parts) {
    ForEach(parts, [&](const auto& r) {
        if (r.use & kCopy) CopyOne(c.*r.member, o.*r.member, 0);
    });
}

// The rows with a C-source place, in that order: each block's value on a line of its own,
// separated by commas; a name or cross-over as its own lines.
template <class C, class Parts>
void WriteCSource(const C& c, wxTextOutputStream& ts, const Parts& parts) {
    int count = 0;
    ForEach(parts, [&](const auto& r) { count += r.source >= 0 ? 1 : 0; });
    for (int k = 0; k < count; ++k)
        ForEach(parts, [&](const auto& r) {
            if (r.source != k) return;
            using B = typename std::decay_t<decltype(r)>::Block;
            if constexpr (kWholeLines<B>) {
                SourceLines(c.*r.member, ts);
            } else {
                ts << "\t\t\t\t";
                (c.*r.member).WriteCSource(ts);
                ts << (k + 1 < count ? ",\n" : "\n");
            }
        });
}

}  // namespace zparts
