// SPDX-License-Identifier: MIT
// Control frames on the main frame's desktop as a user meets them (two overlapping frames, the
// lower one clicked by its caption, the other dragged away), and values typed into their units'
// windows.
#include <wx/dcmemory.h>
#include "app/desktop_area.h"
#include <wx/textctrl.h>
#include "tests/rig/desktop_rig.h"
#include "tests/rig/loudspeaker_rig.h"
#include "loudspeaker/properties_dialog.h"
#include "app/main_frame.h"

using namespace rig;

namespace {

// The desktop's own background as the screen would show it where no frame covers it.
wxImage DesktopBackground(wxPoint* origin) {
    return OnUi([origin] {
        DesktopArea* area = Frame()->GetDesktop();
        const wxSize size = area->GetClientSize();
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            area->PaintBackground(dc, size);
        }
        *origin = area->ClientToScreen(wxPoint(0, 0));
        return bitmap.ConvertToImage();
    });
}

class Desktop : public TwoFrames {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwoFrames::SetUp());
        Picture("frames");
    }
};

// The lower frame clicked by its caption comes fully on top: once the other one is dragged clear
// (by the strip of caption left beside the active one) it looks as it did, and where the other
// one stood the bare desktop shows.
TEST_F(Desktop, ClickedFrameComesOnTopAndADragLeavesNoStalePaint) {
    const wxRect lower = ChildRect(kLeft), upper = ChildRect(kRight);
    wxPoint caption;
    ASSERT_NO_FATAL_FAILURE(ClickLowerCaption(&caption));
    Picture("lower-activated");
    const wxImage onTop = Screen();

    const int closeBox = OnUi([] {
        auto* child = static_cast<DesktopChild*>(ControlFrameOf(kRight));
        return child->ClientToScreen(child->CloseBoxRect().GetPosition()).x;
    });
    const wxPoint from((lower.GetRight() + 1 + closeBox) / 2, upper.y + 8);
    ASSERT_GT(from.x, lower.GetRight());
    ASSERT_LT(from.x, closeBox);
    const wxPoint to = from + wxPoint(lower.GetRight() - upper.x + 20, 0);
    Drag(from, to);
    ASSERT_TRUE(WaitUntil([to] { return ControlFrameOf(kRight)->GetScreenRect().Contains(to); }, 5))
        << "the drag did not move the frame";
    Picture("dragged-clear");
    const wxImage after = Screen();
    const wxRect moved = ChildRect(kRight);
    ASSERT_FALSE(moved.Intersects(lower)) << "the frame was not dragged clear";

    // Its content, inside the caption and border (the drag made the other frame the active one);
    // its level lights may change a little between the two looks.
    constexpr int kEdge = DesktopChild::kBorder;
    int covered = 0;
    for (int y = lower.y + kEdge + DesktopChild::kCaptionHeight; y < lower.GetBottom() - kEdge; ++y)
        for (int x = lower.x + kEdge; x < lower.GetRight() - kEdge; ++x)
            covered += Differ(onTop, wxPoint(x, y), after, wxPoint(x, y));
    EXPECT_LT(covered, lower.width * lower.height / 100)
        << covered << " pixels of the active frame changed when the other frame left: it was drawn over it";

    // Where the other frame stood and no frame stands now, the desktop shows its background.
    wxPoint origin;
    const wxImage background = DesktopBackground(&origin);
    int stale = 0;
    for (int y = upper.y; y < upper.GetBottom(); ++y)
        for (int x = upper.x; x < upper.GetRight(); ++x) {
            const wxPoint p(x, y);
            if (lower.Contains(p) || moved.Contains(p)) continue;
            const wxPoint b = p - origin;
            if (b.x < 0 || b.y < 0 || b.x >= background.GetWidth() || b.y >= background.GetHeight()) continue;
            stale += Differ(after, p, background, b);
        }
    EXPECT_EQ(stale, 0) << "stale paint left where the dragged frame stood";
}

