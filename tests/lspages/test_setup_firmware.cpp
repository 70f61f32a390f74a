// SPDX-License-Identifier: MIT
// The "Update" button runs the firmware dialog modally; the page relays the transfer's
// progress and result to it, destroys it when its run ends, then stops the channel.
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include "panels/fwr_update_dialog.h"
#include "loudspeaker/layout_pages.h"
#include "loudspeaker/properties_page.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels_core/fwr_fixture.h"
#include "tests/support/fake_panel_env.h"
#include "widgets/zwxbutton.h"

namespace {

class SetupFirmwareTest : public fwrtest::FwrTest {
protected:
    FakePanelEnv env;
    wxDialog* frame = nullptr;

    void SetUp() override {
        fwrtest::FwrTest::SetUp();
        frame = new wxDialog(nullptr, wxID_ANY, "edit", wxPoint(0, 0), wxSize(960, 800));
        frame->Show();   // the update dialog runs over a shown window, as in the program
    }
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        fwrtest::FwrTest::TearDown();
    }
    std::unique_ptr<CDeviceNode> Unit() {
        auto node = std::make_unique<CDeviceNode>(&host, false, 0, 3);
        node->SetConnected(true);
        dynamic_cast<CVornDeviceData*>(node->GetData())->SetAccessLevel(3);
        return node;
    }
    Vorngeneralpropertiespanel* Properties(CDeviceNode& node) {
        auto* page = new Vornsatlayoutpanel(frame, &node, dynamic_cast<CVornDeviceData*>(node.GetData()));
        return page->GetProperties();
    }
    // Clicks "Update" with `script` queued to act inside the dialog's run.
    static void ClickUpdate(Vorngeneralpropertiespanel* props, std::function<void()> script) {
        fwrtest::RunWithin(
            [props] {
                wxCommandEvent click(wxEVT_BUTTON, Vorngeneralpropertiespanel::ID_FIRMWARE);
                props->FirmwareButton()->GetEventHandler()->ProcessEvent(click);
                return 0;
            },
            std::move(script), [props] { return props->FirmwareDialog(); }, 20);
    }
};

TEST_F(SetupFirmwareTest, ResultEndsTheRunAndThePageTidiesUp) {
    Images(".", 0x6000 + 1000, 508);  // image 1 past the start offset
    const std::string path = Descriptor(".", "VORN-P01", "one.bin", "two.bin");
    auto node = Unit();
    Vorngeneralpropertiespanel* props = Properties(*node);
    wxWindowID dialogId = wxID_NONE;
    bool updatingInside = false;
    int gaugeInside = -1, openedInside = 0;
    ClickUpdate(props, [&] {
        FwrUpdateDialog* dialog = props->FirmwareDialog();
        ASSERT_NE(dialog, nullptr);
        dialogId = dialog->GetId();
        updatingInside = node->IsUpdating();
        // A second click while it runs does nothing.
        wxCommandEvent again(wxEVT_BUTTON, Vorngeneralpropertiespanel::ID_FIRMWARE);
        props->OnFirmwareUpdate(again);
        openedInside = host.updates.channelsOpened;
        dialog->FileField()->ChangeValue(wxString::FromUTF8(path.c_str()));
        fwrtest::Click(dialog, VornFwrUpdateDialog::Row().updateId);
        ASSERT_EQ(dialog->GetState(), 1);
        props->OnFirmwareProgress();
        props->OnFirmwareProgress();
        gaugeInside = dialog->Gauge()->GetValue();
        props->OnFirmwareResult(0);
    });
    EXPECT_EQ(dialogId, VornFwrUpdateDialog::Row().dialogId);
    EXPECT_TRUE(updatingInside);
    EXPECT_EQ(openedInside, 1);
    EXPECT_EQ(gaugeInside, 2);
    EXPECT_EQ(host.updates.transfers.size(), 1u);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated!");
    EXPECT_EQ(props->FirmwareDialog(), nullptr);
    EXPECT_FALSE(props->IsFirmwareDialogOpen());
    EXPECT_EQ(host.updates.channelsClosed, 1);
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_FALSE(node->IsConnected());   // the unit restarts after its update
}

TEST_F(SetupFirmwareTest, CloseLeavesTheUnitConnected) {
    auto node = Unit();
    Vorngeneralpropertiespanel* props = Properties(*node);
    ClickUpdate(props, [&] { fwrtest::Click(props->FirmwareDialog(), wxID_CANCEL); });
    EXPECT_EQ(props->FirmwareDialog(), nullptr);
    EXPECT_FALSE(props->IsFirmwareDialogOpen());
    EXPECT_EQ(host.updates.channelsOpened, 1);
    EXPECT_EQ(host.updates.channelsClosed, 1);
    EXPECT_FALSE(node->IsUpdating());
    EXPECT_TRUE(node->IsConnected());
    // Reports with no dialog open change nothing.
    props->OnFirmwareProgress();
    props->OnFirmwareResult(1);
    EXPECT_TRUE(node->IsConnected());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(host.updates.channelsClosed, 1);
}

}  // namespace
