// SPDX-License-Identifier: MIT
#include "widgets/drawn_faces.h"

#include <algorithm>
#include <cmath>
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

namespace {

// The contrast of two colours as WCAG reckons it: 1 (the same) to 21 (black and white).
double Contrast(const wxColour& a, const wxColour& b) {
    auto luminance = [](const wxColour& c) {
        auto linear = [](unsigned char v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What WCAG asks of a control's parts against what is around them.
constexpr double kReadable = 3.0;

// The ring of a disabled indicator: half-way from `ink` to `under`, or as much nearer `ink` as
// it takes to read.
wxColour Faded(const wxColour& ink, const wxColour& under) {
    auto mix = [&](double t) {
        auto channel = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(std::lround(a + (b - a) * t));
        };
        return wxColour(channel(ink.Red(), under.Red()), channel(ink.Green(), under.Green()),
                        channel(ink.Blue(), under.Blue()));
    };
    double t = 0.5;
    while (t > 0 && Contrast(mix(t), under) < kReadable) t -= 0.05;
    return mix(std::max(0.0, t));
}

// The outline GTK draws around a theme's indicator: a radio's circle, a check box's rounded square.
enum class Outline { Circle, RoundedSquare };

// Draws on `face`, in `r` (filled with `under`), what `draw` draws of the theme's indicator at
// the place it is given (`indicator` in `r`), ringed in `ink` where it would not read.
void DrawReadable(wxDC& face, const wxRect& r, const wxRect& indicator, Outline outline, const wxColour& under,
                  const wxColour& ink, bool enabled, const std::function<void(wxDC&, const wxRect&)>& draw) {
    if (r.IsEmpty()) return;
    // Drawn apart first, to be read back.
    wxBitmap theme(r.GetSize(), 24);
    {
        wxMemoryDC mem(theme);
        mem.SetBackground(wxBrush(under));
        mem.Clear();
        draw(mem, indicator);
    }
    face.DrawBitmap(theme, r.GetPosition());
    if (!ink.IsOk()) return;
    const wxImage drawn = theme.ConvertToImage();
    const wxRect inside = wxRect(indicator).Intersect(wxRect(drawn.GetSize()));
    double most = 1;
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        for (int x = inside.x; x < inside.x + inside.width; ++x)
            most = std::max(most,
                            Contrast(wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y)), under));
    if (most >= kReadable) return;
    const wxColour ring = enabled ? ink : Faded(ink, under);
    // Adwaita rounds its 16-pixel box by 3.
    const double corner = indicator.width / 5.0;
    if (wxGraphicsContext* gc = face.GetGraphicsContext()) {
        gc->SetPen(wxPen(ring, 1));
        // On the pixels of GTK's border, the outermost of the indicator: the pen's middle half a
        // pixel inside, where the context does not move it there itself.
        const double half = gc->ShouldOffset() ? 0 : 0.5;
        const double x = r.x + indicator.x + half, y = r.y + indicator.y + half;
        const double w = indicator.width - 1.0, h = indicator.height - 1.0;
        wxGraphicsPath path = gc->CreatePath();
        if (outline == Outline::Circle)
            path.AddCircle(x + w / 2, y + h / 2, w / 2);
        else
            path.AddRoundedRectangle(x, y, w, h, corner - 0.5);
        gc->StrokePath(path);
    } else {
        face.SetPen(wxPen(ring, 1));
        face.SetBrush(*wxTRANSPARENT_BRUSH);
        const wxRect edge(r.GetPosition() + indicator.GetPosition(), indicator.GetSize());
        if (outline == Outline::Circle)
            face.DrawCircle(edge.GetPosition() + edge.GetSize() / 2, indicator.width / 2);
        else
            face.DrawRoundedRectangle(edge, corner);
    }
}

// The theme's check box or radio, centred in `cell`, as PaintCheckBox and PaintRadio draw it.
void PaintIndicator(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags,
                    const wxColour& ink, Outline outline) {
    const wxSize check = IndicatorSize(window);
    const bool radio = outline == Outline::Circle;
    // The whole cell: the theme draws shadows past the box.
    PaintPart(window, target, wxString::Format(radio ? "radio %d " : "check %d ", flags) + KeyOf(ink), cell, under,
              [&window, flags, check, &under, &ink, outline, radio](wxDC& dc, const wxRect& r) {
                  const wxRect box(wxPoint((r.width - check.x) / 2, (r.height - check.y) / 2), check);
                  DrawReadable(dc, r, box, outline, under, ink, !(flags & wxCONTROL_DISABLED),
                               [&window, flags, radio](wxDC& theme, const wxRect& at) {
                                   if (radio)
                                       wxRendererNative::Get().DrawRadioBitmap(&window, theme, at, flags);
                                   else
                                       wxRendererNative::Get().DrawCheckBox(&window, theme, at, flags);
                               });
              });
}

}  // namespace

wxSize IndicatorSize(wxWindow& window) {
    wxSize& check = CheckBoxSize();
    if (check == wxSize()) check = wxRendererNative::Get().GetCheckBoxSize(&window);
    return check;
}

void PaintCheckBox(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags,
                   const wxColour& ink) {
    PaintIndicator(window, target, cell, under, flags, ink, Outline::RoundedSquare);
}

void PaintRadio(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags,
                const wxColour& ink) {
    // wx draws the theme's circle without its border, 2 pixels smaller than GTK's radio: it
    // still reads as the same radio.
    PaintIndicator(window, target, cell, under, flags, ink, Outline::Circle);
}

}  // namespace zwxfaces
