// SPDX-License-Identifier: MIT
#include "widgets/covered_paint.h"

#include <wx/region.h>
#include <wx/statusbr.h>
#include <wx/window.h>

bool UnderChildren(const wxWindow& parent, const wxRegion& update) {
    // Without this test an empty region would count as covered once the first child was
    // subtracted.
    if (update.IsEmpty()) return false;
    wxRegion left(update);
    for (const wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel() || dynamic_cast<const wxStatusBar*>(child)) continue;
        // Subtracting from one copy lets several children cover the region together.
        left.Subtract(child->GetRect());
        if (left.IsEmpty()) return true;
    }
    return false;
}
