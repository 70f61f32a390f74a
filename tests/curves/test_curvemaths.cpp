// SPDX-License-Identifier: MIT
// Biquad evaluation on the 233-point grid, curve sums and the coefficient tables.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "curves/curvedata.h"
#include "curves/filtertables.h"

namespace {

constexpr double kPi = 3.141592653589793;

// With the other four coefficients zero the response is b0 itself at every frequency: 10 gives 20
// * log10(10) = 20 dB. A negative gain is reported as -180 degrees, not +180, and the phase is
// compared exactly to pin that sign.
TEST(BiquadResponse, ConstantGainsAreFlatAtEveryPoint) {
    struct Case {
        double b0;
        double db;
        double deg;
    };
    for (const Case c : {Case{1.0, 0.0, 0.0}, Case{-1.0, 0.0, -180.0}, Case{10.0, 20.0, 0.0}}) {
        for (int fs : {48000, 96000}) {
            zwxPointList m, p;
            EvaluateBiquadResponse(m, p, c.b0, 0, 0, 0, 0, 24000, 10, fs);
            ASSERT_EQ(m.size(), 233u);
            ASSERT_EQ(p.size(), 233u);
            for (size_t i = 0; i < m.size(); ++i) {
                EXPECT_NEAR(m[i].y, c.db, 1e-12) << c.b0 << " point " << i;
                EXPECT_EQ(p[i].y, c.deg) << c.b0 << " point " << i;
                EXPECT_EQ(m[i].x, p[i].x);
            }
        }
    }
}

TEST(BiquadResponse, GridIsTwentiethOctavesFrom10Hz) {
    zwxPointList m, p;
    EvaluateBiquadResponse(m, p, 1, 0, 0, 0, 0, 32000, 10, 96000);
    // The grid starts at 10.3087 Hz although 10 is passed in. Twenty points make an octave, so
    // point 20 is double point 0, and point 232 lies 11.6 octaves up, near 32 kHz.
    EXPECT_DOUBLE_EQ(m[0].x, 10.3087);
    EXPECT_NEAR(m[20].x, 20.6174, 1e-9);
    EXPECT_NEAR(m[232].x, 10.3087 * std::pow(2.0, 232.0 / 20.0), 1e-9);
    // Appends: a second evaluation doubles the list.
    EvaluateBiquadResponse(m, p, 1, 0, 0, 0, 0, 32000, 10, 96000);
    // 2 * 233 points: a caller that reuses its lists has to clear them first.
    EXPECT_EQ(m.size(), 466u);
}

// A pure delay shows the sign convention: z^-1 lags by omega, z^-2 by 2 omega (wrapped).
TEST(BiquadResponse, DelayPhaseLagsByOmega) {
    for (int fs : {48000, 96000}) {
        zwxPointList m1, p1, m2, p2;
        EvaluateBiquadResponse(m1, p1, 0, 1, 0, 0, 0, 0, 0, fs);
        EvaluateBiquadResponse(m2, p2, 0, 0, 1, 0, 0, 0, 0, fs);
        for (size_t i = 0; i < p1.size(); ++i) {
            // The expected phase is minus omega, folded into half a turn either way. At 96 kHz the
            // top point, 32 kHz, has omega = 120 degrees: one delay gives -120, while two give
            // -240, which folds to +120.
            const double w = 2 * kPi * p1[i].x / fs;
            EXPECT_NEAR(m1[i].y, 0.0, 1e-9);
            EXPECT_NEAR(p1[i].y, -std::remainder(w, 2 * kPi) * 180 / kPi, 1e-9) << i;
            EXPECT_NEAR(p2[i].y, -std::remainder(2 * w, 2 * kPi) * 180 / kPi, 1e-9) << i;
        }
    }
}

// The logarithm of a zero magnitude is let through as minus infinity instead of being clamped to a
// floor. Only the magnitude is checked, since a zero response has no meaningful phase.
TEST(BiquadResponse, ZeroNumeratorIsMinusInfinity) {
    zwxPointList m, p;
    EvaluateBiquadResponse(m, p, 0, 0, 0, 0, 0, 0, 0, 48000);
    for (const auto& pt : m) EXPECT_TRUE(std::isinf(pt.y) && pt.y < 0);
}

TEST(CurveSums, OnlyEqualNonEmptyListsAreAdded) {
    // The lists differ by a single point, the smallest mismatch, and the target must then stay
    // untouched instead of being summed over the common part.
    zwxPointList a(233, {100.0, 3.0}), b(232, {100.0, 1.0}), empty;
    zwxPointList before = b;
    AddMagnitudeCurves(a, b);
    AddPhaseCurves(a, b);
    for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(b[i].y, before[i].y);
    AddMagnitudeCurves(empty, empty);
    EXPECT_TRUE(empty.empty());

    // The sum lands in the second argument: 3.0 + 1.5 = 4.5, checked at the last index to show
    // that the loop reaches the end.
    zwxPointList c(233, {100.0, 1.5});
    AddMagnitudeCurves(a, c);
    EXPECT_EQ(c[232].y, 4.5);
}

// A sum beyond half a turn moves by 360: 170 + 20 = 190 becomes -170. The fold is strict at the
// edge, so 90 + 90 stays at 180 and -90 - 90 stays at -180.
TEST(CurveSums, PhasesFoldIntoHalfTurn) {
    struct Case {
        double a, b, sum;
    };
    for (const Case c : {Case{170, 20, -170}, Case{-170, -20, 170}, Case{90, 90, 180}, Case{-90, -90, -180},
                         Case{100, -30, 70}, Case{180, 180, -180}}) {
        zwxPointList s{{1, c.a}}, t{{1, c.b}};
        AddPhaseCurves(s, t);
        EXPECT_DOUBLE_EQ(t[0].y, c.sum) << c.a << " + " << c.b;
    }
}

// Every lookup, for the rate and out-of-range checks.
struct Lookup {
    const char* name;
    // One signature for every table, so a single loop can test them all. Wrappers of one-column
    // tables drop the column argument.
    std::function<double(int, int, int)> fn;  // (index, column, fs)
    int rows48;                               // rows at 48 kHz (frequency tables have 10 more at 96)
    int cols;
    // True when the row is a frequency step. The Geq tables are indexed by band instead and keep
    // 31 rows at both rates, so they are false here.
    bool byStep;
};

// Built on the first call and then shared by reference. A new lookup table needs a row here to get
// the range and rate checks.
const std::vector<Lookup>& AllLookups() {
    static const std::vector<Lookup> all = {
        {"Gain", [](int i, int c, int fs) { return GainLookup(i, c, fs); }, 152, 5, false},
        {"Prewarp", [](int i, int, int fs) { return PrewarpLookup(i, fs); }, 211, 1, true},
        {"BandwidthQ", [](int i, int c, int fs) { return BandwidthQLookup(i, c, fs); }, 211, 60, true},
        {"ShelfSlope", [](int i, int, int fs) { return ShelfSlopeLookup(i, fs); }, 13, 1, false},
        {"ResonanceQ", [](int i, int, int fs) { return ResonanceQLookup(i, fs); }, 60, 1, false},
        {"LevelGain", [](int i, int, int fs) { return LevelGainLookup(i, fs); }, 226, 1, false},
        {"GeqGain", [](int i, int c, int fs) { return GeqGainLookup(i, c, fs); }, 152, 4, false},
        {"GeqPrewarp", [](int i, int, int fs) { return GeqPrewarpLookup(i, fs); }, 31, 1, false},
        {"GeqBandQ", [](int i, int c, int fs) { return GeqBandQLookup(i, c, fs); }, 31, 3, false},
        {"Allpass", [](int i, int, int fs) { return AllpassLookup(i, fs); }, 60, 1, false},
        {"Butterworth1", [](int i, int, int fs) { return Butterworth1Lookup(i, fs); }, 211, 1, true},
        {"Butterworth2", [](int i, int c, int fs) { return Butterworth2Lookup(i, c, fs); }, 211, 2, true},
        {"Butterworth3", [](int i, int c, int fs) { return Butterworth3Lookup(i, c, fs); }, 211, 7, true},
        {"Butterworth4", [](int i, int c, int fs) { return Butterworth4Lookup(i, c, fs); }, 211, 8, true},
        {"Butterworth8", [](int i, int c, int fs) { return Butterworth8Lookup(i, c, fs); }, 211, 16, true},
        {"Bessel2", [](int i, int c, int fs) { return Bessel2Lookup(i, c, fs); }, 211, 10, true},
        {"Bessel3", [](int i, int c, int fs) { return Bessel3Lookup(i, c, fs); }, 211, 16, true},
        {"Bessel4", [](int i, int c, int fs) { return Bessel4Lookup(i, c, fs); }, 211, 20, true},
        {"Bessel8", [](int i, int c, int fs) { return Bessel8Lookup(i, c, fs); }, 211, 40, true},
    };
    return all;
}

TEST(FilterTables, EveryCellIsFiniteInsideAndZeroOutside) {
    for (const Lookup& l : AllLookups()) {
        for (int fs : {48000, 96000}) {
            // A step table has 211 rows at 48 kHz (steps 0 to 210) and 221 at 96 kHz (0 to 220).
            const int rows = l.rows48 + (l.byStep && fs == 96000 ? 10 : 0);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < l.cols; ++c) ASSERT_TRUE(std::isfinite(l.fn(r, c, fs))) << l.name << " " << r << "," << c;
            // The last cell must be non-zero and the row after it zero; together they pin the
            // table's exact size, because an index that is refused also returns 0.
            EXPECT_NE(l.fn(rows - 1, l.cols - 1, fs), 0.0) << l.name;
            EXPECT_EQ(l.fn(rows, 0, fs), 0.0) << l.name << " " << fs;
            EXPECT_EQ(l.fn(-1, 0, fs), 0.0) << l.name << " " << fs;
            // One-column wrappers ignore the column, so a bad one would simply read row 0 and the
            // check would fail.
            if (l.cols > 1) {
                EXPECT_EQ(l.fn(0, l.cols, fs), 0.0) << l.name << " " << fs;
                EXPECT_EQ(l.fn(0, -1, fs), 0.0) << l.name << " " << fs;
            }
        }
        // Row 1, column 0 lies inside every table, so here it is the sample rate that gets
        // refused.
        for (int fs : {44100, 0, -48000, 192000}) EXPECT_EQ(l.fn(1, 0, fs), 0.0) << l.name << " at " << fs;
    }
}

