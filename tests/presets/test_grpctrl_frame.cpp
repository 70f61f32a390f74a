// SPDX-License-Identifier: MIT
// The group controller's window: the level, mute, sync, name and recall of whole groups, the
// group page, the rights, and where the frame opens.
#include "tests/support/cut_texts.h"
#include <chrono>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "model/families/presets.h"
#include "presets/group_dialogs.h"
#include "presets/grpctrl_frame.h"
#include "tests/presets/presets_fixture.h"
#include "widgets/zwxbutton.h"
#include "widgets/zwxfader.h"

using namespace presettest;
using Writes = std::vector<std::string>;

namespace {

struct ControllerTest : GroupFixture {
    DeviceNodeTable controllers;
    CDeviceNode* node = nullptr;
    GrpCtrlDeviceData* data = nullptr;
    GrpCtrlFrame* frame = nullptr;
    DialogAnswers answers;

    ControllerTest() {
        controllers.SetMaximum(32);
        node = controllers.AddNode(&host, true, 260);
        data = dynamic_cast<GrpCtrlDeviceData*>(node->GetData());
        AddDevice(1, 2);
        AddDevice(2, 2);
        AddDevice(3, 4);
    }
    void OpenFrame() {
        frame = new GrpCtrlFrame(area, *node);
        frame->Show();
        Pump();
    }
    GrpCtrlLevelPanel& Level() { return *frame->GetPanel()->GetLevelPage(); }
    GrpCtrlGroupPanel& Groups() { return *frame->GetPanel()->GetGroupPage(); }
    wxString FieldText() { return Level().GetLevelField().text->GetValue(); }
    void Type(const wxString& text) {
        Level().GetLevelField().text->SetValue(text);  // an edit, as the user's typing
        Level().OnTextEnter();
    }
};

TEST_F(ControllerTest, NewControllerShowsItsDefaults) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(node->GetId(), 260);
    OpenFrame();
    EXPECT_EQ(frame->GetTitle(), "ID260:Group Control");
    EXPECT_TRUE(node->GetFrameOpenFlag());
    EXPECT_EQ(Level().GetPresetText()->GetLabel(), "N.A.");
    EXPECT_EQ(FieldText(), "+0.0 dB");
    EXPECT_EQ(Level().GetFader()->GetValue(), 150.0f);
    EXPECT_FALSE(Level().GetMuteButton()->GetValue());
    EXPECT_EQ(Level().GetTitle()->GetLabel(), "Controller  ");
    for (int k = 0; k < 32; ++k) EXPECT_FALSE(Groups().GetBox(k)->GetValue()) << k;
    EXPECT_EQ(Groups().GetBox(16)->GetLabel(), "Group 17");
    auto* book = frame->GetPanel()->GetNotebook();
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), "Control");
    EXPECT_EQ(book->GetPageText(1), "Group Assign");
}

TEST_F(ControllerTest, OpensAtTheTopLeftWithoutAPositionElseWhereItWas) {
    OpenFrame();
    EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(node->GetPanelX(), 0);
    EXPECT_EQ(node->GetPanelY(), 0);
    frame->Move(140, 90);
    Pump();
    EXPECT_EQ(node->GetPanelX(), 140);
    EXPECT_EQ(node->GetPanelY(), 90);
    frame->Close();
    Pump();
    EXPECT_FALSE(node->GetFrameOpenFlag());
    OpenFrame();
    EXPECT_EQ(frame->GetPosition(), wxPoint(140, 90));
    // A desktop file's stored position is the frame's own top: no offset.
    frame->MoveToPanelPosition(30, 40);
    EXPECT_EQ(frame->GetPosition(), wxPoint(30, 40));
}

// Its 32 native boxes are most of what opening the window costs: the room for the group page is
// measured where a window of the process first made it, and a later window makes the page only
// as the user first shows it, in that room, with the state of its own day.
// Not in its opening: once the window is drawn, before its tab is clicked.
TEST_F(ControllerTest, AWindowOpenedAgainMakesItsGroupPageOnceDrawn) {
    data->SetAccessLevel(2);
    OpenFrame();
    const wxSize first = frame->GetSize();
    frame->Close();
    Pump();
    ASSERT_FALSE(node->GetFrameOpenFlag());
    data->members[5] = 1;
    frame = new GrpCtrlFrame(area, *node);
    EXPECT_FALSE(frame->GetPanel()->HasGroupPage());
    frame->Show();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!frame->GetPanel()->HasGroupPage() && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    ASSERT_TRUE(frame->GetPanel()->HasGroupPage());
    wxAuiNotebook* book = frame->GetPanel()->GetNotebook();
    EXPECT_EQ(book->GetSelection(), 0) << "made hidden";
    EXPECT_EQ(frame->GetSize(), first);
    book->SetSelection(1);
    Pump();
    ASSERT_TRUE(frame->GetPanel()->HasGroupPage());
    GrpCtrlGroupPanel& page = Groups();
    EXPECT_TRUE(page.IsShownOnScreen());
    EXPECT_EQ(page.GetSize(), book->GetPage(1)->GetClientSize());
    EXPECT_GE(page.GetSize().x, page.GetBestSize().x);
    EXPECT_GE(page.GetSize().y, page.GetBestSize().y);
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(page.GetBox(k)->GetValue(), k == 5) << k;
        EXPECT_TRUE(page.GetBox(k)->IsEnabled()) << k;
    }
    ExpectWhole(top, "group page made as it is first shown");
}

