// SPDX-License-Identifier: MIT
#include "widgets/zwxlcd.h"
#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "widgets/fonts.h"

// Shows a processor's display as a grid of static texts over a painted rounded panel. m_logic
// decides the texts and colours, and the static texts in m_texts are the view of it. Build creates
// the grid once, then SetContent and SetState change the logic first and call UpdateDisplay to
// copy the result into the texts. Painting covers only the panel's body and frame, as the texts
// are child windows that draw themselves.
wxIMPLEMENT_DYNAMIC_CLASS(zwxLcdScreenPanel, wxPanel);

using zwxcore::LcdLogic;

namespace {

wxColour Colour(const zwxcore::Rgb& c) { return wxColour(c.r, c.g, c.b); }

}  // namespace

zwxLcdScreenPanel::zwxLcdScreenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style) {
    Build(parent, id, pos, size, style);
}

zwxLcdScreenPanel::zwxLcdScreenPanel(wxWindow* parent, int model, int state, const wxString& name,
                                     const wxString& preset, const wxString& group, const wxString& splm,
                                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : m_logic(model, state, name, preset, group, splm) {
    // m_logic is filled in the initialiser list because Build reads the shown lines from it while
    // making the texts.
    Build(parent, id, pos, size, style);
}

void zwxLcdScreenPanel::Build(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(LcdLogic::kRows, 3, 0, 0);
    const wxFont font = ZwxFont(8, "Tahoma", wxFONTWEIGHT_BOLD);
    const int widths[3] = {40, 5, 160};
    for (int r = 0; r < LcdLogic::kRows; ++r) {
        const wxString texts[3] = {LcdLogic::Label(r), ":", m_logic.Shown(r)};
        for (int c = 0; c < 3; ++c) {
            auto* t = new wxStaticText(this, wxID_STATIC, wxGetTranslation(texts[c]), wxDefaultPosition,
                                       wxSize(widths[c], -1), 0, "staticText");
            t->SetFont(font);
            // A label never cuts its own word. The height is measured once, in this font:
            // GTK measures a text again once on screen, and the frame would change its layout.
            const int width = c == 0 ? std::max(widths[c], t->GetTextExtent(texts[c]).x + 1) : widths[c];
            t->SetMinSize(wxSize(width, t->GetBestSize().y));
            m_texts[r][c] = t;
            // The grid sizer fills row by row, so the order of these two loops puts each text in
            // its row and column.
            grid->Add(t, 0, (c == 1 ? wxALIGN_CENTRE : wxALIGN_CENTRE_VERTICAL) | wxALL, 2);
        }
    }
    row->Add(grid, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 5);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);
    column->SetSizeHints(this);
    column->Fit(this);
    // Centring needs the final size, so it follows Fit, and it replaces the position passed in.
    CentreOnParent(wxBOTH);
    Bind(wxEVT_PAINT, &zwxLcdScreenPanel::OnPaint, this);
}

void zwxLcdScreenPanel::SetContent(int model, int state, const wxString& name, const wxString& preset,
                                   const wxString& group, const wxString& splm) {
    m_logic.SetContent(model, state, name, preset, group, splm);
    UpdateDisplay();
}

void zwxLcdScreenPanel::SetState(int state) {
    m_logic.SetState(state);
    UpdateDisplay();
}

// Needs the texts made by Build; after the default constructor alone the pointers in m_texts are
// still null.
void zwxLcdScreenPanel::UpdateDisplay() {
    // When the logic has no colours to give, the panel keeps the ones it had.
    if (m_logic.HasColours()) {
        SetBackgroundColour(Colour(m_logic.Background()));
        SetForegroundColour(Colour(m_logic.Foreground()));
    }
    for (int r = 0; r < LcdLogic::kRows; ++r) m_texts[r][2]->SetLabel(m_logic.Shown(r));
    if (!m_logic.GroupRowShown())
        for (wxStaticText* t : m_texts[LcdLogic::kGroup]) t->Hide();
    for (auto& row : m_texts)
        for (wxStaticText* t : row) {
            t->SetForegroundColour(Colour(LcdLogic::TextColour()));
            // Reads the panel's background after it was set above, so the texts blend into the new
            // colour.
            t->SetBackgroundColour(GetBackgroundColour());
        }
    // Hidden texts take no room in the sizer, so the rows must be laid out again before the
    // redraw.
    Layout();
    Refresh();
}

void zwxLcdScreenPanel::Render(wxDC& dc) {
    const wxSize s = GetClientSize();
    const wxWindow* parent = GetParent();
    // The parent's colour fills the corners that the rounded rectangles leave uncovered.
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRoundedRectangle(0, 0, s.x, s.y, 5);
    // The outlines below must not fill, or each would paint over the body just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(90, 90, 90), 3));
    dc.DrawRoundedRectangle(0, 0, s.x, s.y, 7);
    dc.SetPen(wxPen(wxColour(50, 50, 50), 1));
    // Inset by 2 on every side, hence 4 less in each dimension: a 200 by 100 panel gets an inner
    // line of 196 by 96.
    dc.DrawRoundedRectangle(2, 2, s.x - 4, s.y - 4, 7);
    dc.SetPen(wxPen(wxColour(75, 75, 75), 1));
    dc.DrawRoundedRectangle(0, 0, s.x, s.y, 7);
    dc.SetTextForeground(GetForegroundColour());
}

void zwxLcdScreenPanel::OnPaint(wxPaintEvent&) {
    // This buffered DC requires the wxBG_STYLE_PAINT style that Build sets.
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
