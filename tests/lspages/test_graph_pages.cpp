// SPDX-License-Identifier: MIT
#include "tests/lspages/lspage_fixture.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/graph_pages.h"
#include "widgets/zwxbutton.h"
#include "tests/support/radio_group.h"

using Lines = std::vector<std::string>;

// Follows a drag along its whole way: the plot's event reaches the band editor through the event
// queue, the editor stores the step and writes it to the device, and the graph then recomputes the
// total and places the handle.
TEST_F(LsPageTest, PeqHandleDragWritesThroughTheBandEditorAndMovesTheCurve) {
    Voice(Sat(), true);
    auto* page = new VornsatIneqpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    const CParEq& band = Sat().inputs[0].staticEq.bands[0];
    const zwxPointList before = graph->TotalMagnitude();
    ASSERT_EQ(before.size(), size_t(kResponsePoints));
    // Drops whatever the setup wrote, so the list compared below holds the drag's writes alone.
    satWrites().clear();

    PlotEvent(graph, true, 0, "FREQ", 1000);
    EXPECT_TRUE(satWrites().empty()) << "the editor hears the drag later, never inside the plot's handler";
    Pump();
    // Frequencies are stored as steps: 1000 Hz is 120 here and 2000 Hz is 140 in the next test, so
    // an octave spans 20 steps.
    EXPECT_EQ(band.frequency.value, 120);
    // Comparing the whole list also proves that the drag caused one write and no second one.
    EXPECT_EQ(satWrites(), (Lines{W(12, band.frequency, 120)}));
    EXPECT_EQ(band.frequency.vscp.page, 0x108);
    EXPECT_EQ(band.frequency.vscp.reg, 3);
    EXPECT_NE(graph->TotalMagnitude()[100].y, before[100].y) << "the total follows the band";
    EXPECT_NEAR(Core(graph).handles[0].x, 1000.0, 1e-6);
    EXPECT_EQ(Core(graph).selected, 0);
    ASSERT_EQ(Core(graph).magnitudeCurves.size(), 1u) << "the edited band is drawn alone";
    EXPECT_TRUE(left.empty()) << "an EQ change stops at the page";
}

TEST_F(LsPageTest, BandGraphsDropDragsBeyondTheirBandsAndBeforeRegistration) {
    CDynamicEq& dyn = Sat().inputs[0].dynEq;
    // This graph stands alone, with no page and so no band editors to take its events. Both a drag
    // and a plain selection must then be dropped without a write.
    auto* bare = new VornDynEqGraphPanel(host, &dyn);
    PlotEvent(bare, true, 1, "FREQ", 1000);
    PlotEvent(bare, false, 1);
    Pump();
    EXPECT_TRUE(satWrites().empty());

    auto* page = new VornsatDyneqpanel(host, sat.get(), &Sat());
    satWrites().clear();
    // The valid handles of three bands are 0 to 2, so 3 and -1 test the first index beyond either
    // end.
    PlotEvent(page->GetGraph(), true, 3, "FREQ", 1000);
    PlotEvent(page->GetGraph(), true, -1, "FREQ", 1000);
    Pump();
    EXPECT_TRUE(satWrites().empty()) << "handle 3 of a three-band graph";
    // Off the band's own 1 kHz: a step onto the value it holds sends nothing.
    PlotEvent(page->GetGraph(), true, 2, "FREQ", 2000);
    Pump();
    EXPECT_EQ(satWrites(), (Lines{W(12, dyn.bands[2].frequency, 140)}));
}

TEST_F(LsPageTest, DeqRefreshesForItsNodeAndRecomputesOnlyTheChangedBand) {
    Voice(Sat(), true);
    auto* page = new VornsubDyneqpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    CDynamicEq& dyn = Sat().inputs[0].dynEq;
    const double band0 = graph->SlotMagnitude(0)[20].y, band1 = graph->SlotMagnitude(1)[130].y;
    // Both bands change in the data, but the event below names only band 1. Band 0 keeping its old
    // curve is what shows that just the named slot was recomputed.
    dyn.bands[0].gain.value = 116;
    dyn.bands[1].gain.value = 96;

    wxCommandEvent changed(EVT_DYNEQ_CHANGED, wxID_ANY);
    // The event carries the band index, counted from 0.
    changed.SetInt(1);
    page->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(graph->SlotMagnitude(0)[20].y, band0) << "band 1 untouched";
    EXPECT_NE(graph->SlotMagnitude(1)[130].y, band1);

    // The node's id is 12, so an update for 99 is ignored even though its other arguments are the
    // 256 that matches everything.
    page->UpdateParameter(99, 256, 256, 256);
    EXPECT_EQ(graph->SlotMagnitude(0)[20].y, band0) << "another device";
    // The node's own id leads to a full update, which at last picks up the gain given to band 0
    // above.
    page->UpdateParameter(12, 1, 9, 3);
    EXPECT_NE(graph->SlotMagnitude(0)[20].y, band0);
    EXPECT_EQ(Core(graph).selected, 2) << "after a full update the last handle is selected";
    EXPECT_TRUE(Core(graph).magnitudeCurves.empty()) << "a full update shows only the totals";
}

