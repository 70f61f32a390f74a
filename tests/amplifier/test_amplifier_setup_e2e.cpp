// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Setup page against the real daemon and simulator: an output name
// typed on a WM6.2 reaches the device, read back from it through the dumps.
#include <wx/textctrl.h>
#include "amplifier/core/ctrlview.h"
#include "amplifier/ctrl_frame.h"
#include "amplifier/edit_dialog.h"
#include "amplifier/setup_page.h"
#include "model/families/kabdata.h"
#include "tests/amplifier/amp_online.h"
#include "tests/support/field_events.h"

using namespace kframe;

namespace {

class AmplifierSetupOnlineTest : public AmpOnlineE2E {};

TEST_F(AmplifierSetupOnlineTest, OutputNameTypedOnTheSetupPageReachesTheDevice) {
    CDeviceNode* node = nullptr;
    CKabdspDeviceData* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(OnlineWm62(node, data, true));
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
