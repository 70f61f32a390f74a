// SPDX-License-Identifier: MIT
// Texts of table cells: split at line breaks, word-wrapped to a width and placed in a box, over
// a measurer the drawing side gives (the device context with its font selected).
#pragma once
#include <functional>
#include <vector>
#include <wx/string.h>
#include "report/core/page_geometry.h"

namespace zreport {

struct TextSize {
    int w = 0, h = 0;
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual TextSize Measure(const wxString& text) const = 0;
};

enum class Align { Start, Centre };

// CR LF and lone CR count as LF; the text after the last LF is a line only when not empty.
std::vector<wxString> SplitAtLineBreaks(const wxString& text);
// Words keep one trailing blank each; a word wider than `width` stands on a line of its own
// (after an empty one when it comes first). Always at least one line.
std::vector<wxString> WrapToWidth(const ITextMeasurer& measure, const wxString& line, int width);
// The widest line and the sum of the heights.
TextSize MeasureTextBlock(const ITextMeasurer& measure, const std::vector<wxString>& lines);

struct PlacedLine {
    wxString text;
    int x, y;
};
// Each line's origin in `box`: start alignment one unit in from the box's side.
std::vector<PlacedLine> PlaceTextBlock(const ITextMeasurer& measure, const std::vector<wxString>& lines,
                                       const Box& box, Align horizontal, Align vertical);

// A ruled cell's text goes into the cell shrunk by 2 on the left, every line of it wrapped to
// that width.
Box CellTextBox(const Box& cell);
std::vector<wxString> CellLines(const ITextMeasurer& measure, const wxString& text, int width);
// Whether the cell's text, wrapped, stands in `inner` without a line cut at the side or bottom.
bool CellTextFits(const ITextMeasurer& measure, const wxString& text, const Box& inner);

// A text of a table and the box it must stand in whole; bold for the labels.
struct TableText {
    wxString text;
    Box inner;
    bool bold = false;
};
// A table prints all its texts in one size: the largest, in half points from `start` down to
// `floor`, at which every text fits its box; `floor` when some text fits in none.
// measureAt(size, bold) measures in that size.
double TablePointSize(const std::vector<TableText>& texts, double start, double floor,
                      const std::function<const ITextMeasurer&(double, bool)>& measureAt);

}  // namespace zreport