// Rows step by 0.2 dB around row 76, which is 0 dB: row 126 is (126 - 76) * 0.2 = +10 dB. Columns
// 0 to 2 hold 10^(g/20), 10^(g/40) and 10^(g/80), and column 3 holds g itself. Row 0 breaks the
// pattern: it stands for -100 dB, not -15.2.
TEST(FilterTables, GainRowsAndBandwidthFactor) {
    const double row0[5] = {0.00001, 1.0023772929076, 1, -100, 0.00001};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(GainLookup(0, c, 48000), row0[c]);
    EXPECT_NEAR(GainLookup(151, 4, 96000), 1.0332064729114079, 1e-12);
    // Rows 61 and 91 are -3 and +3 dB. Their 0 is a cell inside the table, so a result of 0 alone
    // does not prove that an index was out of range.
    EXPECT_EQ(GainLookup(61, 4, 48000), 0.0);
    EXPECT_EQ(GainLookup(91, 4, 48000), 0.0);
    EXPECT_DOUBLE_EQ(GainLookup(76, 0, 48000), 1.0);
    EXPECT_DOUBLE_EQ(GainLookup(126, 0, 48000), std::pow(10.0, 0.5));
    EXPECT_DOUBLE_EQ(GainLookup(126, 1, 48000), std::pow(10.0, 0.25));
    EXPECT_DOUBLE_EQ(GainLookup(126, 2, 48000), std::pow(10.0, 0.125));
    EXPECT_NEAR(GainLookup(1, 3, 48000), -15.0, 1e-12);
    EXPECT_DOUBLE_EQ(GainLookup(80, 4, 48000), GainLookup(80, 1, 48000));  // 62..90 reuse 10^(g/40)
    // The graphic table has no mute row: row 0 is -15.2 dB.
    EXPECT_NEAR(GeqGainLookup(0, 2, 48000), -15.2, 1e-12);
    EXPECT_NEAR(GeqGainLookup(0, 0, 48000), std::pow(10.0, -15.2 / 20), 1e-15);
    // From 6 dB up or down, column 3 follows a formula whose root is real only while the squared
    // gain is above 2, or below 1/2 for a cut. Row 47, at -5.8 dB, already falls back to column 1.
    const double a106 = std::pow(10.0, 6.0 / 20), a46 = std::pow(10.0, -6.0 / 20);
    EXPECT_DOUBLE_EQ(GeqGainLookup(106, 3, 48000), a106 / std::sqrt(a106 * a106 - 2));
    EXPECT_DOUBLE_EQ(GeqGainLookup(46, 3, 48000), a46 / std::sqrt(1 - 2 * a46 * a46));
    EXPECT_DOUBLE_EQ(GeqGainLookup(47, 3, 48000), GeqGainLookup(47, 1, 48000));
}

