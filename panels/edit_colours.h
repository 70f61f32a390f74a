// SPDX-License-Identifier: MIT
// The colours of the edit pages and dialogs: the scheme's "Edit Panel" element as the panel
// environment reports it, and the shade drawn behind a coloured control.
#pragma once
#include <wx/colour.h>

class wxWindow;

// A lighter or darker companion used as the fill behind a coloured control; always opaque.
wxColour ShadeColour(const wxColour& colour);

// On a page, dialog or blank area, background then foreground.
wxColour EditBackground();
wxColour EditForeground();
void ApplyEditColours(wxWindow* window);
