// SPDX-License-Identifier: MIT
// Names travel one byte per character (Latin-1 both ways); never decode them with the locale.
#pragma once
#include <cstdint>
#include <string>
#include <wx/string.h>

namespace zlatin1 {

inline wxString FromBytes(const uint8_t* p, size_t n) {
    wxString s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i) s.append(1, wxUniChar(static_cast<unsigned>(p[i])));
    return s;
}
inline wxString FromBytes(const char* p, size_t n) { return FromBytes(reinterpret_cast<const uint8_t*>(p), n); }
inline wxString FromBytes(const std::string& b) { return FromBytes(b.data(), b.size()); }

// The low 8 bits of each UTF-16 unit, as the devices count characters: a character above
// U+FFFF is a surrogate pair and gives two bytes. At most maxBytes are produced.
inline std::string ToBytes(const wxString& s, size_t maxBytes = std::string::npos) {
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end() && out.size() < maxBytes; ++it) {
        const unsigned c = static_cast<unsigned>((*it).GetValue());
        if (c > 0xFFFFu && c <= 0x10FFFFu) {
            const unsigned v = c - 0x10000u;
            out.push_back(static_cast<char>((0xD800u + (v >> 10)) & 0xFFu));
            if (out.size() < maxBytes) out.push_back(static_cast<char>((0xDC00u + (v & 0x3FFu)) & 0xFFu));
        } else {
            out.push_back(static_cast<char>(c & 0xFFu));
        }
    }
    return out;
}

// Whether a device's 8-bit names can hold `c` (the devices keep the byte, Latin-1 as read back).
inline bool Holds(wxUniChar c) { return c.GetValue() <= 0xFFu; }

// The characters of `s` a device's names cannot hold, each once, in the order they come.
inline wxString Unholdable(const wxString& s) {
    wxString out;
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it)
        if (!Holds(*it) && out.find(*it) == wxString::npos) out.append(1, *it);
    return out;
}

// What the user is told when a name of `what` ("A library file") holds `refused`.
inline wxString RefusalText(const wxString& what, const wxString& refused) {
    return what + " cannot hold these characters of its name: " + refused + "\nPlease choose a name without them.";
}

}  // namespace zlatin1