TEST_F(ControllerTest, TypedLevelsAndSteps) {
    data->members[1] = 1;  // group 2: devices 1 and 2
    OpenFrame();
    struct { const char* typed; int32_t value; const char* shown; bool sent; } cases[] = {
        {"-3 dB", 135, "-3.0 dB", true}, {"-3db", 135, "-3.0 dB", true}, {" - 3 dB", 135, "-3.0 dB", true},
        {"loud", 135, "-3.0 dB", false}, {"+10", 180, "+6.0 dB", true}, {"-1e300", 0, "-30.0 dB", true},
    };
    for (auto c : cases) {
        Type(c.typed);
        EXPECT_EQ(data->level.level.value, c.value) << c.typed;
        EXPECT_EQ(Level().GetFader()->GetValue(), float(c.value)) << c.typed;
        EXPECT_EQ(FieldText(), c.shown) << c.typed;
        const std::string v = std::to_string(c.value);
        const Writes expected = c.sent ? Writes{"1:256:1:" + v, "2:256:1:" + v} : Writes{};
        EXPECT_EQ(Sent(), expected) << c.typed;
    }
    Type("+6");
    Sent();
    // At the top the spin still steps and resends.
    Level().OnStep(+1);
    EXPECT_EQ(data->level.level.value, 180);
    EXPECT_EQ(Sent(), (Writes{"1:256:1:180", "2:256:1:180"}));
    Level().OnStep(-1);
    EXPECT_EQ(FieldText(), "+5.8 dB");
    Sent();
    // A click on the arrows beside the field steps as the keys do, also at the top.
    Level().GetLevelField().text->Step(true);
    EXPECT_EQ(data->level.level.value, 180);
    // The fader.
    Level().OnFader(75);
    EXPECT_EQ(FieldText(), "-15.0 dB");
    EXPECT_EQ(Sent(), (Writes{"1:256:1:180", "2:256:1:180", "1:256:1:75", "2:256:1:75"}));
}

TEST_F(ControllerTest, FocusLeavingAnUneditedFieldRestoresItAndSendsNothing) {
    data->members[1] = 1;
    OpenFrame();
    Level().GetLevelField().text->ChangeValue("junk");  // set by the program, not typed
    Level().OnKillFocus();
    EXPECT_EQ(FieldText(), "+0.0 dB");
    EXPECT_TRUE(Sent().empty());
    Level().GetLevelField().text->SetValue("-6");
    Level().OnKillFocus();
    EXPECT_EQ(data->level.level.value, 120);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ControllerTest, MuteSyncAndTheGroupLink) {
    data->members[3] = 1;  // group 4: device 3
    OpenFrame();
    Level().OnMute();
    EXPECT_TRUE(Level().GetMuteButton()->GetValue());
    EXPECT_EQ(data->level.mute.value, 1);
    EXPECT_EQ(Sent(), (Writes{"3:256:2:1"}));
    env.link = false;
    Level().OnFader(100);
    Level().OnMute();
    EXPECT_FALSE(Level().GetMuteButton()->GetValue());
    EXPECT_EQ(data->level.mute.value, 0);
    Level().OnSync();
    EXPECT_TRUE(Sent().empty());
    env.link = true;
    Level().OnSync();
    EXPECT_EQ(Sent(), (Writes{"3:256:2:0", "3:256:1:100"}));
}

// With no group ticked a MUTE click reaches no unit: the key and the controller keep what they
// showed, and with the group ticked again the next click does what the key shows.
TEST_F(ControllerTest, MuteWithNoGroupTickedKeepsItsLook) {
    data->members[3] = 1;  // group 4: device 3
    OpenFrame();
    Level().OnMute();
    ASSERT_EQ(Sent(), (Writes{"3:256:2:1"}));
    Groups().GetBox(3)->SetValue(false);
    Groups().OnCheck();
    for (int click = 0; click < 2; ++click) {
        Level().GetMuteButton()->SetValue(false);  // the key's own click flips it
        Level().OnMute();
        EXPECT_TRUE(Level().GetMuteButton()->GetValue()) << click;
        EXPECT_EQ(data->level.mute.value, 1) << click;
    }
    EXPECT_TRUE(Sent().empty());
    Groups().GetBox(3)->SetValue(true);
    Groups().OnCheck();
    Level().OnMute();
    EXPECT_FALSE(Level().GetMuteButton()->GetValue());
    EXPECT_EQ(Sent(), (Writes{"3:256:2:0"}));
}

