// SPDX-License-Identifier: MIT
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
    // Lays out in `area` of the page, labels included, measured in the plot's font.
    void Draw(wxDC& dc, const wxRect& area);
    // A summed curve as the print draws it: black, `width` wide, points joined by lines.
    void AddPrintedCurve(const zwxPointList& points, int width);
};

// The amplifiers' and processors' plot: 10..24000 Hz, the node's magnitude range, no phase; sum k
// black, k + 1 wide.
void DrawChannelSums(wxDC& dc, const wxRect& area, PrintGraphicPlot& plot, int rangeChoice,
                     const std::vector<zwxPointList>& sums);
