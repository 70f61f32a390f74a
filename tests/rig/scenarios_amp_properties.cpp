// SPDX-License-Identifier: MIT
// The amplifier's properties dialog as a user meets it: a pair bridged on the unit is set back
// to STEREO from the Mode box; its ganging row comes back whole, with no wx or GTK complaint.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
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

}  // namespace
