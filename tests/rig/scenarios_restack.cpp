// SPDX-License-Identifier: MIT
// A covered control frame brought on top by its caption and dragged away, as a user does it: what
// it shows goes with it as it was.
#include <wx/window.h>
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "loudspeaker/ctrl_panel.h"
#include "loudspeaker/edit_dialog.h"
#include "model/node/devicenode.h"
#include "tests/rig/desktop_rig.h"

using namespace rig;

namespace {

class Restack : public TwoFrames {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TwoFrames::SetUp());
        // Frames open where they were last closed, by earlier scenarios too: the right one (on
        // top, opened last) is put out of the way, the left one near the desktop's corner, then
        // the right one over it as a cascade would open them.
        const wxRect area = OnUi([] { return Frame()->GetDesktop()->GetScreenRect(); });
        ASSERT_NO_FATAL_FAILURE(Place(kRight, wxPoint(area.GetRight() - 250, area.y + 10)));
        ASSERT_NO_FATAL_FAILURE(Place(kLeft, area.GetTopLeft() + wxPoint(20, 20)));
        // Closed and opened again there: a window never brought on top since it was made.
        const wxPoint close = OnUi([] {
            auto* child = static_cast<DesktopChild*>(ControlFrameOf(kLeft));
            const wxRect box = child->CloseBoxRect();
            return child->ClientToScreen(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
        });
        Click(close);
        ASSERT_TRUE(WaitUntil([] { return ControlFrameOf(kLeft) == nullptr; }, 5)) << "the close box did not close it";
        ASSERT_NO_FATAL_FAILURE(OpenControlFrame(kLeft));
        ASSERT_EQ(ChildRect(kLeft).GetPosition(), area.GetTopLeft() + wxPoint(20, 20));
        ASSERT_NO_FATAL_FAILURE(Place(kRight, area.GetTopLeft() + wxPoint(48, 48)));
        Picture("frames");
    }
    // Drags frame `node` by a point of its caption no other frame covers until its top left
    // corner stands at `to` (screen).
    void Place(int node, wxPoint to) {
        const wxRect r = ChildRect(node), other = ChildRect(node == kLeft ? kRight : kLeft);
        wxPoint grip(r.x + 12, r.y + 8);
        while (other.Contains(grip) && grip.x < r.GetRight() - 30) grip.x += 10;
        ASSERT_FALSE(other.Contains(grip)) << "the caption of " << node << " is covered";
        if (r.GetPosition() == to) return;
        Drag(grip, grip + (to - r.GetPosition()));
        ASSERT_TRUE(WaitUntil([node, to] { return ControlFrameOf(node)->GetScreenRect().GetPosition() == to; }, 5))
            << "frame " << node << " was not dragged to " << to.x << "," << to.y;
    }
};

// Bringing a frame on top puts its window on screen anew: its rows (the IN and OUT boxes) stay
// where they were laid out, and the drag moves every pixel of it by the same distance.
TEST_F(Restack, ACoveredFrameBroughtOnTopAndDraggedMovesWhole) {
    const wxRect lower = ChildRect(kLeft);
    wxPoint caption;
    ASSERT_NO_FATAL_FAILURE(ClickLowerCaption(&caption));
    EXPECT_TRUE(OnUi([] { return wxWindow::GetCapture() == nullptr; })) << "the click left the mouse captured";
    Picture("on-top");
    const wxImage before = Screen();

    const wxPoint by(500, 300);
    Drag(caption, caption + by);
    ASSERT_TRUE(WaitUntil([lower, by] { return ControlFrameOf(kLeft)->GetScreenRect().GetPosition() == lower.GetPosition() + by; }, 5))
        << "the drag did not move the frame by " << by.x << "," << by.y;
    Picture("dragged");
    const wxImage after = Screen();
    // Its level lights may change a little between the two looks.
    int moved = 0;
    for (int y = lower.y; y < lower.GetBottom(); ++y)
        for (int x = lower.x; x < lower.GetRight(); ++x) moved += Differ(before, wxPoint(x, y), after, wxPoint(x, y) + by);
    EXPECT_LT(moved, lower.width * lower.height / 100) << moved << " pixels of the frame changed on the way";
}

}  // namespace

namespace {
// A press held on the Edit button of the covered frame while the program turns, then released: the
// frame comes on top only after the release, and the click opens the edit dialog.
TEST_F(Restack, APressHeldOnACoveredFrameStillClicks) {
    const wxRect lower = ChildRect(kLeft);
    // The upper frame dragged right until it covers only the lower one's right part, beside its
    // Edit button.
    const int edge = OnUi([] { return Find(Inside(ControlFrame(kLeft), ById(LoudspeakerCtrlPanel::ID_EDIT)))->GetScreenRect().GetRight(); });
    ASSERT_NO_FATAL_FAILURE(Place(kRight, wxPoint(edge + 6, ChildRect(kRight).y)));
    const wxRect upper = ChildRect(kRight);
    ASSERT_TRUE(lower.Intersects(upper));
    const Match edit = Inside(ControlFrame(kLeft), ById(LoudspeakerCtrlPanel::ID_EDIT));
    const wxPoint at = CentreOf(edit);
    ASSERT_NE(at, wxDefaultPosition);
    ASSERT_FALSE(upper.Contains(at)) << "the Edit button is covered";
    // Where the upper frame covers the lower one, inside its caption and border (which turn
    // inactive).
    wxRect covered = lower.Intersect(upper);
    const int caption = DesktopChild::kCaptionHeight + 2 * DesktopChild::kBorder, border = DesktopChild::kBorder + 1;
    covered.y += caption;
    covered.height -= caption;
    covered.x += border;
    covered.width -= border;
    const auto changed = [covered](const wxImage& a, const wxImage& b) {
        int n = 0;
        for (int y = covered.y; y < covered.GetBottom(); ++y)
            for (int x = covered.x; x < covered.GetRight(); ++x) n += Differ(a, wxPoint(x, y), b, wxPoint(x, y));
        return n;
    };
    const wxImage before = Screen();
    Input([at](wxUIActionSimulator& s) {
        s.MouseMove(at);
        s.MouseDown();
    });
    ASSERT_TRUE(WaitUntil([] { return Frame()->GetDesktop()->GetActiveChild() == ControlFrameOf(kLeft); }, 5));
    Picture("pressed");   // waits until the painting has come to rest: the restack timer has run
    EXPECT_EQ(changed(before, Screen()), 0) << "the frame came on top while the button was held";
    Input([](wxUIActionSimulator& s) { s.MouseUp(); });
    EXPECT_TRUE(WaitUntil([] { return Find(OfClass<LoudspeakerEditDialog>()) != nullptr; }, 10)) << "the click was lost";
    Picture("released");
    EXPECT_GT(changed(before, Screen()), covered.height) << "the frame did not come on top";
    Key(WXK_ESCAPE);
}
}  // namespace