// An off band has two curves: the slot that feeds the total, which is flat, and the drawn one,
// which still shows the band's shape in the inactive colours.
TEST_F(LsPageTest, AnOffBandIsFlatInTheTotalButDrawnDimmedWhileEdited) {
    Voice(Sat(), true);
    CStaticEq& eq = Sat().inputs[0].staticEq;
    eq.bands[1].flat.value = 1;
    auto* page = new VornsatIneqpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    graph->UpdateBandCurves(1);
    // The slot must be 0 dB at every point, so that adding it leaves the total unchanged. The
    // ASSERT stops at the first bad point instead of reporting each one.
    for (const zwxGraphicData& p : graph->SlotMagnitude(1)) ASSERT_NEAR(p.y, 0.0, 1e-9);
    ASSERT_EQ(Core(graph).magnitudeCurves.size(), 1u);
    const zwxGraphicCurveData& drawn = Core(graph).magnitudeCurves[0];
    EXPECT_EQ(drawn.colour, graphcore::BandColour(1, false));
    EXPECT_LT(drawn.points[102].y, -2.5) << "the dip of the bypassed band is still visible";
    ASSERT_EQ(Core(graph).phaseCurves.size(), 1u);
    EXPECT_EQ(Core(graph).phaseCurves[0].colour, graphcore::kInactivePhaseColour);
}

TEST_F(LsPageTest, PlotOptionChangeEmptiesCurvesOnceAndTheFirstEditorBringsThemBack) {
    Voice(Sat(), true);
    auto* page = new VornsatIneqpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    // Puts a band curve on the plot first, so that the option change below has something to empty.
    graph->UpdateBandCurves(3);
    int notified = 0;
    graph->Bind(EVT_GRAPHIC_PLOT_CHANGED, [&](wxCommandEvent& e) {
        ++notified;
        // Without Skip the event would end in this counter, and the handlers bound earlier would
        // never see it.
        e.Skip();
    });
    ASSERT_TRUE(ChooseRadio(graph, kPlotRangeWide));
    EXPECT_EQ(notified, 1);
    // Checked before Pump: the band curves go at once, while the first editor's focus, which draws
    // band 0 again, comes only with the queued events.
    EXPECT_TRUE(Core(graph).magnitudeCurves.empty());
    EXPECT_EQ(Core(graph).sumMagnitude.size(), size_t(kResponsePoints)) << "totals stay";
    EXPECT_EQ(Core(graph).handles.size(), 5u) << "handles stay";
    EXPECT_EQ(Core(graph).left.minimum, -60.0);
    Pump();
    EXPECT_TRUE(page->GetStaticPanel()->Row(0)->IsHighlighted());
    ASSERT_EQ(Core(graph).magnitudeCurves.size(), 1u) << "band 1 shown again after its editor's focus";
    EXPECT_EQ(Core(graph).magnitudeCurves[0].colour, graphcore::BandColour(0, true));

    ASSERT_TRUE(ChooseRadio(graph, kPlotPhaseNone));
    EXPECT_EQ(Core(graph).rightAxisMode, 0);
}

TEST_F(LsPageTest, GraphStartsFromTheSettingsDefaults) {
    // Both settings must be in place before the page is built, because the graph takes its
    // starting range and phase choice from them.
    env.magnitudeRange = 1;
    env.phasePlot = 2;
    auto* page = new VornsatIneqpanel(host, sat.get(), &Sat());
    EXPECT_TRUE(page->GetGraph()->GetGraph()->IsWideRange());
    EXPECT_EQ(Core(page->GetGraph()).rightAxisMode, 1);
    EXPECT_TRUE(RadioChecked(page->GetGraph(), kPlotPhaseAll));
}

