// SPDX-License-Identifier: MIT
// The amplifier's response plot and EQ graphs alone in a host dialog, on the blocks of a
// virtual four-channel amplifier (type 71), with the band editors the amplifier pages will use.
// The host answers the editors' reports as an owning page does.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "maps/kab_templates.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "panels/graph_panels.h"
#include "panels/xover_panels.h"
#include "tests/model/node/nodefakes.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels/plot_event.h"
#include "tests/support/fake_panel_env.h"
#include "tests/support/fake_services.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "tests/support/radio_group.h"

namespace {

// Tests the response plot and the EQ graphs by sending plot events as a mouse drag would and
// watching three places: the device cells, the log of the fake communication and the plot core's
// curves and handles. A drag goes from the plot to the graph, through the event queue to the band
// editor, which changes the cell and writes it. The editor's report then reaches the host, which
// has the graph draw again. Pump has to run between an event and the check of its effect. Graphs
// and editors work on blocks inside the node, so the node is released last.
class KabGraphTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    FakeServices services;
    nodefakes::FakeHost nodeHost;
    std::unique_ptr<CDeviceNode> node;
    wxDialog* host = nullptr;
    int plotChanges = 0;

    void SetUp() override {
        kab_templates::RegisterNodeData();
        node = std::make_unique<CDeviceNode>(&nodeHost, true, 71, 21);
        node->CreateDeviceData();
        ASSERT_NE(Data(), nullptr);
        host = new wxDialog(nullptr, wxID_ANY, "amp", wxPoint(0, 0), wxSize(960, 900));
    }
    // Pumping carries out the delayed deletion that Destroy asks for, so the windows are gone
    // before the blocks they point to.
    void TearDown() override {
        host->Destroy();
        Pump();
        node.reset();
    }
    CKabdspDeviceData* Data() { return dynamic_cast<CKabdspDeviceData*>(node->GetData()); }
    // Returns the live log, not a copy: clearing it makes the next count cover only what follows.
    std::vector<std::string>& Writes() { return nodeHost.comm.log.calls; }
    // Several rounds, because handling one queued event can queue another, as an edit does with
    // its redraw.
    static void Pump() {
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }
    static std::vector<double> Ys(const zwxPointList& c) {
        std::vector<double> y;
        for (const zwxGraphicData& p : c) y.push_back(p.y);
        return y;
    }
    static zwxPlotCore& Core(EqGraphPanel* graph) { return PlotCoreOf(graph); }
    // Index is the handle number: 0 to 4 are the EQ bands, 5 and 6 the two crossover filters.
    // Frequencies are passed in Hz and not in steps.
    static void PlotEvent(EqGraphPanel* graph, bool drag, int index, const wxString& keyword = wxString(),
                          long value = 0) {
        SendPlotEvent(graph, drag, index, keyword, value);
    }
    // Takes the plot-independent radio number and asks the plot for its window id, since ids
    // differ between kinds of plot. A failed assertion leaves only this helper, not the test.
    static void Click(ResponsePlotPanel* plot, int radio) {
        ASSERT_TRUE(ChooseRadio(plot, plot->RadioId(radio)));
    }
    static void SetBand(CParEq& b, int type, int freqStep, int gainStep) {
        b.type.value = type;
        b.frequency.value = freqStep;
        b.gain.value = gainStep;
        b.bandwidth.value = 40;
        b.flat.value = 0;
    }
    // The output graph of channel `ch` with its editors, the host redrawing on their reports.
    struct OutGraph {
        // All three windows are children of the host dialog and deleted with it; the struct only
        // borrows them.
        KabOutEqGraphPanel* graph;
        StaticEqPanel* eq;
        Xover2Panel* xover;
    };
    // Graph and editors are built on the same two blocks, so an edit in one is what the other
    // draws. The channel number given to the graph sets its filter colours, which stay when the
    // blocks are exchanged later.
    OutGraph MakeOutGraph(int ch) {
        CKabdspoutputch& out = Data()->outputs[ch];
        OutGraph o;
        o.graph = new KabOutEqGraphPanel(host, &out.staticEq, &out.xover, ch);
        o.eq = new StaticEqPanel(host, wxID_ANY, &out.staticEq, node.get(), 3);
        o.xover = new Xover2Panel(host, wxID_ANY, &out.xover, node.get(), 3);
        for (int n = 0; n < StaticEqPanel::kRows; ++n) o.graph->SetEqBandEditor(n, o.eq->Row(n));
        // One panel edits both filters, so it is registered under both numbers.
        for (int n = 0; n < 2; ++n) o.graph->SetXoverEditor(n, o.xover);
        // The lambda copies the graph pointer, because `o` is a local that is gone when the event
        // arrives. The event's int tells which band to redraw.
        host->Bind(EVT_PAREQ_CHANGED, [g = o.graph](wxCommandEvent& e) { g->UpdateCurves(e.GetInt(), EqGraphPanel::kBand); });
        host->Bind(EVT_XOVEQ2_CHANGED, [g = o.graph](wxCommandEvent& e) { g->UpdateCurves(e.GetInt(), EqGraphPanel::kXover); });
        return o;
    }
};

