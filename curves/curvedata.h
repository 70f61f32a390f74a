// SPDX-License-Identifier: MIT
// Records of the response plot (points, curves, handles) and the evaluation of one biquad
// on the fixed 233-point frequency grid. No window type here: the printed plot uses them too.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/object.h>
#include "model/labels.h"

// One point: frequency in Hz, magnitude in dB or phase in degrees. A plain value: curves
// hold hundreds of them and are copied at every recomputation.
struct zwxGraphicData {
    double x = 0.0;
    double y = 0.0;
};

using zwxPointList = std::vector<zwxGraphicData>;

class zwxGraphicCurveData : public wxObject {
public:
    zwxPointList points;
    RgbColour colour{255, 255, 255};
    int32_t penWidth = 1;
    int32_t drawStyle = 1;  // magnitude curves: 1 lines, 2 bars

    zwxGraphicCurveData() = default;
    zwxGraphicCurveData(const zwxPointList& pts, RgbColour c, int32_t width, int32_t style)
        : points(pts), colour(c), penWidth(width), drawStyle(style) {}

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicCurveData);
};

// A draggable handle of one band; copied by value.
class zwxFilterDragControl : public wxObject {
public:
    int32_t id = 0;
    int32_t shape = 0;  // 0, 1 circle; 2 square
    double x = 0.0;     // Hz
    double y = 0.0;     // dB
    RgbColour colour{255, 255, 255};
    uint8_t owner = 0;      // kept for the owner; the plot never reads it
    uint8_t draggable = 0;  // 0: drawn but never hit

    zwxFilterDragControl() = default;
    zwxFilterDragControl(const zwxFilterDragControl& o) = default;
    zwxFilterDragControl& operator=(const zwxFilterDragControl& o) = default;

    wxDECLARE_DYNAMIC_CLASS(zwxFilterDragControl);
};

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
struct zwxBiquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

constexpr int kResponsePoints = 233;

// Appends the 233 points f = 10.3087 * 2^(i/20) Hz to both lists. The two frequency limits
// are accepted for the callers' sake and change nothing. All-zero numerator coefficients
// give -infinity dB (the calculators' way of showing no curve).
void EvaluateBiquadResponse(zwxPointList& magnitude, zwxPointList& phase, double b0, double b1, double b2,
                            double a1, double a2, double upper, double lower, int32_t fs);
void EvaluateBiquadResponse(zwxPointList& magnitude, zwxPointList& phase, const zwxBiquad& q, int32_t fs);

// A curve as the biquads it is made of, evaluated and added in order; none: no curve. A few
// hundred bytes where the curve's points take kilobytes: what a graph keeps of each band.
struct zwxSections {
    zwxBiquad q[4];
    int count = 0;
    void Add(const zwxBiquad& b) { q[count++] = b; }
};
// Both lists replaced by the sections' curves; empty without sections.
void EvaluateSections(const zwxSections& s, int32_t fs, zwxPointList& magnitude, zwxPointList& phase);

// Point by point into target; nothing unless both lists have the same, non-zero length.
void AddMagnitudeCurves(const zwxPointList& source, zwxPointList& target);
// As above, each sum folded back into +-180 degrees.
void AddPhaseCurves(const zwxPointList& source, zwxPointList& target);
// The fold of both operations: beyond +-180 by the remainder of 180.
double FoldPhase(double degrees);
