// SPDX-License-Identifier: MIT
// The amplifier frames against the real daemon and simulator: a WM5.1 and a WM6.2 discovered
// into the tree and opened from it hold a MUTE on the device, light their protection LEDs from
// the heartbeat's status byte, bridge a pair through the properties dialog, reset their preset
// memory on Ctrl+Shift+R and recall a location, each read back from the simulator; the Input,
// Output and Out EQ pages write a ganged or bridged pair to both channels of the device.
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "amplifier/channel_pages.h"
#include "amplifier/ctrl_frame.h"
#include "amplifier/ctrl_panel.h"
#include "amplifier/eq_pages.h"
#include "amplifier/properties_dialog.h"
#include "model/families/kabdata.h"
#include "panels/eq_panels.h"
#include "panels/output_strips.h"
#include "presets/preset_panel.h"
#include "tests/amplifier/amp_online.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"
#include "widgets/zwxmeter.h"

using namespace kframe;

namespace {

class AmplifierOnlineTest : public AmpOnlineE2E {
protected:
    ModalDriver modal;

    void RegisterWindows() override {
        RegisterAmplifierNodeRows();
        RegisterAmplifierWindows();
    }
    static AmplifierFrame* FrameOf(CDeviceNode* node) { return dynamic_cast<AmplifierFrame*>(node->GetControlFrame()); }
    static AmplifierCtrlPanel* PanelOf(CDeviceNode* node) { return FrameOf(node)->GetPanel(); }
    static std::vector<int> LitProtection(CDeviceNode* node) {
        std::vector<int> lit;
        for (int c = 0; c < kabcore::kMaxChannels; ++c)
            if (zwxLed* led = PanelOf(node)->ProtectionLed(c); led && led->GetState()) lit.push_back(c);
        return lit;
    }
};

TEST_F(AmplifierOnlineTest, FramesOpenedFromTheTreeDriveSimulatedAmplifiers) {
    BuildOnline(0);
    frame->SetSize(1280, 900);
    frame->Show();
    std::vector<std::string> args = GoOnlineForSimulator({"3:70,name=Front", "4:71,name=Sides"});
    ASSERT_FALSE(args.empty());
    // Verbose: the devices report the recall they take.
    args.insert(args.begin(), "-v");
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(DevicesFound(2, {3, 4})) << "devices found: " << frame->Devices().GetCount();

    const int places[][2] = {{3, 10}, {4, 450}};
    for (const auto& [id, x] : places) {
        SCOPED_TRACE(id);
        CDeviceNode* node = frame->Devices().FindNode(id);
        node->SetPanelPosition(x, 10 + 53);
        OpenFromTree(node);
        ASSERT_TRUE(node->IsFrameOpen());
    }
    CDeviceNode* front = frame->Devices().FindNode(3);
    CDeviceNode* sides = frame->Devices().FindNode(4);
    EXPECT_NE(dynamic_cast<Kab7710Frame*>(front->GetControlFrame()), nullptr);
    EXPECT_NE(dynamic_cast<Kab7730Frame*>(sides->GetControlFrame()), nullptr);
    EXPECT_EQ(wxString(PanelOf(sides)->NameText()->GetLabel()).Trim(), "Sides");
    EXPECT_TRUE(DeviceHolds(3, 0, 9, 1)) << "the open frame switches the control data on\n" << sim->Output();

    // MUTE of output 2 on the WM6.2 is held by the device; output 1 is left alone.
    zwxCheckButton* mute = PanelOf(sides)->MuteButton(kabcore::kMaxChannels + 1);
    ASSERT_NE(mute, nullptr);
    mute->SetValue(true);
    PressButton(PanelOf(sides), mute->GetId(), 1);
    const CKabdspDeviceData& sidesData = *kabcore::AmplifierData(*sides);
    const CBaseData& muted = sidesData.outputs[1].level.mute;
    const CBaseData& other = sidesData.outputs[0].level.mute;
    EXPECT_TRUE(DeviceHolds(4, muted.vscp.page, muted.vscp.reg, 1)) << sim->Output();
    EXPECT_TRUE(DeviceHolds(4, other.vscp.page, other.vscp.reg, 0));
    EXPECT_TRUE(PanelOf(sides)->MuteButton(kabcore::kMaxChannels + 1)->GetValue());

    // The heartbeat's status byte: bit 0 protects pair 1-2, bit 1 pair 3-4.
    ASSERT_TRUE(sim->Command("status 3 1"));
    ASSERT_TRUE(sim->Command("status 4 2"));
    EXPECT_TRUE(PumpUntil([&] { return LitProtection(front) == std::vector<int>{0, 1}; }, 5));
    EXPECT_TRUE(PumpUntil([&] { return LitProtection(sides) == std::vector<int>{2, 3}; }, 5));
    SaveShot(frame->GetDesktop(), "amplifier_frames_simulated.png");

    // BRIDGE on pair 1-2 of the WM5.1, confirmed: the device holds the mode and both gangings.
    bool answered = false;
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<AmplifierPropertiesDialog*>(d);
        if (!dialog) return wxID_CANCEL;
        wxComboBox* mode = dialog->ModeChoice(0);
        mode->SetSelection(2);
        wxCommandEvent pick(wxEVT_COMBOBOX, mode->GetId());
        pick.SetInt(2);
        pick.SetEventObject(mode);
        services.answers.push_back(true);
        mode->GetEventHandler()->ProcessEvent(pick);
        answered = true;
        return wxID_CANCEL;
    };
    frame->ModifyDeviceSetup(*front);
    ASSERT_TRUE(answered) << "Setup opened no amplifier properties dialog";
    EXPECT_TRUE(DeviceHolds(3, 2, 14, 2)) << sim->Output();
    EXPECT_TRUE(DeviceHolds(3, 2, 15, 1));
    EXPECT_TRUE(DeviceHolds(3, 2, 16, 1));
    EXPECT_TRUE(PumpUntil([&] { return PanelOf(front)->ModeText(0)->GetLabel() == "BRI"; }, 5))
        << PanelOf(front)->ModeText(0)->GetLabel();

