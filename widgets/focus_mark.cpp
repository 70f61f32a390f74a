#include "widgets/focus_mark.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/window.h>

namespace zwxfocus {

void Mark(wxWindow& window, wxDC& dc) {
    if (!window.HasFocus()) return;
    wxRendererNative::Get().DrawFocusRect(&window, dc, wxRect(window.GetClientSize()).Deflate(1));
}

void RedrawOnFocus(wxWindow& window) {
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        window.Bind(type, [&window](wxFocusEvent& e) {
            window.Refresh();
            e.Skip();
        });
}

}  // namespace zwxfocus
