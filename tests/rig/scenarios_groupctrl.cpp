// SPDX-License-Identifier: MIT
// The group controller as a user adds it: Groups → Add Group Control, its frame opened from the
// tree, and both of its tabs shown without a complaint from GTK (its Group Assign tab of
// 32 check boxes once raised "gtk_box_gadget_distribute" criticals). Its MUTE with no group
// ticked reaches no unit and keeps its look.
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include "model/families/presets.h"
#include "widgets/zwxbutton.h"
#include "tests/rig/grpctrl_rig.h"

using namespace rig;

namespace {

class GroupController : public Scenario {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front"}, 3)); }
};

TEST_F(GroupController, AddedFromTheGroupsMenuItsFrameShowsBothTabs) {
    ASSERT_NO_FATAL_FAILURE(AddControllerAndOpenItsFrame([] { Picture("chooser"); }));
    Picture("levels");

    const std::function<wxAuiNotebook*()> book = [] { return ControllerFrame()->GetPanel()->GetNotebook(); };
    EXPECT_EQ(TabTitles(book), (std::vector<wxString>{"Control", "Group Assign"}));
    ClickTab(book, "Group Assign");
    ASSERT_TRUE(WaitUntil([] { return ControllerFrame()->GetPanel()->GetGroupPage()->IsShownOnScreen(); }, 10));
    Picture("group-assign");
    // Every group's box is there to be ticked, inside the frame.
    EXPECT_TRUE(OnUi([] {
        GrpCtrlGroupPanel* page = ControllerFrame()->GetPanel()->GetGroupPage();
        const wxRect frame = ControllerFrame()->GetScreenRect();
        for (int k = 0; k < GrpCtrlGroupPanel::kGroups; ++k) {
            wxCheckBox* box = page->GetBox(k);
            if (!box || box->GetSize().x <= 0 || box->GetSize().y <= 0) return false;
            if (box->IsShownOnScreen() && !frame.Contains(box->GetScreenRect().GetTopLeft())) return false;
        }
        return true;
    }));
}

class GroupMute : public Scenario {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front,group=1"}, 3)); }
    static GrpCtrlDeviceData* Data() { return dynamic_cast<GrpCtrlDeviceData*>(FirstController()->GetData()); }
    static bool Shows() { return ControllerFrame()->GetPanel()->GetLevelPage()->GetMuteButton()->GetValue(); }
    // Group 1's box clicked on the Group Assign tab; back on Control.
    void ClickGroupOne(int32_t then) {
        const std::function<wxAuiNotebook*()> book = [] { return ControllerFrame()->GetPanel()->GetNotebook(); };
        ClickTab(book, "Group Assign");
        ASSERT_TRUE(Click([](wxWindow* w) { return w == ControllerFrame()->GetPanel()->GetGroupPage()->GetBox(0); }));
        ASSERT_TRUE(WaitUntil([then] { return Data()->members[0] == then; }, kPlaced)) << "the box took no click";
        ClickTab(book, "Control");
    }
    // A click on MUTE, waited for until the program has taken it.
    void ClickMute() {
        ButtonsSeen* seen = OnUi([] { return new ButtonsSeen; });
        ASSERT_TRUE(Click([](wxWindow* w) { return w == ControllerFrame()->GetPanel()->GetLevelPage()->GetMuteButton(); }));
        const bool taken = WaitUntil([seen] { return seen->Count(GrpCtrlLevelPanel::ID_MUTE) > 0; }, kPlaced);
        OnUi([seen] {
            delete seen;
            return 0;
        });
        ASSERT_TRUE(taken) << "MUTE took no click";
    }
};

// Group link on, the controller driving group 1 of a WM5.1: MUTE mutes the unit. Group 1
// unticked, a MUTE click reaches no unit and the key goes on showing muted; ticked again, the
// next click does what the key shows: the unit is unmuted.
TEST_F(GroupMute, AClickThatReachesNoUnitLeavesTheKeyAsItWas) {
    ASSERT_TRUE(ClickTool(MainFrame::ID_TOOL_LINK));
    ASSERT_TRUE(WaitUntil([] { return Frame()->IsGroupLinkOn(); }, kPlaced)) << "group link stays off";
    ASSERT_NO_FATAL_FAILURE(AddControllerAndOpenItsFrame());
    ASSERT_NO_FATAL_FAILURE(ClickGroupOne(1));
    sim->Watch();
    ASSERT_NO_FATAL_FAILURE(ClickMute());
    const Sim::Write muted = sim->WaitWrite();
    ASSERT_GE(muted.page, 0) << "MUTE reached no unit\n" << sim->Transcript();
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(3, muted.page, muted.reg) == 1; }, kPlaced)) << "the unit is not muted";
    EXPECT_TRUE(OnUi(Shows));

    ASSERT_NO_FATAL_FAILURE(ClickGroupOne(0));
    ASSERT_NO_FATAL_FAILURE(ClickMute());
    EXPECT_TRUE(OnUi(Shows)) << "the key shows unmuted while its group is muted";
    Picture("no-group");

    ASSERT_NO_FATAL_FAILURE(ClickGroupOne(1));
    sim->Watch();
    ASSERT_NO_FATAL_FAILURE(ClickMute());
    const Sim::Write next = sim->WaitWrite();
    EXPECT_TRUE(next.page == muted.page && next.reg == muted.reg) << "page " << next.page << " register " << next.reg;
    EXPECT_TRUE(WaitUntil([&] { return sim->Get(3, muted.page, muted.reg) == 0; }, kPlaced)) << "the unit stays muted";
    EXPECT_FALSE(OnUi(Shows));
    Picture("unmuted");
}

}  // namespace
