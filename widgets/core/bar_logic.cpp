// SPDX-License-Identifier: MIT
#include "widgets/core/bar_logic.h"

#include <algorithm>

namespace zwxcore {

// Places the segments of a bar from its style bits and keeps which of them are lit. Levels count
// from 1 and segments from 0, so level a ends at segment a - 1 and level 0 is dark. SetLevel
// changes only what differs from the level stored by the call before, while SetCentreLevel clears
// the column, draws it anew and leaves the stored level alone.
BarGeometry ComputeBarGeometry(long style, int n, int w, int h) {
    BarGeometry g;
    g.orientation = kBarUp;
    for (int bit : {kBarUp, kBarDown, kBarRight, kBarLeft}) {
        if (style & bit) {
            g.orientation = bit;
            break;
        }
    }
    const bool vertical = g.orientation == kBarUp || g.orientation == kBarDown;
    g.width = vertical ? w : n * w;
    g.height = vertical ? n * h : h;
    switch (g.orientation) {
    // Upwards, segment 0 lies lowest: 10 segments 5 high put it at y 45 and the next at 40.
    case kBarUp: g.originY = (n - 1) * h; g.stepY = -h; break;
    case kBarDown: g.stepY = h; break;
    case kBarRight: g.stepX = w; break;
    default: g.originX = (n - 1) * w; g.stepX = -w; break;
    }
    return g;
}

BarLogic::BarLogic(int segments) : count_(std::clamp(segments, 1, kMaxSegments)) {}

unsigned BarLogic::LitMask() const {
    unsigned mask = 0;
    for (int i = 0; i < count_; ++i)
        if (lit_[i]) mask |= 1u << i;
    return mask;
}

bool BarLogic::SetColours(const int* codes, int count) {
    // A list longer than the bar is ignored whole; a shorter one colours the first segments.
    if (count <= count_)
        for (int i = 0; i < count; ++i) colour_[i] = std::clamp(codes[i], 0, kSegmentColours - 1);
    return true;
}

bool BarLogic::SetSegmentLit(bool lit, int index) {
    if (index >= 0 && index < count_) lit_[index] = lit;
    return true;
}

void BarLogic::LightRange(int from, int to, bool lit) {
    for (int i = std::max(from, 0); i < std::min(to, count_); ++i) lit_[i] = lit;
}

bool BarLogic::SetLevel(int a) {
    if (a < 0 || a > count_) return false;
    if (a == 0) {
        LightRange(0, count_, false);
    } else if (mode_ == 1 || mode_ == 2) {
        // From level 3 to 6 segments 3..5 light up; from 6 back to 3 the same ones go dark.
        const int p = level_;
        if (p < a) LightRange(p, a, true);
        else if (p > a) LightRange(a, p, false);
        else lit_[a - 1] = true;
    } else {
        if (level_ >= 1 && level_ <= count_) lit_[level_ - 1] = false;
        lit_[a - 1] = true;
    }
    level_ = a;
    return true;
}

bool BarLogic::SetCentreLevel(int a) {
    if (mode_ != 2) return true;
    if (a < 0 || a > count_) return false;
    // Eight segments split at 4: level 2 lights segments 1..3, level 6 lights 4 and 5.
    const int c = count_ / 2;
    LightRange(0, count_, false);
    if (a >= 1 && a <= c) LightRange(a - 1, c, true);
    else if (a > c) LightRange(c, a, true);
    return true;
}

}  // namespace zwxcore
