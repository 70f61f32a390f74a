// SPDX-License-Identifier: MIT
// The main window's list dialogs as a user opens them from the toolbar: the device control panel
// and the group panel, each shown, pictured and closed without a complaint from wx or GTK.
#include "tests/rig/rig.h"
#include "app/device_dialogs.h"
#include "app/main_frame.h"
#include "presets/group_dialogs.h"

using namespace rig;

namespace {

class ListDialogs : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"3:70,name=Front", "4:71,name=Sides"}, 4));
    }
    // The dialog `dialog` opened by tool `tool`, pictured, closed by Escape.
    void OpenAndClose(int tool, const Match& dialog, const std::string& name) {
        ASSERT_TRUE(ClickTool(tool));
        ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) && Find(dialog)->IsShownOnScreen(); }, 10))
            << name << " did not open";
        Picture(name);
        Key(WXK_ESCAPE);
        EXPECT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << name << " stays open";
    }
};

TEST_F(ListDialogs, DeviceControlPanelOpensAndCloses) {
    OpenAndClose(MainFrame::ID_TOOL_CONTROL, ById(DeviceNodeChoose::kWindowId), "device-control-panel");
}

TEST_F(ListDialogs, GroupPanelOpensAndCloses) {
    OpenAndClose(MainFrame::ID_TOOL_OPEN_GRP, ById(GroupDialog::ID_DIALOG), "group-panel");
}

}  // namespace
