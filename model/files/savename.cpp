// SPDX-License-Identifier: MIT
#include "model/files/savename.h"
#include <wx/filename.h>
#include "model/services.h"

namespace zfile {

wxString WithWildcardExtension(const wxString& path, const wxString& wildcard) {
    // Only a plain "*.ext" names the one extension the load dialog's filter shows.
    if (!wildcard.StartsWith("*.") || wildcard.find_first_of("*?;|", 1) != wxString::npos) return path;
    const wxString extension = wildcard.Mid(1);
    const wxString name = wxFileName(path).GetFullName();
    // GTK's filter matches the case as written: "show.DKT" is not listed under "*.dkt". A dot
    // inside the name ("gig 14.06") starts no extension of the filter's.
    if (name.empty() || (name.length() > extension.length() && name.EndsWith(extension))) return path;
    return path + extension;
}

wxString SavePathFor(const wxString& asked, const wxString& wildcard, const wxString& caption) {
    if (asked.empty()) return asked;
    const wxString path = WithWildcardExtension(asked, wildcard);
    if (wxFileName::FileExists(path) &&
        !Services().AskYesNo(wxFileName(path).GetFullName() + " already exists. Replace it?", caption,
                             IServices::IconQuestion))
        return wxString();
    return path;
}

}  // namespace zfile