    // Ctrl+Shift+R on the active WM6.2, answered RESET.
    FrameOf(sides)->MakeActive();
    ResetActiveUnitByKey(modal);
    EXPECT_TRUE(SimulatorSays("list", "name \"Sides\", group 0, identified 0, memory resets 1")) << sim->Output();
    EXPECT_TRUE(sim->Output().find("node 3: preset memory reset") == std::string::npos);

    // Recall from the WM5.1's panel: the chosen location is loaded and shown, also when a read
    // of the unit's data (as the mode change asks for) is still under way.
    front->RequestPresetAndConfig();
    PressButton(PanelOf(front), PanelOf(front)->Traits().recallId);
    auto* recall = dynamic_cast<RecallPresetDialog*>(wxWindow::FindWindowById(kabcore::kRecallWindowId));
    ASSERT_NE(recall, nullptr) << "Recall opened no window";
    const int row = presetcore::RowOfLocation(recall->Rows(), 2);
    ASSERT_GE(row, 0);
    recall->List()->SetSelection(row);
    services.answers.push_back(true);
    recall->RecallSelected(true);
    EXPECT_TRUE(PumpUntil([&] { return sim->WaitFor("node 3: recall 2", 0.05); }, 10)) << sim->Output();
    EXPECT_TRUE(PumpUntil([&] { return PanelOf(front)->PresetText()->GetLabel().Left(2) == " 3"; }, 10))
        << PanelOf(front)->PresetText()->GetLabel();
}

