// SPDX-License-Identifier: MIT
// The look the equaliser and crossover rows share: coloured band labels, value cells,
// highlight ink, the rounded outline and the caption row aligned with the rows' cells.
#pragma once
#include <vector>
#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include "model/labels.h"
#include "widgets/drawn_captions.h"
#include "widgets/zwxlist.h"

class wxDC;
class wxWindow;
class zwxValueField;

namespace rowlook {

constexpr int kRowInset = 3;
constexpr int kCellGap = 3;

// A band's name, black on the band's colour (the row's background when there is none), drawn by
// its row in a cell of its sizer: a label window costs far more than its text to draw. The
// row's controls take their accessible name from it as they would from a label.
class BandLabel {
public:
    // The cell, `minWidth` wide and `minHeight` high at least, added to `sizer` with `flags`.
    BandLabel(wxWindow* row, wxSizer* sizer, const wxSizerFlags& flags, const wxString& text, int minWidth = 35,
              int minHeight = 20);
    BandLabel(const BandLabel&) = delete;
    BandLabel& operator=(const BandLabel&) = delete;

    wxString Text() const { return m_text; }
    void SetText(const wxString& text);
    // Redrawn in `colour` (none: the row's background).
    void SetColour(const RgbColour* colour);
    const RgbColour* Colour() const { return m_colour; }
    wxRect Rect() const { return m_cell->GetRect(); }
    const wxFont& Font() const { return m_font; }

private:
    wxWindow* m_row;
    wxFont m_font;
    wxString m_text;
    wxSizerItem* m_cell = nullptr;
    const RgbColour* m_colour = nullptr;
};
// A list in the rows' font and colours, at least `width` wide and never narrower than its longest
// item needs.
zwxChoice* AddChoice(wxWindow* row, wxWindowID id, int width, const wxArrayString& items);
// The same look, as a read-only combo box.
zwxComboBox* AddReadOnlyCombo(wxWindow* row, wxWindowID id, const wxSize& size, const wxArrayString& items);
// (200, 0, 0) for the row being edited, (0, 0, 140) otherwise.
wxColour Ink(bool highlighted);
wxSizerFlags CellFlags();
wxSizer* FieldCell(wxWindow* field);
// Where a field's text and its arrows are in its row.
wxRect TextRect(const zwxValueField* field);
wxRect ArrowsRect(const zwxValueField* field);
// The width each cell of a row takes, gap included.
std::vector<int> CellWidths(wxSizer* row);
// Centred captions over cells of those widths (a caption never narrower than its text).
// Drawn by the panel through `drawn`.
wxSizer* CaptionRow(wxWindow* panel, DrawnCaptions& drawn, const wxString* captions, int count,
                    const std::vector<int>& widths);
// The panel's background and a rounded outline in its foreground colour.
void PaintRow(wxDC& dc, wxWindow* row, int radius = 3);
// ... over `rect`, in `back` and `fore`: a row a table draws.
void PaintRow(wxDC& dc, const wxRect& rect, const wxColour& back, const wxColour& fore, int radius = 3);

// A table's drawn row draws its controls where its editor's `model` controls stand: the band
// label (black on the band's colour, `back` without one), a value field with its arrows (drawn as
// the field holds them), and a list with `text` chosen. `row` is a window of the row's look.
void DrawBandLabel(wxDC& dc, const BandLabel& model, const wxString& text, const RgbColour* colour,
                   const wxColour& back);
void DrawField(wxDC& dc, const zwxValueField* model, const wxString& text, const wxColour& ink, bool enabled,
               bool unconfirmed = false);
void DrawChoice(wxDC& dc, wxWindow* row, const zwxList* model, const wxString& text, const wxColour& ink,
                bool enabled);

}  // namespace rowlook