TEST_F(KabGraphTest, PlotStartsFromTheSettingsWithItsOwnIdsAndAxis) {
    // The settings are read when a plot is built, so they have to be in place before the
    // constructor runs.
    env.magnitudeRange = 1;
    env.phasePlot = 2;
    auto* first = new KabGraphicPlot(host, wxID_ANY);
    EXPECT_EQ(first->RadioId(graphcore::kRangeNarrow), 10497);
    // The ids follow the settings: range 1 is 10497 + 1 = 10498 and phase 2 is 10499 + 2 = 10501.
    for (int id : {10498, 10501})
        EXPECT_TRUE(RadioChecked(first, id)) << id;
    for (int id : {10497, 10499, 10500})
        EXPECT_FALSE(RadioChecked(first, id)) << id;
    zwxPlotCore& core = first->GetPlot()->Core();
    EXPECT_EQ(core.left.minimum, -60.0);
    EXPECT_EQ(core.x.maximum, 24000.0);
    EXPECT_EQ(core.rightAxisMode, 1) << "all cells: the summed phase";
    EXPECT_EQ(first->FindWindow(10125), nullptr) << "no processor ids on an amplifier plot";

    env.magnitudeRange = 0;
    env.phasePlot = 1;
    auto* second = new KabGraphicPlot(host, wxID_ANY);
    EXPECT_FALSE(second->IsWideRange());
    // Setting and axis number are not the same: phase setting 1 gives axis mode 2, while setting 2
    // gave mode 1 above.
    EXPECT_EQ(second->GetPlot()->Core().rightAxisMode, 2);
    Click(second, graphcore::kPhaseNone);
    EXPECT_EQ(first->PhaseMode(), 2) << "one plot's choice changes no other plot";
    EXPECT_EQ(env.phasePlot, 1) << "the settings are never written back";
}

TEST_F(KabGraphTest, OptionChangeNotifiesOnceKeepsTotalsAndStopsTheRadioEvent) {
    CKabdspoutputch& out = Data()->outputs[1];
    SetBand(out.staticEq.bands[0], 0, 120, 106);
    OutGraph o = MakeOutGraph(1);
    // Draws band 1 alone, so that there is a highlighted curve for the option change to remove.
    o.graph->UpdateCurves(0, EqGraphPanel::kBand);
    int radiosAtHost = 0;
    // Without Skip the search for handlers would end here, and neither the graph's other handlers
    // nor its parents would see the event.
    o.graph->Bind(EVT_GRAPHIC_PLOT_CHANGED, [&](wxCommandEvent& e) {
        ++plotChanges;
        e.Skip();
    });
    host->Bind(wxEVT_RADIOBUTTON, [&](wxCommandEvent&) { ++radiosAtHost; });
    ASSERT_FALSE(Core(o.graph).magnitudeCurves.empty());
    Click(o.graph->GetGraph(), graphcore::kRangeWide);
    EXPECT_EQ(plotChanges, 1);
    EXPECT_EQ(radiosAtHost, 0);
    // The option change drops the single-band curves but keeps the five band handles, the two
    // filter handles and the summed curve.
    EXPECT_TRUE(Core(o.graph).magnitudeCurves.empty());
    EXPECT_EQ(Core(o.graph).handles.size(), 7u);
    EXPECT_EQ(Core(o.graph).sumMagnitude.size(), size_t(kResponsePoints));
    EXPECT_EQ(Core(o.graph).left.ticks.size(), 9u);
    Click(o.graph->GetGraph(), graphcore::kRangeNarrow);
    EXPECT_EQ(Core(o.graph).left.ticks.size(), 9u) << "switching back never accumulates grid lines";

    // The plot-changed answer: band 1 and crossover filter 1 take the focus and are drawn again.
    Pump();
    // The answer arrives through the queue: the curves found empty above are back only after Pump.
    EXPECT_TRUE(o.eq->Row(0)->IsHighlighted());
    EXPECT_TRUE(o.xover->Row(0)->IsHighlighted());
    EXPECT_FALSE(Core(o.graph).magnitudeCurves.empty());

    // A caption is its radio's, as a native radio's label: a click on it selects the radio.
    ResponsePlotPanel* plot = o.graph->GetGraph();
    zwxRadioButton* wide = RadioOf(plot, plot->RadioId(graphcore::kRangeWide));
    ASSERT_NE(wide, nullptr);
    host->Show();  // a press holds the mouse: only a shown window can
    // The caption's position is read next, so the radios need their final places first.
    plot->Layout();
    Pump();
    const wxPoint caption = wide->CaptionAt() + wxPoint(2, 2);
    // The point has to lie inside the control yet right of its box; otherwise the click would
    // prove nothing about the caption.
    EXPECT_TRUE(wxRect(wide->GetClientSize()).Contains(caption) && caption.x > wide->BoxRect().GetRight())
        << caption.x << "," << caption.y;
    const int changes = plotChanges;
    // Press and release make one click, and one change is expected for the pair. The narrow range
    // was chosen before, so this is a real change.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(caption);
        click.SetEventObject(wide);
        wide->GetEventHandler()->ProcessEvent(click);
    }
    EXPECT_TRUE(plot->IsWideRange());
    EXPECT_EQ(plotChanges, changes + 1);
}

