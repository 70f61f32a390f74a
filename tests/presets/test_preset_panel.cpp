// SPDX-License-Identifier: MIT
// The loudspeakers' preset bar and its recall and store dialogs on a recording node, and once
// against a unit played by the simulator.
#include <gtest/gtest.h>
#include <cstring>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/families/vorndata.h"
#include "presets/preset_panel.h"
#include "tests/panels/simulated_device.h"
#include "tests/presets/presets_fixture.h"
#include "widgets/zwxbutton.h"

using namespace presettest;

namespace {

// Each test builds a bar over a unit whose host writes calls down as text instead of sending them.
// A test acts on the bar or its dialogs, then compares that log, the unit's data, the labels and
// the number of change events.
class PresetBarTest : public GroupFixture {
protected:
    CDeviceNode* node = nullptr;
    CVornDeviceData* data = nullptr;
    VornPresetPanel* bar = nullptr;
    int changed = 0;

    // A connected type-3 unit with two factory and four user locations; location 2 current.
    void Build(int access = 3, bool isVirtual = false) {
        // The id 9 is the first number of each call in the log, as in "RecallPreset 9 5 584 1".
        node = devices.InsertNode(&host, 9, !isVirtual, isVirtual, false, 3);
        ASSERT_NE(node, nullptr);
        data = dynamic_cast<CVornDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        data->SetVirtual(isVirtual);
        data->SetAccessLevel(access);
        data->SetGroup(2);
        data->presets.factoryCount = 2;
        data->presets.userCount = 4;
        // Names are exactly 12 bytes, filled up with blanks, since SetNameBytes is given no
        // length.
        const char* names[] = {"FACTORY A   ", "FACTORY B   ", "SHOW        ", "SPEECH      ", "SPARE       ", "BAND        "};
        for (int n = 0; n < 6; ++n) {
            CSinglePrst* e = data->presets.Entry(n);
            e->SetNameBytes(reinterpret_cast<const uint8_t*>(names[n]));
            // Location 4 gets protection 0 and so counts as never stored: the recall list shows it
            // as "Preset  5" without kind or name, in spite of the name set here.
            e->protection = n == 4 ? 0 : 2;
            e->type = n < 2 ? 13 : 3;
        }
        // Locations count from zero here and from one on screen, so 2 appears as " 3-U -SHOW".
        data->config.SetValue(CVornconfig::kPresetLocation, 2);
        data->config.SetValue(CVornconfig::kUserPreset, 1);
        data->SetPresetName("SHOW");
        // The bar comes after the data is filled in, because it shows the data from the start:
        // some tests read its labels without calling UpdatePanel.
        bar = new VornPresetPanel(area, wxID_ANY, *node, *data);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxEXPAND);
        area->SetSizer(sizer);
        area->Layout();
        area->Bind(EVT_VORN_PRESET_CHANGED, [this](wxCommandEvent&) { ++changed; });
        // Whatever the setup logged is dropped, so that a test can count calls from zero.
        host.comm.log.calls.clear();
    }
    // The bar is taken down before the base fixture's own teardown. It is null when a test has
    // already destroyed it or never got as far as making it.
    void TearDown() override {
        if (bar) bar->Destroy();
        Pump();
        GroupFixture::TearDown();
    }
    // Calls the button's handler directly and returns the dialog the bar then holds, which is null
    // if the bar refused to open one.
    RecallPresetDialog* OpenRecall() {
        wxCommandEvent e;
        bar->OnRecall(e);
        return bar->OpenRecallDialog();
    }
    // As OpenRecall, for storing: null while a recall dialog is open.
    StorePresetDialog* OpenStore() {
        wxCommandEvent e;
        bar->OnStore(e);
        return bar->OpenStoreDialog();
    }
    std::vector<std::string>& Calls() { return host.comm.log.calls; }
};

