// SPDX-License-Identifier: MIT
// The amplifier edit dialogs on units built from their templates, with the recording send path:
// tabs and titles, the live-data writes as pages are shown and left, boot mode, the guarded end,
// where refreshes and the pages' events arrive, and pictures of the pages that exist.
#include "tests/support/field_events.h"
#include <gtest/gtest.h>
#include <functional>
#include <wx/stattext.h>
#include "amplifier/channel_pages.h"
#include "amplifier/core/ctrlview.h"
#include "amplifier/edit_dialog.h"
#include "amplifier/eq_pages.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "panels/dyneq_panels.h"
#include "panels/eq_panels.h"
#include "tests/amplifier/amp_edit_family.h"
#include "tests/panels/paint_wait.h"
#include "tests/support/screenshot.h"

namespace {

using KP = kabcore::EditPage;

class AmpEditTest : public editfix::EditDialogTest<AmplifierEdit> {
protected:
    void Raise(wxEventType type, const char* tag, int n) {
        wxCommandEvent e(type, dialog->GetId());
        e.SetEventObject(dialog);
        e.SetString(tag);
        e.SetInt(n);
        dialog->GetEventHandler()->ProcessEvent(e);
    }
};

// A name for input 1 no dialog of this process has shown: the sizing pages' layout is new.
void FreshLayout(CKabdspDeviceData& data) {
    static int count = 0;
    data.inputs[0].name.SetName(wxString::Format("Fresh %d", ++count));
}

TEST_F(AmpEditTest, TabsIdsAndTitlesPerTypeWithRAndDOnlyAtLevel3) {
    struct Case {
        int type;
        bool level3;
        int id;
        const wxClassInfo* dialogClass;
        const wxClassInfo* input;
        const wxClassInfo* development;
    } cases[] = {
        {70, false, 10574, wxCLASSINFO(Kab7710EditDialog), wxCLASSINFO(Kab7710Levelpanel), nullptr},
        {70, true, 10574, wxCLASSINFO(Kab7710EditDialog), wxCLASSINFO(Kab7710Levelpanel),
         wxCLASSINFO(Kab7710Developmentpanel)},
        {71, true, 10538, wxCLASSINFO(Kab7730EditDialog), wxCLASSINFO(Kab7730Levelpanel),
         wxCLASSINFO(Kab7730Developmentpanel)},
        {72, false, 10538, wxCLASSINFO(Kab7730EditDialog), wxCLASSINFO(Kab7730Levelpanel), nullptr},
    };
    std::vector<std::string> seven = {"Input", "Output", "In EQ", "Out EQ", "Out DEQ", "Global", "Setup"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.level3);
        Options(c.level3, 3);
        CDeviceNode* node = Unit(c.type);
        FreshLayout(Data(node));
        ASSERT_NE(Open(node), nullptr);
        EXPECT_TRUE(dialog->IsKindOf(c.dialogClass));
        std::vector<std::string> want = seven;
        if (c.level3) want.push_back("R&D");
        EXPECT_EQ(Tabs(), want);
        EXPECT_EQ(dialog->GetId(), c.id);
        EXPECT_NE(dialog->FindWindow(c.id + 1), nullptr);
        EXPECT_EQ(dialog->GetNotebook()->GetId(), c.id + 2);
        EXPECT_EQ(dialog->GetTitle(), "ID6:" + nodes.back()->GetTypeName() + "-Side Left");
        // Opening ends on the Input page; it and the pages that decide the dialog's size (Out EQ,
        // Out DEQ; their layout is new) are the only ones built.
        EXPECT_EQ(dialog->ShownPage(), KP::Input);
        EXPECT_EQ(dialog->BuiltPageCount(), 3);
        EXPECT_EQ(dialog->GetPage(KP::InEq), nullptr);
        EXPECT_NE(dialog->GetPage(KP::OutDeq), nullptr);
        EXPECT_TRUE(dialog->GetPage(KP::Input)->IsKindOf(c.input));
        EXPECT_EQ(dialog->GetPage(KP::Output), nullptr);
        wxWindow* rd = dialog->BuildPage(KP::Development);
        if (c.development) { EXPECT_TRUE(rd->IsKindOf(c.development)); }
        EXPECT_TRUE(dialog->BuildPage(KP::Output)->IsKindOf(c.type == 70 ? wxCLASSINFO(Kab7710Limiterpanel)
                                                                         : wxCLASSINFO(Kab7730Limiterpanel)));
    }
    // A processor opens nothing here.
    RegisterProcessorNodeRows();
    EXPECT_EQ(BuildAmplifierEditDialog(nullptr, *Unit(65)), nullptr);
}