TEST(FilterTables, SmallRuleTables) {
    EXPECT_NEAR(ShelfSlopeLookup(0, 48000), 0.353553, 1e-6);
    EXPECT_NEAR(ShelfSlopeLookup(12, 96000), 0.707107, 1e-6);
    EXPECT_NEAR(ResonanceQLookup(0, 48000), 3.3, 1e-12);
    EXPECT_NEAR(ResonanceQLookup(59, 96000), 0.35, 1e-12);
    // Row 150 is unity and rows are 0.2 dB apart: row 0 is -30 dB, or 10^-1.5, and row 225 is +15
    // dB, or 10^0.75.
    EXPECT_DOUBLE_EQ(LevelGainLookup(150, 48000), 1.0);
    EXPECT_DOUBLE_EQ(LevelGainLookup(0, 48000), std::pow(10.0, -1.5));
    EXPECT_DOUBLE_EQ(LevelGainLookup(225, 96000), std::pow(10.0, 0.75));
    // Row i is the tangent of 1.5 * (i + 1) degrees, which would reach the pole at 90 in row 59.
    // That row holds a finite number instead, about tan(89.5 degrees).
    EXPECT_EQ(AllpassLookup(59, 48000), 114.58865012931011);
    EXPECT_DOUBLE_EQ(AllpassLookup(0, 96000), std::tan(1.5 * kPi / 180));
    EXPECT_DOUBLE_EQ(AllpassLookup(58, 96000), std::tan(88.5 * kPi / 180));
    EXPECT_DOUBLE_EQ(PrewarpLookup(120, 48000), 2 * std::tan(kPi * 1000 / 48000));
    // Step 220 is five octaves of 20 steps above step 120, so 32 kHz; the row exists only at 96
    // kHz.
    EXPECT_NEAR(PrewarpLookup(220, 96000), 2 * std::tan(kPi * 32000 / 96000), 1e-12);
    // The tangent uses 48000 although 96000 is asked for: this table is the same at both rates.
    EXPECT_DOUBLE_EQ(GeqPrewarpLookup(30, 96000), 2 * std::tan(kPi * 20000 / 48000));
    EXPECT_DOUBLE_EQ(GeqPrewarpLookup(2, 48000), 2 * std::tan(kPi * 31.5 / 48000));
}

