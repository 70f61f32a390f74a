// SPDX-License-Identifier: MIT
// Everything of the response plot but the window: its configuration, curves and handles,
// the layout from given label extents, value <-> pixel on both axes, the hit test, and the
// mouse as a plain state machine (input with a pixel -> selection, events, cursor). The
// window and the printed plot both draw from it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>
#include "model/labels.h"
#include "curves/curvedata.h"

struct zwxPlotAxis {
    double minimum = 0.0;
    double maximum = 0.0;
    std::vector<double> ticks;
    std::vector<wxString> labels;  // one per tick; an empty one draws no text
};

struct zwxPlotExtent {
    int width = 0;
    int height = 0;
};

struct zwxPlotPoint {
    int x = 0;
    int y = 0;
};

struct zwxPlotRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class zwxPlotCursor { Keep, Arrow, Hover, Drag };

// What the owner hears: a selection (index) or a drag (index, keyword, value).
struct zwxPlotEvent {
    bool drag = false;
    int32_t index = -1;
    long value = 0;
    wxString keyword;  // "FREQ", "GAIN", "BANDSHAPE"
};

struct zwxPlotReaction {
    std::vector<zwxPlotEvent> events;
    zwxPlotCursor cursor = zwxPlotCursor::Keep;
    bool redraw = false;
};

class zwxPlotCore {
public:
    // Configuration, filled in by the owner before ClearAll.
    bool lineMode = true;       // phase and summed curves: lines, else single points
    int32_t xAxisType = 0;      // 0 logarithmic, 1 linear
    bool axesShown = false;
    int32_t rightAxisMode = 0;  // 0 none, 1 summed phase, 2 phase curves
    zwxPlotAxis x, left, right;
    RgbColour frameColour{0, 0, 0}, xAxisColour{0, 0, 0}, xLabelColour{0, 0, 0}, leftAxisColour{0, 0, 0},
        leftLabelColour{0, 0, 0}, rightAxisColour{0, 0, 0}, rightLabelColour{0, 0, 0},
        sumMagnitudeColour{0, 0, 0}, sumPhaseColour{0, 0, 0};
    int32_t lineWidth = 1;
    int32_t sumMagnitudeWidth = 1;
    int32_t sumPhaseWidth = 1;

    // Layout results.
    zwxPlotRect plot;
    int clientWidth = 0;
    int clientHeight = 0;
    zwxPlotExtent xExtent{2, 2}, leftExtent{2, 2}, rightExtent{2, 2};
    zwxPlotPoint leftOrigin, rightOrigin;

    // State.
    int32_t selected = -1;
    bool dragging = false;
    bool dragGate = true;
    std::vector<zwxFilterDragControl> handles;
    zwxPointList sumMagnitude, sumPhase;
    std::vector<zwxGraphicCurveData> magnitudeCurves, phaseCurves;

    // Widest and tallest non-empty label, each + 2 (2 x 2 when there is none).
    static zwxPlotExtent LabelExtent(const std::vector<wxString>& labels,
                                     const std::function<zwxPlotExtent(const wxString&)>& measure);
    // Lays the plot out in a client area of w x h with the three axes' label extents.
    void Layout(int w, int h, zwxPlotExtent xLabels, zwxPlotExtent leftLabels, zwxPlotExtent rightLabels);

    // Value -> pixel; false where the value has no pixel (not finite, x <= 0 on a log axis,
    // an empty range). Huge values are held to a range any device context can take.
    bool MapX(double value, int& px) const;
    bool MapLeft(double value, int& py) const;
    bool MapRight(double value, int& py) const;
    // Pixel -> value on the x and left axes (drags).
    double XAt(int px) const;
    double LeftAt(int py) const;
    zwxGraphicData ClampLeft(zwxGraphicData p) const;
    zwxGraphicData ClampRight(zwxGraphicData p) const;

    // Whether handle i (draggable, 8 x 8 around its unclamped pixel) lies under the pointer.
    bool Hits(int32_t i, int px, int py) const;
    // The lowest-numbered handle under the pointer, or -1.
    int32_t HandleAt(int px, int py) const;

    // Curve lists and selection go; summed curves and handles stay. The window lays out again.
    void ClearCurves();
    void SetDragControls(const std::vector<zwxFilterDragControl>& list);
    void SetDragControl(int32_t index, const zwxFilterDragControl& handle);

    zwxPlotReaction LeftDown(int px, int py);
    zwxPlotReaction LeftUp(int px, int py);
    zwxPlotReaction Motion(int px, int py, bool buttonHeld);
    zwxPlotReaction Wheel(int rotation, int delta);
    void GateTick() { dragGate = !dragGate; }

private:
    bool MapY(double value, const zwxPlotAxis& axis, const zwxPlotPoint& origin, int& py) const;
    int32_t PickAt(int px, int py) const;
    void AddDragEvents(zwxPlotReaction& r, int px, int py) const;
};
