// SPDX-License-Identifier: MIT
// The amplifier's preset bar as a user meets it: in a WM6.2's edit dialog, Store keeps the unit's
// settings under a typed name in a chosen user location; Recall of that row loads them again.
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "app/main_frame.h"
#include "model/families/kabdata.h"
#include "presets/preset_panel.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kAmp = 6;

const Match kAmpDialog = OfClass<AmpEditDialog>();

class AmpPresets : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kAmp) + ":71,name=Stage Amp"}, kAmp));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kAmp));
        ASSERT_TRUE(Click(Inside(ControlFrame(kAmp), ById(kabcore::TraitsOf(FrameKind::Kab7730)->editId))));
        ASSERT_TRUE(WaitUntil([] { return Find(kAmpDialog) != nullptr; }, 20)) << "no edit dialog";
        mute = OnUi([] { return kabcore::AmplifierData(*Frame()->Devices().FindNode(kAmp))->outputs[0].level.mute.vscp; });
    }
    // Output 1's MUTE as the unit holds it, set from the simulator's console.
    void SetMute(int on) {
        sim->Ask("set " + std::to_string(kAmp) + " " + std::to_string(mute.page) + " " + std::to_string(mute.reg) +
                     " " + std::to_string(on),
                 "");
        ASSERT_TRUE(WaitUntil([&] { return sim->Get(kAmp, mute.page, mute.reg) == on; }, 10));
    }
    CVscpInfo mute;
};

TEST_F(AmpPresets, StoreANamedUserPresetThenRecallItsRow) {
    ASSERT_NO_FATAL_FAILURE(SetMute(1));

    // Store: a user location picked by keys, a name typed, Store and Yes clicked.
    ASSERT_TRUE(Click(Inside(kAmpDialog, ById(PresetPanel::ID_STORE))));
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr; }, 10)) << "no Store dialog";
    Picture("store");
    const Match list = Inside(store, ById(StorePresetDialog::ID_LIST));
    const wxRect r = ScreenRect(list);
    const int row = OnUi([list] { return Find(list)->GetCharHeight(); }) + 6;
    // The list takes what the dialog's height leaves beside the other rows.
    EXPECT_GE(r.height / row, 4) << "the list shows few rows of a " << ScreenRect(store).height << " px dialog";
    Click(wxPoint(r.x + r.width / 2, r.y + row / 2));
    ASSERT_TRUE(WaitUntil([list] { return static_cast<wxListBox*>(Find(list))->GetSelection() == 0; }, 5))
        << "the list took no click";
    for (int i = 0; i < 4; ++i) Key(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([list] { return static_cast<wxListBox*>(Find(list))->GetSelection() == 4; }, 5))
        << "the list took no keys";
    const Match name = Inside(store, ById(StorePresetDialog::ID_NAME));
    ASSERT_TRUE(Click(name));
    ASSERT_TRUE(TakesFocus(name));
    Key(WXK_END);
    for (int i = 0; i < 12; ++i) Key(WXK_BACK);
    Type("ABC");
    ASSERT_TRUE(WaitUntil([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue() == "ABC"; }, 5));
    Picture("store-named");
    sim->Watch();
    ASSERT_TRUE(Click(Inside(store, ById(StorePresetDialog::ID_STORE))));
    const Match yes = ByLabel("Yes");
    ASSERT_TRUE(WaitUntil([yes] { return Find(yes) != nullptr; }, 10)) << "no question";
    ASSERT_TRUE(Click(yes));
    EXPECT_NE(sim->WaitReport("node 6: store into location 4"), "") << sim->Transcript();
    EXPECT_NE(sim->Ask("names 6", "4 \"ABC         \"", 5), "") << sim->Transcript();
    EXPECT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, 10)) << "Store stays open";

    // Recall: the unit unmuted meanwhile; the stored row clicked, Recall and Yes: muted again.
    ASSERT_NO_FATAL_FAILURE(SetMute(0));
    ASSERT_TRUE(Click(Inside(kAmpDialog, ById(PresetPanel::ID_RECALL))));
    const Match recall = OfClass<RecallPresetDialog>();
    ASSERT_TRUE(WaitUntil([recall] { return Find(recall) != nullptr; }, 10)) << "no Recall dialog";
    Picture("recall");
    sim->Watch();
    EXPECT_EQ(RecallRow(recall, 4), 5);
    EXPECT_NE(sim->WaitReport("node 6: recall 4"), "") << sim->Transcript();
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(kAmp, mute.page, mute.reg) == 1; }, 10));
    EXPECT_TRUE(WaitUntil([recall] { return Find(recall) == nullptr; }, 10)) << "Recall stays open";
    EXPECT_TRUE(OnUi([] {
        auto* d = dynamic_cast<AmpEditDialog*>(Find(kAmpDialog));
        return d && d->IsModal();
    })) << "the edit dialog went too";
    Picture("recalled");
}

