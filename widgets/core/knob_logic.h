// SPDX-License-Identifier: MIT
// The knob without a window: value, pointer position and angle, and the drag arithmetic.
#pragma once

namespace zwxcore {

class KnobLogic {
public:
    // Pointer positions: 212 is the value 0, 71 the maximum.
    static constexpr float kBottom = 212.0f;
    static constexpr float kTop = 71.0f;
    static constexpr float kTravel = 141.0f;

    explicit KnobLogic(float maximum = 100.0f);

    float Value() const { return value_; }
    float Maximum() const { return maximum_; }
    float Pointer() const { return position_; }
    bool Dragging() const { return dragging_; }

    // Clamps to 0 .. maximum; returns whether the value changed.
    bool SetValue(float v);
    void SetMaximum(float m);

    // Position of a value; without a positive maximum every value sits at the bottom.
    float PositionOf(float v) const;
    float ValueAt(float position) const;
    // Turn of the pointer picture, in radians.
    double Angle() const;

    void BeginDrag(int y);
    // Returns whether a drag is in progress (the value is then set from the motion).
    bool DragTo(int y);
    void EndDrag();

private:
    float value_ = 0.0f;
    float maximum_;
    float position_ = kBottom;
    bool dragging_ = false;
    int startY_ = 0;
};

}  // namespace zwxcore