TEST_F(KabGraphTest, OutputGraphRoutesCrossoverDragsAndKeepsItsColoursWhenRebound) {
    CKabdspDeviceData& d = *Data();
    d.outputs[3].xover.cells[1].type.value = 4;
    d.outputs[3].xover.cells[1].frequency.value = 100;
    d.outputs[0].xover.cells[0].frequency.value = 60;
    SetBand(d.outputs[0].staticEq.bands[2], 0, 140, 96);
    OutGraph o = MakeOutGraph(3);
    // Seven handles are numbered from 0, so the last one, the second filter, is 6.
    EXPECT_EQ(Core(o.graph).selected, 6) << "a full update leaves the last handle selected";
    EXPECT_TRUE(Core(o.graph).magnitudeCurves.empty());
    EXPECT_EQ(Core(o.graph).handles[5].colour, (RgbColour{192, 185, 50}));
    EXPECT_EQ(Core(o.graph).handles[6].colour, (RgbColour{41, 126, 186}));

    Writes().clear();
    PlotEvent(o.graph, true, 6, "FREQ", 2000);
    EXPECT_TRUE(Writes().empty()) << "queued, never inside the plot's handler";
    Pump();
    // Frequency steps are twentieths of an octave above 15.625 Hz: 2000 / 15.625 = 128 = 2^7, and
    // 7 * 20 = 140.
    EXPECT_EQ(d.outputs[3].xover.cells[1].frequency.value, 140);
    ASSERT_EQ(Writes().size(), 1u);
    ASSERT_EQ(Core(o.graph).magnitudeCurves.size(), 1u) << "the edited filter drawn alone";
    EXPECT_EQ(Core(o.graph).magnitudeCurves[0].colour, (RgbColour{41, 126, 186}));
    PlotEvent(o.graph, true, -1, "FREQ", 500);
    // Handles end at 6, so 7 is the first index past them.
    PlotEvent(o.graph, true, 7, "FREQ", 500);
    Pump();
    EXPECT_EQ(Writes().size(), 1u) << "index -1 or past the filters reaches nobody";

    // Rebound to channel 1's blocks: their positions, channel 4's colours.
    o.graph->SetData(&d.outputs[0].staticEq, &d.outputs[0].xover);
    // Channel 1's first filter stands at step 60, and 2^(60 / 20) = 8. The band below it has step
    // 140, hence the factor 128.
    EXPECT_NEAR(Core(o.graph).handles[5].x, 15.625 * 8.0, 1e-9);
    EXPECT_NEAR(Core(o.graph).handles[2].x, 15.625 * 128.0, 1e-9);
    EXPECT_NEAR(Core(o.graph).handles[2].y, 4.0, 1e-9);
    EXPECT_EQ(Core(o.graph).handles[5].colour, (RgbColour{192, 185, 50}));
    EXPECT_EQ(Core(o.graph).selected, 6);
    // Rebinding the graph does not rebind its editors. The drag is carried out by an editor, so
    // each one has to be moved to the new block too.
    o.eq->SetEqData(&d.outputs[0].staticEq);
    o.xover->SetXoverData(&d.outputs[0].xover);
    const int32_t before = d.outputs[3].staticEq.bands[2].frequency.value;
    Writes().clear();
    PlotEvent(o.graph, true, 2, "FREQ", 1000);
    Pump();
    // 1000 Hz is 15.625 * 2^6, so step 120, down from the 140 set at the start.
    EXPECT_EQ(d.outputs[0].staticEq.bands[2].frequency.value, 120) << "the drag edits the newly bound block";
    EXPECT_EQ(d.outputs[3].staticEq.bands[2].frequency.value, before);
    EXPECT_EQ(Writes().size(), 1u);
}

