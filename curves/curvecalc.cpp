// SPDX-License-Identifier: MIT
#include "curves/curvecalc.h"
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/simpleblocks.h"
#include "curves/filtertables.h"

// Turns the register steps of equaliser, level and crossover blocks into biquad coefficients and
// from there into magnitude and phase curves. A Sections method reads the block's steps, fetches
// table values through a Reader and adds biquads to a zwxSections; the matching Compute passes
// these to EvaluateSections. A failed table read leaves the sections empty, which ends as two
// empty lists. The 28-band equaliser has more bands than a zwxSections can hold, so it evaluates
// band by band and sums the curves. The block pointer has to be set beforehand; a null one gives
// no curve.
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicDynEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicGeq28, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicLevel, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicXover, wxObject);

namespace {

// Evaluates to 0 dB and 0 degrees at each grid point, the flat line of a bypassed block.
constexpr zwxBiquad kUnity{1.0, 0.0, 0.0, 0.0, 0.0};
// A zero numerator over a denominator of 1: the magnitude becomes minus infinity while the lists
// still get their points. That differs from a failed read, which leaves the lists empty.
constexpr zwxBiquad kZero{0.0, 0.0, 0.0, 0.0, 0.0};

// Table reads of one computation; any read outside a table spoils the whole curve.
class Reader {
public:
    explicit Reader(int32_t fs) : fs_(fs) {}
    bool ok() const { return ok_; }

