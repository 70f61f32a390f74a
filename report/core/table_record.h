// SPDX-License-Identifier: MIT
// What a printed table holds before it is drawn: counts, sizes, labels, values, cell fonts and
// backgrounds, with the defaults a wx grid would give. The print pages fill one and hand it
// to a report object; the plan below says where every ruled cell goes.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>
#include <wx/string.h>
#include "report/core/page_geometry.h"

class CGlobalInfo;

namespace zreport {

// The table's font with these changes; point size 0 keeps the table's size.
struct CellFont {
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    wxString face;   // empty: the GUI font's
    bool operator==(const CellFont& o) const {
        return pointSize == o.pointSize && bold == o.bold && italic == o.italic && underline == o.underline &&
               face == o.face;
    }
};

constexpr uint32_t kWhite = 0xFFFFFF;

class ReportTableData {
public:
    static constexpr int kDefaultRowHeight = 25;
    static constexpr int kDefaultColWidth = 80;
    static constexpr int kDefaultRowLabelWidth = 82;
    static constexpr int kDefaultColLabelHeight = 32;

    ReportTableData(int rows, int cols);

    int Rows() const { return int(m_rowHeights.size()); }
    int Cols() const { return int(m_colWidths.size()); }
    // Out-of-range rows and columns are ignored when set and read as defaults.
    void SetRowHeight(int row, int height);
    int RowHeight(int row) const;
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetRowLabelWidth(int width) { m_rowLabelWidth = width; }
    int RowLabelWidth() const { return m_rowLabelWidth; }
    void SetColLabelHeight(int height) { m_colLabelHeight = height; }
    int ColLabelHeight() const { return m_colLabelHeight; }

    // Unset: the row number from 1, the column letters from "A".
    void SetRowLabel(int row, const wxString& text);
    wxString RowLabel(int row) const;
    void SetColLabel(int col, const wxString& text);
    wxString ColLabel(int col) const;

    void SetValue(int row, int col, const wxString& text);
    wxString Value(int row, int col) const;
    void SetCellFont(int row, int col, const CellFont& font);
    CellFont CellFontAt(int row, int col) const;
    // 0xRRGGBB; white by default.
    void SetCellBackground(int row, int col, uint32_t rgb);
    uint32_t CellBackground(int row, int col) const;
    // The rules records of what a cell shows (the parameter's, its band's, its block's): the
    // print leaves out what the edit dialog hides under any of them. A cell without: always.
    void AddCellRule(int row, int col, const CGlobalInfo* info);
    std::vector<const CGlobalInfo*> CellRules(int row, int col) const;
    // Labels: the table's font in bold.
    void SetLabelFont(const CellFont& font) { m_labelFont = font; }
    const CellFont& LabelFont() const { return m_labelFont; }

private:
    bool Has(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < Cols(); }
    using Key = std::pair<int, int>;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    int m_rowLabelWidth = kDefaultRowLabelWidth;
    int m_colLabelHeight = kDefaultColLabelHeight;
    std::map<int, wxString> m_rowLabels, m_colLabels;
    std::map<Key, wxString> m_values;
    std::map<Key, CellFont> m_fonts;
    std::map<Key, uint32_t> m_backgrounds;
    std::map<Key, std::vector<const CGlobalInfo*>> m_rules;
    CellFont m_labelFont = BoldFont();
    static CellFont BoldFont() {
        CellFont f;
        f.bold = true;
        return f;
    }
};

// Which label bands a table shows, from its flags: 0x10 both, 0x01 or 0x04 the column labels,
// 0x02 or 0x08 the row labels.
struct LabelBands {
    bool columnLabels = false;
    bool rowLabels = false;
};
LabelBands LabelBandsOf(int flags);

// One ruled cell of a table, in drawing order.
struct PlannedCell {
    enum Kind { Corner, ColumnLabel, RowLabel, Value } kind;
    Box box;
    int row = -1, col = -1;   // -1 where it does not apply
};
std::vector<PlannedCell> PlanTable(const ReportTableData& table, int x, int y, const LabelBands& bands);

}  // namespace zreport
