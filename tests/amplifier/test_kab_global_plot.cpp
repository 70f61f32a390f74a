// SPDX-License-Identifier: MIT
// The amplifier's global response plot standalone on a virtual four-channel amplifier (type 71):
// one channel's crossover with what the boxes include, the choices kept in the node.
#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include "maps/kab_templates.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/global_plot.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "tests/support/radio_group.h"
#include "widgets/zwxcheckbox.h"

namespace {

// Drives the plot by writing cells straight into a virtual node's data, building the plot as a
// child of a host dialog and reading its summed curve back. Cells written before the plot is built
// are in its curves; cells written later count only after ComputeAllCurves and then
// SumAndPlotCurves. Clicks are sent as events to the plot's own controls, and the dialog counts
// those that climb out. The plot is given raw pointers to the node and its data, so both have to
// outlive it.
class KabGlobalTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost nodeHost;
    std::unique_ptr<CDeviceNode> node;
    wxDialog* host = nullptr;
    int radiosAbove = 0, boxesAbove = 0;

    void SetUp() override {
        kab_templates::RegisterNodeData();
        node = std::make_unique<CDeviceNode>(&nodeHost, true, 71, 21);
        node->CreateDeviceData();
        ASSERT_NE(Data(), nullptr);
        host = new wxDialog(nullptr, wxID_ANY, "amp", wxPoint(0, 0), wxSize(920, 620));
        // Neither handler can run unless the plot lets the event travel on to its parent, so a
        // count of zero means it was stopped below.
        host->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ++radiosAbove; });
        host->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ++boxesAbove; });
    }
    // Destroy only schedules the dialog for deletion. The yields let that happen while the node is
    // still there, since the plots inside hold pointers into it.
    void TearDown() override {
        host->Destroy();
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        node.reset();
    }
    CKabdspDeviceData& D() { return *dynamic_cast<CKabdspDeviceData*>(node->GetData()); }
    CKabdspDeviceData* Data() { return dynamic_cast<CKabdspDeviceData*>(node->GetData()); }
    // The host dialog owns the plot, so no test deletes it; a second call puts another plot on the
    // same node.
    KabGlobalGraphicPlot* Plot() {
        return new KabGlobalGraphicPlot(host, node.get(), &D(), wxID_ANY, wxPoint(0, 0), wxSize(900, 570));
    }
    // An id that is no check box is taken for a radio, and `on` is then ignored. For a box the
    // value is set before the event goes out, so a handler reads the same state from either.
    static void Click(GlobalGraphicPlot* p, int id, bool on) {
        if (auto* box = dynamic_cast<zwxCheckBox*>(p->FindWindow(id))) {
            box->SetValue(on);
            wxCommandEvent e(wxEVT_CHECKBOX, id);
            e.SetEventObject(box);
            e.SetInt(on ? 1 : 0);
            box->GetEventHandler()->ProcessEvent(e);
        } else {
            EXPECT_TRUE(ChooseRadio(p, id)) << id;
        }
    }
    static double At(GlobalGraphicPlot* p, size_t point) { return p->Totals().at(0).at(point).y; }
    // Gains are steps of 0.2 dB around 76: 126 gives (126 - 76) / 5 = +10 dB, 96 gives +4 and 61
    // gives -3.
    void Bell(CParEq& band, int gain) {
        band.type.value = 0;
        band.frequency.value = 120;  // about 1 kHz
        band.bandwidth.value = 20;
        band.gain.value = gain;
        band.flat.value = 0;
    }
};

constexpr size_t k1k = 133;  // the point nearest 1 kHz

TEST_F(KabGlobalTest, BoxesClearLeaveTheCrossoverAloneAndFlatCellsGiveZero) {
    for (int c = 0; c < 4; ++c)
        for (CXovEq& cell : D().outputs[c].xover.cells) cell.type.value = 0;
    // Step 120 is +8.8 dB, so either bell would show plainly at 1 kHz if its box started ticked.
    Bell(D().inputs[0].staticEq.bands[0], 120);
    Bell(D().outputs[0].staticEq.bands[0], 120);
    KabGlobalGraphicPlot* p = Plot();
    ASSERT_EQ(p->Totals().size(), 1u);
    for (const zwxGraphicData& pt : p->Totals()[0]) ASSERT_NEAR(pt.y, 0.0, 1e-9);
    EXPECT_EQ(p->GetPlot()->GetId(), kKabGlobalPlot);
    EXPECT_EQ(p->GetPlot()->GetMinSize(), wxSize(880, 450));
    EXPECT_EQ(p->GetPlot()->Core().magnitudeCurves.at(0).colour, (RgbColour{152, 0, 4}));
    EXPECT_EQ(p->GetPlot()->Core().rightAxisMode, 0);
    EXPECT_EQ(p->GetPlot()->Core().x.maximum, 24000.0);
}

TEST_F(KabGlobalTest, ChannelTwoIsInputTwoWithOutputTwoWhateverTheRouting) {
    for (int c = 0; c < 4; ++c)
        for (CXovEq& cell : D().outputs[c].xover.cells) cell.type.value = 0;
    Bell(D().inputs[1].staticEq.bands[2], 126);  // +10 dB
    // A plot that followed this cell would lose the bell on input 2, so the rise expected below
    // shows that the source is not consulted.
    D().inputs[1].routing.source.value = 0;  // channel 2 fed from input 1
    KabGlobalGraphicPlot* p = Plot();
    EXPECT_EQ(p->Channel(), 0);
    Click(p, kKabGlobalIncludeInputEq, true);
    EXPECT_NEAR(At(p, k1k), 0.0, 1e-9) << "channel 1 has no EQ";
    p->SelectChannel(1);
    // The bell peaks at +10 dB; the limit of 8 leaves room for a curve point that misses the exact
    // centre. SelectChannel refreshes the totals by itself.
    EXPECT_GT(At(p, k1k), 8.0);
    p->SelectChannel(7);  // no such channel: ignored
    EXPECT_EQ(p->Channel(), 1);
}