// The pages the dialog is sized by give every page of every model, mode and pair layout its
// room: none needs more than the dialog opened with.
TEST_F(AmpEditTest, EveryPageFitsTheRoomItsSizingPagesGive) {
    struct Case {
        int type;
        bool advanced;
        int level;
        bool protectedPreset;   // the EQ pages show their notices
        bool bridged;           // the first pair's channel selection shows other texts
    } cases[] = {{70, false, 0, false, false}, {70, true, 3, true, true},   {71, false, 0, false, false},
                 {71, true, 1, true, false},   {71, true, 3, false, true},  {72, false, 0, true, true},
                 {72, true, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " advanced " << c.advanced << " level " << c.level << " protected "
                                        << c.protectedPreset << " bridged " << c.bridged);
        Options(c.advanced, c.level);
        CDeviceNode* node = Unit(c.type);
        FreshLayout(Data(node));
        if (c.protectedPreset) Data(node).SetPresetType(0);
        if (c.bridged) Data(node).SetPairMode(0, CKabdspDeviceData::kBridge);
        ASSERT_NE(Open(node), nullptr);
        std::vector<KP> pages;
        for (int i = 0; i < kabcore::PagesByAccess(host.options); ++i) pages.push_back(kabcore::PageAt(i));
        ASSERT_NO_FATAL_FAILURE(ExpectEveryPageFits(pages));
    }
}

// The pages that decide the dialog's size are built as it opens only when no earlier dialog
// measured their layout; otherwise it takes the room measured then, which they fill as they did.
TEST_F(AmpEditTest, ALayoutMeasuredOnceSizesTheLaterDialogsWithoutBuildingItsPages) {
    for (int type : {70, 71}) {
        SCOPED_TRACE(type);
        CDeviceNode* node = Unit(type);
        FreshLayout(Data(node));
        ASSERT_NO_FATAL_FAILURE(ExpectTheLaterDialogTakesTheRoom(node, std::vector<KP>{KP::OutEq, KP::OutDeq}, 3, [&] {
            Data(node).outputs[0].dynEq.bands[1].threshold.value -= 10;
            Data(node).inputs[0].staticEq.bands[2].gain.value += 10;
        }));
        // What the pages show changes: a protected preset shows notices, a ganged pair other
        // texts in the channel selection, another name another caption.
        ExpectEachChangeMeasuredAnew(node,
                                     {[&] { Data(node).SetPresetType(0); },
                                      [&] { Data(node).SetPairMode(0, CKabdspDeviceData::kBridge); },
                                      [&] { Data(node).outputs[0].name.SetName("Far Fill"); }},
                                     2);
    }
}

TEST_F(AmpEditTest, LiveDataFollowsThePagesAndTheCloseBoxSwitchesAllOff) {
    ASSERT_NE(Open(Unit(71)), nullptr);
    EXPECT_EQ(writes(), (std::vector<std::string>{W(6, 1, 0), W(6, 7, 1), W(6, 7, 0), W(6, 1, 1)}));
    struct Step {
        KP page;
        std::vector<std::string> writes;
    } steps[] = {
        {KP::Output, {W(6, 1, 0), W(6, 7, 1)}}, {KP::Input, {W(6, 7, 0), W(6, 1, 1)}},
        {KP::OutDeq, {W(6, 1, 0), W(6, 4, 1)}}, {KP::Setup, {W(6, 4, 0), W(6, 5, 1)}},
        {KP::Global, {W(6, 5, 0)}},             {KP::InEq, {}},
    };
    for (const Step& s : steps) {
        writes().clear();
        ASSERT_TRUE(dialog->SelectPage(s.page)) << int(s.page);
        EXPECT_EQ(writes(), s.writes) << int(s.page);
    }
    writes().clear();
    Close();
    EXPECT_EQ(writes(), (std::vector<std::string>{W(6, 1, 0), W(6, 7, 0), W(6, 4, 0), W(6, 5, 0)}));
}

