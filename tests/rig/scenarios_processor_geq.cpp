// SPDX-License-Identifier: MIT
// The graphic equaliser and the analyser of a TQ530 as a user meets them: Edit on its frame, the
// "GEQA" tab, a band's fader dragged up and held by the unit; the "RTA" tab with moving columns.
#include <utility>
#include <vector>
#include <wx/aui/auibook.h>
#include "tests/rig/rig.h"
#include "tests/support/contrast.h"
#include "panels/graph_panels.h"
#include "panels/rta_plot.h"
#include "processor/core/ctrlview.h"
#include "processor/edit_dialog.h"
#include "processor/geq_pages.h"
#include "processor/geq_panel.h"
#include "processor/response_pages.h"
#include "processor/rta_panel.h"
#include "widgets/zwxfader.h"
#include "widgets/zwxradiobutton.h"

using namespace rig;

namespace {

constexpr int kUnit = 6;

ProcessorEditDialog* EditDialog() {
    return dynamic_cast<ProcessorEditDialog*>(
        Find([](wxWindow* w) { return dynamic_cast<ProcessorEditDialog*>(w) != nullptr; }));
}

// Band `band`'s fader on the "GEQ A" page.
Match BandFader(int band) {
    return [band](wxWindow* w) {
        ProcessorEditDialog* d = EditDialog();
        auto* page = d ? dynamic_cast<TqGeqPage*>(d->GetPage(tqcore::EditPage::GeqA)) : nullptr;
        return page && page->GetEditor() && w == page->GetEditor()->GetStrip(band)->GetFader();
    };
}

ResponsePlotPanel* GeqPlot() {
    ProcessorEditDialog* d = EditDialog();
    auto* page = d ? dynamic_cast<TqGeqPage*>(d->GetPage(tqcore::EditPage::GeqA)) : nullptr;
    return page && page->GetGraph() ? page->GetGraph()->GetGraph() : nullptr;
}

// The "GEQ A" plot's radio `r` (graphcore::PlotRadio).
Match PlotRadio(int r) {
    return [r](wxWindow* w) {
        ResponsePlotPanel* plot = GeqPlot();
        auto* b = dynamic_cast<zwxRadioButton*>(w);
        return plot && b && b->GetParent() == plot && b->GetId() == plot->RadioId(r);
    };
}

// Which of the "GEQ A" plot's radios `first` to `last` has the focus, and which is selected; -1
// for none. Main thread only.
int FocusedRadio(int first, int last) {
    for (int r = first; r <= last; ++r)
        if (wxWindow* b = Find(PlotRadio(r)); b && b->HasFocus()) return r;
    return -1;
}
int SelectedRadio(int first, int last) {
    for (int r = first; r <= last; ++r)
        if (auto* b = static_cast<zwxRadioButton*>(Find(PlotRadio(r))); b && b->GetValue()) return r;
    return -1;
}

std::vector<double> Columns() {
    ProcessorEditDialog* d = EditDialog();
    auto* page = d ? dynamic_cast<TqRtaPage*>(d->GetPage(tqcore::EditPage::Rta)) : nullptr;
    std::vector<double> y;
    if (page)
        for (const zwxGraphicData& p : page->GetAnalyser()->GetPlot()->Bars()) y.push_back(p.y);
    return y;
}

class ProcessorGeq : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"6:65,name=Main Hall"}, kUnit));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(tqcore::TraitsOf(FrameKind::Tq53)->editId))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    }
};

TEST_F(ProcessorGeq, ABandDraggedUpIsHeldAndTheAnalyserColumnsMove) {
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "GEQA"));
    ASSERT_EQ(sim->Get(kUnit, 0x010A, 10), 76);
    const wxRect fader = ScreenRect(BandFader(7));
    ASSERT_FALSE(fader.IsEmpty()) << DescribeWindows();
    const wxPoint thumb(fader.x + fader.width / 2, fader.y + fader.height / 2);
    Drag(thumb, thumb - wxPoint(0, 40));
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, 0x010A, 10)) > 80; }, 20)) << held;
    const long shown = OnUi([] {
        auto* page = dynamic_cast<TqGeqPage*>(EditDialog()->GetPage(tqcore::EditPage::GeqA));
        return long(page->GetEditor()->GetStrip(7)->GetValue());
    });
    EXPECT_EQ(shown, held);
    Picture("geq-a-band-raised");

    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "RTA"));
    ASSERT_TRUE(WaitUntil([] { return Columns().size() == 31u; }, 20)) << "no analyser block";
    const std::vector<double> first = OnUi([] { return Columns(); });
    EXPECT_TRUE(WaitUntil([&] { return Columns() != first; }, 20)) << "the columns stand still";
    Picture("rta-live");
}

