// SPDX-License-Identifier: MIT
#include "widgets/core/fader_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zwxcore {

namespace {

// Holds a fader's value and geometry and turns input into FaderEffects for the window to carry
// out. Layout comes after the thumb size is set and the texts of TextsToMeasure are measured;
// positions, ticks and hit tests read what it stored. Drag, wheel and keys change the value
// through Notify, which asks for a send only when the new value differs. When throttled, gate_
// lets a drag step through or drops it, and GateTick flips it. Here the clamp keeps the cast
// within an int's range.
std::string WholeText(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::trunc(std::clamp(v, -2e9f, 2e9f))));
    return buf;
}

// Drags and keys land on whole numbers, toward zero.
float Whole(float v) { return std::trunc(v); }

}  // namespace

// Without throttling the gate starts open, so no drag step is dropped.
FaderLogic::FaderLogic(long style, int width, int height, bool throttled)
    : style_(style), width_(width), height_(height), throttled_(throttled), gate_(!throttled) {}

bool FaderLogic::LabelsShown() const {
    // Ticks stand at both ends, so 10 divisions need 11 labels.
    return (style_ & kFaderLabels) && labels_.size() == static_cast<size_t>(divisions_ + 1);
}

std::vector<std::string> FaderLogic::TextsToMeasure() const {
    if (!(style_ & kFaderTexts)) return {};
    if (LabelsShown()) return labels_;
    return {WholeText(min_), WholeText(max_)};
}

void FaderLogic::Layout(int widestText, int tallestText) {
    labelWidth_ = ((style_ & kFaderTexts) ? widestText : 0) + 2;
    labelHeight_ = (style_ & kFaderTexts) ? tallestText : 0;
    scaleWidth_ = static_cast<int>(thumbWidth_ * 1.2f);
    // The track gives up the thumb's height and 8 more, so that the thumb stays inside at both
    // ends. A height of 200 with a thumb of 47 gives a track 145 long from y 27.
    trackLength_ = height_ - thumbHeight_ - 8;
    trackY_ = (height_ - trackLength_) / 2;
    if (style_ & kFaderTextsLeft) {
        // With texts on the left the scale, track and thumb all move right by the label width, and
        // the group is centred in what remains.
        const int e = (width_ - scaleWidth_ - labelWidth_) / 2 + labelWidth_;
        scaleX_ = e;
        trackX_ = scaleWidth_ / 2 - kTrackWidth / 2 + e;
        thumbX_ = scaleWidth_ / 2 - thumbWidth_ / 2 + e;
    } else {
        const int a = width_ - labelWidth_;
        scaleX_ = (a - scaleWidth_) / 2;
        trackX_ = a / 2 - kTrackWidth / 2;
        thumbX_ = (a - thumbWidth_) / 2;
    }
}

float FaderLogic::Clamp(float v) const {
    if (v < min_) return min_;
    if (v > max_) return max_;
    return v;
}

bool FaderLogic::SetValue(float v) {
    // A NaN would pass both comparisons in Clamp and then spoil each position worked out from the
    // value.
    if (!std::isfinite(v)) return false;
    const float c = Clamp(v);
    if (c == value_) return false;
    value_ = c;
    return true;
}

bool FaderLogic::SetValueNotify(float v) {
    if (v == value_) return false;
    SetValue(v);
    return true;
}

bool FaderLogic::SetRange(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (lo == min_ && hi == max_) return false;
    min_ = lo;
    max_ = hi;
    // The old value may lie outside the new range, so it is clamped again.
    SetValue(value_);
    return true;
}

int FaderLogic::Position(float v) const {
    // An empty range or a track too short to move on keeps the thumb at the bottom.
    if (!TrackUsable()) return trackY_ + std::max(trackLength_ - 1, 0);
    // y grows downwards, so larger values are subtracted from the bottom. With 0..100 on a track
    // 145 long from y 27, 0 lies at 171, 50 at 99 and 100 at 27.
    const float f = static_cast<float>((Clamp(v) - min_) / (max_ - min_));
    return static_cast<int>(trackY_ + trackLength_ - 1 - f * (trackLength_ - 1));
}

float FaderLogic::ValueAt(int y) const {
    if (!TrackUsable()) return min_;
    // The reverse of Position: on that same track y 99 gives 50. A y beyond the ends gives a value
    // outside the range, which Drag clamps.
    const float g = static_cast<float>(trackY_ + trackLength_ - 1 - y) / static_cast<float>(trackLength_ - 1);
    return min_ + g * (max_ - min_);
}

