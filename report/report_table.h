// SPDX-License-Identifier: MIT
// Ruled tables of the printed report and the word-wrapped texts of their cells.
#pragma once
#include <vector>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include "report/core/table_record.h"
#include "report/core/text_block.h"

class wxDC;

class ReportTable {
public:
    ReportTable(const zreport::ReportTableData& table, int x, int y, int flags);
    const zreport::LabelBands& Bands() const { return m_bands; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    // Every text in one size: the largest up to 8 points at which each stands whole in its cell.
    void Draw(wxDC& dc) const;
    double PointSize(wxDC& dc) const;

private:
    wxString TextOf(const zreport::PlannedCell& cell) const;
    zreport::ReportTableData m_table;
    int m_x, m_y;
    zreport::LabelBands m_bands;
};

// The table's Swiss font in its size, changed as the cell's font says.
wxFont ToWxFont(const zreport::CellFont& font, double tablePoints);

// A cell bordered and filled with the current pen and brush, its text wrapped inside.
void DrawTableCell(wxDC& dc, const wxString& text, const wxRect& rect, const wxFont& font,
                   zreport::Align horizontal, zreport::Align vertical);
// Lines placed in `rect` and clipped to it.
void DrawTextBlock(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect, zreport::Align horizontal,
                   zreport::Align vertical);

// Text sizes as the device context measures them with its current font; an empty line is as
// high as the font's lines.
class DcTextMeasurer : public zreport::ITextMeasurer {
public:
    explicit DcTextMeasurer(wxDC& dc) : m_dc(dc) {}
    zreport::TextSize Measure(const wxString& text) const override;

private:
    wxDC& m_dc;
};