// The plot's option radios as a user meets them: a click on a button selects it, the arrows
// move within its group, Tab goes on to the next group at its selected button.
TEST_F(ProcessorGeq, ThePlotOptionRadiosTakeClicksArrowsAndTab) {
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "GEQA"));
    const Match wide = PlotRadio(graphcore::kRangeWide);
    ASSERT_TRUE(ClickAt(wide, [](wxWindow* w) {
        const wxRect r = static_cast<zwxRadioButton*>(w)->BoxRect();
        return w->ClientToScreen(r.GetPosition() + r.GetSize() / 2);
    })) << DescribeWindows();
    EXPECT_TRUE(WaitUntil([] { return GeqPlot()->IsWideRange(); }, 20)) << "the click chose nothing";
    ASSERT_TRUE(TakesFocus(wide));
    Picture("geq-a-wide-range");
    Key(WXK_LEFT);
    EXPECT_TRUE(WaitUntil([] { return !GeqPlot()->IsWideRange(); }, 20)) << "the arrow moved nothing";
    EXPECT_TRUE(TakesFocus(PlotRadio(graphcore::kRangeNarrow))) << "the focus stayed behind the selection";
    Key(WXK_TAB);
    // Tab goes on to the next group, at its selected button.
    const int selected = OnUi([] { return SelectedRadio(graphcore::kPhaseNone, graphcore::kPhaseAll); });
    ASSERT_GE(selected, 0);
    ASSERT_TRUE(TakesFocus(PlotRadio(selected)));
    EXPECT_EQ(OnUi([] { return FocusedRadio(graphcore::kPhaseNone, graphcore::kPhaseAll); }), selected);
    Key(WXK_RIGHT);
    const int next = graphcore::kPhaseNone + (selected - graphcore::kPhaseNone + 1) % 3;
    EXPECT_TRUE(WaitUntil([&] { return SelectedRadio(graphcore::kPhaseNone, graphcore::kPhaseAll) == next; }, 20))
        << "the arrow moved nothing in the second group";
    Picture("geq-a-phase-moved");
}

// The plot's radios in the dark theme, where GTK's radio is as dark as the plot's black: each,
// selected or not, still stands out from the plot around it, as in the light theme.
TEST_F(ProcessorGeq, ThePlotOptionRadiosReadInTheDarkTheme) {
    ASSERT_NO_FATAL_FAILURE(ClickTab([] { return EditDialog()->GetNotebook(); }, "GEQA"));
    MoveTo(wxPoint(5, 5));  // over none of them
    ASSERT_TRUE(Shown(PlotRadio(graphcore::kRangeWide))) << DescribeWindows();
    const wxColour ground = OnUi([] { return GeqPlot()->GetBackgroundColour(); });
    auto button = [&](int n) {
        return OnUi([&] {
            auto* b = static_cast<zwxRadioButton*>(Find(PlotRadio(graphcore::kRangeNarrow + n)));
            const wxRect r = b->BoxRect();
            return std::make_pair(wxRect(b->ClientToScreen(r.GetPosition()), r.GetSize()), ground);
        });
    };
    // Both buttons, the one selected and the other.
    auto weakest = [&] { return WeakestContrast([&] { return std::vector{button(0), button(1)}; }); };
    EXPECT_GE(weakest(), kControlContrast) << "in the light theme";
    const Theme was = SwitchTheme({"Adwaita", true});
    Picture("geq-a-dark");
    EXPECT_GE(weakest(), kControlContrast) << "in the dark theme";
    SwitchTheme(was);
}

}  // namespace
