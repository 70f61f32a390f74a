// SPDX-License-Identifier: MIT
#include "widgets/focus_mark.h"

#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/window.h>

namespace zwxfocus {

void Mark(wxWindow& window, wxDC& dc) { Mark(window, dc, wxRect(window.GetClientSize())); }

void Mark(wxWindow& window, wxDC& dc, const wxRect& area) {
    if (!window.HasFocus()) return;
    // The theme's own mark (Adwaita's dotted line at a third of the text colour) is too faint on
    // a drawn face. A ring of black beside one of white reads on any ground; the one that stands
    // out of the window's colour goes outside.
    const bool lightGround = window.GetBackgroundColour().GetLuminance() >= 0.5;
    const wxColour outer = lightGround ? *wxBLACK : *wxWHITE, inner = lightGround ? *wxWHITE : *wxBLACK;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(outer, 1));
    dc.DrawRectangle(wxRect(area).Deflate(1));
    dc.SetPen(wxPen(inner, 1));
    dc.DrawRectangle(wxRect(area).Deflate(2));
}

void RedrawOnFocus(wxWindow& window) {
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        window.Bind(type, [&window](wxFocusEvent& e) {
            window.Refresh();
            e.Skip();
        });
}

}  // namespace zwxfocus
