// SPDX-License-Identifier: MIT
#include "tests/panels/panel_fixture.h"

#include <cmath>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include "model/families/vorndata.h"
#include "panels/pwr_panels.h"
#include "panels/rta_plot.h"
#include "tests/model/families/vornfixture.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/screenshot.h"

namespace {

// Third-octave centres from 20 Hz to 20 kHz.
std::vector<double> ThirdOctaves() {
    std::vector<double> f;
    // Band 17 is exactly 1000 Hz and three bands make an octave. The ends are not round: band 0 is
    // about 19.7 Hz and band 30 about 20159 Hz, just outside the plot's 20 to 20000.
    for (int i = 0; i < 31; ++i) f.push_back(1000.0 * std::pow(2.0, (i - 17) / 3.0));
    return f;
}

wxColour PixelAt(const wxBitmap& b, int x, int y) {
    // Converts the whole bitmap for each pixel asked for, which is fine for a few checks but slow
    // in a loop. The point must lie inside the picture.
    const wxImage img = b.ConvertToImage();
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

}  // namespace

TEST_F(PanelTest, AnalyserPlotLayoutBarsAndPicture) {
    auto* plot = new GraphRTAPlot(frame, wxID_ANY, wxDefaultPosition, wxSize(880, 480));
    plot->SetBackgroundColour(wxColour(10, 24, 40));
    const auto& bare = plot->PlotLayout();
    // Without scales only a thin margin is left: of 880 by 480, 2 pixels at the left, top and
    // bottom and 4 at the right.
    EXPECT_EQ((std::vector<int>{bare.x, bare.y, bare.width, bare.height}), (std::vector<int>{2, 2, 874, 476}));

    plot->xMin = 20, plot->xMax = 20000, plot->yMin = -60, plot->yMax = 0;
    plot->xTicks = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    for (const char* l : {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}) plot->xLabels.Add(l);
    // Tick and label are added together, so that both lists stay the same length and match by
    // index: seven of each, from -60 to 0.
    for (int db = -60; db <= 0; db += 10) {
        plot->yTicks.push_back(db);
        plot->yLabels.Add(wxString::Format("%d dB", db));
    }
    plot->showScales = true;
    // The axis fields are set directly, so the layout has to be worked out again before it is
    // read.
    plot->Relayout();
    const panelcore::RtaLayout l = plot->PlotLayout();
    EXPECT_GT(l.x, 2) << "room for the level labels";
    EXPECT_LT(l.height, 476) << "room for the frequency labels";

    // A pink-noise-like spectrum, one bar loud beyond the top, one at the floor.
    std::vector<zwxGraphicData> bars;
    const std::vector<double> f = ThirdOctaves();
    // A slope of 0.8 dB per band with a ripple of up to 4 dB: from -12 dB in band 0 to about -40
    // dB in band 30, all within the scale. Only the two bars set next reach its limits or pass
    // them.
    for (size_t i = 0; i < f.size(); ++i) bars.push_back({f[i], -12.0 - 0.8 * double(i) + 4 * std::sin(double(i))});
    bars[10].y = 6;
    bars[25].y = -60;
    plot->SetBars(bars);
    EXPECT_EQ(plot->Bars().size(), 31u);

    wxBitmap picture(880, 480);
    {
        // The inner block ends the drawing context, which releases the bitmap before its pixels
        // are read.
        wxMemoryDC dc(picture);
        plot->Render(dc);
    }
    int px = 0, py = 0;
    // Level 0 is the top of the scale, but only px is used: the two checks take their heights from
    // the layout, 2 pixels above the plot and 4 below its top edge.
    plot->ToPixels(f[10], 0, px, py);
    EXPECT_EQ(PixelAt(picture, px, l.y - 2), wxColour(10, 24, 40)) << "the loud bar is cut at the top of the plot";
    EXPECT_EQ(PixelAt(picture, px, l.y + 4), plot->gridColour) << "and fills it up to there";
    // -35 dB at about 6350 Hz lies between the ticks of both axes, so no grid line should pass
    // through the pixel checked.
    plot->ToPixels(f[25], -35, px, py);
    EXPECT_EQ(PixelAt(picture, px, py), wxColour(10, 24, 40)) << "a bar at the floor has no height";

    frame->SetClientSize(880, 480);
    plot->SetPosition(wxPoint(0, 0));
    HideOtherTopWindows(frame);
    frame->Raise();
    ASSERT_TRUE(PumpUntilPainted({plot}));
    ASSERT_TRUE(SaveTestPicture(GrabScreen(wxRect(plot->ClientToScreen(wxPoint(0, 0)), plot->GetClientSize())),
                                "analyser_plot.png"));
}

// Gives each test a virtual speaker whose power protection holds known, different values for its
// two channels. Build makes a panel for one channel, and what the panel writes is read back
// through sent().
class PowerPanelTest : public PanelTest {
protected:
    nodefakes::FactoryOverride factory;
    // Declared before the speaker, which is given a pointer to it, so that it is destroyed later.
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> speaker;

