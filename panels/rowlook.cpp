// SPDX-License-Identifier: MIT
#include "panels/rowlook.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include "panels/blockpanel.h"
#include "widgets/text_extents.h"
#include "widgets/zwxvaluefield.h"
#include "widgets/zwxlist.h"

namespace rowlook {

// Builds the cells of a band row and paints the same cells without windows, so that a drawn row
// matches one made of real controls. The adding functions fix font, colours and minimum widths.
// The drawing functions take such a control or label as a model for its place and look, while
// text, ink and enabled state come from the caller. The model must therefore be laid out first,
// and the dc's origin must lie at the row's origin.
BandLabel::BandLabel(wxWindow* row, wxSizer* sizer, const wxSizerFlags& flags, const wxString& text, int minWidth,
                     int minHeight)
    : m_row(row), m_font(PanelFieldFont()), m_text(text) {
    // As wide as the widest name of its kind with a margin (and a label's pixel), as high as its
    // line at least.
    const int width = zwxtext::Extent(*row, "EQ 7", m_font).x + 6;
    // The cell is an empty spacer owned by the sizer, so m_cell is valid only as long as that item
    // stays there. A measured name of 30 pixels with minWidth 20 gives 36.
    m_cell = sizer->Add(std::max(minWidth, width), std::max(minHeight, zwxtext::Extent(*row, text, m_font).y), flags);
}

// The cell keeps its size, whatever the name.
void BandLabel::SetText(const wxString& text) {
    if (m_text == text) return;
    m_text = text;
    m_row->Refresh();
}

void BandLabel::SetColour(const RgbColour* colour) {
    // The pointer is kept, not the colour behind it, so the caller's RgbColour must outlive its
    // use here; null means no colour.
    m_colour = colour;
    // Before the first layout the cell has no width, and there is nothing to repaint yet.
    if (m_cell->GetRect().width > 0) m_row->RefreshRect(m_cell->GetRect());
}

namespace {
// Font and colours before the list is made, then the items with it.
template <class List>
List* Styled(List* list) {
    list->SetFont(PanelFieldFont());
    list->SetForegroundColour(Ink(false));
    list->SetBackgroundColour(wxColour(211, 240, 254));
    return list;
}
}  // namespace

zwxChoice* AddChoice(wxWindow* row, wxWindowID id, int width, const wxArrayString& items) {
    auto* c = Styled(new zwxChoice);
    c->Create(row, id, wxDefaultPosition, wxSize(width, -1), items);
    // Drops any size cached earlier, so that GetBestSize measures with the items and font now set.
    c->InvalidateBestSize();
    c->SetMinSize(wxSize(std::max(width, c->GetBestSize().x), -1));
    return c;
}

zwxComboBox* AddReadOnlyCombo(wxWindow* row, wxWindowID id, const wxSize& size, const wxArrayString& items) {
    auto* c = Styled(new zwxComboBox);
    c->Create(row, id, wxDefaultPosition, size, items);
    // Never narrower than its longest item needs beside the button ("millimeters" was cut).
    int widest = 0;
    for (const wxString& item : items) widest = std::max(widest, c->GetTextExtent(item).x);
    // GetSizeFromTextSize adds the room around the text. With no items widest stays 0, and the
    // requested width still holds as the lower bound.
    c->SetMinSize(wxSize(std::max(size.x, c->GetSizeFromTextSize(widest).x), size.y));
    return c;
}

wxColour Ink(bool highlighted) { return highlighted ? wxColour(200, 0, 0) : wxColour(0, 0, 140); }

// A hidden control keeps its room, so the cells after it stay under their captions.
wxSizerFlags CellFlags() { return wxSizerFlags().CentreVertical().Border(wxRIGHT, kCellGap).ReserveSpaceEvenIfHidden(); }

wxSizer* FieldCell(wxWindow* field) {
    auto* cell = new wxBoxSizer(wxHORIZONTAL);
    cell->Add(field, wxSizerFlags(1).CentreVertical().ReserveSpaceEvenIfHidden());
    return cell;
}

wxRect TextRect(const zwxValueField* field) {
    wxRect r = field->TextRect();
    r.Offset(field->GetPosition());
    return r;
}

wxRect ArrowsRect(const zwxValueField* field) {
    wxRect r = field->ArrowsRect();
    // Only a field with arrows gets row coordinates; check HasArrows before using the result, as
    // DrawField does.
    if (field->HasArrows()) r.Offset(field->GetPosition());
    return r;
}

std::vector<int> CellWidths(wxSizer* row) {
    std::vector<int> widths;
    if (!row) return widths;
    row->CalcMin();  // every item of the row keeps its minimum width
    // One width per sizer item, borders and spacers included, so the captions must follow the
    // items' order.
    for (wxSizerItem* item : row->GetChildren()) widths.push_back(item->GetMinSizeWithBorder().x);
    return widths;
}

wxSizer* CaptionRow(wxWindow* panel, DrawnCaptions& drawn, const wxString* captions, int count,
                    const std::vector<int>& widths) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(kRowInset);
    for (int i = 0; i < count; ++i) {
        // With five captions and three widths, the last two get a minimum of 0.
        const int w = i < int(widths.size()) ? widths[size_t(i)] : 0;
        drawn.Add(row, captions[i], panel->GetForegroundColour(), wxALIGN_CENTRE_VERTICAL, 0, w, true);
    }
    return row;
}

void PaintRow(wxDC& dc, wxWindow* row, int radius) {
    PaintRow(dc, wxRect(row->GetClientSize()), row->GetBackgroundColour(), row->GetForegroundColour(), radius);
}

void PaintRow(wxDC& dc, const wxRect& rect, const wxColour& back, const wxColour& fore, int radius) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    // The fill is square, so the corners outside the rounded outline also get the back colour.
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(fore, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRoundedRectangle(rect, radius);
}

void DrawBandLabel(wxDC& dc, const BandLabel& model, const wxString& text, const RgbColour* colour,
                   const wxColour& back) {
    const wxRect r = model.Rect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour ? wxColour(colour->red, colour->green, colour->blue) : back));
    dc.DrawRectangle(r);
    // GTK keeps a styled label's colours in a greyed row.
    dc.SetFont(model.Font());
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel(text, r, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_TOP);
}

void DrawField(wxDC& dc, const zwxValueField* model, const wxString& text, const wxColour& ink, bool enabled,
               bool unconfirmed) {
    model->DrawShown(dc, model->GetPosition(), text, ink, enabled, unconfirmed);
    if (model->HasArrows()) zwxValueField::DrawArrows(dc, ArrowsRect(model), model->GetBackgroundColour(), enabled);
}

void DrawChoice(wxDC& dc, wxWindow* row, const zwxList* model, const wxString& text, const wxColour& ink,
                bool enabled) {
    // Greying takes both the system's grey ink for the text and the disabled flag for the face.
    model->DrawFace(dc, row, model->GetRect(), text, enabled ? ink : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT),
                    enabled ? 0 : int(wxCONTROL_DISABLED));
}

}  // namespace rowlook
