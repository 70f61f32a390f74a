// SPDX-License-Identifier: MIT
#include "panels/rta_plot.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

// Plots bars given in axis units by turning them into pixels through one cached layout. The owner
// writes the ranges, ticks and labels and then calls Relayout(), which measures the labels and
// fits the plot area into the panel; Render() and ToPixels() read that layout but do not renew it.
// New bars leave the layout alone and just ask for a repaint.
wxIMPLEMENT_DYNAMIC_CLASS(GraphRTAPlot, wxPanel);

GraphRTAPlot::GraphRTAPlot() : font(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)) {}

GraphRTAPlot::GraphRTAPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : GraphRTAPlot() {
    // The layout works from this size, not from the window's current one; a plot made by the
    // default constructor has 0 by 0 here.
    m_panelSize = size;
    Create(parent, id, pos, size, style, "panel");
    // wxAutoBufferedPaintDC in OnPaint() needs this style, which also stops the background being
    // erased before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &GraphRTAPlot::OnPaint, this);
    if (parent) CentreOnParent();
    Relayout();
}

panelcore::RtaAxes GraphRTAPlot::Axes() const {
    panelcore::RtaAxes a;
    a.xMin = xMin, a.xMax = xMax, a.yMin = yMin, a.yMax = yMax;
    return a;
}

panelcore::TextExtent GraphRTAPlot::Extent(const wxArrayString& labels) const {
    std::vector<panelcore::TextExtent> sizes;
    wxMemoryDC dc;
    dc.SetFont(font);
    for (const wxString& l : labels) {
        if (l.empty()) continue;
        const wxSize s = dc.GetTextExtent(l);
        sizes.push_back({s.x, s.y});
    }
    return panelcore::LabelExtent(sizes);
}

void GraphRTAPlot::Relayout() {
    m_layout = panelcore::LayoutRta(m_panelSize.x, m_panelSize.y, showScales, Extent(xLabels), Extent(yLabels), Axes(),
                                    bandMode);
    Refresh();
}

void GraphRTAPlot::SetBars(const std::vector<zwxGraphicData>& bars) {
    // The sizes are compared first because std::equal reads as many bars from m_bars as the new
    // list has.
    const bool same = bars.size() == m_bars.size() &&
                      std::equal(bars.begin(), bars.end(), m_bars.begin(), [](const zwxGraphicData& a, const zwxGraphicData& b) {
                          return a.x == b.x && a.y == b.y;
                      });
    if (same) return;
    m_bars = bars;
    Refresh();
}

void GraphRTAPlot::ToPixels(double x, double y, int& px, int& py) const {
    const panelcore::RtaPoint p = panelcore::RtaToPixels(m_layout, Axes(), x, y);
    px = p.x;
    py = p.y;
}

void GraphRTAPlot::ClampPoint(double& x, double& y) const { panelcore::RtaClampPoint(Axes(), x, y); }

void GraphRTAPlot::Render(wxDC& dc) {
    const panelcore::RtaLayout& l = m_layout;
    const panelcore::RtaAxes a = Axes();
    const int bottom = l.y + l.height - 1, right = l.x + l.width - 1;
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();

    // Ticks go through ClampPoint() before the conversion, so one outside the ranges does not
    // reach RtaToPixels() as it stands.
    auto tick = [&](double x, double y) {
        ClampPoint(x, y);
        return panelcore::RtaToPixels(l, a, x, y);
    };
    dc.SetPen(wxPen(gridColour, thinPenWidth + 1));
    dc.DrawLine(panelcore::RtaToPixels(l, a, xMin, 0).x, l.zeroRow, panelcore::RtaToPixels(l, a, xMin, 0).x + l.width, l.zeroRow);
    dc.SetPen(wxPen(gridColour, thinPenWidth));
    for (double x : xTicks) {
        const int px = tick(x, yMin).x;
        dc.DrawLine(px, bottom, px, l.y);
    }
    for (double y : yTicks) {
        const int py = tick(xMin, y).y;
        dc.DrawLine(l.x, py, right, py);
    }

    dc.SetPen(wxPen(gridColour, thinPenWidth + 1));
    // Without the transparent brush the frame's rectangle would fill over the grid just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(l.x, l.y, l.width, l.height);
    dc.SetTextBackground(back);
    dc.SetFont(font);
    if (showScales) {
        dc.SetPen(wxPen(xAxisColour, thinPenWidth + 2));
        dc.DrawLine(l.x, l.y + l.height, right, l.y + l.height);
        dc.SetTextForeground(xLabelColour);
        for (size_t i = 0; i < xTicks.size(); ++i) {
            const int px = tick(xTicks[i], yMin).x;
            // With l.y 10 and l.height 100, bottom is 109 and the mark runs up from there towards
            // 105, while the axis line lies at 110.
            dc.DrawLine(px, bottom, px, l.y + l.height - 5);
            const wxString label = LabelOf(xLabels, i);
            // Centred under its tick: a label 30 wide at px 100 starts at 85.
            if (!label.empty()) dc.DrawText(label, px - dc.GetTextExtent(label).x / 2, l.y + l.height + 2);
        }
        dc.SetPen(wxPen(yAxisColour, thinPenWidth + 2));
        dc.DrawLine(l.x, bottom, l.x, l.y);
        dc.SetTextForeground(yLabelColour);
        for (size_t i = 0; i < yTicks.size(); ++i) {
            const int py = tick(xMin, yTicks[i]).y;
            dc.DrawLine(l.x, py, l.x + 4, py);
            const wxString label = LabelOf(yLabels, i);
            if (label.empty()) continue;
            const wxSize s = dc.GetTextExtent(label);
            dc.DrawText(label, l.x - 2 - s.x, py - s.y / 2);
        }
    }

    // The bars come last, over the grid, and are clipped so that their outlines and any part
    // beyond the ranges stay inside the plot area.
    dc.SetClippingRegion(l.x, l.y, l.width, l.height);
    dc.SetBrush(wxBrush(gridColour));
    dc.SetPen(wxPen(barOutlineColour, barPenWidth));
    for (const zwxGraphicData& b : m_bars) {
        // The right and bottom edges are exclusive: a bar from 20 to 28 is 8 pixels wide.
        const panelcore::RtaBar r = panelcore::RtaBarSpan(l, a, b.x, b.y);
        dc.DrawRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    dc.DestroyClippingRegion();
}

void GraphRTAPlot::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
