// SPDX-License-Identifier: MIT
#include "widgets/fonts.h"

#include <wx/stattext.h>

namespace {

bool IsSansAlias(const wxString& face) {
    return face.empty() || face.CmpNoCase("Tahoma") == 0 || face.CmpNoCase("Arial") == 0 ||
           face.CmpNoCase("MS Sans Serif") == 0;
}

}  // namespace

wxFont ZwxFont(int points, const wxString& face, wxFontWeight weight, wxFontStyle style) {
    wxFontInfo info(points);
    info.Family(wxFONTFAMILY_SWISS).Style(style).Weight(weight);
    if (!IsSansAlias(face)) info.FaceName(face);
    return wxFont(info);
}

wxStaticText* NewLabel(wxWindow* parent, wxWindowID id, const wxString& text, const wxFont& font, long style,
                       const wxPoint& pos) {
    auto* label = new wxStaticText();
    // The control's own setter: the label's would also fit a label GTK has not made yet.
    label->wxControl::SetFont(font);
    label->Create(parent, id, text, pos, wxDefaultSize, style);
    return label;
}
