// SPDX-License-Identifier: MIT
// Drawing of the response plot on any device context: the window paints with it and the
// printed plot can share it.
#pragma once
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include "widgets/core/plotcore.h"

inline wxColour ToColour(RgbColour c) { return wxColour(c.red, c.green, c.blue); }

// Measures the three axes' labels in `font` on `dc` and lays the plot out in w x h.
void LayoutGraphicPlot(zwxPlotCore& core, wxDC& dc, const wxFont& font, int w, int h);
// How the printed plot departs from the window's: it draws onto a page already prepared, has
// nothing to drag, and ends its grid and axes one unit inside the bottom and right edges with
// heavier axis lines.
struct zwxPlotDrawStyle {
    bool clearBackground = true;   // false: the page's own background, text drawn without one
    bool drawHandles = true;
    int edgeInset = 0;
    int axisPenExtra = 0;   // added to the base width for the axis lines
};

// Grid, frame and axes, curves (clipped to the plot), then the handles, the selected one filled.
void DrawGraphicPlot(wxDC& dc, const zwxPlotCore& core, const wxFont& font, const wxColour& background,
                     const zwxPlotDrawStyle& style = zwxPlotDrawStyle());
