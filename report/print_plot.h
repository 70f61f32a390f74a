// The response plot of a printed page: the screen plot's core and drawer, drawn once onto a
// prepared device context in the print's own style.
#pragma once
#include <wx/dc.h>
#include <wx/font.h>
#include <vector>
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

// The amplifiers' and processors' plot: 10..24000 Hz, the node's magnitude range, no phase; sum k
// in black at pen width k + 1.
void DrawChannelSums(wxDC& dc, PrintGraphicPlot& plot, int rangeChoice, const std::vector<zwxPointList>& sums);
