// SPDX-License-Identifier: MIT
// The "In/Out" page and its crossover-frequency panels without windows: typed frequencies,
// their texts and clamps, the refresh routing by reported register and the hiding by type.
#include <gtest/gtest.h>
#include <cmath>
#include "loudspeaker/core/levelcore.h"
#include "model/files/options.h"

using namespace lscore;

// The steps run at 20 to the octave from 15.625 Hz: 1000 Hz is 64 times that, six octaves up,
// hence step 120, while 100 Hz comes to 53.56 and rounds to 54. Finite numbers outside the range
// are clamped to 0 or 220. Text that is not a plain finite decimal number is refused, including
// "0x40", "inf" and "nan", which strtod would accept.
TEST(FilterFrequency, TypedTextsGiveTheirStepOrAreRefused) {
    struct Case {
        const char* typed;
        bool ok;
        int32_t step;
    };
    const Case cases[] = {
        {"1000", true, 120},        {"1000 Hz", true, 120},   {"1000hz", true, 120},
        {" 1 000 HZ ", true, 120},  {"100", true, 54},        {"20000", true, 206},
        {"32000", true, 220},       {"1e9", true, 220},       {"15.7", true, 0},
        {"15.625", true, 0},        {"0", true, 0},           {"-40", true, 0},
        {"-1e300", true, 0},        {"1k", false, 0},         {"abc", false, 0},
        {"", false, 0},             {"   ", false, 0},        {"Hz", false, 0},
        {"inf", false, 0},          {"-inf", false, 0},       {"nan", false, 0},
        {"1e400", false, 0},        {"1,5", false, 0},        {"0x40", false, 0},
    };
    for (const Case& c : cases) {
        // No valid step is negative, so finding -7 again shows that a refusal left the caller's
        // variable unwritten.
        int32_t step = -7;
        EXPECT_EQ(ParseFilterFrequency(c.typed, step), c.ok) << c.typed;
        EXPECT_EQ(step, c.ok ? c.step : -7) << c.typed;
    }
}

// The logarithm of zero is minus infinity and that of a negative number is NaN, and converting
// either to an integer is undefined, so these inputs must be answered before the formula. The
// smallest denormal, 4.9e-324, belongs here too: divided by 15.625 it underflows to zero.
TEST(FilterFrequency, HertzAtOrBelowTheLowestStepTakeNoLogarithm) {
    int32_t step = -1;
    for (double hz : {15.625, 1.0, 0.0, -0.0, -1e308, 4.9e-324}) {
        step = -1;
        EXPECT_TRUE(FilterStepOfHz(hz, step)) << hz;
        EXPECT_EQ(step, 0) << hz;
    }
    // A huge but finite value is still a frequency and is clamped to the top step; NaN and the
    // infinities below are refused instead.
    EXPECT_TRUE(FilterStepOfHz(1e308, step));
    EXPECT_EQ(step, 220);
    step = 99;
    EXPECT_FALSE(FilterStepOfHz(std::nan(""), step));
    EXPECT_FALSE(FilterStepOfHz(HUGE_VAL, step));
    EXPECT_FALSE(FilterStepOfHz(-HUGE_VAL, step));
    EXPECT_EQ(step, 99) << "a refused value leaves the step alone";
}

// The decimal depends on the computed frequency: step 53 is 98.08 Hz and keeps one, step 54 is
// 101.53 Hz and rounds to "102 Hz". The text comes from the step, not from what was typed, so
// 20000 Hz, held as step 206, reads back as 19698 Hz.
TEST(FilterFrequency, TextsOneDecimalUpTo100HzNoneAbove) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "15.6 Hz"}, {53, "98.1 Hz"}, {54, "102 Hz"}, {120, "1000 Hz"},
        {200, "16000 Hz"}, {206, "19698 Hz"}, {220, "32000 Hz"},
    };
    for (const auto& [step, text] : cases) EXPECT_EQ(FilterFrequencyText(step), text) << step;
}

