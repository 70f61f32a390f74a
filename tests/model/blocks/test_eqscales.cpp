// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <limits>
#include "model/blocks/eqscales.h"

// Checks the conversions between equaliser step numbers and real units in both directions.
// Frequencies follow base * 2^(steps/20), and gains follow (step - 76) * size. The tables mix
// exact points, values near the rounding border and input that has no valid step.
TEST(EqualiserScales, TwentiethOctaves) {
    const struct { double base; int32_t steps; double value; } scale[] = {
        {15.625, 0, 15.625}, {15.625, 20, 31.25}, {15.625, 120, 1000.0}, {15.625, -20, 7.8125},
        {15.625, 10, 15.625 * std::sqrt(2.0)}, {1.0, 200, 1024.0},
    };
    // The tolerance scales with the expected value. From 15.625, 120 steps are six octaves, and
    // 15.625 * 64 gives 1000.
    for (const auto& c : scale) EXPECT_NEAR(ScaleByTwentiethOctaves(c.base, c.steps), c.value, 1e-9 * c.value) << c.steps;

    const struct { double base, freq; int32_t index; } index[] = {
        {15.625, 1000.0, 120}, {15.625, 15.625, 0},   {15.625, 31.25, 20},  {15.625, 20000.0, 206},
        {15.625, 7.8125, -20}, {15.625, 1000.0 * std::pow(2.0, 0.49 / 20), 120},
        {15.625, 1000.0 * std::pow(2.0, 0.51 / 20), 121},
        {15.625, 0.0, INT32_MIN}, {15.625, -5.0, INT32_MIN},
        {15.625, std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
    };
    // The index is rounded to the nearest step: 0.49 of a step above 1000 stays at 120, and 0.51
    // gives 121. Zero, negative and NaN frequencies give INT32_MIN.
    for (const auto& c : index) EXPECT_EQ(TwentiethOctaveIndex(c.base, c.freq), c.index) << c.freq;
    // Every step maps back onto itself.
    for (int32_t s = -40; s <= 240; ++s) EXPECT_EQ(TwentiethOctaveIndex(15.625, ScaleByTwentiethOctaves(15.625, s)), s);
}

TEST(EqualiserScales, GainSteps) {
    const struct { int32_t step; double size, gain; } fromIndex[] = {
        {76, 0.2, 0.0}, {1, 0.2, -15.0}, {0, 0.2, -15.2}, {151, 0.2, 15.0}, {86, 0.5, 5.0},
    };
    for (const auto& c : fromIndex) EXPECT_NEAR(GainFromIndex(c.step, c.size), c.gain, 1e-9) << c.step;

    const struct { double gain, size; bool ok; int32_t index; } toIndex[] = {
        {0.0, 0.2, true, 76},     {-15.0, 0.2, true, 1},   {15.0, 0.2, true, 151}, {0.09, 0.2, true, 76},
        {0.1, 0.2, true, 77},     {-0.11, 0.2, true, 75},  {5.0, 0.5, true, 86},
        {std::numeric_limits<double>::infinity(), 0.2, false, -99},
        {-std::numeric_limits<double>::infinity(), 0.2, false, -99},
        {std::numeric_limits<double>::quiet_NaN(), 0.2, false, -99},
        {1.0, 0.0, false, -99},
    };
    for (const auto& c : toIndex) {
        // The marker -99 shows that a refused conversion leaves the output alone. For accepted
        // input the step is rounded: 0.1 / 0.2 is half a step and goes up to 77, while 0.09 stays
        // at 76.
        int32_t idx = -99;
        EXPECT_EQ(IndexFromGain(c.gain, c.size, idx), c.ok) << c.gain;
        EXPECT_EQ(idx, c.index) << c.gain;
    }
}
