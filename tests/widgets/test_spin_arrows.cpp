// SPDX-License-Identifier: MIT
#include <wx/spinbutt.h>
#include "tests/widgets/widget_fixture.h"
#include "widgets/zwxspinarrows.h"

using SpinArrowsTest = WidgetTest;

// Sends synthesized clicks to the arrows and records the spin events that arrive at the parent
// panel, where the handlers are bound, so the events have to propagate upwards.
TEST_F(SpinArrowsTest, UpperHalfStepsUpLowerHalfDownAndADisabledOneNothing) {
    auto* arrows = new zwxSpinArrows(panel, 10160, wxSize(15, 24));
    EXPECT_EQ(arrows->GetBestSize(), wxSize(15, 24));
    std::vector<wxEventType> got;
    panel->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent& e) { got.push_back(e.GetEventType()); EXPECT_EQ(e.GetId(), 10160); });
    panel->Bind(wxEVT_SPIN_DOWN, [&](wxSpinEvent& e) { got.push_back(e.GetEventType()); });
    // With a height of 24 the halves meet at 12: 11 is the last row that still steps up.
    for (int y : {3, 20, 11}) {
        wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 7, y, true), up = Mouse(wxEVT_LEFT_UP, 7, y);
        arrows->ProcessWindowEvent(down);
        arrows->ProcessWindowEvent(up);
    }
    EXPECT_EQ(got, (std::vector<wxEventType>{wxEVT_SPIN_UP, wxEVT_SPIN_DOWN, wxEVT_SPIN_UP})) << "they reach the parent";
    arrows->Disable();
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 7, 3, true);
    arrows->ProcessWindowEvent(down);
    // The count stays at the three earlier clicks.
    EXPECT_EQ(got.size(), 3u);
}