// The telling values are printed to six significant digits: compared relatively to 1e-5.
TEST(FilterTables, BandwidthQTellingValues) {
    struct Row {
        int f, fs;
        double q[5];
    };
    // Column c is a width of n = (c + 1) / 20 octaves, so these are 0.05, 0.5, 1, 2 and 3. At step
    // 0 the values match sqrt(2^n) / (2^n - 1): one octave gives 1.41421, two give 2/3.
    const int steps[5] = {0, 9, 19, 39, 59};
    for (const Row& r : {Row{0, 96000, {28.8525, 2.871, 1.41421, 0.666667, 0.404061}},
                         Row{200, 96000, {23.9411, 2.44257, 1.22669, 0.591506, 0.362486}},
                         Row{200, 48000, {12.1532, 1.36816, 0.731314, 0.375, 0.235941}}}) {
        // Dividing by the expected value makes the tolerance relative, so it suits 28.8525 and
        // 0.235941 alike.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(BandwidthQLookup(r.f, steps[i], r.fs) / r.q[i], 1.0, 1e-5) << r.f << " " << r.fs << " q " << steps[i];
    }
}

TEST(FilterTables, GeqBandQRows) {
    struct Row {
        int band;
        double q[3];
    };
    for (const Row& r : {Row{0, {2.14490572111145, 5.04118507937031, 7.20769451348309}},
                         Row{17, {2.13991882089681, 5.02809707373541, 7.18846611149163}},
                         Row{30, {0.57453350389762, 1.17321300568406, 1.60068516269358}}}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(GeqBandQLookup(r.band, c, 48000), r.q[c], 1e-12) << r.band << "," << c;
            // Exact equality: the rate is checked for validity but does not change the value.
            EXPECT_EQ(GeqBandQLookup(r.band, c, 96000), GeqBandQLookup(r.band, c, 48000));
        }
    }
}

