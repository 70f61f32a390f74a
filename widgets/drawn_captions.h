// SPDX-License-Identifier: MIT
// Captions that never change nor take focus, drawn by the window they sit on: a wx label
// each costs far more to build, measure and lay out than its text costs to draw. Each caption
// keeps a cell of its text's size in the owner's sizers and is drawn there, as a label would be.
#pragma once
#include <vector>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxSizer;
class wxSizerItem;
class wxWindow;

class DrawnCaptions {
public:
    struct Caption {
        wxString text;
        wxColour colour;
        bool centred;
        wxSizerItem* cell;
        bool right = false;  // at the cell's right end, as a right-aligned label draws it
    };

    explicit DrawnCaptions(wxWindow* owner);
    DrawnCaptions(const DrawnCaptions&) = delete;
    DrawnCaptions& operator=(const DrawnCaptions&) = delete;

    // A cell for `text` added to `sizer` with the sizer flags given: as wide as the text (or
    // `minWidth`), as high as a line; the text centred in it when asked, else at its left.
    wxSizerItem* Add(wxSizer* sizer, const wxString& text, const wxColour& colour, int flag = 0, int border = 0,
                     int minWidth = 0, bool centred = false);
    // The same, the text at the cell's right end (a label of right-aligned text).
    wxSizerItem* AddRight(wxSizer* sizer, const wxString& text, const wxColour& colour, int flag = 0);
    // For sizers that place their cells otherwise: the cell's size, and the cell once added.
    wxSize Extent(const wxString& text) const;
    void Track(wxSizerItem* cell, const wxString& text, const wxColour& colour, bool centred = false);
    // Captions measured and drawn in `font` rather than the owner's; set before the first Add.
    void SetFont(const wxFont& font) { m_font = font; }
    // The caption of `cell` reads `text` from now on: the cell takes the new text's size (the
    // owner lays itself out again, as after a label's change) and the owner redraws it.
    void SetText(wxSizerItem* cell, const wxString& text);
    // Every caption in `colour` from now on (the owner's colours changed).
    void Recolour(const wxColour& colour);
    // Draws every caption in its cell, in the owner's font (or the one set).
    void Paint(wxDC& dc) const;
    // For an owner that paints nothing else: the captions drawn on its own paint events.
    void PaintWithOwner();

    const std::vector<Caption>& Captions() const { return m_captions; }
    // The text the caption of `cell` shows (empty for a cell not tracked).
    wxString TextOf(const wxSizerItem* cell) const;

private:
    wxFont Font() const;

    wxWindow* m_owner;
    wxFont m_font;
    std::vector<Caption> m_captions;
};