TEST_F(LsPageTest, InputPageRightsHideOrDisableGraphAndBands) {
    struct Case {
        bool dynamic;
        uint8_t show, edit;
    } cases[] = {{true, 0, 1}, {true, 1, 0}, {false, 0, 1}, {false, 1, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        // A reference into the node's data, so the rights set below are already there when the
        // page is built from it. Each case then gets a page of its own.
        CGlobalInfo& info = c.dynamic ? Sat().inputs[0].dynEq.global : Sat().inputs[0].staticEq.global;
        info.show = c.show;
        info.edit = c.edit;
        info.level = 0;
        // The cast gives both branches of the conditional one common pointer type; the two page
        // classes do not convert to each other.
        LsInputEqPage* page = c.dynamic ? static_cast<LsInputEqPage*>(new VornsatDyneqpanel(host, sat.get(), &Sat()))
                                        : new VornsatIneqpanel(host, sat.get(), &Sat());
        wxWindow* bands = c.dynamic ? static_cast<wxWindow*>(page->GetDynamicPanel()) : page->GetStaticPanel();
        const std::string what = (c.dynamic ? "DEQ " : "PEQ ") + std::to_string(c.show) + std::to_string(c.edit);
        EXPECT_EQ(bands->IsShown(), c.show != 0) << what;
        EXPECT_EQ(page->GetGraph()->IsShown(), c.show != 0) << what;
        // The enabled state is compared only for shown pages; with show at 0, being hidden is all
        // that is asked, even when edit is 1.
        if (c.show) {
            EXPECT_EQ(bands->IsEnabled(), c.edit != 0) << what;
            EXPECT_EQ(page->GetGraph()->IsEnabled(), c.edit != 0) << what;
        }
        // The sections are named, with no window shown (or made) for their names.
        EXPECT_EQ(page->SectionNames(), c.dynamic ? (std::vector<wxString>{"Tonelift Graphic", "Tonelift"})
                                                  : (std::vector<wxString>{"Input Eq. Graphic", "Input Static Eq."}))
            << what;
        for (wxWindow* w : page->GetChildren()) EXPECT_EQ(dynamic_cast<wxStaticText*>(w), nullptr) << what;
        // Removes the page before the next case, so that pages do not pile up under the host.
        page->Destroy();
    }
}

// The output graph numbers its handles through both editor groups: 0 to 4 are the EQ bands, 5 and
// 6 the two crossover rows. A handle's row in the second group is its number less 5.
TEST_F(LsPageTest, OutputGraphForwardsToTheRightEditorGroup) {
    Voice(Sat(), true);
    auto* page = new VornsatOutHighpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    CXover& xover = Sat().outputs[1].xover;
    satWrites().clear();
    PlotEvent(graph, true, 5, "FREQ", 2000);
    // Handle 7 would be crossover row 2, which does not exist, so this drag is dropped. The single
    // write below comes from handle 5, which is row 0 at 2000 Hz, step 140.
    PlotEvent(graph, true, 7, "FREQ", 500);
    Pump();
    EXPECT_EQ(xover.cells[0].frequency.value, 140);
    EXPECT_EQ(satWrites(), (Lines{W(12, xover.cells[0].frequency, 140)}));
    ASSERT_EQ(left.size(), 1u) << "a crossover change travels on to the dialog";
    EXPECT_EQ(left[0].type, wxEventType(EVT_XOVEQ_CHANGED));
    EXPECT_EQ(left[0].index, 0);
    EXPECT_NEAR(Core(graph).handles[5].x, 2000.0, 1e-9);
    ASSERT_EQ(Core(graph).magnitudeCurves.size(), 1u);
    EXPECT_EQ(Core(graph).magnitudeCurves[0].colour, graphcore::XoverColour(1, 0));

    // A selection without a value only moves the highlight. It must be the sole one over both
    // groups: handle 2 lights EQ row 2, and handle 6 then lights crossover row 1 and clears the EQ
    // rows.
    PlotEvent(graph, false, 2);
    Pump();
    for (int r = 0; r < 5; ++r) EXPECT_EQ(page->GetEqPanel()->Row(r)->IsHighlighted(), r == 2) << r;
    for (int x = 0; x < 2; ++x) EXPECT_FALSE(page->GetXoverPanel()->Row(x)->IsHighlighted()) << x;
    PlotEvent(graph, false, 6);
    Pump();
    EXPECT_TRUE(page->GetXoverPanel()->Row(1)->IsHighlighted());
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(page->GetEqPanel()->Row(r)->IsHighlighted()) << r;
}

// Tells apart updates that reach the curves from those that do not. The gain is changed once,
// early on, and the old curve point must survive each narrower update until the one that matches
// everything.
TEST_F(LsPageTest, OutputPageRefreshesByBlockKind) {
    Voice(Sat(), true);
    auto* page = new VornsatOutLowpanel(host, sat.get(), &Sat());
    EqGraphPanel* graph = page->GetGraph();
    CVornoutputch& out = Sat().outputs[0];
    const double eqPoint = graph->SlotMagnitude(0)[40].y;
    out.staticEq.bands[0].gain.value = 106;
    // Highlights set by hand here and on a crossover row later serve as markers: the full refresh
    // has to clear them both.
    page->GetEqPanel()->Row(3)->SetHighlight(true);
    page->UpdateParameter(12, 17, 8, 256);
    EXPECT_EQ(graph->SlotMagnitude(0)[40].y, eqPoint) << "a single block refresh leaves the curves";
    for (int kind : {9, 3, 1}) page->UpdateParameter(12, 17, kind, 256);
    // The other arguments match everything, but device 13 is not this page's node, so the curve
    // stays.
    page->UpdateParameter(13, 256, 256, 256);
    EXPECT_EQ(graph->SlotMagnitude(0)[40].y, eqPoint);
    page->GetXoverPanel()->Row(0)->SetHighlight(true);
    // 256 matches everything in the device place too, so this call reaches node 12 and recomputes
    // the curves.
    page->UpdateParameter(256, 256, 256, 256);
    EXPECT_NE(graph->SlotMagnitude(0)[40].y, eqPoint);
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(page->GetEqPanel()->Row(r)->IsHighlighted()) << r;
    for (int x = 0; x < 2; ++x) EXPECT_FALSE(page->GetXoverPanel()->Row(x)->IsHighlighted()) << x;
    // As on the input pages, a full update selects the last handle: five bands and two crossover
    // rows make it 6.
    EXPECT_EQ(Core(graph).selected, 6);
}

TEST_F(LsPageTest, OutputStripWritesTrimAndReportsOutlevel) {
    // Set before the page is built; the checks below expect the trim and MUTE to be usable at this
    // level.
    Sat().SetAccessLevel(3);
    auto* page = new VornsatOutLowpanel(host, sat.get(), &Sat());
    outputLevelLittleCtrlPanel* strip = page->GetLevelStrip();
    const CLevel& level = Sat().outputs[0].level;
    auto* trim = dynamic_cast<zwxValueField*>(strip->FindWindow(10296));
    ASSERT_NE(trim, nullptr);
    EXPECT_TRUE(trim->IsShown() && trim->IsEnabled());
    EXPECT_FALSE(strip->FindWindow(10298)->IsShown()) << "the level row stays hidden";
    // MUTE and polarity follow their own parameters' rights: the template hides the polarity.
    auto* mute = dynamic_cast<zwxButton*>(strip->FindWindow(10302));
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->IsShown() && mute->IsButtonEnabled());
    EXPECT_FALSE(strip->FindWindow(10303)->IsShown());
    satWrites().clear();

    // The text goes into the field first and the Enter event then has it taken over: "+1.0 dB"
    // becomes step 35 in the data, in the strip and in the one write.
    trim->SetValue("+1.0 dB");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10296);
    trim->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(level.level.vscp.reg, 1) << "the trim is register 1 of the output's level block";
    EXPECT_EQ(level.level.value, 35);
    EXPECT_EQ(strip->GetStep(0), 35);
    EXPECT_EQ(satWrites(), (Lines{W(12, level.level, 35)}));
    // Unlike an EQ change, which stops at the page, a trim change travels on to the outside,
    // marked with the text "OUTLEVEL".
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].type, EVT_OUTPUT_LEVEL_LITTLE_CHANGED);
    EXPECT_EQ(left[0].text, "OUTLEVEL");
}

