// SPDX-License-Identifier: MIT
// Texts in the settings records: int32 character count, then one byte per character (low 8 bits).
#pragma once
#include <cstdint>
#include <vector>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/files/binstream.h"

namespace zbin {

// Longest text a reader accepts; a larger count marks the record as bad.
constexpr int32_t kMaxByteString = 4096;

inline void WriteByteString(wxOutputStream& s, const wxString& text) {
    PutI32(s, int32_t(text.length()));
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        PutU8(s, uint8_t(static_cast<unsigned>((*it).GetValue()) & 0xFFu));
}

// False on a short stream or a count outside 0..maxLen; text is left unchanged then.
inline bool ReadByteString(wxInputStream& s, wxString& text, int32_t maxLen = kMaxByteString) {
    int32_t n;
    if (!GetI32(s, n) || n < 0 || n > maxLen) return false;
    std::vector<uint8_t> b(size_t(n) + 1);
    if (!GetBytes(s, b.data(), size_t(n))) return false;
    wxString r;
    r.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) r.append(1, wxUniChar(unsigned(b[size_t(i)])));
    text = r;
    return true;
}

}  // namespace zbin