std::vector<FaderTick> FaderLogic::Ticks() const {
    std::vector<FaderTick> ticks;
    const bool labels = LabelsShown();
    const float step = (max_ - min_) / divisions_;
    // An empty range has one tick; steps are counted rather than summed so the top one is kept.
    const int last = step > 0.0f ? divisions_ : 0;
    for (int i = 0; i <= last; ++i) {
        // The top tick takes the maximum itself, so rounding in the step cannot move it.
        const float v = i == divisions_ ? max_ : min_ + i * step;
        ticks.push_back({v, Position(v), labels ? labels_[i] : WholeText(v)});
    }
    return ticks;
}

int FaderLogic::TextX(int textWidth) const {
    return (style_ & kFaderTextsLeft) ? scaleX_ - textWidth - 2 : scaleX_ + scaleWidth_ + 2;
}

bool FaderLogic::HitThumb(int x, int y) const {
    const int ty = ThumbY();
    return x >= thumbX_ && x <= thumbX_ + thumbWidth_ && y >= ty && y <= ty + thumbHeight_;
}

FaderEffects FaderLogic::SetActive(bool on) {
    FaderEffects e;
    active_ = highlighted_ = on;
    e.redraw = true;
    return e;
}

FaderEffects FaderLogic::Notify(float v) {
    FaderEffects e;
    e.send = SetValueNotify(v);
    e.redraw = e.send;
    return e;
}

FaderEffects FaderLogic::LeftDown(bool contains, int x, int y) {
    FaderEffects e;
    if (locked_) return e;
    // A press on the fader but beside the thumb changes nothing; one outside it goes on and makes
    // the fader inactive.
    if (contains && !HitThumb(x, y)) return e;
    e = SetActive(contains);
    if (throttled_) {
        // Opened at once, so the first move need not wait for a tick.
        gate_ = true;
        e.startTimer = true;
    }
    return e;
}

FaderEffects FaderLogic::LeftUp(bool contains) {
    FaderEffects e;
    // After a release over it the fader stays active, which Wheel and Key depend on.
    if (locked_ || contains) return e;
    e = SetActive(false);
    e.stopTimer = throttled_;
    return e;
}

FaderEffects FaderLogic::Drag(bool contains, int x, int y) {
    FaderEffects e;
    if (locked_) return e;
    if (!contains) {
        e = SetActive(false);
        e.stopTimer = throttled_;
        return e;
    }
    if (active_) {
        // A move while the gate is closed is dropped, not stored; the next one let through reads
        // its own y.
        if (gate_) e = Notify(Whole(Clamp(ValueAt(y))));
    } else if (HitThumb(x, y)) {
        e = SetActive(true);
        if (throttled_) {
            gate_ = true;
            e.startTimer = true;
        }
    }
    return e;
}

FaderEffects FaderLogic::Wheel(bool contains, int rotation, int delta) {
    FaderEffects e;
    if (locked_ || !contains || !active_ || delta == 0) return e;
    // Fine wheels send parts of a notch, so the rest is carried over: with a delta of 120, three
    // turns of 50 make one step and leave 30. A step is 1 whatever step_ holds, and a fraction in
    // the value is kept.
    wheelRemainder_ += rotation;
    const int n = wheelRemainder_ / delta;
    wheelRemainder_ %= delta;
    return Notify(Clamp(value_ + n));
}

FaderEffects FaderLogic::Key(FaderKey key) {
    FaderEffects e;
    if (locked_ || !active_) return e;
    switch (key) {
    case FaderKey::Tab:
    case FaderKey::Return:
        e = Notify(Whole(value_));
        // Set after Notify, whose result replaces the whole of `e`.
        e.moveFocus = true;
        break;
    case FaderKey::Left:
    case FaderKey::Down: e = Notify(Whole(Clamp(value_ - step_))); break;
    case FaderKey::Up:
    case FaderKey::Right: e = Notify(Whole(Clamp(value_ + step_))); break;
    case FaderKey::PageUp: e = Notify(Whole(Clamp(value_ + pageStep_))); break;
    case FaderKey::PageDown: e = Notify(Whole(Clamp(value_ - pageStep_))); break;
    case FaderKey::Other: e = Notify(Whole(value_)); break;
    }
    // Notify asks for a redraw only on a change; a key on an active fader always gets one.
    e.redraw = true;
    return e;
}

}  // namespace zwxcore
