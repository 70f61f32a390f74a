// SPDX-License-Identifier: MIT
// The response plot as a window: synthesized presses, releases, drags and wheel turns reach
// the parent as select and drag events; a picture of a five-band equaliser for a reviewer.
#include <cmath>
#include <string>
#include <vector>
#include "model/blocks/bands.h"
#include "model/blocks/eqscales.h"
#include "model/labels.h"
#include "tests/support/screenshot.h"
#include "tests/widgets/widget_fixture.h"
#include "curves/curvecalc.h"
#include "widgets/fonts.h"
#include "widgets/graphicplot.h"
#include "widgets/plotdraw.h"

namespace {

struct Heard {
    wxEventType type;
    int id;
    int index;
    long value;
    std::string keyword;
    wxObject* object;
};

class GraphicPlotTest : public WidgetTest {
protected:
    zwxGraphicPlot* plot = nullptr;
    std::vector<Heard> heard;
    CParEq bands[5];

    void SetUp() override {
        WidgetTest::SetUp();
        // Away from the corner where the other window tests put their frames.
        frame->Move(480, 560);
        frame->SetClientSize(760, 420);
        panel->SetSize(frame->GetClientSize());
        auto record = [this](wxCommandEvent& e) {
            heard.push_back({e.GetEventType(), e.GetId(), e.GetInt(), e.GetExtraLong(),
                             std::string(e.GetString().utf8_str()), e.GetEventObject()});
        };
        panel->Bind(zwxEVT_PLOT_SELECT, record);
        panel->Bind(zwxEVT_PLOT_DRAG, record);
    }

    // The output-graph look: 10 Hz .. 24 kHz, -30 .. +20 dB, phase on the right.
    void MakeEqPlot() {
        plot = new zwxGraphicPlot(panel, wxID_ANY, wxDefaultPosition, wxSize(720, 380));
        plot->SetBackgroundColour(ToColour(PlotBackgroundColour));
        plot->SetLabelFont(ZwxFont(8, "Tahoma"));
        zwxPlotCore& c = plot->Core();
        c.axesShown = true;
        c.rightAxisMode = 1;
        c.lineMode = true;
        c.x = {10, 24000, {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000},
               {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}};
        c.left = {-30, 20, {-30, -20, -10, 0, 10, 20}, {"-30dB", "-20", "-10", "0", "+10", "+20dB"}};
        c.right = {-180, 180, {-180, -90, 0, 90, 180}, {L"-180°", L"-90°", L"0°", L"90°", L"180°"}};
        c.frameColour = PlotGridColour;
        c.xAxisColour = c.leftAxisColour = c.rightAxisColour = GraphFrameColour;
        c.xLabelColour = c.leftLabelColour = RgbColour{207, 207, 207};
        c.rightLabelColour = PhaseCurveColour;
        c.sumMagnitudeColour = MagnitudeCurveColour;
        c.sumPhaseColour = PhaseCurveColour;
        c.lineWidth = 1;
        c.sumMagnitudeWidth = 2;
        c.sumPhaseWidth = 1;
        plot->ClearAll();
    }

    // Five bands of a static equaliser as a page shows them: curves, sum, phase, handles.
    void ShowBands() {
        const int types[5] = {3, 0, 0, 0, 6}, freqs[5] = {40, 95, 140, 175, 200}, gains[5] = {101, 56, 106, 46, 86},
                  widths[5] = {0, 14, 24, 9, 0};
        zwxPointList sum, phase, m, p;
        std::vector<zwxFilterDragControl> handles;
        for (int b = 0; b < 5; ++b) {
            bands[b].type.value = types[b];
            bands[b].frequency.value = freqs[b];
            bands[b].gain.value = gains[b];
            bands[b].bandwidth.value = widths[b];
            zwxGraphicEq calc;
            calc.block = &bands[b];
            calc.Compute(m, p, 24000, 10, 48000, false);
            plot->AddMagnitudeCurve(m, EqBandColours[b], 1, 1);
            if (sum.empty()) {
                sum = m;
                phase = p;
            } else {
                AddMagnitudeCurves(m, sum);
                AddPhaseCurves(p, phase);
            }
            zwxFilterDragControl h;
            h.id = b;
            h.x = ScaleByTwentiethOctaves(15.625, freqs[b]);
            h.y = GainFromIndex(gains[b], 0.2);
            h.colour = EqBandColours[b];
            h.draggable = 1;
            handles.push_back(h);
        }
        plot->SetMagnitudeSum(sum);
        plot->SetPhaseSum(phase);
        plot->SetDragControls(handles);
        plot->SetDragControl(2, handles[2]);  // the band being edited
    }

