// The "Setup Properties " dialog of a TQ530 against the real daemon and simulator: an output
// routing choice and the digital input are held by the device.
#include <wx/combobox.h>
#include "model/tqdata.h"
#include "processor/ctrl_frame.h"
#include "processor/properties_dialog.h"
#include "tests/app/family_fixture.h"

using namespace kframe;

namespace {

class TqPropertiesOnlineTest : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override { RegisterProcessorWindows(); }
};

TEST_F(TqPropertiesOnlineTest, RoutingAndInputSourceHeldByTheSimulatedUnit) {
    BuildOnline(0);
    frame->Show();
    const std::vector<std::string> args = GoOnlineForSimulator({"6:65,name=Main Hall"});
    ASSERT_FALSE(args.empty());
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(DevicesFound(1, {6}));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    auto* dialog = dynamic_cast<TqPropertiesDialog*>(BuildPropertiesDialog(FrameKind::Tq53, frame, *hall));
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    auto choose = [](wxComboBox* box, int item) {
        box->SetSelection(item);
        wxCommandEvent e(wxEVT_COMBOBOX, box->GetId());
        e.SetEventObject(box);
        e.SetInt(item);
        box->GetEventHandler()->ProcessEvent(e);
    };
    choose(dialog->OutputSelector(0), 2);
    EXPECT_TRUE(SimulatorSays("get 6 0x1101 0", "node 6: page 0x1101 register 0 holds 2 (02)")) << sim->Output();
    choose(dialog->InputSourceSelector(), 1);
    EXPECT_TRUE(SimulatorSays("get 6 1 32", "node 6: page 0x0001 register 32 holds 1 (01)")) << sim->Output();
    dialog->Destroy();
    Pump();
}

}  // namespace
