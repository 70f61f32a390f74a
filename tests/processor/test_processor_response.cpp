// SPDX-License-Identifier: MIT
// The processor's Global and RTA pages inside the edit dialog on units built from the
// templates: the summed outputs with their boxes, the protected-preset notice, the analyser's
// columns and the microphone gain.
#include <memory>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include "model/files/options.h"
#include "panels/global_plot.h"
#include "panels/rta_plot.h"
#include "processor/core/rtaview.h"
#include "processor/response_pages.h"
#include "processor/rta_panel.h"
#include "tests/panels/paint_wait.h"
#include "tests/processor/tq_page_fixture.h"
#include "tests/support/screenshot.h"
#include "widgets/graphicplot.h"
#include "tests/support/radio_group.h"
#include "widgets/zwxcheckbox.h"

using tqcore::EditPage;

namespace {

// Opens the edit dialog on one unit at a time, changes the unit's data or works a control, then
// reads the outcome from the plot's totals, curves and bars, from the node's graph settings or
// from the recorded writes. Values put straight into Data(node) reach the plot only through a
// refresh call. The fixtures hold just the latest node and page, which the next opening replaces.
// Where paints are counted, the counter is reset once the expected drawing is done, so a later
// paint is a surplus one.
constexpr size_t k1k = 133;  // the point nearest 1 kHz

class TqGlobalTest : public TqPageTest {
protected:
    CDeviceNode* node = nullptr;
    TqGlobalPage* page = nullptr;

