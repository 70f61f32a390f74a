// SPDX-License-Identifier: MIT
// A scrolled area that moves a pixel at a time (so that any control can be brought exactly into
// view) still scrolls by wx's usual step of lines for each wheel notch, not by pixels.
#pragma once

class wxScrolledWindow;

// `line` is the height of one line of the area's content; 0 takes the area's text height. The
// windows already inside the area scroll it too, whatever they would do with the wheel.
void ScrollByLinesOnWheel(wxScrolledWindow* area, int line = 0);