    // A failed read returns 0.0 and latches ok_ to false, so a formula can run to its end and the
    // caller tests ok() once. Until that test the result may hold infinities or NaN from dividing
    // by the zero, and must not be used.
    double operator()(zwxTable t, int32_t index, int32_t column = 0) {
        int32_t cols = 0;
        const double* row = TableRow(t, index, fs_, &cols);
        // TableRow checks the row index only; the column has to be checked here against the width
        // it reports.
        if (!row || column < 0 || column >= cols) {
            ok_ = false;
            return 0.0;
        }
        return row[column];
    }
    // Five consecutive columns as a biquad.
    zwxBiquad Direct(zwxTable t, int32_t index, int32_t first) {
        zwxBiquad q;
        q.b0 = (*this)(t, index, first);
        q.b1 = (*this)(t, index, first + 1);
        q.b2 = (*this)(t, index, first + 2);
        q.a1 = (*this)(t, index, first + 3);
        q.a2 = (*this)(t, index, first + 4);
        return q;
    }
    // (x, sign*2x, x) over the a1, a2 columns.
    zwxBiquad Section(zwxTable t, int32_t index, int32_t gain, double sign, int32_t a1) {
        // Sign +1 puts both zeros at z = -1, a null at half the sample rate (low pass); -1 puts
        // them at z = 1, a null at 0 Hz (high pass).
        const double x = (*this)(t, index, gain);
        return {x, sign * 2.0 * x, x, (*this)(t, index, a1), (*this)(t, index, a1 + 1)};
    }

private:
    int32_t fs_;
    bool ok_ = true;
};

// Bilinear transform of (s^2 + a*k*s/qd + k^2) / (s^2 + k*s/qd + k^2), with k prewarped as
// 2*tan(pi*f/fs). The gain is a at the centre and 1 at both ends. With k = 2, qd = 1, a = 2: d =
// 12, b0 = 16/12, b1 = 0, b2 = 0, a2 = 4/12; at a quarter of the rate that is (16/12) / (1 - 4/12)
// = 2.
zwxBiquad Bell(double k, double qd, double a) {
    const double d = k * k + 2.0 * k / qd + 4.0;
    const double b1 = 2.0 * (k * k - 4.0) / d;
    return {(k * k + 2.0 * a * k / qd + 4.0) / d, b1, (k * k - 2.0 * a * k / qd + 4.0) / d, b1,
            (k * k - 2.0 * k / qd + 4.0) / d};
}

// The bell of the parametric and dynamic bands: narrower for cuts.
zwxBiquad ParametricBell(Reader& r, int32_t f, int32_t q, int32_t g) {
    const double k = r(zwxTable::Prewarp, f);
    const double a = r(zwxTable::Gain, g, 0);
    // Row 151 is used whatever g is, so this width factor is the same at each gain step.
    const double c = r(zwxTable::Gain, 151, 4);
    const double bq = r(zwxTable::BandwidthQ, f, q);
    // The extra factor a below step 76 makes a cut the exact inverse of a boost by 1/a. For a =
    // 0.5 the k terms are 2k/(c*bq) above and 4k/(c*bq) below; a boost with a = 2 has the same two
    // terms swapped.
    return Bell(k, g >= 76 ? c * bq : c * a * bq, a);
}

// Constant-Q band-pass core shared by the notch and the graphic bands.
zwxBiquad QBand(double k, double qe, double a) {
    // Same response as Bell with qd = qe, but multiplied through by qe, so qe is never a divisor.
    const double n = qe * (k * k + 4.0);
    const double d = n + 2.0 * k;
    const double b1 = 2.0 * qe * (k * k - 4.0) / d;
    return {(n + 2.0 * a * k) / d, b1, (n - 2.0 * a * k) / d, b1, (n - 2.0 * k) / d};
}

// Second-order resonant sections: R from the bandwidth step.
struct Resonant {
    double k, d, a1, a2;
    Resonant(Reader& r, int32_t f, int32_t q) {
        k = r(zwxTable::Prewarp, f);
        // Runs from 3.3 at q = 0 down to 0.35 at q = 59, so the divisions below never meet a zero;
        // a larger step means more damping.
        const double res = r(zwxTable::ResonanceQ, q);
        d = k * k + 2.0 * k / res + 4.0;
        a1 = 2.0 * (k * k - 4.0) / d;
        a2 = (k * k - 2.0 * k / res + 4.0) / d;
    }
};

// Cells of the split high-order filters, equaliser types 14..25: table, numerator gain
// column, sign of b1, first denominator column.
struct SplitCell {
    zwxTable table;
    int32_t gain;
    double sign;
    int32_t a1;
};
// Indexed by type - 14: the first six entries are low passes, the last six the high passes of the
// same cells. Type 22 is entry 8: Butterworth8 with gain column 14, sign -1 and the denominator at
// column 7, which low-pass type 16 uses too. The Bessel high passes have denominator columns of
// their own.
constexpr SplitCell kSplitCells[12] = {
    {zwxTable::Butterworth4, 0, 1, 1},  {zwxTable::Butterworth4, 3, 1, 4},  {zwxTable::Butterworth8, 6, 1, 7},
    {zwxTable::Butterworth8, 9, 1, 10}, {zwxTable::Bessel8, 10, 1, 13},     {zwxTable::Bessel8, 15, 1, 18},
    {zwxTable::Butterworth4, 6, -1, 1}, {zwxTable::Butterworth4, 7, -1, 4}, {zwxTable::Butterworth8, 14, -1, 7},
    {zwxTable::Butterworth8, 15, -1, 10}, {zwxTable::Bessel8, 30, -1, 33}, {zwxTable::Bessel8, 35, -1, 38},
};

zwxBiquad EqCoefficients(Reader& r, const CParEq& b) {
    const int32_t type = b.type.value, f = b.frequency.value, q = b.bandwidth.value, g = b.gain.value;
    switch (type) {
        case 0: return ParametricBell(r, f, q, g);
        case 1: {
            const double k = r(zwxTable::Prewarp, f);
            // The gain step is ignored here: row 0 supplies the depth, 0.00001 or -100 dB, in
            // column 0 and a fixed factor on Q in column 1.
            const double qn = r(zwxTable::Gain, 0, 1) * r(zwxTable::BandwidthQ, f, q);
            return QBand(k, qn, r(zwxTable::Gain, 0, 0));
        }
        case 2: case 3: case 4: case 5: case 6: case 7: {
            // Types 2 and 5 fix the slope row at 0, types 3 and 6 at 10; types 4 and 7 take it
            // from the block, where a step above 12 fails the read and with it the curve.
            const int32_t v = (type == 2 || type == 5) ? 0 : (type == 3 || type == 6) ? 10 : b.slope.value;
            const double s = r(zwxTable::ShelfSlope, v);
            const double k = r(zwxTable::Prewarp, f);
            const double a = r(zwxTable::Gain, g, 0), a2 = r(zwxTable::Gain, g, 1), a4 = r(zwxTable::Gain, g, 2);
            const double kk = k * k;
            if (type <= 4) {
                // Types 2 to 4 are low shelves: the coefficients sum to 4*a2*kk above and 4*kk/a2
                // below, a gain of a2 squared at 0 Hz, and the gain is 1 at half the rate. a2 is
                // the square root of the linear gain, except in the fixed row 0.
                const double d = kk / a2 + 2.0 * k / (s * a4) + 4.0;
                return {(a2 * kk + 2.0 * a2 * k / (s * a4) + 4.0) / d, 2.0 * (a2 * kk - 4.0) / d,
                        (a2 * kk - 2.0 * a2 * k / (s * a4) + 4.0) / d, 2.0 * (kk / a2 - 4.0) / d,
                        (kk / a2 - 2.0 * k / (s * a4) + 4.0) / d};
            }
            // Types 5 to 7 are high shelves: gain 1 at 0 Hz, where both sums are 4*a2*kk, and a at
            // half the rate, where they are 16*a and 16.
            const double d = a2 * kk + 2.0 * k * a4 / s + 4.0;
            return {(a2 * kk + 2.0 * k * a2 * a4 / s + 4.0 * a) / d, 2.0 * (a2 * kk - 4.0 * a) / d,
                    (a2 * kk - 2.0 * k * a2 * a4 / s + 4.0 * a) / d, 2.0 * (a2 * kk - 4.0) / d,
                    (a2 * kk - 2.0 * k * a4 / s + 4.0) / d};
        }
        case 8: {
            const Resonant s(r, f, q);
            // Low pass with the numerator k^2 * (1, 2, 1): both coefficient sums equal 4*k^2/d, so
            // the gain at 0 Hz is 1 at any resonance.
            return {s.k * s.k / s.d, 2.0 * s.k * s.k / s.d, s.k * s.k / s.d, s.a1, s.a2};
        }
        case 9: {
            const double k = r(zwxTable::Prewarp, f);
            const double bq = r(zwxTable::BandwidthQ, f, q);
            const double d = k * k + 2.0 * k / bq + 4.0;
            // Band pass: the zeros at 0 Hz and half the rate come from b0 and -b0 with b1 = 0, and
            // the gain at the centre is 1.
            const double b0 = 2.0 * k / (bq * d);
            return {b0, 0.0, -b0, 2.0 * (k * k - 4.0) / d, (k * k - 2.0 * k / bq + 4.0) / d};
        }
        case 10: {
            const Resonant s(r, f, q);
            // High pass: same denominator as type 8 with the numerator 4 * (1, -2, 1), which gives
            // a gain of 1 at half the rate.
            return {4.0 / s.d, -8.0 / s.d, 4.0 / s.d, s.a1, s.a2};
        }
        case 11: {
            const double k = r(zwxTable::Prewarp, f);
            // First-order all-pass. The table holds tan(1.5*(q+1) degrees), which turns the phase
            // at the chosen frequency by -3*(q+1) degrees: q = 29 gives n = 2 and -90 degrees. The
            // numerator is the denominator reversed, so the magnitude stays at 0 dB.
            const double n = 2.0 * r(zwxTable::Allpass, q);
            const double c = (k - n) / (k + n);
            return {c, 1.0, 0.0, c, 0.0};
        }
        case 12: {
            const Resonant s(r, f, q);
            // Second-order all-pass: again the reversed denominator, so resonance and frequency
            // shape the phase alone.
            return {s.a2, s.a1, 1.0, s.a1, s.a2};
        }
        case 13: return kZero;
        default: {
            // Has no range check of its own: the type must be 14 to 25 here, which
            // zwxGraphicEq::Sections ensures by testing for 0 to 25 before the call.
            const SplitCell& c = kSplitCells[type - 14];
            return r.Section(c.table, f, c.gain, c.sign, c.a1);
        }
    }
}

zwxBiquad DynEqCoefficients(Reader& r, const CDynEq& b) {
    const int32_t type = b.type.value, f = b.frequency.value, g = b.gain.value;
    if (type == 0) return ParametricBell(r, f, b.bandwidth.value, g);
    if (type != 1 && type != 2) return kZero;
    // Prewarp holds 2*tan(pi*f/fs); the first-order formulas below need the plain tangent.
    const double l = r(zwxTable::Prewarp, f) / 2.0;
    const double a = r(zwxTable::Gain, g, 0);
    const bool cut = g < 76;
    // Type 1 has gain a at 0 Hz and 1 at half the rate; type 2 the other way round. Cuts use a
    // separate formula, so that a cut by a is the inverse of a boost by 1/a, as with the bell.
    if (type == 1) {
        if (cut) return {a * (1.0 + l) / (a + l), a * (l - 1.0) / (a + l), 0.0, (l - a) / (a + l), 0.0};
        return {(a * l + 1.0) / (l + 1.0), (a * l - 1.0) / (l + 1.0), 0.0, (l - 1.0) / (l + 1.0), 0.0};
    }
    if (cut)
        return {a * (1.0 + l) / (a * l + 1.0), a * (l - 1.0) / (a * l + 1.0), 0.0, (a * l - 1.0) / (a * l + 1.0), 0.0};
    return {(a + l) / (l + 1.0), (l - a) / (l + 1.0), 0.0, (l - 1.0) / (l + 1.0), 0.0};
}

zwxBiquad GeqBandCoefficients(Reader& r, const CGeqln& band) {
    const int32_t s = band.type.value, b = band.frequency.value, g = band.gain.value;
    // Leaves before any table read, so the band counts as computed and gets a curve at minus
    // infinity, not an empty one.
    if (s < 0 || s > 3) return kZero;
    const double k = r(zwxTable::GeqPrewarp, b);
    const double a = r(zwxTable::GeqGain, g, 0);
    if (s == 0) {
        // A cut takes its width from the boost mirrored about step 76: g = 66 reads row 86. The
        // mirror has a row for g from 1 upwards, as the last row is 151.
        const double ab = g >= 76 ? a : r(zwxTable::GeqGain, 152 - g, 0);
        double m = 14.0 * (ab - 1.0) / (r(zwxTable::GeqGain, 151, 0) - 1.0);
        // Close to step 76 ab - 1 goes towards zero, and Bell divides by this value; the floor
        // keeps it away from zero. The upper end is 14, at step 151.
        if (m < 0.13) m = 0.13;
        if (g < 76) m *= a;
        return Bell(k, m, a);
    }
    // Type 1 uses column 1 throughout. Types 2 and 3 change to column 3 for steps beyond 46 and
    // 106; those two steps themselves still read column 1.
    const double l = (s != 1 && (g < 46 || g > 106)) ? r(zwxTable::GeqGain, g, 3) : r(zwxTable::GeqGain, g, 1);
    const double qb = r(zwxTable::GeqBandQ, b, s == 2 ? 2 : 1);
    return QBand(k, qb * l, a);
}

// A: the first biquad of a filter, B the second; the columns of each family as the table rules lay them out.
enum class Family { Flat, Butt1, Link12, Butt2, Link24, Bess2, Butt3, Bess3, Butt4, Bess4, Butt8a, Butt8b, Bess8a, Bess8b };
// Indexed by section type: 0 is flat, 1 to 12 are low passes, 13 to 24 high passes. 25 to 27 are
// the second sets of 10 to 12, and 28 to 30 those of 22 to 24. The table doesn't hold the
// direction; ComputeSections gets it as a flag.
constexpr Family kSectionFamily[31] = {
    Family::Flat,   Family::Butt1,  Family::Butt2,  Family::Bess2,  Family::Link12, Family::Butt3,  Family::Bess3,
    Family::Butt4,  Family::Bess4,  Family::Link24, Family::Butt8a, Family::Bess8a, Family::Butt4,  Family::Butt1,
    Family::Butt2,  Family::Bess2,  Family::Link12, Family::Butt3,  Family::Bess3,  Family::Butt4,  Family::Bess4,
    Family::Link24, Family::Butt8a, Family::Bess8a, Family::Butt4,  Family::Butt8b, Family::Bess8b, Family::Butt4,
    Family::Butt8b, Family::Bess8b, Family::Butt4};

}  // namespace

