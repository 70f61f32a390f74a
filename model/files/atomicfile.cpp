#include "model/files/atomicfile.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zfile {

bool WriteAtomically(const wxString& path, const void* data, size_t size, mode_t mode) {
    const wxScopedCharBuffer fn = path.fn_str();
    if (!fn.data() || !*fn.data()) return false;
    std::string tmpl = std::string(fn.data()) + ".XXXXXX";
    const int fd = ::mkstemp(&tmpl[0]);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { ok = false; break; }
        p += n;
        left -= size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmpl.c_str(), fn.data()) != 0) ok = false;
    if (!ok) ::unlink(tmpl.c_str());
    return ok;
}

}  // namespace zfile
