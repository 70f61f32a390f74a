// SPDX-License-Identifier: MIT
// The amplifier edit dialog's Setup page on units built from their templates, with the
// recording send path: the two channel-name boxes, the routing picture per pair mode, which
// boxes a refresh reaches, the general properties' change up to the title, and pictures.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "amplifier/channel_pages.h"
#include "amplifier/general_properties.h"
#include "amplifier/setup_page.h"
#include "tests/amplifier/amp_edit_family.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/field_events.h"
#include "tests/support/screenshot.h"

namespace {

using KP = kabcore::EditPage;

// Opens the amplifier's edit dialog on units of type 70, 71 and 72, works its Setup page as a user
// would, and compares the device data, the sends recorded in writes(), the name events gathered in
// names and what the page shows. Each test goes through OpenSetup, which attaches the event
// recorder and then empties writes(). A change made straight to the device data stays off the page
// until an UpdateParameter call or a name entry renews it, and several tests rely on that gap. The
// parameterized test at the end takes a picture and checks the layout.
class AmpSetupTest : public editfix::EditDialogTest<AmplifierEdit> {
protected:
    // Text and number of each channel-name event, in order of arrival. Nothing empties the list,
    // so a test that opens several pages finds their events together.
    std::vector<std::pair<wxString, int>> names;