TEST_F(LsPageTest, OutputRightsGovernTheirOwnPanelsAndTheGraph) {
    CGlobalInfo& eqInfo = Sat().outputs[0].staticEq.global;
    eqInfo.show = eqInfo.edit = 1;
    eqInfo.level = 0;
    // The EQ may be shown and edited, but the crossover may not be shown. The graph draws both and
    // goes with the crossover, while the EQ panel and the level strip remain.
    Sat().outputs[0].xover.global.show = 0;
    auto* page = new VornsubOutpanel(host, sat.get(), &Sat());
    EXPECT_FALSE(page->GetXoverPanel()->IsShown());
    EXPECT_FALSE(page->GetGraph()->IsShown());
    EXPECT_TRUE(page->GetEqPanel()->IsShown());
    EXPECT_TRUE(page->GetLevelStrip()->IsShown());
    page->Destroy();
    Sat().outputs[0].xover.global.show = 1;
    Sat().outputs[0].xover.global.edit = 0;
    Sat().outputs[0].xover.global.level = 0;
    // A second page is built with the crossover shown but not editable. The graph is now visible
    // yet disabled, and the EQ panel keeps its own right to be edited.
    page = new VornsubOutpanel(host, sat.get(), &Sat());
    EXPECT_TRUE(page->GetGraph()->IsShown());
    EXPECT_FALSE(page->GetGraph()->IsEnabled()) << "the crossover's right decides last";
    EXPECT_TRUE(page->GetEqPanel()->IsEnabled());
}