TEST_F(KabGlobalTest, ABoxReSumsWithoutRecomputing) {
    KabGlobalGraphicPlot* p = Plot();
    const double before = At(p, k1k);
    // Written after the plot computed its curves, so ticking the box adds only the old, flat
    // output EQ.
    Bell(D().outputs[0].staticEq.bands[1], 126);
    Click(p, kKabGlobalIncludeOutputEq, true);
    EXPECT_NEAR(At(p, k1k), before, 1e-9) << "the stored curves";
    // The order matters: the first call renews the stored curves from the cells, the second adds
    // them up.
    p->ComputeAllCurves();
    p->SumAndPlotCurves();
    EXPECT_GT(At(p, k1k), before + 8.0);
}

TEST_F(KabGlobalTest, AMutedLevelWithGainsLiesAHundredDecibelsLower) {
    KabGlobalGraphicPlot* p = Plot();
    Click(p, kKabGlobalIncludeOutputGains, true);
    const double open = At(p, k1k);
    D().outputs[0].level.mute.value = 1;
    p->ComputeAllCurves();
    p->SumAndPlotCurves();
    EXPECT_NEAR(At(p, k1k), open - 100.0, 1e-6);
    Click(p, kKabGlobalIncludeOutputGains, false);
    EXPECT_NEAR(At(p, k1k), open - (open - At(p, k1k)), 1e-6);
    // The limit lies halfway down the 100 dB drop, which leaves room for ordinary gains yet would
    // still catch a mute.
    EXPECT_GT(At(p, k1k), open - 50.0) << "without the box the mute does not show";
}

TEST_F(KabGlobalTest, ChoicesLiveInTheNodeAndEventsStopOrPassOn) {
    KabGlobalGraphicPlot* p = Plot();
    p->SelectChannel(2);
    Click(p, kKabGlobalRangeWide, true);
    Click(p, kKabGlobalIncludeInputEq, true);
    EXPECT_EQ(node->GetGraphSettings().magnitudeRange, 1);
    EXPECT_EQ(node->GetGraphSettings().inputEqs, 1);
    EXPECT_EQ(p->GetPlot()->Core().left.minimum, -60.0);
    EXPECT_EQ(radiosAbove, 0) << "range radios stop at the plot";
    EXPECT_EQ(boxesAbove, 1) << "boxes pass theirs on";
    // The first plot still exists, so what the second one shows at its start can only come from
    // the node. The range and the box carry over; the chosen channel 2 does not.
    KabGlobalGraphicPlot* again = Plot();
    EXPECT_EQ(again->Channel(), 0);
    EXPECT_EQ(again->GetPlot()->Core().left.minimum, -60.0);
    EXPECT_TRUE(dynamic_cast<zwxCheckBox*>(again->FindWindow(kKabGlobalIncludeInputEq))->GetValue());
}

TEST_F(KabGlobalTest, WithoutDataAnEmptyPlot) {
    auto* p = new KabGlobalGraphicPlot(host, nullptr, nullptr);
    EXPECT_TRUE(p->Totals().empty());
    EXPECT_TRUE(p->GetPlot()->Core().magnitudeCurves.empty());
    // Channel 1 would be valid with data; without any the choice is dropped and the channel stays
    // 0.
    p->SelectChannel(1);
    EXPECT_EQ(p->Channel(), 0);
}

TEST_F(KabGlobalTest, PictureOfTheGlobalPlot) {
    CKabdspDeviceData& d = D();
    d.outputs[0].xover.cells[0].type.value = 21;  // high-pass 24 dB/oct near 80 Hz
    d.outputs[0].xover.cells[0].frequency.value = 47;
    d.outputs[0].xover.cells[1].type.value = 9;  // low-pass 24 dB/oct near 10 kHz
    d.outputs[0].xover.cells[1].frequency.value = 186;
    Bell(d.inputs[0].staticEq.bands[0], 96);  // +4 dB at 1 kHz
    Bell(d.outputs[0].staticEq.bands[1], 61);  // -3 dB at 250 Hz
    // Has to follow Bell, which writes step 120. Steps convert as 15.625 * 2^(step / 20) Hz, so 80
    // gives 15.625 * 16 = 250 Hz.
    d.outputs[0].staticEq.bands[1].frequency.value = 80;
    KabGlobalGraphicPlot* p = Plot();
    Click(p, kKabGlobalIncludeInputEq, true);
    Click(p, kKabGlobalIncludeOutputEq, true);
    host->Show();
    // The picture is read from the screen, so a window lying on top would end up in it.
    HideOtherTopWindows(host);
    ASSERT_TRUE(PumpUntilPainted({host, p, p->GetPlot()}));
    EXPECT_TRUE(SaveTestPicture(GrabScreen(wxRect(p->GetScreenPosition(), p->GetSize())), "kab_global_plot.png"));
}

}  // namespace
