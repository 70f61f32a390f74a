// SPDX-License-Identifier: MIT
#include "amplifier/routing_display.h"
#include <wx/dcbuffer.h>
#include "app/scheme_element.h"
#include "model/families/kabdata.h"

// Draws the wiring picture of one channel pair from a cached set of lines and dots. UpdateRouting
// turns the pair's mode and the client size into m_picture, and Render paints that cache with the
// window's own colours. A paint event only replays the cache, so a new mode or size shows only
// after UpdateRouting has run again.
Kab77x0DisplayRouting::Kab77x0DisplayRouting(wxWindow* parent, CDeviceNode& node, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style, int pairIndex)
    : pair(pairIndex), m_node(node) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    // wxAutoBufferedPaintDC in OnPaint requires this style. The system then erases nothing, so
    // Render has to clear the area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    ApplyColours();
    Bind(wxEVT_PAINT, &Kab77x0DisplayRouting::OnPaint, this);
    UpdateRouting();
}

void Kab77x0DisplayRouting::UpdateRouting() {
    const CKabdspDeviceData* data = kabcore::AmplifierData(m_node);
    // Without amplifier data the last picture stays; during construction that is the empty one.
    if (!data) return;
    const wxSize s = GetClientSize();
    m_picture = kabcore::PictureOf(data->GetPairMode(pair), s.x, s.y);
    Refresh();
}

void Kab77x0DisplayRouting::ApplyColours() {
    const CElement_colour& scheme = SchemeElement(this, kabcore::kRoutingColourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    Refresh();
}

void Kab77x0DisplayRouting::Render(wxDC& dc) {
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    const wxPen ink(GetForegroundColour(), 2);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(ink);
    for (const kabcore::Segment& g : m_picture.lines) dc.DrawLine(g.from.x, g.from.y, g.to.x, g.to.y);
    const wxColour dot(200, 200, 255);
    dc.SetBrush(wxBrush(dot));
    dc.SetPen(wxPen(dot, 3));
    // DrawEllipse takes the top left corner, so a dot at (20, 30) fills the 6 by 6 box from (17,
    // 27).
    for (const kabcore::Point& p : m_picture.dots) dc.DrawEllipse(p.x - 3, p.y - 3, 6, 6);
    if (m_picture.plus) {
        const kabcore::Point c = m_picture.centre;
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(ink);
        dc.DrawLine(c.x, c.y - 3, c.x, c.y + 2);
        dc.DrawLine(c.x - 3, c.y, c.x + 2, c.y);
    }
}

void Kab77x0DisplayRouting::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
