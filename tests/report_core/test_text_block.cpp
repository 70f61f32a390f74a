// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>
#include "report/core/table_record.h"
#include "report/core/text_block.h"

using namespace zreport;

namespace {
// Every character 6 wide, every line 10 high.
class FixedMeasurer : public ITextMeasurer {
public:
    // An empty text is 0 wide but still 10 high, so an empty line takes up a row in a block.
    TextSize Measure(const wxString& text) const override { return {int(text.length()) * 6, 10}; }
};
using Lines = std::vector<wxString>;

// A cell's text as the table draws it.
struct CellText {
    Box clip;
    std::vector<PlacedLine> lines;
};
// Takes the margin off the cell, wraps to the width left and aligns in that same box. Wrap width
// and clip must come from one box, or lines would be cut at another width than they were wrapped
// for.
CellText LayoutCellText(const ITextMeasurer& m, const wxString& text, const Box& cell, Align h, Align v) {
    const Box inner = CellTextBox(cell);
    return {inner, PlaceTextBlock(m, CellLines(m, text, inner.w), inner, h, v)};
}
}  // namespace

// A break ends a line rather than starting one, so one break at the end adds nothing and a second
// adds an empty line. "\r\n" counts as a single break.
TEST(ReportText, SplitAtLineBreaks) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\rc", {"a", "b", "c"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitAtLineBreaks(c.text), c.lines);
    }
}

// Each word keeps one blank behind it, which counts in the width: "ab cd " is 6 characters or 36
// units, so it fits in 36 and splits at 30. A first word too wide for the line, 54 against 30,
// gets an empty line ahead of it.
TEST(ReportText, WrapToWidth) {
    const FixedMeasurer m;
    const struct {
        const char* what;
        const char* line;
        int width;
        Lines lines;
    } cases[] = {
        {"fits", "ab cd", 60, {"ab cd "}},
        {"exactly fits", "ab cd", 36, {"ab cd "}},
        {"two words too wide", "ab cd", 30, {"ab ", "cd "}},
        {"first word too wide", "abcdefgh x", 30, {"", "abcdefgh ", "x "}},
        {"runs of separators", "  ab\t\t cd  ", 60, {"ab cd "}},
        {"no words", "   ", 60, {""}},
        {"empty", "", 60, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapToWidth(m, c.line, c.width), c.lines);
    }
}

TEST(ReportText, BlockMeasureAndPlacement) {
    const FixedMeasurer m;
    const Lines lines = {"abcd", "ab", ""};
    const TextSize block = MeasureTextBlock(m, lines);
    EXPECT_EQ(block.w, 24);
    EXPECT_EQ(block.h, 30);
    EXPECT_TRUE(PlaceTextBlock(m, {}, {0, 0, 50, 50}, Align::Start, Align::Start).empty());

    // Start alignment sets the text one unit in from the corner: 10 + 1 across, 20 + 1 down, with
    // the third line two line heights further, at 41.
    const Box box{10, 20, 41, 45};
    const auto top = PlaceTextBlock(m, lines, box, Align::Start, Align::Start);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].x, 11);
    EXPECT_EQ(top[0].y, 21);
    EXPECT_EQ(top[2].y, 41);
    // Centred as a block: (45 - 30) / 2 = 7 down; each line on its own across.
    const auto centred = PlaceTextBlock(m, lines, box, Align::Centre, Align::Centre);
    EXPECT_EQ(centred[0].y, 27);
    // 17 / 2 drops its half and gives 8, so the line starts at 18.
    EXPECT_EQ(centred[0].x, 10 + (41 - 24) / 2);
    EXPECT_EQ(centred[1].x, 10 + (41 - 12) / 2);
    // Taller than the box: starts above it, the clipping cuts both ends.
    const auto tall = PlaceTextBlock(m, Lines(6, "a"), {0, 0, 20, 30}, Align::Centre, Align::Centre);
    // Six lines are 60 high in a box of 30: (30 - 60) / 2 = -15.
    EXPECT_EQ(tall[0].y, -15);
}

