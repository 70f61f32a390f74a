// SPDX-License-Identifier: MIT
// What the X server shows in `area` (screen coordinates; empty: the whole screen), read from the
// server itself: wx's own screen copy can lag behind what it painted.
#pragma once
#include <string>
#include <wx/gdicmn.h>
#include <wx/image.h>

wxImage GrabServerScreen(wxRect area);

// Two areas of the screen compared once GTK has drawn them: what each showed last.
struct ScreenMatch {
    bool same = false;
    wxImage a, b;
    std::string Where() const;   // how many pixels differ, and the first of them
};
// Runs wx's loop, its drawing sent to the server, until `a` and `b` (screen coordinates,
// of one size) show the same or `seconds` pass: a window's first paint, or a fade of the theme,
// can take long on a busy machine.
ScreenMatch WaitUntilSameOnScreen(const wxRect& a, const wxRect& b, double seconds = 20);
