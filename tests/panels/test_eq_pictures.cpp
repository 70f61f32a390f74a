// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <wx/sizer.h>
#include "tests/support/screenshot.h"

namespace {

void SetBand(CParEq& b, int32_t type, int32_t freq, int32_t gain, int32_t bandwidth, int32_t slope, int32_t flat) {
    b.type.value = type;
    b.frequency.value = freq;
    b.gain.value = gain;
    b.bandwidth.value = bandwidth;
    b.slope.value = slope;
    b.flat.value = flat;
}

}  // namespace

// A satellite's output equaliser and crossover and a processor output's crossover as their
// pages place them, with the values of a tuned system and one row being edited.
TEST_F(EqPanelTest, PictureOfTheEqualiserAndCrossoverPanels) {
    frame->SetBackgroundColour(wxColour(60, 60, 60));
    CStaticEq& eq = Sat().outputs[0].staticEq;
    SetBand(eq.bands[0], 3, 40, 91, 52, 12, 1);    // low shelf 12 dB/oct, 63 Hz, +3 dB
    SetBand(eq.bands[1], 0, 92, 66, 19, 0, 1);     // bell 375 Hz, -2 dB, one octave
    SetBand(eq.bands[2], 1, 126, 0, 9, 0, 1);      // notch
    SetBand(eq.bands[3], 11, 150, 76, 14, 0, 0);   // first-order all-pass, bypassed
    SetBand(eq.bands[4], 7, 190, 70, 52, 4, 1);    // variable high shelf
    CXover& xo = Sat().outputs[0].xover;
    xo.cells[0].type.value = 19;
    xo.cells[0].frequency.value = 40;
    xo.cells[1].type.value = 7;
    xo.cells[1].frequency.value = 200;
    CXover proc = rig::MakeXover(130, 21, 76, 10, 180);

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* eqPanel = new StaticEqPanel(frame, wxID_ANY, &eq, vsat.get(), 9);
    auto* xoPanel = new XoverPanel(frame, wxID_ANY, &xo, vsat.get(), 9);
    auto* xo2Panel = new Xover2Panel(frame, wxID_ANY, &proc, &tq.node, 3);
    column->Add(eqPanel, 0, wxALL, 6);
    auto* crossovers = new wxBoxSizer(wxHORIZONTAL);
    crossovers->Add(xoPanel, 0, wxRIGHT, 12);
    crossovers->Add(xo2Panel);
    column->Add(crossovers, 0, wxALL, 6);
    frame->SetSizerAndFit(column);
    eqPanel->HandlePlotSelect(1);
    xo2Panel->HandlePlotSelect(1);
    ASSERT_TRUE(Snapshot("eq_xover_panels.png"));
    for (wxWindow* w : {static_cast<wxWindow*>(eqPanel), static_cast<wxWindow*>(xoPanel), static_cast<wxWindow*>(xo2Panel)}) {
        EXPECT_GE(w->GetSize().x, w->GetBestSize().x) << w->GetClassInfo()->GetClassName();
        EXPECT_GE(w->GetSize().y, w->GetBestSize().y) << w->GetClassInfo()->GetClassName();
    }
}
