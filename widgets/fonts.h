// SPDX-License-Identifier: MIT
// The one place where windows ask for a font: the faces the pages name ("Tahoma", "Arial")
// become the desktop's sans font, so text looks the same on every machine.
#pragma once
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

wxFont ZwxFont(int points, const wxString& face = wxString(), wxFontWeight weight = wxFONTWEIGHT_NORMAL,
               wxFontStyle style = wxFONTSTYLE_NORMAL);

class wxStaticText;
class wxWindow;

// A label in `font`, given the font before GTK makes it: it is styled and measured once, where
// a font set afterwards has GTK style and measure it again (the most of what a label costs).
wxStaticText* NewLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxFont& font, long style = 0,
                       const wxPoint& pos = wxDefaultPosition);