// The text box starts 2 units inside the cell and is 2 narrower. In its 38 units "abc def ", 48
// wide, has to break. An empty value has no lines, although WrapToWidth alone gives one empty line
// for it.
TEST(ReportText, CellTextInsideTheBorder) {
    const FixedMeasurer m;
    const Box cell{100, 50, 40, 25};
    const struct {
        const char* what;
        const char* text;
        Lines lines;
    } cases[] = {
        {"empty value: no text", "", {}},
        {"two words too wide together", "abc def", {"abc ", "def "}},
        {"first word wider than the cell", "abcdefghij", {"", "abcdefghij "}},
        {"trailing line feed adds nothing", "ab\n", {"ab "}},
        {"two line feeds keep an empty line", "ab\n\ncd", {"ab ", "", "cd "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CellText t = LayoutCellText(m, c.text, cell, Align::Start, Align::Start);
        EXPECT_EQ(t.clip, (Box{102, 50, 38, 25}));
        Lines got;
        for (const PlacedLine& l : t.lines) {
            got.push_back(l.text);
            // Three units inside the border.
            EXPECT_EQ(l.x, 103);
        }
        EXPECT_EQ(got, c.lines);
        for (size_t i = 0; i < t.lines.size(); ++i) EXPECT_EQ(t.lines[i].y, 51 + 10 * int(i));
    }
    // A long label centred as a block: five lines of 10 in a cell 25 high start above it.
    const CellText label = LayoutCellText(m, "aaaa bbbb cccc dddd eeee", {0, 0, 34, 25}, Align::Centre, Align::Centre);
    ASSERT_EQ(label.lines.size(), 5u);
    // Division rounds toward zero: -25 / 2 is -12. The fifth line then runs from 28 to 38, past
    // the clip's lower edge at 25.
    EXPECT_EQ(label.lines[0].y, (25 - 50) / 2);
    EXPECT_EQ(label.lines[0].x, 2 + (32 - 30) / 2);
    EXPECT_GT(label.lines[4].y + 10, label.clip.y + label.clip.h);
}

// Rows count from 1 and columns run on after Z, so index 27 reads "AB". Reading outside the table
// gives a default instead of failing, as writing there is ignored.
TEST(ReportTable, RecordDefaults) {
    ReportTableData t(3, 28);
    EXPECT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.Cols(), 28);
    EXPECT_EQ(t.RowLabel(0), "1");
    EXPECT_EQ(t.RowLabel(2), "3");
    EXPECT_EQ(t.ColLabel(0), "A");
    EXPECT_EQ(t.ColLabel(25), "Z");
    EXPECT_EQ(t.ColLabel(27), "AB");
    EXPECT_EQ(t.Value(1, 1), "");
    EXPECT_EQ(t.CellBackground(1, 1), kWhite);
    EXPECT_EQ(t.CellFontAt(1, 1), CellFont());
    EXPECT_TRUE(t.LabelFont().bold);
    t.SetRowLabel(1, "Gain");
    t.SetValue(2, 27, "x");
    // The top byte does not come back: 0xFF112233 is read as 0x112233.
    t.SetCellBackground(2, 27, 0xFF112233);
    t.SetRowHeight(1, 40);
    // Outside the table: ignored.
    t.SetValue(3, 0, "lost");
    t.SetRowHeight(7, 99);
    EXPECT_EQ(t.RowLabel(1), "Gain");
    EXPECT_EQ(t.Value(2, 27), "x");
    EXPECT_EQ(t.Value(3, 0), "");
    EXPECT_EQ(t.CellBackground(2, 27), 0x112233u);
    EXPECT_EQ(t.RowHeight(1), 40);
    EXPECT_EQ(t.RowHeight(7), ReportTableData::kDefaultRowHeight);
}

// The table starts at (5, 7), and each label band shifts the value cells by its size: with both
// bands the first value stands at (5 + 30, 7 + 12) = (35, 19). The order counts too: corner,
// column labels, row labels, then values row by row.
TEST(ReportTable, PlanFollowsTheLabelFlags) {
    ReportTableData t(2, 2);
    t.SetRowLabelWidth(30);
    t.SetColLabelHeight(12);
    t.SetColWidth(0, 40);
    t.SetColWidth(1, 50);
    t.SetRowHeight(0, 20);
    t.SetRowHeight(1, 15);
    using K = PlannedCell;
    const struct {
        const char* what;
        int flags;
        std::vector<std::pair<K::Kind, Box>> cells;
    } cases[] = {
        {"0x10: corner, label row, label column",
         0x10,
         {{K::Corner, {5, 7, 30, 12}},
          {K::ColumnLabel, {35, 7, 40, 12}},
          {K::ColumnLabel, {75, 7, 50, 12}},
          {K::RowLabel, {5, 19, 30, 20}},
          {K::RowLabel, {5, 39, 30, 15}},
          {K::Value, {35, 19, 40, 20}},
          {K::Value, {75, 19, 50, 20}},
          {K::Value, {35, 39, 40, 15}},
          {K::Value, {75, 39, 50, 15}}}},
        {"0x02: row labels alone, no corner",
         0x02,
         {{K::RowLabel, {5, 7, 30, 20}},
          {K::RowLabel, {5, 27, 30, 15}},
          {K::Value, {35, 7, 40, 20}},
          {K::Value, {75, 7, 50, 20}},
          {K::Value, {35, 27, 40, 15}},
          {K::Value, {75, 27, 50, 15}}}},
        {"0x04: column labels alone",
         0x04,
         {{K::ColumnLabel, {5, 7, 40, 12}},
          {K::ColumnLabel, {45, 7, 50, 12}},
          {K::Value, {5, 19, 40, 20}},
          {K::Value, {45, 19, 50, 20}},
          {K::Value, {5, 39, 40, 15}},
          {K::Value, {45, 39, 50, 15}}}},
        {"0: cells only",
         0,
         {{K::Value, {5, 7, 40, 20}}, {K::Value, {45, 7, 50, 20}}, {K::Value, {5, 27, 40, 15}},
          {K::Value, {45, 27, 50, 15}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PlannedCell> plan = PlanTable(t, 5, 7, LabelBandsOf(c.flags));
        // Stops here on a wrong count, since the loop below indexes the expected cells by the
        // plan's size.
        ASSERT_EQ(plan.size(), c.cells.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].kind, c.cells[i].first) << i;
            EXPECT_EQ(plan[i].box, c.cells[i].second) << i;
        }
    }
    EXPECT_TRUE(LabelBandsOf(0x08).rowLabels);
    EXPECT_FALSE(LabelBandsOf(0x08).columnLabels);
    EXPECT_TRUE(LabelBandsOf(0x01).columnLabels);
}

namespace {
// Characters as wide as the size in points, lines 1.5 times as high.
class SizedMeasurer : public ITextMeasurer {
public:
    double size = 10;
    TextSize Measure(const wxString& text) const override {
        // Both are cut to whole units: at 7.5 points, 13 characters are 97 wide instead of 97.5,
        // and a line is 11 high.
        return {int(double(text.length()) * size), int(1.5 * size)};
    }
};
}  // namespace

// The search starts from 9 and stops at 5. "Virtual Device (3)" is 19 characters with its blank:
// 104 wide at 5.5, too much for 98, but 95 at 5. In the last case one label needs 7.5 and the
// others take that size too, though they fit at 9.
TEST(ReportText, ATableGivesWayAsAWholeOnlyWhereATextWouldBeCut) {
    const struct {
        const char* what;
        std::vector<TableText> texts;
        double want;
    } cases[] = {
        {"fits as it is", {{"Normal", {0, 0, 98, 14}}}, 9.0},
        {"one line cut at the side: smaller until whole", {{"Virtual Device (3)", {0, 0, 98, 14}}}, 5.0},
        // The word keeps its blank in the wrap: 13 characters must fit, or an empty line comes first.
        {"two lines in a label band", {{"ENVIROMENTAL PARAMETER", {0, 0, 98, 28}, true}}, 7.5},
        {"a second line below a 14-high row", {{"Average Power Protection", {0, 0, 158, 14}}}, 6.0},
        {"cut even at the floor: the floor", {{"Compressorthresholdlimit", {0, 0, 40, 14}}}, 5.0},
        {"empty", {{"", {0, 0, 10, 14}}}, 9.0},
        {"one size for all: the smallest a text needs",
         {{"Normal", {0, 0, 98, 14}}, {"ENVIROMENTAL PARAMETER", {0, 0, 98, 28}, true}, {"", {0, 0, 10, 14}}},
         7.5},
    };
    SizedMeasurer m;
    std::vector<bool> boldAsked;
    // There is one measurer for all sizes, so asking for the next size also changes the one handed
    // out before.
    const auto at = [&](double size, bool bold) -> const ITextMeasurer& {
        m.size = size;
        boldAsked.push_back(bold);
        return m;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double got = TablePointSize(c.texts, 9.0, 5.0, at);
        EXPECT_DOUBLE_EQ(got, c.want);
        // Set again, since the search may have left the measurer at another size than the one it
        // returned.
        m.size = got;
        for (const TableText& t : c.texts)
            if (got > 5.0) { EXPECT_TRUE(CellTextFits(m, t.text, t.inner)) << t.text; }
    }
    // Labels are measured in bold.
    EXPECT_NE(std::find(boldAsked.begin(), boldAsked.end(), true), boldAsked.end());
}
