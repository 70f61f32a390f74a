// SPDX-License-Identifier: MIT
// What many windows draw alike (a meter's scale, a fader's track and scale), drawn once per look
// in the process and copied to each window that shows it: their texts cost GTK a text
// layout each time they are drawn, and every dialog that opens shows the same meters and faders.
// The copy is a wx bitmap drawn with the window's font and the paint's drawing settings.
#pragma once
#include <functional>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

namespace zwxfaces {

// Fills `target` (a paint DC of `window`, at its origin) with the picture `key` names: what
// `draw` draws in `size`, drawn at the first use of the key. The key holds everything the
// picture is drawn from but the size. On a DC without a graphics context, `draw` draws on `target`.
void Paint(wxWindow& window, wxDC& target, const wxString& key, const wxSize& size,
           const std::function<void(wxDC&)>& draw);

// Draws into `box` of `target`, where `under` fills it, the picture `key` names: what `draw` draws
// in the rectangle it is given, drawn over `under` once per look at the first use of the key. For
// what the theme draws from its picture files (check marks, radio bullets), which GTK
// decodes again at every draw: the key names the state drawn, the look is the current one. On a
// DC without a graphics context, `draw` draws on `target` in `box`.
void PaintPart(wxWindow& window, wxDC& target, const wxString& key, const wxRect& box, const wxColour& under,
               const std::function<void(wxDC&, const wxRect&)>& draw);

// The theme's check box, centred in `cell` (filled with `under`), in the state `flags`
// (wxCONTROL_CHECKED, wxCONTROL_DISABLED …) names, as a native check box without a label shows it.
// A theme's indicator on a ground of its own darkness (the dark theme's on the program's blue
// panels or a black plot) would not be seen: where none of its pixels reads against `under` as
// WCAG asks of a control's parts (3:1), it is ringed where GTK draws its border, in `ink` (the
// captions' colour; disabled, faded towards `under` as far as it still reads). Without `ink`, as
// the theme draws it.
void PaintCheckBox(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags,
                   const wxColour& ink = wxNullColour);
// The theme's radio, likewise, as a native radio without a label shows it.
void PaintRadio(wxWindow& window, wxDC& target, const wxRect& cell, const wxColour& under, int flags,
                const wxColour& ink = wxNullColour);

// The pictures and the check box size are forgotten when the theme, its colours or the
// screen's resolution change (widgets/theme_caches.h).

// A font and a colour as parts of a key.
wxString KeyOf(const wxFont& font);
wxString KeyOf(const wxColour& colour);

// The theme's check box and radio indicator size (one size for both), asked of the theme once
// per look: each asking builds a style of its own.
wxSize IndicatorSize(wxWindow& window);

}  // namespace zwxfaces
