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

}  // namespace zfile
