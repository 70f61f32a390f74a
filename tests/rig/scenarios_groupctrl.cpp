// SPDX-License-Identifier: MIT
// The group controller as a user adds it: Groups → Add Group Control, its frame opened from the
// tree, and both of its tabs shown without a complaint from GTK (its Group Assign tab of
// 32 check boxes once raised "gtk_box_gadget_distribute" criticals).
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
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

}  // namespace
