// SPDX-License-Identifier: MIT
#include "tests/lspages/lspage_fixture.h"

#include "loudspeaker/global_pages.h"
#include "loudspeaker/graph_pages.h"
#include "loudspeaker/level_pages.h"

namespace {
bool Picture(wxDialog* host, wxWindow* page, const wxString& name) { return SavePagePicture(host, page, name); }

// A unit playing: levels a little under unity, the high way delayed 0.25 ms, meters moving and
// the limiters just touching. The meters read only for a real device.
void Playing(CVornDeviceData& d) {
    d.isVirtual = 0;
    d.inputs[0].level.level.value = 135;  // -3 dB
    d.inputs[0].meter.value0.value = 11;
    d.inputs[1].meter.value0.value = 10;
    d.inputs[0].comp.meter.value0.value = 2;
    const int gains[2] = {140, 145}, meters[2] = {10, 9}, reductions[2] = {3, 1};
    for (int k = 0; k < 2; ++k) {
        d.outputs[k].level.gain.value = gains[k];
        d.outputs[k].meter.value0.value = meters[k];
        d.outputs[k].comp.meter.value0.value = reductions[k];
        d.outputs[k].delay.delayUnit.value = 1;  // milliseconds
    }
    d.outputs[1].delay.delay.value = 24;
}
}  // namespace

// One page a test: each test runs on a display of its own.
TEST_F(LsPageTest, PictureOfTheSatellitePeqPage) {
    Voice(Sat(), true);
    auto* page = new VornsatIneqpanel(host, sat.get(), &Sat());
    page->GetGraph()->UpdateBandCurves(1);
    EXPECT_TRUE(Picture(host, page, "ls_sat_peq.png"));
}

TEST_F(LsPageTest, PictureOfTheSatelliteDeqPage) {
    Voice(Sat(), true);
    auto* page = new VornsatDyneqpanel(host, sat.get(), &Sat());
    page->GetGraph()->UpdateBandCurves(0);
    EXPECT_TRUE(Picture(host, page, "ls_sat_deq.png"));
}

// An engineer's rights: trim and MUTE editable; the output polarity stays hidden as the
// template has it.
TEST_F(LsPageTest, PictureOfTheSatelliteOutLowPage) {
    Sat().SetAccessLevel(3);
    Voice(Sat(), true);
    auto* page = new VornsatOutLowpanel(host, sat.get(), &Sat());
    page->GetGraph()->UpdateCurves(1, EqGraphPanel::kXover);
    EXPECT_TRUE(Picture(host, page, "ls_sat_out_low.png"));
}

// At factory level the output polarity shows too.
TEST_F(LsPageTest, PictureOfTheSatelliteOutHighPage) {
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    Voice(Sat(), true);
    auto* page = new VornsatOutHighpanel(host, sat.get(), &Sat());
    page->GetGraph()->UpdateCurves(0, EqGraphPanel::kBand);
    EXPECT_TRUE(Picture(host, page, "ls_sat_out_high.png"));
}

TEST_F(LsPageTest, PictureOfTheSatelliteGlobalPageAtFactoryLevel) {
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    NodeGraphSettings g;
    g.inputEqs = g.outputEqs = 1;
    sat->SetGraphSettings(g);
    Voice(Sat(), true);
    auto* page = new VornsatGlobalpanel(host, sat.get(), &Sat());
    EXPECT_TRUE(Picture(host, page, "ls_sat_global.png"));
}

TEST_F(LsPageTest, PictureOfTheSubwooferGlobalPage) {
    Voice(Sub(), false);
    auto* page = new VornsubGlobalpanel(host, sub.get(), &Sub());
    EXPECT_TRUE(Picture(host, page, "ls_sub_global.png"));
}

TEST_F(LsPageTest, PictureOfTheSatelliteLevelPage) {
    Voice(Sat(), true);
    Playing(Sat());
    auto* page = new Vornsatlevelpanel(host, sat.get(), &Sat());
    page->RefreshMeters();
    EXPECT_TRUE(Picture(host, page, "ls_sat_level.png"));
}

TEST_F(LsPageTest, PictureOfTheSubwooferLevelPage) {
    Voice(Sub(), false);
    Playing(Sub());
    auto* page = new Vornsublevelpanel(host, sub.get(), &Sub());
    page->RefreshMeters();
    EXPECT_TRUE(Picture(host, page, "ls_sub_level.png"));
}

// A Merix satellite: no high-pass panel, its protection flags shown, one of them raised.
TEST_F(LsPageTest, PictureOfTheMerixSatelliteLevelPageInOverload) {
    Voice(Sat(), true);
    Playing(Sat());
    Sat().SetType(37);
    Sat().config.SetValue(CVornconfig::kOverload, 1);
    auto* page = new Vornsatlevelpanel(host, sat.get(), &Sat());
    page->RefreshMeters();
    EXPECT_TRUE(Picture(host, page, "ls_merix_sat_level.png"));
}

// At the top access level every limiter and delay control is there: the page must still fit.
TEST_F(LsPageTest, PictureOfTheSatelliteLevelPageAtFactoryLevel) {
    env.options.advanced = 1;
    env.options.advancedLevel = 3;
    Voice(Sat(), true);
    Playing(Sat());
    auto* page = new Vornsatlevelpanel(host, sat.get(), &Sat());
    page->RefreshMeters();
    EXPECT_LE(page->GetBestSize().x, 1240);
    EXPECT_TRUE(Picture(host, page, "ls_sat_level_factory.png"));
}
