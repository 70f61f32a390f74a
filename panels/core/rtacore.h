// SPDX-License-Identifier: MIT
// Geometry of the analyser bar plot: the plot rectangle from the panel size and the label
// extents, the mapping of (frequency, level) to pixels, and the span of each bar.
#pragma once
#include <cstdint>
#include <vector>

namespace panelcore {

struct RtaAxes {
    double xMin = 10.0, xMax = 20000.0;  // Hz, logarithmic
    double yMin = 0.000001, yMax = 1.0;  // linear
};

struct TextExtent {
    int width = 0, height = 0;
};
// The widest and tallest of the non-empty labels plus 4 and 2 pixels; (4, 2) without text.
TextExtent LabelExtent(const std::vector<TextExtent>& nonEmptyLabels);

// Bar width in octaves by band mode: 1, 2/3, 1/3, 1/6, 1/20; any other mode no width.
double BandOctaves(int bandMode);

struct RtaLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the plot rectangle
    int origin = 0;                           // column of the x minimum
    int zeroRow = 0;                          // row of level 0
    double leftFactor = 1.0, rightFactor = 1.0;
};
RtaLayout LayoutRta(int panelWidth, int panelHeight, bool scales, TextExtent xLabels, TextExtent yLabels,
                    const RtaAxes& axes, int bandMode);

struct RtaPoint {
    int x = 0, y = 0;
};
// Truncated toward zero; a frequency at or below zero (no logarithm) maps to the origin column.
RtaPoint RtaToPixels(const RtaLayout& l, const RtaAxes& a, double x, double y);
void RtaClampPoint(const RtaAxes& a, double& x, double& y);

// The rectangle of the bar of level v at frequency f: from f × left factor to f × right factor,
// from v down to the y minimum. Not clamped: the plot's clipping cuts what lies outside.
struct RtaBar {
    int left = 0, top = 0, right = 0, bottom = 0;
};
RtaBar RtaBarSpan(const RtaLayout& l, const RtaAxes& a, double f, double v);

}  // namespace panelcore