TEST_F(ControllerTest, RecallAsksForANumberAndRecallsItOnTheGroups) {
    data->members[1] = 1;
    OpenFrame();
    int startShown = -1;
    answers.answer = [&](wxDialog* d) {
        auto* r = dynamic_cast<GrpRecallPreset*>(d);
        startShown = r->GetNumberField()->GetValue();
        r->GetNumberField()->SetValue(5);
        r->TransferDataFromWindow();
        return int(wxID_OK);
    };
    Level().OnRecall();
    EXPECT_EQ(startShown, 1);  // nothing recalled yet
    EXPECT_EQ(data->recalledPreset, 4);
    EXPECT_EQ(Level().GetPresetText()->GetLabel(), "5");
    const Writes sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "1:recall:4");
    EXPECT_EQ(sent[1], "2:recall:4");
    EXPECT_EQ(services.busy, 0);  // begun and ended
    // Cancel changes nothing; the next start is the last number.
    answers.answer = [&](wxDialog* d) {
        startShown = dynamic_cast<GrpRecallPreset*>(d)->GetNumberField()->GetValue();
        return int(wxID_CANCEL);
    };
    Level().OnRecall();
    EXPECT_EQ(startShown, 5);
    EXPECT_EQ(data->recalledPreset, 4);
    EXPECT_TRUE(Sent().empty());
    // Link off: only the controller shows the number.
    env.link = false;
    answers.answer = [&](wxDialog* d) {
        auto* r = dynamic_cast<GrpRecallPreset*>(d);
        r->GetNumberField()->SetValue(9);
        r->TransferDataFromWindow();
        return int(wxID_OK);
    };
    Level().OnRecall();
    EXPECT_EQ(Level().GetPresetText()->GetLabel(), "9");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ControllerTest, NameRenamesTheControllerAndItsTreeEntry) {
    OpenFrame();
    host.log.calls.clear();
    answers.answer = [](wxDialog* d) {
        auto* p = dynamic_cast<InsertNamePanel*>(d);
        p->GetField()->ChangeValue("Main PA");
        p->TransferDataFromWindow();
        return int(wxID_OK);
    };
    Level().OnName();
    EXPECT_EQ(data->GetDeviceName(), "Main PA     ");
    EXPECT_EQ(Level().GetTitle()->GetLabel(), "Main PA     ");
    EXPECT_TRUE(host.log.Has("RenameTreeItem 260 ''"));
    answers.answer = nullptr;  // cancelled
    Level().OnName();
    EXPECT_EQ(data->GetDeviceName(), "Main PA     ");
}

TEST_F(ControllerTest, GroupBoxesRewriteEveryWordAndSendNothing) {
    data->members[9] = 1;
    OpenFrame();
    EXPECT_TRUE(Groups().GetBox(9)->GetValue());
    data->members[20] = 5;  // a stray word is rewritten on the next click
    Groups().GetBox(1)->SetValue(true);
    Groups().OnCheck();
    for (int k = 0; k < 32; ++k) EXPECT_EQ(data->members[k], (k == 1 || k == 9) ? 1 : 0) << k;
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ControllerTest, RightsFollowTheAccessLevel) {
    OpenFrame();
    struct { int access; bool level, mute, name, recall; } cases[] = {
        {0, false, false, false, false}, {1, false, true, false, true}, {2, true, true, true, true}};
    for (auto c : cases) {
        data->SetAccessLevel(c.access);
        frame->RefreshPanel();
        GrpCtrlLevelPanel& p = Level();
        EXPECT_EQ(p.GetFader()->IsLocked(), !c.level) << c.access;
        EXPECT_EQ(p.GetLevelField().text->IsEnabled(), c.level) << c.access;
        EXPECT_EQ(p.GetMuteButton()->IsButtonEnabled(), c.mute) << c.access;
        EXPECT_EQ(p.GetNameButton()->IsButtonEnabled(), c.name) << c.access;
        EXPECT_EQ(p.GetRecallButton()->IsButtonEnabled(), c.recall) << c.access;
        EXPECT_TRUE(p.GetRecallButton()->IsShown());
        EXPECT_TRUE(p.GetSyncButton()->IsButtonEnabled());
        EXPECT_EQ(Groups().GetBox(0)->IsEnabled(), c.name) << c.access;
    }
}

// A controller in use, on either page: each picture in a test of its own, so that the screen
// shows nothing of an earlier window.
void ShowInUse(ControllerTest& t, int page, const wxString& file) {
    t.data->SetAccessLevel(2);
    t.data->members[1] = t.data->members[3] = t.data->members[17] = 1;
    t.data->level.level.value = 135;
    t.data->level.mute.value = 1;
    t.data->recalledPreset = 4;
    t.data->name.SetName("Main PA");
    t.node->SetPanelPosition(40, 30);
    t.OpenFrame();
    wxAuiNotebook* book = t.frame->GetPanel()->GetNotebook();
    book->SetSelection(page);
    SaveShot(t.top, file);
    ExpectWhole(t.top, file.ToStdString());
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        EXPECT_EQ(book->GetPage(i)->IsShownOnScreen(), int(i) == page) << file << ": page " << i;
}

TEST_F(ControllerTest, ScreenshotControlPage) { ShowInUse(*this, 0, "grpctrl_control.png"); }

TEST_F(ControllerTest, ScreenshotGroupPage) { ShowInUse(*this, 1, "grpctrl_groups.png"); }

}  // namespace
