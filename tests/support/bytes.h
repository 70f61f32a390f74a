// SPDX-License-Identifier: MIT
// Byte helpers for tests written from documented record layouts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/mstream.h>

using Bytes = std::vector<uint8_t>;

inline Bytes StreamBytes(wxMemoryOutputStream& out) {
    Bytes b(out.GetSize());
    if (!b.empty()) out.CopyTo(b.data(), b.size());
    return b;
}

inline std::string Hex(const Bytes& b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i) s += ' ';
        s += d[b[i] >> 4];
        s += d[b[i] & 15];
    }
    return s;
}

// Overwrites the four bytes at `at` with v, low byte first; out of range throws.
inline void PutLE32(Bytes& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b.at(at + i) = uint8_t(v >> (8 * i));
}

inline Bytes LE32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}
