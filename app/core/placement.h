// SPDX-License-Identifier: MIT
// Where and how large a dialog opens, without a window: its client area from what its content
// needs and the least size it was given, within the screen once the window manager has framed
// it, and a place centred on the window it belongs to that keeps it on the screen.
#pragma once

namespace zplace {

struct Size {
    int w = 0, h = 0;
};
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame a window manager adds, assumed while wx cannot tell it yet (GTK knows it
// only after a first window has been shown).
constexpr Size kFrameAllowance{16, 48};

// The frame to reckon with: the one wx reports, or the allowance while it reports none.
Size FrameOf(Size reported);

// The client area to give: what the content needs, at least `least` (an outer size) less the
// frame, and no more than the screen's work area less the frame.
Size ClientSize(Size content, Size least, Size frame, Rect screen);

// `r` moved as little as needed to lie within `screen`; its top-left corner stays on the screen
// even when it is larger.
Rect Inside(Rect r, Rect screen);

// The outer rectangle of a window of `outer` size centred on `owner`, kept Inside `screen`.
Rect CentredOn(Rect owner, Size outer, Rect screen);

// How far a view `view` long must scroll (pixels, negative back) to show whole a span starting
// at `start` in it, `length` long: as little as needed; a span longer than the view shows from
// its start.
int RevealShift(int start, int length, int view);

}  // namespace zplace