// Store into the factory location 1 (the unit's location 0, of kind 11): refused before anything
// reaches the unit, the red warning shown whole without moving the list; a user location chosen
// takes the warning away, and the store there reaches the unit.
TEST_F(AmpPresets, AFactoryLocationIsRefusedAndTheWarningGoesWithAUserOne) {
    ASSERT_TRUE(Click(Inside(kAmpDialog, ById(PresetPanel::ID_STORE))));
    const Match store = OfClass<StorePresetDialog>();
    ASSERT_TRUE(WaitUntil([store] { return Find(store) != nullptr; }, 10)) << "no Store dialog";
    const Match list = Inside(store, ById(StorePresetDialog::ID_LIST));
    const Match warning = [](wxWindow* w) {
        auto* d = dynamic_cast<StorePresetDialog*>(Find(OfClass<StorePresetDialog>()));
        return d && w == d->Warning();
    };
    // Where they stand once the dialog is on the screen and drawn, not while GTK still places it.
    ASSERT_TRUE(WaitUntil([store] { return Find(store)->IsShownOnScreen(); }, 10));
    Screen();
    const wxRect dialogBefore = ScreenRect(store), listBefore = ScreenRect(list);
    const int row = OnUi([list] { return Find(list)->GetCharHeight(); }) + 6;
    Click(wxPoint(listBefore.x + listBefore.width / 2, listBefore.y + row / 2));
    ASSERT_TRUE(WaitUntil([list] { return static_cast<wxListBox*>(Find(list))->GetSelection() == 0; }, 5))
        << "the list took no click";
    sim->Watch();
    const size_t from = sim->Position();
    ASSERT_TRUE(Click(Inside(store, ById(StorePresetDialog::ID_STORE))));
    ASSERT_TRUE(WaitUntil([] { return Find(ByLabel("Yes")) != nullptr; }, 10)) << "no question";
    ASSERT_TRUE(Click(ByLabel("Yes")));
    // The refusal's message box, whichever answers it offers.
    const Match answer = [](wxWindow* w) {
        const wxString l = wxStripMenuCodes(w->GetLabel());
        return dynamic_cast<wxButton*>(w) && (l == "OK" || l == "No") &&
               wxGetTopLevelParent(w)->GetLabel() == "Store Warning";
    };
    ASSERT_TRUE(WaitUntil([answer] { return Find(answer) != nullptr; }, 10)) << "no Store Warning\n" << DescribeWindows();
    ASSERT_TRUE(WaitUntil([warning] { return Find(warning) != nullptr; }, 5)) << "no warning shown";
    Picture("refused");
    // In front of the Store dialog that asked, belonging to it: a click there reaches it.
    EXPECT_TRUE(OnTopAt(answer, CentreOf(answer))) << "the Store Warning lies behind another window";
    EXPECT_TRUE(OnUi([answer, store] { return wxGetTopLevelParent(Find(answer))->GetParent() == Find(store); }))
        << "the Store Warning does not belong to the Store dialog";
    ASSERT_TRUE(Click(answer));
    ASSERT_TRUE(WaitUntil([answer] { return Find(answer) == nullptr; }, 10));
    Picture("warned");
    EXPECT_TRUE(OnUi([store, warning] {
        wxWindow* d = Find(store);
        wxWindow* w = Find(warning);
        return d && w && wxRect(d->ClientToScreen(wxPoint(0, 0)), d->GetClientSize()).Contains(w->GetScreenRect());
    })) << "the warning reaches past the dialog";
    EXPECT_EQ(ScreenRect(list), listBefore) << "the list moved or shrank";
    EXPECT_EQ(ScreenRect(store), dialogBefore) << "the dialog moved or grew";

    // A user location: the warning goes; stored there, the unit has it and nothing else.
    Click(wxPoint(listBefore.x + listBefore.width / 2, listBefore.y + row / 2));
    ASSERT_TRUE(WaitUntil([list] { return static_cast<wxListBox*>(Find(list))->GetSelection() == 0; }, 5));
    for (int i = 0; i < 4; ++i) Key(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([list] { return static_cast<wxListBox*>(Find(list))->GetSelection() == 4; }, 5));
    EXPECT_TRUE(WaitUntil([warning] { return Find(warning) == nullptr; }, 5)) << "the warning stays";
    Picture("user-location");
    ASSERT_TRUE(Click(Inside(store, ById(StorePresetDialog::ID_STORE))));
    ASSERT_TRUE(WaitUntil([] { return Find(ByLabel("Yes")) != nullptr; }, 10)) << "no question";
    ASSERT_TRUE(Click(ByLabel("Yes")));
    EXPECT_NE(sim->WaitReport("node 6: store into location 4"), "") << sim->Transcript();
    EXPECT_EQ(sim->Count("store into location 0", from), 0) << "the refused store reached the unit";
    EXPECT_TRUE(WaitUntil([store] { return Find(store) == nullptr; }, 10)) << "Store stays open";
}

}  // namespace
