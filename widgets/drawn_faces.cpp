#include "widgets/drawn_faces.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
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

void Paint(wxWindow& window, wxDC& target, const wxString& key, const wxSize& size,
           const std::function<void(wxDC&)>& draw) {
    wxGraphicsContext* gc = target.GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr || size.x <= 0 || size.y <= 0) {
        draw(target);
        return;
    }
    const wxString full = wxString::Format("%d %d %d %d ", size.x, size.y, gc->OffsetEnabled() ? 1 : 0,
                                           int(gc->GetAntialiasMode())) + key;
    auto& faces = Faces();
    auto found = faces.find(full);
    if (found == faces.end()) {
        cairo_surface_t* surface = Draw(window, *gc, size, draw);
        if (!surface) {
            draw(target);
            return;
        }
        MakeRoom(faces);
        found = faces.emplace(full, std::make_unique<Surface>(surface)).first;
    }
    static unsigned long paints = 0;
    found->second->used = ++paints;
    gc->Flush();
    native::PaintSurface(cr, found->second->handle);
}

}  // namespace zwxfaces