int32_t zwxGraphicEq::Sections(zwxSections& out, int32_t fs, bool force) {
    out.count = 0;
    if (!block) return 0;
    const int32_t type = block->type.value, flat = block->flat.value;
    zwxBiquad c = kZero;
    // Without force a non-zero flat flag skips the tables, so bad steps in a bypassed band do no
    // harm. A type outside 0 to 25 keeps kZero.
    if (!(flat != 0 && !force) && type >= 0 && type < 26) {
        Reader r(fs);
        c = EqCoefficients(r, *block);
        // Returning before Add leaves count at 0, which is what makes both curve lists empty.
        if (!r.ok()) return flat;
    }
    if (flat == 1 && !force) c = kUnity;
    out.Add(c);
    return flat;
}

int32_t zwxGraphicEq::Compute(zwxPointList& magnitude, zwxPointList& phase, double, double, int32_t fs, bool force) {
    zwxSections s;
    const int32_t flat = Sections(s, fs, force);
    EvaluateSections(s, fs, magnitude, phase);
    return flat;
}

int32_t zwxGraphicDynEq::Sections(zwxSections& out, int32_t fs, bool force) {
    out.count = 0;
    if (!block) return 0;
    // Despite the field's name, 1 computes the filter and 0 draws the flat line; any other value
    // keeps kZero unless force is set.
    const int32_t on = block->bypass.value;
    zwxBiquad c = kZero;
    if (on == 1 || force) {
        Reader r(fs);
        c = DynEqCoefficients(r, *block);
        if (!r.ok()) return on;
    }
    if (on == 0 && !force) c = kUnity;
    out.Add(c);
    return on;
}