TEST_F(AmpEditTest, BootModeWritesNothingLeavesOnlySetupEnabledAndNoNameInTheTitle) {
    Options(true, 3);
    CDeviceNode* node = Unit(70, 9, true);
    ASSERT_NE(Open(node), nullptr);
    EXPECT_EQ(dialog->GetTitle().Find("Side Left"), wxNOT_FOUND);
    EXPECT_FALSE(dialog->GetPage(KP::Input)->IsEnabled());
    for (KP p : {KP::Output, KP::InEq, KP::OutDeq, KP::Global, KP::Development})
        EXPECT_FALSE(dialog->BuildPage(p)->IsEnabled()) << int(p);
    EXPECT_TRUE(dialog->BuildPage(KP::Setup)->IsEnabled());
    dialog->SelectPage(KP::Output);
    dialog->SelectPage(KP::Setup);
    Close();
    EXPECT_TRUE(writes().empty());
}

// Both models end alike when the device goes away: no live-data write, and no event of the
// program's (a user's click among them) runs inside the end.
TEST_F(AmpEditTest, EndEditWritesNothingRunsNoEventsAndEndsWithOk) {
    for (int type : {70, 71}) {
        SCOPED_TRACE(type);
        ASSERT_NE(Open(Unit(type)), nullptr);
        writes().clear();
        int clicks = 0;
        dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; }, 4713);
        dialog->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 4713));
        dialog->SetReturnCode(wxID_CANCEL);
        dialog->EndEdit();
        EXPECT_EQ(clicks, 0) << "events ran inside the dialog's end";
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(AmpEditTest, RefreshesOfThisNodeAndTheNameEventReachTheOutputPage) {
    CDeviceNode* node = Unit(71);
    ASSERT_NE(Open(node), nullptr);
    auto* out = dynamic_cast<AmpChannelPage*>(dialog->BuildPage(KP::Output));
    ASSERT_NE(out, nullptr);
    CKabdspDeviceData& data = Data(node);
    const wxString before = out->CaptionOf(2);
    data.outputs[2].name.SetName("Delay Ring");
    data.config.name.SetName("Renamed");
    // Another node's refresh changes nothing, not even the title.
    dialog->UpdateParameter(5, 0x13, 1, 0);
    EXPECT_EQ(out->CaptionOf(2), before);
    EXPECT_EQ(dialog->GetTitle().Find("Renamed"), wxNOT_FOUND);
    // Output 3's name changed in its panel: the Output page shows it.
    Raise(EVT_KAB_CHANNEL_NAME_CHANGED, "OUTCHNAME", 130);
    EXPECT_NE(out->CaptionOf(2).Find("Delay Ring"), wxNOT_FOUND) << out->CaptionOf(2);
    EXPECT_EQ(dialog->GetTitle().Find("Renamed"), wxNOT_FOUND);
    // The layout changed: the title follows.
    Raise(EVT_KAB7730_LAYOUT_CHANGED, "", 0);
    EXPECT_NE(dialog->GetTitle().Find("Renamed"), wxNOT_FOUND);
}

