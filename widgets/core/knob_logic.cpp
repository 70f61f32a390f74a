// SPDX-License-Identifier: MIT
#include "widgets/core/knob_logic.h"

#include <algorithm>
#include <cmath>

namespace zwxcore {

// Maps values from 0 to the maximum onto pointer positions from 212 down to 71, and drags back to
// values. During a drag position_ stays at its start, so each move is measured from there and not
// from the last one; EndDrag then sets it to the value reached. A maximum that is not finite
// becomes 0.
KnobLogic::KnobLogic(float maximum) : maximum_(std::isfinite(maximum) ? maximum : 0.0f) {}

bool KnobLogic::SetValue(float v) {
    if (!std::isfinite(v)) return false;
    const float c = std::clamp(v, 0.0f, std::max(maximum_, 0.0f));
    if (c == value_) return false;
    value_ = c;
    return true;
}

void KnobLogic::SetMaximum(float m) {
    maximum_ = std::isfinite(m) ? m : 0.0f;
    value_ = std::clamp(value_, 0.0f, std::max(maximum_, 0.0f));
    if (!dragging_) position_ = PositionOf(value_);
}

float KnobLogic::PositionOf(float v) const {
    if (maximum_ <= 0.0f) return kBottom;
    return kBottom - v * 100.0f / maximum_ * kTravel / 100.0f;
}

float KnobLogic::ValueAt(float p) const {
    const float c = std::clamp(p, kTop, kBottom);
    // Goes through whole percents: position 142 gives 7000 / 141 = 49, so 49 of 100, or 24 of 50.
    const int k = static_cast<int>((kBottom - c) * 100.0f) / static_cast<int>(kTravel);
    return std::trunc(k * maximum_ / 100.0f);
}

double KnobLogic::Angle() const {
    if (maximum_ <= 0.0f) return kBottom / 30.0;
    return (kBottom - kTravel * value_ / maximum_) / 30.0;
}

void KnobLogic::BeginDrag(int y) {
    dragging_ = true;
    startY_ = y;
}

bool KnobLogic::DragTo(int y) {
    if (!dragging_) return false;
    // Moving up lowers the position and raises the value: 10 pixels up from 212 gives 202, which
    // is 7 of 100.
    SetValue(ValueAt(std::trunc(position_ - (startY_ - y))));
    return true;
}

void KnobLogic::EndDrag() {
    dragging_ = false;
    position_ = PositionOf(value_);
}

}  // namespace zwxcore