// Worked by hand at 1 kHz, 48 kHz: K = 2 tan(pi/48), the bilinear section formulas.
TEST(FilterTables, SectionTablesAtOneKilohertz) {
    EXPECT_NEAR(Butterworth2Lookup(120, 0, 48000), -1.8153410827045682, 1e-12);
    EXPECT_NEAR(Butterworth2Lookup(120, 1, 48000), 0.8310055893467576, 1e-12);
    // Columns 1-2 and 4-5 are the feedback pairs of the two sections. Columns 0 and 3 repeat one
    // low-pass gain, the geometric mean of what each section would need alone, so only the product
    // of both sections has unity gain at DC. Columns 6 and 7 do the same for the high pass.
    const double bw4[7] = {0.003943567141602741, -1.7695043484613968, 0.7847733317306791, 0.003943567141602741,
                           -1.8885559563043257,  0.9048522312046884,  0.917974198055192};
    for (int c = 0; c < 7; ++c) EXPECT_NEAR(Butterworth4Lookup(120, c, 48000), bw4[c], 1e-12) << c;
    EXPECT_EQ(Butterworth4Lookup(120, 7, 48000), Butterworth4Lookup(120, 6, 48000));
    // This table uses the plain tangent of pi * 1000 / 48000, without the factor 2 of the prewarp
    // tables: t is about 0.0655 and the result about -0.877.
    const double t = std::tan(kPi / 48);
    EXPECT_NEAR(Butterworth1Lookup(120, 48000), (t - 1) / (t + 1), 1e-15);
    // One gain for both halves of a filter; each half of an eighth-order Bessel too.
    EXPECT_EQ(Butterworth3Lookup(50, 0, 96000), Butterworth3Lookup(50, 2, 96000));
    // The 40 columns are two halves of four sections with five columns each. A section's gain
    // comes first, so columns 0, 5, 10 and 15 must agree, and so must 20, 25, 30 and 35.
    for (int s = 1; s < 4; ++s) {
        EXPECT_EQ(Bessel8Lookup(150, 5 * s, 48000), Bessel8Lookup(150, 0, 48000));
        EXPECT_EQ(Bessel8Lookup(150, 20 + 5 * s, 48000), Bessel8Lookup(150, 20, 48000));
    }
}

}  // namespace
