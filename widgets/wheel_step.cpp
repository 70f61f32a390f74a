// SPDX-License-Identifier: MIT
#include "widgets/wheel_step.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <wx/scrolwin.h>

namespace {

// Every window inside the area hands the wheel to it: a list box or a value field under the
// pointer would otherwise take the turn as a change of its value.
void HandOn(wxWindow* w, const std::function<void(wxMouseEvent&)>& scroll) {
    for (wxWindow* child : w->GetChildren()) {
        child->Bind(wxEVT_MOUSEWHEEL, scroll);
        HandOn(child, scroll);
    }
}

}  // namespace

void ScrollByLinesOnWheel(wxScrolledWindow* area, int line) {
    // Smooth-scrolling devices send parts of a notch: they are summed until a whole one is there.
    auto pending = std::make_shared<int>(0);
    const std::function<void(wxMouseEvent&)> scroll = [area, line, pending](wxMouseEvent& e) {
        const int delta = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : 120;
        *pending += e.GetWheelRotation();
        const int notches = *pending / delta;
        if (notches == 0) return;
        *pending -= notches * delta;
        const bool vertical = e.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
        const int lineHeight = line > 0 ? line : area->GetCharHeight() * 5 / 4;
        // A positive turn is up, or right on a horizontal wheel.
        const int pixels = (vertical ? -notches : notches) * e.GetLinesPerAction() * lineHeight;
        int unitX = 0, unitY = 0, x = 0, y = 0;
        area->GetScrollPixelsPerUnit(&unitX, &unitY);
        area->GetViewStart(&x, &y);
        if (vertical && unitY > 0) area->Scroll(-1, std::max(0, y + pixels / unitY));
        else if (!vertical && unitX > 0) area->Scroll(std::max(0, x + pixels / unitX), -1);
    };
    area->Bind(wxEVT_MOUSEWHEEL, scroll);
    HandOn(area, scroll);
}
