// SPDX-License-Identifier: MIT
// Two pictures compiled into the program (tools/art draws them at build time): the two forms of
// one drawing, chosen by a flag.
#pragma once

class wxBitmap;

namespace ZwxArt {

struct EmbeddedPngPair {
    const unsigned char* data[2];
    unsigned size[2];
    // The first or the second picture, decoded once; empty when unreadable.
    wxBitmap Picture(bool second) const;
};

}  // namespace ZwxArt
