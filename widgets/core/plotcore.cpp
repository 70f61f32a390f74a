// SPDX-License-Identifier: MIT
#include "widgets/core/plotcore.h"
#include <climits>
#include <cmath>

namespace {

// Far outside any window, well inside what a device context takes: lines to such a point
// are cut at the plot rectangle all the same.
constexpr double kPixelLimit = 1.0e6;

// On failure `out` keeps its old value, which OriginRow relies on for its fallback. The limits are
// applied before the cast because converting a double that does not fit an int is undefined.
bool ToPixel(double offset, int base, int& out) {
    if (!std::isfinite(offset)) return false;
    if (offset > kPixelLimit) offset = kPixelLimit;
    if (offset < -kPixelLimit) offset = -kPixelLimit;
    out = base + int(offset);
    return true;
}

// Truncated toward zero; nothing beyond what a long holds.
long ToLong(double v) {
    if (std::isnan(v)) return 0;
    // The comparison is >= because LONG_MAX may round up when made a double, and that rounded
    // value would no longer fit a long.
    if (v >= double(LONG_MAX)) return LONG_MAX;
    if (v <= double(LONG_MIN)) return LONG_MIN;
    return long(v);
}

// The row of the value 0 on a vertical axis.
int OriginRow(const zwxPlotRect& plot, const zwxPlotAxis& axis) {
    // The distance of 0 below the plot's top: height 200 with a range of -10 to 30 gives 200 / 40
    // * 30 = 150. An empty range gives no finite row, and the origin then stays at the plot's top.
    const double row = std::floor(double(plot.height) / (axis.maximum - axis.minimum) * axis.maximum);
    int y = plot.y;
    ToPixel(std::trunc(row), plot.y, y);
    return y;
}

double Clamp(double v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

}  // namespace

zwxPlotExtent zwxPlotCore::LabelExtent(const std::vector<wxString>& labels,
                                       const std::function<zwxPlotExtent(const wxString&)>& measure) {
    zwxPlotExtent e;
    for (const wxString& s : labels) {
        if (s.empty()) continue;
        const zwxPlotExtent t = measure(s);
        if (t.width > e.width) e.width = t.width;
        if (t.height > e.height) e.height = t.height;
    }
    return {e.width + 2, e.height + 2};
}

void zwxPlotCore::Layout(int w, int h, zwxPlotExtent xl, zwxPlotExtent ll, zwxPlotExtent rl) {
    clientWidth = w;
    clientHeight = h;
    xExtent = xl;
    leftExtent = ll;
    rightExtent = rl;
    // With a client height of 300 and labels 16 high, the plot starts at row 8 and is 268 high,
    // which leaves 24 rows below it for the x labels.
    if (axesShown) {
        plot.x = ll.width;
        plot.y = ll.height / 2;
        plot.width = w - ll.width - (rightAxisMode != 0 ? rl.width : 0);
        plot.height = h - 2 * xl.height;
    } else {
        plot = {2, 2, w - 4, h - 4};
    }
    // The origins are computed from the plot rectangle and the axis ranges, so a change to either
    // needs another Layout before MapLeft, MapRight or LeftAt is used.
    leftOrigin = {plot.x, OriginRow(plot, left)};
    rightOrigin = {plot.x, OriginRow(plot, right)};
}

bool zwxPlotCore::MapX(double v, int& px) const {
    if (xAxisType == 0) {
        // Written as !(v > 0.0) so that NaN is refused along with zero and negative values.
        if (!(v > 0.0) || !(x.minimum > 0.0)) return false;
        const double decades = std::log10(x.maximum / x.minimum);
        if (!std::isfinite(decades) || decades == 0.0) return false;
        // The share of the axis is counted in decades: from 10 to 1000 there are two, so 100 lands
        // halfway across the plot.
        return ToPixel(std::trunc(std::log10(v / x.minimum) / decades * plot.width), plot.x, px);
    }
    if (x.maximum == x.minimum) return false;
    return ToPixel(std::trunc(plot.width / (x.maximum - x.minimum) * v), plot.x, px);
}

bool zwxPlotCore::MapY(double v, const zwxPlotAxis& axis, const zwxPlotPoint& origin, int& py) const {
    if (axis.maximum == axis.minimum) return false;
    // Pixel rows grow downward, hence the minus sign. With height 200 and a range of -20 to 20,
    // the value 10 lies 50 rows above the origin.
    return ToPixel(-std::trunc(plot.height / (axis.maximum - axis.minimum) * v), origin.y, py);
}

bool zwxPlotCore::MapLeft(double v, int& py) const { return MapY(v, left, leftOrigin, py); }
bool zwxPlotCore::MapRight(double v, int& py) const { return MapY(v, right, rightOrigin, py); }

double zwxPlotCore::XAt(int px) const {
    if (plot.width <= 0) return x.minimum;
    const double share = double(px - plot.x) / plot.width;
    // Undoes the logarithmic branch of MapX: halfway across an axis from 10 to 1000 gives 10 *
    // 10^(2 * 0.5) = 100.
    if (xAxisType == 0) return x.minimum * std::pow(10.0, std::log10(x.maximum / x.minimum) * share);
    return (x.maximum - x.minimum) * share;
}

double zwxPlotCore::LeftAt(int py) const {
    if (plot.height <= 0) return 0.0;
    // Undoes MapY from the same origin, so a row above it gives a positive value: 50 rows up, at
    // height 200 and range 40, is 10.
    return -(left.maximum - left.minimum) / plot.height * (py - leftOrigin.y);
}

zwxGraphicData zwxPlotCore::ClampLeft(zwxGraphicData p) const {
    return {Clamp(p.x, x.minimum, x.maximum), Clamp(p.y, left.minimum, left.maximum)};
}

zwxGraphicData zwxPlotCore::ClampRight(zwxGraphicData p) const {
    return {Clamp(p.x, x.minimum, x.maximum), Clamp(p.y, right.minimum, right.maximum)};
}

bool zwxPlotCore::Hits(int32_t i, int px, int py) const {
    // The order of the tests matters: the index is proved to be in range before handles[i] is
    // read. This lets PickAt pass a selection of -1 or one left over from a longer list.
    if (i < 0 || size_t(i) >= handles.size() || !handles[i].draggable) return false;
    int hx = 0, hy = 0;
    if (!MapX(handles[i].x, hx) || !MapLeft(handles[i].y, hy)) return false;
    // The box is half open: a handle at pixel 100 is hit from 96 to 103.
    return px >= hx - 4 && px < hx + 4 && py >= hy - 4 && py < hy + 4;
}

int32_t zwxPlotCore::HandleAt(int px, int py) const {
    for (size_t i = 0; i < handles.size(); ++i)
        if (Hits(int32_t(i), px, py)) return int32_t(i);
    return -1;
}

void zwxPlotCore::ClearCurves() {
    magnitudeCurves.clear();
    phaseCurves.clear();
    selected = -1;
}

void zwxPlotCore::SetDragControls(const std::vector<zwxFilterDragControl>& list) {
    handles = list;
    selected = -1;
}

void zwxPlotCore::SetDragControl(int32_t index, const zwxFilterDragControl& handle) {
    // An index outside the list appends the handle instead of failing.
    if (index >= 0 && size_t(index) < handles.size())
        handles[index] = handle;
    else
        handles.push_back(handle);
    // A refresh that arrives while a handle is dragged (the device's echo of the drag) must not
    // hand the drag to another handle.
    if (!dragging) selected = index;
}

// The selected handle keeps the pointer when it is under it; else the lowest one there.
int32_t zwxPlotCore::PickAt(int px, int py) const { return Hits(selected, px, py) ? selected : HandleAt(px, py); }

// The values come from the pointer, not from the stored handle, and lose their fraction. No mouse
// method moves a handle; the owner does that through SetDragControl.
void zwxPlotCore::AddDragEvents(zwxPlotReaction& r, int px, int py) const {
    r.events.push_back({true, selected, ToLong(XAt(px)), "FREQ"});
    r.events.push_back({true, selected, ToLong(LeftAt(py)), "GAIN"});
}

zwxPlotReaction zwxPlotCore::LeftDown(int px, int py) {
    zwxPlotReaction r;
    // The hit is found before `selected` changes, because PickAt prefers the old selection where
    // handles overlap.
    const int32_t hit = PickAt(px, py);
    selected = hit;
    if (hit >= 0) {
        dragging = true;
        r.cursor = zwxPlotCursor::Drag;
    }
    // Sent on a miss too, with index -1, so the owner hears that the selection is gone.
    r.events.push_back({false, selected, 0, wxString()});
    r.redraw = true;
    return r;
}

zwxPlotReaction zwxPlotCore::LeftUp(int px, int py) {
    zwxPlotReaction r;
    dragging = false;
    const int32_t before = selected;
    const int32_t hit = PickAt(px, py);
    selected = hit;
    if (hit >= 0) {
        r.cursor = zwxPlotCursor::Hover;
        // Sent whatever dragGate says, so the final position arrives even if Motion held back the
        // last moves.
        AddDragEvents(r, px, py);
    } else {
        r.cursor = zwxPlotCursor::Arrow;
    }
    r.events.push_back({false, selected, 0, wxString()});
    r.redraw = before != selected;  // the filled handle moves with the selection
    return r;
}

zwxPlotReaction zwxPlotCore::Motion(int px, int py, bool buttonHeld) {
    zwxPlotReaction r;
    if (buttonHeld) {
        // GateTick flips the gate, so moves made while it is closed are dropped and the owner gets
        // fewer events.
        if (dragGate) AddDragEvents(r, px, py);
    } else {
        r.cursor = HandleAt(px, py) >= 0 ? zwxPlotCursor::Hover : zwxPlotCursor::Arrow;
    }
    return r;
}

zwxPlotReaction zwxPlotCore::Wheel(int rotation, int delta) {
    zwxPlotReaction r;
    // Counts whole notches: a rotation of 240 with delta 120 gives 2, and less than one notch
    // gives 0.
    if (dragging) r.events.push_back({true, selected, delta != 0 ? long(rotation / delta) : 0L, "BANDSHAPE"});
    return r;
}
