// SPDX-License-Identifier: MIT
// The fader without a window: range and value, the geometry of track, thumb and scale, the
// scale's ticks and the arithmetic of drags, wheel and keys.
#pragma once
#include <string>
#include <vector>

namespace zwxcore {

// Style bits the fader reads (wx's slider bits with meanings of their own).
enum FaderStyle {
    kFaderTicks = 0x10,
    kFaderLabels = 0x20,
    kFaderTexts = 0x40,
    kFaderTextsLeft = 0x80,
    kFaderThumbImages = 0x100,
    kFaderPlainTrack = 0x200,
    kFaderOutline = 0x400,
};

enum class FaderKey { Tab, Return, Left, Down, Up, Right, PageUp, PageDown, Other };

struct FaderEffects {
    bool redraw = false;
    bool startTimer = false;
    bool stopTimer = false;
    bool send = false;       // the value changed by the user: send the change
    bool moveFocus = false;  // Tab and Return move the focus first
};

struct FaderTick {
    float value;
    int y;
    std::string text;  // the number or the label of this tick
};

class FaderLogic {
public:
    static constexpr int kTrackWidth = 6;
    static constexpr int kDivisions = 10;

    FaderLogic(long style, int width, int height, bool throttled);

    // Thumb size: 24 x 47 unless the window has thumb pictures and takes the third one's size.
    void SetThumbSize(int w, int h) { thumbWidth_ = w; thumbHeight_ = h; }
    // Texts the scale may show; the window measures them and passes the extent to Layout.
    std::vector<std::string> TextsToMeasure() const;
    void Layout(int widestText, int tallestText);

    float Value() const { return value_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    int Step() const { return step_; }
    int PageStep() const { return pageStep_; }
    void SetStep(int s) { step_ = s; }
    void SetPageStep(int s) { pageStep_ = s; }
    bool Locked() const { return locked_; }
    void SetLocked(bool on) { locked_ = on; }
    bool Active() const { return active_; }
    bool Highlighted() const { return highlighted_; }
    bool Throttled() const { return throttled_; }
    bool Gate() const { return gate_; }
    long Style() const { return style_; }

    float Clamp(float v) const;
    // Returns whether the value changed (the thumb then moves).
    bool SetValue(float v);
    // Whether a change is to be sent: false only when v equals the value.
    bool SetValueNotify(float v);
    // False (and nothing changes) when both ends equal the current range; call Layout after.
    bool SetRange(float a, float b);
    // A list that does not hold one label per tick is kept but not shown.
    void SetLabels(std::vector<std::string> labels) { labels_ = std::move(labels); }
    // Intervals between tick marks (at least 1); call Layout after.
    void SetDivisions(int n) { divisions_ = n < 1 ? 1 : n; }
    bool LabelsShown() const;

    int Position(float v) const;  // y of a value on the track
    float ValueAt(int y) const;   // value of a y on the track, unclamped
    std::vector<FaderTick> Ticks() const;

    int TrackX() const { return trackX_; }
    int TrackY() const { return trackY_; }
    int TrackLength() const { return trackLength_; }
    int ThumbX() const { return thumbX_; }
    int ThumbY() const { return Position(value_) - thumbHeight_ / 2; }
    int ThumbWidth() const { return thumbWidth_; }
    int ThumbHeight() const { return thumbHeight_; }
    int ScaleX() const { return scaleX_; }
    int ScaleWidth() const { return scaleWidth_; }
    int LabelWidth() const { return labelWidth_; }
    // Left end of a scale text of the measured width.
    int TextX(int textWidth) const;
    bool HitThumb(int x, int y) const;

    // Input; `contains` is whether the fader has the focus and the point lies on it.
    FaderEffects SetActive(bool on);
    FaderEffects LeftDown(bool contains, int x, int y);
    FaderEffects LeftUp(bool contains);
    FaderEffects Drag(bool contains, int x, int y);
    FaderEffects Wheel(bool contains, int rotation, int delta);
    FaderEffects Key(FaderKey key);
    FaderEffects Focus(bool gained) { return SetActive(gained); }
    void GateTick() { gate_ = !gate_; }

private:
    FaderEffects Notify(float v);
    bool TrackUsable() const { return trackLength_ > 1 && max_ > min_; }

    long style_;
    int width_, height_;
    bool throttled_;
    int thumbWidth_ = 24, thumbHeight_ = 47;
    int trackX_ = 0, trackY_ = 0, trackLength_ = 0;
    int thumbX_ = 0;
    int scaleX_ = 0, scaleWidth_ = 0;
    int labelWidth_ = 0, labelHeight_ = 0;
    int wheelRemainder_ = 0;
    int step_ = 1, pageStep_ = 5;
    float min_ = 0.0f, max_ = 100.0f, value_ = 0.0f;
    bool active_ = false, highlighted_ = false, locked_ = false;
    bool gate_;
    std::vector<std::string> labels_;
    int divisions_ = kDivisions;
};

}  // namespace zwxcore
