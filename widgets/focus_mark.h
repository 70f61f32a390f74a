// The focus shown on a control the program draws, as the theme shows it on its own controls: an
// arrow key then changes what the user can see has the focus.
#pragma once
class wxDC;
class wxWindow;

namespace zwxfocus {

// The theme's focus ring just inside `window`'s edge, when it has the focus; last in a paint.
void Mark(wxWindow& window, wxDC& dc);

// Redraws `window` as it gains and loses the focus (the event goes on to its other handlers).
void RedrawOnFocus(wxWindow& window);

}  // namespace zwxfocus
