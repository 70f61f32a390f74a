// SPDX-License-Identifier: MIT
#include "widgets/fonts.h"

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