TEST_F(KabGraphTest, BypassedDynamicBandAddsNothingYetIsDrawnDarkWhenEdited) {
    CDynamicEq& dyn = Data()->outputs[2].dynEq;
    for (int b = 0; b < 3; ++b) {
        dyn.bands[b].type.value = 0;
        dyn.bands[b].frequency.value = 60 + 40 * b;
        dyn.bands[b].gain.value = 96;
        // The cell reads the other way round from its name: 0 takes the band out of the sum and 1
        // lets it act. Only the middle band is out here.
        dyn.bands[b].bypass.value = b == 1 ? 0 : 1;
    }
    auto* graph = new KabDynEqGraphPanel(host, &dyn);
    EXPECT_STREQ(graph->GetGraph()->GetClassInfo()->GetClassName(), L"KabGraphicPlot");
    EXPECT_NEAR(Core(graph).handles[0].y, 4.0, 1e-9);
    const std::vector<double> withBypassed = Ys(graph->TotalMagnitude());
    EXPECT_EQ(Ys(graph->SlotMagnitude(1)), Ys(graphcore::FlatCurve(graphcore::kAmplifierPlot.sampleRate)));
    // Redrawing the bypassed band must leave the total as it was, yet still select the band and
    // draw its own curve in the dark colours.
    graph->UpdateBandCurves(1);
    EXPECT_EQ(Ys(graph->TotalMagnitude()), withBypassed);
    EXPECT_EQ(Core(graph).selected, 1);
    ASSERT_EQ(Core(graph).magnitudeCurves.size(), 1u);
    EXPECT_EQ(Core(graph).magnitudeCurves[0].colour, graphcore::BandColour(1, false));
    EXPECT_EQ(Core(graph).phaseCurves[0].colour, graphcore::kInactivePhaseColour);

    // Rebound to another channel whose band 2 acts: the total follows, band 2 bright.
    CDynamicEq& other = Data()->outputs[0].dynEq;
    for (int b = 0; b < 3; ++b) {
        other.bands[b].type.value = 0;
        // Same frequencies and gains as the first block, so the only thing that can change the
        // total is the middle band now acting.
        other.bands[b].frequency.value = dyn.bands[b].frequency.value;
        other.bands[b].gain.value = 96;
        other.bands[b].bypass.value = 1;
    }
    graph->SetData(&other);
    EXPECT_NE(Ys(graph->TotalMagnitude()), withBypassed);
    EXPECT_TRUE(Core(graph).magnitudeCurves.empty()) << "a full update highlights no band";
    graph->UpdateBandCurves(1);
    EXPECT_EQ(Core(graph).magnitudeCurves[0].colour, graphcore::BandColour(1, true));
}

// Channel 2 of a voiced amplifier: a low cut, a band-pass split and a presence dip, its editors
// below the graph as an output page will hold them.
TEST_F(KabGraphTest, PictureOfAnOutputGraph) {
    CKabdspDeviceData& d = *Data();
    CKabdspoutputch& out = d.outputs[1];
    out.xover.cells[0].type.value = 21;  // HP Linkwitz 24 dB/oct
    out.xover.cells[0].frequency.value = 40;
    out.xover.cells[1].type.value = 9;  // LP Linkwitz 24 dB/oct
    out.xover.cells[1].frequency.value = 170;
    // Step 146 is about 2460 Hz and gain 61 is -3 dB; the next band has step 180, which is 8000
    // Hz, and gain 86, which is +2 dB.
    SetBand(out.staticEq.bands[0], 0, 146, 61);
    SetBand(out.staticEq.bands[1], 6, 180, 86);
    OutGraph o = MakeOutGraph(1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(o.graph, 0, wxEXPAND | wxALL, 4);
    sizer->Add(o.xover, 0, wxALL, 4);
    sizer->Add(o.eq, 0, wxALL, 4);
    // Fitting replaces the size given in SetUp, so graph and editors both show in full.
    host->SetSizerAndFit(sizer);
    host->Move(0, 0);
    host->Show();
    HideOtherTopWindows(host);
    // The grab copies screen pixels, so the plot has to be painted before it.
    ASSERT_TRUE(PumpUntilPainted({host, o.graph->GetGraph()->GetPlot()}));
    const wxRect r(host->GetScreenPosition(), host->GetSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), "kab71_out2_eq_graph.png"));
}

}  // namespace
