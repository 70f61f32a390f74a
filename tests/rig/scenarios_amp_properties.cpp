// SPDX-License-Identifier: MIT
// The amplifier's properties dialog as a user meets it: a pair bridged on the unit is set back
// to STEREO from the Mode box; its ganging row comes back whole, with no wx or GTK complaint.
// Escape on the question a mode or ganging change asks changes nothing.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/properties_dialog.h"
#include "app/main_frame.h"
#include "model/families/kabdata.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kUnit = 12;

AmplifierPropertiesDialog* Dialog() {
    return dynamic_cast<AmplifierPropertiesDialog*>(
        Find([](wxWindow* w) { return dynamic_cast<AmplifierPropertiesDialog*>(w) != nullptr; }));
}

int PairMode(int pair) {
    auto* d = dynamic_cast<CKabdspDeviceData*>(Frame()->Devices().FindNode(kUnit)->GetData());
    return d ? d->GetPairMode(pair) : -1;
}

int PairGang(int pair) {   // the input side's
    auto* d = dynamic_cast<CKabdspDeviceData*>(Frame()->Devices().FindNode(kUnit)->GetData());
    return d ? d->GetPairGang(pair, 0) : -1;
}

// The ganging boxes of `pair` that are cut: smaller than GTK needs, or not inside
// their channel box's page. Main thread only.
std::string CutGangBoxes(int pair) {
    std::string cut;
    AmplifierPropertiesDialog* d = Dialog();
    const wxRect page = d->Notebook()->GetCurrentPage()->GetScreenRect();
    for (wxCheckBox* box : {d->InputGang(pair), d->OutputGang(pair)}) {
        const wxSize best = box->GetBestSize();
        if (!box->IsShownOnScreen() || box->GetSize().x < best.x || box->GetSize().y < best.y ||
            !page.Contains(box->GetScreenRect()))
            cut += box->GetLabel().ToStdString() + " " + std::to_string(box->GetSize().x) + "x" +
                   std::to_string(box->GetSize().y) + "; ";
    }
    return cut;
}

class AmpProperties : public Scenario {};

// A WM5.1 whose channels 1-2 are bridged on the unit: STEREO chosen and confirmed, the unit
// takes it and both ganging boxes show whole; wx and GTK complain of nothing (TearDown). The
// unit's tree label, "ID12:WM5.1-Amp Monitors", shows whole too (every picture looks).
TEST_F(AmpProperties, BridgedPairBackToStereoShowsItsGangingRowWhole) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kUnit) + ":70,name=Amp Monitors"}, kUnit));
    sim->Ask("set " + std::to_string(kUnit) + " 2 14 2", "");
    ASSERT_TRUE(WaitUntil([] { return PairMode(0) == CKabdspDeviceData::kBridge; }, 20))
        << "the pair mode did not reach the program\n" << sim->Transcript();
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(kabcore::TraitsOf(FrameKind::Kab7710)->setupId))));
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsShownOnScreen(); }, 10)) << "no properties dialog";
    const wxRect before = ScreenRect([](wxWindow* w) { return w == Dialog(); });
    Picture("bridged");

    const Match mode = [](wxWindow* w) { return Dialog() && w == Dialog()->ModeChoice(0); };
    // The box's arrow opens its list on BRIDGE; STEREO is two entries up.
    const wxRect box = ScreenRect(mode);
    ASSERT_FALSE(box.IsEmpty());
    Click(wxPoint(box.GetRight() - box.height / 2, box.y + box.height / 2));
    Picture("mode-list");
    Key(WXK_UP);
    Key(WXK_UP);
    Key(WXK_RETURN);
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question\n" << DescribeWindows();
    sim->Watch();
    ASSERT_TRUE(Click(yes));
    EXPECT_TRUE(WaitUntil([] { return PairMode(0) == 0; }, 10));
    EXPECT_TRUE(WaitUntil([this] { return sim->Get(kUnit, 2, 14) == 0; }, 10)) << sim->Transcript();
    EXPECT_TRUE(WaitUntil([] { return CutGangBoxes(0).empty(); }, 5)) << OnUi([] { return CutGangBoxes(0); });
    EXPECT_EQ(ScreenRect([](wxWindow* w) { return w == Dialog(); }), before) << "the dialog moved or grew";
    Picture("stereo");
}

