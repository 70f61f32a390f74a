// SPDX-License-Identifier: MIT
// What the group controller's scenarios share: a controller added as a user adds it (Groups →
// Add Group Control, the chooser's OK) and its frame opened from the tree.
#pragma once
#include <wx/menu.h>
#include "app/device_tree.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "presets/group_dialogs.h"
#include "presets/grpctrl_frame.h"
#include "tests/rig/rig.h"

namespace rig {

inline Match IsControllerChooser() {
    return [](wxWindow* w) { return dynamic_cast<GroupControllerChooser*>(w) != nullptr; };
}

inline CDeviceNode* FirstController() {
    DeviceNodeTable& t = Frame()->GroupControls();
    return t.GetSize() ? t.GetNodeAt(0) : nullptr;
}

inline GrpCtrlFrame* ControllerFrame() {
    CDeviceNode* n = FirstController();
    return n ? dynamic_cast<GrpCtrlFrame*>(n->GetControlFrame()) : nullptr;
}

// Groups → Add Group Control by keyboard; GTK's menu skips disabled items.
inline void ChooseAddGroupControl() {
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

// The chooser confirmed, the controller's frame opened by a double click on its tree item.
inline void AddControllerAndOpenItsFrame(const std::function<void()>& atChooser = {}) {
    ASSERT_NO_FATAL_FAILURE(ChooseAddGroupControl());
    ASSERT_TRUE(WaitUntil([] { return Find(IsControllerChooser()) && Find(IsControllerChooser())->IsShownOnScreen(); }, 10))
        << "no chooser\n" << DescribeWindows();
    if (atChooser) atChooser();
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
}

}  // namespace rig
