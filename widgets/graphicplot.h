// SPDX-License-Identifier: MIT
// The frequency-response plot of the equaliser, crossover and dynamic-equaliser pages:
// curves, summed curves and draggable band handles. It never changes a parameter: it tells
// its parents what the mouse does (zwxEVT_PLOT_SELECT, zwxEVT_PLOT_DRAG) and the owner
// hands back new curves and handles.
#pragma once
#include <memory>
#include <vector>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include "widgets/core/plotcore.h"
#include "widgets/own_look.h"

// Integer: the selected handle, -1 for none. Sent after every left press and release.
wxDECLARE_EVENT(zwxEVT_PLOT_SELECT, wxCommandEvent);
// Integer: the selected handle; string "FREQ" (Hz), "GAIN" (left axis unit) or "BANDSHAPE"
// (wheel steps); extra long: the value truncated toward zero.
wxDECLARE_EVENT(zwxEVT_PLOT_DRAG, wxCommandEvent);

// Its handles take the mouse only (their values are typed in the band rows beside it): no Tab
// stop, where the focus would show nowhere.
class zwxGraphicPlot : public ShownOnlyLook<wxPanel> {
public:
    zwxGraphicPlot();
    zwxGraphicPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~zwxGraphicPlot() override;

    // Configuration (ranges, ticks, labels, colours, widths, modes) and state; the owner
    // fills the configuration and then calls ClearAll.
    zwxPlotCore& Core() { return core_; }
    const zwxPlotCore& Core() const { return core_; }
    void SetLabelFont(const wxFont& font) { font_ = font; }
    wxFont GetLabelFont() const;
    // Not started by the plot: while it runs, drag motion is reported every other tick.
    wxTimer& GateTimer() { return gate_; }

    void ClearAll();
    void AddMagnitudeCurve(const zwxPointList& points, RgbColour colour, int penWidth, int drawStyle);
    void AddPhaseCurve(const zwxPointList& points, RgbColour colour, int penWidth, int drawStyle);
    void ClearMagnitudeCurves();
    void ClearPhaseCurves();
    void SetMagnitudeSum(zwxPointList points);
    void SetPhaseSum(zwxPointList points);
    void SetDragControls(const std::vector<zwxFilterDragControl>& handles);
    void SetDragControl(int index, const zwxFilterDragControl& handle);

    // Draws the whole plot on any device context of the client size.
    void Render(wxDC& dc);

private:
    void Init();
    void Relayout();
    void Apply(const zwxPlotReaction& r);
    void OnPaint(wxPaintEvent&);
    void OnSize(wxSizeEvent& e);
    void OnLeftDown(wxMouseEvent& e);
    void OnLeftUp(wxMouseEvent& e);
    void OnMotion(wxMouseEvent& e);
    void OnWheel(wxMouseEvent& e);
    void OnCaptureLost(wxMouseCaptureLostEvent&);
    void OnGate(wxTimerEvent&);

    zwxPlotCore core_;
    wxFont font_;
    // The labels last measured, in that font, and their extents (x, left, right).
    struct Measured {
        wxFont font;
        std::vector<wxString> labels[3];
        zwxPlotExtent extents[3];
    };
    std::unique_ptr<Measured> measured_;
    wxCursor hover_, drag_;
    wxTimer gate_;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicPlot);
};
