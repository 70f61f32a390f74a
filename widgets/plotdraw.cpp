// SPDX-License-Identifier: MIT
#include "widgets/plotdraw.h"
#include <climits>
#include <vector>
#include <wx/dcclient.h>

namespace {

using Mapper = bool (zwxPlotCore::*)(double, int&) const;

// Pixels of a curve; points without a pixel break it into runs.
std::vector<std::vector<wxPoint>> Runs(const zwxPlotCore& core, const zwxPointList& points, Mapper mapY,
                                       bool clampRight) {
    // Starts with one empty run so that runs.back() is always valid; the last run may stay empty,
    // which DrawCurve draws as nothing.
    std::vector<std::vector<wxPoint>> runs(1);
    for (zwxGraphicData pt : points) {
        // pt is a copy, so clamping leaves the stored curve as it was.
        if (clampRight) pt = core.ClampRight(pt);
        int px = 0, py = 0;
        if (core.MapX(pt.x, px) && (core.*mapY)(pt.y, py)) {
            runs.back().emplace_back(px, py);
        } else if (!runs.back().empty()) {
            // Several points without a pixel in a row make one break: good, good, bad, bad, good
            // gives a run of two and a run of one.
            runs.emplace_back();
        }
    }
    return runs;
}

// Draws in the pen the caller has set; mapY decides which vertical axis the values are read on.
void DrawCurve(wxDC& dc, const zwxPlotCore& core, const zwxPointList& points, Mapper mapY, bool clampRight,
               bool lines) {
    for (const auto& run : Runs(core, points, mapY, clampRight)) {
        // A line needs two points, so a point standing alone between gaps is drawn as a dot
        // instead of vanishing.
        if (lines && run.size() > 1) {
            dc.DrawLines(int(run.size()), run.data());
        } else {
            for (const wxPoint& p : run) dc.DrawPoint(p);
        }
    }
}

// Bars from the previous point's corner down (or up) to the 0 row.
void DrawBars(wxDC& dc, const zwxPlotCore& core, const zwxPointList& points) {
    // A bar needs two mapped points in a row: the first point, and the first after a gap, only set
    // the corner for the next one.
    bool havePrev = false;
    int x0 = 0, y0 = 0;
    for (const zwxGraphicData& pt : points) {
        int px = 0, py = 0;
        if (!core.MapX(pt.x, px) || !core.MapLeft(pt.y, py)) {
            havePrev = false;
            continue;
        }
        if (havePrev) {
            wxRect r(x0, y0, px - x0, core.leftOrigin.y - py);
            // Points running leftwards give a negative width: x 50 and width -10 become x 40 and
            // width 10. The corner has to move before the sign is turned.
            if (r.width < 0) r.x += r.width, r.width = -r.width;
            if (r.height < 0) r.y += r.height, r.height = -r.height;
            dc.DrawRectangle(r);
        }
        havePrev = true;
        x0 = px;
        y0 = py;
    }
}

void DrawHandle(wxDC& dc, const zwxPlotCore& core, const zwxFilterDragControl& h, bool selected) {
    const zwxGraphicData at = core.ClampLeft({h.x, h.y});
    int px = 0, py = 0;
    if (!core.MapX(at.x, px) || !core.MapLeft(at.y, py)) return;
    const wxColour c = ToColour(h.colour);
    dc.SetPen(wxPen(c, 2));
    dc.SetBrush(selected ? wxBrush(c) : *wxTRANSPARENT_BRUSH);
    // Both forms span four pixels each way from the handle's pixel.
    if (h.shape == 2)
        dc.DrawRectangle(px - 4, py - 4, 8, 8);
    else
        dc.DrawCircle(px, py, 4);
}

void DrawLabel(wxDC& dc, const zwxPlotAxis& axis, size_t i, RgbColour colour, int x, int y, int alignX) {
    // An axis may have fewer labels than ticks, or empty ones; those ticks stay bare.
    if (i >= axis.labels.size() || axis.labels[i].empty()) return;
    const wxSize t = dc.GetTextExtent(axis.labels[i]);
    dc.SetTextForeground(ToColour(colour));
    // alignX: 0 centred on x, -1 ending at x, 1 starting at x; always centred on y.
    const int left = alignX == 0 ? x - t.x / 2 : alignX < 0 ? x - t.x : x;
    // With alignX 0, y is the top of the text, so the label hangs below it; otherwise a text 12
    // high at y 100 starts at 94.
    dc.DrawText(axis.labels[i], left, alignX == 0 ? y : y - t.y / 2);
}

}  // namespace

