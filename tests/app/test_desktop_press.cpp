// SPDX-License-Identifier: MIT
// The desktop's windows under presses and the focus. A press on a window that is not on top
// brings it on top only once the program has handled the release: the pointer itself may say
// released while the release still waits in our queue, and taking the window out from under it
// then loses the click. A window that closes with the focus hands it on.
#include <gtk/gtk.h>
#include <functional>
#include <wx/button.h>
#include <wx/time.h>
#include "app/desktop_area.h"
#include "frame_fixture.h"

using namespace kframe;

namespace {

// Whether GTK draws `child` last among its siblings.
bool DrawnLast(DesktopChild* child) {
    GtkWidget* own = child->GetHandle();
    GList* all = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(own)));
    const bool last = all && g_list_last(all)->data == own;
    g_list_free(all);
    return last;
}

void Send(wxWindow* target, wxEventType type, bool leftDown) {
    wxMouseEvent e(type);
    e.SetEventObject(target);
    e.SetId(target->GetId());
    e.SetPosition(wxPoint(5, 5));
    e.SetLeftDown(leftDown);
    target->HandleWindowEvent(e);
}

}  // namespace

TEST_F(FrameTest, APressHeldInTheProgramHoldsTheRestackUntilItsRelease) {
    Build();
    frame->Show();
    DesktopArea* area = frame->GetDesktop();
    auto* lower = new DesktopChild(area, wxID_ANY, "Lower", wxPoint(10, 10), wxSize(160, 80));
    auto* upper = new DesktopChild(area, wxID_ANY, "Upper", wxPoint(40, 40), wxSize(160, 80));
    auto* key = new wxWindow(lower->GetContent(), wxID_ANY, wxPoint(4, 4), wxSize(40, 20));
    upper->MakeActive();
    area->RestackWhenFree();
    ASSERT_TRUE(DrawnLast(upper));
    // The pointer here holds no button: only what the program has seen can hold the restack.
    ASSERT_FALSE(wxGetMouseState().LeftIsDown());

    Send(key, wxEVT_LEFT_DOWN, true);
    EXPECT_TRUE(lower->IsActiveChild()) << "the press did not activate its window";
    area->RestackWhenFree();
    EXPECT_FALSE(DrawnLast(lower)) << "restacked between the press and its release";
    Send(key, wxEVT_LEFT_UP, false);
    area->RestackWhenFree();
    EXPECT_TRUE(DrawnLast(lower)) << "not on top after the release";

    // A release the program never sees (a menu's grab took it) holds nothing past the next
    // event that shows no button down.
    Send(upper->GetContent(), wxEVT_LEFT_DOWN, true);
    ASSERT_TRUE(upper->IsActiveChild());
    area->RestackWhenFree();
    EXPECT_FALSE(DrawnLast(upper));
    Send(upper->GetContent(), wxEVT_MOTION, false);
    area->RestackWhenFree();
    EXPECT_TRUE(DrawnLast(upper)) << "a lost release held the restack";
}

namespace {
// Pumps until `done` holds, for at most five seconds.
bool PumpFor(const std::function<bool()>& done) {
    const wxLongLong end = wxGetLocalTimeMillis() + 5000;
    while (!done() && wxGetLocalTimeMillis() < end) {
        Pump();
        wxMilliSleep(10);
    }
    return done();
}
}  // namespace

// A window closed while the keys go to it hands them on: to the window that takes over, and with
// none left to the tree, never to nothing.
TEST_F(FrameTest, AWindowClosedWithTheFocusHandsItOnToTheNextAndLastToTheTree) {
    Build();
    frame->Show();
    frame->Raise();
    DesktopArea* area = frame->GetDesktop();
    auto* lower = new DesktopChild(area, wxID_ANY, "Lower", wxPoint(10, 10), wxSize(160, 80));
    auto* upper = new DesktopChild(area, wxID_ANY, "Upper", wxPoint(40, 40), wxSize(160, 80));
    auto* lowerKey = new wxButton(lower->GetContent(), wxID_ANY, "L", wxPoint(4, 4));
    auto* upperKey = new wxButton(upper->GetContent(), wxID_ANY, "U", wxPoint(4, 4));
    upperKey->SetFocus();
    ASSERT_TRUE(PumpFor([&] { return wxWindow::FindFocus() == upperKey; })) << "the display gave no focus";

    upper->Close();
    EXPECT_TRUE(PumpFor([&] { return wxWindow::FindFocus() == lowerKey; })) << "the focus went with the window";
    EXPECT_TRUE(lower->IsActiveChild());
    lower->Close();
    EXPECT_TRUE(PumpFor([&] { return wxWindow::FindFocus() == frame->GetTree(); })) << "the last window took the focus with it";
}
