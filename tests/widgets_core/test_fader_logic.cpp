// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "widgets/core/fader_logic.h"

using zwxcore::FaderEffects;
using zwxcore::FaderKey;
using zwxcore::FaderLogic;

namespace {

// The level strips' fader: 60 x 300, texts left, thumb 24 x 47, range -80 .. 10.
FaderLogic StripFader(bool throttled = false) {
    FaderLogic f(0x2005f0, 60, 300, throttled);
    // The limits are given in reverse on purpose of the call's contract: SetRange orders them
    // itself.
    f.SetRange(10, -80);
    // 15 is the width of the widest text; with a gap of 2 it makes the label width of 17 that
    // shifts scale, track and thumb to the right.
    f.Layout(15, 10);
    return f;
}

}  // namespace

// The setters return whether anything changed. The range is compared after ordering, so (-80, 10)
// equals the earlier (10, -80) and gives false.
TEST(FaderLogicTest, RangeIsOrderedValueClampedAndTheSameRangeDoesNothing) {
    FaderLogic f(0, 60, 300, false);
    f.SetValue(50);
    EXPECT_TRUE(f.SetRange(10, -80));
    EXPECT_EQ(f.Min(), -80.0f);
    EXPECT_EQ(f.Max(), 10.0f);
    EXPECT_EQ(f.Value(), 10.0f);
    EXPECT_FALSE(f.SetRange(-80, 10));
    // The value follows a range that moves away from it: 10 lies above the new maximum and becomes
    // -20.
    EXPECT_TRUE(f.SetRange(-20, -30));
    EXPECT_EQ(f.Value(), -20.0f);
    EXPECT_FALSE(f.SetValue(-20));
    EXPECT_TRUE(f.SetValue(-25.5f));  // fractions stay when set by the owner
    EXPECT_EQ(f.Value(), -25.5f);
    EXPECT_FALSE(f.SetValueNotify(-25.5f));
    EXPECT_TRUE(f.SetValueNotify(-26));
}

TEST(FaderLogicTest, GeometryOfTheStripFader) {
    FaderLogic f = StripFader();
    // 55 pixels of the height are not track: 300 - 55 = 245. The ends are 244 apart, as both end
    // pixels count, so the minimum sits at 27 + 244 = 271.
    EXPECT_EQ(f.TrackLength(), 245);
    EXPECT_EQ(f.TrackY(), 27);
    EXPECT_EQ(f.LabelWidth(), 17);
    EXPECT_EQ(f.ScaleWidth(), 28);
    // Label and scale are centred together: (60 - 17 - 28) / 2 = 7 is the left margin, and the
    // label's 17 put the scale at 24.
    EXPECT_EQ(f.ScaleX(), 24);
    EXPECT_EQ(f.TrackX(), 35);
    EXPECT_EQ(f.ThumbX(), 26);
    EXPECT_EQ(f.Position(10), 27);
    EXPECT_EQ(f.Position(-80), 27 + 244);
    EXPECT_EQ(f.Position(200), 27);  // clamped
    f.SetValue(-80);
    // The thumb is centred on its position: half of its 47 pixels, rounded down, is 23, so it
    // starts at 248.
    EXPECT_EQ(f.ThumbY(), 271 - 23);
    EXPECT_TRUE(f.HitThumb(26, 248));
    // The far edges still count as a hit, unlike on a button: 26 + 24 = 50 and 248 + 47 = 295.
    EXPECT_TRUE(f.HitThumb(50, 295));
    EXPECT_FALSE(f.HitThumb(51, 260));
    EXPECT_FALSE(f.HitThumb(30, 247));
    EXPECT_FLOAT_EQ(f.ValueAt(27), 10.0f);
    EXPECT_FLOAT_EQ(f.ValueAt(271), -80.0f);
    // Texts on the left end 2 pixels before the scale: 24 - 2 - 15 = 7. On the right, below, they
    // start 2 pixels after it.
    EXPECT_EQ(f.TextX(15), 7);

    FaderLogic right(0x10 | 0x40, 60, 300, false);
    right.Layout(15, 10);
    EXPECT_EQ(right.ScaleX(), (60 - 17 - 28) / 2);
    EXPECT_EQ(right.TrackX(), (60 - 17) / 2 - 3);
    EXPECT_EQ(right.ThumbX(), (60 - 17 - 24) / 2);
    EXPECT_EQ(right.TextX(15), right.ScaleX() + 28 + 2);
}

