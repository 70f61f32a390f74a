// A covered control frame brought on top by its caption and dragged away, as a user does it: what
// it shows goes with it as it was.
#include <wx/window.h>
#include "tests/rig/rig.h"
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "model/devicenode.h"

using namespace rig;

namespace {

constexpr int kLeft = 1, kRight = 2;

wxRect ChildRect(int node) {
    return OnUi([node] { return ControlFrameOf(node)->GetScreenRect(); });
}

class Restack : public Scenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartDevices({"1:VORN-P01,name=Main Left", "2:VORN-P01,name=Main Right"}, kRight));
        ASSERT_TRUE(WaitUntil(
            [] {
                auto* n = Frame()->Devices().FindNode(kLeft);
                return n && !n->GetDeviceName().empty();
            },
            30));
        for (int node : {kLeft, kRight}) ASSERT_NO_FATAL_FAILURE(OpenControlFrame(node));
        Picture("frames");
    }
};

// Bringing a frame on top puts its window on screen anew: its rows (the IN and OUT boxes) stay
// where they were laid out, and the drag moves every pixel of it by the same distance.
TEST_F(Restack, ACoveredFrameBroughtOnTopAndDraggedMovesWhole) {
    const wxRect lower = ChildRect(kLeft), upper = ChildRect(kRight);
    ASSERT_TRUE(lower.Intersects(upper)) << "the frames opened apart: nothing to bring on top";
    const wxPoint caption(lower.x + 40, lower.y + 8);
    ASSERT_FALSE(upper.Contains(caption)) << "the lower caption is covered";
    Click(caption);
    ASSERT_TRUE(WaitUntil([] { return Frame()->GetDesktop()->GetActiveChild() == ControlFrameOf(kLeft); }, 5))
        << "the caption click did not activate the frame";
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
