// SPDX-License-Identifier: MIT
// The printed response plot drawn straight onto a page, in its place between the margins.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include "report/core/print_plot_setup.h"
#include "report/print_plot.h"
#include "tests/support/screenshot.h"

namespace {

constexpr int kW = 700, kH = 400;
// The plot's place on the page picture.
const wxRect kArea(40, 30, kW, kH);

struct PlotPicture {
    wxImage image;
    zwxPlotRect plot;   // in the page's units
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight(); }
    bool Black(int x, int y) const { return In(x, y) && image.GetRed(x, y) < 100; }
    bool Inked(int x, int y) const { return In(x, y) && image.GetRed(x, y) < 230; }
};

PlotPicture Draw(PrintGraphicPlot& plot, const char* name) {
    wxBitmap bitmap(kArea.GetRight() + 40, kArea.GetBottom() + 30);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        plot.Draw(dc, kArea);
        dc.SelectObject(wxNullBitmap);
    }
    EXPECT_TRUE(SaveTestPicture(bitmap, name));
    zwxPlotRect r = plot.core.plot;
    r.x += kArea.x;
    r.y += kArea.y;
    return {bitmap.ConvertToImage(), r};
}

// A point of the plot in the page's units.
int PageX(const PrintGraphicPlot& plot, double hz) {
    int px = 0;
    EXPECT_TRUE(plot.core.MapX(hz, px));
    return px + kArea.x;
}
int PageY(const PrintGraphicPlot& plot, double db) {
    int py = 0;
    EXPECT_TRUE(plot.core.MapLeft(db, py));
    return py + kArea.y;
}

}  // namespace

TEST(PrintPlot, MappingOfThePrintAxes) {
    zwxPlotCore core;
    zreport::SetupPrintPlot(core, 24000.0, 0, 0);
    core.Layout(600 + 40, 240 + 20, {10, 10}, {40, 10}, {30, 10});
    ASSERT_EQ(core.plot.width, 600);   // mode 0: no phase labels in the width
    int px = 0;
    ASSERT_TRUE(core.MapX(1000.0, px));
    EXPECT_EQ(px - core.plot.x, 355);
    zreport::SetupPrintPlot(core, 32000.0, 0, 0);
    core.Layout(640, 260, {10, 10}, {40, 10}, {30, 10});
    ASSERT_TRUE(core.MapX(1000.0, px));
    EXPECT_EQ(px - core.plot.x, 342);
    EXPECT_EQ(core.leftOrigin.y - core.plot.y, core.plot.height / 2);
    zreport::SetupPrintPlot(core, 32000.0, 1, 0);
    core.Layout(640, 261, {10, 10}, {40, 10}, {30, 10});
    EXPECT_EQ(core.leftOrigin.y - core.plot.y, 20 * core.plot.height / 80);
    EXPECT_EQ(core.right.labels.front(), "+180");
    zreport::SetupPrintPlot(core, 32000.0, 2, 0);
    EXPECT_EQ(core.left.minimum, -20.0);   // any choice but 1 is the narrow range
}

TEST(PrintPlot, DrawsGridAxesAndClippedCurvesWithoutPhaseAxisInsideItsPlace) {
    PrintGraphicPlot plot;
    zreport::SetupPrintPlot(plot.core, 24000.0, 0, 0);
    // A straight +30 dB line: above the range, so nothing of it may show.
    zwxPointList high{{20.0, 30.0}, {20000.0, 30.0}};
    // A line at +12 dB (between grid rows) from 100 Hz to 1 kHz.
    zwxPointList mid{{100.0, 12.0}, {1000.0, 12.0}};
    plot.AddMagnitudeCurve(high, {0, 0, 0}, 1, 1);
    plot.AddMagnitudeCurve(mid, {0, 0, 0}, 2, 1);
    plot.AddPhaseCurve({{20.0, 100.0}, {20000.0, 100.0}}, {0, 0, 0}, 2, 1);
    const PlotPicture pic = Draw(plot, "print-plot-24k.png");
    const zwxPlotRect& r = pic.plot;
    ASSERT_GT(r.width, 300);
    const int zero = plot.core.leftOrigin.y + kArea.y;
    EXPECT_EQ(zero - r.y, r.height / 2);
    // The zero line runs across the plot, black as all of it.
    EXPECT_TRUE(pic.Black(r.x + r.width / 3, zero));
    // The curve at +12 dB is drawn between its ends only; nothing of the +30 dB line shows above
    // the plot, since the clip cuts it off.
    const int y12 = PageY(plot, 12.0);
    EXPECT_TRUE(pic.Black(PageX(plot, 300.0), y12));
    const int x2k = PageX(plot, 2500.0);
    EXPECT_FALSE(pic.Inked(x2k, y12));
    EXPECT_FALSE(pic.Inked(x2k, r.y - 2));
    // Phase: mode 0 draws neither its curve nor an axis beyond the frame.
    int y90 = 0;
    ASSERT_TRUE(plot.core.MapRight(100.0, y90));
    EXPECT_FALSE(pic.Inked(x2k, y90 + kArea.y));
    EXPECT_FALSE(pic.Inked(r.x + r.width + 4, r.y + r.height / 4));
    // Nothing of the plot, labels included, outside its place.
    const wxImage& img = pic.image;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (!kArea.Contains(x, y)) {
                ASSERT_FALSE(pic.Inked(x, y)) << x << "," << y;
            }
    // Its labels are measured in the plot's own font, whatever the page had selected.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(plot.font);
    EXPECT_EQ(r.x - kArea.x, dc.GetTextExtent("+20dB").x + 2);
}
