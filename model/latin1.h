// Names travel one byte per character (Latin-1 both ways); never decode them with the locale.
#pragma once
#include <string>
#include <wx/string.h>

namespace zlatin1 {

inline wxString FromBytes(const char* p, size_t n) {
    wxString s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i) s.append(1, wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(p[i]))));
    return s;
}
inline wxString FromBytes(const std::string& b) { return FromBytes(b.data(), b.size()); }

// Keeps the low 8 bits of each character.
inline std::string ToBytes(const wxString& s) {
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it)
        out.push_back(static_cast<char>(static_cast<unsigned>((*it).GetValue()) & 0xFFu));
    return out;
}

}  // namespace zlatin1
