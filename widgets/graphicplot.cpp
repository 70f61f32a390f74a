// SPDX-License-Identifier: MIT
#include "widgets/graphicplot.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include "widgets/art.h"
#include "widgets/plotdraw.h"

wxDEFINE_EVENT(zwxEVT_PLOT_SELECT, wxCommandEvent);
wxDEFINE_EVENT(zwxEVT_PLOT_DRAG, wxCommandEvent);
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicPlot, wxPanel);

zwxGraphicPlot::zwxGraphicPlot() { Init(); }

zwxGraphicPlot::zwxGraphicPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    Init();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, "panel");
    if (size.IsFullySpecified()) SetClientSize(size);
    Relayout();
    Centre(wxBOTH);
}

zwxGraphicPlot::~zwxGraphicPlot() {
    gate_.Stop();
    if (HasCapture()) ReleaseMouse();
}

void zwxGraphicPlot::Init() {
    gate_.SetOwner(this);
    hover_ = ZwxArt::MakePlotCursor(ZwxArt::PlotCursor::Hover);
    drag_ = ZwxArt::MakePlotCursor(ZwxArt::PlotCursor::Drag);
    Bind(wxEVT_PAINT, &zwxGraphicPlot::OnPaint, this);
    Bind(wxEVT_SIZE, &zwxGraphicPlot::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &zwxGraphicPlot::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &zwxGraphicPlot::OnLeftUp, this);
    Bind(wxEVT_MOTION, &zwxGraphicPlot::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &zwxGraphicPlot::OnWheel, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &zwxGraphicPlot::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &zwxGraphicPlot::OnGate, this, gate_.GetId());
}

wxFont zwxGraphicPlot::GetLabelFont() const { return font_.IsOk() ? font_ : GetFont(); }

void zwxGraphicPlot::Relayout() {
    const wxSize s = GetClientSize();
    const wxFont font = GetLabelFont();
    // Measuring takes a drawing context and the text engine: only when the labels or the font
    // changed, not on every resize or cleared curve.
    const Measured* m = measured_.get();
    if (m && m->font == font && m->labels[0] == core_.x.labels && m->labels[1] == core_.left.labels &&
        m->labels[2] == core_.right.labels) {
        core_.Layout(s.x, s.y, m->extents[0], m->extents[1], m->extents[2]);
        return;
    }
    wxClientDC dc(this);
    LayoutGraphicPlot(core_, dc, font, s.x, s.y);
    measured_ = std::make_unique<Measured>(Measured{font,
                                                    {core_.x.labels, core_.left.labels, core_.right.labels},
                                                    {core_.xExtent, core_.leftExtent, core_.rightExtent}});
}

// Axes and grid follow the window: a page that grows after it was built (fields the toolkit
// sizes late, a dialog resized) must not leave the plot drawn at its first size.
void zwxGraphicPlot::OnSize(wxSizeEvent& e) {
    Relayout();
    Refresh();
    e.Skip();
}

void zwxGraphicPlot::ClearAll() {
    core_.ClearCurves();
    Relayout();
    Refresh();
}

void zwxGraphicPlot::AddMagnitudeCurve(const zwxPointList& points, RgbColour colour, int penWidth, int drawStyle) {
    core_.magnitudeCurves.emplace_back(points, colour, penWidth, drawStyle);
    Refresh();
}

void zwxGraphicPlot::AddPhaseCurve(const zwxPointList& points, RgbColour colour, int penWidth, int drawStyle) {
    core_.phaseCurves.emplace_back(points, colour, penWidth, drawStyle);
    Refresh();
}

void zwxGraphicPlot::ClearMagnitudeCurves() {
    core_.magnitudeCurves.clear();
    Refresh();
}

void zwxGraphicPlot::ClearPhaseCurves() {
    core_.phaseCurves.clear();
    Refresh();
}

void zwxGraphicPlot::SetMagnitudeSum(zwxPointList points) {
    core_.sumMagnitude = std::move(points);
    Refresh();
}

void zwxGraphicPlot::SetPhaseSum(zwxPointList points) {
    core_.sumPhase = std::move(points);
    Refresh();
}

void zwxGraphicPlot::SetDragControls(const std::vector<zwxFilterDragControl>& handles) { core_.SetDragControls(handles); }

void zwxGraphicPlot::SetDragControl(int index, const zwxFilterDragControl& handle) {
    core_.SetDragControl(index, handle);
}

void zwxGraphicPlot::Render(wxDC& dc) { DrawGraphicPlot(dc, core_, GetLabelFont(), GetBackgroundColour()); }

void zwxGraphicPlot::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

// Cursor, then the events in their order through the plot's own handlers up to the parents.
void zwxGraphicPlot::Apply(const zwxPlotReaction& r) {
    switch (r.cursor) {
        case zwxPlotCursor::Keep: break;
        case zwxPlotCursor::Arrow: SetCursor(wxCursor(wxCURSOR_ARROW)); break;
        case zwxPlotCursor::Hover: SetCursor(hover_); break;
        case zwxPlotCursor::Drag: SetCursor(drag_); break;
    }
    for (const zwxPlotEvent& e : r.events) {
        wxCommandEvent ev(e.drag ? zwxEVT_PLOT_DRAG : zwxEVT_PLOT_SELECT, GetId());
        ev.SetEventObject(this);
        ev.SetInt(e.index);
        if (e.drag) {
            ev.SetExtraLong(e.value);
            ev.SetString(e.keyword);
        }
        ProcessWindowEvent(ev);
    }
    if (r.redraw) Refresh();
}

void zwxGraphicPlot::OnLeftDown(wxMouseEvent& e) {
    const wxPoint p = e.GetPosition();
    const zwxPlotReaction r = core_.LeftDown(p.x, p.y);
    // Held while dragging, so that a release beyond the plot still ends the drag.
    if (core_.dragging && !HasCapture()) CaptureMouse();
    Apply(r);
    e.Skip();
}

void zwxGraphicPlot::OnLeftUp(wxMouseEvent& e) {
    if (HasCapture()) ReleaseMouse();
    const wxPoint p = e.GetPosition();
    Apply(core_.LeftUp(p.x, p.y));
    e.Skip();
}

void zwxGraphicPlot::OnMotion(wxMouseEvent& e) {
    const wxPoint p = e.GetPosition();
    const zwxPlotReaction r = core_.Motion(p.x, p.y, e.ButtonIsDown(wxMOUSE_BTN_ANY));
    Apply(r);
    // The editors take a drag's step from a queue; run at idle, after the toolkit's frame has
    // painted, it would show a frame late.
    if (!r.events.empty()) wxTheApp->ProcessPendingEvents();
    e.Skip();
}

void zwxGraphicPlot::OnWheel(wxMouseEvent& e) { Apply(core_.Wheel(e.GetWheelRotation(), e.GetWheelDelta())); }

void zwxGraphicPlot::OnCaptureLost(wxMouseCaptureLostEvent&) { core_.dragging = false; }

void zwxGraphicPlot::OnGate(wxTimerEvent&) { core_.GateTick(); }
