// SPDX-License-Identifier: MIT
#include "widgets/click_follow.h"

#include <utility>
#include <wx/window.h>

// One handler, bound to six mouse events, works out hover from the pointer's place and a press
// from button down to button up. The mouse is captured meanwhile, so a release outside the window
// still arrives and ends the press without `act`. The handlers keep `this`, so the object has to
// live as long as the window can send events.
void ClickFollow::Attach(wxWindow* window, std::function<void()> press, std::function<void()> act) {
    auto follow = [this, window, press = std::move(press), act = std::move(act)](wxMouseEvent& e) {
        const wxEventType t = e.GetEventType();
        const bool over = t != wxEVT_LEAVE_WINDOW && wxRect(window->GetClientSize()).Contains(e.GetPosition());
        if (over != m_hover) {
            m_hover = over;
            window->Refresh();
        }
        if (window->IsEnabled() && over && (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK)) {
            press();
            m_pressed = true;
            if (!window->HasCapture()) window->CaptureMouse();
            window->Refresh();
        } else if (t == wxEVT_LEFT_UP && m_pressed) {
            m_pressed = false;
            if (window->HasCapture()) window->ReleaseMouse();
            if (over) act();
            window->Refresh();
        }
        // Button events stop here, so wx's own handling of a click does not follow.
        e.Skip(t == wxEVT_ENTER_WINDOW || t == wxEVT_LEAVE_WINDOW || t == wxEVT_MOTION);
    };
    for (const wxEventTypeTag<wxMouseEvent>& t :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        window->Bind(t, follow);
    // Once the capture is lost the release may never arrive, so the press ends here without
    // acting.
    window->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this, window](wxMouseCaptureLostEvent&) {
        m_pressed = false;
        window->Refresh();
    });
}
