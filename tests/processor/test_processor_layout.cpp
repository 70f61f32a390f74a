// SPDX-License-Identifier: MIT
// The "Setup" page inside the processor edit dialogs, on units built from the templates with the
// recording send path: which refreshes reach its four parts, which changes become the page's one
// event at the dialog, boot mode, and the firmware run's reports reaching the properties block.
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "panels/channel_names.h"
#include "panels/environment_panel.h"
#include "processor/general_properties.h"
#include "processor/layout_page.h"
#include "processor/page_events.h"
#include "processor/setup_panels.h"
#include "maps/nodefactory_rows.h"
#include "panels/fwr_update_dialog.h"
#include "tests/panels/fwr_dialog_fixture.h"
#include "tests/panels/paint_wait.h"
#include "tests/panels_core/fwr_fixture.h"
#include "tests/support/field_events.h"
#include "tests/processor/tq_page_fixture.h"
#include "tests/support/screenshot.h"
#include "widgets/zwxbutton.h"

using tqcore::EditPage;

namespace {

// Opens the edit dialog on units of type 64 and 65 and checks its Setup page from three sides:
// what the four parts show, which events reach the dialog, and which controls are enabled.
// OpenSetup binds counting handlers at the dialog and hands back the page, so a test edits a
// control and then compares the counts. CheckSetupPicture instead shows the dialog on the screen
// and measures it before saving a picture. The second fixture builds its own node and feeds
// firmware reports to the dialog while the update it started is still running.
class TqLayoutPageTest : public TqPageTest {
protected:
    // Counts both layout event types together and is not reset by OpenSetup, so a test that
    // compares it works on one opened page.
    int layoutEvents = 0;
    std::vector<wxString> otherEvents;

