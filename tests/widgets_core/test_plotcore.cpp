// SPDX-License-Identifier: MIT
// The response plot without its window: layout, mapping, hit test and the mouse.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "widgets/core/plotcore.h"

namespace {

// Labels measured as 7 pixels per character, 13 high.
zwxPlotExtent Measure(const wxString& s) { return {int(s.length()) * 7, 13}; }

// A plot of 500 x 160 pixels: 10 Hz .. 24 kHz (log) by -60 .. +20 dB, no axes.
zwxPlotCore MakePlot() {
    zwxPlotCore p;
    p.x.minimum = 10;
    p.x.maximum = 24000;
    p.left.minimum = -60;
    p.left.maximum = 20;
    p.right.minimum = -180;
    p.right.maximum = 180;
    p.Layout(504, 164, {2, 2}, {2, 2}, {2, 2});
    return p;
}

zwxFilterDragControl Handle(double hz, double db, bool draggable = true) {
    zwxFilterDragControl h;
    h.x = hz;
    h.y = db;
    h.draggable = draggable ? 1 : 0;
    return h;
}

TEST(PlotLayout, LabelExtentsAndPlotRectangle) {
    EXPECT_EQ(zwxPlotCore::LabelExtent({"10", "100", "", "1k"}, Measure).width, 23);
    EXPECT_EQ(zwxPlotCore::LabelExtent({"10", "100", "", "1k"}, Measure).height, 15);
    EXPECT_EQ(zwxPlotCore::LabelExtent({"", ""}, Measure).width, 2);
    EXPECT_EQ(zwxPlotCore::LabelExtent({}, Measure).height, 2);

    zwxPlotCore p = MakePlot();
    EXPECT_EQ(p.plot.x, 2);
    EXPECT_EQ(p.plot.y, 2);
    EXPECT_EQ(p.plot.width, 500);
    EXPECT_EQ(p.plot.height, 160);

    // With axes: the left labels set the left edge and half their height the top; the x
    // labels take twice their height below; the right labels only with a right axis.
    p.axesShown = true;
    const zwxPlotExtent xl{30, 15}, ll{37, 15}, rl{44, 15};
    p.Layout(600, 300, xl, ll, rl);
    EXPECT_EQ(p.plot.x, 37);
    EXPECT_EQ(p.plot.y, 7);
    EXPECT_EQ(p.plot.width, 600 - 37);
    EXPECT_EQ(p.plot.height, 300 - 30);
    p.rightAxisMode = 1;
    p.Layout(600, 300, xl, ll, rl);
    EXPECT_EQ(p.plot.width, 600 - 37 - 44);
    EXPECT_EQ(p.clientWidth, 600);
    // 0 dB of -60 .. +20 on 270 rows: floor(270 / 80 * 20) = 67 rows down.
    EXPECT_EQ(p.leftOrigin.y, 7 + 67);
    EXPECT_EQ(p.rightOrigin.y, 7 + 135);
}

TEST(PlotMapping, BothAxesBothWays) {
    const zwxPlotCore p = MakePlot();
    int px = 0, py = 0;
    ASSERT_TRUE(p.MapX(10, px));
    EXPECT_EQ(px, 2);
    ASSERT_TRUE(p.MapX(24000, px));
    EXPECT_EQ(px, 502);
    ASSERT_TRUE(p.MapLeft(0, py));
    EXPECT_EQ(py, 2 + 40);
    ASSERT_TRUE(p.MapLeft(-60, py));
    EXPECT_EQ(py, 2 + 160);
    ASSERT_TRUE(p.MapRight(90, py));
    EXPECT_EQ(py, 2 + 80 - 40);
    EXPECT_NEAR(p.XAt(2), 10, 1e-9);
    EXPECT_NEAR(p.XAt(502), 24000, 1e-6);
    EXPECT_DOUBLE_EQ(p.LeftAt(42), 0);
    EXPECT_DOUBLE_EQ(p.LeftAt(162), -60);

    // The linear axis counts from 0, not from its minimum.
    zwxPlotCore lin = MakePlot();
    lin.xAxisType = 1;
    lin.x.minimum = 100;
    lin.x.maximum = 600;
    ASSERT_TRUE(lin.MapX(100, px));
    EXPECT_EQ(px, 2 + 100);
    EXPECT_DOUBLE_EQ(lin.XAt(2 + 250), 250);
}

TEST(PlotMapping, ValuesWithoutAPixel) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    zwxPlotCore p = MakePlot();
    int px = 0, py = 0;
    for (double v : {0.0, -5.0, nan, inf}) EXPECT_FALSE(p.MapX(v, px)) << v;
    for (double v : {-inf, inf, nan}) EXPECT_FALSE(p.MapLeft(v, py)) << v;
    // Finite but huge: held to a range a device context takes.
    ASSERT_TRUE(p.MapLeft(-1e300, py));
    EXPECT_EQ(py, 42 + 1000000);
    zwxPlotCore lin = MakePlot();
    lin.xAxisType = 1;
    ASSERT_TRUE(lin.MapX(-1e300, px));
    EXPECT_EQ(px, 2 - 1000000);
    // Empty or unusable ranges draw nothing.
    zwxPlotCore flat = MakePlot();
    flat.left.maximum = flat.left.minimum;
    flat.Layout(504, 164, {2, 2}, {2, 2}, {2, 2});
    EXPECT_FALSE(flat.MapLeft(0, py));
    EXPECT_EQ(flat.leftOrigin.y, 2);
    flat.x.minimum = 0;
    EXPECT_FALSE(flat.MapX(100, px));
    flat.x.minimum = flat.x.maximum;
    EXPECT_FALSE(flat.MapX(100, px));
    // A plot too small to hold anything still answers.
    zwxPlotCore tiny = MakePlot();
    tiny.Layout(3, 3, {2, 2}, {2, 2}, {2, 2});
    EXPECT_EQ(tiny.XAt(50), 10);
    EXPECT_EQ(tiny.LeftAt(50), 0);
}

