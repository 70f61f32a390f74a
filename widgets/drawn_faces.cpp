#include "widgets/drawn_faces.h"
#include "widgets/toolkit.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/event.h>
#include <wx/graphics.h>
#include <wx/renderer.h>
#include <wx/window.h>

namespace zwxfaces {

namespace {

// The toolkit's drawing calls, found at run time: the program links them through the toolkit,
// whose headers it does not include.
struct Native {
    using WindowOf = void* (*)(void* widget);
    using Similar = void* (*)(void* window, int content, int width, int height);
    using Create = void* (*)(void* surface);
    using Release = void (*)(void*);
    using Source = void (*)(void* cr, void* surface, double x, double y);
    using Status = int (*)(void* surface);
    WindowOf windowOf = nullptr;
    Similar similar = nullptr;
    Create create = nullptr;
    Release destroy = nullptr, surfaceDestroy = nullptr, paint = nullptr, save = nullptr, restore = nullptr;
    Source source = nullptr;
    Status status = nullptr;

    Native() {
        windowOf = ToolkitCall<WindowOf>("gtk_widget_get_window");
        similar = ToolkitCall<Similar>("gdk_window_create_similar_surface");
        create = ToolkitCall<Create>("cairo_create");
        destroy = ToolkitCall<Release>("cairo_destroy");
        surfaceDestroy = ToolkitCall<Release>("cairo_surface_destroy");
        paint = ToolkitCall<Release>("cairo_paint");
        save = ToolkitCall<Release>("cairo_save");
        restore = ToolkitCall<Release>("cairo_restore");
        source = ToolkitCall<Source>("cairo_set_source_surface");
        status = ToolkitCall<Status>("cairo_surface_status");
    }
    bool Usable() const {
        return windowOf && similar && create && destroy && surfaceDestroy && paint && save && restore && source &&
               status;
    }
};

const Native& Calls() {
    static const Native calls;
    return calls;
}

constexpr int kContentColour = 0x1000;  // an opaque picture

struct Surface {
    void* handle = nullptr;
    unsigned long used = 0;  // the paint that last showed it
    explicit Surface(void* h) : handle(h) {}
    ~Surface() {
        if (handle) Calls().surfaceDestroy(handle);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

struct Hash {
    size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
};

using FaceMap = std::unordered_map<wxString, std::unique_ptr<Surface>, Hash>;

FaceMap& Faces() {
    static FaceMap faces;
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
void* Draw(wxWindow& window, wxGraphicsContext& like, const wxSize& size, const std::function<void(wxDC&)>& draw) {
    const Native& n = Calls();
    void* gdkWindow = window.GetHandle() ? n.windowOf(window.GetHandle()) : nullptr;
    if (!gdkWindow) return nullptr;
    void* surface = n.similar(gdkWindow, kContentColour, size.x, size.y);
    if (!surface) return nullptr;
    if (n.status(surface) != 0) {
        n.surfaceDestroy(surface);
        return nullptr;
    }
    void* cr = n.create(surface);
    wxGraphicsContext* gc = wxGraphicsContext::CreateFromNative(cr);
    if (!gc) {
        n.destroy(cr);
        n.surfaceDestroy(surface);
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
    n.destroy(cr);
    return surface;
}

}  // namespace

wxString KeyOf(const wxFont& font) { return font.IsOk() ? font.GetNativeFontInfoDesc() : wxString("-"); }

wxString KeyOf(const wxColour& colour) { return colour.IsOk() ? wxString::Format("%08x", colour.GetRGBA()) : "-"; }

namespace {

// The picture `full` names, drawn by `make` at its first use; null where none can be made.
Surface* Find(const wxString& full, const std::function<void*()>& make) {
    auto& faces = Faces();
    auto found = faces.find(full);
    if (found == faces.end()) {
        void* surface = make();
        if (!surface) return nullptr;
        MakeRoom(faces);
        found = faces.emplace(full, std::make_unique<Surface>(surface)).first;
    }
    static unsigned long paints = 0;
    found->second->used = ++paints;
    return found->second.get();
}

void Copy(wxGraphicsContext& gc, const Surface& face, const wxPoint& at) {
    const Native& n = Calls();
    void* cr = gc.GetNativeContext();
    gc.Flush();
    n.save(cr);
    n.source(cr, face.handle, at.x, at.y);
    n.paint(cr);
    n.restore(cr);
}

wxString Prefix(const wxSize& size, wxGraphicsContext& gc) {
    return wxString::Format("%d %d %d %d ", size.x, size.y, gc.OffsetEnabled() ? 1 : 0, int(gc.GetAntialiasMode()));
}

}  // namespace

void Paint(wxWindow& window, wxDC& target, const wxString& key, const wxSize& size,
           const std::function<void(wxDC&)>& draw) {
    wxGraphicsContext* gc = target.GetGraphicsContext();
    void* cr = gc ? gc->GetNativeContext() : nullptr;
    if (!cr || size.x <= 0 || size.y <= 0 || !Calls().Usable()) {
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
    void* cr = gc ? gc->GetNativeContext() : nullptr;
    const wxSize size = box.GetSize();
    if (!cr || size.x <= 0 || size.y <= 0 || !Calls().Usable()) {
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

namespace {

wxSize& CheckBoxSize() {
    static wxSize size;  // as the look gives it; asked of the theme once per look
    return size;
}

}  // namespace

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

void ForgetOnLookChange(wxWindow& window) {
    window.Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& e) {
        Forget();
        e.Skip();  // on to the window's children
    });
}

void Forget() {
    Faces().clear();
    CheckBoxSize() = wxSize();
}

}  // namespace zwxfaces