TEST_F(PresetBarTest, ShowsConnectionLinkAndCurrentPreset) {
    host.options.lockLevel = 3;
    env.link = false;
    Build();
    // With 256 the preset line is refreshed too, whereas the id of another device, such as 4
    // below, leaves it alone.
    bar->UpdatePanel(256);
    EXPECT_EQ(bar->ConnectionLine()->GetLabel(), "Connection Status: ONLINE");
    EXPECT_EQ(bar->LinkLine()->GetLabel(), "Link Not Active,  Group 2");
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 3-U -SHOW");
    host.online = false;
    env.link = true;
    bar->UpdatePanel(4);  // another device: only the mode and link lines
    EXPECT_EQ(bar->ConnectionLine()->GetLabel(), "Connection Status: OFFLINE");
    EXPECT_EQ(bar->LinkLine()->GetLabel(), "Link Active,  Group 2");
    EXPECT_FALSE(bar->KindChoice()->IsShown());
    EXPECT_TRUE(bar->RecallButton()->IsButtonEnabled());
    EXPECT_TRUE(bar->StoreButton()->IsButtonEnabled());
    SaveShot(top, "preset_bar.png");
}

// The access level stays at 3, so it is not a low level that switches the buttons off.
TEST_F(PresetBarTest, VirtualUnitCannotStoreOrRecall) {
    Build(3, true);
    EXPECT_EQ(bar->ConnectionLine()->GetLabel(), "Virtual device");
    EXPECT_FALSE(bar->RecallButton()->IsButtonEnabled());
    EXPECT_FALSE(bar->StoreButton()->IsButtonEnabled());
}

TEST_F(PresetBarTest, KindChoiceAtAdvancedLevelThreeWritesTheKind) {
    host.options.advanced = 1;
    host.options.advancedLevel = 3;
    Build();
    // Kind 13 has the entry "F ". Kind 7 has none, so the choice must end up with no selection
    // rather than keep the old one.
    data->SetPresetType(13);
    bar->UpdatePanel(256);
    ASSERT_TRUE(bar->KindChoice()->IsShown());
    EXPECT_EQ(bar->KindChoice()->GetValue(), "F ");
    data->SetPresetType(7);
    bar->UpdatePanel(256);
    EXPECT_EQ(bar->KindChoice()->GetSelection(), wxNOT_FOUND);

    bar->KindChoice()->SetSelection(3);  // "P "
    // Setting the selection from code raises no event in wxWidgets, so the user's pick is sent by
    // hand.
    wxCommandEvent pick(wxEVT_COMBOBOX, PresetPanel::ID_KIND);
    bar->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(data->GetPresetType(), 9);
    ASSERT_FALSE(Calls().empty());
    // The numbers are id, page, register, value, size and link: kind 9 is written to register 13
    // on page 2 of device 9, as one byte.
    EXPECT_EQ(Calls().back(), "WriteParameter 9 2 13 9 1 1");
    EXPECT_EQ(changed, 1);
    // A changed kind makes the running preset differ from the stored one, which the line marks
    // with an asterisk.
    EXPECT_NE(bar->PresetLine()->GetLabel().Find('*'), wxNOT_FOUND);
}

TEST_F(PresetBarTest, OneDialogAtATimeWithItsButtonHeld) {
    Build();
    RecallPresetDialog* recall = OpenRecall();
    ASSERT_NE(recall, nullptr);
    // The button stays pressed for as long as its dialog is open.
    EXPECT_TRUE(bar->RecallButton()->GetValue());
    EXPECT_EQ(OpenStore(), nullptr);
    // A refused click must let its button up again, or it would look as if a store dialog were
    // open.
    EXPECT_FALSE(bar->StoreButton()->GetValue());
    recall->Close();
    Pump();
    EXPECT_EQ(bar->OpenRecallDialog(), nullptr);
    EXPECT_FALSE(bar->RecallButton()->GetValue());
    StorePresetDialog* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(bar->StoreButton()->GetValue());
    // The bar goes first: the dialog goes with it and calls nothing back.
    bar->Destroy();
    // Cleared so that TearDown does not destroy the bar a second time.
    bar = nullptr;
    Pump();
}

