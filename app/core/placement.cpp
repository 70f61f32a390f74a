// SPDX-License-Identifier: MIT
#include "app/core/placement.h"
#include <algorithm>

namespace zplace {

// One side above zero is enough to take the report as it stands, so 0 by 30 is not replaced.
Size FrameOf(Size reported) { return reported.w > 0 || reported.h > 0 ? reported : kFrameAllowance; }

Size ClientSize(Size content, Size least, Size frame, Rect screen) {
    Size s{std::max(content.w, least.w - frame.w), std::max(content.h, least.h - frame.h)};
    // The lower bound of 1 is applied last, so a frame larger than the screen still leaves a
    // positive size.
    s.w = std::max(1, std::min(s.w, screen.w - frame.w));
    s.h = std::max(1, std::min(s.h, screen.h - frame.h));
    return s;
}

namespace {

int Within(int start, int length, int lo, int span) {
    // The near edge is corrected last and wins: lo 0, span 100, length 150 and start 20 give -50,
    // then 0.
    start = std::min(start, lo + span - length);
    return std::max(start, lo);
}

}  // namespace

Rect Inside(Rect r, Rect screen) {
    r.x = Within(r.x, r.w, screen.x, screen.w);
    r.y = Within(r.y, r.h, screen.y, screen.h);
    return r;
}

Rect CentredOn(Rect owner, Size outer, Rect screen) {
    return Inside({owner.x + (owner.w - outer.w) / 2, owner.y + (owner.h - outer.h) / 2, outer.w, outer.h}, screen);
}

int RevealShift(int start, int length, int view) {
    if (start < 0 || length > view) return start;
    const int end = start + length;
    return end > view ? end - view : 0;
}

}  // namespace zplace
