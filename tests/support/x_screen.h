// SPDX-License-Identifier: MIT
// What the X server shows in `area` (screen coordinates; empty: the whole screen), read from the
// server itself: GTK's own screen copy can lag behind what it painted.
#pragma once
#include <functional>
#include <string>
#include <wx/gdicmn.h>
#include <wx/image.h>

wxImage GrabServerScreen(wxRect area);

// Two areas of the screen compared once wx has drawn them: what each showed last.
struct ScreenMatch {
    bool same = false;
    wxImage a, b;
    std::string Where() const;   // how many pixels differ, and the first of them
};
// Runs wx's loop, its drawing sent to the server, until `a` and `b` (screen coordinates,
// of one size) show the same (or pictures `alike` finds alike) or `seconds` pass: a window's first
// paint, or a fade of the theme, can take long on a busy machine.
using ImagesAlike = std::function<bool(const wxImage& a, const wxImage& b)>;
ScreenMatch WaitUntilSameOnScreen(const wxRect& a, const wxRect& b, double seconds = 20, const ImagesAlike& alike = {});
// ... until what `area` shows passes `done`, or `seconds` pass; what it showed last.
wxImage WaitUntilShownOnScreen(const wxRect& area, const std::function<bool(const wxImage&)>& done, double seconds = 20);
