// SPDX-License-Identifier: MIT
#include "model/files/atomicfile.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace zfile {

namespace {
// The first failure of the last write on this thread: what the message to the user names.
thread_local int t_lastError = 0;
}  // namespace

// Writes to a temporary file beside the target and renames it over the target only when every step
// has succeeded, so a failure leaves the old file intact. The shared directory keeps the rename
// within one file system.
bool WriteAtomically(const wxString& path, const void* data, size_t size, mode_t mode) {
    t_lastError = 0;
    const wxScopedCharBuffer fn = path.fn_str();
    if (!fn.data() || !*fn.data()) {
        t_lastError = ENOENT;
        return false;
    }
    // Keeps only the first error, and returns false so that it can end a condition.
    auto failed = [](int e) {
        if (!t_lastError) t_lastError = e ? e : EIO;
        return false;
    };
    std::string tmpl = std::string(fn.data()) + ".XXXXXX";
    const int fd = ::mkstemp(&tmpl[0]);
    if (fd < 0) return failed(errno);
    // mkstemp creates the file for its owner only, so the requested mode is set explicitly.
    bool ok = ::fchmod(fd, mode) == 0 || failed(errno);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // An interrupted write is repeated; a partial one goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = failed(n < 0 ? errno : ENOSPC);
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // The data must reach the disk before the rename makes it visible under the final name.
    if (ok && ::fsync(fd) != 0) ok = failed(errno);
    // Closes after a failure too, so the descriptor is not leaked.
    if (::close(fd) != 0 && ok) ok = failed(errno);
    if (ok && ::rename(tmpl.c_str(), fn.data()) != 0) ok = failed(errno);
    if (!ok) ::unlink(tmpl.c_str());
    return ok;
}

wxString LastWriteError() { return t_lastError ? wxString::FromUTF8(std::strerror(t_lastError)) : wxString(); }

// Call it on the thread that wrote, before its next write resets the error.
wxString WriteFailure(const wxString& path) {
    const wxString reason = LastWriteError();
    return reason.empty() ? path : path + ": " + reason;
}

const char* const kDamagedSuffix = ".damaged";

KeptAside KeepAside(const wxString& file) {
    KeptAside kept;
    kept.file = file;
    wxFileName aside(file + kDamagedSuffix);
    aside.MakeAbsolute();
    const wxString asidePath = aside.GetFullPath();
    const wxScopedCharBuffer from = file.fn_str(), to = asidePath.fn_str();
    // Setting errno here gives the failure text below a reason even when no rename was tried. An
    // earlier file of the same name is replaced.
    const int moved = from.data() && to.data() ? ::rename(from.data(), to.data()) : (errno = ENOENT, -1);
    if (moved == 0)
        kept.keptAs = asidePath;
    else
        kept.failure = wxString::FromUTF8(std::strerror(errno));
    return kept;
}

}  // namespace zfile
