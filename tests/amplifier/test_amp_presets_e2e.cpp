// SPDX-License-Identifier: MIT
// The amplifier's preset bar against the real daemon and simulator: from the edit dialog of a
// simulated WM6.2 a store under a new name lands in the device's table and takes the device's
// settings with it; a recall of that location loads them again, on the device and in the dialog.
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include "amplifier/ctrl_frame.h"
#include "amplifier/ctrl_panel.h"
#include "amplifier/edit_dialog.h"
#include "model/families/kabdata.h"
#include "presets/preset_panel.h"
#include "tests/amplifier/amp_online.h"

using namespace kframe;

namespace {

class AmpPresetsOnline : public AmpOnlineE2E {};

TEST_F(AmpPresetsOnline, StoreFromTheEditDialogLandsInTheDeviceAndARecallLoadsIt) {
    CDeviceNode* node = nullptr;
    CKabdspDeviceData* wm62 = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlineWm62(node, wm62, true));
    OpenFromTree(node);
    ASSERT_TRUE(node->IsFrameOpen());
    auto* unit = dynamic_cast<AmplifierFrame*>(node->GetControlFrame());
    ASSERT_NE(unit, nullptr);
    unit->MakeActive();
    CKabdspDeviceData& data = *wm62;
    ASSERT_GT(data.presets.GetFactoryPresetCount() + data.presets.GetUserPresetCount(), 4);
    ASSERT_LE(data.presets.Entry(4)->type, 9) << "location 4 must be a user location";
    const CBaseData& mute = data.outputs[0].level.mute;

    // Output 1 muted on the device, then stored as "ABC" into location 4.
    ASSERT_TRUE(sim->Command("set 4 " + std::to_string(mute.vscp.page) + " " + std::to_string(mute.vscp.reg) + " 1"));
    ASSERT_TRUE(PumpUntil([&] { return mute.value == 1; }, 10)) << sim->Output();

    ModalDriver modal;
    bool ran = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<AmpEditDialog*>(d);
        if (!dialog) return wxID_CANCEL;
        ran = true;
        auto* bar = dynamic_cast<KabPresetPanel*>(dialog->GetPresetBar());
        EXPECT_NE(bar, nullptr);
        if (!bar) return wxID_CANCEL;
        wxCommandEvent click;
        bar->OnStore(click);
        StorePresetDialog* store = bar->OpenStoreDialog();
        EXPECT_NE(store, nullptr);
        if (!store) return wxID_CANCEL;
        store->List()->SetSelection(presetcore::RowOfLocation(presetcore::StoreRows(bar->Book()), 4));
        store->NameField()->SetValue("ABC");
        services.answers.push_back(true);
        store->StoreSelected();
        EXPECT_TRUE(SimulatorSays("names 4", "4 \"ABC         \"")) << sim->Output();
        EXPECT_EQ(bar->PresetLine()->GetLabel(), " 5-U -ABC");

        // Unmuted again, then location 4 recalled from the bar: the device and the data muted.
        EXPECT_TRUE(sim->Command("set 4 " + std::to_string(mute.vscp.page) + " " + std::to_string(mute.vscp.reg) + " 0"));
        EXPECT_TRUE(PumpUntil([&] { return mute.value == 0; }, 10)) << sim->Output();
        bar->OnRecall(click);
        RecallPresetDialog* recall = bar->OpenRecallDialog();
        EXPECT_NE(recall, nullptr);
        if (!recall) return wxID_CANCEL;
        recall->List()->SetSelection(presetcore::RowOfLocation(recall->Rows(), 4));
        services.answers.push_back(true);
        recall->RecallSelected(true);
        EXPECT_TRUE(PumpUntil([&] { return sim->WaitFor("node 4: recall 4", 0.05); }, 10)) << sim->Output();
        EXPECT_TRUE(DeviceHolds(4, mute.vscp.page, mute.vscp.reg, 1)) << sim->Output();
        EXPECT_TRUE(PumpUntil([&] { return mute.value == 1; }, 10));
        EXPECT_EQ(data.config.Value(CKabdspconfig::kPresetLocation), 4);
        EXPECT_EQ(bar->PresetLine()->GetLabel().Left(3), " 5-");
        dialog->Close();
        return wxID_OK;
    };
    wxCommandEvent edit(wxEVT_BUTTON, unit->GetPanel()->Traits().editId);
    unit->GetPanel()->GetEventHandler()->ProcessEvent(edit);
    PumpUntil([&] { return ran; }, 5);
    EXPECT_TRUE(ran) << "Edit opened no amplifier edit dialog";
}

}  // namespace
