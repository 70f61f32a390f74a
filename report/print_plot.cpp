#include "report/print_plot.h"

#include "report/core/print_plot_setup.h"
#include "widgets/plotdraw.h"

PrintGraphicPlot::PrintGraphicPlot() : font(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL) {}

void PrintGraphicPlot::AddMagnitudeCurve(const zwxPointList& points, RgbColour colour, int width, int mode) {
    core.magnitudeCurves.emplace_back(points, colour, width, mode);
}

void PrintGraphicPlot::AddPhaseCurve(const zwxPointList& points, RgbColour colour, int width, int mode) {
    core.phaseCurves.emplace_back(points, colour, width, mode);
}

void PrintGraphicPlot::Draw(wxDC& dc) {
    const wxSize size = dc.GetSize();
    const wxFont measured = dc.GetFont().IsOk() ? dc.GetFont() : *wxNORMAL_FONT;
    LayoutGraphicPlot(core, dc, measured, size.x, size.y);
    zwxPlotDrawStyle style;
    style.clearBackground = false;
    style.drawHandles = false;
    style.edgeInset = 1;
    style.axisPenExtra = 2;
    DrawGraphicPlot(dc, core, font, *wxWHITE, style);
}

void DrawChannelSums(wxDC& dc, PrintGraphicPlot& plot, int rangeChoice, const std::vector<zwxPointList>& sums) {
    zreport::SetupPrintPlot(plot.core, zreport::kChannelPlotTop, rangeChoice, 0);
    plot.ClearMagnitudeCurves();
    plot.ClearPhaseCurves();
    for (size_t k = 0; k < sums.size(); ++k) plot.AddMagnitudeCurve(sums[k], RgbColour{0, 0, 0}, int(k) + 1, 1);
    plot.Draw(dc);
}
