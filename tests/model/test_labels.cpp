// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <climits>
#include <iterator>
#include "model/labels.h"

namespace {

// count is taken from the array itself and documented is typed in by hand, so a table that grows
// or shrinks shows up as a mismatch between the two.
struct TextTable {
    const char* name;
    const char* const* entries;
    size_t count;
    size_t documented;  // number of entries the table must have
    const char* last;   // its last entry
};

// A macro is needed because the table's name serves both as text and as the array. std::size
// accepts an array but not a plain pointer, so the count cannot silently come from a decayed
// table.
#define TABLE(t, n, last) {#t, t, std::size(t), n, last}

const TextTable kTables[] = {
    TABLE(SplashFiles, 4, "./Resources/splzndal.103"),
    TABLE(VornSatPageTitles, 8, "Development R&D"),
    TABLE(VornSubPageTitles, 7, "Development R&D"),
    TABLE(MerixSatPageTitles, 8, "Development R&D"),
    TABLE(MerixSubPageTitles, 7, "Development R&D"),
    TABLE(Tq51PageTitles, 17, "R&D"),
    TABLE(Tq53PageTitles, 19, "R&D"),
    TABLE(KabPageTitles, 8, "R&D"),
    TABLE(InputLetters, 8, "H"),
    TABLE(OutputNumbers, 8, "8"),
    TABLE(RoutingSourceLabels, 3, "A+B"),
    TABLE(SupplyVoltageLabels, 16, "≥310"),
    TABLE(TemperatureUnitLabels, 2, "°F"),
    TABLE(EqShapeLabels, 2, "Bw-oct. Fractional octave bandwidth"),
    TABLE(EqFilterTypeLabels, 26, "hpbes8 cell2"),
    TABLE(XoverTypeLabels, 26, ""),
    TABLE(XoverSlopeLabels, 26, ""),
    TABLE(XoverSideLabels, 2, "HP"),
    TABLE(DynEqTypeLabels, 3, "High Shelf"),
    TABLE(DynEqSpeedLabels, 7, "Slow 2"),
    TABLE(RatioLabels, 16, "limiter"),
    TABLE(KneeLabels, 3, "Soft2"),
    TABLE(DelayUnitLabels, 6, "feet"),
    TABLE(DelayCaptions, 4, "Out High Delay:"),
    TABLE(GeqBandLabels, 31, "20k0"),
    TABLE(GeqCurveTypeLabels, 3, "Type 2"),
    TABLE(RtaGainLabels, 6, "Gain -20dB"),
    TABLE(SceneDayLabels, 8, "All"),
    TABLE(SceneTargetLabels, 11, "Preset"),
    TABLE(SceneActionLabels, 4, "Number"),
    TABLE(TrimStepLabels, 16, "+6dB"),
    TABLE(InputGainLabels, 62, " 0.0dB"),
};

#undef TABLE

}  // namespace

// A table declared with its size but initialised with an entry too few ends in a null
// pointer; the documented last entry pins the order at the end too.
TEST(Labels, EveryTableHasItsEntriesAndEndsWithTheDocumentedOne) {
    for (const TextTable& t : kTables) {
        SCOPED_TRACE(t.name);
        // These checks stop the test on failure, because the code after them reads the entries by
        // this count and decodes the last one as a string, which a null pointer would break.
        ASSERT_EQ(t.count, t.documented);
        for (size_t i = 0; i < t.count; ++i) ASSERT_NE(t.entries[i], nullptr) << i;
        EXPECT_EQ(wxString::FromUTF8(t.entries[t.count - 1]), wxString::FromUTF8(t.last));
    }
}