    TqGlobalPage* OpenGlobal(int type, int presetType = 3) {
        node = Unit(type);
        Data(node).presetType.value = presetType;
        Open(node);
        page = PageOf<TqGlobalPage>(EditPage::Global);
        return page;
    }
    GlobalGraphicPlot* Plot() { return page->GetPlot(); }
    // SetValue on a wx checkbox sends no event, so the wxEVT_CHECKBOX is built here and given to
    // the box's handler. Any other id, an unknown one included, goes to ChooseRadio, where `on`
    // plays no part and a failure is reported with the id.
    void Click(int id, bool on) {
        if (auto* box = dynamic_cast<zwxCheckBox*>(Plot()->FindWindow(id))) {
            box->SetValue(on);
            wxCommandEvent e(wxEVT_CHECKBOX, id);
            e.SetInt(on ? 1 : 0);
            box->GetEventHandler()->ProcessEvent(e);
        } else {
            EXPECT_TRUE(ChooseRadio(Plot(), id)) << id;
        }
    }
    // Takes the filter slopes out of the sums. Only data changes here, so the caller still has to
    // refresh the plot.
    void FlatCrossovers() {
        for (CTqoutputch& o : Data(node).outputs)
            for (CXovEq& cell : o.xover.cells) cell.type.value = 0;
    }
};

TEST_F(TqGlobalTest, EveryOutputCurveWithItsNameLastDrawnFirst) {
    for (auto model : {std::make_pair(64, 4u), std::make_pair(65, 6u)}) {
        ASSERT_NE(OpenGlobal(model.first), nullptr);
        Data(node).outputs[1].name.SetName("Main  R     ");
        page->RefreshNames();
        EXPECT_EQ(Plot()->Totals().size(), model.second);
        const zwxPlotCore& core = Plot()->GetPlot()->Core();
        ASSERT_EQ(core.magnitudeCurves.size(), model.second);
        // Curves are painted in list order and a later one covers the earlier ones, so output 1
        // has to be the last entry.
        EXPECT_EQ(core.magnitudeCurves.back().colour, (RgbColour{152, 0, 4})) << "output 1 on top";
        EXPECT_EQ(Plot()->GetLegend(1)->text, "Main  R");
        EXPECT_EQ(Plot()->GetLegend(int(model.second) - 1)->colour,
                  model.second == 6 ? wxColour(143, 15, 120) : wxColour(15, 143, 124));
        EXPECT_EQ(Plot()->GetLegend(int(model.second)), nullptr);
        EXPECT_EQ(Plot()->GetPlot()->GetMinSize(), wxSize(880, 480));
    }
}

TEST_F(TqGlobalTest, BoxesAddOutputEqBandsAndGains) {
    ASSERT_NE(OpenGlobal(64), nullptr);
    FlatCrossovers();
    CTqoutputch& out = Data(node).outputs[0];
    for (CParEq& b : out.staticEq.bands) b.flat.value = 1;
    out.staticEq.bands[0].type.value = 0;
    out.staticEq.bands[0].frequency.value = 120;
    out.staticEq.bands[0].bandwidth.value = 20;
    // On the scale of the picture test below, 126 is (126 - 76) x 0.2 = +10 dB, and frequency 120
    // is 15.625 Hz x 2^(120/20) = 1000 Hz.
    out.staticEq.bands[0].gain.value = 126;
    // The copy is taken while flat is still 1. Taken after the next line, the fourth band would
    // count too and the sum would come near 20 dB, past the limit of 12 tested below.
    out.staticEq.bands[3] = out.staticEq.bands[0];
    out.staticEq.bands[0].flat.value = 0;  // only this band is on
    Data(node).outputs[2].level.mute.value = 1;
    page->RefreshPlot();
    for (const zwxPointList& t : Plot()->Totals())
        for (const zwxGraphicData& p : t) ASSERT_NEAR(p.y, 0.0, 1e-9);
    Click(kTqGlobalIncludeOutputEq, true);
    const double one = Plot()->Totals()[0][k1k].y;
    EXPECT_GT(one, 8.0);
    EXPECT_LT(one, 12.0) << "the flat band adds nothing";
    EXPECT_NEAR(Plot()->Totals()[1][k1k].y, 0.0, 1e-9);
    const double unmuted = Plot()->Totals()[1][k1k].y, muted = Plot()->Totals()[2][k1k].y;
    EXPECT_NEAR(unmuted, muted, 1e-9) << "without the box the mute does not show";
    Click(kTqGlobalIncludeOutputGains, true);
    // Only the difference between the muted output 3 and output 2 is tested, so a level that both
    // share cancels out and the 100 dB of the mute remain.
    EXPECT_NEAR(Plot()->Totals()[2][k1k].y - Plot()->Totals()[1][k1k].y, -100.0 + 0.0, 1e-6);
    EXPECT_EQ(node->GetGraphSettings().outputGains, 1);
    EXPECT_EQ(node->GetGraphSettings().outputEqs, 1);
}

TEST_F(TqGlobalTest, TheWideRangeIsKeptInTheNodeForTheNextPlot) {
    ASSERT_NE(OpenGlobal(65), nullptr);
    env.magnitudeRange = 0;
    Click(kTqGlobalRangeWide, true);
    EXPECT_EQ(node->GetGraphSettings().magnitudeRange, 1);
    Open(node);
    // The pointer kept so far belongs to the first opening, so the page is looked up again before
    // Plot() follows it.
    page = PageOf<TqGlobalPage>(EditPage::Global);
    EXPECT_EQ(Plot()->GetPlot()->Core().left.minimum, -60.0);
    EXPECT_TRUE(RadioChecked(Plot(), kTqGlobalRangeWide));
}

TEST_F(TqGlobalTest, AProtectedPresetShowsOnlyTheNotice) {
    ASSERT_NE(OpenGlobal(64, 1), nullptr);
    EXPECT_FALSE(Plot()->IsShown());
    EXPECT_TRUE(page->GetNotice()->IsShown());
    EXPECT_EQ(page->NoticeText(), "Protected Preset: this section is not available!");
    // Recalling an editable preset: the dialog's refresh of everything brings the plot back.
    Data(node).presetType.value = 11;
    dialog->RefreshAll();
    EXPECT_TRUE(Plot()->IsShown());
    EXPECT_FALSE(page->GetNotice()->IsShown());
    Data(node).presetType.value = 1;
    // The type and the options are both in place before the one RefreshPlot, which decides anew
    // between plot and notice. Type 1 without these options would bring the notice back.
    Options(true, 2);
    page->RefreshPlot();
    EXPECT_TRUE(Plot()->IsShown()) << "advanced level 2 sees the protected preset's response";
}

TEST_F(TqGlobalTest, PictureOfATq530WithEqAndGains) {
    ASSERT_NE(OpenGlobal(65), nullptr);
    const char* names[6] = {"Main L      ", "Main R      ", "Sub         ", "Front Fill  ", "Delay 1     ",
                            "Delay 2     "};
    // Cell 1 a 24 dB/oct high-pass, cell 2 a low-pass (type 21, 9; 0 off) at steps of 15.625 Hz x 2^(n/20).
    const int hp[6] = {21, 21, 0, 21, 21, 21}, hpF[6] = {47, 47, 0, 59, 54, 54};
    const int lp[6] = {0, 0, 9, 9, 9, 9}, lpF[6] = {0, 0, 54, 186, 192, 192};
    // One bell each: mains -3 dB at 250 Hz, sub +4 dB at 50 Hz, fill +2 dB at 3 kHz, delays -4 dB at 1 kHz.
    const int bellF[6] = {80, 80, 34, 152, 120, 120}, bellG[6] = {61, 61, 96, 86, 56, 56};
    // The bell gains show the scale: the 35 steps from 61 to 96 cover the 7 dB from -3 to +4, so a
    // step is 0.2 dB and 76 means 0 dB.
    for (int m = 0; m < 6; ++m) {
        CTqoutputch& o = Data(node).outputs[m];
        o.name.SetName(names[m]);
        o.xover.cells[0].type.value = hp[m];
        o.xover.cells[0].frequency.value = hpF[m];
        o.xover.cells[1].type.value = lp[m];
        o.xover.cells[1].frequency.value = lpF[m];
        CParEq& b = o.staticEq.bands[0];
        b.type.value = 0;
        b.frequency.value = bellF[m];
        b.bandwidth.value = 20;
        b.gain.value = bellG[m];
        b.flat.value = 0;
    }
    page->RefreshPlot();
    Click(kTqGlobalIncludeOutputEq, true);
    Click(kTqGlobalIncludeOutputGains, true);
    ASSERT_TRUE(dialog->SelectPage(EditPage::Global));
    dialog->Move(0, 0);
    dialog->Show();
    // The picture is grabbed from the screen, so a window lying over the dialog would be in it and
    // an unpainted page would come out empty. Hence the others are hidden first and the grab waits
    // for the paints.
    HideOtherTopWindows(dialog);
    ASSERT_TRUE(PumpUntilPainted({dialog, page, Plot()->GetPlot()}));
    EXPECT_TRUE(SaveTestPicture(GrabScreen(wxRect(dialog->GetScreenPosition(), dialog->GetSize())),
                                "tq530_edit_global.png"));
}

class TqRtaTest : public TqPageTest {
protected:
    CDeviceNode* node = nullptr;
    TqRtaPage* page = nullptr;
    TqRtaPage* OpenRta(int type) {
        node = Unit(type);
        Open(node);
        page = PageOf<TqRtaPage>(EditPage::Rta);
        return page;
    }
    CRta& Rta() { return Data(node).utility.rta; }
    void Choose(int entry) {
        zwxComboBox* gain = page->GetAnalyser()->GetGain();
        gain->SetSelection(entry);
        wxCommandEvent e(wxEVT_COMBOBOX, kRtaGain);
        gain->GetEventHandler()->ProcessEvent(e);
    }
    void Levels(int base) {
        for (int i = 0; i < CRta::kLines; ++i) {
            Rta().lines[i].frequency.value = i;
            Rta().lines[i].level.value = (base + i) % 17;
        }
    }
};

TEST_F(TqRtaTest, GainSelectorShowsAndWritesTheRegisterWithoutMarkingThePreset) {
    for (int type : {64, 65}) {
        ASSERT_NE(OpenRta(type), nullptr);
        Rta().micGain.value = 7;
        dialog->RefreshAll();
        EXPECT_EQ(page->GetAnalyser()->GetGain()->GetStringSelection(), "Gain +12dB");
        EXPECT_EQ(page->GetAnalyser()->GetGain()->GetId(), 10148);
        Data(node).SetPresetState(0);
        // Emptied after the refresh, so that the exact comparison below sees nothing but the two
        // choices.
        writes().clear();
        Choose(0);
        Choose(5);
        EXPECT_EQ(Params(), (std::vector<std::string>{Reg(0xFA0C, 1, 0), Reg(0xFA0C, 1, 5)}));
        EXPECT_EQ(Rta().micGain.value, 5);
        EXPECT_EQ(Data(node).GetPresetState(), 0) << "kind 3";
    }
}

TEST_F(TqRtaTest, ColumnsFollowTheLevelsWithTheOuterLinesHidden) {
    ASSERT_NE(OpenRta(65), nullptr);
    // The ramp comes first, as it writes every line and would overwrite the single levels set
    // below.
    Levels(0);
    Rta().lines[5].level.value = 1;
    Rta().lines[6].level.value = 9;
    Rta().lines[7].level.value = 16;
    Rta().lines[8].level.value = 20;
    Rta().lines[9].level.value = 0;
    Rta().lines[1].level.value = 16;
    Rta().lines[30].level.value = 16;
    ASSERT_TRUE(dialog->SelectPage(EditPage::Rta));
    dialog->RefreshPage("RTA");
    dialog->FlushLiveRefreshes();
    const auto& bars = page->GetAnalyser()->GetPlot()->Bars();
    ASSERT_EQ(bars.size(), 31u);
    // Levels 1, 9 and 16 fit 2 x level - 32 dB, for example 2 x 9 - 32 = -14. By that rule level
    // 20 would give +8, but it is held at 0, and level 0 is drawn at -100.
    EXPECT_EQ(bars[5].y, -30.0);   // "signal"
    EXPECT_EQ(bars[6].y, -14.0);   // "   0dB"
    EXPECT_EQ(bars[7].y, 0.0);     // "  clip"
    EXPECT_EQ(bars[8].y, 0.0);
    EXPECT_EQ(bars[9].y, -100.0);  // nothing
    for (int i : {0, 1, 30}) EXPECT_EQ(bars[size_t(i)].y, -100.0) << i;
}

TEST_F(TqRtaTest, AHiddenGainLeavesTheColumns) {
    node = Unit(64);
    // The flag has to be stored before the dialog opens, which is why OpenRta, opening at once, is
    // not used here.
    Data(node).utility.rta.micGain.global.show = 0;
    Open(node);
    page = PageOf<TqRtaPage>(EditPage::Rta);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->GetAnalyser()->GetGain()->IsShown());
    EXPECT_FALSE(page->GetAnalyser()->GetGainLabel()->IsShown());
    EXPECT_TRUE(page->GetAnalyser()->GetPlot()->IsShown());
}

