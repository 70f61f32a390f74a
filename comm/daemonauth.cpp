#include "comm/daemonauth.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Bytes(const wxString& text) {
    const wxScopedCharBuffer b = text.mb_str(wxConvISO8859_1);
    return std::string(b.data(), b.length());
}

wxString Text(const std::string& bytes) { return wxString(bytes.data(), wxConvISO8859_1, bytes.size()); }

bool MakeFolders(const std::string& path) {
    for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
        const std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}
}  // namespace

wxString DefaultDaemonLoginPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return Text(std::string(xdg) + "/zendal/vscpd.conf");
    const char* home = std::getenv("HOME");
    if (home && *home) return Text(std::string(home) + "/.config/zendal/vscpd.conf");
    return wxString();
}

bool IsUsableLoginText(const wxString& text) {
    return !text.empty() && text.find('\r') == wxString::npos && text.find('\n') == wxString::npos;
}

bool ReadDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    std::ifstream in(Bytes(path), std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    DaemonLogin read;
    read.password.clear();
    bool havePassword = false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A CR inside a value would end the daemon's command line early.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        const wxString where = wxString::Format("%s:%d: ", path, number);
        if (eq == std::string::npos) {
            error = where + "expected key = value";
            return false;
        }
        const std::string key = Trim(t.substr(0, eq));
        const std::string value = Trim(t.substr(eq + 1));
        if (value.find('\r') != std::string::npos) {
            error = where + "line break inside a value";
            return false;
        }
        if (key == "user") {
            read.user = Text(value);
        } else if (key == "password") {
            read.password = Text(value);
            havePassword = true;
        } else if (key != "address" && key != "port" && key != "queue") {
            // The daemon refuses keys it does not know: so does the application.
            error = where + "unknown setting: " + Text(key);
            return false;
        }
    }
    if (!havePassword || !IsUsableLoginText(read.password)) {
        error = path + ": no usable password";
        return false;
    }
    if (!IsUsableLoginText(read.user)) {
        error = path + ": no usable user";
        return false;
    }
    login = read;
    return true;
}

bool CreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr unsigned kAlphabet = sizeof alphabet - 1;
    std::string password;
    const int rfd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (rfd < 0) {
        error = "no random source";
        return false;
    }
    while (password.size() < 24) {
        unsigned char r[32];
        if (read(rfd, r, sizeof r) != ssize_t(sizeof r)) {
            close(rfd);
            error = "no random source";
            return false;
        }
        // Bytes beyond the last whole multiple of the alphabet would favour its start.
        for (unsigned char b : r)
            if (b < 256 - 256 % kAlphabet && password.size() < 24) password += alphabet[b % kAlphabet];
    }
    close(rfd);
    const std::string file = Bytes(path);
    if (!MakeFolders(file)) {
        error = "cannot create the folder of " + path;
        return false;
    }
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path + ": " + wxString(std::strerror(errno));
        return false;
    }
    const std::string user = "user";
    const std::string text = "# Log-in of the local VSCP daemon, shared with the application.\nuser = " + user +
                             "\npassword = " + password + "\n";
    const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    const bool closed = close(fd) == 0;
    if (!ok || !closed) {
        unlink(file.c_str());
        error = "cannot write " + path;
        return false;
    }
    login.user = Text(user);
    login.password = Text(password);
    return true;
}

bool LoadOrCreateDaemonLogin(const wxString& path, DaemonLogin& login, wxString& error) {
    if (access(Bytes(path).c_str(), F_OK) != 0) {
        DaemonLogin made;
        if (CreateDaemonLogin(path, made, error)) {
            login = made;
            return true;
        }
        // Another process (the daemon) may have made it meanwhile.
        if (access(Bytes(path).c_str(), F_OK) != 0) return false;
    }
    return ReadDaemonLogin(path, login, error);
}