TEST(Labels, EntriesByIndex) {
    struct Case { wxString got; const char* want; };
    // The input gain steps change at index 16: from there each step is 0.2 dB, so 38 gives -9.0 +
    // 22 x 0.2 = -4.6 and 61 gives 0.0. In the crossover types the LP entries end at 12, the HP
    // ones run from 13 to 24 and 25 is empty. Blanks inside the labels are part of the text.
    const Case cases[] = {
        {LabelAt(InputGainLabels, 0), "-inf"},
        {LabelAt(InputGainLabels, 15), "-10dB"},
        {LabelAt(InputGainLabels, 16), "-9.0dB"},
        {LabelAt(InputGainLabels, 17), "-8.8dB"},
        {LabelAt(InputGainLabels, 38), "-4.6dB"},
        {LabelAt(InputGainLabels, 60), "-0.2dB"},
        {LabelAt(InputGainLabels, 61), " 0.0dB"},
        {LabelAt(TrimStepLabels, 12), " 0dB"},
        {LabelAt(XoverTypeLabels, 12), "LP Link. 48dB/oct"},
        {LabelAt(XoverTypeLabels, 13), "HP Butt.  6dB/oct"},
        {LabelAt(XoverTypeLabels, 24), "HP Link. 48dB/oct"},
        {LabelAt(XoverTypeLabels, 25), ""},
        {LabelAt(XoverSlopeLabels, 13), "Butt.  6dB/oct"},
        {LabelAt(XoverSlopeLabels, 25), ""},
        {LabelAt(EqFilterTypeLabels, 2), "Low Sh.  6dB/oct"},
        {LabelAt(Tq53PageTitles, 13), "Out"},
        {LabelAt(Tq53PageTitles, 14), "Global"},
        {LabelAt(GeqBandLabels, 17), "1k0"},
        {LabelAt(RtaGainLabels, 2), "Gain   0dB"},
        {LabelAt(SplashFiles, 2), "./Resources/splzndal.103"},
        {LabelAt(SplashFiles, 1), "./Resources/splzndal.102"},
        {wxString::FromUTF8(ManualFileName), "ZENDAL_manual rel23.pdf"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, wxString::FromUTF8(cases[i].want)) << "case " << i;
}

TEST(Labels, SignsOutsideAsciiAreSingleCharacters) {
    const wxString low = LabelAt(SupplyVoltageLabels, 0);
    const wxString high = LabelAt(SupplyVoltageLabels, 15);
    const wxString celsius = LabelAt(TemperatureUnitLabels, 0);
    // "≤65" is five bytes in UTF-8 but three characters. A label decoded byte by byte would have
    // the wrong length, and the check also covers the index below.
    ASSERT_EQ(low.length(), 3u);
    EXPECT_EQ(low[0].GetValue(), 0x2264u);  // less-than or equal
    ASSERT_EQ(high.length(), 4u);
    EXPECT_EQ(high[0].GetValue(), 0x2265u);  // greater-than or equal
    ASSERT_EQ(celsius.length(), 2u);
    EXPECT_EQ(celsius[0].GetValue(), 0xB0u);  // degree
}

TEST(Labels, VendorFieldIsTwelveCharactersPaddedWithStars) {
    const wxString v = wxString::FromUTF8(VendorField);
    ASSERT_EQ(v.length(), 12u);
    EXPECT_EQ(v.Last(), '*');
    // The field must hold more than padding, so its first character may not be a star.
    EXPECT_NE(v[0], '*');
}

TEST(Labels, IndexOutsideTheTableGivesEmptyTextOrNoColour) {
    // The table has 62 entries, so 62 is the first index past its end. The extreme values would
    // expose a range check that overflows.
    for (int i : {-1, 62, 63, INT_MIN, INT_MAX}) EXPECT_TRUE(LabelAt(InputGainLabels, i).empty()) << i;
    EXPECT_TRUE(LabelAt(TemperatureUnitLabels, 2).empty());
    // A colour is returned as a pointer, so outside the table the caller gets null and has to test
    // for it; a label comes back as an empty string instead.
    EXPECT_EQ(ColourAt(EqBandColours, 7), nullptr);
    EXPECT_EQ(ColourAt(EqBandColours, -1), nullptr);
    EXPECT_EQ(ColourAt(OutputCurveColours, 8), nullptr);
}

TEST(Labels, Colours) {
    // Holding a pointer lets one list cover both colours looked up in a table and single
    // constants.
    struct Case { const RgbColour* c; int r, g, b; };
    const Case cases[] = {
        {ColourAt(EqBandColours, 4), 250, 50, 200},
        {ColourAt(EqBandShadowColours, 6), 70, 50, 10},
        {ColourAt(DynEqBandShadowColours, 2), 0, 100, 100},
        {ColourAt(XoverCurveColours, 11), 82, 41, 186},
        {ColourAt(OutputCurveColours, 0), 152, 0, 4},
        {ColourAt(OutputCurveColours, 7), 50, 150, 200},
        {&PlotGridColour, 48, 112, 108},
        {&MagnitudeCurveColour, 118, 252, 245},
        {&SceneRowColour, 215, 238, 237},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Checked before the members are read, since a failed lookup gives null.
        ASSERT_NE(cases[i].c, nullptr) << i;
        EXPECT_EQ(cases[i].c->red, cases[i].r) << i;
        EXPECT_EQ(cases[i].c->green, cases[i].g) << i;
        EXPECT_EQ(cases[i].c->blue, cases[i].b) << i;
    }
}

TEST(Labels, ListTakesTheFirstEntriesForListControls) {
    // The table has 26 entries, and the second argument keeps only the first 13, so index 12 is
    // the last one left.
    const wxArrayString slopes = LabelList(XoverSlopeLabels, 13);
    ASSERT_EQ(slopes.size(), 13u);
    EXPECT_EQ(slopes[12], "Link. 48dB/oct");
    EXPECT_EQ(LabelList(SceneDayLabels).size(), 8u);
    // A limit above the table's size is cut to that size, while 0 means no entries and not the
    // whole table.
    EXPECT_EQ(LabelList(SceneDayLabels, 99).size(), 8u);
    EXPECT_EQ(LabelList(SceneDayLabels, 0).size(), 0u);
}

TEST(Labels, StepTablesReadDeviceIndicesAtTheNearestEnd) {
    // Negative indices read the first step and those above 15 the last, so 20 and INT_MAX give the
    // same as 15. LabelAt returns empty text there, whereas ClampedLabelAt follows the steps.
    // Steps and labels share one index: 9 gives 93 and "205", so the tables must stay aligned.
    struct Case { int index, supply, temperature; const char* volts; } cases[] = {
        {-3, 43, 20, "≤65"}, {0, 43, 20, "≤65"}, {9, 93, 60, "205"},
        {10, 100, 70, "225"}, {15, 125, 120, "≥310"}, {20, 125, 120, "≥310"}, {INT_MAX, 125, 120, "≥310"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepAt(SupplyVoltageSteps, c.index), c.supply) << c.index;
        EXPECT_EQ(StepAt(TemperatureSteps, c.index), c.temperature) << c.index;
        EXPECT_EQ(ClampedLabelAt(SupplyVoltageLabels, c.index), wxString::FromUTF8(c.volts)) << c.index;
    }
}
