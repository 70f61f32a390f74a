// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/files/options.h"
#include "panels/core/delaycore.h"

using namespace panelcore;

TEST(SpeedOfSound, TableAndOutOfRangeTemperatures) {
    // The index runs from 0 to 90, and anything outside takes the entry at the nearer end: -5 and
    // INT32_MIN give the 312.66 of index 0, and 91 gives the 366.01 of index 90.
    const struct { int32_t v; double c; } cases[] = {
        {0, 312.66}, {30, 331.40}, {50, 343.32}, {90, 366.01}, {-5, 312.66}, {91, 366.01}, {INT32_MIN, 312.66},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(SpeedOfSound(c.v), c.c) << c.v;
}

TEST(DelayMath, ShownTexts) {
    // Built from a sample rate and a temperature index. Index 50 stands for 343.32 m/s, so at
    // 48000 Hz one sample is 343.32 / 48000 = 7.15 mm, and 1398 samples make 10.00 m. Units
    // outside 0 to 5 give an empty text.
    const DelayMath p48{48000, 50}, ls96{96000, 50};
    const struct { DelayMath m; int32_t samples, unit; const char* text; } cases[] = {
        {p48, 28800, 1, "600.000 ms"}, {p48, 1398, 3, "10.00 m"}, {p48, 1, 2, " 7.2 mm"},
        {p48, 21, 5, " 0.5 ft"},       {ls96, 96, 1, "1.000 ms"}, {ls96, 1, 0, "10.4 us"},
        {p48, 480, 0, "10000.0 us"},   {p48, 1398, 4, "393.67 in"}, {p48, 5, 6, ""}, {p48, 5, -1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m.Format(c.samples, c.unit), c.text) << c.samples << " " << c.unit;
}

TEST(DelayMath, TypedValuesReadInTheCurrentUnit) {
    const DelayMath m{48000, 50};
    // The unit argument decides how the number is read, not a typed suffix: "5 ms" in unit 3 is 5
    // m, or 699 samples. Metres are rounded to 0.1 first, so 1.26 becomes 1.3 and then 182
    // samples. With unit 6 or -1 the number is a sample count. Huge values stop one past either
    // end of 0 to 57600, so the caller still has to apply the parameter's range.
    const struct { const char* text; int32_t unit; int32_t samples; } cases[] = {
        {"10", 3, 1398},      {"1.26", 3, 182},  {"1.24", 3, 168},   {"10 ms", 1, 480},
        {"5 ms", 3, 699},     {"1200 ms", 1, 57600}, {"1000 us", 0, 48}, {"7 mm", 2, 1},
        {"0.5ft", 5, 21},     {"12 in", 4, 43},  {"17", 6, 17},      {"17.5", -1, 18},
        {"1e9", 1, 57601},    {"-1e9", 1, -1},
    };
    for (const auto& c : cases) {
        int32_t s = -7;
        ASSERT_TRUE(m.Parse(c.text, c.unit, s)) << c.text;
        EXPECT_EQ(s, c.samples) << c.text << " in unit " << c.unit;
    }
    int32_t s = 5;
    for (const char* bad : {"", "ms", "ten", "inf", "nan"}) EXPECT_FALSE(m.Parse(bad, 1, s)) << bad;
    // Refused texts leave the output as it was.
    EXPECT_EQ(s, 5);
}

TEST(DelayMath, ClicksStoreWhatTheShownTextSays) {
    const COptions options;
    const DelayMath m{48000, 50};
    const Range param{0, 28800};
    // A click stores the samples of the rounded text, not a running sum of steps. In feet, 1.0 ft
    // is 42.6 samples and is stored as 43, where adding the 21-sample step twice would give 42.
    const struct { int32_t unit; int direction; std::vector<int32_t> stored; std::vector<const char*> texts; } cases[] = {
        {5, +1, {21, 43, 64}, {" 0.5 ft", " 1.0 ft", " 1.5 ft"}},
        {2, +1, {1, 2}, {" 7.2 mm", "14.3 mm"}},
        {3, +1, {14, 28}, {"0.10 m", "0.20 m"}},
    };
    for (const auto& c : cases) {
        int32_t step = 0;
        for (size_t i = 0; i < c.stored.size(); ++i) {
            wxString text;
            // The same variable goes in as the start and comes back as the result, so the clicks
            // build on each other.
            ASSERT_TRUE(StepDelay(m, c.unit, step, c.direction, param, options, step, text));
            EXPECT_EQ(step, c.stored[i]) << "unit " << c.unit << " click " << i;
            EXPECT_EQ(text, c.texts[i]);
        }
    }
    int32_t stored = 0;
    wxString text;
    ASSERT_TRUE(StepDelay(m, 3, 1398, -1, param, options, stored, text));
    EXPECT_EQ(stored, 1384);
    // Down from 0 and up at the parameter's end stay inside.
    ASSERT_TRUE(StepDelay(m, 1, 0, -1, param, options, stored, text));
    EXPECT_EQ(stored, 0);
    ASSERT_TRUE(StepDelay(m, 1, 28800, +1, param, options, stored, text));
    EXPECT_EQ(stored, 28800);
    // A unit outside the list: no step, no text, nothing to write.
    EXPECT_FALSE(StepDelay(m, 6, 100, +1, param, options, stored, text));
    // The call before left 28800 here, so 100 shows that the starting value is handed back even
    // though the step is refused.
    EXPECT_EQ(stored, 100);
    EXPECT_EQ(text, "");
}

TEST(DelayMath, UnitStepsAtBothRates) {
    const DelayMath p48{48000, 50}, ls96{96000, 50};
    // One step in metres is 0.1 m: 13.98 samples at 48000 Hz, hence 14, and 27.96 at 96000 Hz,
    // hence 28. Half a foot is 21.3 samples, hence 21.
    const struct { DelayMath m; int32_t unit; int dir; int32_t step; } cases[] = {
        {p48, 0, 1, 1}, {p48, 1, -1, -1}, {p48, 2, 1, 1}, {p48, 4, 1, 1}, {p48, 3, 1, 14}, {p48, 3, -1, -14},
        {p48, 5, 1, 21}, {p48, 5, -1, -21}, {p48, 6, 1, 0}, {p48, -1, 1, 0}, {ls96, 3, 1, 28},
    };
    for (const auto& c : cases) EXPECT_EQ(c.m.UnitStep(c.unit, c.dir), c.step) << c.unit << " " << c.dir;
}

TEST(DelayUnits, ClampAndListPositions) {
    // Clamping includes the upper limit, while the list below leaves it out. A stored unit of 6
    // therefore survives the clamp but has no position and no name.
    EXPECT_EQ(ClampUnit(9, Range{0, 6}), 6);
    EXPECT_EQ(ClampUnit(-2, Range{0, 6}), 0);
    EXPECT_EQ(ClampUnit(5, Range{1, 3}), 3);
    EXPECT_EQ(ClampUnit(0, Range{1, 3}), 1);

    const UnitList all = UnitListFor(Range{0, 6});
    EXPECT_EQ(all.count, 6);
    EXPECT_EQ(all.Position(5), 5);
    EXPECT_EQ(all.Position(6), -1);  // allowed by the limits, but not in the list: nothing selected
    // Positions count from the lower limit: units 1, 2 and 3 sit at positions 0, 1 and 2.
    const UnitList some = UnitListFor(Range{1, 4});
    EXPECT_EQ(some.count, 3);
    EXPECT_EQ(some.Position(1), 0);
    EXPECT_EQ(some.UnitAt(2), 3);
    EXPECT_EQ(some.Position(0), -1);
    EXPECT_EQ(UnitListFor(Range{0, 99}).count, 6);
    EXPECT_EQ(DelayUnitName(0), "microsec.");
    EXPECT_EQ(DelayUnitName(5), "feet");
    EXPECT_EQ(DelayUnitName(6), "");
}
