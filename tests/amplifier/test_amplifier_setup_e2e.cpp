// The amplifier edit dialog's Setup page against the real daemon and simulator: an output name
// typed on a WM6.2 reaches the device, read back from it through the dumps.
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_frame.h"
#include "amplifier/edit_dialog.h"
#include "amplifier/setup_page.h"
#include "model/kabdata.h"
#include "tests/app/family_fixture.h"
#include "tests/support/field_events.h"

using namespace kframe;

namespace {

class AmplifierSetupOnlineTest : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override {
        RegisterAmplifierNodeRows();
        RegisterAmplifierWindows();
    }
};

TEST_F(AmplifierSetupOnlineTest, OutputNameTypedOnTheSetupPageReachesTheDevice) {
    BuildOnline(0);
    frame->Show();
    std::vector<std::string> args = GoOnlineForSimulator({"4:71,name=Sides"});
    ASSERT_FALSE(args.empty());
    args.insert(args.begin(), "-v");
    sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
    ASSERT_TRUE(DevicesFound(1, {4})) << "devices found: " << frame->Devices().GetCount();
    CDeviceNode* node = frame->Devices().FindNode(4);
    CKabdspDeviceData* data = kabcore::AmplifierData(*node);
    ASSERT_NE(data, nullptr);
    data->SetAccessLevel(3);

    auto* dialog = dynamic_cast<AmpEditDialog*>(BuildAmplifierEditDialog(frame, *node));
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    ASSERT_TRUE(dialog->SelectPage(kabcore::EditPage::Setup));
    auto* page = dynamic_cast<AmpSetupPage*>(dialog->GetPage(kabcore::EditPage::Setup));
    ASSERT_NE(page, nullptr);
    wxTextCtrl* output3 = page->Names(1)->Field(2);
    ASSERT_TRUE(output3->IsEnabled());
    TypeAndEnter(output3, "BALCONY");
    EXPECT_EQ(data->outputs[2].name.GetName(), "BALCONY     ");
    const std::string taken = "node 4: dump write 43: 21 bytes (output 3 \"BALCONY     \")\n";
    EXPECT_TRUE(PumpUntil([&] { return sim->WaitFor(taken, 0.05); }, 10)) << sim->Output();

    // Forget the name here and read the device's preset back: the device holds it.
    data->outputs[2].name.SetName("forgotten");
    node->RequestPresetAndConfig();
    EXPECT_TRUE(PumpUntil([&] { return data->outputs[2].name.GetName() == "BALCONY     "; }, 10))
        << data->outputs[2].name.GetName() << "\n" << sim->Output();
    EXPECT_NE(data->outputs[1].name.GetName(), "BALCONY     ");
    dialog->Destroy();
}

}  // namespace
