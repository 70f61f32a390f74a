// The response plot of a printed page: the screen plot's core and drawer, drawn once onto a
// prepared device context in the print's own style.
#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include "widgets/core/plotcore.h"

class PrintGraphicPlot {
public:
    PrintGraphicPlot();
    zwxPlotCore core;   // the builder sets the axes and pens directly
    wxFont font;        // the label font

    void ClearMagnitudeCurves() { core.magnitudeCurves.clear(); }
    void ClearPhaseCurves() { core.phaseCurves.clear(); }
    void AddMagnitudeCurve(const zwxPointList& points, RgbColour colour, int width, int mode);
    void AddPhaseCurve(const zwxPointList& points, RgbColour colour, int width, int mode);
    // Lays out in the context's size with the labels measured in the font the context has now.
    void Draw(wxDC& dc);
};