TEST_F(TqRtaTest, ThePageShownAgainDrawsTheLastBlock) {
    ASSERT_NE(OpenRta(64), nullptr);
    dialog->Move(0, 0);
    dialog->Show();
    HideOtherTopWindows(dialog);
    ASSERT_TRUE(dialog->SelectPage(EditPage::Rta));
    ASSERT_TRUE(dialog->SelectPage(EditPage::In));
    // Blocks come while another page is shown; only the shown page is told.
    Levels(4);
    dialog->RefreshPage("RTA");
    dialog->FlushLiveRefreshes();
    // The levels were replaced while the In page was shown, so choosing the page must itself bring
    // the bars up to date.
    ASSERT_TRUE(dialog->SelectPage(EditPage::Rta));
    ASSERT_TRUE(PumpUntilPainted({dialog, page}));
    const auto& bars = page->GetAnalyser()->GetPlot()->Bars();
    ASSERT_EQ(bars.size(), 31u);
    EXPECT_EQ(bars[10].y, rtaview::LevelOf((4 + 10) % 17));
    EXPECT_TRUE(SaveTestPicture(GrabScreen(wxRect(dialog->GetScreenPosition(), dialog->GetSize())),
                                "tq510_edit_rta.png"));
}

// An edit dialog is drawn once as it opens: nothing is laid out or drawn again after its first
// frame. Given its client size while hidden, a dialog held that size in wxGTK as a size request
// on its client area, taken back at an idle time after its first paint, which laid the shown
// dialog out again and drew it whole.
TEST_F(TqPageTest, TheDialogIsDrawnOnceAsItOpens) {
    for (int type : {64, 65}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Open(Unit(type)), nullptr);
        dialog->Move(0, 0);
        wxWindow* shown = dialog->GetNotebook()->GetPage(size_t(dialog->GetNotebook()->GetSelection()));
        // What the client area still holds as the page is first painted.
        auto held = std::make_shared<wxSize>(-2, -2);
        GtkWidget* client = dialog->m_wxwindow;
        // Skip lets the page's own paint handler run after this one. The -2 means nothing recorded
        // yet, since GTK uses -1 for no size request; later paints find another value and leave
        // the first reading alone. The size is shared because the handler stays bound to the page
        // after this pass of the loop.
        const auto firstPaint = [held, client](wxPaintEvent& e) {
            e.Skip();
            if (held->x == -2) gtk_widget_get_size_request(client, &held->x, &held->y);
        };
        shown->Bind(wxEVT_PAINT, firstPaint);
        // Both the handler and the counter are in place before Show, or the first paint could go
        // by unseen.
        PaintCount paints(dialog);
        dialog->Show();
        HideOtherTopWindows(dialog);
        // With a deadline, a page that is not painted fails the assertion after the loop instead
        // of hanging the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (paints.Of(shown) == 0 && std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        ASSERT_GT(paints.Of(shown), 0);
        EXPECT_EQ(*held, wxSize(-1, -1)) << "a size request to be taken back after the first paint";
        paints.Reset();
        ASSERT_TRUE(LetFramesPass(10));
        EXPECT_EQ(paints.Total(), 0) << paints.Painted();
    }
}