TEST_F(PresetBarTest, RecallListAndConfirmedRecall) {
    host.options.lockLevel = 1;
    Build();
    RecallPresetDialog* dlg = OpenRecall();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->PresetLine()->GetLabel(), "Preset  3-U -SHOW");
    // Two factory and four user locations, with the current one, row 2, selected at the start.
    ASSERT_EQ(dlg->List()->GetCount(), 6u);
    EXPECT_EQ(dlg->List()->GetString(4), "Preset  5");
    EXPECT_EQ(dlg->List()->GetString(5), "Preset  6-U-BAND");
    EXPECT_EQ(dlg->List()->GetSelection(), 2);

    // A location never stored is not recallable under lock level 1: not even the question.
    dlg->List()->SetSelection(4);
    dlg->RecallSelected(false);
    EXPECT_TRUE(services.questions.empty());

    // No changes nothing.
    dlg->List()->SetSelection(5);
    dlg->RecallSelected(false);
    // No answer was prepared, which counts as No: the question is asked once and nothing is sent.
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], "You are recalling a preset, \n are you sure?");
    EXPECT_TRUE(Calls().empty());

    services.answers = {true};
    dlg->RecallSelected(false);  // a double click: stays open
    ASSERT_EQ(Calls().size(), 1u);
    // The first two numbers are the device and the location, the latter counted from zero: row 5
    // is shown as preset 6.
    EXPECT_EQ(Calls()[0], "RecallPreset 9 5 584 1");
    // The program's own data follows the recall at once, without a reply from a unit. The name
    // keeps its blanks to 12 characters here, while the labels drop them.
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 5);
    EXPECT_EQ(data->config.Value(CVornconfig::kUserPreset), 1);
    EXPECT_EQ(data->GetPresetName(), "BAND        ");
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 6-U -BAND");
    EXPECT_EQ(dlg->PresetLine()->GetLabel(), "Preset  6-U -BAND");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(bar->OpenRecallDialog(), dlg);

    services.answers = {true};
    dlg->List()->SetSelection(0);
    dlg->RecallSelected(true);  // the Recall button closes it
    EXPECT_EQ(Calls().back(), "RecallPreset 9 0 584 1");
    // The user flag follows the location: 0 lies below the factory count of 2 and clears it, while
    // 5 set it above.
    EXPECT_EQ(data->config.Value(CVornconfig::kUserPreset), 0);
    EXPECT_EQ(bar->OpenRecallDialog(), nullptr);
    Pump();
}

TEST_F(PresetBarTest, VirtualUnitRecallSendsAndChangesNothing) {
    host.options.lockLevel = 2;
    Build(3, true);
    // Virtual units list their factory locations only.
    RecallPresetDialog* dlg = new RecallPresetDialog(bar, wxID_ANY);
    ASSERT_EQ(dlg->List()->GetCount(), 2u);
    services.answers = {true};
    dlg->List()->SetSelection(1);
    dlg->RecallSelected(false);
    // Even after a Yes nothing is sent and the location stays 2, yet the change event still goes
    // out once.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 2);
    EXPECT_EQ(changed, 1);
    dlg->Destroy();
    host.options.lockLevel = 1;
    dlg = new RecallPresetDialog(bar, wxID_ANY);
    // At lock level 1 a virtual unit lists nothing at all, against its two factory locations at
    // level 2.
    EXPECT_EQ(dlg->List()->GetCount(), 0u);
    dlg->Destroy();
    Pump();
}

TEST_F(PresetBarTest, StoreIntoAUserLocation) {
    Build();
    // State 1 puts the asterisk in the preset line. After the store the state is 2 and the
    // asterisk is gone.
    data->SetPresetState(1);
    bar->UpdatePanel(256);
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 3-U*-SHOW");
    StorePresetDialog* dlg = OpenStore();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->NameField()->GetValue(), "SHOW");
    EXPECT_FALSE(dlg->Warning()->IsShown());
    EXPECT_EQ(dlg->List()->GetCount(), 6u);
    EXPECT_EQ(dlg->List()->GetSelection(), 2);

    // The never stored location, which recall refuses at lock level 1, is a valid place to store
    // into.
    dlg->List()->SetSelection(4);
    dlg->NameField()->SetValue("ABC");
    services.answers = {true};
    dlg->StoreSelected();
    EXPECT_EQ(services.questions.back(), "You are storing a preset, \n are you sure?");
    ASSERT_EQ(Calls().size(), 1u);
    // The three letters are filled up with nine blanks to the 12 characters that a name takes.
    EXPECT_EQ(Calls()[0], "StorePreset 9 4 'ABC         ' 1");
    // Compared as 12 raw bytes, because the name fills its field and need not end in a zero.
    EXPECT_EQ(std::memcmp(data->presets.Entry(4)->name, "ABC         ", 12), 0);
    EXPECT_EQ(data->GetPresetState(), 2);
    // The stored location becomes the current one: 4, shown as 5.
    EXPECT_EQ(bar->PresetLine()->GetLabel(), " 5-U -ABC");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(bar->OpenStoreDialog(), nullptr);
    EXPECT_FALSE(bar->StoreButton()->GetValue());
    Pump();
}

