// SPDX-License-Identifier: MIT
#include "report/core/table_record.h"

namespace zreport {

// Keeps a table's contents by position and turns its sizes into boxes to draw. The two size
// vectors also define the row and column counts, fixed here with negative counts taken as zero.
// Labels, values, fonts, backgrounds and rules sit in maps that hold only what was set, and the
// getters supply a default for the rest. PlanTable works from the sizes alone, so they must be
// final before it is called.
ReportTableData::ReportTableData(int rows, int cols)
    : m_rowHeights(size_t(rows > 0 ? rows : 0), kDefaultRowHeight),
      m_colWidths(size_t(cols > 0 ? cols : 0), kDefaultColWidth) {}

void ReportTableData::SetRowHeight(int row, int height) {
    if (row >= 0 && row < Rows()) m_rowHeights[size_t(row)] = height;
}

int ReportTableData::RowHeight(int row) const {
    return row >= 0 && row < Rows() ? m_rowHeights[size_t(row)] : kDefaultRowHeight;
}

void ReportTableData::SetColWidth(int col, int width) {
    if (col >= 0 && col < Cols()) m_colWidths[size_t(col)] = width;
}

int ReportTableData::ColWidth(int col) const {
    return col >= 0 && col < Cols() ? m_colWidths[size_t(col)] : kDefaultColWidth;
}

void ReportTableData::SetRowLabel(int row, const wxString& text) {
    if (row >= 0 && row < Rows()) m_rowLabels[row] = text;
}

wxString ReportTableData::RowLabel(int row) const {
    auto it = m_rowLabels.find(row);
    return it != m_rowLabels.end() ? it->second : wxString::Format("%d", row + 1);
}

void ReportTableData::SetColLabel(int col, const wxString& text) {
    if (col >= 0 && col < Cols()) m_colLabels[col] = text;
}

wxString ReportTableData::ColLabel(int col) const {
    auto it = m_colLabels.find(col);
    if (it != m_colLabels.end()) return it->second;
    // A, B, ..., Z, AA, AB, ...
    wxString letters;
    // Letters come out last first, hence Prepend. The minus one is there because this numbering
    // has no zero digit: col 27 gives B, then 27 / 26 - 1 = 0 gives A, making "AB". A negative col
    // gives an empty label.
    for (int n = col; n >= 0; n = n / 26 - 1) letters.Prepend(wxUniChar('A' + n % 26));
    return letters;
}

void ReportTableData::SetValue(int row, int col, const wxString& text) {
    if (Has(row, col)) m_values[{row, col}] = text;
}

wxString ReportTableData::Value(int row, int col) const {
    auto it = m_values.find({row, col});
    return it != m_values.end() ? it->second : wxString();
}

void ReportTableData::SetCellFont(int row, int col, const CellFont& font) {
    if (Has(row, col)) m_fonts[{row, col}] = font;
}

CellFont ReportTableData::CellFontAt(int row, int col) const {
    auto it = m_fonts.find({row, col});
    return it != m_fonts.end() ? it->second : CellFont();
}

void ReportTableData::SetCellBackground(int row, int col, uint32_t rgb) {
    // Only the low 24 bits are kept, so the value read back is always plain 0xRRGGBB.
    if (Has(row, col)) m_backgrounds[{row, col}] = rgb & 0xFFFFFF;
}

void ReportTableData::AddCellRule(int row, int col, const CGlobalInfo* info) {
    // Rules add up instead of replacing one another. Only the pointer is stored, so the record has
    // to outlive the table and its copies.
    if (Has(row, col) && info) m_rules[{row, col}].push_back(info);
}

std::vector<const CGlobalInfo*> ReportTableData::CellRules(int row, int col) const {
    auto it = m_rules.find({row, col});
    return it != m_rules.end() ? it->second : std::vector<const CGlobalInfo*>();
}

uint32_t ReportTableData::CellBackground(int row, int col) const {
    auto it = m_backgrounds.find({row, col});
    return it != m_backgrounds.end() ? it->second : kWhite;
}

LabelBands LabelBandsOf(int flags) {
    LabelBands b;
    // Bit 0x10 settles both bands before the other bits are looked at.
    if (flags & 0x10) return {true, true};
    b.columnLabels = (flags & 0x01) || (flags & 0x04);
    b.rowLabels = (flags & 0x02) || (flags & 0x08);
    return b;
}

std::vector<PlannedCell> PlanTable(const ReportTableData& t, int x, int y, const LabelBands& bands) {
    std::vector<PlannedCell> plan;
    // Where the value cells begin, relative to x and y. Each stays 0 when its band is not shown,
    // so the values move into the free place.
    int cx = 0, cy = 0;
    if (bands.columnLabels) {
        int dx = 0;
        // The corner exists only where both bands meet, and it pushes the column labels right by
        // its own width.
        if (bands.rowLabels) {
            plan.push_back({PlannedCell::Corner, {x, y, t.RowLabelWidth(), t.ColLabelHeight()}});
            dx = t.RowLabelWidth();
        }
        for (int c = 0; c < t.Cols(); ++c) {
            plan.push_back({PlannedCell::ColumnLabel, {x + dx, y, t.ColWidth(c), t.ColLabelHeight()}, -1, c});
            dx += t.ColWidth(c);
        }
        cy = t.ColLabelHeight();
    }
    if (bands.rowLabels) {
        int dy = cy;
        for (int r = 0; r < t.Rows(); ++r) {
            plan.push_back({PlannedCell::RowLabel, {x, y + dy, t.RowLabelWidth(), t.RowHeight(r)}, r, -1});
            dy += t.RowHeight(r);
        }
        cx = t.RowLabelWidth();
    }
    int dy = cy;
    for (int r = 0; r < t.Rows(); ++r) {
        int dx = cx;
        for (int c = 0; c < t.Cols(); ++c) {
            // With both bands and default sizes, row 1, column 2 starts at x + 82 + 2 * 80 = x +
            // 242 and y + 32 + 25 = y + 57.
            plan.push_back({PlannedCell::Value, {x + dx, y + dy, t.ColWidth(c), t.RowHeight(r)}, r, c});
            dx += t.ColWidth(c);
        }
        dy += t.RowHeight(r);
    }
    return plan;
}

}  // namespace zreport