// Offline, with no block coming, the shown page draws nothing more; a new block draws the plot
// alone, and the same block again draws nothing.
TEST_F(TqRtaTest, OnlyANewBlockDrawsThePlot) {
    for (int type : {64, 65}) {
        SCOPED_TRACE(type);
        ASSERT_NE(OpenRta(type), nullptr);
        ASSERT_TRUE(dialog->SelectPage(EditPage::Rta));
        dialog->Move(0, 0);
        dialog->Show();
        HideOtherTopWindows(dialog);
        GraphRTAPlot* plot = page->GetAnalyser()->GetPlot();
        ASSERT_TRUE(PumpUntilPainted({dialog, page, plot}));
        // Paints still due from the opening pass by before the counter is made.
        ASSERT_TRUE(LetFramesPass(3));
        PaintCount paints(dialog);
        ASSERT_TRUE(LetFramesPass(30));
        EXPECT_EQ(paints.Total(), 0) << paints.Painted();

        Levels(3);
        dialog->RefreshPage("RTA");
        dialog->FlushLiveRefreshes();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (paints.Of(plot) == 0 && std::chrono::steady_clock::now() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        EXPECT_GT(paints.Of(plot), 0) << "a new block is drawn";
        // What is left of this block's drawing is let through before the reset. The levels then
        // stay as they are, so a paint counted afterwards could only come from the repeated
        // refresh.
        ASSERT_TRUE(LetFramesPass(3));
        paints.Reset();
        dialog->RefreshPage("RTA");
        dialog->FlushLiveRefreshes();
        ASSERT_TRUE(LetFramesPass(10));
        EXPECT_EQ(paints.Total(), 0) << paints.Painted();
    }
}

}  // namespace
