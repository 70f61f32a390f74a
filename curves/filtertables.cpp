// SPDX-License-Identifier: MIT
#include "curves/filtertables.h"
#include <cmath>
#include <vector>
#include "model/blocks/eqscales.h"

namespace {

// Builds the coefficient tables behind the curve calculations and hands out their rows. TableRow
// asks Find for the table; Find passes a fill function to Shared, for values equal at both rates,
// or to ByRate, for tables over the frequency steps. Tables are built on first use and kept in
// static storage, so row pointers stay valid while the program runs. Rates other than 48000 and
// 96000 have no table. The Lookup functions go through Cell, which turns a missing entry into 0.0.
constexpr double kPi = 3.141592653589793;

struct Table {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<double> v;

    template <class Fill>
    Table(int32_t r, int32_t c, Fill fill) : rows(r), cols(c), v(size_t(r) * size_t(c), 0.0) {
        // Rows lie one after another in a single vector; fill gets the start of row i and may
        // write c values there.
        for (int32_t i = 0; i < r; ++i) fill(i, &v[size_t(i) * size_t(c)]);
    }
};

bool KnownRate(int32_t fs) { return fs == 48000 || fs == 96000; }

double StepFrequency(int32_t f) { return ScaleByTwentiethOctaves(15.625, f); }

// Same values at both rates: built once for both.
template <class Fill>
const Table* Shared(int32_t fs, int32_t rows, int32_t cols, Fill fill) {
    // The static belongs to the template instance. Each lambda in Find has a type of its own and
    // so gets its own table. Passing one function to two calls would return the first table for
    // both, and later rows, cols or fill arguments are ignored.
    static const Table t(rows, cols, fill);
    return KnownRate(fs) ? &t : nullptr;
}

// One table per rate over the frequency steps; fill gets K, the step's frequency and the rate.
template <class Fill>
const Table* ByRate(int32_t fs, int32_t cols, Fill fill) {
    auto build = [&](int32_t rate) {
        // The last step is a valid index, hence the + 1: 211 rows at 48000 and 221 at 96000.
        return Table(MaxFrequencyStep(rate) + 1, cols, [&](int32_t f, double* out) {
            const double hz = StepFrequency(f);
            // K = 2*tan(pi*hz/rate) is the prewarped frequency for the bilinear transform; the
            // other formulas in this table set expect this factor of 2.
            fill(2.0 * std::tan(kPi * hz / rate), hz, rate, out);
        });
    };
    // Both rates are built on the first call, whichever was asked for. As in Shared, the statics
    // are separate for each fill type.
    static const Table t48 = build(48000);
    static const Table t96 = build(96000);
    return fs == 48000 ? &t48 : fs == 96000 ? &t96 : nullptr;
}

// Second-order section at prewarped K' and quality Q.
struct Second {
    double a1, a2, lp, hp;
    Second(double k, double q) {
        // lp and hp are the b0 values that give gain 1 at 0 Hz or at half the rate. With k = 2 and
        // q = 1: d = 12, a1 = 0, a2 = 1/3, lp = hp = 1/3; at 0 Hz the low pass gives 4 * (1/3) /
        // (1 + 1/3) = 1.
        const double d = k * k + 2.0 * k / q + 4.0;
        a1 = 2.0 * (k * k - 4.0) / d;
        a2 = (k * k - 2.0 * k / q + 4.0) / d;
        lp = k * k / d;
        hp = 4.0 / d;
    }
};

// First-order section at prewarped K'.
struct First {
    double a1, lp, hp;
    explicit First(double k) {
        // Halved because a first-order section uses the plain tangent. With k = 2: t = 1, a1 = 0
        // and lp = hp = 0.5.
        const double t = k / 2.0;
        a1 = (t - 1.0) / (t + 1.0);
        lp = (1.0 + a1) / 2.0;
        hp = (1.0 - a1) / 2.0;
    }
};

// Q of a band of `octaves` centred on f at the rate: the prewarped edges' geometric rule.
double BandQ(double hz, double octaves, double fs) {
    const double o = std::tan(kPi * hz / fs);
    // Only the lower edge is computed. The upper one is taken as o*o/o1, so that o is the
    // geometric mean of both, and o / (o*o/o1 - o1) reduces to the returned expression. The width
    // must be above zero, or the divisor is zero.
    const double o1 = std::tan(kPi * hz * std::pow(2.0, -octaves / 2.0) / fs);
    return o * o1 / (o * o - o1 * o1);
}

// (g, sign*2g, g, a1, a2) of a section whose numerator gain is g.
double* PutSection(double* out, double g, double sign, const Second& s) {
    // Returns the place after the five values, so calls can be nested to write sections side by
    // side.
    out[0] = g;
    out[1] = sign * 2.0 * g;
    out[2] = g;
    out[3] = s.a1;
    out[4] = s.a2;
    return out + 5;
}

// Eighth-order Bessel low pass, -3 dB at the step's frequency: the four pole pairs as
// (frequency factor, Q), from the roots of the reverse Bessel polynomial of order 8.
constexpr double kBessel8[4][2] = {{1.7784659117747620, 0.5059910693974716},
                                   {1.8320926011985730, 0.5596091647957849},
                                   {1.9531957590220725, 0.7108520744417012},
                                   {2.1887262305274390, 1.2256694254081761}};

const Table* Find(zwxTable which, int32_t fs) {
    switch (which) {
        case zwxTable::Gain:
            return Shared(fs, 152, 5, [](int32_t g, double* o) {
                // Step 0 is full mute and has a fixed row: 0.00001 is -100 dB. Its other columns
                // don't follow the formulas below.
                if (g == 0) {
                    const double mute[5] = {0.00001, 1.0023772929076, 1.0, -100.0, 0.00001};
                    for (int c = 0; c < 5; ++c) o[c] = mute[c];
                    return;
                }
                const double db = GainFromIndex(g, 0.2);
                const double a = std::pow(10.0, db / 20.0);
                o[0] = a;
                o[1] = std::pow(10.0, db / 40.0);
                o[2] = std::pow(10.0, db / 80.0);
                o[3] = db;
                // The roots need a*a above 2 for boosts and below 1/2 for cuts, about 3 dB either
                // way, so the steps in between take other values. For a = 2 the result is
                // 2/sqrt(2) = 1.414, for a = 0.5 it is 0.5/sqrt(0.5) = 0.707.
                if (g >= 92) o[4] = a / std::sqrt(a * a - 2.0);
                else if (g <= 60) o[4] = a / std::sqrt(1.0 - 2.0 * a * a);
                else if (g == 61 || g == 91) o[4] = 0.0;
                else o[4] = o[1];
            });
        case zwxTable::Prewarp:
            return ByRate(fs, 1, [](double k, double, int32_t, double* o) { o[0] = k; });
        case zwxTable::BandwidthQ:
            return ByRate(fs, 60, [](double, double hz, int32_t rate, double* o) {
                // Widths run from 1/20 octave at q = 0 to 3 octaves at q = 59; the + 1 keeps the
                // width, and so BandQ's divisor, off zero.
                for (int q = 0; q < 60; ++q) o[q] = BandQ(hz, (q + 1) / 20.0, rate);
            });
        case zwxTable::ShelfSlope:
            // From 0.354 at v = 0 to twice that, 0.707, at v = 12.
            return Shared(fs, 13, 1, [](int32_t v, double* o) { o[0] = std::sqrt(2.0) / 4.0 * (1.0 + v / 12.0); });
        case zwxTable::ResonanceQ:
            return Shared(fs, 60, 1, [](int32_t q, double* o) { o[0] = 3.3 - 0.05 * q; });
        case zwxTable::LevelGain:
            // Row 0 is -30 dB, row 150 is 0 dB and row 225 is +15 dB.
            return Shared(fs, 226, 1, [](int32_t i, double* o) { o[0] = std::pow(10.0, (0.2 * i - 30.0) / 20.0); });
        case zwxTable::GeqGain:
            return Shared(fs, 152, 4, [](int32_t g, double* o) {
                // Unlike the Gain table, row 0 follows the formula here and isn't a mute.
                const double db = GainFromIndex(g, 0.2);
                const double a = std::pow(10.0, db / 20.0);
                o[0] = a;
                o[1] = std::pow(10.0, db / 40.0);
                o[2] = db;
                // Same expressions as in Gain column 4, but starting farther out, at 106 and 46;
                // the steps between repeat column 1.
                if (g >= 106) o[3] = a / std::sqrt(a * a - 2.0);
                else if (g <= 46) o[3] = a / std::sqrt(1.0 - 2.0 * a * a);
                else o[3] = o[1];
            });
        case zwxTable::GeqPrewarp:
        case zwxTable::GeqBandQ: {
            // Static, so the lambdas below can use it without a capture. The 31 values are the
            // usual third-octave centres in Hz.
            static const double centres[31] = {20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,   200,
                                               250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000,  2500,
                                               3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
            // Computed for 48000 whatever the rate, which is why these tables can go through
            // Shared.
            if (which == zwxTable::GeqPrewarp)
                return Shared(fs, 31, 1, [](int32_t b, double* o) { o[0] = 2.0 * std::tan(kPi * centres[b] / 48000.0); });
            // Columns are the Q for bands of 2/3, 2/7 and 1/5 octave.
            return Shared(fs, 31, 3, [](int32_t b, double* o) {
                o[0] = BandQ(centres[b], 2.0 / 3.0, 48000.0);
                o[1] = BandQ(centres[b], 2.0 / 7.0, 48000.0);
                o[2] = BandQ(centres[b], 1.0 / 5.0, 48000.0);
            });
        }
        case zwxTable::Allpass:
            return Shared(fs, 60, 1, [](int32_t q, double* o) {
                // At q = 59 the angle would be 90 degrees, where the tangent has no finite value;
                // the constant is the tangent of 89.5 degrees.
                o[0] = q == 59 ? 114.58865012931011 : std::tan(1.5 * (q + 1) * kPi / 180.0);
            });
        case zwxTable::Butterworth1:
            return ByRate(fs, 1, [](double k, double, int32_t, double* o) { o[0] = First(k).a1; });
        case zwxTable::Butterworth2:
            return ByRate(fs, 2, [](double k, double, int32_t, double* o) {
                const Second s(k, 1.0 / std::sqrt(2.0));
                o[0] = s.a1;
                o[1] = s.a2;
            });
        case zwxTable::Butterworth3:
            return ByRate(fs, 7, [](double k, double, int32_t, double* o) {
                const First s1(k);
                const Second s2(k, 1.0);
                // Both sections get the geometric mean of their gains, so one value serves both
                // while the product stays the same. With k = 2, 0.5 and 1/3 become 0.408 twice,
                // still 1/6 together. A single section then has no unit gain; the pair has.
                const double gl = std::sqrt(s1.lp * s2.lp), gh = std::sqrt(s1.hp * s2.hp);
                const double row[7] = {gl, s1.a1, gl, s2.a1, s2.a2, gh, gh};
                for (int c = 0; c < 7; ++c) o[c] = row[c];
            });
        case zwxTable::Butterworth4:
            return ByRate(fs, 8, [](double k, double, int32_t, double* o) {
                // The Q values of the two pole pairs of a fourth-order Butterworth filter. Columns
                // 0 to 5 hold gain, a1 and a2 for each section, and 6 and 7 the high-pass gain,
                // stored twice.
                const Second s1(k, 0.5411961), s2(k, 1.3065630);
                const double g = std::sqrt(s1.lp * s2.lp), h = std::sqrt(s1.hp * s2.hp);
                const double row[8] = {g, s1.a1, s1.a2, g, s2.a1, s2.a2, h, h};
                for (int c = 0; c < 8; ++c) o[c] = row[c];
            });
        case zwxTable::Butterworth8:
            return ByRate(fs, 16, [](double k, double, int32_t, double* o) {
                // Cells in the column order 2, 3, 0, 1.
                static const int order[4] = {2, 3, 0, 1};
                for (int n = 0; n < 4; ++n) {
                    const int cell = order[n];
                    // Q is 0.510, 0.601, 0.900 and 2.563 for cells 0 to 3, so the order above
                    // starts with 0.900 and 2.563. Each section keeps its own gain here; columns
                    // 12 to 15 hold the high-pass ones.
                    const Second s(k, 1.0 / (2.0 * std::cos(kPi * (2 * cell + 1) / 16.0)));
                    o[3 * n] = s.lp;
                    o[3 * n + 1] = s.a1;
                    o[3 * n + 2] = s.a2;
                    o[12 + n] = s.hp;
                }
            });
        case zwxTable::Bessel2:
            return ByRate(fs, 10, [](double k, double, int32_t, double* o) {
                const double q = 1.0 / std::sqrt(3.0);
                // The low pass multiplies K by the factor and the high pass divides by it, making
                // one the mirror image of the other about the step's frequency. The Bessel tables
                // below do the same.
                const Second lo(1.272 * k, q), hi(k / 1.272, q);
                PutSection(PutSection(o, lo.lp, 1.0, lo), hi.hp, -1.0, hi);
            });
        case zwxTable::Bessel3:
            return ByRate(fs, 16, [](double k, double, int32_t, double* o) {
                const double f1 = 1.3304808, f2 = 1.4561594, q = 0.6910466;
                const First l1(f1 * k), h1(k / f1);
                const Second l2(f2 * k, q), h2(k / f2, q);
                const double g = std::sqrt(l1.lp * l2.lp), h = std::sqrt(h1.hp * h2.hp);
                // Columns 0 to 7 are the low pass and 8 to 15 the high pass: b0, b1 and a1 of the
                // first-order section, then a full biquad.
                o[0] = g;
                o[1] = g;
                o[2] = l1.a1;
                PutSection(o + 3, g, 1.0, l2);
                o[8] = h;
                o[9] = -h;
                o[10] = h1.a1;
                PutSection(o + 11, h, -1.0, h2);
            });
        case zwxTable::Bessel4:
            return ByRate(fs, 20, [](double k, double, int32_t, double* o) {
                const double f1 = 1.4478416, q1 = 0.5219346, f2 = 1.6231673, q2 = 0.8055383;
                const Second l1(f1 * k, q1), l2(f2 * k, q2), h1(k / f1, q1), h2(k / f2, q2);
                const double g = std::sqrt(l1.lp * l2.lp), h = std::sqrt(h1.hp * h2.hp);
                // From the inside out: low-pass sections at columns 0 and 5, high-pass sections at
                // 10 and 15.
                PutSection(PutSection(PutSection(PutSection(o, g, 1.0, l1), g, 1.0, l2), h, -1.0, h1), h, -1.0, h2);
            });
        case zwxTable::Bessel8:
            return ByRate(fs, 40, [](double k, double, int32_t, double* o) {
                std::vector<Second> lo, hi;
                double gl = 1.0, gh = 1.0;
                for (const auto& pole : kBessel8) {
                    lo.emplace_back(pole[0] * k, pole[1]);
                    hi.emplace_back(k / pole[0], pole[1]);
                    gl *= lo.back().lp;
                    gh *= hi.back().hp;
                }
                // The fourth root spreads the overall gain evenly over four sections; multiplied
                // together they give the original product again.
                gl = std::pow(gl, 0.25);
                gh = std::pow(gh, 0.25);
                for (int n = 0; n < 4; ++n) {
                    PutSection(o + 5 * n, gl, 1.0, lo[n]);
                    PutSection(o + 20 + 5 * n, gh, -1.0, hi[n]);
                }
            });
    }
    return nullptr;
}

// A result of 0.0 can also be a real entry, such as column 4 of Gain rows 61 and 91. Callers that
// must notice a bad index need TableRow, which returns null.
double Cell(zwxTable which, int32_t index, int32_t column, int32_t fs) {
    int32_t cols = 0;
    const double* row = TableRow(which, index, fs, &cols);
    return row && column >= 0 && column < cols ? row[column] : 0.0;
}

}  // namespace

// Steps 211 to 220 exist at 96000 only; -1 means that no step is valid at that rate.
int32_t MaxFrequencyStep(int32_t fs) { return fs == 96000 ? 220 : fs == 48000 ? 210 : -1; }

// Null for an unknown rate or a row outside the table, and then *columns is left untouched. The
// caller has to compare its column with that count, as Cell does.
const double* TableRow(zwxTable which, int32_t index, int32_t fs, int32_t* columns) {
    const Table* t = Find(which, fs);
    if (!t || index < 0 || index >= t->rows) return nullptr;
    if (columns) *columns = t->cols;
    return &t->v[size_t(index) * size_t(t->cols)];
}

// These wrappers fix the table, and column 0 where it has just one column; the rate is needed even
// for the shared tables, as an unknown one gives 0.0.
double GainLookup(int32_t g, int32_t c, int32_t fs) { return Cell(zwxTable::Gain, g, c, fs); }
double PrewarpLookup(int32_t f, int32_t fs) { return Cell(zwxTable::Prewarp, f, 0, fs); }
double BandwidthQLookup(int32_t f, int32_t q, int32_t fs) { return Cell(zwxTable::BandwidthQ, f, q, fs); }
double ShelfSlopeLookup(int32_t v, int32_t fs) { return Cell(zwxTable::ShelfSlope, v, 0, fs); }
double ResonanceQLookup(int32_t q, int32_t fs) { return Cell(zwxTable::ResonanceQ, q, 0, fs); }
double LevelGainLookup(int32_t i, int32_t fs) { return Cell(zwxTable::LevelGain, i, 0, fs); }
double GeqGainLookup(int32_t g, int32_t c, int32_t fs) { return Cell(zwxTable::GeqGain, g, c, fs); }
double GeqPrewarpLookup(int32_t b, int32_t fs) { return Cell(zwxTable::GeqPrewarp, b, 0, fs); }
double GeqBandQLookup(int32_t b, int32_t c, int32_t fs) { return Cell(zwxTable::GeqBandQ, b, c, fs); }
double AllpassLookup(int32_t q, int32_t fs) { return Cell(zwxTable::Allpass, q, 0, fs); }
double Butterworth1Lookup(int32_t f, int32_t fs) { return Cell(zwxTable::Butterworth1, f, 0, fs); }
double Butterworth2Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Butterworth2, f, c, fs); }
double Butterworth3Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Butterworth3, f, c, fs); }
double Butterworth4Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Butterworth4, f, c, fs); }
double Butterworth8Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Butterworth8, f, c, fs); }
double Bessel2Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Bessel2, f, c, fs); }
double Bessel3Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Bessel3, f, c, fs); }
double Bessel4Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Bessel4, f, c, fs); }
double Bessel8Lookup(int32_t f, int32_t c, int32_t fs) { return Cell(zwxTable::Bessel8, f, c, fs); }
