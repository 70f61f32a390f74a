// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "widgets/core/button_logic.h"
#include "widgets/core/led_logic.h"

using zwxcore::ButtonEffects;
using zwxcore::ButtonLogic;
using zwxcore::LabelInk;

// State() reads 0 for normal, 1 for highlighted and 2 for pressed. A push button never keeps a
// value: the press shows only in the state, so Value() stays false and the number sent with the
// click is 0.
TEST(ButtonLogicTest, PushButtonClicksOnlyOnReleaseInsideAndSendsZero) {
    ButtonLogic b(false);
    b.SetSize(40, 30);
    ButtonEffects e = b.MouseDown();
    EXPECT_TRUE(e.takeFocus);
    EXPECT_FALSE(e.send);
    EXPECT_EQ(b.State(), 2);
    e = b.MouseUp(10, 10);
    EXPECT_TRUE(e.send);
    EXPECT_EQ(e.sentValue, 0);
    EXPECT_EQ(b.State(), 1);
    EXPECT_FALSE(b.Value());

    b.MouseDown();
    // Only width and height bound the inside: left of or above the button counts as inside.
    EXPECT_TRUE(b.MouseUp(-5, -5).send);
    b.MouseDown();
    // The far edges are outside. With a size of 40 x 30 the last column is 39 and the last row 29,
    // so x = 40 here and y = 30 below both cancel the click.
    EXPECT_FALSE(b.MouseUp(40, 10).send);
    b.MouseDown();
    EXPECT_FALSE(b.MouseUp(10, 30).send);
    EXPECT_EQ(b.State(), 1);

    EXPECT_TRUE(b.Activate().send);
    EXPECT_EQ(b.State(), 1);  // Return/Space leave the look alone
    EXPECT_TRUE(b.Leave().redraw);
    EXPECT_EQ(b.State(), 0);
    b.Enter();
    EXPECT_EQ(b.State(), 1);
}

TEST(ButtonLogicTest, ToggleReleaseInsideInvertsReleaseOutsideKeepsPressedLookUntilLeave) {
    // No size is set, so the test leans on the default one: it has to hold (1, 1) and end before x
    // = 100.
    ButtonLogic b(true);
    b.MouseDown();
    ButtonEffects e = b.MouseUp(1, 1);
    EXPECT_TRUE(e.send);
    EXPECT_EQ(e.sentValue, 1);
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(b.State(), 2);
    EXPECT_FALSE(b.Leave().redraw);  // a set toggle keeps its pressed look
    EXPECT_EQ(b.State(), 2);

    // Activate inverts the value as a click does, but switching off leaves the toggle highlighted:
    // state 2 goes to 1, not to 0.
    e = b.Activate();
    EXPECT_TRUE(e.send);
    EXPECT_EQ(e.sentValue, 0);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.State(), 1);

    // Look and value part here. The press sets state 2, the release outside changes neither, and
    // only Leave, finding the value unset, takes the look back to 0.
    b.MouseDown();
    e = b.MouseUp(100, 1);
    EXPECT_FALSE(e.send);
    EXPECT_FALSE(e.redraw);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.State(), 2);
    EXPECT_FALSE(b.Enter().redraw);  // entering does nothing on a toggle
    EXPECT_TRUE(b.Leave().redraw);
    EXPECT_EQ(b.State(), 0);
}

// The bool returned by Press, Release and SetValue tells whether anything changed, so a second
// Press gives false and leaves the value set.
TEST(ButtonLogicTest, PressReleaseAndSetValueChangeOnlyWhatTheyMust) {
    ButtonLogic b(false);
    EXPECT_FALSE(b.Release());  // normal: nothing to release
    b.FocusGained();
    EXPECT_EQ(b.State(), 1);
    EXPECT_FALSE(b.Release());  // highlighted only: nothing either
    EXPECT_EQ(b.State(), 1);
    EXPECT_TRUE(b.Press());
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(b.Press());
    EXPECT_TRUE(b.Value());
    EXPECT_FALSE(b.FocusLost().redraw);  // pressed stays pressed on focus loss
    // Clearing goes to 0, not back to the 1 held before the press; the focus has left in the
    // meantime.
    EXPECT_TRUE(b.SetValue(false));
    EXPECT_EQ(b.State(), 0);
    EXPECT_FALSE(b.Value());
    EXPECT_TRUE(b.SetValue(true));
    EXPECT_EQ(b.State(), 2);
}