// The question a change of mode or ganging asks, shown and holding the keyboard: its "Yes".
const Match kYes = ByLabel("Yes");
bool QuestionAsked() {   // main thread only
    wxWindow* yes = Find(kYes);
    auto* top = yes ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(yes)) : nullptr;
    return top && top->IsActive();
}

// Opens the mode box of pair 1 by its arrow and takes the entry `down` entries below the shown one.
void ChooseModeBelow(int down) {
    const wxRect box = ScreenRect([](wxWindow* w) { return Dialog() && w == Dialog()->ModeChoice(0); });
    ASSERT_FALSE(box.IsEmpty());
    Click(wxPoint(box.GetRight() - box.height / 2, box.y + box.height / 2));
    for (int i = 0; i < down; ++i) Key(WXK_DOWN);
    Key(WXK_RETURN);
}

// A WM5.1 in STEREO: PARALLEL chosen, and the input ganging ticked, each answered by Escape on
// its question ("Only Yes applies the change"): the unit is sent nothing, the box and the check
// box show what it holds. Then PARALLEL again and Yes: the unit's first write is that mode.
TEST_F(AmpProperties, EscapeOnTheModeOrGangingQuestionChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kUnit) + ":70,name=Amp Monitors"}, kUnit));
    ASSERT_TRUE(WaitUntil([] { return PairMode(0) == 0; }, 20)) << "the pair is not in STEREO";
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(kabcore::TraitsOf(FrameKind::Kab7710)->setupId))));
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsShownOnScreen(); }, 10)) << "no properties dialog";
    sim->Watch();

    ASSERT_NO_FATAL_FAILURE(ChooseModeBelow(1));
    ASSERT_TRUE(WaitUntil(QuestionAsked, kPlaced)) << "no question\n" << DescribeWindows();
    Picture("mode-question");
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return Find(kYes) == nullptr; }, kPlaced)) << "the question stays";
    EXPECT_EQ(OnUi([] { return PairMode(0); }), 0) << "Escape changed the mode";
    EXPECT_EQ(OnUi([] { return Dialog()->ModeChoice(0)->GetSelection(); }), 0) << "the box shows another mode";

    const Match gang = [](wxWindow* w) { return Dialog() && w == Dialog()->InputGang(0); };
    const bool ganged = OnUi([] { return Dialog()->InputGang(0)->GetValue(); });
    const int held = OnUi([] { return PairGang(0); });
    ASSERT_TRUE(Click(gang));
    ASSERT_TRUE(WaitUntil(QuestionAsked, kPlaced)) << "no question\n" << DescribeWindows();
    Key(WXK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return Find(kYes) == nullptr; }, kPlaced)) << "the question stays";
    EXPECT_EQ(OnUi([] { return PairGang(0); }), held) << "Escape changed the ganging";
    EXPECT_EQ(OnUi([] { return Dialog()->InputGang(0)->GetValue(); }), ganged) << "the check box shows another ganging";
    Picture("escaped");

    ASSERT_NO_FATAL_FAILURE(ChooseModeBelow(1));
    ASSERT_TRUE(WaitUntil(QuestionAsked, kPlaced)) << "no question\n" << DescribeWindows();
    ASSERT_TRUE(Click(kYes));
    // A unit takes its writes in the order they were sent.
    const Sim::Write first = sim->WaitWrite();
    const long mode = sim->Get(kUnit, 2, 14);
    EXPECT_TRUE(first.page == 2 && first.reg == 14) << "first write: page " << first.page << " register " << first.reg
                                                     << "\n" << sim->Transcript();
    EXPECT_EQ(mode, 1) << "Yes did not set PARALLEL";
    EXPECT_TRUE(WaitUntil([] { return PairMode(0) == 1; }, 10));
}

}  // namespace
