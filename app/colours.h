// SPDX-License-Identifier: MIT
// Colour pairs of the window scheme and how the settings file stores a colour.
#pragma once
#include <wx/colour.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

// Four bytes: red, green, blue, alpha.
void WriteColour(const wxColour& colour, wxOutputStream& os);
// False on a short stream; the colour is left unchanged then.
bool ReadColour(wxColour& colour, wxInputStream& is);

class CElement_colour : public wxObject {
public:
    wxString name;
    wxColour foreground;
    wxColour background;

    CElement_colour();
    CElement_colour(const wxString& n, const wxColour& fg, const wxColour& bg);
    CElement_colour(const CElement_colour& o);
    CElement_colour& operator=(const CElement_colour& o) { Assign(o); return *this; }
    ~CElement_colour() override = default;

    void Assign(const CElement_colour& o);
    void Save(wxOutputStream& os) const;
    // False on a short stream or an overlong name; the element is left unchanged then.
    bool Load(wxInputStream& is);

    wxDECLARE_DYNAMIC_CLASS(CElement_colour);
};