// The Input and Output pages of a simulated WM6.2, hosted alone until the edit dialog exists:
// a level typed on a ganged input pair lands in both inputs of the device, a MUTE on a bridged
// output pair in both outputs, and the live meters move.
TEST_F(AmplifierOnlineTest, PagesEditTheSimulatedAmplifierByThePairRules) {
    CDeviceNode* node = nullptr;
    CKabdspDeviceData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlineWm62(node, data));

    auto* host = new wxFrame(nullptr, wxID_ANY, "Amplifier pages", wxPoint(0, 0), wxSize(930, 670));
    auto* inputs = new Kab7730Levelpanel(host, node, data);
    host->Show();
    auto typeEnter = [](wxWindow* strip, int id, const wxString& text) {
        auto* field = dynamic_cast<zwxValueField*>(strip->FindWindow(id));
        ASSERT_NE(field, nullptr);
        field->SetValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
        field->GetEventHandler()->ProcessEvent(enter);
    };

    // The device gangs inputs 1-2 and reports it; a level typed on input 1 reaches both.
    ASSERT_TRUE(sim->Command("set 4 2 15 1"));
    ASSERT_TRUE(PumpUntil([&] { return data->GetPairGang(0, 0) == 1; }, 10)) << sim->Output();
    typeEnter(inputs->Strip(0), 10549, "-6 dB");
    const CBaseData& level1 = data->inputs[0].level.level;
    const CBaseData& level2 = data->inputs[1].level.level;
    EXPECT_EQ(level1.vscp.page, 0x0100);
    EXPECT_EQ(level2.vscp.page, 0x0200);
    EXPECT_TRUE(DeviceHolds(4, level1.vscp.page, level1.vscp.reg, 120)) << sim->Output();
    EXPECT_TRUE(DeviceHolds(4, level2.vscp.page, level2.vscp.reg, 120));
    EXPECT_EQ(inputs->Strip(1)->LevelStep(), 120);
    inputs->Destroy();

    // The device bridges pair 3-4; MUTE on output 3 reaches outputs 3 and 4, not 1.
    ASSERT_TRUE(sim->Command("set 4 2 17 2"));
    ASSERT_TRUE(PumpUntil([&] { return data->GetPairMode(1) == 2; }, 10)) << sim->Output();
    auto* outputs = new Kab7730Limiterpanel(host, node, data);
    outputs->UpdateParameter(256, 256, 256, 256);
    EXPECT_FALSE(outputs->Strip(3)->IsShown());
    wxCommandEvent mute(wxEVT_BUTTON, 10479);
    outputs->Strip(2)->GetEventHandler()->ProcessEvent(mute);
    for (int n : {2, 3}) {
        const CBaseData& m = data->outputs[n].level.mute;
        EXPECT_TRUE(DeviceHolds(4, m.vscp.page, m.vscp.reg, 1)) << "output " << n + 1 << "\n" << sim->Output();
    }
    const CBaseData& first = data->outputs[0].level.mute;
    EXPECT_TRUE(DeviceHolds(4, first.vscp.page, first.vscp.reg, 0));

    // Live streams 1 and 7: the output meters of the page, dark until then, light.
    auto lit = [&] {
        outputs->RefreshMeters();
        unsigned any = 0;
        for (int n = 0; n < outputs->Channels(); ++n)
            any |= outputs->Strip(n)->OutputMeter()->GetColumn()->Logic().LitMask();
        return any != 0;
    };
    EXPECT_FALSE(lit());
    node->SetLiveDataFlag1(true);
    node->SetLiveDataFlag7(true);
    EXPECT_TRUE(PumpUntil(lit, 10)) << sim->Output();
    host->Destroy();
}

TEST_F(AmplifierOnlineTest, AnOutEqBandOfAGangedPairReachesBothOutputsOfTheDevice) {
    CDeviceNode* node = nullptr;
    CKabdspDeviceData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlineWm62(node, data));

    auto* host = new wxFrame(nullptr, wxID_ANY, "Out EQ", wxPoint(0, 0), wxSize(930, 670));
    auto* page = new Kab7730Outpanel(host, node, data);
    host->SetClientSize(page->GetBestSize());
    host->Show();
    // The device gangs outputs 1-2; band 2's gain stepped up on output 1 lands on both.
    ASSERT_TRUE(sim->Command("set 4 2 16 1"));
    ASSERT_TRUE(PumpUntil([&] { return data->GetPairGang(0, 1) == 1; }, 10)) << sim->Output();
    const CBaseData& gain1 = data->outputs[0].staticEq.bands[1].gain;
    const CBaseData& gain2 = data->outputs[1].staticEq.bands[1].gain;
    const CBaseData& gain3 = data->outputs[2].staticEq.bands[1].gain;
    const int before = gain1.value;
    StepArrows(page->GetEqPanel()->Row(1), kParEqGainSpin, true);
    EXPECT_TRUE(DeviceHolds(4, gain1.vscp.page, gain1.vscp.reg, before + 1)) << sim->Output();
    EXPECT_TRUE(DeviceHolds(4, gain2.vscp.page, gain2.vscp.reg, before + 1)) << sim->Output();
    EXPECT_TRUE(DeviceHolds(4, gain3.vscp.page, gain3.vscp.reg, before));
    host->Destroy();
}

}  // namespace