// Must run, or core.Layout with extents measured earlier, before DrawGraphicPlot, which takes the
// plot rectangle from the core as it stands. The font is set first because the extents depend on
// it.
void LayoutGraphicPlot(zwxPlotCore& core, wxDC& dc, const wxFont& font, int w, int h) {
    dc.SetFont(font);
    auto measure = [&dc](const wxString& s) {
        const wxSize t = dc.GetTextExtent(s);
        return zwxPlotExtent{t.x, t.y};
    };
    core.Layout(w, h, zwxPlotCore::LabelExtent(core.x.labels, measure),
                zwxPlotCore::LabelExtent(core.left.labels, measure), zwxPlotCore::LabelExtent(core.right.labels, measure));
}

void DrawGraphicPlot(wxDC& dc, const zwxPlotCore& p, const wxFont& font, const wxColour& background,
                     const zwxPlotDrawStyle& style) {
    // On a page already prepared the background stays the page's: a printer's context paints
    // a new background under the whole page (which a PDF can only hold as one picture), and
    // text on a solid background loses its place there.
    if (style.clearBackground) {
        dc.SetBackground(wxBrush(background));
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.Clear();
    } else {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    const zwxPlotRect& r = p.plot;
    const int left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
    // The inset shortens grid and axis lines at the right and bottom edges; the frame keeps the
    // full rectangle.
    const int e = style.edgeInset, axisPen = p.lineWidth + style.axisPenExtra;
    // A vertical axis line; the inset form runs upwards from inside the bottom edge.
    auto verticalAxis = [&dc, top, bottom, e](int x) {
        if (e == 0)
            dc.DrawLine(x, top, x, bottom);
        else
            dc.DrawLine(x, bottom - e, x, top);
    };
    const wxColour frame = ToColour(p.frameColour);
    std::vector<int> xs, ls, rs;  // tick pixels, clamped to their ranges
    int px = 0;
    // A tick without a pixel still gets an entry, INT_MIN, so that index i names the same tick in
    // axis.labels. The other coordinate handed to the clamp is only a filler.
    for (double t : p.x.ticks) xs.push_back(p.MapX(p.ClampLeft({t, 0}).x, px) ? px : INT_MIN);
    for (double t : p.left.ticks) ls.push_back(p.MapLeft(p.ClampLeft({p.x.minimum, t}).y, px) ? px : INT_MIN);
    for (double t : p.right.ticks) rs.push_back(p.MapRight(p.ClampRight({p.x.minimum, t}).y, px) ? px : INT_MIN);

    // Grid: the 0 dB line a little heavier.
    if (p.leftOrigin.y >= top && p.leftOrigin.y <= bottom && p.left.maximum != p.left.minimum) {
        // Left out when the 0 row lies outside the plot or the left axis has no range.
        dc.SetPen(wxPen(frame, p.lineWidth + 1));
        dc.DrawLine(left, p.leftOrigin.y, right, p.leftOrigin.y);
    }
    dc.SetPen(wxPen(frame, p.lineWidth));
    for (int x : xs)
        if (x != INT_MIN) dc.DrawLine(x, bottom - e, x, top);
    for (int y : ls)
        if (y != INT_MIN) dc.DrawLine(left, y, right - e, y);

    // Frame and axes.
    dc.SetPen(wxPen(frame, p.lineWidth + 1));
    // A filled rectangle would cover the grid just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(r.x, r.y, r.width, r.height);
    dc.SetTextBackground(background);
    dc.SetFont(font);
    // Without axes the grid, frame, curves and handles are still drawn.
    if (p.axesShown) {
        dc.SetPen(wxPen(ToColour(p.xAxisColour), axisPen));
        dc.DrawLine(left, bottom, right - e, bottom);
        for (size_t i = 0; i < xs.size(); ++i) {
            if (xs[i] == INT_MIN) continue;
            dc.DrawLine(xs[i], bottom - e, xs[i], bottom - e - 4);
            DrawLabel(dc, p.x, i, p.xLabelColour, xs[i], bottom + 2, 0);
        }
        dc.SetPen(wxPen(ToColour(p.leftAxisColour), axisPen));
        verticalAxis(left);
        for (size_t i = 0; i < ls.size(); ++i) {
            if (ls[i] == INT_MIN) continue;
            dc.DrawLine(left, ls[i], left + 4, ls[i]);
            DrawLabel(dc, p.left, i, p.leftLabelColour, left - 2, ls[i], -1);
        }
        // Mode 0 has no right axis; the mode also picks the phase curves below: 1 the sum, 2 each
        // curve by itself.
        if (p.rightAxisMode != 0) {
            dc.SetPen(wxPen(ToColour(p.rightAxisColour), axisPen));
            verticalAxis(right - e);
            // The ticks here take a width of their own, which axisPenExtra does not change.
            dc.SetPen(wxPen(ToColour(p.rightAxisColour), p.lineWidth + 2));
            for (size_t i = 0; i < rs.size(); ++i) {
                if (rs[i] == INT_MIN) continue;
                dc.DrawLine(right - e, rs[i], right - e - 4, rs[i]);
                DrawLabel(dc, p.right, i, p.rightLabelColour, right + 3, rs[i], 1);
            }
        }
    }

    {
        // The clip ends with this block, so a handle at the plot's edge is drawn whole.
        wxDCClipper clip(dc, wxRect(r.x, r.y, r.width, r.height));
        if (p.rightAxisMode == 1) {
            dc.SetPen(wxPen(ToColour(p.sumPhaseColour), p.sumPhaseWidth));
            DrawCurve(dc, p, p.sumPhase, &zwxPlotCore::MapRight, true, p.lineMode);
        } else if (p.rightAxisMode == 2) {
            for (const auto& c : p.phaseCurves) {
                dc.SetPen(wxPen(ToColour(c.colour), c.penWidth));
                DrawCurve(dc, p, c.points, &zwxPlotCore::MapRight, true, p.lineMode);
            }
        }
        for (const auto& c : p.magnitudeCurves) {
            dc.SetPen(wxPen(ToColour(c.colour), c.penWidth));
            if (c.drawStyle == 2) {
                // The brush is still the transparent one from the frame, which would leave the
                // bars hollow.
                dc.SetBrush(wxBrush(ToColour(c.colour)));
                DrawBars(dc, p, c.points);
            } else {
                // Single magnitude curves are joined by lines whatever lineMode says; the sums and
                // phase curves follow it.
                DrawCurve(dc, p, c.points, &zwxPlotCore::MapLeft, false, true);
            }
        }
        // Drawn after the single curves, so the sum lies on top of them.
        dc.SetPen(wxPen(ToColour(p.sumMagnitudeColour), p.sumMagnitudeWidth));
        DrawCurve(dc, p, p.sumMagnitude, &zwxPlotCore::MapLeft, false, p.lineMode);
    }

    if (!style.drawHandles) return;
    // Counts down, with three handles 2, 1, 0, so that lower indices lie on top; with none the
    // test fails before the body runs.
    for (size_t i = p.handles.size(); i-- > 0;) DrawHandle(dc, p, p.handles[i], false);
    // The selected handle is drawn again, filled, above all others. An index of -1 or one past the
    // end selects none; the sign is tested before the cast, which would turn -1 into a huge
    // number.
    if (p.selected >= 0 && size_t(p.selected) < p.handles.size()) DrawHandle(dc, p, p.handles[p.selected], true);
}
