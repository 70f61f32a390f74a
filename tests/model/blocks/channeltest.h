// SPDX-License-Identifier: MIT
// Channel records of the preset dumps as bytes, for tests written from the documented layouts.
#pragma once
#include <vector>
#include "model/files/binstream.h"
#include "tests/model/blocks/blocktest.h"

// The packed record of a channel, as the dump holds it: packed into a cleared buffer, as the
// device data packs it (packing keeps the bits of no field).
template <class Ch>
Bytes Record(const Ch& ch) {
    std::vector<uint32_t> w(Ch::kWords, 0);
    ch.PackWords(w.data());
    Bytes b(4 * w.size());
    for (size_t i = 0; i < w.size(); ++i) zbin::SetWordAt(&b[4 * i], w[i]);
    return b;
}

template <class Ch>
void Unpack(Ch& ch, const Bytes& b) {
    std::vector<uint32_t> w(Ch::kWords);
    for (size_t i = 0; i < w.size(); ++i) w[i] = zbin::WordAt(&b[4 * i]);
    ch.UnpackWords(w.data());
}

// The words of one block as bytes, to find it at its offset in a channel record.
template <class B>
Bytes BlockBytes(const B& block, int words) {
    std::vector<uint32_t> w(size_t(words), 0);
    block.PackWords(w.data());
    Bytes b(4 * w.size());
    for (size_t i = 0; i < w.size(); ++i) zbin::SetWordAt(&b[4 * i], w[i]);
    return b;
}

inline Bytes Slice(const Bytes& b, size_t at, size_t n) {
    return Bytes(b.begin() + long(at), b.begin() + long(at + n));
}