int32_t zwxGraphicDynEq::Compute(zwxPointList& magnitude, zwxPointList& phase, double, double, int32_t fs,
                                 bool force) {
    zwxSections s;
    const int32_t on = Sections(s, fs, force);
    EvaluateSections(s, fs, magnitude, phase);
    return on;
}

int32_t zwxGraphicGeq28::ComputeBand(int32_t band, zwxPointList& magnitude, zwxPointList& phase, double, double,
                                     int32_t fs, bool force) {
    // Cleared first because EvaluateBiquadResponse appends, and because the early returns must
    // leave both lists empty.
    magnitude.clear();
    phase.clear();
    if (!block || band < 0 || band >= CGeq28::kBands) return 0;
    const CGeqln& b = block->bands[band];
    const int32_t on = b.active.value;
    zwxBiquad c = kZero;
    // Tested before force, so a band with active at 0 is flat even when forced; force matters for
    // values other than 0 and 1.
    if (on == 0) {
        c = kUnity;
    } else if (on == 1 || force) {
        Reader r(fs);
        c = GeqBandCoefficients(r, b);
        if (!r.ok()) return on;
    }
    EvaluateBiquadResponse(magnitude, phase, c, fs);
    return on;
}

int32_t zwxGraphicGeq28::Compute(zwxPointList& magnitude, zwxPointList& phase, double upper, double lower,
                                 int32_t fs, bool force) {
    magnitude.clear();
    phase.clear();
    if (!block) return 0;
    const int32_t bypass = block->bypass.value;
    if (bypass != 0 && !force) return bypass;
    zwxPointList m, p;
    for (int32_t i = 0; i < CGeq28::kBands; ++i) {
        ComputeBand(i, m, p, upper, lower, fs, force);
        if (m.empty()) continue;  // a band outside the tables has no curve to add
        // The first curve is moved in, since the Add functions do nothing on an empty target.
        // Later bands are added in dB and degrees, which equals filters in series.
        if (magnitude.empty()) {
            magnitude.swap(m);
            phase.swap(p);
        } else {
            AddMagnitudeCurves(m, magnitude);
            AddPhaseCurves(p, phase);
        }
    }
    return bypass;
}

