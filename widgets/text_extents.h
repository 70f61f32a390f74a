// SPDX-License-Identifier: MIT
// Texts measured once per process for each font: wx lays a text out anew for every
// measure, and every dialog that opens measures the same scale labels, captions and values
// again, as it builds its controls and each time it draws them.
#pragma once
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

namespace zwxtext {

// `text` in `font` (the window's own when not given), as the window measures it.
wxSize Extent(const wxWindow& window, const wxString& text, const wxFont& font = wxNullFont);
// `text` in the DC's font, as the DC measures it (a window's DC and a bitmap's may differ).
wxSize Extent(const wxDC& dc, const wxString& text);

}  // namespace zwxtext
