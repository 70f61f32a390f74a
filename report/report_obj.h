// SPDX-License-Identifier: MIT
// The report's positioned elements: texts, check boxes, page numbers, lines, dates and tables,
// placed in millimetres from the page margins and drawn in the device context's units. The
// creator builds one, binds it to the page layout, draws it and deletes it.
#pragma once
#include <cstdint>
#include <memory>
#include <wx/font.h>
#include <wx/string.h>
#include "report/core/page_geometry.h"

class wxDC;
class ReportTable;
namespace zreport {
class ReportTableData;
}

class wxReportObj {
public:
    enum Kind : int16_t { Plain = 0, CheckBox = 11, Text = 12, PageNumber = 15, Line = 16, Date = 17, Table = 33 };

    // Millimetres: origin and box.
    wxReportObj(double x, double y, double width, double height);
    ~wxReportObj();
    wxReportObj(const wxReportObj&) = delete;
    wxReportObj& operator=(const wxReportObj&) = delete;

    // Without a layout the object is drawn from the device origin and prints placeholders for
    // page numbers and dates.
    void SetLayout(wxReportLayout* layout) { m_layout = layout; }
    void SetCurrentPosition(double x, double y);
    void SetText(const wxString& text);
    void SetFont(const wxFont& font);
    // Marked by the flag as it is now; the outline only when frame > 0.
    void SetCheckBox(bool flag, int frame);
    // A step is taken only when above 0; otherwise it stays as it was.
    void SetLine(double xStep, double yStep, int penWidth);
    void SetPageNumber(const wxString& prefix);
    void SetDate();
    // The table stands at the object's origin in whole millimetres, taken as device units.
    void SetTable(const zreport::ReportTableData& table, int flags);

    void Draw(wxDC& dc);
    // Moves the current position by the steps.
    void Advance();

    Kind GetKind() const { return m_kind; }
    int32_t CurrentX() const { return m_curX; }
    int32_t CurrentY() const { return m_curY; }
    int32_t XStep() const { return m_xStep; }
    int32_t YStep() const { return m_yStep; }
    const ReportTable* GetTable() const { return m_table.get(); }

    // Texts, page numbers and dates end 2 units before the box's right side.
    bool rightAligned = false;

private:
    wxString TextToDraw() const;
    zreport::Placement Placed() const;

    wxReportLayout* m_layout = nullptr;
    int32_t m_x, m_y, m_width, m_height;
    int32_t m_xStep = 0, m_yStep;
    int32_t m_curX, m_curY;
    std::unique_ptr<wxFont> m_font;
    Kind m_kind = Plain;
    wxString m_text;
    bool m_marked = false;
    int32_t m_frame = 0;
    double m_scale = zreport::kUnitsPerMm;
    std::unique_ptr<ReportTable> m_table;
    int32_t m_penWidth = 1;
};
