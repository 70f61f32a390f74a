// SPDX-License-Identifier: MIT
#include "widgets/focus_mark.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/window.h>

namespace zwxfocus {

void Mark(wxWindow& window, wxDC& dc) { Mark(window, dc, wxRect(window.GetClientSize())); }

void Mark(wxWindow& window, wxDC& dc, const wxRect& area) {
    if (!window.HasFocus()) return;
    wxRendererNative::Get().DrawFocusRect(&window, dc, wxRect(area).Deflate(1));
}

void RedrawOnFocus(wxWindow& window) {
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        window.Bind(type, [&window](wxFocusEvent& e) {
            window.Refresh();
            e.Skip();
        });
}

}  // namespace zwxfocus
