// SPDX-License-Identifier: MIT
// The loudspeaker windows against the real daemon and simulator: four units discovered into
// the tree and opened from it; MUTE, the state LEDs, the properties dialog and the memory
// reset reach the devices, read back from the simulator.
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/ctrl_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/properties_dialog.h"
#include "presets/reset_dialogs.h"
#include "tests/app/family_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxled.h"

using namespace kframe;

namespace {

class SpeakerOnlineTest : public FamilyOnlineE2E {
protected:
    ModalDriver modal;

    // Registered by the fixture because opening a frame from the tree, and the reset command,
    // depend on the family's windows being known to the application.
    void RegisterWindows() override {
        RegisterLoudspeakerWindows();
        RegisterPresetDialogs();
    }
    static LoudspeakerFrame* FrameOf(CDeviceNode* node) {
        return dynamic_cast<LoudspeakerFrame*>(node->GetControlFrame());
    }
    // Needs an open loudspeaker frame: for any other node the cast yields null, and the call on it
    // would crash.
    static LoudspeakerCtrlPanel* PanelOf(CDeviceNode* node) { return FrameOf(node)->GetPanel(); }
    // One state per LED in the panel's own order, so the whole row can be compared with an
    // expected list at once.
    static std::vector<int> LitLeds(CDeviceNode* node) {
        std::vector<int> lit;
        for (zwxLed* led : PanelOf(node)->Leds()) lit.push_back(led->GetState());
        return lit;
    }
    static void Click(wxWindow* window, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        window->GetEventHandler()->ProcessEvent(e);
    }
};

TEST_F(SpeakerOnlineTest, FramesOpenedFromTheTreeDriveSimulatedUnits) {
    // The lists differ in length because the panels do. Byte 0x05 has bits 0 and 2 set and lights
    // the first two of a Vorn satellite's six LEDs; 0x53 has bits 0, 1, 4 and 6 set and lights
    // four of a Vorn subwoofer's seven.
    struct Unit {
        int id;
        const char* device;
        bool (*isKind)(INodeFrame*);
        uint8_t status;
        std::vector<int> leds;  // lit by that status byte, in the panel's order
    } units[] = {
        {3, "3:0,name=Main Left", [](INodeFrame* f) { return dynamic_cast<VornSatFrame*>(f) != nullptr; }, 0x05,
         {1, 1, 0, 0, 0, 0}},
        {7, "7:7,name=Sub Centre", [](INodeFrame* f) { return dynamic_cast<VornSubFrame*>(f) != nullptr; }, 0x53,
         {1, 0, 1, 0, 1, 1, 0}},
        {32, "32:32,name=Fill Right", [](INodeFrame* f) { return dynamic_cast<MerixSatFrame*>(f) != nullptr; }, 0x41,
         {1, 0, 0, 0, 1, 0}},
        {33, "33:33,name=Sub Right", [](INodeFrame* f) { return dynamic_cast<MerixSubFrame*>(f) != nullptr; }, 0x81,
         {1, 0, 0, 0, 1}},
    };
    BuildOnline(0);
    frame->SetSize(1280, 800);
    frame->Show();
    std::vector<std::string> devices;
    for (const Unit& u : units) devices.push_back(u.device);
    // The simulator is started from these arguments, so going online comes first; an empty list
    // means there is nothing to connect it to.
    const std::vector<std::string> args = GoOnlineForSimulator(devices);
    ASSERT_FALSE(args.empty());
    // Output is captured because the later checks read the simulator's answers and search its
    // text.
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(DevicesFound(4, {3, 7, 32, 33})) << "devices found: " << frame->Devices().GetCount();

    // Each opens from the tree, in a row across the desktop.
    int x = 10;
    for (const Unit& u : units) {
        SCOPED_TRACE(u.id);
        CDeviceNode* node = frame->Devices().FindNode(u.id);
        // The node stores its vertical place 53 higher in number than the frame's own position, so
        // 63 here puts the frame at 10. It is set before opening, since the frame takes its place
        // from the node as it is created.
        node->SetPanelPosition(x, 10 + 53);
        x += 200;
        OpenFromTree(node);
        ASSERT_TRUE(node->IsFrameOpen());
        EXPECT_TRUE(u.isKind(node->GetControlFrame()));
        // Both names are trimmed, because names are kept padded with spaces to a fixed width.
        EXPECT_EQ(wxString(PanelOf(node)->NameText()->GetLabel()).Trim(), wxString(node->GetDeviceName()).Trim());
        EXPECT_TRUE(PanelOf(node)->MuteButton()->IsButtonEnabled());
    }

    // The heartbeat's status byte lights the LEDs.
    for (const Unit& u : units) ASSERT_TRUE(sim->Command("status " + std::to_string(u.id) + " " + std::to_string(u.status)));
    for (const Unit& u : units) {
        CDeviceNode* node = frame->Devices().FindNode(u.id);
        // The status travels from the simulator through the daemon, so the LEDs change some time
        // after the command. The loop keeps events running until the row matches or the time is
        // up.
        EXPECT_TRUE(PumpUntil([&] { return LitLeds(node) == u.leds; }, 5)) << u.id;
    }

    // MUTE on the subwoofer reaches the device; the button shows it held.
    CDeviceNode* sub = frame->Devices().FindNode(7);
    // The click goes to the panel with the button's id. Page 0x100, register 2 is then read back
    // from the device itself, so the check does not rest on the button's look.
    Click(PanelOf(sub), LoudspeakerCtrlPanel::ID_MUTE);
    EXPECT_TRUE(SimulatorSays("get 7 0x100 2", "node 7: page 0x0100 register 2 holds 1 (01)")) << sim->Output();
    EXPECT_TRUE(PanelOf(sub)->MuteButton()->GetValue());
    EXPECT_TRUE(SimulatorSays("get 3 0x100 2", "node 3: page 0x0100 register 2 holds 0 (00)")) << "others untouched";
    SaveShot(frame->GetDesktop(), "loudspeaker_frames_simulated.png");

    // The properties dialog renames, regroups and identifies the satellite.
    CDeviceNode* sat = frame->Devices().FindNode(32);
    bool answered = false;
    // The dialog is worked from inside the modal hook. One of another type is cancelled and leaves
    // "answered" false, which the assertion after the call reports.
    modal.answer = [&](wxDialog* d) {
        auto* dialog = dynamic_cast<VornModifyDevicePropertiesDialog*>(d);
        if (!dialog) return wxID_CANCEL;
        wxTextCtrl* name = dialog->NameField();
        name->SetValue("Delay Tower");
        // SetValue leaves the field marked as unmodified; marking it dirty makes it look typed by
        // a user.
        name->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, name->GetId());
        name->GetEventHandler()->ProcessEvent(enter);
        wxComboBox* group = dialog->GroupChoice();
        group->SetSelection(3);
        // SetSelection sends no event, so the choice is announced by hand with the same index.
        wxCommandEvent pick(wxEVT_COMBOBOX, group->GetId());
        pick.SetInt(3);
        group->GetEventHandler()->ProcessEvent(pick);
        Click(dialog->FindWindow(10592), 10592);
        answered = true;
        // Even a cancelled dialog leaves its changes in place, because each control sends its
        // value when used and not on closing.
        return wxID_CANCEL;
    };
    frame->ModifyDeviceSetup(*sat);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(SimulatorSays("list", "name \"Delay Tower\", group 3, identified 1, memory resets 0")) << sim->Output();
    // The group is read a second time as a raw register: page 1, register 26 holds the group
    // number itself.
    EXPECT_TRUE(SimulatorSays("get 32 1 26", "node 32: page 0x0001 register 26 holds 3 (03)"));
    EXPECT_EQ(PanelOf(sat)->GroupText()->GetLabel(), "Group 3");

    // Ctrl+Shift+R on the active subwoofer frame, answered RESET.
    CDeviceNode* merixSub = frame->Devices().FindNode(33);
    // The reset key acts on the active frame, so the subwoofer must be made active first.
    // Otherwise the command could go to another of the four units.
    FrameOf(merixSub)->MakeActive();
    ResetActiveUnitByKey(modal);
    EXPECT_TRUE(SimulatorSays("list", "name \"Sub Right\", group 0, identified 0, memory resets 1")) << sim->Output();
    // The reset must have gone to unit 33 alone; the captured text shows none for unit 3.
    EXPECT_TRUE(sim->Output().find("node 3: preset memory reset") == std::string::npos);
}

}  // namespace
