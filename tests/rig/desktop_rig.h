// SPDX-License-Identifier: MIT
// What the desktop scenarios share: two satellites found and named, the control frame of each
// open on the main frame's desktop.
#pragma once
#include "app/desktop_area.h"
#include "app/main_frame.h"
#include "model/node/devicenode.h"
#include "tests/rig/rig.h"

namespace rig {

constexpr int kLeft = 1, kRight = 2;

inline wxRect ChildRect(int node) {
    return OnUi([node] { return ControlFrameOf(node)->GetScreenRect(); });
}

class TwoFrames : public Scenario {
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
    }
    // Clicks the caption of the left frame, which the right one covers in part, where it is bare
    // (`at`); it becomes the active frame.
    void ClickLowerCaption(wxPoint* at) {
        const wxRect lower = ChildRect(kLeft), upper = ChildRect(kRight);
        ASSERT_TRUE(lower.Intersects(upper)) << "the frames opened apart: nothing is covered";
        *at = wxPoint(lower.x + 40, lower.y + 8);
        ASSERT_FALSE(upper.Contains(*at)) << "the lower caption is covered";
        Click(*at);
        ASSERT_TRUE(WaitUntil([] { return Frame()->GetDesktop()->GetActiveChild() == ControlFrameOf(kLeft); }, 5))
            << "the caption click did not activate the frame";
    }
};

}  // namespace rig
