// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <functional>
#include "model/node/grouparray.h"
#include "report/core/print_values.h"

using namespace zreport;

namespace {

// Rows of label, deferred call and expected text feed one checking loop, so the formatter tests
// differ only in their tables. The expected strings pin padding, sign and unit spelling as well as
// the number. For codes, units or kinds a formatter does not know, they require an empty string.
// The time classes and group names are checked with direct comparisons instead.
struct TextCase {
    const char* what;
    std::function<wxString()> text;
    const char* want;   // UTF-8
};

// Runs each row's callable and compares the result. EXPECT_EQ does not stop the test, so one wrong
// text leaves the remaining rows checked, and the row's label identifies the failure.
void ExpectTexts(const std::vector<TextCase>& cases) {
    // The literals are decoded explicitly as UTF-8 because some contain the degree sign, which a
    // locale-dependent conversion could misread.
    for (const TextCase& c : cases) EXPECT_EQ(c.text(), wxString::FromUTF8(c.want)) << c.what;
}

}  // namespace

// The expected values double every 20 steps from 15.625 Hz: step 20 is exactly 31.25 and must
// print as 31.3, where rounding ties to even would give 31.2. Step 59 is about 120.7 and prints
// without a decimal, while 62.5 at step 40 keeps one.
TEST(PrintValues, FrequencyRoundsHalfWayUpAndSwitchesFormatAboveOneHundred) {
    ExpectTexts({
        {"0", [] { return FormatFrequency(0); }, "15.6 Hz"},
        {"20 half-way", [] { return FormatFrequency(20); }, "31.3 Hz"},
        {"40", [] { return FormatFrequency(40); }, "62.5 Hz"},
        {"59", [] { return FormatFrequency(59); }, "121 Hz"},
        {"60", [] { return FormatFrequency(60); }, "125 Hz"},
        {"140", [] { return FormatFrequency(140); }, "2000 Hz"},
    });
}

// The gain rows imply steps of 0.2 dB, with 0 reserved for a special text: step 1 is -15.0, so
// step 76 is -15 + 75 * 0.2 = 0. The -30 and -23 scales have no reserved step and reach zero at
// 150 and 115. A zero level carries a plus sign in some formatters and none in others. Release
// counts hundredths of a second from one, so 299 is 3.00 s.
TEST(PrintValues, GainsLevelsAndTimes) {
    ExpectTexts({
        {"gain 0", [] { return FormatGain(0); }, "-inf"},
        {"gain 1", [] { return FormatGain(1); }, "-15.0 dB"},
        {"gain 76", [] { return FormatGain(76); }, "+0.0 dB"},
        {"geq 0", [] { return FormatGeqGain(0); }, "---"},
        {"geq 76", [] { return FormatGeqGain(76); }, "0.0 dB"},
        {"slope 0", [] { return FormatSlope(0); }, "6.0 dB/oct"},
        {"-30 150", [] { return FormatDbFromMinus30(150); }, "+0.0 dB"},
        {"-6 0", [] { return FormatDbFromMinus6(0); }, "-6.0 dB"},
        {"-23 115", [] { return FormatDbFromMinus23(115); }, "+0.0 dB"},
        {"-44 0", [] { return FormatDbFromMinus44(0); }, "-44.0 dB"},
        {"deq threshold 115", [] { return FormatDynEqThreshold(115); }, "0.0 dB"},
        {"attack 0", [] { return FormatAttackTime(0); }, "  1 ms"},
        {"release 0", [] { return FormatReleaseTime(0); }, "0.01 s"},
        {"release 299", [] { return FormatReleaseTime(299); }, "3.00 s"},
    });
}

// Arguments are value, filter type, then display, where 0 asks for Q and 1 for octaves. The shelf
// row asks for octaves yet expects Q, so the type can override the display. First-order allpass
// values fall by 3 degrees per step from -3, reaching -177 at 58; from 59 on the text stays at
// -179 instead of reaching -180. The dynamic EQ formatter has its own type numbering: type 3 is
// empty there but a shelf in FormatEqShape.
TEST(PrintValues, EqShapeByFilterTypeAndShapeDisplay) {
    ExpectTexts({
        {"param 19 Q", [] { return FormatEqShape(19, 0, 0); }, "1.41 (Q)"},
        {"param 19 oct", [] { return FormatEqShape(19, 0, 1); }, "1.00 oct"},
        {"param 0 Q", [] { return FormatEqShape(0, 0, 0); }, "28.85 (Q)"},
        {"param 0 oct", [] { return FormatEqShape(0, 0, 1); }, "0.05 oct"},
        {"param other display", [] { return FormatEqShape(19, 0, 2); }, ""},
        {"bandpass oct", [] { return FormatEqShape(19, 9, 1); }, "1.00 oct"},
        {"12 dB low shelf 46", [] { return FormatEqShape(46, 3, 1); }, "1.00 (Q)"},
        {"allpass 1st 0", [] { return FormatEqShape(0, 11, 0); }, " -3°"},
        {"allpass 1st 58", [] { return FormatEqShape(58, 11, 0); }, "-177°"},
        {"allpass 1st 59", [] { return FormatEqShape(59, 11, 0); }, "-179°"},
        {"allpass 1st 400", [] { return FormatEqShape(400, 11, 0); }, "-179°"},
        {"crossover cell", [] { return FormatEqShape(19, 14, 0); }, ""},
        {"type 26", [] { return FormatEqShape(19, 26, 0); }, ""},
        {"type -1", [] { return FormatEqShape(19, -1, 0); }, ""},
        {"deq parametric", [] { return FormatDynEqShape(19, 0, 0); }, "1.41 (Q)"},
        {"deq shelf", [] { return FormatDynEqShape(46, 2, 0); }, "1.00 (Q)"},
        {"deq type 3", [] { return FormatDynEqShape(46, 3, 0); }, ""},
    });
}

