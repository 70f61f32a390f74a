// SPDX-License-Identifier: MIT
// The scrambled character words of the options and vendor files: one 32-bit little-endian word per
// character, the character plus the fixed offset in the low byte, random filler above it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <wx/stream.h>

namespace zscramble {

void PutChars(wxOutputStream& os, const uint8_t* chars, size_t n);
// False on a short stream.
bool GetChars(wxInputStream& is, uint8_t* chars, size_t n);

}  // namespace zscramble
