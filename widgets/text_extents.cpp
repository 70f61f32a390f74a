// SPDX-License-Identifier: MIT
#include "widgets/text_extents.h"

#include <typeinfo>
#include <unordered_map>
#include <wx/dc.h>
#include <wx/window.h>

namespace zwxtext {

namespace {

// Looks text sizes up in two separate maps, one for windows and one for DCs, and measures only on
// a miss. Both functions join the font's description and the text into one key, and Remember
// stores the new size and hands it back.
struct Hash {
    size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
};
using Measures = std::unordered_map<wxString, wxSize, Hash>;

// Fonts the user changes leave old measures behind: the map starts again past what any set
// of windows measures.
wxSize Remember(Measures& measured, const wxString& key, const wxSize& extent) {
    // The whole map is emptied before the new size goes in, so the latest one is kept.
    if (measured.size() >= 8192) measured.clear();
    measured.emplace(key, extent);
    return extent;
}

wxString FontKey(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString("-"); }

}  // namespace

wxSize Extent(const wxWindow& window, const wxString& text, const wxFont& font) {
    static Measures measured;
    const wxFont& used = font.IsOk() ? font : window.GetFont();
    const wxString key = FontKey(used) + '\n' + text;
    const auto found = measured.find(key);
    if (found != measured.end()) return found->second;
    int width = 0, height = 0;
    window.GetTextExtent(text, &width, &height, nullptr, nullptr, &used);
    return Remember(measured, key, wxSize(width, height));
}

wxSize Extent(const wxDC& dc, const wxString& text) {
    static Measures measured;
    const wxDCImpl* impl = dc.GetImpl();
    // The implementation's type comes first, so a window's DC and a bitmap's keep separate sizes
    // for one font.
    const wxString key = wxString(impl ? typeid(*impl).name() : "-") + '\n' + FontKey(dc.GetFont()) + '\n' + text;
    const auto found = measured.find(key);
    if (found != measured.end()) return found->second;
    return Remember(measured, key, dc.GetTextExtent(text));
}

}  // namespace zwxtext
