// SPDX-License-Identifier: MIT
#include "widgets/drawn_faces.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/window.h>

#include "widgets/theme_caches.h"

namespace zwxfaces {

namespace {

struct Face {
    wxBitmap picture;
    unsigned long used = 0;  // the paint that last showed it
};

struct Hash {
    size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
};

using FaceMap = std::unordered_map<wxString, Face, Hash>;

FaceMap& Faces() {
    static FaceMap faces;
    static const bool watched = (zwxtheme::OnChange([] { faces.clear(); }), true);
    (void)watched;
    return faces;
}

// Values and looks come and go (other units, colour schemes, fonts): past this many pictures
// the half shown least lately goes, so that the dialogs open now keep theirs.
constexpr size_t kMostFaces = 2048;

void MakeRoom(FaceMap& faces) {
    if (faces.size() < kMostFaces) return;
    std::vector<unsigned long> uses;
    uses.reserve(faces.size());
    for (const auto& f : faces) uses.push_back(f.second.used);
    std::nth_element(uses.begin(), uses.begin() + long(uses.size() / 2), uses.end());
    const unsigned long median = uses[uses.size() / 2];
    for (auto it = faces.begin(); it != faces.end();) it = it->second.used <= median ? faces.erase(it) : std::next(it);
}

// A picture of `size` with `draw` drawn on it as on the window's DC `like`.
wxBitmap Draw(wxWindow& window, wxGraphicsContext& like, const wxSize& size, const std::function<void(wxDC&)>& draw) {
    wxBitmap picture(size, 24);
    wxMemoryDC dc(picture);
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        gc->EnableOffset(like.OffsetEnabled());
        gc->SetAntialiasMode(like.GetAntialiasMode());
        gc->SetInterpolationQuality(like.GetInterpolationQuality());
    }
    dc.SetFont(window.GetFont());
    draw(dc);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

}  // namespace

wxString KeyOf(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString("-"); }

wxString KeyOf(const wxColour& colour) { return colour.IsOk() ? wxString::Format("%08x", colour.GetRGBA()) : "-"; }

namespace {

// The picture `full` names, drawn by `make` at its first use.
const wxBitmap& Find(const wxString& full, const std::function<wxBitmap()>& make) {
    auto& faces = Faces();
    auto found = faces.find(full);
    if (found == faces.end()) {
        MakeRoom(faces);
        found = faces.emplace(full, Face{make()}).first;
    }
    static unsigned long paints = 0;
    found->second.used = ++paints;
    return found->second.picture;
}

wxString Prefix(const wxSize& size, wxGraphicsContext& gc) {
    return wxString::Format("%d %d %d %d ", size.x, size.y, gc.OffsetEnabled() ? 1 : 0, int(gc.GetAntialiasMode()));
}

wxSize& CheckBoxSize() {
    static wxSize size;  // as the look gives it; asked of the theme once per look
    static const bool watched = (zwxtheme::OnChange([] { size = wxSize(); }), true);
    (void)watched;
    return size;
}

}  // namespace

void Paint(wxWindow& window, wxDC& target, const wxString& key, const wxSize& size,
           const std::function<void(wxDC&)>& draw) {
    wxGraphicsContext* gc = target.GetGraphicsContext();
    if (!gc || size.x <= 0 || size.y <= 0) {
        draw(target);
        return;
    }
    target.DrawBitmap(Find(Prefix(size, *gc) + key, [&] { return Draw(window, *gc, size, draw); }), 0, 0);
}

void PaintPart(wxWindow& window, wxDC& target, const wxString& key, const wxRect& box, const wxColour& under,
               const std::function<void(wxDC&, const wxRect&)>& draw) {
    wxGraphicsContext* gc = target.GetGraphicsContext();
    const wxSize size = box.GetSize();
    if (!gc || size.x <= 0 || size.y <= 0) {
        draw(target, box);
        return;
    }
    const wxBitmap& face = Find("part " + Prefix(size, *gc) + KeyOf(under) + ' ' + key, [&] {
        return Draw(window, *gc, size, [&](wxDC& dc) {
            dc.SetBackground(wxBrush(under));
            dc.Clear();
            draw(dc, wxRect(size));
        });
    });
    target.DrawBitmap(face, box.GetPosition());
}

void PaintCheckBox(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags) {
    wxSize& check = CheckBoxSize();
    if (check == wxSize()) check = wxRendererNative::Get().GetCheckBoxSize(&window);
    // The whole cell: the theme draws shadows past the box.
    PaintPart(window, target, wxString::Format("check %d", flags), cell, under,
              [&window, flags, check](wxDC& dc, const wxRect& r) {
                  const wxPoint at = r.GetPosition() + wxPoint((r.width - check.x) / 2, (r.height - check.y) / 2);
                  wxRendererNative::Get().DrawCheckBox(&window, dc, wxRect(at, check), flags);
              });
}

}  // namespace zwxfaces
