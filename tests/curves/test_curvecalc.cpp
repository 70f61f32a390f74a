// SPDX-License-Identifier: MIT
// The curve calculators: one block's register steps to a magnitude and a phase curve.
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/simpleblocks.h"
#include "curves/curvecalc.h"

namespace {

// Grid point i lies at 15.625 * 2^((i - 12)/20) Hz: point F + 12 sits on frequency step F.
int PointOfStep(int f) { return f + 12; }

bool AllFlat(const zwxPointList& m, double db, double tol = 1e-9) {
    if (m.size() != 233) return false;
    for (const auto& p : m)
        if (!(std::fabs(p.y - db) <= tol)) return false;
    return true;
}

bool NoCurve(const zwxPointList& m) {
    if (m.size() != 233) return false;
    for (const auto& p : m)
        if (!(std::isinf(p.y) && p.y < 0)) return false;
    return true;
}

CParEq Band(int type, int f, int q, int g, int flat = 0, int slope = 0) {
    CParEq b;
    b.type.value = type;
    b.frequency.value = f;
    b.bandwidth.value = q;
    b.gain.value = g;
    b.flat.value = flat;
    b.slope.value = slope;
    return b;
}

struct EqRun {
    zwxPointList m, p;
    int32_t result = -1;
    EqRun(CParEq b, int fs, bool force = false) {
        zwxGraphicEq calc;
        calc.block = &b;
        result = calc.Compute(m, p, 24000, 10, fs, force);
    }
};

TEST(GraphicEq, BellAtZeroGainIsFlatForAnyFrequencyAndWidth) {
    for (int fs : {48000, 96000})
        for (int f : {0, 57, 120, 210})
            for (int q : {0, 19, 59}) {
                EqRun r(Band(0, f, q, 76), fs);
                EXPECT_TRUE(AllFlat(r.m, 0.0)) << fs << " F " << f << " q " << q;
                EXPECT_TRUE(AllFlat(r.p, 0.0)) << fs << " F " << f << " q " << q;
            }
}

// Values worked out from the band formulas at 1 kHz, 1 octave (q 19), 48 kHz.
TEST(GraphicEq, BellBoostAndCutMirror) {
    EqRun boost(Band(0, 120, 19, 126), 48000), cut(Band(0, 120, 19, 26), 48000);
    EXPECT_NEAR(boost.m[132].y, 10.0, 1e-6);
    EXPECT_NEAR(boost.m[142].y, 7.278135523963335, 1e-9);
    EXPECT_NEAR(boost.p[142].y, -27.867238643403336, 1e-9);
    EXPECT_NEAR(boost.m[112].y, 4.068190044887652, 1e-9);
    EXPECT_NEAR(boost.p[112].y, 30.751183967093034, 1e-9);
    for (int i = 0; i < 233; ++i) {
        EXPECT_NEAR(cut.m[i].y, -boost.m[i].y, 1e-9) << i;
        EXPECT_NEAR(cut.p[i].y, -boost.p[i].y, 1e-9) << i;
    }
}

// Where each type's curve must be: (point, dB, tolerance).
TEST(GraphicEq, EveryTypeHasItsShape) {
    struct Probe {
        int point;
        double db, tol;
    };
    struct Case {
        int type, g, slope;
        std::vector<Probe> probes;
    };
    const int f = 120, c = PointOfStep(f);  // 1 kHz
    const std::vector<Case> cases = {
        {1, 76, 0, {{0, 0, 0.01}, {232, 0, 0.1}}},                                // notch
        {2, 126, 0, {{0, 10, 0.05}, {232, 0, 0.05}}},                             // low shelves
        {3, 26, 0, {{0, -10, 0.05}, {232, 0, 0.05}}},
        {4, 126, 12, {{0, 10, 0.05}, {c, 5, 0.05}, {232, 0, 0.05}}},
        {5, 126, 0, {{0, 0, 0.05}, {c + 90, 10, 0.1}}},                           // high shelves
        {6, 26, 0, {{0, 0, 0.05}, {c + 90, -10, 0.1}}},
        {7, 126, 12, {{0, 0, 0.05}, {c, 5, 0.05}, {c + 90, 10, 0.1}}},
        {8, 76, 0, {{0, 0, 0.01}, {c + 40, -24, 0.5}}},                           // resonant LP, Q 3.3 at q 0
        {9, 76, 0, {{c, 0, 0.01}, {0, -60, 20}}},                                 // band pass
        {10, 76, 0, {{232, 0, 0.5}, {c - 40, -24, 0.5}}},                         // resonant HP
        {11, 76, 0, {{0, 0, 1e-9}, {c, 0, 1e-9}, {232, 0, 1e-9}}},               // all-pass
        {12, 76, 0, {{0, 0, 1e-9}, {c, 0, 1e-9}, {232, 0, 1e-9}}},
    };
    for (const Case& k : cases) {
        EqRun r(Band(k.type, f, 0, k.g, 0, k.slope), 48000);
        ASSERT_EQ(r.m.size(), 233u);
        for (const Probe& p : k.probes) EXPECT_NEAR(r.m[p.point].y, p.db, p.tol) << "type " << k.type << " at " << p.point;
    }
    EXPECT_LT(EqRun(Band(1, f, 0, 76), 48000).m[c].y, -60);
    // The resonant low pass peaks: Q 3.3 is about +10.4 dB at its corner.
    EXPECT_NEAR(EqRun(Band(8, f, 0, 76), 48000).m[c].y, 20 * std::log10(3.3), 0.05);
    // All-pass phases: first order passes -90 at its corner, second order -180.
    EXPECT_NEAR(std::fabs(EqRun(Band(12, f, 10, 76), 48000).p[c].y), 180, 0.01);
    EXPECT_NEAR(EqRun(Band(11, f, 29, 76), 48000).p[c].y, -90, 0.01);
}

// The split cells of 4th- and 8th-order filters: the two Butterworth cells of a 4th order
// together reach -3 dB at their step, and every cell's low-pass passes DC at the same gain
// as its high-pass counterpart passes the top.
TEST(GraphicEq, SplitCellsBuildTheirFilters) {
    for (int fs : {48000, 96000}) {
        for (auto [lo, hi] : {std::pair{14, 15}, std::pair{20, 21}}) {
            EqRun a(Band(lo, 120, 0, 76), fs), b(Band(hi, 120, 0, 76), fs);
            EXPECT_NEAR(a.m[132].y + b.m[132].y, -3.0103, 0.01) << lo;
        }
        // Cells 16/17 and 22/23 are the low-Q half of an 8th order, each with its own gain:
        // unity in the pass band and its Q at the corner.
        struct Cell {
            int type;
            double q;
        };
        for (const Cell c : {Cell{16, 0.5097956}, Cell{17, 0.6013449}, Cell{22, 0.5097956}, Cell{23, 0.6013449}}) {
            EqRun r(Band(c.type, 120, 0, 76), fs);
            EXPECT_NEAR(r.m[c.type < 20 ? 0 : 212].y, 0, 0.05) << c.type;
            EXPECT_NEAR(r.m[132].y, 20 * std::log10(c.q), 0.01) << c.type;
        }
        // Bessel cells: the four sections of a filter share one gain, so two of them are
        // not unity in the passband, but all types give a finite curve.
        for (int t : {18, 19, 24, 25}) {
            EqRun r(Band(t, 120, 0, 76), fs);
            for (const auto& p : r.m) ASSERT_TRUE(std::isfinite(p.y)) << t;
        }
    }
}

TEST(GraphicEq, FlatFlagAndForce) {
    const CParEq live = Band(0, 120, 19, 126);
    EqRun real(live, 48000);
    struct Case {
        int flat;
        bool force;
        const char* expect;  // "real", "flat", "none"
    };
    for (const Case c : {Case{1, false, "flat"}, Case{1, true, "real"}, Case{2, false, "none"}, Case{2, true, "real"},
                         Case{0, false, "real"}, Case{0, true, "real"}}) {
        CParEq b = live;
        b.flat.value = c.flat;
        EqRun r(b, 48000, c.force);
        EXPECT_EQ(r.result, c.flat);
        const std::string e = c.expect;
        if (e == "flat") {
            EXPECT_TRUE(AllFlat(r.m, 0.0)) << c.flat << c.force;
        }
        if (e == "none") {
            EXPECT_TRUE(NoCurve(r.m)) << c.flat << c.force;
        }
        if (e == "real") {
            ASSERT_EQ(r.m.size(), 233u);
            for (int i = 0; i < 233; ++i) ASSERT_EQ(r.m[i].y, real.m[i].y) << c.flat << c.force;
        }
    }
    // Flat wins over any type, including types without a curve.
    EXPECT_TRUE(AllFlat(EqRun(Band(30, 120, 19, 126, 1), 48000).m, 0.0));
}

TEST(GraphicEq, TypesWithoutCurve) {
    for (int t : {13, 26, 40, -1}) EXPECT_TRUE(NoCurve(EqRun(Band(t, 120, 19, 126), 96000, true).m)) << t;
}

// Steps come from devices and files: one outside its table gives no curve at all.
TEST(GraphicEq, StepOutsideItsTableGivesNoCurve) {
    struct Case {
        CParEq band;
        int fs;
    };
    for (const Case& c : {Case{Band(0, 120, 19, 152), 48000},   // gain past 151
                          Case{Band(0, 211, 19, 126), 48000},   // F past 210 at 48 kHz
                          Case{Band(0, 221, 19, 126), 96000},
                          Case{Band(0, -1, 19, 126), 96000},
                          Case{Band(0, 120, 60, 126), 48000},   // q past 59
                          Case{Band(4, 120, 0, 126, 0, 13), 48000},  // slope past 12
                          Case{Band(11, 120, 60, 76), 48000},
                          Case{Band(22, 215, 0, 76), 48000},
                          Case{Band(0, 120, 19, 126), 44100}}) {
        EqRun r(c.band, c.fs, true);
        EXPECT_TRUE(r.m.empty() && r.p.empty()) << c.band.type.value << " F " << c.band.frequency.value;
    }
    // The same F is fine at 96 kHz; a flat band needs no table at all.
    EXPECT_EQ(EqRun(Band(0, 215, 19, 126), 96000).m.size(), 233u);
    EXPECT_TRUE(AllFlat(EqRun(Band(0, 500, 99, 999, 1), 48000).m, 0.0));
    zwxGraphicEq unset;
    zwxPointList m{{1, 1}}, p;
    unset.Compute(m, p, 0, 0, 48000, true);
    EXPECT_TRUE(m.empty());
}

struct DynRun {
    zwxPointList m, p;
    int32_t result;
    DynRun(int type, int g, int on, bool force, int fs = 48000, int f = 120) {
        CDynEq b;
        b.type.value = type;
        b.frequency.value = f;
        b.bandwidth.value = 19;
        b.gain.value = g;
        b.bypass.value = on;
        zwxGraphicDynEq calc;
        calc.block = &b;
        result = calc.Compute(m, p, 24000, 10, fs, force);
    }
};

TEST(GraphicDynEq, OnFlagAndShapes) {
    EXPECT_TRUE(AllFlat(DynRun(0, 126, 0, false).m, 0.0));
    EXPECT_TRUE(NoCurve(DynRun(0, 126, 2, false).m));
    EXPECT_EQ(DynRun(0, 126, 2, false).result, 2);
    // The bell is the parametric one.
    const DynRun bell(0, 126, 1, false);
    const EqRun eq(Band(0, 120, 19, 126), 48000);
    for (int i = 0; i < 233; ++i) ASSERT_EQ(bell.m[i].y, eq.m[i].y);
    EXPECT_EQ(DynRun(0, 126, 0, true).m[132].y, eq.m[132].y);
    // First-order shelves: full gain far on their side; at the corner (1 + A^2) / 2.
    struct Case {
        int type, g, end;
        double db;
    };
    for (const Case c : {Case{1, 126, 0, 10}, Case{1, 26, 0, -10}, Case{2, 126, 232, 10}, Case{2, 26, 232, -10}}) {
        for (int fs : {48000, 96000}) {
            const DynRun r(c.type, c.g, 1, false, fs);
            EXPECT_NEAR(r.m[c.end].y, c.db, 0.3) << c.type << " " << c.g;
            EXPECT_NEAR(r.m[c.end == 0 ? 232 : 0].y, 0, 0.3) << c.type << " " << c.g;
            EXPECT_NEAR(r.m[132].y, c.db > 0 ? 7.4036 : -7.4036, 0.01) << c.type << " " << c.g;
        }
    }
    EXPECT_TRUE(NoCurve(DynRun(3, 126, 1, false).m));
    EXPECT_TRUE(DynRun(1, 126, 1, false, 48000, 211).m.empty());
    EXPECT_TRUE(DynRun(0, 152, 1, false).m.empty());
}

CGeq28 Geq(int bypass, int shape = 0, int g = 76, int on = 1) {
    CGeq28 q;
    q.bypass.value = bypass;
    for (int i = 0; i < CGeq28::kBands; ++i) {
        q.bands[i].type.value = shape;
        q.bands[i].frequency.value = i + 2;
        q.bands[i].gain.value = g;
        q.bands[i].active.value = on;
    }
    return q;
}

TEST(GraphicGeq, BypassOnFlagAndSum) {
    CGeq28 q = Geq(1, 0, 100);
    zwxGraphicGeq28 calc;
    calc.block = &q;
    zwxPointList m, p;
    EXPECT_EQ(calc.Compute(m, p, 24000, 10, 48000, false), 1);
    EXPECT_TRUE(m.empty() && p.empty());
    EXPECT_EQ(calc.Compute(m, p, 24000, 10, 48000, true), 1);
    EXPECT_EQ(m.size(), 233u);

    // The sum is the band curves added point by point.
    q.bypass.value = 0;
    calc.Compute(m, p, 24000, 10, 48000, false);
    zwxPointList sum(233, {0, 0}), bm, bp;
    for (int i = 0; i < CGeq28::kBands; ++i) {
        calc.ComputeBand(i, bm, bp, 24000, 10, 48000, false);
        for (int k = 0; k < 233; ++k) sum[k].y += bm[k].y;
    }
    for (int k = 0; k < 233; ++k) EXPECT_NEAR(m[k].y, sum[k].y, 1e-9);

    // A band that is off is 0 dB even when forced; one that is out of its table is skipped.
    q.bands[5].active.value = 0;
    EXPECT_EQ(calc.ComputeBand(5, bm, bp, 24000, 10, 48000, true), 0);
    EXPECT_TRUE(AllFlat(bm, 0.0));
    calc.ComputeBand(6, bm, bp, 24000, 10, 48000, false);
    const zwxPointList band6 = bm;
    zwxPointList with, without, ph;
    calc.Compute(with, ph, 24000, 10, 48000, false);
    q.bands[6].frequency.value = 31;  // a 5-bit field: 31 has no centre frequency
    calc.ComputeBand(6, bm, bp, 24000, 10, 48000, false);
    EXPECT_TRUE(bm.empty());
    calc.Compute(without, ph, 24000, 10, 48000, false);
    ASSERT_EQ(without.size(), 233u);
    for (int k = 0; k < 233; ++k) EXPECT_NEAR(without[k].y, with[k].y - band6[k].y, 1e-9);
    // Even the first band may be skipped.
    q.bands[0].gain.value = 152;
    calc.Compute(without, ph, 24000, 10, 48000, false);
    EXPECT_EQ(without.size(), 233u);
    EXPECT_EQ(calc.ComputeBand(28, bm, bp, 24000, 10, 48000, true), 0);
    EXPECT_TRUE(bm.empty());
}

// Shape 0 widens with the gain: m = 0.13 at +0.2 dB (the floor), 14 at +15 dB. Values from
// the band formula at 1 kHz (band 17), 48 kHz.
TEST(GraphicGeq, ProportionalBandwidth) {
    CGeq28 q = Geq(0);
    zwxGraphicGeq28 calc;
    calc.block = &q;
    zwxPointList m, p;
    struct Case {
        int g;
        double at112, at132;
    };
    for (const Case c : {Case{77, 0.19280919182697395, 0.2}, Case{151, 0.28992655632855974, 15.0}}) {
        q.bands[3].frequency.value = 17;
        q.bands[3].gain.value = c.g;
        calc.ComputeBand(3, m, p, 24000, 10, 48000, false);
        EXPECT_NEAR(m[112].y, c.at112, 1e-6) << c.g;
        EXPECT_NEAR(m[132].y, c.at132, 1e-6) << c.g;
    }
    // A cut mirrors the boost of the same size; G 0 has no mirror in the table.
    q.bands[3].gain.value = 1;
    calc.ComputeBand(3, m, p, 24000, 10, 48000, false);
    EXPECT_NEAR(m[132].y, -15.0, 1e-6);
    q.bands[3].gain.value = 0;
    calc.ComputeBand(3, m, p, 24000, 10, 48000, false);
    EXPECT_TRUE(m.empty());
}

TEST(GraphicGeq, ConstantQShapesPeakAtTheirGain) {
    CGeq28 q = Geq(0);
    zwxGraphicGeq28 calc;
    calc.block = &q;
    zwxPointList m, p, wide, narrow;
    q.bands[3].frequency.value = 17;
    for (int shape : {1, 2, 3}) {
        for (int g : {30, 60, 126}) {
            q.bands[3].type.value = shape;
            q.bands[3].gain.value = g;
            calc.ComputeBand(3, m, p, 24000, 10, 48000, false);
            EXPECT_NEAR(m[132].y, 0.2 * (g - 76), 1e-6) << shape << " " << g;
        }
    }
    // Shape 2 uses the 2/7-octave Q column, shape 3 the 2/3-octave one: 3 is wider.
    q.bands[3].type.value = 2;
    calc.ComputeBand(3, narrow, p, 24000, 10, 48000, false);
    q.bands[3].type.value = 3;
    calc.ComputeBand(3, wide, p, 24000, 10, 48000, false);
    EXPECT_GT(wide[142].y, narrow[142].y + 0.5);
    q.bands[3].type.value = 4;
    calc.ComputeBand(3, m, p, 24000, 10, 48000, false);
    EXPECT_TRUE(NoCurve(m));
}

struct LevelRun {
    zwxPointList m, p;
    LevelRun(int gain, int level, int mute, int pol, bool useGain = true, bool useLevel = true, int fs = 96000) {
        CLevel b;
        b.gain.value = gain;
        b.level.value = level;
        b.mute.value = mute;
        b.pol.value = pol;
        zwxGraphicLevel calc;
        calc.block = &b;
        calc.Compute(m, p, 32000, 10, fs, useGain, useLevel);
    }
};

TEST(GraphicLevel, GainLevelMuteAndPolarity) {
    struct Case {
        int gain, level, mute, pol;
        bool useGain, useLevel;
        double db, deg;
    };
    for (const Case c : {Case{150, 30, 0, 1, true, true, 0, -180}, Case{150, 30, 1, 0, true, true, -100, 0},
                         Case{175, 30, 0, 0, true, true, 5, 0}, Case{150, 80, 0, 0, true, true, 10, 0},
                         Case{175, 80, 0, 5, false, true, 10, -180}, Case{175, 80, 0, 0, true, false, 5, 0},
                         Case{0, 0, 2, 0, false, false, 0, 0}}) {
        LevelRun r(c.gain, c.level, c.mute, c.pol, c.useGain, c.useLevel);
        EXPECT_TRUE(AllFlat(r.m, c.db)) << c.gain << " " << c.level << " " << c.mute;
        EXPECT_TRUE(AllFlat(r.p, c.deg)) << c.gain << " " << c.level << " " << c.pol;
    }
    for (auto [gain, level] : {std::pair{226, 30}, std::pair{150, 106}, std::pair{-1, 30}, std::pair{150, -121}})
        EXPECT_TRUE(LevelRun(gain, level, 0, 0).m.empty()) << gain << " " << level;
    EXPECT_EQ(LevelRun(226, 106, 0, 0, false, false).m.size(), 233u);
}

struct XoverRun {
    zwxPointList m, p;
    zwxGraphicXover calc;
    XoverRun(int type, int f, int fs) {
        CXovEq b;
        b.type.value = type;
        b.frequency.value = f;
        b.bypass.value = 1;  // not read
        calc.block = &b;
        calc.Compute(m, p, 24000, 10, fs);
    }
};

// Every cell type at 1 kHz: level at the crossover frequency, flat pass band, and the
// slope two octaves into the stop band (at least the order's 6 dB/oct for Butterworth and
// Linkwitz, at least half of it for the gentler Bessel).
TEST(GraphicXover, EveryTypeAtItsFrequency) {
    struct Case {
        int type, order;
        char family;  // B, L, S (Bessel)
        double atF;
    };
    const Case lp[12] = {{1, 1, 'B', -3.0103}, {2, 2, 'B', -3.0103}, {3, 2, 'S', -3.0103}, {4, 2, 'L', -6.0206},
                         {5, 3, 'B', -3.0103}, {6, 3, 'S', -2.9719}, {7, 4, 'B', -3.0103}, {8, 4, 'S', -2.9307},
                         {9, 4, 'L', -6.0206}, {10, 8, 'B', -3.0103}, {11, 8, 'S', -3.0103}, {12, 8, 'L', -6.0206}};
    for (int fs : {48000, 96000}) {
        for (const Case& c : lp) {
            for (bool hp : {false, true}) {
                const int type = c.type + (hp ? 12 : 0);
                XoverRun r(type, 120, fs);
                ASSERT_EQ(r.m.size(), 233u) << type;
                EXPECT_NEAR(r.m[132].y, c.atF, 0.01) << "type " << type << " at " << fs;
                EXPECT_NEAR(r.m[hp ? 212 : 52].y, 0, 0.05) << "type " << type;
                const double stop = r.m[hp ? 92 : 172].y;
                EXPECT_LT(stop, -(c.family == 'S' ? 6.0 : 11.5) * c.order) << "type " << type;
            }
        }
        EXPECT_TRUE(AllFlat(XoverRun(0, 120, fs).m, 0.0));
    }
}

TEST(GraphicXover, LinkwitzTwelveIsFourBiquadsSummingFlat) {
    XoverRun lp(12, 150, 48000), hp(24, 150, 48000);
    EXPECT_NEAR(lp.m[PointOfStep(150)].y, -6.02, 0.05);
    // Two Butterworth 24 dB/oct filters in series: both sets are the same sections.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(lp.calc.sections[0][k].b0, lp.calc.sections[1][k].b0);
        EXPECT_EQ(lp.calc.sections[0][k].a1, lp.calc.sections[1][k].a1);
        EXPECT_NE(lp.calc.sections[0][k].a1, 0.0);
    }
    // Linkwitz pairs of 24 and 48 dB/oct sum to an all-pass: the phase of each curve matters.
    for (auto [l, h] : {std::pair{9, 21}, std::pair{12, 24}}) {
        XoverRun a(l, 150, 48000), b(h, 150, 48000);
        for (int i = 0; i < 233; i += 4) {
            const auto za = std::polar(std::pow(10.0, a.m[i].y / 20), a.p[i].y * M_PI / 180);
            const auto zb = std::polar(std::pow(10.0, b.m[i].y / 20), b.p[i].y * M_PI / 180);
            EXPECT_NEAR(20 * std::log10(std::abs(za + zb)), 0.0, 0.01) << l << " point " << i;
        }
    }
}

TEST(GraphicXover, UnknownTypesAndStepsGiveNoCurve) {
    for (int t : {25, 26, -1, 99}) EXPECT_TRUE(XoverRun(t, 120, 48000).m.empty()) << t;
    EXPECT_TRUE(XoverRun(12, 211, 48000).m.empty());
    EXPECT_EQ(XoverRun(12, 211, 96000).m.size(), 233u);
    EXPECT_TRUE(XoverRun(7, 120, 44100).m.empty());
    zwxBiquad a, b;
    EXPECT_TRUE(zwxGraphicXover::ComputeSections(31, 500, false, 48000, a, b));  // above 30: unity
    EXPECT_EQ(a.b0, 1.0);
    EXPECT_EQ(b.a1, 0.0);
    EXPECT_FALSE(zwxGraphicXover::ComputeSections(7, 500, false, 48000, a, b));
}

}  // namespace
