// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cmath>
#include "panels/core/pwrcore.h"
#include "panels/core/rtacore.h"

using namespace panelcore;

// Checks the analyser's geometry as plain numbers: the plot rectangle, the mapping of frequency
// and level to pixels and the width of the bars, followed by the texts of the power control.
// LayoutRta comes first, since its result is what the pixel and bar functions work from, together
// with the same axis ranges.
TEST(RtaLayout, PlotRectangleWithAndWithoutScales) {
    RtaAxes a;
    a.xMin = 20, a.xMax = 20000, a.yMin = -60, a.yMax = 0;
    const TextExtent x{30, 13}, y{40, 13};
    const RtaLayout plain = LayoutRta(880, 480, false, x, y, a, 2);
    EXPECT_EQ((std::vector<int>{plain.x, plain.y, plain.width, plain.height}), (std::vector<int>{2, 2, 874, 476}));
    // With scales the plot moves right by the 40 pixels of the y labels, from 2 to 42.
    const RtaLayout scaled = LayoutRta(880, 480, true, x, y, a, 2);
    EXPECT_EQ((std::vector<int>{scaled.x, scaled.y, scaled.width, scaled.height}), (std::vector<int>{42, 6, 823, 454}));
    EXPECT_EQ(scaled.origin, 42);
    EXPECT_EQ(scaled.zeroRow, 6) << "level 0 at the top of a range ending at 0";

    a.yMin = -40, a.yMax = 20;
    // Level 0 now lies 20 of 60 dB below the top: 454 / 60 x 20 is 151.3, so row 6 + 151 = 157.
    EXPECT_EQ(LayoutRta(880, 480, true, x, y, a, 2).zeroRow, 6 + int(std::floor(454.0 / 60 * 20)));
}

TEST(RtaLayout, LabelExtentOfTheNonEmptyLabels) {
    EXPECT_EQ(LabelExtent({}).width, 4);
    EXPECT_EQ(LabelExtent({}).height, 2);
    // Width and height are sought separately and then padded: 34 + 4 from the second label, 13 + 2
    // from the third.
    const TextExtent e = LabelExtent({{20, 11}, {34, 9}, {5, 13}});
    EXPECT_EQ(e.width, 38);
    EXPECT_EQ(e.height, 15);
}

TEST(RtaLayout, PixelsTicksAndBars) {
    RtaAxes a;
    a.xMin = 20, a.xMax = 20000, a.yMin = -60, a.yMax = 0;
    const RtaLayout l = LayoutRta(606, 304, false, {}, {}, a, 2);  // plot 600 x 300 at (2, 2)
    EXPECT_EQ(RtaToPixels(l, a, 20, 0).x, 2);
    EXPECT_EQ(RtaToPixels(l, a, 20000, 0).x, 602);
    // The axis is logarithmic, so its middle is the root of 20 x 20000, about 632.456. The value
    // here is just below that and loses a pixel.
    EXPECT_EQ(RtaToPixels(l, a, 632.45, 0).x, 2 + 300 - 1) << "truncated toward zero";
    EXPECT_EQ(RtaToPixels(l, a, 0, 0).x, 2) << "no logarithm of zero";
    EXPECT_EQ(RtaToPixels(l, a, 20, -30).y, 2 + 150);

    // Ticks are clamped into the ranges: drawn at the border.
    double fx = 5, fy = 12;
    RtaClampPoint(a, fx, fy);
    EXPECT_EQ(fx, 20);
    EXPECT_EQ(fy, 0);
    fx = 40000, fy = -80;
    RtaClampPoint(a, fx, fy);
    EXPECT_EQ(fx, 20000);
    EXPECT_EQ(fy, -60);

    // One third of an octave at 1000 Hz: 891 to 1122 Hz.
    EXPECT_NEAR(1000 * l.leftFactor, 890.9, 0.1);
    EXPECT_NEAR(1000 * l.rightFactor, 1122.5, 0.1);
    const RtaBar bar = RtaBarSpan(l, a, 1000, -30);
    EXPECT_EQ(bar.left, RtaToPixels(l, a, 1000 / std::pow(2.0, 1.0 / 6), 0).x);
    EXPECT_EQ(bar.right, RtaToPixels(l, a, 1000 * std::pow(2.0, 1.0 / 6), 0).x);
    EXPECT_EQ(bar.top, 152);
    EXPECT_EQ(bar.bottom, 302);
    EXPECT_LT(RtaBarSpan(l, a, 1000, 6).top, l.y) << "above the maximum: reaches past the top, cut by the clip";
    const RtaBar floor = RtaBarSpan(l, a, 1000, -60);
    EXPECT_EQ(floor.top, floor.bottom) << "at the minimum: no height";

    const std::pair<int, double> widths[] = {{0, 1.0}, {1, 2.0 / 3}, {2, 1.0 / 3}, {3, 1.0 / 6}, {4, 0.05}, {5, 0}, {-1, 0}};
    // The factors lie evenly around the centre on the octave scale. A mode outside 0 to 4 gives
    // equal factors, so a bar without width.
    for (auto [mode, octaves] : widths) {
        const RtaLayout m = LayoutRta(606, 304, false, {}, {}, a, mode);
        EXPECT_NEAR(std::log2(m.rightFactor / m.leftFactor), octaves, 1e-12) << mode;
    }
}

TEST(PowerControl, TextsOfTheSteps) {
    // A level step is 0.2 dB with zero at 150: 75 gives -75 x 0.2 = -15 dB. A counter step is 0.1
    // s.
    const std::pair<int32_t, const char*> levels[] = {{150, "+0.0 dB"}, {0, "-30.0 dB"}, {75, "-15.0 dB"}, {151, "+0.2 dB"}};
    for (auto [s, text] : levels) EXPECT_EQ(PwrLevelText(s), text) << s;
    const std::pair<int32_t, const char*> counters[] = {{10, "1.0 s"}, {0, "0.0 s"}, {100, "10.0 s"}, {7, "0.7 s"}};
    for (auto [s, text] : counters) EXPECT_EQ(PwrCounterText(s), text) << s;
    EXPECT_TRUE(PwrActive(0));
    EXPECT_TRUE(PwrActive(2));
    EXPECT_FALSE(PwrActive(1));
}
