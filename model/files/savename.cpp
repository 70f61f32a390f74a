// SPDX-License-Identifier: MIT
#include "model/files/savename.h"
#include <wx/filename.h>
#include "model/services.h"

namespace zfile {

wxString WithWildcardExtension(const wxString& path, const wxString& wildcard) {
    // Only a plain "*.ext" names the one extension the load dialog's filter shows.
    if (!wildcard.StartsWith("*.") || wildcard.find_first_of("*?;|", 1) != wxString::npos) return path;
    const wxFileName name(path);
    if (name.GetName().empty() || name.HasExt()) return path;
    return path + wildcard.Mid(1);
}

wxString SavePathFor(const wxString& asked, const wxString& wildcard, const wxString& caption) {
    if (asked.empty()) return asked;
    const wxString path = WithWildcardExtension(asked, wildcard);
    if (path != asked && wxFileName::FileExists(path) &&
        !Services().AskYesNo(wxFileName(path).GetFullName() + " already exists. Replace it?", caption,
                             IServices::IconQuestion))
        return wxString();
    return path;
}

}  // namespace zfile
