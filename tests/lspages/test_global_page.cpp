// SPDX-License-Identifier: MIT
#include "tests/lspages/lspage_fixture.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include "loudspeaker/global_pages.h"
#include "tests/support/radio_group.h"
#include "widgets/zwxcheckbox.h"

namespace {
// Sets the box and then delivers the checkbox event itself, so the plot's handler runs before Tick
// returns. A box that is not found ends only this helper; the calling test goes on after recording
// the failure.
void Tick(wxWindow* plot, int id, bool on) {
    auto* box = dynamic_cast<zwxCheckBox*>(plot->FindWindow(id));
    ASSERT_NE(box, nullptr);
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetInt(on);
    box->GetEventHandler()->ProcessEvent(e);
}
// The legends the plot draws now.
std::vector<wxString> ShownTexts(const GlobalGraphicPlot* plot) {
    std::vector<wxString> out;
    // GetLegend returns null past the last caption, which ends the loop. Captions whose cell is
    // hidden are skipped, so a text missing from the result may still exist in the plot.
    for (int k = 0; const DrawnCaptions::Caption* c = plot->GetLegend(k); ++k)
        if (c->cell->IsShown()) out.push_back(c->text);
    return out;
}
}  // namespace

TEST_F(LsPageTest, GlobalBelowFactoryShowsOneCurveWhateverTheNodeFlags) {
    Voice(Sat(), true);
    NodeGraphSettings g;
    // Both flags ask for output parts in the sum. Below factory level the plot must ignore them,
    // hide the box and still leave the stored values alone.
    g.outputEqs = 1;
    g.outputGains = 1;
    sat->SetGraphSettings(g);
    auto* page = new VornsatGlobalpanel(host, sat.get(), &Sat());
    VornGlobalGraphicPlot* plot = page->GetPlot();
    ASSERT_EQ(plot->Totals().size(), 1u);
    EXPECT_EQ(plot->GetPlot()->Core().magnitudeCurves.size(), 1u);
    EXPECT_EQ(plot->GetPlot()->Core().magnitudeCurves[0].colour, (RgbColour{152, 0, 4}));
    const std::vector<wxString> texts = ShownTexts(plot);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "GLobal Output"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Output High"), texts.end());
    EXPECT_FALSE(plot->FindWindow(kGlobalIncludeOutputEq)->IsShown());
    EXPECT_EQ(sat->GetGraphSettings().outputEqs, 1) << "the node's flags stay";
    EXPECT_EQ(plot->GetPlot()->Core().rightAxisMode, 0);

    // Output EQ is not part of it, the input EQ is.
    const double before = plot->Totals()[0][102].y;  // 354 Hz
    // Only the data changes here; RefreshPlot then recomputes from it. The total must come out
    // exactly equal, since an output band has no part in this curve.
    Sat().outputs[0].staticEq.bands[1].gain.value = 40;
    page->RefreshPlot();
    EXPECT_EQ(plot->Totals()[0][102].y, before);
    Sat().inputs[0].staticEq.bands[1].gain.value = 40;
    // The total is a stored result: the new input gain shows up only after the RefreshPlot below,
    // which lowers this point by more than 3 dB.
    EXPECT_EQ(plot->Totals()[0][102].y, before) << "nothing recomputed without RefreshPlot";
    page->RefreshPlot();
    EXPECT_LT(plot->Totals()[0][102].y, before - 3.0);
}

TEST_F(LsPageTest, GlobalAtFactoryLevelSumsWhatTheBoxesIncludeAndStoresThem) {
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    Voice(Sat(), true);
    auto* page = new VornsatGlobalpanel(host, sat.get(), &Sat());
    VornGlobalGraphicPlot* plot = page->GetPlot();
    ASSERT_EQ(plot->Totals().size(), 2u);
    EXPECT_EQ(plot->GetPlot()->Core().magnitudeCurves[1].colour, (RgbColour{152, 136, 0}));
    // Totals are indexed by output, low first. 183 Hz lies far below the high output's 1.6 kHz
    // corner, hence the gap of more than 20 dB.
    const double low = plot->Totals()[0][83].y, high = plot->Totals()[1][83].y;  // 183 Hz
    EXPECT_LT(high, low - 20.0) << "the high output is high-passed at 1.6 kHz";

    Tick(plot, kGlobalIncludeOutputEq, true);
    EXPECT_EQ(sat->GetGraphSettings().outputEqs, 1);
    const double withEq = plot->Totals()[0][83].y;
    EXPECT_GT(withEq, low + 1.0) << "the low output's +2 dB at 180 Hz";
    // The band gain is changed behind the plot's back, with no RefreshPlot. If a box made the plot
    // recompute its parts, the total would move away from withEq; getting withEq back shows that
    // the boxes only add up stored curves.
    Sat().outputs[0].staticEq.bands[0].gain.value = 76;
    Tick(plot, kGlobalIncludeOutputGains, true);
    EXPECT_EQ(sat->GetGraphSettings().outputGains, 1);
    Tick(plot, kGlobalIncludeOutputGains, false);
    EXPECT_EQ(sat->GetGraphSettings().outputGains, 0);
    EXPECT_NEAR(plot->Totals()[0][83].y, withEq, 1e-9) << "boxes re-sum without recomputing";
    Tick(plot, kGlobalIncludeOutputEq, false);
    EXPECT_NEAR(plot->Totals()[0][83].y, low, 1e-9) << "with every box clear the crossover sum stays";

    // The range choice is stored in the node's settings and moves the left axis down to -60, while
    // both totals stay in place.
    ASSERT_TRUE(ChooseRadio(plot, kGlobalRangeWide));
    EXPECT_EQ(sat->GetGraphSettings().magnitudeRange, 1);
    EXPECT_EQ(plot->GetPlot()->Core().left.minimum, -60.0);
    EXPECT_EQ(plot->Totals().size(), 2u);

    // A new page starts from what the node keeps.
    auto* again = new VornsatGlobalpanel(host, sat.get(), &Sat());
    EXPECT_EQ(again->GetPlot()->GetPlot()->Core().left.minimum, -60.0);
}

TEST_F(LsPageTest, GlobalSingleOutputUnitShowsOneTotalWithBothFilters) {
    env.options.advanced = 1;
    env.options.advancedLevel = 3;
    Voice(Sub(), false);
    // With one output there is one total and no "Output High" legend, even at a level where the
    // two-output unit above draws two curves.
    Sub().outputCount = 1;
    auto* page = new VornsubGlobalpanel(host, sub.get(), &Sub());
    VornGlobalGraphicPlot* plot = page->GetPlot();
    ASSERT_EQ(plot->Totals().size(), 1u);
    const std::vector<wxString> texts = ShownTexts(plot);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Output High"), texts.end());
    // High-passed at 35 Hz and low-passed at 100 Hz: a band around 60 Hz.
    const zwxPointList& t = plot->Totals()[0];
    // Gives the level at the first point at or above hz, so the points must run upwards in
    // frequency. Past the last point it falls back to that point's level.
    auto at = [&](double hz) {
        for (const zwxGraphicData& p : t)
            if (p.x >= hz) return p.y;
        return t.back().y;
    };
    EXPECT_GT(at(60), -6.0);
    EXPECT_LT(at(20), -10.0);
    EXPECT_LT(at(400), -20.0);
}
