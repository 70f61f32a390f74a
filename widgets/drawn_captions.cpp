// SPDX-License-Identifier: MIT
#include "widgets/drawn_captions.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/window.h>
#include "widgets/text_extents.h"

DrawnCaptions::DrawnCaptions(wxWindow* owner) : m_owner(owner) {}

wxSizerItem* DrawnCaptions::Add(wxSizer* sizer, const wxString& text, const wxColour& colour, int flag, int border,
                                int minWidth, bool centred) {
    const wxSize extent = Extent(text);
    // The cell is an empty spacer that only reserves room in the layout; the text appears when
    // Paint draws it there.
    wxSizerItem* cell = sizer->Add(std::max(extent.x, minWidth), extent.y, 0, flag, border);
    Track(cell, text, colour, centred);
    return cell;
}

wxSizerItem* DrawnCaptions::AddRight(wxSizer* sizer, const wxString& text, const wxColour& colour, int flag) {
    wxSizerItem* cell = Add(sizer, text, colour, flag);
    // Add has just appended this caption through Track, so the last entry is the right one.
    m_captions.back().right = true;
    return cell;
}

wxSize DrawnCaptions::Extent(const wxString& text) const {
    // The owner's font is the one a label on it would inherit; an empty caption keeps a line's
    // height. One pixel wider, as wx's label asks so as never to wrap.
    const wxSize extent = zwxtext::Extent(*m_owner, text.empty() ? wxString(" ") : text, Font());
    // An empty caption is measured as a space for its height but is only 1 pixel wide.
    return wxSize((text.empty() ? 0 : extent.x) + 1, extent.y);
}

void DrawnCaptions::Track(wxSizerItem* cell, const wxString& text, const wxColour& colour, bool centred) {
    // Only the pointer is kept and the sizer owns the cell, so the cell must stay alive as long as
    // its caption is tracked.
    m_captions.push_back(Caption{text, colour, centred, cell});
}

wxFont DrawnCaptions::Font() const { return m_font.IsOk() ? m_font : m_owner->GetFont(); }

void DrawnCaptions::SetText(wxSizerItem* cell, const wxString& text) {
    for (Caption& c : m_captions) {
        // An unchanged text returns without a new size or a repaint, so repeated calls cost
        // little.
        if (c.cell != cell || c.text == text) continue;
        c.text = text;
        cell->SetMinSize(Extent(text));
        m_owner->Refresh();
    }
}

wxString DrawnCaptions::TextOf(const wxSizerItem* cell) const {
    for (const Caption& c : m_captions)
        if (c.cell == cell) return c.text;
    return wxString();
}

void DrawnCaptions::Recolour(const wxColour& colour) {
    // Unlike SetText this asks for no repaint; the new colour shows at the owner's next one.
    for (Caption& c : m_captions) c.colour = colour;
}

void DrawnCaptions::Paint(wxDC& dc) const {
    dc.SetFont(Font());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const Caption& c : m_captions) {
        if (c.text.empty() || !c.cell->IsShown()) continue;
        const wxRect cell = c.cell->GetRect();
        int x = cell.x;
        // Centring wins over right alignment. In a cell at x 10 and 100 wide, a text 40 wide
        // starts at 40. In the right-aligned case, GetRight is the last pixel inside the cell,
        // hence the + 1.
        if (c.centred) x += (cell.width - zwxtext::Extent(dc, c.text).x) / 2;
        else if (c.right) x = cell.GetRight() + 1 - zwxtext::Extent(dc, c.text).x;
        dc.SetTextForeground(c.colour);
        dc.DrawText(c.text, x, cell.y);
    }
}

void DrawnCaptions::PaintWithOwner() {
    // The handler holds `this`, so the object must live as long as the owner can still receive
    // paint events.
    m_owner->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(m_owner);
        Paint(dc);
    });
}
