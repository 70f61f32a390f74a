// SPDX-License-Identifier: MIT
#include "panels/core/rtacore.h"

#include <algorithm>
#include <cmath>
#include <climits>

namespace panelcore {

namespace {

// Toward zero, kept inside the int range whatever the axes hold.
int Trunc(double v) {
    // NaN fails both comparisons and becomes 0. Infinities stop at half the int range, which
    // leaves room for the offset LayoutRta adds.
    if (!std::isfinite(v)) return v > 0 ? INT_MAX / 2 : (v < 0 ? INT_MIN / 2 : 0);
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(std::trunc(std::clamp(v, double(INT_MIN / 2), double(INT_MAX / 2))));
}

// A zero span gives 0 instead of a division by zero, so every level lands on zeroRow.
double RowsPerUnit(const RtaLayout& l, const RtaAxes& a) {
    const double span = a.yMax - a.yMin;
    return span != 0.0 ? l.height / span : 0.0;
}

}  // namespace

// Width and height may come from different labels: 30x10 and 20x14 give 34x16.
TextExtent LabelExtent(const std::vector<TextExtent>& labels) {
    TextExtent e;
    for (const TextExtent& t : labels) {
        e.width = std::max(e.width, t.width);
        e.height = std::max(e.height, t.height);
    }
    return {e.width + 4, e.height + 2};
}

double BandOctaves(int mode) {
    switch (mode) {
        case 0: return 1.0;
        case 1: return 2.0 / 3.0;
        case 2: return 1.0 / 3.0;
        case 3: return 1.0 / 6.0;
        case 4: return 1.0 / 20.0;
        default: return 0.0;
    }
}

RtaLayout LayoutRta(int w, int h, bool scales, TextExtent xl, TextExtent yl, const RtaAxes& a, int bandMode) {
    RtaLayout l;
    if (scales) {
        l.x = yl.width + 2;
        l.y = yl.height / 2;
        // Half the widest frequency label beyond the last tick stays inside the panel.
        l.width = w - yl.width - 2 - xl.width / 2;
        l.height = h - 2 * xl.height;
    } else {
        l = RtaLayout{2, 2, w - 6, h - 4};
    }
    l.origin = l.x;
    // Needs l.height and l.y, so it follows the rectangle. With height 200 and levels -1 to 1, a
    // unit is 100 rows and level 0 lies 100 rows below the top.
    l.zeroRow = Trunc(std::floor(RowsPerUnit(l, a) * a.yMax)) + l.y;
    // Half the band goes to each side of the centre. Mode 2 gives 2^(1/6), about 1.122, so a 1000
    // Hz bar runs from about 891 to 1122 Hz.
    l.rightFactor = std::pow(2.0, BandOctaves(bandMode) / 2.0);
    l.leftFactor = 1.0 / l.rightFactor;
    return l;
}

RtaPoint RtaToPixels(const RtaLayout& l, const RtaAxes& a, double x, double y) {
    RtaPoint p;
    const double decades = (a.xMin > 0 && a.xMax > 0) ? std::log10(a.xMax / a.xMin) : 0.0;
    p.x = l.origin;
    // On a 10 to 20000 Hz axis 400 pixels wide, 1000 Hz is 2 of 3.301 decades, so 242 pixels right
    // of the origin.
    if (x > 0 && a.xMin > 0 && decades != 0.0) p.x += Trunc(std::log10(x / a.xMin) / decades * l.width);
    p.y = l.zeroRow - Trunc(RowsPerUnit(l, a) * y);
    return p;
}

void RtaClampPoint(const RtaAxes& a, double& x, double& y) {
    x = x > a.xMax ? a.xMax : (x < a.xMin ? a.xMin : x);
    y = y > a.yMax ? a.yMax : (y < a.yMin ? a.yMin : y);
}

RtaBar RtaBarSpan(const RtaLayout& l, const RtaAxes& a, double f, double v) {
    const RtaPoint lo = RtaToPixels(l, a, f * l.leftFactor, v);
    const RtaPoint hi = RtaToPixels(l, a, f * l.rightFactor, a.yMin);
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace panelcore
