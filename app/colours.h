// Colour pairs of the window scheme and the colour helpers shared by the pages.
#pragma once
#include <wx/colour.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

// Four bytes: red, green, blue, alpha.
void WriteColour(const wxColour& colour, wxOutputStream& os);
// False on a short stream; the colour is left unchanged then.
bool ReadColour(wxColour& colour, wxInputStream& is);
// A lighter or darker companion used as the fill behind a coloured control; always opaque.
wxColour ShadeColour(const wxColour& colour);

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

class wxWindow;

// The "Edit Panel" colours of the settings' scheme, as the panels see them; on a page, dialog or
// blank area, background then foreground.
wxColour EditBackground();
wxColour EditForeground();
void ApplyEditColours(wxWindow* window);

// The colour element a device window paints with: from the settings of the main frame the
// window lives in, the factory scheme when there is none.
const CElement_colour& SchemeElement(const wxWindow* window, int index);
