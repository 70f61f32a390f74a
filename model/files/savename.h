// SPDX-License-Identifier: MIT
// The file a save dialog's answer names. GTK's chooser keeps a name as it was typed; as GTK
// programs do, a name typed without an extension takes the one of the dialog's filter, so that
// the load dialog's filter lists the file afterwards.
#pragma once
#include <wx/string.h>

namespace zfile {

// `path` with the extension of a "*.ext" wildcard when its name has none: "myeq" -> "myeq.peq".
wxString WithWildcardExtension(const wxString& path, const wxString& wildcard);
// Where to save for the chooser's answer `asked` (empty: cancelled). The chooser asked about
// replacing the name as typed only: when the extension added names a file that exists, the user
// is asked here, under `caption`; empty when the answer is No.
wxString SavePathFor(const wxString& asked, const wxString& wildcard, const wxString& caption);

}  // namespace zfile
