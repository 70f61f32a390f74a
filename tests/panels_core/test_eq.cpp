// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "panels/core/eqcore.h"
#include "panels/core/xovercore.h"
#include "tests/panels_core/eq_rig.h"
#include "tests/support/fake_panel_env.h"

using namespace panelcore;
using Writes = std::vector<std::string>;

TEST(EqTexts, FrequencyShownAndTyped) {
    // There are 20 steps to the octave from 15.625 Hz, so step 120 is 15.625 * 2^6 = 1000 Hz. Text
    // snaps to the nearest step: 50 lands on 34 and shows 50.8 Hz. Blanks and the case of "Hz" do
    // not matter, but "kHz" and a decimal comma are refused. Parsing does not stop at a band's
    // upper limit, so 40000 gives 226.
    const struct { const char* typed; bool ok; int32_t step; const char* shown; } cases[] = {
        {"1000 Hz", true, 120, "1000 Hz"}, {"1000hz", true, 120, "1000 Hz"}, {"1000", true, 120, "1000 Hz"},
        {"50", true, 34, "50.8 Hz"},       {"100", true, 54, "102 Hz"},      {"40000", true, 226, "39397 Hz"},
        {"15.625", true, 0, "15.6 Hz"},    {" 2 0 0 HZ", true, 74, "203 Hz"},
        {"1 kHz", false, 0, ""},           {"0", false, 0, ""},              {"-5", false, 0, ""},
        {"", false, 0, ""},                {"hz", false, 0, ""},             {"inf", false, 0, ""},
        {"1,5", false, 0, ""},
    };
    for (const auto& c : cases) {
        int32_t step = -99;
        EXPECT_EQ(ParseFrequency(c.typed, step), c.ok) << c.typed;
        if (!c.ok) continue;
        EXPECT_EQ(step, c.step) << c.typed;
        EXPECT_EQ(FrequencyText(step), c.shown) << c.typed;
    }
    EXPECT_EQ(FrequencyText(210), "22627 Hz");
    EXPECT_EQ(FrequencyText(206), "19698 Hz");
    int32_t step = -99;
    // Zero and negative frequencies have no logarithm, so they are refused and the output stays
    // untouched.
    EXPECT_FALSE(FrequencyStepOfHz(0, step));
    EXPECT_FALSE(FrequencyStepOfHz(-3, step));
    EXPECT_EQ(step, -99);
}

