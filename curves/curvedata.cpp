// SPDX-License-Identifier: MIT
#include "curves/curvedata.h"
#include <cmath>

// Evaluates biquads on a fixed logarithmic frequency grid and combines the curves of filters in
// series by adding dB and degrees. EvaluateBiquadResponse picks the Grid for the sample rate and
// appends points, while EvaluateSections first clears its lists and then sums section by section.
// The sums are made point by point, which works because all curves share the same grid
// frequencies.
wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicCurveData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(zwxFilterDragControl, wxObject);

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kFirstFrequency = 10.3087;

// The frequencies of the grid and their cosines and sines at one rate.
struct Grid {
    double f[kResponsePoints];
    double c1[kResponsePoints], s1[kResponsePoints], c2[kResponsePoints], s2[kResponsePoints];

    explicit Grid(int32_t fs) {
        for (int i = 0; i < kResponsePoints; ++i) {
            // Twenty points per octave: i = 20 gives 20.6174 Hz, and the last, i = 232, about 32
            // kHz.
            f[i] = kFirstFrequency * std::exp(i * std::log(2.0) / 20.0);
            const double w = kTwoPi * f[i] / fs;
            c1[i] = std::cos(w);
            s1[i] = std::sin(w);
            c2[i] = std::cos(2.0 * w);
            s2[i] = std::sin(2.0 * w);
        }
    }
};

void Evaluate(const Grid& g, zwxPointList& magnitude, zwxPointList& phase, const zwxBiquad& q) {
    magnitude.reserve(magnitude.size() + kResponsePoints);
    phase.reserve(phase.size() + kResponsePoints);
    for (int i = 0; i < kResponsePoints; ++i) {
        const double nr = q.b0 + q.b1 * g.c1[i] + q.b2 * g.c2[i];
        // z^-1 is cos(w) - j*sin(w); the minus is left out in both imaginary parts, and the phase
        // below is negated to make up for it.
        const double ni = q.b1 * g.s1[i] + q.b2 * g.s2[i];
        const double dr = 1.0 + q.a1 * g.c1[i] + q.a2 * g.c2[i];
        const double di = q.a1 * g.s1[i] + q.a2 * g.s2[i];
        const double db = 10.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
        const double deg = -(std::atan2(ni, nr) - std::atan2(di, dr)) * 180.0 / kPi;
        magnitude.push_back({g.f[i], db});
        phase.push_back({g.f[i], FoldPhase(deg)});
    }
}

}  // namespace

double FoldPhase(double p) {
    // 190 becomes 10 - 180 = -170, and -190 becomes -10 + 180 = 170.
    if (std::fabs(p) > 180.0) return p < 0 ? std::fmod(p, 180.0) + 180.0 : std::fmod(p, 180.0) - 180.0;
    return p;
}

void EvaluateBiquadResponse(zwxPointList& magnitude, zwxPointList& phase, const zwxBiquad& q, int32_t fs) {
    // Built once, on the first call at any rate; other rates pay for a new Grid per call.
    static const Grid g48(48000), g96(96000);
    if (fs == 48000) return Evaluate(g48, magnitude, phase, q);
    if (fs == 96000) return Evaluate(g96, magnitude, phase, q);
    Evaluate(Grid(fs), magnitude, phase, q);
}

void EvaluateBiquadResponse(zwxPointList& magnitude, zwxPointList& phase, double b0, double b1, double b2,
                            double a1, double a2, double, double, int32_t fs) {
    EvaluateBiquadResponse(magnitude, phase, zwxBiquad{b0, b1, b2, a1, a2}, fs);
}

void EvaluateSections(const zwxSections& s, int32_t fs, zwxPointList& magnitude, zwxPointList& phase) {
    magnitude.clear();
    phase.clear();
    if (s.count == 0) return;
    // The first section goes straight into the cleared output, as the Add functions ignore an
    // empty target.
    EvaluateBiquadResponse(magnitude, phase, s.q[0], fs);
    zwxPointList m, p;
    for (int i = 1; i < s.count; ++i) {
        // The scratch lists are reused; without clearing, their lengths would no longer match the
        // target's and the sums would be skipped.
        m.clear();
        p.clear();
        EvaluateBiquadResponse(m, p, s.q[i], fs);
        AddMagnitudeCurves(m, magnitude);
        AddPhaseCurves(p, phase);
    }
}

void AddMagnitudeCurves(const zwxPointList& source, zwxPointList& target) {
    if (source.empty() || source.size() != target.size()) return;
    for (size_t i = 0; i < source.size(); ++i) target[i].y += source[i].y;
}

void AddPhaseCurves(const zwxPointList& source, zwxPointList& target) {
    if (source.empty() || source.size() != target.size()) return;
    for (size_t i = 0; i < source.size(); ++i) target[i].y = FoldPhase(target[i].y + source[i].y);
}
