// SPDX-License-Identifier: MIT
// The processor frames against the real daemon and simulator: a TQ510 and a TQ530 discovered
// into the tree and opened from it switch the device's control data on, light their LEDs from
// the control word the simulator is pinned to, hold a MUTE on the device; a unit found in its
// boot loader shows update mode; a unit that leaves gets its panel disabled.
#include <wx/stattext.h>
#include "processor/ctrl_frame.h"
#include "processor/ctrl_panel.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxlcd.h"
#include "widgets/zwxled.h"

using namespace kframe;

namespace {

class ProcessorOnlineTest : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override { RegisterProcessorWindows(); }

    static ProcessorCtrlPanel* PanelOf(CDeviceNode* node) {
        return dynamic_cast<ProcessorFrame*>(node->GetControlFrame())->GetPanel();
    }
    static std::vector<int> Lit(CDeviceNode* node) {
        std::vector<int> lit;
        for (int byte = 0; byte < 16; ++byte)
            if (zwxLed* led = PanelOf(node)->Led(byte); led && led->GetState()) lit.push_back(byte);
        return lit;
    }
};

TEST_F(ProcessorOnlineTest, FramesOpenedFromTheTreeDriveSimulatedProcessors) {
    BuildOnline(0);
    frame->SetSize(1280, 900);
    frame->Show();
    const std::vector<std::string> args =
        GoOnlineForSimulator({"5:64,name=Foyer", "6:65,name=Main Hall", "7:64,name=Spare"});
    ASSERT_FALSE(args.empty());
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    // The spare unit sits in its boot loader before the application finds it.
    ASSERT_TRUE(sim->Command("boot 7 on"));
    ASSERT_TRUE(DevicesFound(3, {5, 6})) << "devices found: " << frame->Devices().GetCount();

    const int places[][2] = {{5, 10}, {6, 440}, {7, 10}};
    for (const auto& [id, x] : places) {
        SCOPED_TRACE(id);
        CDeviceNode* node = frame->Devices().FindNode(id);
        node->SetPanelPosition(x, (id == 7 ? 385 : 10) + 53);
        OpenFromTree(node);
        ASSERT_TRUE(node->IsFrameOpen());
    }
    CDeviceNode* foyer = frame->Devices().FindNode(5);
    CDeviceNode* hall = frame->Devices().FindNode(6);
    CDeviceNode* spare = frame->Devices().FindNode(7);
    EXPECT_NE(dynamic_cast<Tq51Frame*>(foyer->GetControlFrame()), nullptr);
    EXPECT_NE(dynamic_cast<Tq53Frame*>(hall->GetControlFrame()), nullptr);
    EXPECT_EQ(wxString(PanelOf(hall)->Display()->Value(0)->GetLabel()).Trim(), "Main Hall");

    // Open frames switch the control data on; the unit in its boot loader is left alone.
    EXPECT_TRUE(SimulatorSays("get 5 0 9", "node 5: page 0x0000 register 9 holds 1 (01)")) << sim->Output();
    EXPECT_TRUE(SimulatorSays("get 6 0 9", "node 6: page 0x0000 register 9 holds 1 (01)"));
    EXPECT_TRUE(SimulatorSays("get 7 0 9", "node 7: page 0x0000 register 9 holds 0 (00)"));
    EXPECT_EQ(PanelOf(spare)->Display()->Logic().State(), zwxcore::LcdLogic::kStateUpdate);
    EXPECT_EQ(PanelOf(spare)->Display()->Value(1)->GetLabel(), " UPDATE MODE!");
    EXPECT_FALSE(PanelOf(spare)->MuteButton(0)->IsButtonEnabled());

    // LEDs follow the control word the simulator is pinned to.
    ASSERT_TRUE(sim->Command("ctrl 5 0x0411"));   // signal A, output 1 signal, output 4 signal
    ASSERT_TRUE(sim->Command("ctrl 6 0x8009"));   // signal A, clip B, output 6 limit
    EXPECT_TRUE(PumpUntil([&] { return Lit(foyer) == std::vector<int>{0, 4, 7}; }, 5)) << Lit(foyer).size();
    EXPECT_TRUE(PumpUntil([&] { return Lit(hall) == std::vector<int>{0, 3, 15}; }, 5)) << Lit(hall).size();

    // MUTE of output 3 on the TQ530 is held by the device.
    zwxCheckButton* mute = PanelOf(hall)->MuteButton(4);
    mute->SetValue(true);
    wxCommandEvent press(wxEVT_BUTTON, mute->GetId());
    press.SetInt(1);
    PanelOf(hall)->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(SimulatorSays("get 6 0x1300 2", "node 6: page 0x1300 register 2 holds 1 (01)")) << sim->Output();
    EXPECT_TRUE(PanelOf(hall)->MuteButton(4)->GetValue());
    EXPECT_TRUE(SimulatorSays("get 6 0x1400 2", "node 6: page 0x1400 register 2 holds 0 (00)")) << "others untouched";
    SaveShot(frame->GetDesktop(), "processor_frames_simulated.png");

    // The foyer unit leaves the bus: its panel is disabled, the frame stays.
    ASSERT_TRUE(sim->Command("leave 5"));
    EXPECT_TRUE(PumpUntil([&] { return !PanelOf(foyer)->IsEnabled(); }, 20));
    EXPECT_TRUE(foyer->IsFrameOpen());

    // Closing the hall's frame switches its control data off.
    hall->GetControlFrame()->CloseFrame();
    EXPECT_TRUE(SimulatorSays("get 6 0 9", "node 6: page 0x0000 register 9 holds 0 (00)"));
}

}  // namespace
