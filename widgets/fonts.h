// SPDX-License-Identifier: MIT
// The one place where windows ask for a font: the faces the pages name ("Tahoma", "Arial")
// become the desktop's sans font, so text looks the same on every machine.
#pragma once
#include <wx/font.h>
#include <wx/string.h>

wxFont ZwxFont(int points, const wxString& face = wxString(), wxFontWeight weight = wxFONTWEIGHT_NORMAL,
               wxFontStyle style = wxFONTSTYLE_NORMAL);
