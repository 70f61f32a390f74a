/*
 * Runs free helper functions through tables of cases: access to controls, device type codes,
 * heartbeat bytes, names, equaliser scales and sample rates. The tests share no state and can run
 * in any order. Most loop over a local table, call one helper per row and print the row's input
 * when a check fails. Where a helper reports through reference arguments, these are preset so that
 * an argument left unwritten, or written when it should not be, is noticed.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <limits>
#include "model/basedata.h"
#include "model/options.h"
#include "model/zfuncs.h"

TEST(ControlAccess, Table) {
    struct Case {
        uint8_t advanced;
        int32_t advancedLevel, accessLevel;
        uint8_t show, edit;
        int32_t level;
        bool shown, editable;
    };
    // With advanced off, editing needs the edit byte and an access level no lower than the
    // record's level: 2 against 2 passes, 1 against 2 does not. With it on, advancedLevel picks
    // the rule and the access level no longer helps: 13 still cannot edit a level 9 record at
    // advanced level 1.
    const Case cases[] = {
        // advanced mode off: the device access level decides
        {0, 3, 2, 1, 1, 2, true, true},
        {0, 3, 1, 1, 1, 2, true, false},
        {0, 0, 5, 1, 1, 2, true, true},
        {0, 0, 9, 0, 1, 0, false, false},
        {0, 0, 9, 1, 0, 0, true, false},
        {0, 0, 0, 1, 1, -1, true, true},
        {0, 0, -5, 1, 1, 0, true, false},
        // level 0: the bytes alone
        {1, 0, 0, 1, 0, 0, true, false},
        {1, 0, 0, 0, 1, 13, false, true},
        {1, 0, 0, 1, 1, 13, true, true},
        // level 1: threshold 5, edit byte ignored
        {1, 1, 13, 1, 1, 9, true, false},
        {1, 1, 0, 1, 1, 5, true, true},
        {1, 1, 0, 1, 0, 1, true, true},
        {1, 1, 0, 0, 1, 1, false, true},
        // level 2: always shown, threshold 9
        {1, 2, 0, 0, 0, 9, true, true},
        {1, 2, 13, 1, 1, 13, true, false},
        // level 3: everything
        {1, 3, 0, 0, 0, 13, true, true},
        // unknown levels hide everything
        {1, 4, 13, 1, 1, 0, false, false},
        {1, -1, 13, 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        COptions o;
        o.advanced = c.advanced;
        o.advancedLevel = c.advancedLevel;
        // The second to fourth arguments are the show byte, the edit byte and the level.
        const CGlobalInfo info(1, c.show, c.edit, c.level, 0, 0);
        // Both start as the opposite of what is expected, so a result that GetControlAccess does
        // not write fails the row.
        bool shown = !c.shown, editable = !c.editable;
        GetControlAccess(shown, editable, o, c.accessLevel, &info);
        const std::string at = "adv " + std::to_string(c.advanced) + "/" + std::to_string(c.advancedLevel) +
                               " access " + std::to_string(c.accessLevel) + " show " + std::to_string(c.show) +
                               " edit " + std::to_string(c.edit) + " level " + std::to_string(c.level);
        EXPECT_EQ(shown, c.shown) << at;
        EXPECT_EQ(editable, c.editable) << at;
    }
}

TEST(ControlAccess, MissingRecordGivesNeither) {
    // Advanced level 3 opens everything when a record exists, so it is the missing record alone
    // that clears both results here.
    COptions o;
    o.advanced = 1;
    o.advancedLevel = 3;
    bool shown = true, editable = true;
    GetControlAccess(shown, editable, o, 13, nullptr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(editable);
}

TEST(ControlAccess, FactoryLevel) {
    // Just levels 2 and 3 count, and only with advanced on. Level 4 gives false, so a plain "2 or
    // more" test would break this.
    const struct { uint8_t adv; int32_t level; bool factory; } cases[] = {
        {1, 2, true}, {1, 3, true}, {1, 1, false}, {1, 0, false}, {1, 4, false}, {0, 2, false}, {0, 3, false}};
    for (const auto& c : cases) {
        COptions o;
        o.advanced = c.adv;
        o.advancedLevel = c.level;
        EXPECT_EQ(IsFactoryLevelOrAbove(o), c.factory) << int(c.adv) << "/" << c.level;
    }
}

TEST(ControlAccess, UnrestrictedRangeAndEditablePresetKinds) {
    // Even advanced level 3, which opens every control in the access table, does not lift the
    // range limits.
    COptions o;
    o.advanced = 1;
    o.advancedLevel = 3;
    EXPECT_FALSE(HasUnrestrictedRange(o));
    // Kinds 3, 11 and 12 are editable with or without options. The other kinds listed need options
    // with advanced on and a level of 2 or 3.
    const struct { int32_t kind; uint8_t adv; int32_t level; bool withOptions, editable; } cases[] = {
        {3, 0, 0, false, true},   {11, 0, 0, false, true},  {12, 0, 0, false, true},
        {9, 0, 0, false, false},  {0, 0, 0, false, false},  {-3, 0, 0, false, false},
        {9, 1, 2, true, true},    {9, 1, 3, true, true},    {0, 1, 3, true, true},
        {9, 1, 1, true, false},   {9, 1, 4, true, false},   {9, 0, 3, true, false},
        {9, 1, 3, false, false},  // a factory level does not count unless the options are given
        {12, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        COptions opt;
        opt.advanced = c.adv;
        opt.advancedLevel = c.level;
        // The options are passed by pointer and may be null, which must give the answer for the
        // kind alone.
        EXPECT_EQ(IsEditablePresetKind(c.kind, c.withOptions ? &opt : nullptr), c.editable)
            << c.kind << " " << int(c.adv) << "/" << c.level << " " << c.withOptions;
    }
}

TEST(DeviceTypeCodes, LinkCompatible) {
    // Different types link only inside one family, such as 0 to 5, 6 to 9 or 70 to 72; 64 and 65
    // each link only with themselves. Whole values are compared: 0x80000002 must not match 2
    // through its low byte.
    const struct { int32_t a, b; bool linked; } cases[] = {
        {2, 5, true},    {0, 5, true},    {6, 9, true},    {70, 72, true},  {64, 64, true},  {-7, -7, true},
        {5, 6, false},   {64, 65, false}, {69, 70, false}, {9, 10, false},  {72, 73, false},
        {-1, 0, false},  {0, -1, false},  {int32_t(0x80000002), 2, false},  {260, 260, true},
    };
    for (const auto& c : cases) {
        // The answer must not depend on the order of the two types, so each pair is also tried
        // reversed.
        EXPECT_EQ(AreLinkCompatibleTypes(c.a, c.b), c.linked) << c.a << "," << c.b;
        EXPECT_EQ(AreLinkCompatibleTypes(c.b, c.a), c.linked) << c.b << "," << c.a;
    }
}

TEST(DeviceTypeCodes, SupportedAndKind) {
    // The rows sit on the edges of the ranges. 260 has a kind of its own, 4, although it is not
    // supported, and 256 + 64 must not be cut down to 64.
    const struct { int32_t type; bool supported; int32_t kind; } cases[] = {
        {-1, false, 1}, {0, true, 2},    {9, true, 2},    {10, false, 1},  {31, false, 1},
        {32, true, 2},  {43, true, 2},   {44, false, 1},  {55, false, 1},  {56, true, 2},
        {57, false, 1}, {63, false, 1},  {64, true, 3},   {65, true, 3},   {66, false, 1},
        {69, false, 1}, {70, true, 3},   {72, true, 3},   {73, false, 1},  {260, false, 4},
        {-200, false, 1}, {256 + 64, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSupportedDeviceType(c.type), c.supported) << c.type;
        EXPECT_EQ(DeviceKindOfType(c.type), c.kind) << c.type;
    }
}

TEST(Heartbeat, Decoders) {
    // The first byte is read as signed, so 0xFF is -1 and 0x80 is -128. In the second byte, bits 0
    // and 1 are the two flags and bits 5 to 7 the vendor: 0xA2 is 10100010, giving vendor 5 with
    // bit 1 set.
    const struct { uint8_t b0, b1; int32_t type; bool boot, state; int32_t vendor; } cases[] = {
        {0xFF, 0xE3, -1, true, true, 7},
        {0x40, 0x20, 64, false, false, 1},
        {0x46, 0x1C, 70, false, false, 0},  // bits 2-4 belong to nothing decoded here
        {0x80, 0x41, -128, true, false, 2},
        {0x05, 0xA2, 5, false, true, 5},
    };
    for (const auto& c : cases) {
        const uint8_t d[3] = {c.b0, c.b1, 0x55};
        EXPECT_EQ(HeartbeatTypeByte(d), c.type) << int(c.b0);
        EXPECT_EQ(HeartbeatBit0(d), c.boot) << int(c.b1);
        EXPECT_EQ(HeartbeatBit1(d), c.state) << int(c.b1);
        EXPECT_EQ(HeartbeatVendorId(d), c.vendor) << int(c.b1);
    }
}

TEST(ReleaseTexts, Numbers) {
    // The number gives the last two parts two decimal digits each: 2 * 10000 + 3 * 100 + 3 =
    // 20303.
    EXPECT_EQ(GetDataFileRelease(), 20303);
    EXPECT_EQ(FormatReleaseText(), wxString("2.3.3"));
}

TEST(NameTexts, PadName12) {
    const struct { const char* in; const char* out; } cases[] = {
        {"MAIN", "MAIN        "}, {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKL"}, {"", "            "},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"}, {"  x", "  x         "},
    };
    for (const auto& c : cases) EXPECT_EQ(PadName12(c.in), wxString(c.out)) << c.in;
    wxString wide;
    // A character above 0xFF must count as one of the twelve and keep its value.
    wide.append(1, wxUniChar(0x141));
    EXPECT_EQ(PadName12(wide).length(), 12u);
    EXPECT_EQ(PadName12(wide)[0].GetValue(), 0x141u);
}

TEST(NameTexts, RemoveAndTrimSpaces) {
    const struct { const char* in; const char* removed; const char* trimmed; } cases[] = {
        {"  PRESET  1  ", "PRESET1", "  PRESET  1"},
        {"", "", ""},
        {"    ", "", ""},
        {"A\tB \t", "A\tB\t", "A\tB \t"},  // only blanks count, not tabs
        {"NoBlanks", "NoBlanks", "NoBlanks"},
    };
    for (const auto& c : cases) {
        wxString r(c.in), t(c.in);
        // RemoveSpaces also takes the blanks inside the text, whereas TrimTrailingSpaces leaves
        // both the inner and the leading ones.
        RemoveSpaces(r);
        TrimTrailingSpaces(t);
        EXPECT_EQ(r, wxString(c.removed)) << '"' << c.in << '"';
        EXPECT_EQ(t, wxString(c.trimmed)) << '"' << c.in << '"';
    }
}

TEST(NameTexts, CollapseSpaces) {
    const struct { const char* in; const char* out; } cases[] = {
        {"KAB  4   X", "KAB 4 X"}, {"   A", " A"}, {"A    ", "A "}, {"", ""}, {"    ", " "},
        {"A\t\tB", "A\t\tB"},  // only blanks
        {"NO RUNS", "NO RUNS"},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseSpaces(c.in), wxString(c.out)) << '"' << c.in << '"';
}

TEST(EqualiserScales, TwentiethOctaves) {
    // The value is base * 2^(steps / 20), so 20 steps double it: 120 steps are six octaves, and
    // 15.625 * 64 = 1000. Negative steps go below the base.
    const struct { double base; int32_t steps; double value; } scale[] = {
        {15.625, 0, 15.625}, {15.625, 20, 31.25}, {15.625, 120, 1000.0}, {15.625, -20, 7.8125},
        {15.625, 10, 15.625 * std::sqrt(2.0)}, {1.0, 200, 1024.0},
    };
    // The tolerance grows with the value, since the results run from under 8 to over 1000.
    for (const auto& c : scale) EXPECT_NEAR(ScaleByTwentiethOctaves(c.base, c.steps), c.value, 1e-9 * c.value) << c.steps;

    // The inverse rounds 20 * log2(freq / base) to the nearest step: 20000 / 15.625 = 1280 gives
    // 206.4, so 206. The 0.49 and 0.51 rows lie on either side of a rounding edge. A frequency
    // without a logarithm gives INT32_MIN.
    const struct { double base, freq; int32_t index; } index[] = {
        {15.625, 1000.0, 120}, {15.625, 15.625, 0},   {15.625, 31.25, 20},  {15.625, 20000.0, 206},
        {15.625, 7.8125, -20}, {15.625, 1000.0 * std::pow(2.0, 0.49 / 20), 120},
        {15.625, 1000.0 * std::pow(2.0, 0.51 / 20), 121},
        {15.625, 0.0, INT32_MIN}, {15.625, -5.0, INT32_MIN},
        {15.625, std::numeric_limits<double>::quiet_NaN(), INT32_MIN},
    };
    for (const auto& c : index) EXPECT_EQ(TwentiethOctaveIndex(c.base, c.freq), c.index) << c.freq;
    // Every step maps back onto itself.
    for (int32_t s = -40; s <= 240; ++s) EXPECT_EQ(TwentiethOctaveIndex(15.625, ScaleByTwentiethOctaves(15.625, s)), s);
}

TEST(EqualiserScales, GainSteps) {
    // Index 76 is zero gain and the gain is (index - 76) * size: index 1 gives -75 * 0.2 = -15.
    const struct { int32_t step; double size, gain; } fromIndex[] = {
        {76, 0.2, 0.0}, {1, 0.2, -15.0}, {0, 0.2, -15.2}, {151, 0.2, 15.0}, {86, 0.5, 5.0},
    };
    for (const auto& c : fromIndex) EXPECT_NEAR(GainFromIndex(c.step, c.size), c.gain, 1e-9) << c.step;

    // The index is rounded to the nearest step: 0.09 / 0.2 = 0.45 stays at 76, and 0.1 / 0.2 = 0.5
    // goes up to 77. Infinite or NaN gains and a zero step size are refused.
    const struct { double gain, size; bool ok; int32_t index; } toIndex[] = {
        {0.0, 0.2, true, 76},     {-15.0, 0.2, true, 1},   {15.0, 0.2, true, 151}, {0.09, 0.2, true, 76},
        {0.1, 0.2, true, 77},     {-0.11, 0.2, true, 75},  {5.0, 0.5, true, 86},
        {std::numeric_limits<double>::infinity(), 0.2, false, -99},
        {-std::numeric_limits<double>::infinity(), 0.2, false, -99},
        {std::numeric_limits<double>::quiet_NaN(), 0.2, false, -99},
        {1.0, 0.0, false, -99},
    };
    for (const auto& c : toIndex) {
        // The -99 lies outside the expected indices, so the refused rows show that the output is
        // left untouched.
        int32_t idx = -99;
        EXPECT_EQ(IndexFromGain(c.gain, c.size, idx), c.ok) << c.gain;
        EXPECT_EQ(idx, c.index) << c.gain;
    }
}

TEST(SampleRate, LoudspeakersRunAt96kEveryOtherTypeAt48k) {
    // The rows bracket each range at its edges. The 96 kHz types listed are those with kind 2 in
    // the type table above.
    const struct { int32_t type; double rate; } cases[] = {
        {0, 96000}, {9, 96000}, {10, 48000}, {31, 48000}, {32, 96000}, {43, 96000},
        {44, 48000}, {55, 48000}, {56, 96000}, {57, 48000}, {64, 48000}, {-1, 48000},
    };
    for (const auto& c : cases) EXPECT_EQ(SampleRateOfType(c.type), c.rate) << c.type;
}
