// SPDX-License-Identifier: MIT
#include "processor/routing_display.h"
#include <wx/dcbuffer.h>
#include "app/scheme_element.h"
#include "model/families/tqdata.h"
#include "widgets/fonts.h"

using tqcore::Segment;

// Shows a processor's routing as lines, dots and text on a small panel. UpdateRouting turns the
// device data and the current client size into m_picture, and Render paints from that stored
// picture, so a paint does not read the device data again. The caption travels through the
// window's name: UpdateRouting sets it and Render reads it back with GetName. Colours go the same
// way, kept as the window's own background and foreground.
ProcessorRoutingDisplay::ProcessorRoutingDisplay(wxWindow* parent, CDeviceNode& node,
                                                 const tqcore::PanelTraits& traits, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_node(node), m_traits(traits) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    const CElement_colour& scheme = SchemeElement(this, traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    Bind(wxEVT_PAINT, &ProcessorRoutingDisplay::OnPaint, this);
    UpdateRouting();
}

void ProcessorRoutingDisplay::UpdateRouting() {
    const CTqDeviceData* data = tqcore::ProcessorData(m_node);
    // Without device data the name and the picture stay as they were, and no repaint is asked for.
    if (!data) return;
    SetName(tqcore::CaptionOf(m_traits, *data, GetName()));
    const wxSize s = GetClientSize();
    m_picture = tqcore::PictureOf(m_traits, *data, s.x, s.y);
    Refresh();
}

void ProcessorRoutingDisplay::ApplyColours() {
    const CElement_colour& scheme = SchemeElement(this, m_traits.colourElement);
    SetBackgroundColour(scheme.background);
    SetForegroundColour(scheme.foreground);
    Refresh();
}

void ProcessorRoutingDisplay::Render(wxDC& dc) {
    const wxSize s = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The wide grey band goes down first and the thin ink outline then runs along its centre; the
    // other way round the band would cover the ink.
    dc.SetPen(wxPen(wxTheColourDatabase->Find("DARK GREY"), 5));
    dc.DrawRoundedRectangle(0, 0, s.x, s.y, 5);
    const wxPen ink(GetForegroundColour(), 1);
    dc.SetPen(ink);
    dc.DrawRoundedRectangle(0, 0, s.x, s.y, 5);

    // Both ends belong to a line.
    auto line = [&](const Segment& g) { dc.DrawLine(g.from.x, g.from.y, g.to.x + (g.from.x == g.to.x ? 0 : 1),
                                                    g.to.y + (g.from.y == g.to.y ? 0 : 1)); };
    // DrawLine leaves out its last point, so a segment from (10, 20) to (30, 20) is passed on as
    // ending at (31, 20); the y values agree, get no extra pixel and the line stays level.
    for (const Segment& g : m_picture.buses) line(g);
    for (const Segment& g : m_picture.inputs) line(g);
    for (const Segment& g : m_picture.outputs) line(g);
    // The brush is still transparent here, so the input ends are rings, while the output starts
    // below are filled green.
    for (const Segment& g : m_picture.inputs) dc.DrawCircle(g.to.x, g.to.y, 2);
    const wxColour green(0, 220, 0);
    dc.SetBrush(wxBrush(green));
    dc.SetPen(wxPen(green, 1));
    for (const Segment& g : m_picture.outputs) dc.DrawCircle(g.from.x, g.from.y, 2);

    dc.SetFont(ZwxFont(7, "Tahoma"));
    dc.SetTextForeground(GetForegroundColour());
    dc.SetTextBackground(GetBackgroundColour());
    for (int i = 0; i < 3; ++i) {
        const wxSize t = dc.GetTextExtent(m_picture.inputLabels[i]);
        dc.DrawText(m_picture.inputLabels[i], m_picture.inputLabelRight - t.x, m_picture.inputs[i].from.y - t.y / 2);
    }
    for (size_t n = 0; n < m_picture.outputs.size(); ++n) {
        const wxString label = wxString::Format("Out%d", int(n) + 1);
        const wxSize t = dc.GetTextExtent(label);
        dc.DrawText(label, m_picture.outputLabelLeft, m_picture.outputs[n].from.y - t.y / 2);
    }
    const wxString caption = GetName();
    const wxSize t = dc.GetTextExtent(caption);
    // The caption is centred between the panel's top and the first output's row: with that row at
    // 40 and text 12 high it starts at y 14. The test keeps an empty output list from being
    // indexed.
    const int firstY = m_picture.outputs.empty() ? 0 : m_picture.outputs[0].from.y;
    dc.DrawText(caption, (s.x - t.x) / 2, (firstY - t.y) / 2);
}

void ProcessorRoutingDisplay::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
