// SPDX-License-Identifier: MIT
// The file a save dialog's answer names. GTK's chooser keeps a name as it was typed; as GTK
// programs do, a name typed without the dialog's extension takes it, so that the load dialog's
// filter lists the file afterwards.
#pragma once
#include <wx/string.h>

namespace zfile {

// `path` with the extension of a "*.ext" wildcard unless its name already ends in it:
// "myeq" -> "myeq.peq", "gig 14.06" -> "gig 14.06.peq", "myeq.peq" stays.
wxString WithWildcardExtension(const wxString& path, const wxString& wildcard);
// Where to save for the chooser's answer `asked` (empty: cancelled). The chooser asks nothing
// itself: when the file to be written exists, the user is asked here about that name, under
// `caption`; empty when the answer is No.
wxString SavePathFor(const wxString& asked, const wxString& wildcard, const wxString& caption);

}  // namespace zfile
