// SPDX-License-Identifier: MIT
#include "tests/panels/eq_fixture.h"

#include <wx/sizer.h>
#include <wx/checkbox.h>
#include "model/blocks/dynblocks.h"
#include "panels/limiter_panels.h"
#include "widgets/drawn_captions.h"
#include "tests/support/screenshot.h"

namespace {
using Lines = std::vector<std::string>;
// These are offsets within a panel, not window ids. IdOf turns them into ids, and the two panel
// classes give different ids for the same offset (20413 and 20432 for kThr). Entries count up from
// 0, so inserting one shifts all that follow.
enum { kThr = 0, kThrSpin, kLimTrim, kTrimSpin, kAtk, kAtkSpin, kRel, kRelSpin, kBox, kRatio, kLimRatioSpin };
}  // namespace

// Each value field shows a write of its own parameter on its way to the unit, not one of another.
TEST_F(EqPanelTest, ALimiterFieldShowsItsWriteOnItsWay) {
    CComp& out = Sat().outputs[0].comp;
    auto* p = new outLimiter(frame, wxID_ANY, &out, vsat.get(), 9, wxDefaultPosition, wxSize(80, 230));
    p->UpdateControls();
    // Every value field is watched, not just the one expected, so a write that shows in the wrong
    // field is caught too.
    const std::vector<int> ids{p->IdOf(kThr), p->IdOf(kLimTrim), p->IdOf(kAtk), p->IdOf(kRel), p->IdOf(kRatio)};
    const struct {
        CBaseData CComp::*param;
        int control;
    } cases[] = {{&CComp::maxThreshold, kThr}, {&CComp::threshold, kLimTrim}, {&CComp::attack, kAtk},
                 {&CComp::release, kRel},      {&CComp::ratio, kRatio}};
    // The comparison is with a list of exactly one id: a second field reacting to the same write
    // fails as surely as none reacting.
    for (const auto& c : cases)
        EXPECT_EQ(UnconfirmedWhileWritten(p, *vsat, out.*c.param, ids), std::vector<int>{p->IdOf(c.control)}) << c.control;
}