    wxPoint HandlePixel(int i) const {
        int x = 0, y = 0;
        plot->Core().MapX(plot->Core().handles[i].x, x);
        plot->Core().MapLeft(plot->Core().handles[i].y, y);
        return {x, y};
    }
    void Send(wxEventType type, wxPoint at, bool held = false) {
        wxMouseEvent e = Mouse(type, at.x, at.y, held);
        e.SetEventObject(plot);
        plot->GetEventHandler()->ProcessEvent(e);
    }
    void Wheel(int rotation) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.m_wheelRotation = rotation;
        e.m_wheelDelta = 120;
        plot->GetEventHandler()->ProcessEvent(e);
    }
    std::vector<std::string> Trace() {
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            EXPECT_EQ(h.id, plot->GetId());
            EXPECT_EQ(h.object, plot);
            out.push_back(h.type == zwxEVT_PLOT_SELECT ? "SELECT " + std::to_string(h.index)
                                                       : h.keyword + " " + std::to_string(h.index) + " " +
                                                             std::to_string(h.value));
        }
        heard.clear();
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(GraphicPlotTest, PlainPlotFillsItsClientArea) {
    plot = new zwxGraphicPlot(panel, wxID_ANY, wxDefaultPosition, wxSize(504, 164));
    EXPECT_EQ(plot->GetClientSize(), wxSize(504, 164));
    EXPECT_EQ(plot->GetName(), "panel");
    EXPECT_STREQ(plot->GetClassInfo()->GetClassName(), L"zwxGraphicPlot");
    const zwxPlotRect r = plot->Core().plot;
    EXPECT_EQ(wxRect(r.x, r.y, r.width, r.height), wxRect(2, 2, 500, 160));
    EXPECT_EQ(plot->Core().selected, -1);
    // Centred in its parent.
    const wxSize parent = panel->GetClientSize();
    EXPECT_EQ(plot->GetPosition(), wxPoint((parent.x - 504) / 2, (parent.y - 164) / 2));
}

// A plot whose window grows after it was built (a page laid out again, a dialog resized) draws
// its grid over the whole new area, not at its first size.
TEST_F(GraphicPlotTest, AResizeLaysTheGridOutAgain) {
    plot = new zwxGraphicPlot(panel, wxID_ANY, wxDefaultPosition, wxSize(504, 164));
    plot->SetClientSize(704, 264);
    wxSizeEvent e(plot->GetSize(), plot->GetId());
    e.SetEventObject(plot);
    plot->GetEventHandler()->ProcessEvent(e);
    const zwxPlotRect r = plot->Core().plot;
    EXPECT_EQ(wxRect(r.x, r.y, r.width, r.height), wxRect(2, 2, 700, 260));
}

// The graphs hand a drag on to their editors through the event queue: what a motion queued runs
// before the motion's handling ends, so the toolkit's paint after it shows the step (left for
// idle time, it would show a frame late). A motion with no button held queues nothing to run.
TEST_F(GraphicPlotTest, WhatADragMotionQueuedRunsWithinTheMotion) {
    MakeEqPlot();
    ShowBands();
    int steps = 0;
    wxEvtHandler editor;
    editor.Bind(wxEVT_THREAD, [&steps](wxThreadEvent&) { ++steps; });
    panel->Bind(zwxEVT_PLOT_DRAG, [&editor](wxCommandEvent& e) {
        editor.QueueEvent(new wxThreadEvent);
        e.Skip();
    });
    const wxPoint h1 = HandlePixel(1);
    Send(wxEVT_LEFT_DOWN, h1);
    Send(wxEVT_MOTION, h1 + wxPoint(40, 0), true);
    EXPECT_GE(steps, 1) << "the step waited for the event loop";
    Send(wxEVT_LEFT_UP, h1 + wxPoint(40, 0));
    Pump();
}

TEST_F(GraphicPlotTest, PressDragWheelAndRelease) {
    MakeEqPlot();
    ShowBands();
    const wxPoint h1 = HandlePixel(1);
    Send(wxEVT_LEFT_DOWN, h1 + wxPoint(2, -3));
    EXPECT_EQ(Trace(), V{"SELECT 1"});
    EXPECT_TRUE(plot->Core().dragging);

    // Dragging to 2 kHz, +6 dB: the values under the pointer, in Hz and dB.
    int x = 0, y = 0;
    plot->Core().MapX(2000, x);
    plot->Core().MapLeft(6, y);
    Send(wxEVT_MOTION, {x, y}, true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].keyword, "FREQ");
    EXPECT_NEAR(heard[0].value, 2000, 2000 * 0.02);
    EXPECT_EQ(heard[1].keyword, "GAIN");
    EXPECT_GE(heard[1].value, 5);
    EXPECT_LE(heard[1].value, 6);
    heard.clear();
    // The handles stay until the owner moves them.
    EXPECT_EQ(HandlePixel(1), h1);

    Wheel(60);
    Wheel(-120);
    Wheel(360);
    EXPECT_EQ(Trace(), (V{"BANDSHAPE 1 0", "BANDSHAPE 1 -1", "BANDSHAPE 1 3"}));

