// SPDX-License-Identifier: MIT
#include "widgets/drawn_faces.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/window.h>

#include "platform/native.h"
#include "widgets/theme_caches.h"

namespace zwxfaces {

namespace {

struct Surface {
    cairo_surface_t* handle = nullptr;
    unsigned long used = 0;  // the paint that last showed it
    explicit Surface(cairo_surface_t* h) : handle(h) {}
    ~Surface() { native::FreeSurface(handle); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

struct Hash {
    size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
};

using FaceMap = std::unordered_map<wxString, std::unique_ptr<Surface>, Hash>;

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
    for (const auto& f : faces) uses.push_back(f.second->used);
    std::nth_element(uses.begin(), uses.begin() + long(uses.size() / 2), uses.end());
    const unsigned long median = uses[uses.size() / 2];
    for (auto it = faces.begin(); it != faces.end();) it = it->second->used <= median ? faces.erase(it) : std::next(it);
}

// A picture of the display's kind for `window`, with `draw` drawn on it as on the window's DC.
cairo_surface_t* Draw(wxWindow& window, wxGraphicsContext& like, const wxSize& size,
                      const std::function<void(wxDC&)>& draw) {
    cairo_surface_t* surface = native::NewSurface(window, size);
    if (!surface) return nullptr;
    cairo_t* cr = native::DrawOn(surface);
    wxGraphicsContext* gc = wxGraphicsContext::CreateFromNative(cr);
    if (!gc) {
        native::EndDrawing(cr);
        native::FreeSurface(surface);
        return nullptr;
    }
    gc->EnableOffset(like.OffsetEnabled());
    gc->SetAntialiasMode(like.GetAntialiasMode());
    gc->SetInterpolationQuality(like.GetInterpolationQuality());
    {
        wxGCDC dc(gc);
        dc.SetFont(window.GetFont());
        draw(dc);
    }
    native::EndDrawing(cr);
    return surface;
}

}  // namespace

wxString KeyOf(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString("-"); }

wxString KeyOf(const wxColour& colour) { return colour.IsOk() ? wxString::Format("%08x", colour.GetRGBA()) : "-"; }

namespace {

// The picture `full` names, drawn by `make` at its first use; null where none can be made.
Surface* Find(const wxString& full, const std::function<cairo_surface_t*()>& make) {
    auto& faces = Faces();
    auto found = faces.find(full);
    if (found == faces.end()) {
        cairo_surface_t* surface = make();
        if (!surface) return nullptr;
        MakeRoom(faces);
        found = faces.emplace(full, std::make_unique<Surface>(surface)).first;
    }
    static unsigned long paints = 0;
    found->second->used = ++paints;
    return found->second.get();
}

void Copy(wxGraphicsContext& gc, const Surface& face, const wxPoint& at) {
    gc.Flush();
    native::PaintSurface(static_cast<cairo_t*>(gc.GetNativeContext()), face.handle, at);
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
    if (!gc || !gc->GetNativeContext() || size.x <= 0 || size.y <= 0) {
        draw(target);
        return;
    }
    const Surface* face = Find(Prefix(size, *gc) + key, [&] { return Draw(window, *gc, size, draw); });
    if (!face) {
        draw(target);
        return;
    }
    Copy(*gc, *face, wxPoint(0, 0));
}

void PaintPart(wxWindow& window, wxDC& target, const wxString& key, const wxRect& box, const wxColour& under,
               const std::function<void(wxDC&, const wxRect&)>& draw) {
    wxGraphicsContext* gc = target.GetGraphicsContext();
    const wxSize size = box.GetSize();
    if (!gc || !gc->GetNativeContext() || size.x <= 0 || size.y <= 0) {
        draw(target, box);
        return;
    }
    const Surface* face = Find("part " + Prefix(size, *gc) + KeyOf(under) + ' ' + key, [&] {
        return Draw(window, *gc, size, [&](wxDC& dc) {
            dc.SetBackground(wxBrush(under));
            dc.Clear();
            draw(dc, wxRect(size));
        });
    });
    if (!face) {
        draw(target, box);
        return;
    }
    Copy(*gc, *face, box.GetPosition());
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