    void SetUp() override {
        PanelTest::SetUp();
        // Must come before the node is made below, because the node's data comes from this
        // function. Type 1 is the type passed there.
        factory.Set(1, [](bool) -> CDeviceData* {
            auto* d = new CVornDeviceData(vornfix::Data());
            CPwrprotect& p = d->pwrProtect;
            // Levels count 5 steps to the decibel with 150 as 0 dB: 140 shows as -2.0 dB and 120
            // as -6.0 dB. The counters are in tenths of a second.
            p.reductThresh[0].value = 140, p.reductThresh[1].value = 120;
            p.reduction[0].value = 100, p.reduction[1].value = 90;
            p.maxCounter[0].value = 10, p.maxCounter[1].value = 40;
            p.maxCounter[0].global.max = 50, p.maxCounter[1].global.max = 50;
            p.bypass[0].value = 2, p.bypass[1].value = 1;
            return d;
        });
        speaker.reset(new CDeviceNode(&host, true, 1, 11));
    }
    void TearDown() override {
        PanelTest::TearDown();
        // Released only after the base has torn down, because the panels hold pointers to the node
        // and its data.
        speaker.reset();
    }
    // The unchecked cast holds because the factory function above makes this very type.
    CPwrprotect& block() { return static_cast<CVornDeviceData*>(speaker->GetData())->pwrProtect; }
    std::vector<std::string>& sent() { return host.comm.log.calls; }
    pwrcontrolpanel* Build(int channel) {
        return new pwrcontrolpanel(frame, wxID_ANY, speaker.get(), speaker->GetData(), channel);
    }
    // Sends press and release through the button's own mouse handling, so that the button toggles
    // itself as it would for a user.
    static void RealClick(zwxButton* b) {
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = up.m_x = 5, down.m_y = up.m_y = 5;
        down.SetLeftDown(true);
        b->ProcessWindowEvent(down);
        b->ProcessWindowEvent(up);
    }
};

TEST_F(PowerPanelTest, StepsTextsAndTheSwitchOfChannelZero) {
    pwrcontrolpanel* p = Build(0);
    using P = pwrcontrolpanel;
    EXPECT_EQ(p->FieldOf(P::ID_THRESHOLD)->GetValue(), "-2.0 dB");
    EXPECT_EQ(p->FieldOf(P::ID_REDUCTION)->GetValue(), "-10.0 dB");
    EXPECT_EQ(p->FieldOf(P::ID_COUNTER)->GetValue(), "1.0 s");
    auto* active = Child<zwxButton>(p, P::ID_ACTIVE);
    EXPECT_TRUE(active->GetValue()) << "bypass 2 is not 1: the protection is active";

    // Two steps more than needed: ten take 140 to 150, and the last two must leave it there.
    for (int i = 0; i < 12; ++i) Spin(p, P::ID_THRESHOLD, true);
    EXPECT_EQ(block().reductThresh[0].value, 150);
    EXPECT_EQ(p->FieldOf(P::ID_THRESHOLD)->GetValue(), "+0.0 dB");
    // Forty steps take 10 to 50, the maximum set in SetUp; the last one must not go beyond it.
    for (int i = 0; i < 41; ++i) Spin(p, P::ID_COUNTER, true);
    EXPECT_EQ(block().maxCounter[0].value, 50) << "the parameter's maximum";
    EXPECT_EQ(p->FieldOf(P::ID_COUNTER)->GetValue(), "5.0 s");
    sent().clear();
    Spin(p, P::ID_COUNTER, true);
    EXPECT_EQ(sent(), std::vector<std::string>{"WriteParameter 11 3 4 50 1 1"}) << "the maximum sent again";

    sent().clear();
    RealClick(active);
    EXPECT_EQ(sent(), std::vector<std::string>{"WriteParameter 11 3 6 1 1 1"});
    RealClick(active);
    // Switching on again writes 0; the 2 held at the start does not come back.
    EXPECT_EQ(block().bypass[0].value, 0);
    EXPECT_TRUE(events.empty()) << "the panel sends no change event";
}

TEST_F(PowerPanelTest, ChannelOneTouchesOnlyTheSecondOfEachPair) {
    pwrcontrolpanel* p = Build(1);
    using P = pwrcontrolpanel;
    EXPECT_EQ(p->FieldOf(P::ID_THRESHOLD)->GetValue(), "-6.0 dB");
    EXPECT_EQ(p->FieldOf(P::ID_COUNTER)->GetValue(), "4.0 s");
    EXPECT_FALSE(Child<zwxButton>(p, P::ID_ACTIVE)->GetValue());
    Spin(p, P::ID_THRESHOLD, false);
    Spin(p, P::ID_REDUCTION, true);
    Spin(p, P::ID_COUNTER, false);
    RealClick(Child<zwxButton>(p, P::ID_ACTIVE));
    // The third number is the parameter's index, odd for channel 1: 1, 3, 5 and 7, where channel 0
    // has 4 for its counter and 6 for its switch. The values are each one step from SetUp's 120,
    // 90 and 40, and the bypass goes from 1 to 0.
    EXPECT_EQ(sent(), (std::vector<std::string>{"WriteParameter 11 3 1 119 1 1", "WriteParameter 11 3 3 91 1 1",
                                                "WriteParameter 11 3 5 39 1 1", "WriteParameter 11 3 7 0 1 1"}));
    // Channel 0 still holds what SetUp gave it.
    EXPECT_EQ(block().reductThresh[0].value, 140);
    EXPECT_EQ(block().bypass[0].value, 2);

    // Both channels as a development page shows them.
    pwrcontrolpanel* first = Build(0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(first, 0, wxALL, 6);
    column->Add(p, 0, wxALL, 6);
    frame->SetSizerAndFit(column);
    HideOtherTopWindows(frame);
    frame->Raise();
    ASSERT_TRUE(PumpUntilPainted({first, p}));
    for (wxWindow* w : {static_cast<wxWindow*>(first), static_cast<wxWindow*>(p)})
        EXPECT_GE(w->GetSize().x, w->GetBestSize().x);
    ASSERT_TRUE(SaveTestPicture(GrabScreen(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())),
                                "power_control.png"));
}

TEST(RegisteredPanels, HumcClassesAreMadeByNameAndEmpty) {
    for (const char* name : {"HumcPanel", "HumcGraphPanel", "pwrcontrolpanel", "GraphRTAPlot", "AsePanel"}) {
        // wxWidgets looks the class up by its name at run time and returns null for one that is
        // not registered. The object is made by its default constructor alone, with no window
        // created, and must survive being deleted in that state.
        wxObject* made = wxCreateDynamicObject(name);
        ASSERT_NE(made, nullptr) << name;
        delete made;
    }
    HumcPanel h;
    EXPECT_EQ(h.values[3].fullMax, 300);
    EXPECT_EQ(h.values[3].value, 100);
    EXPECT_EQ(h.number, 9);
    EXPECT_NE(wxEventType(EVT_HUMC_CHANGED), wxEVT_NULL);
}