TEST(EqTexts, GainAndSlope) {
    // Step 0 is a special "-inf" entry. From step 1 upwards the scale is 0.2 dB per step from -15
    // dB, so 76 is 0 dB and 91 is +3 dB.
    EXPECT_EQ(GainText(0), "-inf");
    EXPECT_EQ(GainText(76), "+0.0 dB");
    EXPECT_EQ(GainText(1), "-15.0 dB");
    // Halves round up: 0.1 dB lies at 76.5 and becomes 77.
    const struct { const char* typed; bool ok; int32_t step; } gains[] = {
        {"+3", true, 91}, {"+3.0 dB", true, 91}, {"-15DB", true, 1}, {"0.1", true, 77}, {"nan", false, 0}, {"dB", false, 0},
    };
    for (const auto& c : gains) {
        int32_t step = -99;
        EXPECT_EQ(ParseGain(c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }
    EXPECT_EQ(GainText(91), "+3.0 dB");

    EXPECT_EQ(SlopeText(0), "6.0 dB/oct");
    EXPECT_EQ(SlopeText(12), "12.0 dB/oct");
    EXPECT_EQ(SlopeText(3), "7.5 dB/oct");
    // Slopes start at 6 dB/oct with 0.5 dB/oct per step and are cut down, not rounded: 7.9 lies at
    // 3.8 and gives 3. There is no clamp here, so 5 gives -2 and the row has to limit it.
    const struct { const char* typed; bool ok; int32_t step; } slopes[] = {
        {"12 dB/oct", true, 12}, {"7.9", true, 3}, {"7.5db/oct", true, 3}, {"5", true, -2}, {"db/oct", false, 0},
    };
    for (const auto& c : slopes) {
        int32_t step = -99;
        EXPECT_EQ(ParseSlope(c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }
}

TEST(EqTexts, BandwidthByTypeAndMode) {
    const wxString deg = wxString::FromUTF8("°");
    // In octaves a step is 0.05 and step 0 is already 0.05, so step 19 is 1.00 oct. Types 3 and 8
    // show Q, type 8 in either mode. Type 11 shows an angle of -3 degrees times step + 1: step 14
    // is -45, while step 59 would be -180 and is shown as -179.
    const struct { int32_t type; int mode; int32_t step; wxString shown; } shown[] = {
        {0, 1, 19, "1.00 oct"}, {0, 0, 19, "1.41 (Q)"}, {9, 0, 19, "1.41 (Q)"}, {1, 1, 0, "0.05 oct"},
        {0, 2, 19, ""},          {8, 0, 52, "0.70 (Q)"}, {8, 1, 52, "0.70 (Q)"}, {3, 0, 52, "0.70 (Q)"},
        {11, 0, 14, "-45" + deg}, {11, 0, 59, "-179" + deg}, {11, 0, 0, " -3" + deg}, {14, 0, 8, ""},
        {-1, 0, 8, ""},
    };
    for (const auto& c : shown) EXPECT_EQ(BandwidthText(c.type, c.mode, c.step), c.shown) << c.type << "/" << c.mode;

    // A suffix must suit the mode, so "1.41 (Q)" is refused in octaves. Type 3 refuses typed text
    // although it shows a Q. For type 11 the degree sign may be missing, and 200 ends at the last
    // step, 59.
    const struct { int32_t type; int mode; wxString typed; bool ok; int32_t step; } typed[] = {
        {0, 1, "1.00 oct", true, 19}, {0, 0, "1.41 (Q)", true, 19}, {1, 0, "1.41", true, 19},
        {0, 0, "0", false, 0},        {0, 0, "-2", false, 0},        {0, 1, "1.41 (Q)", false, 0},
        {0, 2, "1.00", false, 0},     {8, 0, "0.70", true, 52},      {12, 1, "0.70 (Q)", true, 52},
        {11, 0, "-45", true, 14},     {11, 0, "-45" + deg, true, 14}, {11, 0, "-179", true, 59},
        {11, 0, "200", true, 59},     {3, 0, "0.70", false, 0},      {7, 1, "1.0", false, 0},
        {20, 0, "1.0", false, 0},
    };
    for (const auto& c : typed) {
        int32_t step = -99;
        EXPECT_EQ(ParseBandwidth(c.typed, c.type, c.mode, step), c.ok) << c.type << " " << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.type << " " << c.typed;
        }
    }
}

TEST(EqTypes, FlagsDefaultsAndTheTypeList) {
    // Type 1 is the one row whose default gain is step 0, the "-inf" entry. Types outside the
    // selectable range, such as 14, 25 and -4, share one set of defaults, and with them the
    // frequency is reset too.
    const struct { int32_t type; bool freq, gain, bw, slope; int32_t dGain, dBw, dSlope; bool dFreq; } cases[] = {
        {0, 1, 1, 1, 0, 76, 19, 0, false},  {1, 1, 0, 1, 0, 0, 19, 0, false},   {3, 1, 1, 0, 0, 76, 52, 12, false},
        {4, 1, 1, 0, 1, 76, 52, 0, false},  {7, 1, 1, 0, 1, 76, 52, 0, false},  {8, 1, 0, 1, 0, 76, 52, 0, false},
        {11, 1, 0, 1, 0, 76, 14, 0, false}, {13, 1, 0, 0, 1, 76, 52, 12, false}, {14, 0, 0, 0, 0, 76, 8, 12, true},
        {25, 0, 0, 0, 0, 76, 8, 12, true},  {-4, 0, 0, 0, 0, 76, 8, 12, true},
    };
    for (const auto& c : cases) {
        const EqTypeFlags f = FlagsOfType(c.type);
        EXPECT_EQ(f.frequency, c.freq) << c.type;
        EXPECT_EQ(f.gain, c.gain) << c.type;
        EXPECT_EQ(f.bandwidth, c.bw) << c.type;
        EXPECT_EQ(f.slope, c.slope) << c.type;
        // Choice and flat stay on even for an unknown type; otherwise a band holding one could not
        // be switched to a valid type.
        EXPECT_TRUE(f.choice && f.flat) << "a real type stays choosable from type " << c.type;
        const EqTypeDefaults d = DefaultsOfType(c.type);
        EXPECT_EQ(d.gain, c.dGain) << c.type;
        EXPECT_EQ(d.bandwidth, c.dBw) << c.type;
        EXPECT_EQ(d.slope, c.dSlope) << c.type;
        EXPECT_EQ(d.setsFrequency, c.dFreq) << c.type;
    }
    const TypeList l = TypeListFor({0, 13}, 26);
    EXPECT_EQ(l.count, 13);
    EXPECT_EQ(l.Position(12), 12);
    EXPECT_EQ(l.Position(13), -1) << "the maximum is not offered";
    // The second argument caps the list, and a reversed range gives an empty list, not a negative
    // count.
    EXPECT_EQ(TypeListFor({0, 40}, 25).count, 25);
    EXPECT_EQ(TypeListFor({5, 3}, 25).count, 0);
}

TEST(EqRefresh, RegistersSelectRows) {
    // The result has one bit per row. With five rows of six registers, register 14 belongs to row
    // 14 / 6 = 2 and register 30 lies past the last row. The value 256 acts as a wildcard for the
    // channel, the kind or the register. Register -1 needs its own refusal, because integer
    // division would turn -1 / 6 into row 0.
    const struct { int32_t id, kind, reg; unsigned rows; } cases[] = {
        {8, 8, 14, 0},      {7, 256, 3, 0x1F}, {256, 256, 3, 0x1F}, {7, 8, 256, 0x1F}, {7, 8, 14, 1u << 2},
        {7, 8, 29, 1u << 4}, {7, 8, 30, 0},    {7, 8, 42, 0},      {7, 8, -1, 0},      {256, 8, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowsToRefresh(c.id, 7, c.kind, c.reg, 5, 6), c.rows) << c.id << " " << c.kind << " " << c.reg;
    // With two rows of three registers, register 4 falls in row 1, which is bit value 2, and
    // register 6 is already outside.
    EXPECT_EQ(RowsToRefresh(7, 7, 7, 4, 2, 3), 2u);
    EXPECT_EQ(RowsToRefresh(7, 7, 7, 6, 2, 3), 0u);
    for (int row = 0; row < 5; ++row) {
        // An index that names one of the five rows spares just that row. An index outside them,
        // such as -1 or 256, spares none.
        EXPECT_EQ(ClearsRow(2, row, 5), row != 2);
        EXPECT_TRUE(ClearsRow(-1, row, 5));
        EXPECT_TRUE(ClearsRow(256, row, 5));
    }
}

// A row bound to band 1, whose six registers start at 6: type, gain, bandwidth, frequency, flat
// and slope. The log precedes the row because it supplies the send function, and the row keeps a
// pointer to the band, so tests that replace the band bind it again.
class EqRow : public ::testing::Test {
protected:
    FakePanelEnv env;
    rig::SendLog log;
    CParEq band = rig::MakeBand(128, 1, 0, 120, 76, 19, 1, 0);  // registers 6..11
    ParEqRow row{log.Fn()};
    void SetUp() override { row.Bind(&band); }
};

TEST_F(EqRow, TypedValuesClampAndRefusedTextsSendNothing) {
    EXPECT_EQ(row.BandIndex(), 1);
    EXPECT_EQ(row.Commit(EqField::Frequency, "40000", 0), "FREQ");
    EXPECT_EQ(row.Text(EqField::Frequency, 0), "22627 Hz");
    // Returning the keyword does not mean that something was sent; the list of writes below has no
    // entry for this text.
    EXPECT_EQ(row.Commit(EqField::Frequency, "1 kHz", 0), "FREQ") << "still posted";
    EXPECT_EQ(row.Commit(EqField::Gain, "+40", 0), "GAIN");
    EXPECT_EQ(row.Commit(EqField::Bandwidth, "1.00 oct", 1), "BAND");
    EXPECT_EQ(row.Commit(EqField::Bandwidth, "0 (Q)", 0), "BAND");
    // 40000 Hz parses to step 226 and is clamped to 210. +40 dB would be step 276 and stops at
    // 151, which is +15 dB.
    EXPECT_EQ(log.writes, (Writes{"9=210", "7=151", "8=19"}));
    // A commit also updates the bound record, not just the row's own step.
    EXPECT_EQ(band.frequency.value, 210);

    log.writes.clear();
    row.ChooseType(4);
    // Drops the type and its defaults from the log, so that the slope writes can be compared
    // alone.
    log.writes.clear();
    EXPECT_EQ(row.Commit(EqField::Slope, "12 dB/oct", 0), "SLOPE");
    EXPECT_EQ(row.Stepped(EqField::Slope, +1), "SLOPE");
    EXPECT_EQ(row.Text(EqField::Slope, 0), "12.0 dB/oct");
    EXPECT_EQ(row.Commit(EqField::Bandwidth, "0.70", 0), "BAND") << "a shelf takes no typed shape";
    EXPECT_EQ(log.writes, (Writes{"11=12", "11=12"})) << "the top step is sent again";
}

TEST_F(EqRow, ExtremeTypedBandwidthsClampOrAreRefused) {
    // Limits have to be applied while the value is still floating point, since converting
    // something like 1e300 to an integer is undefined in C++. Q runs against the step, so a tiny Q
    // ends at the widest step, 59, and a huge one at step 0. Infinity and nan are refused, not
    // clamped.
    const struct { int mode; const char* typed; Writes writes; } cases[] = {
        {1, "-200000000 oct", {"8=0"}}, {1, "1e300 oct", {"8=59"}}, {1, "-1e300 oct", {"8=0"}},
        {0, "1e-300 (Q)", {"8=59"}},    {0, "1e300 (Q)", {"8=0"}},  {1, "-inf oct", {}},
        {1, "nan", {}},                 {0, "nan (Q)", {}},
    };
    for (const auto& c : cases) {
        log.writes.clear();
        row.Commit(EqField::Bandwidth, c.typed, c.mode);
        EXPECT_EQ(log.writes, c.writes) << c.typed;
    }
}

TEST_F(EqRow, TypeChangeSendsTheTypeThenItsDefaults) {
    // Choosing a type replaces gain, bandwidth and slope but leaves the frequency register 9
    // alone. The type goes first, and the defaults are those of the clamped type: 40 becomes 13.
    const struct { int32_t chosen; Writes writes; const char* gainText; } cases[] = {
        {1, {"6=1", "7=0", "8=19", "11=0"}, "-inf"},
        {3, {"6=3", "7=76", "8=52", "11=12"}, "+0.0 dB"},
        {40, {"6=13", "7=76", "8=52", "11=12"}, "+0.0 dB"},  // clamped to the type's limits
    };
    for (const auto& c : cases) {
        log.writes.clear();
        EXPECT_EQ(row.ChooseType(c.chosen), "TYPE");
        EXPECT_EQ(log.writes, c.writes) << c.chosen;
        EXPECT_EQ(row.Text(EqField::Gain, 0), c.gainText) << c.chosen;
    }
    // A stored crossover-cell type (14 and up) cannot be chosen, but its defaults reset the
    // frequency too.
    band.type.value = 16;
    // The type was set directly in the record, so the row must load it before its texts and
    // defaults follow it.
    row.Reload();
    EXPECT_EQ(row.Text(EqField::Bandwidth, 0), "");
    log.writes.clear();
    row.SetDefaults();
    // Register 10 is written twice: set to 1 before the values change, then put back to the row's
    // flat state, which happens to be 1 here.
    EXPECT_EQ(log.writes, (Writes{"10=1", "9=120", "7=76", "8=8", "11=12", "10=1"}));
}

TEST_F(EqRow, DefaultButtonBypassesWhileItResets) {
    band.type.value = 3;
    band.frequency.value = 50;
    row.Reload();
    row.SetFlat(false);
    // Switching flat off also locks the choice of type.
    EXPECT_FALSE(row.TypeChoiceEnabled());
    log.writes.clear();
    EXPECT_EQ(row.SetDefaults(), "SETDEFAULT");
    // Here the flat state is 0, so the closing write differs from the opening one. The values in
    // between change while register 10 holds 1.
    EXPECT_EQ(log.writes, (Writes{"10=1", "9=120", "7=76", "8=52", "11=12", "10=0"}));
    EXPECT_FALSE(row.Flat()) << "the box keeps its state";
}

TEST_F(EqRow, DragsFollowTheirFlagsAndTheType) {
    // Gain is dragged in dB relative to the present step: -3 dB is 15 steps down, from 76 to 61. A
    // shape drag goes to the bandwidth for types 0 and 12 and to the slope for types 4 and 7, with
    // the posted keyword to match, and is clamped at the ends. It needs the gain drag flag, while
    // a frequency drag needs its own.
    const struct { int32_t type; const char* keyword; long value; bool freqDrag, gainDrag; const char* posted; Writes writes; } cases[] = {
        {0, "FREQ", 1000, true, false, "FREQ", {"9=120"}},
        {0, "FREQ", 0, true, true, "", {}},       // the left edge of a linear plot
        {0, "FREQ", 1000, false, true, "", {}},
        {0, "GAIN", 3, true, true, "GAIN", {"7=91"}},
        {5, "GAIN", -3, true, true, "GAIN", {"7=61"}},
        {1, "GAIN", 3, true, true, "", {}},
        {9, "GAIN", 3, true, true, "", {}},
        {0, "GAIN", 3, true, false, "", {}},
        {0, "BANDSHAPE", 2, true, true, "BAND", {"8=21"}},
        {12, "BANDSHAPE", -100, true, true, "BAND", {"8=0"}},
        {4, "BANDSHAPE", 2, true, true, "SLOPE", {"11=2"}},
        {7, "BANDSHAPE", 20, true, true, "SLOPE", {"11=12"}},
        {2, "BANDSHAPE", 2, true, true, "", {}},
        {0, "BANDSHAPE", 2, true, false, "", {}},
        {0, "OTHER", 2, true, true, "", {}},
    };
    for (const auto& c : cases) {
        // Restores step values that an earlier case may have moved, since gain and shape drags are
        // relative.
        band = rig::MakeBand(128, 1, c.type, 100, 76, 19, 1, 0);
        row.Bind(&band);
        log.writes.clear();
        EXPECT_EQ(row.Drag(c.keyword, c.value, c.freqDrag, c.gainDrag), c.posted) << c.type << " " << c.keyword;
        EXPECT_EQ(log.writes, c.writes) << c.type << " " << c.keyword;
    }
}

TEST_F(EqRow, CopyBandFromClampsEveryValue) {
    CParEq source = rig::MakeBand(0, 1, 13, 250, 200, 70, 0, 30, 220);
    EXPECT_EQ(row.CopyBandFrom(source), "SETDEFAULT");
    // The limits of the receiving band apply: 250 becomes 210, gain 200 becomes 151, bandwidth 70
    // becomes 59 and slope 30 becomes 12. The type is sent without its defaults, which would
    // overwrite the values just copied. The source's flat state comes last, so register 10 holds 1
    // during the copy.
    EXPECT_EQ(log.writes, (Writes{"10=1", "9=210", "7=151", "8=59", "11=12", "6=13", "10=0"}));
    source.flat.value = 5;
    log.writes.clear();
    row.CopyBandFrom(source);
    // Any flat value other than 0 or 1 has to be brought into range as well; 5 is sent as 1.
    EXPECT_EQ(log.writes.back(), "10=1");
}

TEST_F(EqRow, CopyParameterToAnotherChannelsBand) {
    band = rig::MakeBand(128, 1, 4, 100, 90, 30, 1, 5);
    row.Bind(&band);
    // FREQ to FLAT send one register with the row's value. SETDEFAULT sends the whole band in the
    // order used by CopyBandFrom. TYPE resets the target's gain, bandwidth and slope to the
    // defaults of type 4. It stands after the copying cases, so its effect on the row's own steps
    // cannot disturb their expected 90, 30 and 5.
    const struct { const char* keyword; bool copies; Writes writes; } cases[] = {
        {"FREQ", true, {"9=100"}},
        {"GAIN", true, {"7=90"}},
        {"BAND", true, {"8=30"}},
        {"SLOPE", true, {"11=5"}},
        {"FLAT", true, {"10=1"}},
        {"SETDEFAULT", true, {"10=1", "9=100", "7=90", "8=30", "11=5", "6=4", "10=1"}},
        {"TYPE", true, {"6=4", "7=76", "8=52", "11=0"}},
        {"SETFOCUS", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // Same band index on another channel, so the register numbers match those of the row's own
        // band.
        CParEq target = rig::MakeBand(129, 1);
        log.writes.clear();
        EXPECT_EQ(row.CopyParameterTo(target, c.keyword), c.copies) << c.keyword;
        EXPECT_EQ(log.writes, c.writes) << c.keyword;
    }
    EXPECT_EQ(row.Step(EqField::Gain), 76) << "a ganged type change also resets the own row's steps";
    EXPECT_EQ(band.gain.value, 90) << "but not its record";
}

TEST(Xover, TypeFromDirectionAndSlopeAndBack) {
    // Low-pass types are the slope numbers 1 to 12 themselves and high-pass types follow at 12 +
    // slope, so slope 7 gives 7 or 19. Slope 0 means type 0 in both directions.
    EXPECT_EQ(XoverTypeOf(kHighPass, 7), 19);
    EXPECT_EQ(XoverTypeOf(kLowPass, 7), 7);
    EXPECT_EQ(XoverTypeOf(kHighPass, 0), 0);
    EXPECT_EQ(XoverTypeOf(kLowPass, 0), 0);
    // Type 0 does not hold a direction, so the filter index supplies it: filter 0 reads as
    // high-pass and filter 1 as low-pass. Types outside 0 to 24 give slope -1, which selects no
    // entry.
    const struct { int32_t type; int filter, direction, slope; } cases[] = {
        {0, 0, kHighPass, 0},  {0, 1, kLowPass, 0}, {7, 0, kLowPass, 7},   {19, 1, kHighPass, 7},
        {12, 0, kLowPass, 12}, {13, 1, kHighPass, 1}, {24, 0, kHighPass, 12}, {25, 0, kHighPass, -1},
        {-1, 1, kLowPass, -1},
    };
    for (const auto& c : cases) {
        const XoverChoices x = XoverChoicesOf(c.type, c.filter);
        EXPECT_EQ(x.direction, c.direction) << c.type;
        EXPECT_EQ(x.slope, c.slope) << c.type;
    }
}

TEST(Xover, RowFrequencyTypeDragsAndCopies) {
    FakePanelEnv env;
    rig::SendLog log;
    // Each filter has three registers, with the type first and the frequency second, so filter 1
    // writes type to 3 and frequency to 4.
    CXovEq cell = rig::MakeCell(129, 1, 19, 60);
    XovEqRow row(log.Fn());
    row.Bind(&cell);
    EXPECT_EQ(row.Filter(), 1);
    EXPECT_EQ(row.Output(), 1);
    row.CommitFrequency("25000");
    EXPECT_EQ(FrequencyText(row.Frequency()), "22627 Hz");
    row.CommitFrequency("20000");
    EXPECT_EQ(row.CommitFrequency("-5"), "FREQ");
    EXPECT_EQ(row.StepFrequency(-1), "FREQ");
    EXPECT_EQ(row.Drag("GAIN", 3, true), "");
    EXPECT_EQ(row.Drag("BANDSHAPE", 3, true), "");
    EXPECT_EQ(row.Drag("FREQ", 1000, false), "");
    EXPECT_EQ(row.Drag("FREQ", 1000, true), "FREQ");
    EXPECT_EQ(row.ChooseType(30), "TYPE");
    // 25000 Hz parses to step 213 and stops at 210; 20000 Hz is step 206, and the step down sends
    // 205. The refused "-5" and the three refused drags leave no entry. Type 30 is limited to 25.
    EXPECT_EQ(log.writes, (Writes{"4=210", "4=206", "4=205", "4=120", "3=25"}));

    CXovEq source = rig::MakeCell(128, 0, 3, 230, 25, 220);
    log.writes.clear();
    EXPECT_EQ(row.CopyFilterFrom(source), "SETDEFAULT");
    // The source is filter 0, yet the values go to the row's own registers 4 and 3, with frequency
    // 230 clamped to 210.
    EXPECT_EQ(log.writes, (Writes{"4=210", "3=3"}));

    // The targets are filter 0, so the same values now arrive in registers 1 and 0. GAIN is
    // refused because a crossover cell offers no gain to copy.
    const struct { const char* keyword; bool copies; Writes writes; } cases[] = {
        {"FREQ", true, {"1=210"}}, {"TYPE", true, {"0=3"}}, {"SETDEFAULT", true, {"1=210", "0=3"}},
        {"SETFOCUS", false, {}},   {"GAIN", false, {}},
    };
    for (const auto& c : cases) {
        CXovEq target = rig::MakeCell(130, 0, 0, 100);
        log.writes.clear();
        EXPECT_EQ(row.CopyParameterTo(target, c.keyword), c.copies) << c.keyword;
        EXPECT_EQ(log.writes, c.writes) << c.keyword;
        if (!c.copies) {
            // A refused keyword must leave the target's record alone too, not just the log.
            EXPECT_EQ(target.frequency.value, 100);
        }
    }
}
