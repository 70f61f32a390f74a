// The description of a composite block: one row per member block, in file order, saying what
// every operation needs of it. The operations (model/partops.h) and the dump walkers read the
// same rows, so a member is listed once.
#pragma once
#include <tuple>
#include <utility>

namespace zparts {

// What a member takes part in besides saving, loading, copying and marking virtual.
enum Use : unsigned {
    kMatch = 1,  // searched for the parameter of a linked record
    kCopy = 2,   // copied to the partner of a gang or pair
};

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

// Calls f(row) for every row in file order.
template <class Parts, class F>
void ForEach(const Parts& parts, F&& f) {
    std::apply([&](const auto&... r) { (f(r), ...); }, parts);
}

}  // namespace zparts
