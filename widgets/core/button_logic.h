// SPDX-License-Identifier: MIT
// What a bitmap button does with its input, without a window: the look it shows, the click it
// sends and where its label goes.
#pragma once

namespace zwxcore {

enum class LabelInk { Normal, Pressed, DisabledGrey, DisabledBlack };

// What the window has to do after an input.
struct ButtonEffects {
    bool redraw = false;
    bool takeFocus = false;
    bool send = false;
    int sentValue = 0;  // the click's integer
};

class ButtonLogic {
public:
    static constexpr int kDefaultWidth = 46;
    static constexpr int kDefaultHeight = 20;

    // A toggle button sends its new value with the click and keeps the pressed look while set.
    explicit ButtonLogic(bool toggle) : toggle_(toggle) {}

    bool IsToggle() const { return toggle_; }
    int State() const { return state_; }  // 0 normal, 1 highlighted, 2 pressed
    bool Value() const { return value_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    void SetSize(int w, int h) { width_ = w; height_ = h; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The programmatic operations send nothing; each returns whether anything changed.
    bool Press();
    bool Release();
    bool SetValue(bool on) { return on ? Press() : Release(); }

    ButtonEffects MouseDown();
    ButtonEffects MouseUp(int x, int y);
    ButtonEffects Enter();
    ButtonEffects Leave();
    ButtonEffects Activate();  // Return or Space
    ButtonEffects FocusGained();
    ButtonEffects FocusLost();

    // Index of the picture to draw: the state when enabled; when disabled 3, or 4 while pressed,
    // so that a dark frame never shows a shut mute as open.
    int ImageIndex() const { return enabled_ ? state_ : state_ == 2 ? 4 : 3; }
    LabelInk Ink() const;
    // Top-left of a label of the measured size, cut to the control first.
    void LabelOrigin(int textWidth, int textHeight, int& x, int& y) const;

private:
    bool Inside(int x, int y) const { return x < width_ && y < height_; }
    ButtonEffects Toggle();

    bool toggle_;
    bool enabled_ = true;
    bool value_ = false;
    int state_ = 0;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace zwxcore
