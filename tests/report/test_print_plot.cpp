// The printed response plot drawn into a monochrome picture as the global-graphic page does.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include "report/core/print_plot_setup.h"
#include "report/print_plot.h"
#include "tests/support/screenshot.h"

namespace {

constexpr int kW = 750, kH = 400;

struct PlotPicture {
    wxImage image;
    zwxPlotRect plot;
    bool Black(int x, int y) const {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) < 128;
    }
};

PlotPicture Draw(PrintGraphicPlot& plot, const char* name) {
    wxBitmap bitmap(kW, kH, 1);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        plot.Draw(dc);
        dc.SelectObject(wxNullBitmap);
    }
    EXPECT_TRUE(SaveTestPicture(bitmap, name));
    return {bitmap.ConvertToImage(), plot.core.plot};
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

TEST(PrintPlot, DrawsGridAxesAndClippedCurvesWithoutPhaseAxis) {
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
    const int zero = plot.core.leftOrigin.y;
    EXPECT_EQ(zero - r.y, r.height / 2);
    // The zero line runs across the plot.
    EXPECT_TRUE(pic.Black(r.x + r.width / 3, zero));
    // The curve at +12 dB is drawn between its ends only; nothing of the +30 dB line shows above
    // the plot, since the clip cuts it off.
    int y10 = 0, px = 0;
    ASSERT_TRUE(plot.core.MapLeft(12.0, y10));
    ASSERT_TRUE(plot.core.MapX(300.0, px));
    EXPECT_TRUE(pic.Black(px, y10));
    int x2k = 0;
    ASSERT_TRUE(plot.core.MapX(2500.0, x2k));
    EXPECT_FALSE(pic.Black(x2k, y10));
    EXPECT_FALSE(pic.Black(x2k, r.y - 2));
    // Phase: mode 0 draws neither its curve nor an axis beyond the frame.
    int y90 = 0;
    ASSERT_TRUE(plot.core.MapRight(100.0, y90));
    EXPECT_FALSE(pic.Black(x2k, y90));
    EXPECT_FALSE(pic.Black(r.x + r.width + 4, r.y + r.height / 4));
    // The ticks at 30 and 32 kHz lie above 24 kHz: their marks land on the right border, inside
    // the bottom edge.
    EXPECT_TRUE(pic.Black(r.x + r.width - 1, r.y + r.height - 3));
}

TEST(PrintPlot, LabelsAreMeasuredInTheContextsFont) {
    PrintGraphicPlot plot;
    zreport::SetupPrintPlot(plot.core, 32000.0, 1, 0);
    wxBitmap bitmap(kW, kH, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(24, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    const int wide = dc.GetTextExtent("+20dB").x + 2;
    plot.Draw(dc);
    EXPECT_EQ(plot.core.plot.x, wide);
    dc.SelectObject(wxNullBitmap);
}
