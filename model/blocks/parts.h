// SPDX-License-Identifier: MIT
// The description of a composite block: one row per member block, in file order, saying what
// every operation needs of it. The operations (model/blocks/partops.h) and the dump walkers read
// the same rows, so a member is listed once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <type_traits>
#include <utility>

class CBaseData;
struct VscpEvent;

namespace zparts {

// What a member takes part in besides saving, loading, copying and marking virtual.
enum Use : unsigned {
    kMatch = 1,  // searched for the parameter of a linked record
    kCopy = 2,   // copied to the partner of a gang or pair
};

constexpr unsigned kBoth = kMatch | kCopy;

template <class C, class B>
struct Part {
    using Owner = C;
    using Block = B;
    B C::*member;
    const char* name;  // the dump's key
    int page;          // page kind of the device writes it takes; -1: none
    int word;          // first word in the packed record; -1: not packed
    unsigned use;      // Use flags
    int source;        // place in the C source; -1: not written there
    const char* xml;   // element of the block XML files; null: not written there
};

template <class C, class B>
constexpr Part<C, B> Row(B C::*member, const char* name, int page, int word, unsigned use, int source) {
    return {member, name, page, word, use, source, nullptr};
}

// A parameter or meter of a simple block: saved, copied, matched, walked and (bands) written to
// the block XML files by its row; its register map and bit fields are the block's own.
template <class C, class B>
constexpr Part<C, B> Param(B C::*member, const char* name, unsigned use, const char* xml = nullptr) {
    return {member, name, -1, -1, use, -1, xml};
}

// A table of rows of different member types; flat, so that the many tables stay cheap to
// compile. Apply(f) calls f(row...) with all rows in file order.
template <size_t I, class R>
struct Cell {
    R row;
};
template <class Seq, class... R>
struct TableOf;
template <size_t... I, class... R>
struct TableOf<std::index_sequence<I...>, R...> : Cell<I, R>... {
    constexpr explicit TableOf(R... r) : Cell<I, R>{r}... {}
    template <class F>
    constexpr decltype(auto) Apply(F&& f) const {
        return f(static_cast<const Cell<I, R>&>(*this).row...);
    }
};
template <class... R>
using Table = TableOf<std::index_sequence_for<R...>, R...>;
template <class... R>
constexpr Table<R...> Rows(R... r) {
    return Table<R...>(r...);
}

// Calls f(row) for every row in file order.
template <class Parts, class F>
void ForEach(const Parts& parts, F&& f) {
    parts.Apply([&](const auto&... r) { (f(r), ...); });
}

// A block with a count in its head (the bands, cells or lines in use) files the count with the
// head; it never exceeds the block's array member.
template <class C, class = void>
struct Counted : std::false_type {};
template <class C>
struct Counted<C, std::void_t<decltype(std::declval<C&>().count)>> : std::true_type {};
template <class Parts>
constexpr int CountLimit(const Parts& parts) {
    return parts.Apply([](const auto&... r) {
        int n = 0;
        ((n = std::max(n, int(std::extent<typename std::decay_t<decltype(r)>::Block>::value))), ...);
        return n;
    });
}

// What a member kind can do; a row may ask only that of it (see Consistent).
template <class B, class = void>
struct CanMatch : std::false_type {};
template <class B>
struct CanMatch<B, std::void_t<decltype(std::declval<const B&>().MatchRegister(std::declval<uint8_t*>()))>>
    : std::true_type {};
template <class B, class = void>
struct CanCopy : std::false_type {};
template <class B>
struct CanCopy<B, std::void_t<decltype(std::declval<B&>().CopyValues(std::declval<const B&>()))>> : std::true_type {};
template <>
struct CanCopy<CBaseData, void> : std::true_type {};
template <class T, size_t N>
struct CanMatch<T[N], void> : CanMatch<T> {};
template <class T, size_t N>
struct CanCopy<T[N], void> : CanCopy<T> {};
template <class B, class = void>
struct TakesWrites : std::false_type {};
template <class B>
struct TakesWrites<B, std::void_t<decltype(std::declval<B&>().ApplyWrite(static_cast<const VscpEvent*>(nullptr)))>>
    : std::true_type {};

// True when no row asks a member for an operation its kind lacks: checked where a table is
// defined, so that a row can never be passed over silently.
template <class Parts>
constexpr bool Consistent(const Parts& parts) {
    return parts.Apply([](const auto&... r) {
        return (((!(r.use & kMatch) || CanMatch<typename std::decay_t<decltype(r)>::Block>::value) &&
                 (!(r.use & kCopy) || CanCopy<typename std::decay_t<decltype(r)>::Block>::value) &&
                 (r.page < 0 || TakesWrites<typename std::decay_t<decltype(r)>::Block>::value)) &&
                ...);
    });
}

}  // namespace zparts
