// SPDX-License-Identifier: MIT
#include "loginfile/loginfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace loginfile {

// Reads, checks and creates the daemon's log-in file. Read splits each line and passes key and
// value through Set, the same gate that command-line settings use, so a value is judged alike from
// either source. Create makes a random password and writes a file that Read accepts, while
// DefaultPath says where that file belongs. Results reach the caller's variables only on success;
// on failure they keep their former content and `error` explains why.
const char* const kBlanks = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

namespace {
// Creates each parent in turn: for "/a/b/c.conf" it makes "/a" and then "/a/b", and leaves the
// last part alone because no slash follows it. The search starts at 1 to skip the root slash. An
// existing folder is accepted with the mode it has, and on failure errno is left for Create's
// message.
bool MakeFolders(const std::string& path) {
    for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
        const std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}
}  // namespace

// Leading zeros stay decimal, so "010" is 10, and signs are refused. A bare "0x" fails too: it is
// too short for the prefix test, and "x" is no decimal digit.
bool ParseStrictNumber(const std::string& text, unsigned long long max, unsigned long long& value) {
    const std::string t = Trim(text);
    size_t i = 0;
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i >= t.size()) return false;
    unsigned long long v = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * unsigned(base) + unsigned(d);
        // Testing after every digit keeps `v` small before the next multiplication, so long input
        // cannot wrap round to a valid number. With a limit of 65535, "70000" reaches 7000 and is
        // refused at the next digit.
        if (v > max) return false;
    }
    value = v;
    return true;
}

// Each number is range-checked before it is narrowed to its field, and a refused value leaves `s`
// as it was.
bool Set(const std::string& key, const std::string& value, Settings& s, std::string& error) {
    unsigned long long n = 0;
    // A CR or LF inside a value would end the daemon's command line early.
    if (value.find_first_of("\r\n") != std::string::npos) {
        error = "line break inside a value";
        return false;
    }
    if (key == "user") {
        s.user = value;
    } else if (key == "password") {
        if (value.empty()) {
            error = "empty password";
            return false;
        }
        s.password = value;
        s.havePassword = true;
    } else if (key == "address") {
        s.address = value;
    } else if (key == "port") {
        if (!ParseStrictNumber(value, 65535, n)) {  // 0: any free port, shown at start
            error = "bad port: " + value;
            return false;
        }
        s.port = uint16_t(n);
    } else if (key == "queue") {
        // The parser has no lower bound, so zero is excluded separately here and for the time-out.
        if (!ParseStrictNumber(value, 1000000, n) || n == 0) {
            error = "bad queue size: " + value;
            return false;
        }
        s.queueLimit = size_t(n);
    } else if (key == "login_timeout") {
        if (!ParseStrictNumber(value, 3600, n) || n == 0) {
            error = "bad log-in time-out: " + value;
            return false;
        }
        s.loginTimeoutSeconds = unsigned(n);
    } else {
        error = "unknown setting: " + key;
        return false;
    }
    return true;
}

bool Read(const std::string& path, Settings& s, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Works on a copy, so a bad line halfway through leaves `s` untouched. As the copy starts from
    // `s`, keys absent from the file keep the values the caller had.
    Settings read = s;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        // "#" starts a comment only at the beginning of a line; in "password = a#b" it belongs to
        // the password.
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            error = where + "expected key = value";
            return false;
        }
        // Split at the first "=", so "password = a=b" yields "a=b". A repeated key takes its last
        // value.
        if (!Set(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), read, error)) {
            error = where + error;
            return false;
        }
    }
    s = read;
    return true;
}

bool Create(const std::string& path, const std::string& user, std::string& password, std::string& error) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // sizeof also counts the terminating zero, hence the minus one: 57 characters. 256 % 57 is 28,
    // so the filter below drops bytes from 228 up, and each character is reached by exactly four
    // byte values.
    constexpr unsigned kAlphabet = sizeof alphabet - 1;
    std::string made;
    const int rfd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    while (rfd >= 0 && made.size() < 24) {
        unsigned char random[32];
        if (read(rfd, random, sizeof random) != ssize_t(sizeof random)) break;
        // Bytes past the last whole multiple of the alphabet would favour its start.
        for (unsigned char r : random)
            if (r < 256 - 256 % kAlphabet && made.size() < 24) made += alphabet[r % kAlphabet];
    }
    if (rfd >= 0) close(rfd);
    // Also catches a failed open or a short read, both of which leave the password incomplete.
    if (made.size() < 24) {
        error = "no random source";
        return false;
    }
    if (!MakeFolders(path)) {
        error = "cannot create the folder of " + path + ": " + std::strerror(errno);
        return false;
    }
    // O_EXCL makes the existence test and the creation one step, so of two processes starting
    // together one creates the file and the other gets an error.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = "# Log-in of the local VSCP daemon, shared with the application.\nuser = " + user +
                             "\npassword = " + made + "\n";
    const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    // Checked as well, because a write error may be reported only at close.
    const bool closed = close(fd) == 0;
    if (!ok || !closed) {
        // A partial file must go: O_EXCL would make the next attempt fail on it.
        unlink(path.c_str());
        error = "cannot write " + path;
        return false;
    }
    password = made;
    return true;
}

// A relative or empty XDG_CONFIG_HOME is ignored and HOME is tried next.
std::string DefaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/zendal/vscpd.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/zendal/vscpd.conf";
    return std::string();
}

}  // namespace loginfile
