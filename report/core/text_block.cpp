// SPDX-License-Identifier: MIT
#include "report/core/text_block.h"

namespace zreport {

// Takes a cell's text from raw string to placed lines and finds a font size at which a whole table
// fits. CellLines splits at line breaks and then wraps each piece; CellTextFits checks those lines
// against a box, and TablePointSize repeats that check at shrinking sizes. Sizes come from the
// measurer passed in, so the wrapping holds only for the font it measures with.
std::vector<wxString> SplitAtLineBreaks(const wxString& text) {
    wxString t = text;
    // The pair has to go first: replacing lone CRs before it would turn one CR LF into two line
    // breaks.
    t.Replace("\r\n", "\n");
    t.Replace("\r", "\n");
    std::vector<wxString> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = t.find('\n', start);
        if (lf == wxString::npos) break;
        lines.push_back(t.substr(start, lf - start));
        start = lf + 1;
    }
    // "a\n" gives one line and "\n" one empty line, while an empty text gives none.
    if (start < t.length()) lines.push_back(t.substr(start));
    return lines;
}

std::vector<wxString> WrapToWidth(const ITextMeasurer& measure, const wxString& line, int width) {
    std::vector<wxString> out;
    wxString current;
    int currentWidth = 0;
    size_t i = 0;
    const auto separator = [](wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < line.length()) {
        while (i < line.length() && separator(line[i])) ++i;
        if (i >= line.length()) break;
        const size_t start = i;
        while (i < line.length() && !separator(line[i])) ++i;
        const wxString word = line.substr(start, i - start) + " ";
        const int w = measure.Measure(word).w;
        // A line may fill the width exactly. The word's trailing blank counts: at width 100, words
        // of 60 and 41 with their blanks go on two lines.
        if (currentWidth + w > width) {
            out.push_back(current);
            current = word;
            currentWidth = w;
        } else {
            current += word;
            currentWidth += w;
        }
    }
    // Reached with an empty string for a blank line too, so blank lines keep their height in the
    // cell.
    out.push_back(current);
    return out;
}

TextSize MeasureTextBlock(const ITextMeasurer& measure, const std::vector<wxString>& lines) {
    TextSize block;
    for (const wxString& line : lines) {
        const TextSize s = measure.Measure(line);
        if (s.w > block.w) block.w = s.w;
        block.h += s.h;
    }
    return block;
}

std::vector<PlacedLine> PlaceTextBlock(const ITextMeasurer& measure, const std::vector<wxString>& lines,
                                       const Box& box, Align horizontal, Align vertical) {
    std::vector<PlacedLine> placed;
    if (lines.empty()) return placed;
    const TextSize block = MeasureTextBlock(measure, lines);
    // The block is centred as a whole, then each line by its own width. A block taller than the
    // box starts above it, since the difference goes negative.
    float y = vertical == Align::Start ? float(box.y + 1) : float(box.y + (box.h - block.h) / 2);
    for (const wxString& line : lines) {
        const TextSize s = measure.Measure(line);
        const float x = horizontal == Align::Start ? float(box.x + 1) : float(box.x + (box.w - s.w) / 2);
        placed.push_back({line, int(x), int(y)});
        y += float(s.h);
    }
    return placed;
}

Box CellTextBox(const Box& cell) { return {cell.x + 2, cell.y, cell.w - 2, cell.h}; }

std::vector<wxString> CellLines(const ITextMeasurer& measure, const wxString& text, int width) {
    std::vector<wxString> lines;
    for (const wxString& line : SplitAtLineBreaks(text))
        for (wxString& wrapped : WrapToWidth(measure, line, width)) lines.push_back(std::move(wrapped));
    return lines;
}

bool CellTextFits(const ITextMeasurer& measure, const wxString& text, const Box& inner) {
    const std::vector<wxString> lines = CellLines(measure, text, inner.w);
    int height = 0;
    for (const wxString& line : lines) {
        wxString shown = line;
        shown.Trim(true);   // the blank each word keeps is not ink
        if (measure.Measure(shown).w > inner.w) return false;
        // The height is taken from the untrimmed line, as MeasureTextBlock does, so the fit agrees
        // with the placing.
        height += measure.Measure(line).h;
    }
    return height <= inner.h;
}

double TablePointSize(const std::vector<TableText>& texts, double start, double floor,
                      const std::function<const ITextMeasurer&(double, bool)>& measureAt) {
    // From 9 down to 7 this tries 9, 8.5, 8 and 7.5; 7 itself is returned without a check. A start
    // at or below the floor gives the floor at once.
    for (double size = start; size > floor; size -= 0.5) {
        bool all = true;
        for (const TableText& t : texts)
            if (!t.text.empty() && !CellTextFits(measureAt(size, t.bold), t.text, t.inner)) {
                all = false;
                break;
            }
        if (all) return size;
    }
    return floor;
}

}  // namespace zreport
