// SPDX-License-Identifier: MIT
#include "widgets/zwxspinarrows.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

// Paints two stacked arrow halves and turns a press, a wheel turn or, if the style allows, an
// arrow key into a spin event through Send. The control holds no value: whoever handles the events
// changes it. m_pressed records just which half looks held; OnMouse sets it and OnPaint hands it
// to Draw. Draw is static and uses no member, so another window can paint the same look without
// this control.
wxIMPLEMENT_DYNAMIC_CLASS(zwxSpinArrows, wxWindow);

zwxSpinArrows::zwxSpinArrows(wxWindow* parent, wxWindowID id, const wxSize& size, long style) : m_size(size) {
    // Any border asked for is replaced by none, so the arrows get the whole of `size`.
    Create(parent, id, wxDefaultPosition, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE);
    SetMinSize(size);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &zwxSpinArrows::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &zwxSpinArrows::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &zwxSpinArrows::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &zwxSpinArrows::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &zwxSpinArrows::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &zwxSpinArrows::OnKey, this);
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
        // One event makes one step, however far the wheel turned.
        if (IsEnabled() && e.GetWheelRotation() != 0) Send(e.GetWheelRotation() > 0);
    });
}

void zwxSpinArrows::Send(bool up) {
    wxSpinEvent ev(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    ev.SetEventObject(this);
    ProcessWindowEvent(ev);
}

void zwxSpinArrows::OnKey(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    const bool up = k == WXK_UP || k == WXK_NUMPAD_UP, down = k == WXK_DOWN || k == WXK_NUMPAD_DOWN;
    if (IsEnabled() && HasFlag(wxSP_ARROW_KEYS) && (up || down))
        Send(up);
    else
        e.Skip();   // the window's accelerators and navigation keys go on
}

void zwxSpinArrows::OnMouse(wxMouseEvent& e) {
    if (!IsEnabled()) return;
    if (e.LeftDown() || e.LeftDClick()) {
        if (m_field && m_field->IsShown() && m_field->IsEnabled() && wxWindow::FindFocus() != m_field)
            m_field->SetFocus();
        // Splits the height as Draw does: of 19 pixels, rows 0 to 8 step up and 9 to 18 down.
        m_pressed = e.GetY() < GetClientSize().y / 2 ? +1 : -1;
        Refresh();
        // A press steps once, at once; the release or leaving only ends the held look.
        Send(m_pressed > 0);
    } else if (m_pressed != 0) {
        m_pressed = 0;
        Refresh();
    }
}

void zwxSpinArrows::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Beside its field, in the field's colour; alone, in its own.
    const wxColour paper = m_field ? m_field->GetBackgroundColour() : GetBackgroundColour();
    Draw(dc, wxRect(GetClientSize()), paper, IsEnabled(), m_pressed);
}

namespace {
// The perceived lightness of `c`, 0 to 255.
int Lightness(const wxColour& c) { return (299 * c.Red() + 587 * c.Green() + 114 * c.Blue()) / 1000; }
}  // namespace

void zwxSpinArrows::Draw(wxDC& dc, const wxRect& area, const wxColour& paper, bool enabled, int pressed) {
    // The field's colour fixed by the program stays whatever the theme: shades of it frame the
    // arrows, and the ink is dark on a light field and light on a dark one.
    const bool light = Lightness(paper) >= 128;
    // 100 would keep the colour, less darkens and more lightens: on light paper the shades go down
    // from face to held to edge, on dark paper up.
    const wxColour face = paper.ChangeLightness(light ? 94 : 115);
    const wxColour edge = paper.ChangeLightness(light ? 65 : 150);
    const wxColour held = paper.ChangeLightness(light ? 78 : 135);
    const wxColour ink = !enabled ? paper.ChangeLightness(light ? 70 : 145)
                         : light  ? wxColour(0, 0, 100)
                                  : wxColour(225, 230, 255);
    const int half = area.height / 2;
    for (int part = 0; part < 2; ++part) {
        // The lower half takes the odd pixel: 19 gives 9 and 10.
        const wxRect r(area.x, area.y + (part == 0 ? 0 : half), area.width, part == 0 ? half : area.height - half);
        const bool down = pressed == (part == 0 ? +1 : -1);
        dc.SetPen(wxPen(edge));
        dc.SetBrush(wxBrush(down ? held : face));
        dc.DrawRectangle(r);
        // A small triangle in the middle of its half.
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2, w = std::max(2, (r.width - 6) / 2);
        // For an upper half of 15 by 9 at the origin, the centre is (7, 4), w is 4 and h is min(4,
        // 3) = 3, so the corners are (3, 6), (11, 6) and (7, 3).
        const int h = std::max(2, std::min(w, r.height / 2 - 1));
        wxPoint tri[3];
        if (part == 0) tri[0] = wxPoint(cx - w, cy + h / 2 + 1), tri[1] = wxPoint(cx + w, cy + h / 2 + 1), tri[2] = wxPoint(cx, cy - h / 2);
        else tri[0] = wxPoint(cx - w, cy - h / 2), tri[1] = wxPoint(cx + w, cy - h / 2), tri[2] = wxPoint(cx, cy + h / 2 + 1);
        dc.SetPen(wxPen(ink));
        dc.SetBrush(wxBrush(ink));
        dc.DrawPolygon(3, tri);
    }
}
