// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "widgets/core/knob_logic.h"

using zwxcore::KnobLogic;

// Checks how a knob turns pointer positions into values and back, and how a drag moves it. The
// position falls as the value rises, from 212 at zero to 71 at the maximum, a travel of 141 units.
// A drag works relative to where it began, so BeginDrag has to come before DragTo.
TEST(KnobLogicTest, PositionsAndValues) {
    KnobLogic k(100);
    struct Case { float value; float position; } cases[] = {{0, 212}, {100, 71}, {50, 141.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(k.PositionOf(c.value), c.position) << c.value;
    struct Back { float position; float value; } backs[] = {{212, 0}, {71, 100}, {0, 100}, {300, 0}, {142, 49}};
    for (const Back& b : backs) EXPECT_EQ(k.ValueAt(b.position), b.value) << b.position;
    KnobLogic odd(7);
    EXPECT_EQ(odd.ValueAt(71), 7.0f);
    EXPECT_EQ(odd.ValueAt(150), 3.0f);  // k = 43: 43 * 7 / 100 = 3.01
}

TEST(KnobLogicTest, DragUpByTheTravelReachesTheMaximumAndStopsThere) {
    KnobLogic k(100);
    EXPECT_FALSE(k.DragTo(0));  // not dragging
    k.BeginDrag(300);
    EXPECT_TRUE(k.DragTo(299));
    EXPECT_EQ(k.Value(), 0.0f);  // one unit is below one step of 100 / 141
    k.DragTo(300 - 141);
    EXPECT_EQ(k.Value(), 100.0f);
    k.DragTo(0);
    EXPECT_EQ(k.Value(), 100.0f);
    k.DragTo(300 - 70);
    EXPECT_EQ(k.Value(), 49.0f);
    k.EndDrag();
    EXPECT_FALSE(k.Dragging());
    EXPECT_FLOAT_EQ(k.Pointer(), k.PositionOf(49));
    // The next drag starts from where the last one ended.
    k.BeginDrag(50);
    // Ten units down make 10 * 100 / 141 = 7.09 steps, so a drag that begins at 49 ends at 42.
    k.DragTo(60);
    EXPECT_EQ(k.Value(), 42.0f);
}

TEST(KnobLogicTest, SetValueClampsAndAMissingMaximumKeepsThePointerAtTheBottom) {
    KnobLogic k(100);
    EXPECT_TRUE(k.SetValue(101));
    EXPECT_EQ(k.Value(), 100.0f);
    EXPECT_TRUE(k.SetValue(-1));
    EXPECT_EQ(k.Value(), 0.0f);
    // NaN is refused, not clamped: the value stays 0, and the angle checked next is still that of
    // position 212.
    EXPECT_FALSE(k.SetValue(NAN));
    EXPECT_NEAR(k.Angle(), 212.0 / 30, 1e-9);
    k.SetValue(100);
    EXPECT_NEAR(k.Angle(), 71.0 / 30, 1e-6);

    for (float m : {0.0f, -5.0f}) {
        KnobLogic z(m);
        z.SetValue(3);
        EXPECT_EQ(z.Value(), 0.0f);
        EXPECT_EQ(z.PositionOf(3), 212.0f);
        EXPECT_TRUE(std::isfinite(z.Angle()));
        z.BeginDrag(100);
        z.DragTo(0);
        EXPECT_EQ(z.Value(), 0.0f);
    }
}