TEST_F(AmpEditTest, TheEqPagesAreHostedAndTakeTheirRefreshesAndNames) {
    struct Case {
        int type;
        const wxClassInfo *in, *out, *deq;
    } cases[] = {
        {70, wxCLASSINFO(Kab7710Ineqpanel), wxCLASSINFO(Kab7710Outpanel), wxCLASSINFO(Kab7710Dyneqpanel)},
        {71, wxCLASSINFO(Kab7730Ineqpanel), wxCLASSINFO(Kab7730Outpanel), wxCLASSINFO(Kab7730Dyneqpanel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDeviceNode* node = Unit(c.type);
        ASSERT_NE(Open(node), nullptr);
        CKabdspDeviceData& data = Data(node);
        auto* in = dynamic_cast<AmpInEqPage*>(dialog->BuildPage(KP::InEq));
        auto* out = dynamic_cast<AmpOutEqPage*>(dialog->BuildPage(KP::OutEq));
        auto* deq = dynamic_cast<AmpDynEqPage*>(dialog->BuildPage(KP::OutDeq));
        ASSERT_TRUE(in && out && deq);
        EXPECT_TRUE(in->IsKindOf(c.in));
        EXPECT_TRUE(out->IsKindOf(c.out));
        EXPECT_TRUE(deq->IsKindOf(c.deq));

        // An equaliser register of input 2 reaches the In EQ page (showing input 2), not Out DEQ.
        in->SelectChannel(1);
        auto gain = [](wxWindow* row) {
            return FieldText(row->FindWindow(kParEqGain));
        };
        const wxString before = gain(in->GetStaticPanel()->Row(2));
        data.inputs[1].staticEq.bands[2].gain.value += 10;
        dialog->UpdateParameter(6, 2, 9, 14);
        EXPECT_EQ(gain(in->GetStaticPanel()->Row(2)), before);
        dialog->UpdateParameter(6, 2, 8, 14);
        EXPECT_NE(gain(in->GetStaticPanel()->Row(2)), before);
        // A dynamic EQ register reaches Out DEQ.
        auto thresh = [&] {
            return FieldText(deq->GetDynPanel()->Editor(1)->FindWindow(kDynThresh));
        };
        const wxString threshBefore = thresh();
        data.outputs[0].dynEq.bands[1].threshold.value -= 10;
        dialog->UpdateParameter(6, 0x11, 9, 20);
        EXPECT_NE(thresh(), threshBefore);

        // Showing the Global page renews its caption.
        data.outputs[0].name.SetName("Main Left");
        ASSERT_TRUE(dialog->SelectPage(KP::Global));
        auto* global = dynamic_cast<AmpGlobalPage*>(dialog->GetPage(KP::Global));
        ASSERT_NE(global, nullptr);
        EXPECT_TRUE(global->IsKindOf(c.type == 70 ? wxCLASSINFO(Kab7710Globalpanel) : wxCLASSINFO(Kab7730Globalpanel)));
        EXPECT_EQ(global->GetCaption()->GetLabel(), "Out: Main Left   ");

        // Renamed channels: the captions follow the name events.
        out->SelectChannel(1);
        data.outputs[1].name.SetName("Fill");
        data.inputs[1].name.SetName("Talkback");
        Raise(EVT_KAB_CHANNEL_NAME_CHANGED, "OUTCHNAME", 129);
        EXPECT_EQ(out->GetCaption()->GetLabel(), "Out: Fill        ");
        EXPECT_EQ(in->GetCaption()->GetLabel(), "In: INPUT 2     ");
        Raise(EVT_KAB_CHANNEL_NAME_CHANGED, "INCHNAME", 1);
        EXPECT_EQ(in->GetCaption()->GetLabel(), "In: Talkback    ");
    }
}

wxString PageName(KP page) {
    switch (page) {
        case KP::Input: return "Input";
        case KP::Output: return "Output";
        case KP::InEq: return "InEq";
        case KP::OutEq: return "OutEq";
        case KP::OutDeq: return "OutDeq";
        case KP::Global: return "Global";
        default: return "Other";
    }
}

class AmpEditPicture : public AmpEditTest, public ::testing::WithParamInterface<std::tuple<int, KP>> {};

TEST_P(AmpEditPicture, Picture) {
    const int type = std::get<0>(GetParam());
    const KP page = std::get<1>(GetParam());
    ASSERT_NE(Open(Unit(type)), nullptr);
    ASSERT_TRUE(dialog->SelectPage(page));
    dialog->Move(0, 0);
    dialog->Show();
    HideOtherTopWindows(dialog);
    ASSERT_TRUE(PumpUntilPainted({dialog, dialog->GetPage(page)}));
    const wxRect r(dialog->GetScreenPosition(), dialog->GetSize());
    EXPECT_TRUE(SaveTestPicture(GrabScreen(r), wxString::Format("kab%d_edit_%s.png", type, PageName(page).Lower())));
}

INSTANTIATE_TEST_SUITE_P(Pages, AmpEditPicture,
                         ::testing::Combine(::testing::Values(70, 71),
                                            ::testing::Values(KP::Input, KP::Output, KP::InEq, KP::OutEq, KP::OutDeq, KP::Global)),
                         [](const ::testing::TestParamInfo<std::tuple<int, KP>>& info) {
                             return "Type" + std::to_string(std::get<0>(info.param)) +
                                    PageName(std::get<1>(info.param)).ToStdString();
                         });

}  // namespace