void zwxGraphicLevel::Sections(zwxSections& out, int32_t fs, bool useGain, bool useLevel) {
    out.count = 0;
    if (!block) return;
    Reader r(fs);
    // A negative factor leaves the magnitude alone and turns the phase by 180 degrees.
    const double sign = block->pol.value != 0 ? -1.0 : 1.0;
    const double mute = block->mute.value == 1 ? 0.00001 : 1.0;
    // A gain that is not wanted isn't read at all, so a bad step in it can't suppress the curve.
    const double g1 = useGain ? r(zwxTable::LevelGain, block->gain.value) : 1.0;
    // Both fields share one table of 0.2 dB steps from -30 dB. Gain 150 is 0 dB; level is offset
    // by 120 rows, so level 0 is row 120 or -6 dB and level 30 is 0 dB.
    const double g2 = useLevel ? r(zwxTable::LevelGain, block->level.value + 120) : 1.0;
    if (!r.ok()) return;
    out.Add({g1 * sign, 0, 0, 0, 0});
    out.Add({g2 * mute, 0, 0, 0, 0});
}

void zwxGraphicLevel::Compute(zwxPointList& magnitude, zwxPointList& phase, double, double, int32_t fs,
                              bool useGain, bool useLevel) {
    zwxSections s;
    Sections(s, fs, useGain, useLevel);
    EvaluateSections(s, fs, magnitude, phase);
}