    Send(wxEVT_LEFT_UP, h1);
    const std::vector<std::string> up = Trace();
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0].rfind("FREQ 1 ", 0), 0u);
    EXPECT_EQ(up[1].rfind("GAIN 1 ", 0), 0u);
    EXPECT_EQ(up[2], "SELECT 1");
    EXPECT_FALSE(plot->Core().dragging);
    Wheel(120);
    EXPECT_TRUE(Trace().empty());

    // Away from every handle: the selection goes, and nothing is dragged.
    Send(wxEVT_LEFT_DOWN, {plot->Core().plot.x + 5, plot->Core().plot.y + 5});
    Send(wxEVT_LEFT_UP, {plot->Core().plot.x + 5, plot->Core().plot.y + 5});
    EXPECT_EQ(Trace(), (V{"SELECT -1", "SELECT -1"}));
    EXPECT_EQ(plot->Core().selected, -1);
}

TEST_F(GraphicPlotTest, OverlapsFixedHandlesAndTheGate) {
    MakeEqPlot();
    zwxFilterDragControl a, fixed;
    a.x = 1000;
    a.y = 0;
    a.draggable = 1;
    fixed.x = 100;
    fixed.draggable = 0;
    plot->SetDragControls({fixed, a, a});
    Send(wxEVT_LEFT_DOWN, HandlePixel(1));
    EXPECT_EQ(Trace(), V{"SELECT 1"});
    Send(wxEVT_LEFT_UP, HandlePixel(0));
    EXPECT_EQ(Trace(), V{"SELECT -1"});
    Send(wxEVT_LEFT_DOWN, HandlePixel(0));
    EXPECT_EQ(Trace(), V{"SELECT -1"});
    Send(wxEVT_LEFT_UP, HandlePixel(0));
    Trace();

    // A running gate timer lets every other tick's motion through.
    Send(wxEVT_LEFT_DOWN, HandlePixel(2));
    Trace();
    wxTimerEvent tick(plot->GateTimer());
    plot->GetEventHandler()->ProcessEvent(tick);
    Send(wxEVT_MOTION, HandlePixel(2), true);
    EXPECT_TRUE(Trace().empty());
    plot->GetEventHandler()->ProcessEvent(tick);
    Send(wxEVT_MOTION, HandlePixel(2), true);
    EXPECT_EQ(Trace().size(), 2u);
    Send(wxEVT_LEFT_UP, HandlePixel(2));
}

TEST_F(GraphicPlotTest, ClearAllKeepsSumsAndHandles) {
    MakeEqPlot();
    ShowBands();
    EXPECT_EQ(plot->Core().selected, 2);
    plot->AddPhaseCurve(plot->Core().sumPhase, PhaseCurveColour, 1, 1);
    plot->ClearAll();
    EXPECT_TRUE(plot->Core().magnitudeCurves.empty());
    EXPECT_TRUE(plot->Core().phaseCurves.empty());
    EXPECT_EQ(plot->Core().sumMagnitude.size(), 233u);
    EXPECT_EQ(plot->Core().handles.size(), 5u);
    EXPECT_EQ(plot->Core().selected, -1);
    zwxFilterDragControl h;
    plot->SetDragControl(5, h);
    EXPECT_EQ(plot->Core().handles.size(), 6u);
    EXPECT_EQ(plot->Core().selected, 5);
}

// A band without a curve (-infinity dB everywhere) and points beyond every range draw
// nothing of their own and break no line.
TEST_F(GraphicPlotTest, PointsWithoutAPixelAreLeftOut) {
    MakeEqPlot();
    const RgbColour odd{10, 200, 90};
    zwxPointList none, wild;
    EvaluateBiquadResponse(none, wild, 0, 0, 0, 0, 0, 24000, 10, 48000);
    plot->AddMagnitudeCurve(none, odd, 1, 1);
    plot->AddMagnitudeCurve(none, odd, 1, 2);
    EXPECT_EQ(CountColour(Draw(plot), ToColour(odd)), 0);
    wild = {{-5, 0}, {0, 3}, {100, 1e300}, {200, NAN}, {500, 0}, {1000, 0}};
    plot->AddMagnitudeCurve(wild, odd, 1, 1);
    const wxImage img = Draw(plot);
    int x500 = 0, x1000 = 0, y0 = 0;
    plot->Core().MapX(500, x500);
    plot->Core().MapX(1000, x1000);
    plot->Core().MapLeft(0, y0);
    EXPECT_EQ(Pixel(img, (x500 + x1000) / 2, y0), ToColour(odd));
}

TEST_F(GraphicPlotTest, PictureOfFiveBands) {
    MakeEqPlot();
    ShowBands();
    frame->Raise();
    frame->Refresh();
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxMilliSleep(10);
    }
    frame->Update();
    const wxImage img = Draw(plot);
    // The selected handle is filled, the others are rings.
    const wxPoint sel = HandlePixel(2), other = HandlePixel(3);
    EXPECT_EQ(Pixel(img, sel.x, sel.y), ToColour(EqBandColours[2]));
    EXPECT_NE(Pixel(img, other.x, other.y), ToColour(EqBandColours[3]));
    EXPECT_GT(CountColour(img, ToColour(MagnitudeCurveColour)), 200);
    EXPECT_GT(CountColour(img, ToColour(PhaseCurveColour)), 200);
    ASSERT_TRUE(SaveTestPicture(GrabScreen(plot->GetScreenRect()), "response_plot.png"));
}

}  // namespace
