// SPDX-License-Identifier: MIT
#include "report/report_table.h"
#include <wx/dc.h>

using namespace zreport;

namespace {
// The page's unit is a 96th of an inch, and a row is 14 of them (3.7 mm): a line of 8 points,
// one unit below the cell's top, stands whole above the row's bottom border. The label bands, 28
// high, take two such lines.
constexpr double kTablePoints = 8.0;
// Below this a printed text is no easier to read than a cut one.
constexpr double kSmallestTablePoints = 5.0;
wxRect ToRect(const Box& b) { return wxRect(b.x, b.y, b.w, b.h); }
Box ToBox(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }
// Where a cell's text must stand to be whole: inside the border, below the one-unit inset.
Box FitBox(const Box& cell) {
    // Takes one more unit off each side of the cell's text box: 60 by 14 leaves 58 by 12.
    const Box inner = CellTextBox(cell);
    return {inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2};
}
}  // namespace

TextSize DcTextMeasurer::Measure(const wxString& text) const {
    wxCoord w = 0, h = 0;
    // An empty text is measured as a space, so an empty line still has a line's height while its
    // width is given as 0.
    m_dc.GetTextExtent(text.empty() ? wxString(" ") : text, &w, &h);
    return {text.empty() ? 0 : int(w), int(h)};
}

// The table's size is only the default: a cell font with a point size of its own keeps that. An
// empty face leaves the choice to the swiss family.
wxFont ToWxFont(const CellFont& font, double tablePoints) {
    wxFont f(wxFontInfo(tablePoints).Family(wxFONTFAMILY_SWISS));
    if (font.pointSize > 0) f.SetPointSize(font.pointSize);
    if (font.bold) f.SetWeight(wxFONTWEIGHT_BOLD);
    if (font.italic) f.SetStyle(wxFONTSTYLE_ITALIC);
    if (font.underline) f.SetUnderlined(true);
    if (!font.face.empty()) f.SetFaceName(font.face);
    return f;
}

void DrawTextBlock(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect, Align horizontal,
                   Align vertical) {
    if (lines.empty()) return;
    dc.SetClippingRegion(rect);
    // Lines are measured in the context's current font, so the caller must select it first, as
    // DrawTableCell does.
    for (const PlacedLine& line : PlaceTextBlock(DcTextMeasurer(dc), lines, ToBox(rect), horizontal, vertical))
        dc.DrawText(line.text, line.x, line.y);
    dc.DestroyClippingRegion();
}

void DrawTableCell(wxDC& dc, const wxString& text, const wxRect& rect, const wxFont& font, Align horizontal,
                   Align vertical) {
    // Uses the pen and brush the caller selected, and comes before the text because its fill would
    // cover it.
    dc.DrawRectangle(rect);
    const Box inner = CellTextBox(ToBox(rect));
    dc.SetFont(font);
    DrawTextBlock(dc, CellLines(DcTextMeasurer(dc), text, inner.w), ToRect(inner), horizontal, vertical);
}

ReportTable::ReportTable(const ReportTableData& table, int x, int y, int flags)
    : m_table(table), m_x(x), m_y(y), m_bands(LabelBandsOf(flags)) {}

wxString ReportTable::TextOf(const PlannedCell& cell) const {
    switch (cell.kind) {
        case PlannedCell::ColumnLabel: return m_table.ColLabel(cell.col);
        case PlannedCell::RowLabel: return m_table.RowLabel(cell.row);
        case PlannedCell::Value: return m_table.Value(cell.row, cell.col);
        default: return wxString();
    }
}

// Finds one point size for the whole table. It plans the cells with the same arguments as Draw, so
// each text is tried against the box it will be drawn in, and hands TablePointSize the texts with
// 8 and 5 points as limits. Trying sizes changes the context's font, so whoever draws next must
// select their own.
double ReportTable::PointSize(wxDC& dc) const {
    std::vector<TableText> texts;
    for (const PlannedCell& cell : PlanTable(m_table, m_x, m_y, m_bands)) {
        // The corner counts as a label too; its text is empty.
        const bool label = cell.kind != PlannedCell::Value;
        const CellFont& f = label ? m_table.LabelFont() : m_table.CellFontAt(cell.row, cell.col);
        texts.push_back({TextOf(cell), FitBox(cell.box), f.bold});
    }
    const DcTextMeasurer measurer(dc);
    // One measurer serves each size tried, because it reads the font from the context: the font
    // has to be set before the measurer is returned.
    return TablePointSize(texts, kTablePoints, kSmallestTablePoints, [&](double points, bool bold) -> const ITextMeasurer& {
        dc.SetFont(wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold(bold)));
        return measurer;
    });
}

// Settles the point size first, since the label and value fonts are both built from it, then
// paints the planned cells one by one. The last brush and font stay selected in the context
// afterwards.
void ReportTable::Draw(wxDC& dc) const {
    const double points = PointSize(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const wxFont labelFont = ToWxFont(m_table.LabelFont(), points);
    for (const PlannedCell& cell : PlanTable(m_table, m_x, m_y, m_bands)) {
        const wxRect rect = ToRect(cell.box);
        switch (cell.kind) {
        case PlannedCell::Corner:
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            dc.DrawRectangle(rect);
            break;
        case PlannedCell::ColumnLabel:
            // Set for each label again, because a value cell before it may have left its own
            // background brush.
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawTableCell(dc, m_table.ColLabel(cell.col), rect, labelFont, Align::Centre, Align::Centre);
            break;
        case PlannedCell::RowLabel:
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawTableCell(dc, m_table.RowLabel(cell.row), rect, labelFont, Align::Centre, Align::Centre);
            break;
        case PlannedCell::Value: {
            const uint32_t rgb = m_table.CellBackground(cell.row, cell.col);
            dc.SetPen(*wxBLACK_PEN);
            // The background holds red in the high byte, then green, then blue: 0xFFC080 gives
            // 255, 192, 128.
            dc.SetBrush(wxBrush(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), wxBRUSHSTYLE_SOLID));
            DrawTableCell(dc, m_table.Value(cell.row, cell.col), rect, ToWxFont(m_table.CellFontAt(cell.row, cell.col), points),
                          Align::Start, Align::Start);
            break;
        }
        }
    }
}
