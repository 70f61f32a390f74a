// SPDX-License-Identifier: MIT
// Blanks in names and the number at the head of a text.
#pragma once
#include <wx/string.h>

wxString PadName12(const wxString& text);
void RemoveSpaces(wxString& text);
void TrimTrailingSpaces(wxString& text);
// A copy without trailing blanks.
wxString TrailingSpacesTrimmed(wxString text);
// Every run of blanks becomes one blank.
wxString CollapseSpaces(const wxString& text);

// The leading decimal number of a text as C's strtod reads it in the C locale, but decimal
// only (no hexadecimal, "inf" or "nan"): blanks, sign, digits, point, exponent; the rest is
// ignored and a text without a number reads 0. False for a value beyond the double range.
bool LeadingDecimal(const wxString& text, double& value);
