// SPDX-License-Identifier: MIT
// A theme switched while the program runs (as the desktop's settings daemon switches it): every
// window follows it, and nothing else changes: the page an edit dialog shows stays.
#include <wx/aui/auibook.h>
#include <wx/aui/auibar.h>
#include "app/edit_dialog_base.h"
#include "app/main_frame.h"
#include "tests/rig/rig.h"

using namespace rig;

namespace {

constexpr int kNode = 4;

const Match kDialog = OfClass<EditDialogBase>();
EditDialogBase* Dialog() { return dynamic_cast<EditDialogBase*>(Find(kDialog)); }

// The tool bar's row shows one colour: beside its last tool as under its tools.
std::string ToolRowTwoTone() {
    const wxRect bar = OnUi([] { return Frame()->GetToolBarPtr()->GetScreenRect(); });
    const wxRect frame = ScreenRect([](wxWindow* w) { return w == Frame(); });
    const wxImage row = Screen(wxRect(frame.x, bar.y, frame.width, bar.height));
    const wxPoint under(bar.GetRight() - frame.x - 2, 2), beside(bar.GetRight() - frame.x + 20, 2);
    if (beside.x >= row.GetWidth()) return "";
    if (!Differ(row, under, row, beside)) return "";
    return wxString::Format("under the tools %d,%d,%d, beside them %d,%d,%d", row.GetRed(under.x, under.y),
                            row.GetGreen(under.x, under.y), row.GetBlue(under.x, under.y), row.GetRed(beside.x, beside.y),
                            row.GetGreen(beside.x, beside.y), row.GetBlue(beside.x, beside.y))
        .ToStdString();
}

class ThemeSwitch : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({std::to_string(kNode) + ":VORN-P04,name=Sub"}, kNode));
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kNode));
    }
    void TearDown() override {
        if (!m_was.name.empty()) SwitchTheme(m_was);
        Scenario::TearDown();
    }
    Theme m_was;
};

TEST_F(ThemeSwitch, ToDarkAndBackKeepsTheShownPage) {
    Key('E', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([] { return Dialog() && Dialog()->IsModal(); }, 20)) << "no edit dialog";
    ASSERT_TRUE(WaitUntil([] { return Dialog()->GetNotebook()->GetSelection() == 0; }, 10));
    // The focus in the page, as the user left it.
    Key(WXK_TAB);
    Key(WXK_TAB);
    Picture("light");
    EXPECT_EQ(ToolRowTwoTone(), "") << "as the program started";
    m_was = SwitchTheme({"Adwaita", true});
    Picture("dark");
    EXPECT_EQ(ToolRowTwoTone(), "") << "in the dark theme";
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    SwitchTheme(m_was);
    m_was = Theme();
    Picture("light-again");
    EXPECT_EQ(ToolRowTwoTone(), "") << "back in the light theme";
    EXPECT_EQ(OnUi([] { return Dialog()->GetNotebook()->GetSelection(); }), 0) << "the theme change turned the page";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return Dialog() == nullptr; }, 10));
}

}  // namespace