bool zwxGraphicXover::ComputeSections(int32_t type, int32_t f, bool hp, int32_t fs, zwxBiquad& a, zwxBiquad& b) {
    a = kUnity;
    b = kUnity;
    // An unknown type counts as success with two unity sections; false is kept for failed table
    // reads.
    if (type < 0 || type > 30) return true;
    Reader r(fs);
    const double s = hp ? -1.0 : 1.0;
    switch (kSectionFamily[type]) {
        case Family::Flat: break;
        case Family::Butt1:
        case Family::Link12: {
            const double a1 = r(zwxTable::Butterworth1, f);
            // The table holds a1 alone; b0 follows from the demand for gain 1 at 0 Hz (low pass)
            // or at half the rate (high pass).
            const double b0 = hp ? (1.0 - a1) / 2.0 : (1.0 + a1) / 2.0;
            a = {b0, s * b0, 0.0, a1, 0.0};
            // The same section twice doubles its attenuation: 3 dB at the corner become 6 dB.
            // Link24 below works alike.
            if (kSectionFamily[type] == Family::Link12) b = a;
            break;
        }
        case Family::Butt2:
        case Family::Link24: {
            const double a1 = r(zwxTable::Butterworth2, f, 0), a2 = r(zwxTable::Butterworth2, f, 1);
            const double b0 = hp ? (1.0 - a1 + a2) / 4.0 : (1.0 + a1 + a2) / 4.0;
            a = {b0, s * 2.0 * b0, b0, a1, a2};
            if (kSectionFamily[type] == Family::Link24) b = a;
            break;
        }
        case Family::Bess2: a = r.Direct(zwxTable::Bessel2, f, hp ? 5 : 0); break;
        case Family::Butt3: {
            // Low and high pass share the denominators in columns 1, 3 and 4; only the numerator
            // gains differ, columns 0 and 2 against 5 and 6.
            const double b0 = r(zwxTable::Butterworth3, f, hp ? 5 : 0);
            a = {b0, s * b0, 0.0, r(zwxTable::Butterworth3, f, 1), 0.0};
            b = r.Section(zwxTable::Butterworth3, f, hp ? 6 : 2, s, 3);
            break;
        }
        case Family::Bess3: {
            // Eight columns per direction: three for the first-order section, then five for the
            // biquad. The high-pass columns already carry their signs, so s isn't applied.
            const int32_t c = hp ? 8 : 0;
            a = {r(zwxTable::Bessel3, f, c), r(zwxTable::Bessel3, f, c + 1), 0.0, r(zwxTable::Bessel3, f, c + 2), 0.0};
            b = r.Direct(zwxTable::Bessel3, f, c + 3);
            break;
        }
        case Family::Butt4:
            a = r.Section(zwxTable::Butterworth4, f, hp ? 6 : 0, s, 1);
            b = r.Section(zwxTable::Butterworth4, f, hp ? 7 : 3, s, 4);
            break;
        case Family::Bess4:
            a = r.Direct(zwxTable::Bessel4, f, hp ? 10 : 0);
            b = r.Direct(zwxTable::Bessel4, f, hp ? 15 : 5);
            break;
        case Family::Butt8a:
            a = r.Section(zwxTable::Butterworth8, f, hp ? 12 : 0, s, 1);
            b = r.Section(zwxTable::Butterworth8, f, hp ? 13 : 3, s, 4);
            break;
        case Family::Butt8b:
            a = r.Section(zwxTable::Butterworth8, f, hp ? 14 : 6, s, 7);
            b = r.Section(zwxTable::Butterworth8, f, hp ? 15 : 9, s, 10);
            break;
        case Family::Bess8a:
            a = r.Direct(zwxTable::Bessel8, f, hp ? 20 : 0);
            b = r.Direct(zwxTable::Bessel8, f, hp ? 25 : 5);
            break;
        case Family::Bess8b:
            a = r.Direct(zwxTable::Bessel8, f, hp ? 30 : 10);
            b = r.Direct(zwxTable::Bessel8, f, hp ? 35 : 15);
            break;
    }
    if (r.ok()) return true;
    // By now a and b may hold values built from failed reads; both are put back to unity.
    a = kUnity;
    b = kUnity;
    return false;
}

