// SPDX-License-Identifier: MIT
#include "report/report_obj.h"
#include <wx/dc.h>
#include "report/report_table.h"

using namespace zreport;

// Draws one positioned element of a report page. Millimetres are kept as hundredths, the latest
// Set call for a kind decides what is drawn, and Draw places the box through the layout, paints it
// and advances, so repeated draws walk down the page by one box height unless SetLine changed the
// step. Tables stand apart: their place is fixed when they are set.
wxReportObj::wxReportObj(double x, double y, double width, double height)
    : m_x(ToHundredths(x)),
      m_y(ToHundredths(y)),
      m_width(ToHundredths(width)),
      m_height(ToHundredths(height)),
      m_yStep(m_height),
      m_curX(m_x),
      m_curY(m_y) {}

wxReportObj::~wxReportObj() = default;

void wxReportObj::SetCurrentPosition(double x, double y) {
    m_curX = ToHundredths(x);
    m_curY = ToHundredths(y);
}

void wxReportObj::SetText(const wxString& text) {
    m_kind = Text;
    m_text = text;
}

void wxReportObj::SetFont(const wxFont& font) {
    // Builds a separate font from the attributes, owned by this object; without one, Draw uses
    // whatever font the context holds.
    m_font = std::make_unique<wxFont>(font.GetPointSize(), font.GetFamily(), font.GetStyle(), font.GetWeight(),
                                      font.GetUnderlined(), font.GetFaceName(), font.GetEncoding());
}

void wxReportObj::SetCheckBox(bool flag, int frame) {
    m_kind = CheckBox;
    m_marked = flag;
    m_frame = frame;
}

void wxReportObj::SetLine(double xStep, double yStep, int penWidth) {
    m_kind = Line;
    if (ToHundredths(xStep) > 0) m_xStep = ToHundredths(xStep);
    if (ToHundredths(yStep) > 0) m_yStep = ToHundredths(yStep);
    m_penWidth = penWidth;
}

void wxReportObj::SetPageNumber(const wxString& prefix) {
    m_kind = PageNumber;
    m_text = prefix;
}

void wxReportObj::SetDate() {
    m_kind = Date;
    m_text = "->";
}

void wxReportObj::SetTable(const ReportTableData& table, int flags) {
    m_kind = Table;
    // Whole-number division drops the fraction, so an origin of 12.7 mm becomes 12. It reads the
    // origin, not the current position, so SetCurrentPosition does not move a table.
    m_table = std::make_unique<ReportTable>(table, m_x / 100, m_y / 100, flags);
}

void wxReportObj::Advance() {
    m_curX += m_xStep;
    m_curY += m_yStep;
}

Placement wxReportObj::Placed() const { return Place(m_layout, m_curX, m_curY, m_width, m_height, m_scale); }

wxString wxReportObj::TextToDraw() const {
    switch (m_kind) {
    case PageNumber:
        return PageNumberText(m_text, m_layout);
    case Date:
        return DateText(m_layout);
    default:
        return m_text;
    }
}

void wxReportObj::Draw(wxDC& dc) {
    const Placement p = Placed();
    switch (m_kind) {
    case CheckBox: {
        const wxPen old = dc.GetPen();
        dc.SetPen(*wxBLACK_PEN);
        for (const Segment& s : CheckBoxLines(p, m_frame, m_marked)) dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
        dc.SetPen(old);
        break;
    }
    case Line: {
        const wxPen old = dc.GetPen();
        dc.SetPen(wxPen(wxColour(0, 0, 0), m_penWidth, wxPENSTYLE_SOLID));
        // Runs from the placed box's top left corner to its bottom right, so it slants unless the
        // box has no width or no height.
        dc.DrawLine(p.x, p.y, p.x + p.w, p.y + p.h);
        dc.SetPen(old);
        break;
    }
    case Table:
        if (m_table) m_table->Draw(dc);
        // Leaves before Advance, so drawing a table moves nothing.
        return;
    default: {
        if (m_font) dc.SetFont(*m_font);
        const wxString text = TextToDraw();
        wxCoord tw = 0, th = 0;
        // Measured only after the font is selected, since the extent decides where PlaceText puts
        // the text.
        dc.GetTextExtent(text, &tw, &th);
        const TextSpot spot = PlaceText(p, tw, th, rightAligned);
        dc.SetClippingRegion(spot.clip.x, spot.clip.y, spot.clip.w, spot.clip.h);
        dc.DrawText(text, spot.x, spot.y);
        dc.DestroyClippingRegion();
        break;
    }
    }
    Advance();
}
