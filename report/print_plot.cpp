#include "report/print_plot.h"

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