    TqLayoutPage* OpenSetup(CDeviceNode* node) {
        if (!Open(node)) return nullptr;
        for (auto t : {EVT_TQ51_LAYOUT_CHANGED, EVT_TQ53_LAYOUT_CHANGED})
            dialog->Bind(t, [this](wxCommandEvent& e) {
                ++layoutEvents;
                // Skipping lets the event go on to the handlers bound earlier; without it the
                // dialog would not give its own answer, such as the new title.
                e.Skip();
            });
        dialog->Bind(EVT_TQ_CHANNEL_NAME_CHANGED, [this](wxCommandEvent& e) {
            otherEvents.push_back("name " + e.GetString());
            e.Skip();
        });
        dialog->Bind(EVT_TQ_ENVIRONMENT_CHANGED, [this](wxCommandEvent& e) {
            otherEvents.push_back("environment");
            e.Skip();
        });
        auto* page = dynamic_cast<TqLayoutPage*>(dialog->BuildPage(EditPage::Setup));
        writes().clear();
        return page;
    }
    void CheckSetupPicture(int type);
};

TEST_F(TqLayoutPageTest, BothModelsHostTheirTwinsAndNeverShowTheCaptions) {
    struct Case { int type; bool tq53; size_t outputs; } cases[] = {{64, false, 4}, {65, true, 6}};
    for (const Case& c : cases) {
        TqLayoutPage* page = OpenSetup(Unit(c.type));
        ASSERT_NE(page, nullptr) << c.type;
        // Comparing the cast with the flag checks both directions: type 65 must have the derived
        // class and type 64 must not.
        EXPECT_EQ(dynamic_cast<Tq53Layoutpanel*>(page) != nullptr, c.tq53);
        EXPECT_EQ(dynamic_cast<TQ53LayoutWithRouting*>(page->GetPicture()) != nullptr, c.tq53);
        EXPECT_EQ(dynamic_cast<Tq53RoutingPanel*>(page->GetRouting()) != nullptr, c.tq53);
        EXPECT_EQ(page->GetPicture()->GetSize(), wxSize(880, 300));
        EXPECT_EQ(page->GetPicture()->Geometry().outputRows.size(), c.outputs);
        EXPECT_EQ(page->GetRouting()->InputSourceSelector() != nullptr, c.tq53);
        EXPECT_TRUE(page->GetRouting()->IsEnabled());
        // The two sections are named, with no window made for their names.
        EXPECT_EQ(page->SectionNames(), (std::vector<wxString>{"DSP Signal Processing Path", "Device Properties"}));
        for (wxWindow* child : page->GetChildren()) EXPECT_EQ(dynamic_cast<wxStaticText*>(child), nullptr);
        EXPECT_TRUE(writes().empty()) << "building the page writes nothing";
    }
}

TEST_F(TqLayoutPageTest, RefreshesReachTheFourPartsOnlyForAFullRefreshOfThisNode) {
    CDeviceNode* node = Unit(65);
    TqLayoutPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    CTqDeviceData& data = Data(node);
    // Changed behind the page's back.
    data.outputs[0].routing.source.value = 2;
    data.config.name.SetName("Balcony");
    data.outputs[2].name.SetName("Sub Left");
    // One text for each part, in the order routing, properties, names, picture. The name fields
    // start with two that are not outputs, so outputs[2] is read from field 2 + 2 = 4.
    auto shown = [&] {
        return std::vector<wxString>{page->GetRouting()->OutputSelector(0)->GetValue(),
                                     page->GetProperties()->NameField()->GetValue(),
                                     page->GetNames()->Field(4)->GetValue(),
                                     wxString::Format("%d", page->GetPicture()->Geometry().outputStart[0])};
    };
    const std::vector<wxString> before = shown();
    // Each row has at least one place narrower than the 256 of the full refresh below: the first
    // names id 8, the second has 5 in its last place, the third has 7 in its third. None may
    // change what a part shows, although the data already differs.
    struct Case { int id, a, b, c; } untouched[] = {{8, 256, 256, 256}, {7, 256, 256, 5}, {7, 256, 7, 256}};
    for (const Case& c : untouched) {
        page->UpdateParameter(c.id, c.a, c.b, c.c);
        EXPECT_EQ(shown(), before) << c.id << " " << c.c;
    }
    page->UpdateParameter(256, 256, 256, 256);
    const std::vector<wxString> after = shown();
    EXPECT_EQ(after[0], "Input A+B");
    // Trailing blanks are stripped so that padding after the name does not count as a difference.
    EXPECT_EQ(after[1].Strip(wxString::trailing), "Balcony");
    EXPECT_EQ(after[2], "Sub Left");
    EXPECT_NE(after[3], before[3]) << "output 1 now starts at the sum bus";
    EXPECT_TRUE(writes().empty());
}

TEST_F(TqLayoutPageTest, NameGroupAndRoutingRaiseOnePageEventTrimTemperatureAndChannelNamesNone) {
    CDeviceNode* node = Unit(65);
    ASSERT_TRUE(node->CreateControlFrame());
    TqLayoutPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    TqGeneralPropertiesPanel* props = page->GetProperties();

    // Cleared after opening, so the RefreshPanel entry looked for below can only come from the
    // name edit.
    host.log.calls.clear();
    TypeAndEnter(props->NameField(), "Stage Left");
    EXPECT_EQ(layoutEvents, 1);
    EXPECT_EQ(Data(node).config.name.GetName().Strip(wxString::trailing), "Stage Left");
    // The dialog's answer: its title, the control frame, the preset bar.
    EXPECT_NE(std::find(host.log.calls.begin(), host.log.calls.end(), "frame RefreshPanel"), host.log.calls.end());
    EXPECT_NE(dialog->GetTitle().Find("Stage Left"), wxNOT_FOUND) << dialog->GetTitle();

    // The counter runs on through the test, so each step up by one proves that the edit raised
    // exactly one event, neither none nor two.
    ChooseItem(props->GroupChoice(), 4);
    EXPECT_EQ(layoutEvents, 2);

    // Item 1 feeds the fourth output from B, so its line in the picture must now start at busB.
    ChooseItem(page->GetRouting()->OutputSelector(3), 1);
    EXPECT_EQ(layoutEvents, 3);
    EXPECT_EQ(page->GetPicture()->Geometry().outputStart[3], page->GetPicture()->Geometry().busB)
        << "the picture follows the routing";
    ChooseItem(page->GetRouting()->InputSourceSelector(), 1);
    EXPECT_EQ(layoutEvents, 4);

    otherEvents.clear();
    ASSERT_NE(props->TrimChoice(), nullptr);
    ChooseItem(props->TrimChoice(), 1);
    TypeAndEnter(page->GetNames()->Field(2), "Mains L");
    TypeAndEnter(props->Environment()->TemperatureField(), "30");
    // Still 4 after the trim, name and temperature edits. The list below then shows that the last
    // two raised their own events, in the order of the edits, and the trim neither.
    EXPECT_EQ(layoutEvents, 4);
    EXPECT_EQ(otherEvents, (std::vector<wxString>{"name OUTCHNAME", "environment"}));
}

TEST_F(TqLayoutPageTest, BootModeDisablesOnlyTheRoutingAndOffersTheFirmware) {
    struct Case { int type; bool boot; } cases[] = {{64, true}, {65, true}, {65, false}};
    for (const Case& c : cases) {
        CDeviceNode* node = Unit(c.type, 7, c.boot);
        Data(node).isVirtual = 0;
        TqLayoutPage* page = OpenSetup(node);
        ASSERT_NE(page, nullptr);
        // A window inside a disabled parent reports itself as disabled, so the page must stay
        // enabled in boot mode or the firmware button could not be used.
        EXPECT_TRUE(page->IsEnabled());
        EXPECT_EQ(page->GetRouting()->IsEnabled(), !c.boot) << c.type;
        EXPECT_EQ(page->GetProperties()->FirmwareButton()->IsEnabled(), c.boot) << c.type;
    }
}

// One model per test: each test has a display of its own, so no earlier dialog is in its picture.
void TqLayoutPageTest::CheckSetupPicture(int type) {
    CDeviceNode* node = Unit(type);
    Data(node).outputs[1].routing.source.value = 2;
    ASSERT_NE(Open(node), nullptr);
    dialog->Show();
    ASSERT_TRUE(dialog->SelectPage(EditPage::Setup));
    auto* page = dynamic_cast<TqLayoutPage*>(dialog->GetPage(EditPage::Setup));
    ASSERT_NE(page, nullptr);
    // Placed once the page has grown the dialog, alone on the screen.
    dialog->Move(0, 0);
    HideOtherTopWindows(dialog);
    // The picture is taken from the screen's pixels, so both windows must have painted first.
    ASSERT_TRUE(PumpUntilPainted({dialog, page}));
    // The whole page is on view without scrolling, and every control of its four parts inside its part.
    wxWindow* area = dialog->GetNotebook()->GetParent();
    const wxRect client(area->ClientToScreen(wxPoint(0, 0)), area->GetClientSize());
    EXPECT_TRUE(client.Contains(page->GetScreenRect())) << type << " " << page->GetScreenRect().height;
    for (wxWindow* part : std::vector<wxWindow*>{page->GetPicture(), page->GetProperties(), page->GetRouting(),
                                                 page->GetNames()}) {
        // Screen coordinates let the part be compared with the page's view and its children with
        // the part. Inside this loop the name stands for the part's rectangle, not the window
        // above.
        const wxRect area(part->ClientToScreen(wxPoint(0, 0)), part->GetClientSize());
        EXPECT_TRUE(client.Contains(area)) << type << " " << part->GetClassInfo()->GetClassName();
        for (wxWindow* child : part->GetChildren())
            if (child->IsShown()) {
                EXPECT_TRUE(area.Contains(child->GetScreenRect())) << type << " " << child->GetLabel();
            }
    }
    EXPECT_TRUE(SaveTestPicture(GrabScreen(dialog->GetScreenRect()),
                                wxString::Format("tq%d_setup_page.png", type == 64 ? 51 : 53)));
}

TEST_F(TqLayoutPageTest, PictureOfTheTq510SetupPage) { CheckSetupPicture(64); }

TEST_F(TqLayoutPageTest, PictureOfTheTq530SetupPage) { CheckSetupPicture(65); }

// A unit in its boot loader: the edit dialog's firmware reports reach the dialog the page's
// "Update" button runs.
class TqLayoutFirmwareTest : public fwrtest::FwrTest {
protected:
    FakePanelEnv env;
    void SetUp() override {
        fwrtest::FwrTest::SetUp();
        RegisterProcessorNodeRows();
    }
};

TEST_F(TqLayoutFirmwareTest, ProgressAndResultReachTheRunningUpdate) {
    Images(".", 0x8000 + 1000, 508);  // image 1 past the start offset
    const std::string path = Descriptor(".", "TQ530", "one.bin", "two.bin");
    auto node = std::make_unique<CDeviceNode>(&host, false, 65, 3);
    node->SetConnected(true);
    node->SetBootMode(true);
    CTqDeviceData* data = tqcore::ProcessorData(*node);
    data->SetAccessLevel(3);
    data->isVirtual = 0;
    auto* dialog = dynamic_cast<ProcessorEditDialog*>(BuildProcessorEditDialog(nullptr, *node));
    ASSERT_NE(dialog, nullptr);
    auto* page = dynamic_cast<TqLayoutPage*>(dialog->BuildPage(EditPage::Setup));
    ASSERT_NE(page, nullptr);
    TqGeneralPropertiesPanel* props = page->GetProperties();
    ASSERT_TRUE(props->FirmwareButton()->IsEnabled());
    dialog->Show();   // the update dialog runs over a shown window, as in the program
    // Stays at -1 if the checks during the run stop early, so the comparison with 3 then fails
    // too.
    int gaugeInside = -1;
    // The click returns only when the update dialog has closed. The reports are therefore sent
    // from the second function, which works while that dialog is up; the third tells which dialog
    // is running.
    fwrtest::RunWithin(
        [props] {
            wxCommandEvent click(wxEVT_BUTTON, TqGeneralPropertiesPanel::ID_FIRMWARE);
            props->FirmwareButton()->GetEventHandler()->ProcessEvent(click);
            return 0;
        },
        [&] {
            FwrUpdateDialog* run = props->FirmwareDialog();
            ASSERT_NE(run, nullptr);
            // ChangeValue sets the path without sending a text event.
            run->FileField()->ChangeValue(wxString::FromUTF8(path.c_str()));
            fwrtest::Click(run, TqFwrUpdateDialog::Row().updateId);
            ASSERT_EQ(run->GetState(), 1);
            dialog->OnFirmwareProgress();
            dialog->OnFirmwareProgress();
            dialog->OnFirmwareProgress();
            // Read before the result is reported, while the run is still open: three progress
            // reports move the gauge by one each, to 3.
            gaugeInside = run->Gauge()->GetValue();
            dialog->OnFirmwareResult(0);
        },
        [props] { return props->FirmwareDialog(); }, 20);
    EXPECT_EQ(gaugeInside, 3);
    EXPECT_EQ(ui.LastMessage(), "Remote Firmware updated!");
    EXPECT_EQ(props->FirmwareDialog(), nullptr);
    // Destroy only schedules a top-level window for deletion. Processing the pending events
    // carries it out here, while the node the dialog was built on is still alive.
    dialog->Destroy();
    wxTheApp->ProcessPendingEvents();
}

}  // namespace
