#include "report/report_table.h"
#include <wx/dc.h>
#include <wx/settings.h>

using namespace zreport;

namespace {
// Below this a printed text is no easier to read than a cut one.
constexpr double kSmallestCellPoints = 5.0;
wxRect ToRect(const Box& b) { return wxRect(b.x, b.y, b.w, b.h); }
Box ToBox(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }
}  // namespace

TextSize DcTextMeasurer::Measure(const wxString& text) const {
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(text.empty() ? wxString(" ") : text, &w, &h);
    return {text.empty() ? 0 : int(w), int(h)};
}

wxFont ToWxFont(const CellFont& font) {
    wxFont f = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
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
    for (const PlacedLine& line : PlaceTextBlock(DcTextMeasurer(dc), lines, ToBox(rect), horizontal, vertical))
        dc.DrawText(line.text, line.x, line.y);
    dc.DestroyClippingRegion();
}

void DrawTableCell(wxDC& dc, const wxString& text, const wxRect& rect, const wxFont& font, Align horizontal,
                   Align vertical) {
    dc.DrawRectangle(rect);
    const Box inner = CellTextBox(ToBox(rect));
    // The cell keeps its size: a text that would be cut is set smaller until it is whole.
    wxFont fitted = font;
    const DcTextMeasurer measurer(dc);
    const double size = FittingPointSize(text, inner, font.GetFractionalPointSize(), kSmallestCellPoints,
                                         [&](double points) -> const ITextMeasurer& {
                                             fitted.SetFractionalPointSize(points);
                                             dc.SetFont(fitted);
                                             return measurer;
                                         });
    fitted.SetFractionalPointSize(size);
    dc.SetFont(fitted);
    DrawTextBlock(dc, CellLines(DcTextMeasurer(dc), text, inner.w), ToRect(inner), horizontal, vertical);
}

ReportTable::ReportTable(const ReportTableData& table, int x, int y, int flags)
    : m_table(table), m_x(x), m_y(y), m_bands(LabelBandsOf(flags)) {}

void ReportTable::Draw(wxDC& dc) const {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const wxFont labelFont = ToWxFont(m_table.LabelFont());
    for (const PlannedCell& cell : PlanTable(m_table, m_x, m_y, m_bands)) {
        const wxRect rect = ToRect(cell.box);
        switch (cell.kind) {
        case PlannedCell::Corner:
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            dc.DrawRectangle(rect);
            break;
        case PlannedCell::ColumnLabel:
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
            dc.SetBrush(wxBrush(wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF), wxBRUSHSTYLE_SOLID));
            DrawTableCell(dc, m_table.Value(cell.row, cell.col), rect, ToWxFont(m_table.CellFontAt(cell.row, cell.col)),
                          Align::Start, Align::Start);
            break;
        }
        }
    }
}
