// SPDX-License-Identifier: MIT
// What the loudspeaker scenarios share: one satellite found and named, its control frame, its
// edit dialog opened by real clicks and a tab of it clicked.
#pragma once
#include <string>
#include <vector>
#include "app/main_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "model/node/devicenode.h"
#include "tests/rig/rig.h"

namespace rig {

constexpr int kUnit = 1;

inline Match IsEditDialog() {
    return [](wxWindow* w) { return dynamic_cast<LoudspeakerEditDialog*>(w) != nullptr; };
}

inline LoudspeakerEditDialog* EditDialog() { return dynamic_cast<LoudspeakerEditDialog*>(Find(IsEditDialog())); }

class LoudspeakerScenario : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left"}, kUnit));
        Picture("found");
    }
    // Control frame, then its Edit button: the edit dialog runs.
    void OpenEdit() {
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
        ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(LoudspeakerCtrlPanel::ID_EDIT))));
        ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
        Picture("edit");
    }
    std::vector<wxString> Tabs() {
        return TabTitles([] { return EditDialog()->GetNotebook(); });
    }
    // Clicks the tab titled `title` and waits until its page is the one shown.
    void ClickTab(const wxString& title) {
        rig::ClickTab([] { return EditDialog()->GetNotebook(); }, title);
    }
};

}  // namespace rig
