// SPDX-License-Identifier: MIT
#include "widgets/core/button_logic.h"

#include <algorithm>

namespace zwxcore {

// Turns mouse, focus and keys into a state and a ButtonEffects that the window carries out. Press
// and Release set look and value together, even on a disabled button, whereas the input methods do
// nothing while it is disabled. A toggle changes its value on the release or by key, not on the
// press; on a plain button input moves only the state.
bool ButtonLogic::Press() {
    if (state_ == 2) return false;
    state_ = 2;
    value_ = true;
    return true;
}

bool ButtonLogic::Release() {
    if (state_ != 2) return false;
    state_ = 0;
    value_ = false;
    return true;
}

ButtonEffects ButtonLogic::MouseDown() {
    ButtonEffects e;
    if (!enabled_) return e;
    state_ = 2;
    e.takeFocus = e.redraw = true;
    return e;
}

ButtonEffects ButtonLogic::Toggle() {
    ButtonEffects e;
    value_ = !value_;
    // Switched off, a toggle shows highlighted first; Leave or FocusLost then takes it to normal.
    state_ = value_ ? 2 : 1;
    e.send = e.redraw = true;
    e.sentValue = value_ ? 1 : 0;
    return e;
}

ButtonEffects ButtonLogic::MouseUp(int x, int y) {
    ButtonEffects e;
    if (!enabled_) return e;
    if (toggle_) return Inside(x, y) ? Toggle() : e;
    state_ = 1;
    // A release off the button sends nothing, but the pressed look still has to go.
    e.send = Inside(x, y);
    e.redraw = true;
    return e;
}

ButtonEffects ButtonLogic::Enter() {
    ButtonEffects e;
    if (!enabled_ || toggle_) return e;
    state_ = 1;
    e.redraw = true;
    return e;
}

ButtonEffects ButtonLogic::Leave() {
    ButtonEffects e;
    // A toggle that is set keeps its pressed look when the pointer goes.
    if (!enabled_ || (toggle_ && value_)) return e;
    if (state_ == 1 || state_ == 2) {
        state_ = 0;
        e.redraw = true;
    }
    return e;
}

ButtonEffects ButtonLogic::Activate() {
    ButtonEffects e;
    if (!enabled_) return e;
    if (toggle_) return Toggle();
    e.send = true;
    return e;
}

ButtonEffects ButtonLogic::FocusGained() {
    ButtonEffects e;
    if (!enabled_ || state_ != 0) return e;
    state_ = 1;
    e.redraw = true;
    return e;
}

ButtonEffects ButtonLogic::FocusLost() {
    ButtonEffects e;
    if (!enabled_ || state_ != 1) return e;
    state_ = 0;
    e.redraw = true;
    return e;
}

LabelInk ButtonLogic::Ink() const {
    if (enabled_) return state_ == 2 ? LabelInk::Pressed : LabelInk::Normal;
    return state_ == 2 ? LabelInk::DisabledBlack : LabelInk::DisabledGrey;
}

void ButtonLogic::LabelOrigin(int textWidth, int textHeight, int& x, int& y) const {
    // Cutting the size first keeps the origin from going negative: a label 60 wide on a 46 button
    // starts at x 0, one 30 wide at 8.
    const int tw = std::min(textWidth, width_);
    const int th = std::min(textHeight, height_);
    x = (width_ - tw) >> 1;
    y = (height_ - th) >> 1;
}

}  // namespace zwxcore