// Arguments are samples, temperature index, unit and sample rate. 48 samples at 48000 Hz last 1
// ms, and index 50 gives 343.3 mm in that time, or 343.3 / 25.4 = 13.52 in. Indexes outside 0 to
// 90 use the nearest end: 91 gives the 366.0 mm of index 90. Time units do not depend on the
// index. The last two rows use a full second of samples, so the distance shows the speed itself in
// m/s.
TEST(PrintValues, DelayInEveryUnitAndOutsideTheSpeedTable) {
    ExpectTexts({
        {"us", [] { return FormatDelay(48, 50, 0, 48000); }, "1000.0 us"},
        {"ms", [] { return FormatDelay(48, 50, 1, 48000); }, "1.000 ms"},
        {"mm", [] { return FormatDelay(48, 50, 2, 48000); }, "343.3 mm"},
        {"m", [] { return FormatDelay(48, 50, 3, 48000); }, "0.34 m"},
        {"in", [] { return FormatDelay(48, 50, 4, 48000); }, "13.52 in"},
        {"ft", [] { return FormatDelay(48, 50, 5, 48000); }, " 1.1 ft"},
        {"unit 6", [] { return FormatDelay(48, 50, 6, 48000); }, ""},
        {"unit -1", [] { return FormatDelay(48, 50, -1, 48000); }, ""},
        {"96 kHz", [] { return FormatDelay(96, 50, 1, 96000); }, "1.000 ms"},
        {"index 91, mm", [] { return FormatDelay(48, 91, 2, 48000); }, "366.0 mm"},
        {"index -1, ft", [] { return FormatDelay(48, -1, 5, 48000); }, " 1.0 ft"},
        {"index 91, time kept", [] { return FormatDelay(48, 91, 1, 48000); }, "1.000 ms"},
        {"index 0", [] { return FormatDelay(48000, 0, 3, 48000); }, "312.66 m"},
        {"index 90", [] { return FormatDelay(48000, 90, 3, 48000); }, "366.01 m"},
    });
}

// Temperature values start at -30 °C, so 50 is 20 °C and 20 * 9 / 5 + 32 = 68 °F. Scene arguments
// are value, kind and channel: the same value 0 reads differently by channel, and for kind 0 a
// value of 1 is On while 2 gives Off.
TEST(PrintValues, TemperatureLabelsAndSceneValues) {
    ExpectTexts({
        {"0 C", [] { return FormatTemperature(0, 0); }, "-30°C"},
        {"0 F", [] { return FormatTemperature(0, 1); }, "-22.0°F"},
        {"50 C", [] { return FormatTemperature(50, 0); }, "20°C"},
        {"50 F", [] { return FormatTemperature(50, 1); }, "68.0°F"},
        {"90 C", [] { return FormatTemperature(90, 0); }, "60°C"},
        {"90 F", [] { return FormatTemperature(90, 1); }, "140.0°F"},
        {"unit 2", [] { return FormatTemperature(50, 2); }, ""},
        {"ratio 15", [] { return FormatRatio(15); }, "limiter"},
        {"ratio 0", [] { return FormatRatio(0); }, "1.0:1"},
        {"ratio 16", [] { return FormatRatio(16); }, ""},
        {"ratio -1", [] { return FormatRatio(-1); }, ""},
        {"knee 2", [] { return FormatKnee(2); }, "Soft2"},
        {"knee 3", [] { return FormatKnee(3); }, ""},
        {"deq time 0", [] { return DynEqTimeLabel(0); }, "Fast 1"},
        {"deq time 80", [] { return DynEqTimeLabel(80); }, "Slow 2"},
        {"scene kind 3", [] { return FormatSceneValue(0, 3, 0); }, " 1"},
        {"scene kind 1 ch 10", [] { return FormatSceneValue(0, 1, 10); }, "+0.0 dB"},
        {"scene kind 1 ch 0", [] { return FormatSceneValue(0, 1, 0); }, "-30.0 dB"},
        {"scene kind 2 ch 9", [] { return FormatSceneValue(0, 2, 9); }, "-44.0 dB"},
        {"scene kind 2 ch -1", [] { return FormatSceneValue(0, 2, -1); }, "+0.0 dB"},
        {"scene kind 0 on", [] { return FormatSceneValue(1, 0, 0); }, "On"},
        {"scene kind 0 other", [] { return FormatSceneValue(2, 0, 0); }, "Off"},
        {"scene kind 4", [] { return FormatSceneValue(1, 4, 0); }, ""},
    });
}

// Each class is probed at its first and last value, so a shifted threshold fails here: 3 is still
// class 1 and 4 is already class 2. Negative values share class 0 with zero, and the last class
// has no upper limit.
TEST(PrintValues, DynEqTimeClassBoundaries) {
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3},
                                         {19, 3}, {20, 4}, {39, 4}, {40, 5}, {79, 5}, {80, 6}, {100000, 6}};
    for (auto [v, want] : cases) EXPECT_EQ(DynEqTimeClass(v), want) << v;
}

// The same array is read before and after SetName, so the changed text for group 3 can come only
// from the new name. Group 0 has its own text, and 33 yields an empty string.
TEST(PrintValues, GroupTextShowsTheNumberOnlyForRenamedGroups) {
    CGroupArray groups;
    EXPECT_EQ(FormatGroup(0, groups), "NoGroup");
    EXPECT_EQ(FormatGroup(3, groups), "Group 3");
    groups.SetName(3, "Stage");
    EXPECT_EQ(FormatGroup(3, groups), "Group 3: Stage");
    EXPECT_EQ(FormatGroup(33, groups), "");
}