// A level typed into its field and Enter pressed: the unit holds it. The input level counts
// from -30 dB in steps of 0.2 dB, so -6 dB is step 120 (0 dB, where it starts, is 150).
TEST_F(LoudspeakerScenario, TypedInputLevelAndEnterReachTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenEdit());
    ASSERT_NO_FATAL_FAILURE(ClickTab("In/Out"));
    const Match field = Inside(IsEditDialog(), ById(20808));
    ASSERT_TRUE(Click(field)) << DescribeWindows();
    ASSERT_TRUE(TakesFocus(field)) << "the field took no focus";
    Key(WXK_END);
    for (int i = 0; i < 12; ++i) Key(WXK_BACK);
    Type("-6");
    ASSERT_TRUE(WaitUntil([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue() == "-6"; }, 5))
        << "[" << OnUi([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue(); }) << "]";
    sim->Watch();
    Key(WXK_RETURN);
    const Sim::Write w = sim->WaitWrite();
    ASSERT_GE(w.page, 0) << "Enter wrote nothing to the unit\n" << sim->Transcript();
    long held = -1;
    EXPECT_TRUE(WaitUntil([&] { return (held = sim->Get(kUnit, w.page, w.reg)) == 120; }, 10)) << held;
    EXPECT_TRUE(WaitUntil([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue().StartsWith("-6.0"); }, 5))
        << "the field shows [" << OnUi([field] { return static_cast<wxTextCtrl*>(Find(field))->GetValue(); }) << "]";
    Picture("typed-level");
}

// The properties dialog (Ctrl+M on the unit's frame): a name typed and Enter, the unit has it.
TEST_F(LoudspeakerScenario, PropertiesDialogRenamesTheUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    Key('m', wxMOD_CONTROL);
    const Match dialog = ById(VornModifyDevicePropertiesDialog::ID_DIALOG);
    ASSERT_TRUE(WaitUntil([dialog] { return Find(dialog) != nullptr; }, 10)) << "Ctrl+M opened nothing";
    Picture("properties");
    const Match name = Inside(dialog, ById(VornModifyDevicePropertiesDialog::ID_NAME));
    ASSERT_TRUE(Click(name));
    ASSERT_TRUE(TakesFocus(name)) << "the name took no focus";
    Key(WXK_END);
    for (int i = 0; i < 12; ++i) Key(WXK_BACK);
    Type("Stage Left");
    ASSERT_TRUE(WaitUntil([name] { return static_cast<wxTextCtrl*>(Find(name))->GetValue() == "Stage Left"; }, 5));
    Key(WXK_RETURN);
    // The name goes to the unit over the network: asked until the unit has it (the name field
    // holds 12 characters, padded with spaces).
    bool renamed = false;
    for (int ask = 0; ask < 10 && !renamed; ++ask) renamed = sim->Ask("list", "name \"Stage Left", 1) != "";
    EXPECT_TRUE(renamed) << sim->Transcript();
    Picture("renamed");
    Key(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(WaitUntil([dialog] { return Find(dialog) == nullptr; }, 10)) << "the dialog stays";
}

// Each kind of loudspeaker unit: its frame opens from the tree, Edit opens its dialog, and every
// tab of it takes a click.
struct Unit {
    const char* device;
    const char* kind;
};

class LoudspeakerKind : public Scenario, public ::testing::WithParamInterface<Unit> {};

TEST_P(LoudspeakerKind, FrameAndEveryEditTabOpen) {
    ASSERT_NO_FATAL_FAILURE(StartDevices({std::string("1:") + GetParam().device}, kUnit));
    ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kUnit));
    Picture("frame");
    ASSERT_TRUE(Click(Inside(ControlFrame(kUnit), ById(LoudspeakerCtrlPanel::ID_EDIT))));
    ASSERT_TRUE(WaitUntil([] { return EditDialog() && EditDialog()->IsModal(); }, 20)) << "no edit dialog";
    Picture("edit");
    ASSERT_GT(TabTitles([] { return EditDialog()->GetNotebook(); }).size(), 1u);
    ClickEveryTab([] { return EditDialog()->GetNotebook(); });
}

INSTANTIATE_TEST_SUITE_P(Units, LoudspeakerKind,
                         ::testing::Values(Unit{"VORN-P03,name=Satellite", "Satellite"},
                                           Unit{"VORN-P06,name=Subwoofer", "Subwoofer"},
                                           Unit{"MX-A02,name=Merix", "Merix"}),
                         [](const ::testing::TestParamInfo<Unit>& info) { return std::string(info.param.kind); });

}  // namespace
