// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <wx/sizer.h>
#include "panels/gate_panels.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxfader.h"

namespace {
using Lines = std::vector<std::string>;
}  // namespace

// The ON key and each value field show a write of their own parameter on its way to the unit,
// not one of another.
TEST_F(EqPanelTest, GateKeyAndFieldsShowTheirWritesOnTheirWay) {
    CNoise gate = rig::MakeGate(0, 5, 0, 80);
    auto* p = new NGatePanel(frame, wxID_ANY, &gate, &satellite, 3);
    const std::vector<int> ids{kGateOn, kGateThreshold, kGateAttack, kGateRelease, kGateRange};
    const struct {
        int param;
        // The parameters run attack, release, threshold, range, ON, which is not the order of the
        // controls, so each index is tied to its control by hand.
        int control;
    } cases[] = {{4, kGateOn}, {2, kGateThreshold}, {0, kGateAttack}, {1, kGateRelease}, {3, kGateRange}};
    // Exactly one id may come back; a second field showing the write would fail the comparison
    // too.
    for (const auto& c : cases)
        EXPECT_EQ(UnconfirmedWhileWritten(p, satellite, gate.param[c.param], ids), std::vector<int>{c.control}) << c.param;
}

TEST_F(EqPanelTest, GatePanelValuesFaderReleaseRuleAndEvents) {
    // Both classes must be creatable by name through wx's class registry; a panel made this way
    // has no parent, so the unique_ptr frees it.
    for (const char* name : {"NGatePanel", "GateGraphPanel"}) {
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        EXPECT_NE(dynamic_cast<wxPanel*>(made.get()), nullptr) << name;
    }
    int changes = 0;
    frame->Bind(EVT_NGATE_CHANGED, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetInt(), 0);
        EXPECT_TRUE(e.GetString().empty());
        ++changes;
    });
    CNoise gate = rig::MakeGate(0, 5, 0, 80);
    auto* p = new NGatePanel(frame, wxID_ANY, &gate, &satellite, 3);
    EXPECT_EQ(Text(p, kGateThreshold), "-60.0dBu");
    EXPECT_EQ(Text(p, kGateRange), "+0.0dB");

    // The blank before the unit makes this text invalid here, unlike in the amplifier strips.
    TypeEnter(p, kGateThreshold, "-10 dBu");
    EXPECT_EQ(Text(p, kGateThreshold), "-60.0dBu") << "refused, restored";
    // Threshold steps are whole dBu counted from -60, so -10 dBu is step 50.
    TypeEnter(p, kGateThreshold, "-10dBu");
    EXPECT_EQ(Child<zwxFader>(p, kGateFader)->GetValue(), 50.f);
    // The fraction is cut, not rounded: 70.6 becomes step 70, which reads 70 - 60 = +10 dBu.
    Child<zwxFader>(p, kGateFader)->SetValue(70.6f);
    wxCommandEvent slide(wxEVT_SLIDER, kGateFader);
    Child(p, kGateFader)->GetEventHandler()->ProcessEvent(slide);
    EXPECT_EQ(Text(p, kGateThreshold), "+10.0dBu");
    // 100 ms is attack step 99, and the same action lifts the release to step 18.
    TypeEnter(p, kGateAttack, "100");
    EXPECT_EQ(Text(p, kGateRelease), "1.00s");
    // With this attack the release cannot go lower: 17 is written, then 18 again.
    Spin(p, kGateReleaseSpin, false);
    EXPECT_EQ(Text(p, kGateRelease), "1.00s");
    int spinsSeen = 0;
    frame->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent&) { ++spinsSeen; });
    Spin(p, kGateThresholdSpin, true);
    Spin(p, kGateAttackSpin, true);
    EXPECT_EQ(spinsSeen, 1) << "the threshold's spin goes on to the parent, the attack's does not";
    Click(p, kGateOn);
    // Nine writes make seven events, because the attack with its release, and the release's step
    // down and back, count once each.
    EXPECT_EQ(satWrites(), (Lines{W(9, gate.param[2], 50), W(9, gate.param[2], 70), W(9, gate.param[0], 99),
                                  W(9, gate.param[1], 18), W(9, gate.param[1], 17), W(9, gate.param[1], 18),
                                  W(9, gate.param[2], 71), W(9, gate.param[0], 99), W(9, gate.param[4], 1)}));
    EXPECT_EQ(changes, 7) << "one per change, none for a refused text";

    // A picture of the panel as a gate page would show it.
    frame->SetBackgroundColour(wxColour(60, 60, 60));
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(p, 0, wxALL, 6);
    frame->SetSizerAndFit(s);
    ASSERT_TRUE(Snapshot("noise_gate_panel.png"));
}
