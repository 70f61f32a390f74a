// SPDX-License-Identifier: MIT
// The environmental temperature: register steps in both units, typed text in the unit shown,
// the clamp in floating point before any integer conversion, spin steps at the ends.
#include <gtest/gtest.h>
#include "model/files/options.h"
#include "panels/core/envcore.h"

using namespace panelcore;

namespace {

// The degree sign lies outside ASCII, so the literals are converted explicitly as UTF-8 and do not
// depend on the locale.
wxString U(const char* s) { return wxString::FromUTF8(s); }

TEST(EnvCore, DisplayTextInBothUnits) {
    // The register counts whole degrees Celsius from -30, so 50 is 20°C, and 20 * 1.8 + 32 gives
    // 68.0°F. Celsius has no decimals and single digits are padded with a blank.
    struct Case { int32_t v; const char* celsius; const char* fahrenheit; } cases[] = {
        {0, "-30°C", "-22.0°F"}, {90, "60°C", "140.0°F"}, {50, "20°C", "68.0°F"}, {30, " 0°C", "32.0°F"},
        {31, " 1°C", "33.8°F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTemperature(c.v, kCelsius), U(c.celsius)) << c.v;
        EXPECT_EQ(FormatTemperature(c.v, kFahrenheit), U(c.fahrenheit)) << c.v;
    }
    EXPECT_DOUBLE_EQ(CelsiusFromRegister(0), -30.0);
    EXPECT_DOUBLE_EQ(CelsiusIndexToFahrenheit(90), 140.0);
}

TEST(EnvCore, TypedTextIsReadInTheUnitShown) {
    const COptions options;
    const Range full{0, 90}, narrow{10, 70};
    struct Case {
        const char* text;
        // The unit being shown, which decides how the number is read; a suffix in the text does
        // not change it.
        int unit;
        Range param;
        bool read;
        int32_t v;
    } cases[] = {
        {"25", kCelsius, full, true, 55},
        {"25°C", kCelsius, full, true, 55},
        {"77°F", kCelsius, full, true, 90},     // read as 77 °C, clamped
        {"77°F", kCelsius, narrow, true, 70},   // and to the parameter's own maximum
        {"68", kFahrenheit, full, true, 50},
        {"68°f", kFahrenheit, full, true, 50},
        {"-22", kFahrenheit, full, true, 0},
        {"-29.5", kCelsius, full, true, 1},     // halves round up
        {"-30.6", kCelsius, full, true, 0},
        {"1e99", kCelsius, full, true, 90},
        {"-1e99", kFahrenheit, full, true, 0},
        {"-100", kCelsius, narrow, true, 10},
        {"", kCelsius, full, false, 0},
        {"°C", kCelsius, full, false, 0},
        {"warm", kCelsius, full, false, 0},
        {"inf", kCelsius, full, false, 0},
        {"nan", kCelsius, full, false, 0},
        {"1e999", kCelsius, full, false, 0},
        {"0x10", kCelsius, full, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so it reveals both a missing write after accepted text and an
        // unwanted write after refused text. 1e99 is still a finite number and gets clamped,
        // whereas 1e999 overflows a double and is refused like "inf".
        int32_t v = -7;
        EXPECT_EQ(ParseTemperature(U(c.text), c.unit, c.param, options, v), c.read) << c.text;
        EXPECT_EQ(v, c.read ? c.v : -7) << c.text;
    }
}

TEST(EnvCore, SpinStepsStayInsideBothRanges) {
    const COptions options;
    // The second limit is the parameter's own range, which may be narrower than 0 to 90: with a
    // maximum of 70, a step up from 70 stays there.
    EXPECT_EQ(StepTemperature(50, +1, Range{0, 90}, options), 51);
    EXPECT_EQ(StepTemperature(90, +1, Range{0, 90}, options), 90);
    EXPECT_EQ(StepTemperature(0, -1, Range{0, 90}, options), 0);
    EXPECT_EQ(StepTemperature(70, +1, Range{10, 70}, options), 70);
    // Adding 1 to INT32_MAX in 32 bits would overflow, which is undefined for signed integers.
    // Extreme starting values must still end at the limit on their side.
    EXPECT_EQ(StepTemperature(INT32_MAX, +1, Range{0, 90}, options), 90);
    EXPECT_EQ(StepTemperature(INT32_MIN, -1, Range{0, 90}, options), 0);
}

}  // namespace
