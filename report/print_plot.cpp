// SPDX-License-Identifier: MIT
#include "report/print_plot.h"

#include "report/core/print_plot_setup.h"
#include "widgets/plotdraw.h"

// Puts a response plot onto a printed page with the drawer the screen plot uses. Curves are
// collected in the core, then Draw fits the plot to a rectangle and paints it in a print style;
// DrawChannelSums runs that whole sequence for a list of summed curves. Draw itself clears no
// curves, so a plot that is used again needs them cleared first.
PrintGraphicPlot::PrintGraphicPlot() : font(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL) {}

void PrintGraphicPlot::AddMagnitudeCurve(const zwxPointList& points, RgbColour colour, int width, int mode) {
    core.magnitudeCurves.emplace_back(points, colour, width, mode);
}

void PrintGraphicPlot::AddPrintedCurve(const zwxPointList& points, int width) {
    AddMagnitudeCurve(points, RgbColour{0, 0, 0}, width, 1);
}

void PrintGraphicPlot::AddPhaseCurve(const zwxPointList& points, RgbColour colour, int width, int mode) {
    core.phaseCurves.emplace_back(points, colour, width, mode);
}

void PrintGraphicPlot::Draw(wxDC& dc, const wxRect& area) {
    // The plot draws from its own origin.
    const wxPoint origin = dc.GetLogicalOrigin();
    // Shifts the origin so that the plot's own 0, 0 falls on the area's corner: from origin 0, an
    // area at x 50 gives -50, and the plot's x 0 lands on page x 50.
    dc.SetLogicalOrigin(origin.x - area.x, origin.y - area.y);
    // The frame's and the axis' pens stand half outside the plot's right side.
    LayoutGraphicPlot(core, dc, font, area.width - 2, area.height);
    zwxPlotDrawStyle style;
    style.clearBackground = false;
    style.drawHandles = false;
    style.edgeInset = 1;
    style.axisPenExtra = 2;
    DrawGraphicPlot(dc, core, font, *wxWHITE, style);
    dc.SetLogicalOrigin(origin.x, origin.y);
}

void DrawChannelSums(wxDC& dc, const wxRect& area, PrintGraphicPlot& plot, int rangeChoice,
                     const std::vector<zwxPointList>& sums) {
    zreport::SetupPrintPlot(plot.core, zreport::kChannelPlotTop, rangeChoice, 0);
    plot.ClearMagnitudeCurves();
    plot.ClearPhaseCurves();
    for (size_t k = 0; k < sums.size(); ++k) plot.AddPrintedCurve(sums[k], zreport::PrintCurveWidth(k));
    plot.Draw(dc, area);
}
