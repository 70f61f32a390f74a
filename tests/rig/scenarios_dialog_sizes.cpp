// SPDX-License-Identifier: MIT
// A dialog opens at one size and place for the same kind of unit every time: each family's edit
// dialog, its setup properties and the print device dialog, opened five times by their keys.
#include <wx/toplevel.h>
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kNode = 5;

struct Unit {
    const char* type;   // as the simulator takes it
    const char* name;   // of the scenario
};

class DialogSizes : public Scenario, public ::testing::WithParamInterface<Unit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":" + GetParam().type + ",name=Stage"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    // Opens the dialog `dialog` by `key` five times, closing it by `closeKey`: each opening at
    // the place and size of the first, once the window manager has framed it.
    void FiveTimes(const char* what, const Match& dialog, int key, int closeKey, int closeModifiers) {
        SCOPED_TRACE(what);
        wxRect first;
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            Key(key, wxMOD_CONTROL);
            ASSERT_TRUE(WaitUntil([dialog] {
                auto* d = dynamic_cast<wxTopLevelWindow*>(Find(dialog));
                return d && d->IsActive();
            }, 20)) << "no " << what << "\n" << DescribeWindows();
            // The window manager's moves and sizes after the show have come to rest.
            Screen();
            const wxRect shown = ScreenRect(dialog);
            if (round == 0) {
                first = shown;
                Picture(std::string(what) + "-first");
            } else {
                EXPECT_EQ(shown, first) << what << " opened at " << shown.x << "," << shown.y << " " << shown.width
                                        << " x " << shown.height << ", first at " << first.x << "," << first.y << " "
                                        << first.width << " x " << first.height;
            }
            Key(closeKey, closeModifiers);
            ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << what << " stays open";
        }
    }
};

const Match kEdit = OfClass<EditDialogBase>();

Match Titled(const wxString& title) {
    return [title](wxWindow* w) { return w->IsTopLevel() && w->GetLabel().Trim() == title; };
}

TEST_P(DialogSizes, EditSetupAndPrintDialogsOpenAlikeFiveTimes) {
    ASSERT_NO_FATAL_FAILURE(FiveTimes("edit", kEdit, 'E', WXK_ESCAPE, wxMOD_NONE));
    ASSERT_NO_FATAL_FAILURE(FiveTimes("print", Titled("Print device"), 'P', WXK_F4, wxMOD_ALT));
    // The loudspeakers' frame has no setup properties.
    if (std::string(GetParam().type).rfind("VORN", 0) != 0) {
        ASSERT_NO_FATAL_FAILURE(FiveTimes("setup", Titled("Setup Properties"), 'M', WXK_ESCAPE, wxMOD_NONE));
    }
}

INSTANTIATE_TEST_SUITE_P(Units, DialogSizes,
                         ::testing::Values(Unit{"65", "TQ530"}, Unit{"64", "TQ510"}, Unit{"71", "WM62"},
                                           Unit{"VORN-P03", "Satellite"}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.name); });

}  // namespace
