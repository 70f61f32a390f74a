// SPDX-License-Identifier: MIT
// The focus shown on a control the program draws, in a ring that reads on any ground: an
// arrow key then changes what the user can see has the focus.
#pragma once
class wxDC;
class wxRect;
class wxWindow;

namespace zwxfocus {

// The theme's focus ring just inside `window`'s edge, when it has the focus; last in a paint.
void Mark(wxWindow& window, wxDC& dc);
// The same just inside `area` of the window, for a window that draws its control in a part of it.
void Mark(wxWindow& window, wxDC& dc, const wxRect& area);

// Redraws `window` as it gains and loses the focus (the event goes on to its other handlers).
void RedrawOnFocus(wxWindow& window);

}  // namespace zwxfocus