// The steps build on each other: the writes expected further down depend on the block values set
// here and on each edit before them.
TEST_F(EqPanelTest, LimiterPanelsOnASatellite) {
    CComp& out = Sat().outputs[0].comp;
    out.limiter.value = 0;
    out.ratio.value = 5;
    out.release.value = 2;
    // The template shows an output's limiter at factory level only; there the trim may be
    // shown and edited, yet the panel hides it.
    env.options.advanced = 1;
    env.options.advancedLevel = 2;
    auto* p = new outLimiter(frame, wxID_ANY, &out, vsat.get(), 9, wxDefaultPosition, wxSize(80, 230));
    EXPECT_EQ(p->IdOf(kThr), 20413);
    EXPECT_EQ(Text(p, p->IdOf(kThr)), "") << "empty until its page refreshes it";
    EXPECT_FALSE(Child(p, p->IdOf(kLimTrim))->IsShown());
    EXPECT_TRUE(Child(p, p->IdOf(kThr))->IsShown());
    p->UpdateControls();
    EXPECT_EQ(Text(p, p->IdOf(kRatio)), "2.0:1");
    EXPECT_FALSE(Child(p, p->IdOf(kLimTrim))->IsShown());

    vsatWrites().clear();
    TypeEnter(p, p->IdOf(kThr), "-6 dB");
    // -6 dB is stored as 190 and 0 dB as 220, so a decibel is 5 steps. An entry of 5 dB would be
    // 245; it is held at 220 and shown as +0.0 dB.
    TypeEnter(p, p->IdOf(kThr), "5");
    EXPECT_EQ(Text(p, p->IdOf(kThr)), "+0.0 dB");
    // Typed but not confirmed with Enter: leaving the field restores the block's text, and the
    // list of writes below has no entry for it.
    Type(p, p->IdOf(kAtk), "50");
    LeaveField(p, p->IdOf(kAtk));
    EXPECT_EQ(Text(p, p->IdOf(kAtk)), panelcore::LimText(panelcore::LimField::Attack, out.attack.value)) << "discarded";
    // One entry causes two writes, attack 19 and then release 9. The release had been set to 2, so
    // its field must be refreshed as well.
    TypeEnter(p, p->IdOf(kAtk), "20 ms");
    EXPECT_EQ(Text(p, p->IdOf(kRel)), "0.10 s");
    Spin(p, p->IdOf(kLimRatioSpin), true);
    EXPECT_EQ(Text(p, p->IdOf(kRatio)), "2.5:1");
    auto* box = Child<wxCheckBox>(p, p->IdOf(kBox));
    box->SetValue(true);
    // SetValue sends no event, so one is made by hand. It carries no checked state and serves for
    // both switchings, so the panel has to read the box itself.
    wxCommandEvent on(wxEVT_CHECKBOX, p->IdOf(kBox));
    box->GetEventHandler()->ProcessEvent(on);
    EXPECT_EQ(Text(p, p->IdOf(kRatio)), "limiter");
    Spin(p, p->IdOf(kLimRatioSpin), true);
    box->SetValue(false);
    box->GetEventHandler()->ProcessEvent(on);
    EXPECT_EQ(Text(p, p->IdOf(kRatio)), "20.0:1");
    // Order and number both count. Switching the limiter off writes the ratio again after the
    // switch, here 14, which reads 20.0:1.
    EXPECT_EQ(vsatWrites(), (Lines{W(12, out.maxThreshold, 190), W(12, out.maxThreshold, 220), W(12, out.attack, 19),
                                   W(12, out.release, 9), W(12, out.ratio, 6), W(12, out.limiter, 1),
                                   W(12, out.ratio, 14), W(12, out.limiter, 0), W(12, out.ratio, 14)}));

    CComp& in = Sat().inputs[0].comp;
    in.limiter.value = 1;
    in.ratio.value = 4;
    auto* q = new inLimiter(frame, wxID_ANY, &in, vsat.get(), 9, wxDefaultPosition, wxSize(80, 230));
    EXPECT_EQ(q->IdOf(kThr), 20432);
    EXPECT_EQ(q->MeterId(), 20431);
    q->UpdateControls();
    EXPECT_EQ(Text(q, q->IdOf(kRatio)), "limiter") << "whatever ratio the block holds";
    EXPECT_EQ(in.ratio.value, 4);
    EXPECT_TRUE(Child(q, q->IdOf(kBox))->IsEnabled());

    // Each field's caption is drawn while its field is shown: never the trim's.
    for (LimiterPanelBase* panel : {static_cast<LimiterPanelBase*>(p), static_cast<LimiterPanelBase*>(q)}) {
        const auto& captions = panel->FieldCaptions().Captions();
        // An assertion that stops the test, because the lines below index captions up to 4.
        ASSERT_EQ(captions.size(), 5u);
        EXPECT_EQ(captions[1].text, "Threshold Trim:");
        EXPECT_EQ(captions[4].text, "Ratio:");
        // Listed in the order of the captions, so that index i means the same field in both.
        const int fields[5] = {kThr, kLimTrim, kAtk, kRel, kRatio};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(captions[size_t(i)].cell->IsShown(), Child(panel, panel->IdOf(fields[i]))->IsShown()) << i;
        // The loop above would also pass with everything hidden or everything shown; these two
        // lines fix which is which.
        EXPECT_FALSE(captions[1].cell->IsShown());
        EXPECT_TRUE(captions[0].cell->IsShown());
    }
    // Below factory level an output's limiter shows none of its fields, nor their captions.
    env.options.advancedLevel = 0;
    auto* hidden = new outLimiter(frame, wxID_ANY, &out, vsat.get(), 0, wxDefaultPosition, wxSize(80, 230));
    EXPECT_FALSE(Child(hidden, hidden->IdOf(kThr))->IsShown());
    for (const DrawnCaptions::Caption& c : hidden->FieldCaptions().Captions()) EXPECT_FALSE(c.cell->IsShown()) << c.text;
    // Removed before the layout below, or it would remain in the frame without a sizer and appear
    // in the picture.
    hidden->Destroy();
    env.options.advancedLevel = 2;

    frame->SetBackgroundColour(wxColour(60, 60, 60));
    auto* s = new wxBoxSizer(wxHORIZONTAL);
    s->Add(q, 0, wxALL, 6);
    s->Add(p, 0, wxALL, 6);
    frame->SetSizerAndFit(s);
    ASSERT_TRUE(Snapshot("limiter_panels.png"));
    EXPECT_GE(p->GetSize().y, p->GetBestSize().y);
}