void zwxGraphicXover::Sections(zwxSections& out, int32_t fs) {
    out.count = 0;
    if (!block) return;
    const int32_t t = block->type.value, f = block->frequency.value;
    // Types 25 to 30 exist only as second sets and aren't accepted from the block.
    if (t < 0 || t > 24) return;
    const bool hp = t >= 13;
    // The 48 dB/oct types run a second set of sections after the first.
    const int32_t second = (t >= 10 && t <= 12) ? t + 15 : t >= 22 ? t + 6 : -1;
    const int sets = second < 0 ? 1 : 2;
    // Both sets are computed before anything is added, so a failure in the second doesn't leave
    // half a filter in out.
    for (int n = 0; n < sets; ++n)
        if (!ComputeSections(n == 0 ? t : second, f, hp, fs, sections[n][0], sections[n][1])) return;
    // Two sets of two biquads fill the four places of zwxSections exactly; Add doesn't check for
    // more.
    for (int n = 0; n < sets; ++n) {
        out.Add(sections[n][0]);
        out.Add(sections[n][1]);
    }
}

void zwxGraphicXover::Compute(zwxPointList& magnitude, zwxPointList& phase, double, double, int32_t fs) {
    zwxSections s;
    Sections(s, fs);
    EvaluateSections(s, fs, magnitude, phase);
}