TEST(PlotMapping, ClampToEachAxis) {
    const zwxPlotCore p = MakePlot();
    const zwxGraphicData l = p.ClampLeft({5, 50}), r = p.ClampRight({30000, -500});
    EXPECT_EQ(l.x, 10);
    EXPECT_EQ(l.y, 20);
    EXPECT_EQ(r.x, 24000);
    EXPECT_EQ(r.y, -180);
}

// Two handles on top of each other at 1 kHz, 0 dB; a fixed one at 100 Hz.
class PlotMouse : public ::testing::Test {
protected:
    zwxPlotCore p = MakePlot();
    int hx = 0, hy = 0, fx = 0, fy = 0;
    void SetUp() override {
        p.SetDragControls({Handle(1000, 0), Handle(1000, 0), Handle(100, 0, false)});
        p.MapX(1000, hx);
        p.MapLeft(0, hy);
        p.MapX(100, fx);
        p.MapLeft(0, fy);
    }
    static std::vector<std::string> Trace(const zwxPlotReaction& r) {
        std::vector<std::string> out;
        for (const auto& e : r.events)
            out.push_back(e.drag ? std::string(e.keyword.utf8_str()) + " " + std::to_string(e.index) + " " +
                                       std::to_string(e.value)
                                 : "SELECT " + std::to_string(e.index));
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(PlotMouse, PressPicksTheLowestHandleAndKeepsTheSelectedOne) {
    zwxPlotReaction r = p.LeftDown(hx + 3, hy - 4);
    EXPECT_EQ(Trace(r), V{"SELECT 0"});
    EXPECT_TRUE(p.dragging);
    EXPECT_EQ(r.cursor, zwxPlotCursor::Drag);
    EXPECT_TRUE(r.redraw);
    p.LeftUp(hx, hy);
    p.selected = 1;
    EXPECT_EQ(Trace(p.LeftDown(hx, hy)), V{"SELECT 1"});
    // Just outside the 8 x 8 square, and on the fixed handle: nothing.
    for (auto [x, y] : {std::pair{hx + 4, hy}, std::pair{hx, hy - 5}, std::pair{fx, fy}}) {
        p.dragging = false;
        p.selected = 0;
        r = p.LeftDown(x, y);
        EXPECT_EQ(Trace(r), V{"SELECT -1"}) << x << "," << y;
        EXPECT_FALSE(p.dragging);
        EXPECT_EQ(r.cursor, zwxPlotCursor::Keep);
    }
}

TEST_F(PlotMouse, AHandleRefreshedDuringADragLeavesTheDragWithItsHandle) {
    p.LeftDown(hx, hy);
    ASSERT_EQ(p.selected, 0);
    // The device's echo of the first drag step refreshes every handle, the last one last.
    for (int i = 0; i < 3; ++i) p.SetDragControl(i, p.handles[size_t(i)]);
    EXPECT_EQ(p.selected, 0);
    EXPECT_EQ(Trace(p.Motion(hx, hy - 20, true))[1].substr(0, 6), "GAIN 0");
    p.LeftUp(hx, hy - 20);
    p.SetDragControl(2, p.handles[2]);
    EXPECT_EQ(p.selected, 2) << "without a drag a refresh selects as before";
}

TEST_F(PlotMouse, ReleaseReportsWhereTheHandleWasLeft) {
    p.LeftDown(hx, hy);
    // 1 kHz lands between pixels: the release reports what lies under the pointer, truncated.
    zwxPlotReaction r = p.LeftUp(hx, hy + 3);
    const long freq = long(p.XAt(hx));
    EXPECT_EQ(Trace(r), (V{"FREQ 0 " + std::to_string(freq), "GAIN 0 -1", "SELECT 0"}));
    EXPECT_FALSE(p.dragging);
    EXPECT_EQ(r.cursor, zwxPlotCursor::Hover);
    EXPECT_GT(freq, 980);
    EXPECT_LE(freq, 1000);

    p.LeftDown(hx, hy);
    r = p.LeftUp(hx + 40, hy);
    EXPECT_EQ(Trace(r), V{"SELECT -1"});
    EXPECT_EQ(r.cursor, zwxPlotCursor::Arrow);
    EXPECT_EQ(p.selected, -1);
    EXPECT_TRUE(r.redraw);
}

TEST_F(PlotMouse, DragMotionFollowsTheGate) {
    p.LeftDown(hx, hy);
    // Half a dB per row: 3 rows up is +1.5 dB, reported as 1; 3 rows down as -1.
    EXPECT_EQ(Trace(p.Motion(2, hy - 3, true)), (V{"FREQ 0 10", "GAIN 0 1"}));
    EXPECT_EQ(Trace(p.Motion(502, hy + 3, true)), (V{"FREQ 0 23999", "GAIN 0 -1"}));
    p.GateTick();
    EXPECT_TRUE(p.Motion(hx, hy, true).events.empty());
    p.GateTick();
    EXPECT_EQ(p.Motion(hx, hy, true).events.size(), 2u);
    // Without a button only the cursor changes: over a draggable handle, elsewhere.
    zwxPlotReaction r = p.Motion(hx, hy, false);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.cursor, zwxPlotCursor::Hover);
    EXPECT_EQ(p.Motion(fx, fy, false).cursor, zwxPlotCursor::Arrow);
}

TEST_F(PlotMouse, WheelTurnsTheBandShapeOnlyWhileDragging) {
    EXPECT_TRUE(p.Wheel(120, 120).events.empty());
    p.LeftDown(hx, hy);
    EXPECT_EQ(Trace(p.Wheel(60, 120)), V{"BANDSHAPE 0 0"});
    EXPECT_EQ(Trace(p.Wheel(-240, 120)), V{"BANDSHAPE 0 -2"});
    EXPECT_EQ(Trace(p.Wheel(120, 0)), V{"BANDSHAPE 0 0"});
    p.LeftUp(hx, hy);
    EXPECT_TRUE(p.Wheel(120, 120).events.empty());
}

TEST_F(PlotMouse, CurvesHandlesAndSelection) {
    p.magnitudeCurves.emplace_back(zwxPointList{{10, 0}}, RgbColour{1, 2, 3}, 2, 1);
    p.phaseCurves.emplace_back();
    p.sumMagnitude = {{10, 1}};
    p.selected = 1;
    p.ClearCurves();
    EXPECT_TRUE(p.magnitudeCurves.empty() && p.phaseCurves.empty());
    EXPECT_EQ(p.sumMagnitude.size(), 1u);
    EXPECT_EQ(p.handles.size(), 3u);
    EXPECT_EQ(p.selected, -1);

    zwxFilterDragControl h = Handle(5000, 6);
    h.id = 7;
    p.SetDragControl(3, h);
    ASSERT_EQ(p.handles.size(), 4u);
    EXPECT_EQ(p.selected, 3);
    EXPECT_EQ(p.handles[3].id, 7);
    p.SetDragControl(0, h);
    EXPECT_EQ(p.handles.size(), 4u);
    EXPECT_EQ(p.handles[0].x, 5000);
    EXPECT_EQ(p.selected, 0);
    p.SetDragControls({h});
    EXPECT_EQ(p.selected, -1);
    EXPECT_EQ(p.handles.size(), 1u);
}

}  // namespace
