// The group controller as a user adds it: Groups → Add Group Control, its frame opened from the
// tree, and both of its tabs shown without a complaint from the toolkit (its Group Assign tab of
// 32 check boxes once raised "gtk_box_gadget_distribute" criticals).
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include "app/device_tree.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "presets/group_dialogs.h"
#include "presets/grpctrl_frame.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

Match IsControllerChooser() {
    return [](wxWindow* w) { return dynamic_cast<GroupControllerChooser*>(w) != nullptr; };
}

CDeviceNode* FirstController() {
    DeviceNodeTable& t = Frame()->GroupControls();
    return t.GetSize() ? t.GetNodeAt(0) : nullptr;
}

GrpCtrlFrame* ControllerFrame() {
    CDeviceNode* n = FirstController();
    return n ? dynamic_cast<GrpCtrlFrame*>(n->GetControlFrame()) : nullptr;
}

class GroupController : public Scenario {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front"}, 3)); }

    // Groups → Add Group Control by keyboard; the toolkit's menu skips disabled items.
    static void ChooseAddGroupControl() {
        const int steps = OnUi([] {
            wxMenuBar* bar = Frame()->GetMenuBar();
            const int index = bar->FindMenu("Groups");
            if (index < 0) return -1;
            int n = 0;
            for (wxMenuItem* item : bar->GetMenu(index)->GetMenuItems()) {
                if (item->IsSeparator() || !item->IsEnabled()) continue;
                ++n;
                if (item->GetId() == MainFrame::ID_ADD_GROUP_CONTROL) return n;
            }
            return -1;
        });
        ASSERT_GT(steps, 0) << "Add Group Control is not an enabled item of the Groups menu";
        ASSERT_NO_FATAL_FAILURE(MenuItemByKeys("Groups", steps));
    }
};

TEST_F(GroupController, AddedFromTheGroupsMenuItsFrameShowsBothTabs) {
    ASSERT_NO_FATAL_FAILURE(ChooseAddGroupControl());
    ASSERT_TRUE(WaitUntil([] { return Find(IsControllerChooser()) && Find(IsControllerChooser())->IsShownOnScreen(); }, 10))
        << "no chooser\n" << DescribeWindows();
    Picture("chooser");
    ASSERT_TRUE(Click(Inside(IsControllerChooser(), ById(wxID_OK))));
    ASSERT_TRUE(WaitUntil([] { return FirstController() != nullptr; }, 10)) << "no controller added";

    const wxPoint at = OnUi([] {
        TreeControl* tree = Frame()->GetTree();
        wxRect r;
        if (!tree || !tree->GetBoundingRect(wxTreeItemId(FirstController()->GetTreeItem()), r, true))
            return wxDefaultPosition;
        return tree->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    });
    ASSERT_NE(at, wxDefaultPosition) << "the controller is not in the tree";
    DoubleClick(at);
    ASSERT_TRUE(WaitUntil([] { return ControllerFrame() && ControllerFrame()->IsShownOnScreen(); }, 20))
        << "no controller frame\n" << DescribeWindows();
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