    // Gives nullptr when the dialog does not open or the page is of another class, so callers
    // assert on the result before using it.
    AmpSetupPage* OpenSetup(CDeviceNode* node) {
        if (!Open(node)) return nullptr;
        auto* page = dynamic_cast<AmpSetupPage*>(dialog->BuildPage(KP::Setup));
        if (!page) return nullptr;
        page->Bind(EVT_KAB_CHANNEL_NAME_CHANGED, [this](wxCommandEvent& e) {
            names.push_back({e.GetString(), e.GetInt()});
            // Without Skip the event would end at this recorder, and handlers further up the
            // window tree would not learn of the new name.
            e.Skip();
        });
        writes().clear();
        return page;
    }
};

TEST_F(AmpSetupTest, OutputNameOnEnterReachesDeviceDataSendAndTheOutputPage) {
    CDeviceNode* node = Unit(71);
    AmpSetupPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    // The Output page is built before the typing, so that its caption has to follow a name changed
    // on another page.
    auto* out = dynamic_cast<AmpChannelPage*>(dialog->BuildPage(KP::Output));
    ASSERT_NE(out, nullptr);
    wxTextCtrl* field = page->Names(1)->Field(2);
    EXPECT_EQ(field->GetId(), 10526);
    writes().clear();
    TypeAndEnter(field, "Balcony1");
    // Stored names are filled up with blanks to twelve characters: the eight of "Balcony1" gain
    // four. The field itself shows the name without them.
    EXPECT_EQ(Data(node).outputs[2].name.GetName(), "Balcony1    ");
    EXPECT_EQ(field->GetValue(), "Balcony1");
    // Unit 6, side 1 for outputs, channel 2 counted from zero. An input name is sent with side 0.
    EXPECT_EQ(writes(), (std::vector<std::string>{"SendChannelName 6 1 2"}));
    EXPECT_EQ(names, (std::vector<std::pair<wxString, int>>{{"OUTCHNAME", 130}}));
    EXPECT_NE(out->CaptionOf(2).Find("Balcony1"), wxNOT_FOUND) << out->CaptionOf(2);
    // Leaving the field unchanged stores, sends and announces nothing.
    LeaveField(field);
    EXPECT_EQ(writes().size(), 1u);
    EXPECT_EQ(names.size(), 1u);
}

TEST_F(AmpSetupTest, InputNameFromCodeIsCutAtTwelveAndLandsInItsOwnChannel) {
    CDeviceNode* node = Unit(70);
    AmpSetupPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    // Input 0 and output 0 share their channel index, so the output's name is kept to prove that
    // the write did not land on the wrong side.
    const wxString output1 = Data(node).outputs[0].name.GetName();
    wxTextCtrl* field = page->Names(0)->Field(0);
    // GTK refuses an over-long text for a field limited to 12: lift the limit to hand
    // the name over with 13 characters.
    field->SetMaxLength(0);
    TypeAndEnter(field, "Thirteen chrs");
    EXPECT_EQ(Data(node).inputs[0].name.GetName(), "Thirteen chr");
    EXPECT_EQ(Data(node).outputs[0].name.GetName(), output1);
    EXPECT_EQ(field->GetValue(), "Thirteen chr");
    EXPECT_EQ(names, (std::vector<std::pair<wxString, int>>{{"INCHNAME", 0}}));
    EXPECT_EQ(writes(), (std::vector<std::string>{"SendChannelName 6 0 0"}));
}

TEST_F(AmpSetupTest, RowsByTypeAndInBootMode) {
    struct Case {
        int type;
        bool boot;
        // Type 70 shows two rows a side and no labels for them; types 71 and 72 show four labelled
        // rows. Boot mode changes only whether the fields are enabled.
        bool rows34, labels12, enabled;
    } cases[] = {
        {70, false, false, true, true},
        {71, false, true, true, true},
        {72, true, true, false, false},
        {70, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The trace number joins type and boot flag: type 70 in boot mode gives 701.
        SCOPED_TRACE(c.type * 10 + c.boot);
        AmpSetupPage* page = OpenSetup(Unit(c.type, 6, c.boot));
        ASSERT_NE(page, nullptr);
        // Even in boot mode the page as a whole stays enabled; it is the single name fields that
        // are switched off.
        EXPECT_TRUE(page->IsEnabled());
        for (int side : {0, 1}) {
            ChannelNamesPanel* box = page->Names(side);
            for (int row : {0, 1}) {
                EXPECT_TRUE(box->Field(row)->IsShown());
                EXPECT_EQ(box->Field(row)->IsEnabled(), c.enabled);
                EXPECT_EQ(box->Label(row)->IsShown(), c.labels12);
            }
            for (int row : {2, 3}) {
                EXPECT_EQ(box->Field(row)->IsShown(), c.rows34);
                EXPECT_EQ(box->Label(row)->IsShown(), c.rows34);
                if (c.rows34) { EXPECT_EQ(box->Field(row)->IsEnabled(), c.enabled); }
            }
        }
    }
}

TEST_F(AmpSetupTest, RoutingPictureFollowsThePairModes) {
    for (int type : {70, 71}) {
        SCOPED_TRACE(type);
        CDeviceNode* node = Unit(type);
        // Mode 2 bridges the first pair and mode 1 sets the second parallel. Type 70 draws only
        // the first pair, so the second setting leaves its picture unchanged.
        Data(node).SetPairMode(0, 2);
        Data(node).SetPairMode(1, 1);
        AmpSetupPage* page = OpenSetup(node);
        ASSERT_NE(page, nullptr);
        AmpRoutingPicture* picture = page->Routing();
        EXPECT_TRUE(picture->IsKindOf(type == 70 ? wxCLASSINFO(Kab7710LayoutWithRouting)
                                                 : wxCLASSINFO(Kab7730LayoutWithRouting)));
        EXPECT_EQ(picture->GetClientSize(), wxSize(880, 300));
        const kabcore::RoutingDrawing& d = picture->Drawing();
        std::vector<std::string> labels;
        for (const kabcore::Label& l : d.labels) labels.push_back(l.text);
        std::vector<std::string> want = {"IN1", "IN2", "BRIDGE"};
        if (type == 71) want.insert(want.end(), {"IN3", "IN4", "OUT3", "OUT4"});
        EXPECT_EQ(labels, want);
        // The bridged pair accounts for one input picture; the parallel pair of type 71 adds two
        // more.
        EXPECT_EQ(d.inputPictures.size(), type == 70 ? 1u : 3u);
        // A mode changed behind the page shows after the next full refresh only.
        Data(node).SetPairMode(0, 0);
        page->UpdateParameter(6, 0, 1, 34);
        EXPECT_EQ(picture->Drawing().labels.size(), d.labels.size());
        dialog->UpdateParameter(256, 256, 256, 256);
        // Labels 0 and 1 are the inputs, so index 2 is the first pair's output label: "BRIDGE"
        // before, "OUT1" once stereo is drawn.
        EXPECT_EQ(std::string(picture->Drawing().labels[2].text), "OUT1");
    }
}

TEST_F(AmpSetupTest, RefreshesReachOnlyTheBoxesTheyConcern) {
    CDeviceNode* node = Unit(71);
    AmpSetupPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    KabGeneralPropertiesPanel* general = page->General();
    wxStaticText* supply = general->StatusText(GeneralPropertiesPanel::kSupply);
    ASSERT_NE(supply, nullptr);
    const wxString supplyBefore = supply->GetLabel();
    const wxString nameBefore = page->Names(1)->Field(0)->GetValue();
    // Picks a value that differs from the stored one, 3 if it is 12 and otherwise 12, so that a
    // refreshed supply text must change.
    Data(node).config.SetValue(CKabdspconfig::kSupply, Data(node).config.Value(CKabdspconfig::kSupply) == 12 ? 3 : 12);
    Data(node).outputs[0].name.SetName("Changed");
    // All registers of no page: nothing.
    page->UpdateParameter(256, 256, 256, 5);
    EXPECT_EQ(supply->GetLabel(), supplyBefore);
    EXPECT_EQ(page->Names(1)->Field(0)->GetValue(), nameBefore);
    // A status register of the configuration: the general properties only.
    dialog->UpdateParameter(6, 0, 1, 34);
    EXPECT_NE(supply->GetLabel(), supplyBefore);
    EXPECT_EQ(page->Names(1)->Field(0)->GetValue(), nameBefore);
    dialog->UpdateParameter(256, 256, 256, 256);
    EXPECT_EQ(page->Names(1)->Field(0)->GetValue(), "Changed");
}

TEST_F(AmpSetupTest, DeviceNameChangedRenewsPictureAndTitle) {
    CDeviceNode* node = Unit(70);
    AmpSetupPage* page = OpenSetup(node);
    ASSERT_NE(page, nullptr);
    // Set after the page has drawn itself, so the picture is out of date until the name entry
    // below makes it draw again.
    Data(node).SetPairMode(0, 2);
    TypeAndEnter(page->General()->NameField(), "Stage Right");
    EXPECT_NE(dialog->GetTitle().Find("Stage Right"), wxNOT_FOUND) << dialog->GetTitle();
    EXPECT_EQ(std::string(page->Routing()->Drawing().labels.back().text), "BRIDGE");
}

class AmpSetupPicture : public AmpSetupTest, public ::testing::WithParamInterface<int> {};

TEST_P(AmpSetupPicture, PageWithAPairBridged) {
    const int type = GetParam();
    CDeviceNode* node = Unit(type);
    // Type 70 has only pair 0 to bridge; type 71 bridges its second pair, so its picture shows a
    // bridged pair beside an ordinary one.
    Data(node).SetPairMode(type == 70 ? 0 : 1, 2);
    Data(node).outputs[1].name.SetName("Fill Left");
    ASSERT_NE(OpenSetup(node), nullptr);
    ASSERT_TRUE(dialog->SelectPage(KP::Setup));
    dialog->Move(0, 0);
    dialog->Show();
    // The picture is grabbed from the screen, where another window lying over the dialog would
    // show up in it.
    HideOtherTopWindows(dialog);
    ASSERT_TRUE(PumpUntilPainted({dialog, dialog->GetPage(KP::Setup)}));
    Pump();
    const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), wxString::Format("kab%d_edit_setup.png", type)));
    // The fields grow once on screen: the dialog follows, and no box is cut.
    auto* page = static_cast<AmpSetupPage*>(dialog->GetPage(KP::Setup));
    const wxRect inside(page->GetClientSize());
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (wxWindow* box : {static_cast<wxWindow*>(page->Names(0)), static_cast<wxWindow*>(page->Names(1)),
                          static_cast<wxWindow*>(page->General()), static_cast<wxWindow*>(page->Routing())}) {
        EXPECT_TRUE(inside.Contains(box->GetRect())) << box->GetClassInfo()->GetClassName();
        EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetClassInfo()->GetClassName();
        EXPECT_GE(box->GetSize().y, box->GetBestSize().y) << box->GetClassInfo()->GetClassName();
    }
}

// The generated suffix names the tests Type70 and Type71, so that a failure tells the unit type.
INSTANTIATE_TEST_SUITE_P(Types, AmpSetupPicture, ::testing::Values(70, 71),
                         [](const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });

}  // namespace