TEST(FaderLogicTest, EmptyRangeOrTrackKeepsTheThumbAtTheBottom) {
    FaderLogic f(0, 60, 300, false);
    // Both limits are equal, so there is no span to divide by: the position falls back to the last
    // track pixel, and any pointer place gives the one value.
    f.SetRange(5, 5);
    f.Layout(0, 0);
    EXPECT_EQ(f.Position(5), f.TrackY() + f.TrackLength() - 1);
    EXPECT_EQ(f.ValueAt(0), 5.0f);
    EXPECT_EQ(f.ValueAt(400), 5.0f);
    EXPECT_EQ(f.Ticks().size(), 1u);

    // With a track of one pixel or less there is no distance to map, so ValueAt gives the minimum
    // and the position never goes above the track's start.
    for (int h : {55, 56, 40}) {  // track lengths 0, 1, -15
        FaderLogic s(0, 60, h, false);
        s.SetRange(-10, 10);
        s.Layout(0, 0);
        SCOPED_TRACE(h);
        EXPECT_EQ(s.Position(10), s.TrackY() + std::max(s.TrackLength() - 1, 0));
        EXPECT_EQ(s.ValueAt(3), -10.0f);
    }
}

TEST(FaderLogicTest, TicksCarryNumbersOrACompleteLabelList) {
    FaderLogic f = StripFader();
    // Ten divisions give eleven ticks, counted from the minimum at the bottom: 90 / 10 = 9 apart,
    // so tick 1 is -71 and tick 5 is -35.
    std::vector<zwxcore::FaderTick> t = f.Ticks();
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].text, "-80");
    EXPECT_EQ(t[0].y, 271);
    EXPECT_EQ(t[5].text, "-35");
    EXPECT_EQ(t[10].text, "10");
    EXPECT_EQ(t[10].y, 27);
    // With numbers only the two limits are measured; once labels are shown, each label is.
    EXPECT_EQ(f.TextsToMeasure(), (std::vector<std::string>{"-80", "10"}));

    f.SetLabels({"a", "b"});  // wrong size: numbers stay
    EXPECT_FALSE(f.LabelsShown());
    EXPECT_EQ(f.Ticks()[1].text, "-71");
    std::vector<std::string> labels;
    for (int i = 0; i <= 10; ++i) labels.push_back("L" + std::to_string(i));
    f.SetLabels(labels);
    EXPECT_TRUE(f.LabelsShown());
    EXPECT_EQ(f.Ticks()[0].text, "L0");  // first label at the minimum
    EXPECT_EQ(f.Ticks()[10].text, "L10");
    EXPECT_EQ(f.TextsToMeasure().size(), 11u);

    // Twelve divisions take thirteen labels, one per tick.
    f.SetDivisions(12);
    // The eleven labels no longer match thirteen ticks, so the numbers come back until a list of
    // the right length is set.
    EXPECT_FALSE(f.LabelsShown());
    labels.push_back("L11");
    labels.push_back("L12");
    f.SetLabels(labels);
    ASSERT_EQ(f.Ticks().size(), 13u);
    EXPECT_EQ(f.Ticks()[6].value, -35.0f);
    EXPECT_EQ(f.Ticks()[12].text, "L12");

    FaderLogic noLabelsBit(0x40 | 0x10, 60, 300, false);
    noLabelsBit.SetLabels(labels);
    EXPECT_FALSE(noLabelsBit.LabelsShown());

    // Adding 0.1f ten times ends slightly above 1, so ticks found by adding up to the maximum
    // would lose the last one.
    FaderLogic fraction(0x10, 60, 300, false);  // 0 .. 1 in tenths keeps its top tick
    fraction.SetRange(0, 1);
    fraction.Layout(0, 0);
    EXPECT_EQ(fraction.Ticks().back().value, 1.0f);
}

TEST(FaderLogicTest, KeysStepFromTheValueAndLandOnWholeNumbers) {
    FaderLogic f = StripFader();
    f.SetValue(-20.6f);
    EXPECT_FALSE(f.Key(FaderKey::Up).send);  // inactive: keys ignored
    f.Focus(true);
    // The step is added first and the fraction then cut toward zero: -20.6 + 1 = -19.6 becomes
    // -19. Other and Return send nothing here because -20 is whole already.
    struct Case { FaderKey key; float value; bool send; } cases[] = {
        {FaderKey::Up, -19, true},      {FaderKey::Right, -18, true}, {FaderKey::Down, -19, true},
        {FaderKey::Left, -20, true},    {FaderKey::PageUp, -15, true}, {FaderKey::PageDown, -20, true},
        {FaderKey::Other, -20, false},  {FaderKey::Return, -20, false},
    };
    for (const Case& c : cases) {
        const FaderEffects e = f.Key(c.key);
        EXPECT_EQ(f.Value(), c.value) << static_cast<int>(c.key);
        EXPECT_EQ(e.send, c.send) << static_cast<int>(c.key);
        EXPECT_TRUE(e.redraw);
    }
    // Tab only asks the caller to move the focus; the fader is still active afterwards, as the
    // next key shows.
    EXPECT_TRUE(f.Key(FaderKey::Tab).moveFocus);
    f.SetValue(9.5f);
    EXPECT_TRUE(f.Key(FaderKey::Other).send);  // any key cuts a fraction off
    EXPECT_EQ(f.Value(), 9.0f);
    // Steps are clamped at the limits: 9 + 3 stops at 10, and 10 - 200 below stops at -80.
    f.SetStep(3);
    f.Key(FaderKey::Up);
    EXPECT_EQ(f.Value(), 10.0f);
    f.SetPageStep(200);
    f.Key(FaderKey::PageDown);
    EXPECT_EQ(f.Value(), -80.0f);
}