TEST_F(PresetBarTest, StoreIntoAFactoryLocationIsRefusedAndAnEmptyNameStoresNothing) {
    Build();
    StorePresetDialog* dlg = OpenStore();
    ASSERT_NE(dlg, nullptr);
    dlg->List()->SetSelection(1);
    services.answers = {true};
    dlg->StoreSelected();
    // The Yes does not help: the warning appears, an information box is shown, nothing is sent and
    // the dialog stays open for another choice.
    EXPECT_TRUE(dlg->Warning()->IsShown());
    ASSERT_EQ(services.threeWay.size(), 1u);
    EXPECT_EQ(services.threeWay[0].caption, "Store Warning");
    EXPECT_EQ(services.threeWay[0].icon, IServices::IconInfo);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(bar->OpenStoreDialog(), dlg);
    SaveShot(dlg, "preset_store_dialog.png");

    dlg->List()->SetSelection(3);
    // Location 3 is a user location, so here the empty name alone prevents the store. Unlike the
    // refusal above, this closes the dialog.
    dlg->NameField()->SetValue("");
    services.answers = {true};
    dlg->StoreSelected();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 2);
    EXPECT_EQ(bar->OpenStoreDialog(), nullptr);
    Pump();
}

// Checks that the dialog opens, and saves its picture at lock level 3.
TEST_F(PresetBarTest, RecallDialogPicture) {
    host.options.lockLevel = 3;
    Build();
    RecallPresetDialog* dlg = OpenRecall();
    ASSERT_NE(dlg, nullptr);
    SaveShot(dlg, "preset_recall_dialog.png");
    dlg->Destroy();
    Pump();
}

// A unit played by the simulator: a recall loads the location on the device, a store lands in
// its table.
TEST_F(PresetBarTest, RecallAndStoreReachASimulatedUnit) {
    // The simulated unit has id 12 and type 3. It brings its own node and host, so Build is not
    // used and the options are set on sim.host.
    SimulatedDevice sim(12, 3);
    ASSERT_TRUE(sim.Started()) << sim.Output();
    CDeviceNode& unit = *sim.node;
    auto* unitData = dynamic_cast<CVornDeviceData*>(unit.GetData());
    ASSERT_NE(unitData, nullptr);
    unit.SetConnected(true);
    unitData->SetVirtual(false);
    unitData->SetAccessLevel(3);
    sim.host.options.lockLevel = 3;
    // The store below selects row 4, so the unit needs at least five locations.
    ASSERT_GE(unitData->presets.GetFactoryPresetCount() + unitData->presets.GetUserPresetCount(), 5);
    bar = new VornPresetPanel(area, wxID_ANY, unit, *unitData);

    RecallPresetDialog* recall = OpenRecall();
    ASSERT_NE(recall, nullptr);
    // The recall list can leave locations out, so the row is looked up from the location instead
    // of being taken as equal to it.
    recall->List()->SetSelection(presetcore::RowOfLocation(recall->Rows(), 1));
    services.answers = {true};
    recall->RecallSelected(true);
    // Waits for the simulator to report the recall, which proves that it arrived at the unit and
    // did not just change the program's data.
    EXPECT_TRUE(sim.sim->WaitFor("node 12: recall 1")) << sim.Output();
    EXPECT_EQ(unitData->config.Value(CVornconfig::kPresetLocation), 1);
    Pump();

    StorePresetDialog* store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->List()->SetSelection(4);
    store->NameField()->SetValue("ABC");
    services.answers = {true};
    store->StoreSelected();
    // The store goes out after the click returns: the table is listed once the unit has it.
    EXPECT_TRUE(sim.sim->WaitFor("node 12: store into location 4")) << sim.Output();
    sim.sim->Command("names 12");
    EXPECT_TRUE(sim.sim->WaitFor("4 \"ABC         \"")) << sim.Output();
    Pump();
}

}  // namespace