// With a parameter range of 20 to 220, -1 first becomes 0 and then 20; with 0 to 200, INT32_MAX
// becomes 220 and then 200. A narrower parameter range therefore has the last word.
TEST(FilterFrequency, ClampsToTheFullRangeThenToTheParameter) {
    const COptions options;
    const panelcore::Range full{0, 220}, upTo200{0, 200}, from20{20, 220};
    const struct {
        int32_t step;
        panelcore::Range param;
        int32_t want;
    } cases[] = {
        {206, full, 206}, {206, upTo200, 200}, {221, full, 220}, {INT32_MAX, upTo200, 200},
        {-1, full, 0},    {-1, from20, 20},    {5, from20, 20},  {INT32_MIN, full, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampFilterStep(c.step, c.param, options), c.want) << c.step;
}

TEST(FilterFrequency, EachPanelIsEnabledOnlyForItsOwnFilterTypes) {
    // The loop goes past both ends on purpose: types -1, 0, 25 and 26 belong to neither filter, so
    // both panels must be disabled for them.
    for (int32_t type = -1; type <= 26; ++type) {
        EXPECT_EQ(FilterEnabledFor(kHighPassFilter, type), type >= 13 && type <= 24) << type;
        EXPECT_EQ(FilterEnabledFor(kLowPassFilter, type), type >= 1 && type <= 12) << type;
    }
    EXPECT_EQ(kHighPassFilter.cell, 0);
    EXPECT_EQ(kLowPassFilter.cell, 1);
}

namespace {
using S = LevelSlot;
}

// Channel 0 carries the status, 1 the input, 17 and 18 the two outputs; within the input and
// output channels block 0 is the level, 2 the delay, 6 the limiter and 7 the filter. The filter
// panel listens to output 1 only, so channel 18 with block 7 refreshes nothing. The subwoofer page
// has no second output and ignores channel 18.
TEST(LevelRouting, ReportsRefreshThePanelsOfTheirChannelAndBlock) {
    const struct {
        const LevelPageTraits* page;
        // 256 stands for "all" at each level. A channel of 256 refreshes every slot of the page
        // even when the block and register name something specific, as in the case 256, 7, 1.
        int32_t channel, block, reg;
        // Vectors compare element by element, so the order of the slots counts as well as their
        // presence; an empty list means that the report touches no panel.
        std::vector<S> want;
    } cases[] = {
        {&kSatLevelPage, 0, 1, 34, {S::Status}},
        {&kSatLevelPage, 0, 1, 36, {}},
        {&kSatLevelPage, 0, 1, 37, {}},
        {&kSatLevelPage, 0, 2, 34, {}},
        {&kSatLevelPage, 0, 1, 256, {S::Status}},
        {&kSatLevelPage, 1, 0, 5, {S::InLevel}},
        {&kSatLevelPage, 1, 6, 0, {S::InLimiter}},
        {&kSatLevelPage, 1, 2, 0, {S::InDelay}},
        {&kSatLevelPage, 1, 7, 0, {}},
        {&kSatLevelPage, 1, 256, 256, {S::InLevel, S::InLimiter, S::InDelay}},
        {&kSatLevelPage, 17, 0, 256, {S::OutLevel1}},
        {&kSatLevelPage, 17, 7, 256, {S::Filter}},
        {&kSatLevelPage, 17, 6, 3, {S::OutLimiter1}},
        {&kSatLevelPage, 18, 0, 256, {S::OutLevel2}},
        {&kSatLevelPage, 18, 2, 256, {S::OutDelay2}},
        {&kSatLevelPage, 18, 7, 256, {}},
        {&kSatLevelPage, 2, 0, 256, {}},
        {&kSatLevelPage, 256, 7, 1,
         {S::InLevel, S::InLimiter, S::InDelay, S::OutLevel1, S::OutLimiter1, S::OutDelay1, S::Filter, S::OutLevel2,
          S::OutLimiter2, S::OutDelay2, S::Status}},
        {&kSubLevelPage, 17, 7, 256, {S::Filter}},
        {&kSubLevelPage, 17, 2, 256, {S::OutDelay1}},
        {&kSubLevelPage, 18, 0, 256, {}},
        {&kSubLevelPage, 2, 0, 256, {}},
        {&kSubLevelPage, 0, 1, 34, {S::Status}},
        {&kSubLevelPage, 256, 256, 256,
         {S::InLevel, S::InLimiter, S::InDelay, S::OutLevel1, S::OutLimiter1, S::OutDelay1, S::Filter, S::Status}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelRefreshSlots(*c.page, c.channel, c.block, c.reg), c.want)
            << (c.page->subwoofer ? "sub " : "sat ") << c.channel << "," << c.block << "," << c.reg;
}

// The answer depends on the page as well as the type: type 40 hides the filter on the satellite
// page but not on the subwoofer page. A hidden filter does not imply shown flags either, as that
// same satellite case has neither.
TEST(LevelHidingByType, ModelsHideTheirFilterAndShowTheirProtectionFlags) {
    const struct {
        const LevelPageTraits* page;
        int type;
        bool filterHidden, statusShown, secondMeterHidden;
    } cases[] = {
        {&kSatLevelPage, 1, false, false, false},  {&kSatLevelPage, 3, false, false, false},
        {&kSatLevelPage, 42, false, false, false}, {&kSatLevelPage, 32, true, true, false},
        {&kSatLevelPage, 34, true, true, false},   {&kSatLevelPage, 37, true, true, false},
        {&kSatLevelPage, 40, true, false, false},  {&kSubLevelPage, 8, false, false, false},
        {&kSubLevelPage, 56, false, false, false}, {&kSubLevelPage, 40, false, false, false},
        {&kSubLevelPage, 33, true, true, true},    {&kSubLevelPage, 41, true, true, true},
    };
    for (const auto& c : cases) {
        const LevelHiding h = LevelHidingOf(*c.page, c.type);
        EXPECT_EQ(h.filterHidden, c.filterHidden) << c.type;
        EXPECT_EQ(h.statusShown, c.statusShown) << c.type;
        EXPECT_EQ(h.secondMeterHidden, c.secondMeterHidden) << c.type;
    }
}

// The flag is tested against zero rather than 1, so a negative or multi-bit register value still
// raises the alarm.
TEST(LevelStatus, AnyNonZeroFlagIsAnAlarm) {
    for (int32_t v : {1, 2, 255, -1}) {
        const AlarmText s = StatusOf(v, "OVERLOAD");
        EXPECT_STREQ(s.text, "OVERLOAD");
        EXPECT_TRUE(s.alarm);
    }
    // For zero the caller's alarm text is ignored and replaced by "Normal".
    const AlarmText normal = StatusOf(0, "RMS PROT.");
    EXPECT_STREQ(normal.text, "Normal");
    EXPECT_FALSE(normal.alarm);
}
