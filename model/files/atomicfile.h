// SPDX-License-Identifier: MIT
// Files are replaced whole: the record goes to a temporary file beside the target, which is then
// renamed over it, so a crash or a full disk never leaves a half-written file behind.
#pragma once
#include <cstddef>
#include <sys/types.h>
#include <wx/string.h>

namespace zfile {

// mode is applied to the new file (e.g. 0600 for files holding passwords or codes).
bool WriteAtomically(const wxString& path, const void* data, size_t size, mode_t mode);

// Why the last failed WriteAtomically on this thread failed ("Permission denied"); empty after
// a write that succeeded.
wxString LastWriteError();
// "PATH: REASON", as a message names a file that could not be written.
wxString WriteFailure(const wxString& path);

// A file its loader could not use, moved out of the way before the defaults take its name, so
// that what the user had is not written over.
struct KeptAside {
    wxString file;      // the name the program reads; empty when nothing was set aside
    wxString keptAs;    // the old file's full path now; empty when it could not be moved
    wxString failure;   // why it could not be moved
    explicit operator bool() const { return !file.empty(); }
};
extern const char* const kDamagedSuffix;   // ".damaged"
// Renames `file` to `file` + kDamagedSuffix, over one an earlier start kept there.
KeptAside KeepAside(const wxString& file);

}  // namespace zfile