TEST(FaderLogicTest, WheelKeepsPartsOfANotch) {
    FaderLogic f = StripFader();
    f.SetValue(0);
    EXPECT_FALSE(f.Wheel(true, 120, 120).send);  // not active
    f.SetActive(true);
    EXPECT_FALSE(f.Wheel(false, 120, 120).send);  // pointer elsewhere
    // Half a notch is stored, not sent; the next half completes it. It also shows that the two
    // refused turns above stored nothing, or this one would send.
    EXPECT_FALSE(f.Wheel(true, 60, 120).send);
    EXPECT_EQ(f.Value(), 0.0f);
    EXPECT_TRUE(f.Wheel(true, 60, 120).send);
    EXPECT_EQ(f.Value(), 1.0f);
    // Three whole notches down in one event: 1 - 3 = -2.
    EXPECT_TRUE(f.Wheel(true, -360, 120).send);
    EXPECT_EQ(f.Value(), -2.0f);
    // A notch size of zero is refused, not divided by.
    EXPECT_FALSE(f.Wheel(true, 100, 0).send);
}

TEST(FaderLogicTest, DragsActivateOnTheThumbAndFollowThePointerWhileTheGateIsOpen) {
    FaderLogic f = StripFader(true);
    f.SetValue(-80);  // thumb 248 .. 295
    EXPECT_FALSE(f.LeftDown(true, 10, 100).redraw);  // beside the thumb: nothing
    EXPECT_FALSE(f.Active());
    FaderEffects e = f.LeftDown(true, 30, 260);
    EXPECT_TRUE(f.Active());
    EXPECT_TRUE(f.Highlighted());
    EXPECT_TRUE(e.startTimer);
    EXPECT_TRUE(f.Gate());
    e = f.Drag(true, 30, 27);
    EXPECT_TRUE(e.send);
    EXPECT_EQ(f.Value(), 10.0f);
    // A second move passes without a tick in between: moves do not close the gate, only GateTick
    // does. At 150 the value is 10 - 90 * 123 / 244, about -35.4, cut to -35.
    e = f.Drag(true, 30, 150);
    EXPECT_EQ(f.Value(), static_cast<float>(static_cast<int>(f.ValueAt(150))));
    EXPECT_EQ(f.Value(), -35.0f);
    f.GateTick();  // closed: motion ignored
    EXPECT_FALSE(f.Drag(true, 30, 200).send);
    EXPECT_EQ(f.Value(), -35.0f);
    f.GateTick();
    EXPECT_TRUE(f.Drag(true, 30, 400).send);  // beyond the track: clamped
    EXPECT_EQ(f.Value(), -80.0f);
    // A release over the fader keeps it active and the timer running; the move reported with false
    // ends both.
    EXPECT_FALSE(f.LeftUp(true).stopTimer);
    EXPECT_TRUE(f.Active());
    e = f.Drag(false, 30, 400);
    EXPECT_FALSE(f.Active());
    EXPECT_TRUE(e.stopTimer);
    e = f.LeftDown(false, 30, 260);  // outside: made inactive, the gate timer starts as well
    EXPECT_TRUE(e.startTimer);
    EXPECT_FALSE(f.Active());

    FaderLogic plain = StripFader(false);
    // Without throttling the gate is open from the start and no press asks for a timer.
    EXPECT_TRUE(plain.Gate());
    EXPECT_FALSE(plain.LeftDown(false, 0, 0).startTimer);
}

TEST(FaderLogicTest, LockedTakesNoInput) {
    FaderLogic f = StripFader(true);
    f.SetValue(0);
    // Made active before it is locked, so that the refusals below come from the lock and not from
    // an inactive fader.
    f.SetActive(true);
    f.SetLocked(true);
    EXPECT_FALSE(f.Key(FaderKey::Up).send);
    EXPECT_FALSE(f.Wheel(true, 240, 120).send);
    EXPECT_FALSE(f.Drag(true, 30, 27).send);
    EXPECT_FALSE(f.LeftDown(false, 30, 27).redraw);
    EXPECT_FALSE(f.LeftUp(false).redraw);
    EXPECT_EQ(f.Value(), 0.0f);
}
