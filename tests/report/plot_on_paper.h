// SPDX-License-Identifier: MIT
// The response plot of a global-graphic page as it reaches paper, read from the PDF's drawing
// operators: its curves, frame, grid and axes, and the legend's lines beside their labels.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "tests/report/pdf_run.h"

namespace kreport {

// One report unit (3.78 to the millimetre) in the PDF's points on A4.
constexpr double kPointsPerReportUnit = 0.75;

struct PrintedPlot {
    std::vector<PdfStroke> strokes;   // every line of the page
    std::vector<PdfStroke> curves;    // lines clipped to the frame
    std::vector<PdfStroke> frames;    // the plot's frame: a large closed rectangle
    std::vector<PdfStroke> legend;    // straight lines 10 to 15 mm long
    std::vector<PdfWord> words;
};

inline PrintedPlot ReadPrintedPlot(const std::string& pdf, int page, const std::string& scratch) {
    PrintedPlot p;
    p.strokes = PdfPageStrokes(pdf, page, scratch);
    p.words = PdfPageWords(pdf, page);
    const double mm = 72.0 / 25.4;
    for (const PdfStroke& s : p.strokes) {
        const double w = s.Right() - s.Left(), h = s.Bottom() - s.Top();
        if (!s.clipped && s.points.size() == 5 && w > 300 && h > 200)
            p.frames.push_back(s);
        else if (!s.clipped && s.points.size() == 2 && h < 0.01 && w > 10 * mm && w < 15.5 * mm)
            p.legend.push_back(s);
    }
    // The curves: what the page draws clipped to the frame (a curve may run on beyond it, the
    // clip cuts it there).
    for (const PdfStroke& s : p.strokes)
        for (const PdfStroke& f : p.frames)
            if (s.clipped && s.Left() < f.Right() && s.Right() > f.Left() && s.Top() < f.Bottom() && s.Bottom() > f.Top())
                p.curves.push_back(s);
    return p;
}

// The right end of a label's last word, and its line's top and bottom; false when the page
// does not hold the label.
inline bool FindLabel(const std::vector<PdfWord>& words, const wxString& label, PdfWord& box) {
    const wxArrayString parts = wxSplit(label, ' ', 0);
    for (size_t i = 0; i + parts.size() <= words.size(); ++i) {
        bool all = true;
        for (size_t k = 0; k < parts.size() && all; ++k)
            all = words[i + k].text == parts[k] && std::fabs(words[i + k].yMin - words[i].yMin) < 1;
        if (!all) continue;
        box = words[i];
        box.xMax = words[i + parts.size() - 1].xMax;
        return true;
    }
    return false;
}

// A plot drawn as the print draws it: every line of the page black; the frame 2 units wide,
// the grid 1, the axes and their ticks 3; one curve of each width in `curveWidths` (units); and
// for each legend label a line as wide as its curve that starts after the label's last letter
// at the label's height, 15 mm long unless the right margin (10 mm on A4) comes first.
inline void ExpectPrintedPlot(const PrintedPlot& p, const std::vector<int>& curveWidths,
                              const std::vector<wxString>& legend) {
    const double u = kPointsPerReportUnit;
    for (const PdfStroke& s : p.strokes) ASSERT_EQ(s.rgb, 0) << std::hex << s.rgb << " at " << s.Left() << "," << s.Top();
    ASSERT_EQ(p.frames.size(), 1u) << "no plot frame";
    const PdfStroke& frame = p.frames.front();
    EXPECT_NEAR(frame.width, 2 * u, 0.01);
    // Inside the frame: grid lines 1 unit wide, axis lines and tick marks 3.
    int grid = 0, axes = 0;
    for (const PdfStroke& s : p.strokes) {
        if (s.points.size() != 2 || s.Left() < frame.Left() - 1 || s.Right() > frame.Right() + 1 ||
            s.Top() < frame.Top() - 1 || s.Bottom() > frame.Bottom() + 1)
            continue;
        if (std::fabs(s.width - u) < 0.01) ++grid;
        else if (std::fabs(s.width - 3 * u) < 0.01) ++axes;
    }
    EXPECT_GT(grid, 30) << "grid lines";
    EXPECT_GT(axes, 30) << "axis lines and ticks";
    std::vector<double> widths, expected;
    for (const PdfStroke& c : p.curves) widths.push_back(c.width);
    for (int w : curveWidths) expected.push_back(w * u);
    std::sort(widths.begin(), widths.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(widths.size(), expected.size()) << "curves";
    for (size_t k = 0; k < widths.size(); ++k) EXPECT_NEAR(widths[k], expected[k], 0.01) << "curve " << k;

    ASSERT_EQ(p.legend.size(), legend.size()) << "legend lines";
    for (size_t k = 0; k < legend.size(); ++k) {
        SCOPED_TRACE(legend[k]);
        PdfWord label;
        ASSERT_TRUE(FindLabel(p.words, legend[k], label));
        const PdfStroke* line = nullptr;
        for (const PdfStroke& s : p.legend)
            if (s.Left() > label.xMin && (!line || s.Left() < line->Left())) line = &s;
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->width, (int(k) + 1) * u, 0.01);
        // After the last letter, with room for the line's round cap.
        EXPECT_GT(line->Left() - line->width / 2, label.xMax + 1) << "the line runs into its label";
        EXPECT_GT(line->Top(), label.yMin);
        EXPECT_LT(line->Top(), label.yMax + 3);
        const double right = 200 * 72.0 / 25.4;
        EXPECT_LE(line->Right() + line->width / 2, right + 0.5);
        if (line->Right() + line->width / 2 < right - 2) {
            EXPECT_NEAR(line->Right() - line->Left(), 15 * 72.0 / 25.4, 0.5 * 72.0 / 25.4);
        }
    }
}

// The page of a preset that leaves the processor no plot: no curve, frame or legend.
inline void ExpectNoPlot(const PrintedPlot& p) {
    EXPECT_TRUE(p.curves.empty());
    EXPECT_TRUE(p.frames.empty());
    EXPECT_TRUE(p.legend.empty());
}

}  // namespace kreport