TEST(ButtonLogicTest, DisabledTakesNoInputAndInksItsLabelByState) {
    ButtonLogic b(true);
    b.SetValue(true);
    b.SetEnabled(false);
    // The braced list makes all five calls, left to right, before the first check runs. The value
    // and image checked after the loop therefore show that none of them left a trace.
    for (ButtonEffects e : {b.MouseDown(), b.MouseUp(1, 1), b.Activate(), b.Leave(), b.FocusGained()}) {
        EXPECT_FALSE(e.send);
        EXPECT_FALSE(e.redraw);
    }
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(b.ImageIndex(), 4) << "a pressed key looks pressed while disabled";
    EXPECT_EQ(b.Ink(), LabelInk::DisabledBlack);
    // Disabling stops input only: the program can still set the value, and the image moves from 4
    // to 3 with it.
    b.SetValue(false);
    EXPECT_EQ(b.ImageIndex(), 3);
    EXPECT_EQ(b.Ink(), LabelInk::DisabledGrey);
    b.SetEnabled(true);
    EXPECT_EQ(b.Ink(), LabelInk::Normal);
    EXPECT_EQ(b.ImageIndex(), 0);
    b.Press();
    EXPECT_EQ(b.Ink(), LabelInk::Pressed);
    EXPECT_EQ(b.ImageIndex(), 2);
}

TEST(ButtonLogicTest, LabelIsCentredAfterCuttingItToTheButton) {
    ButtonLogic b(false);
    // Each origin is half of what the label leaves free: (46 - 20) / 2 = 13 across and (20 - 11) /
    // 2 = 4 down. A label of 80 x 30 is first cut to 46 x 20, which leaves 0.
    struct Case { int w, h, tw, th, x, y; } cases[] = {
        {46, 20, 20, 11, 13, 4},
        {46, 20, 21, 10, 12, 5},   // odd remainders round down
        {46, 20, 80, 30, 0, 0},    // too large: cut, drawn from the corner
        {45, 21, 0, 0, 22, 10},
    };
    for (const Case& c : cases) {
        b.SetSize(c.w, c.h);
        // No case expects -1, so an origin left unwritten fails the check.
        int x = -1, y = -1;
        b.LabelOrigin(c.tw, c.th, x, y);
        EXPECT_EQ(x, c.x) << c.tw;
        EXPECT_EQ(y, c.y) << c.th;
    }
}

TEST(LedLogicTest, LooksByTypeAndStateAndPhase) {
    using zwxcore::LedLook;
    EXPECT_EQ(zwxcore::LedLooksOfType(1).on, LedLook::BrightGreen);
    EXPECT_EQ(zwxcore::LedLooksOfType(2).off, LedLook::DarkYellow);
    EXPECT_EQ(zwxcore::LedLooksOfType(3).on, LedLook::BrightRed);
    for (int type : {0, 4, 5, -1}) {
        EXPECT_EQ(zwxcore::LedLooksOfType(type).on, LedLook::Grey);
        EXPECT_EQ(zwxcore::LedLooksOfType(type).off, LedLook::Grey);
    }
    // State 0 stays off even in phase true and state 1 on even in phase false; state 2 follows the
    // phase.
    struct Case { int state; bool phase; bool on; } cases[] = {
        {0, true, false}, {1, false, true}, {2, false, false}, {2, true, true}, {3, false, true}, {4, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(zwxcore::LedShowsOn(c.state, c.phase), c.on) << c.state << c.phase;
    // The numbers here are not the types used above: 2 is green and 4 is red, where type 2 is
    // yellow and type 4 grey.
    EXPECT_EQ(zwxcore::MultiLedLook(2), LedLook::BrightGreen);
    EXPECT_EQ(zwxcore::MultiLedLook(4), LedLook::BrightRed);
    EXPECT_EQ(zwxcore::MultiLedLook(7), LedLook::Grey);
}
