#include "config.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool MakeFolders(const std::string& path) {
    for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
        const std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool SetOption(const std::string& key, const std::string& value, DaemonConfig& config, std::string& error) {
    unsigned long long n = 0;
    if (key == "user") {
        config.user = value;
    } else if (key == "password") {
        if (value.empty()) {
            error = "empty password";
            return false;
        }
        config.password = value;
        config.havePassword = true;
    } else if (key == "address") {
        config.address = value;
    } else if (key == "port") {
        if (!ParseStrictNumber(value, 65535, n)) {  // 0: any free port, shown at start
            error = "bad port: " + value;
            return false;
        }
        config.port = uint16_t(n);
    } else if (key == "queue") {
        if (!ParseStrictNumber(value, 1000000, n) || n == 0) {
            error = "bad queue size: " + value;
            return false;
        }
        config.queueLimit = size_t(n);
    } else if (key == "login_timeout") {
        if (!ParseStrictNumber(value, 3600, n) || n == 0) {
            error = "bad log-in time-out: " + value;
            return false;
        }
        config.loginTimeoutSeconds = unsigned(n);
    } else {
        error = "unknown setting: " + key;
        return false;
    }
    return true;
}
}  // namespace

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
        if (v > max) return false;
    }
    value = v;
    return true;
}

std::string DefaultConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/zendal/vscpd.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/zendal/vscpd.conf";
    return std::string();
}

bool ReadConfigFile(const std::string& path, DaemonConfig& config, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected key = value";
            return false;
        }
        if (!SetOption(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), config, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

bool CreateLoginFile(const std::string& path, DaemonConfig& config, std::string& error) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    constexpr unsigned kAlphabet = sizeof alphabet - 1;
    std::string password;
    int rfd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    while (rfd >= 0 && password.size() < 24) {
        unsigned char random[32];
        if (read(rfd, random, sizeof random) != ssize_t(sizeof random)) break;
        // Bytes past the last whole multiple of the alphabet would favour its start.
        for (unsigned char r : random)
            if (r < 256 - 256 % kAlphabet && password.size() < 24) password += alphabet[r % kAlphabet];
    }
    if (rfd >= 0) close(rfd);
    if (password.size() < 24) {
        error = "no random source";
        return false;
    }
    if (!MakeFolders(path)) {
        error = "cannot create the folder of " + path;
        return false;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = "# Log-in of the local VSCP daemon, shared with the application.\nuser = " +
                             config.user + "\npassword = " + password + "\n";
    const bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    if (!ok) {
        unlink(path.c_str());
        error = "cannot write " + path;
        return false;
    }
    config.password = password;
    config.havePassword = true;
    return true;
}

bool ParseCommandLine(int argc, char** argv, DaemonConfig& config, bool& showHelp, std::string& error) {
    // Config file first, so that options given on the command line win over it.
    std::string configPath;
    bool passwordOption = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-c") {
            if (i + 1 >= argc) {
                error = "-c needs a file";
                return false;
            }
            configPath = argv[++i];
        } else if (a == "-P") {
            passwordOption = true;
        }
    }
    if (configPath.empty() && !passwordOption) {
        const std::string def = DefaultConfigPath();
        if (!def.empty() && access(def.c_str(), F_OK) == 0) configPath = def;
    }
    if (!configPath.empty() && !ReadConfigFile(configPath, config, error)) return false;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* key) -> bool {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            return SetOption(key, argv[++i], config, error);
        };
        if (a == "-w" || a == "-v") {
            if (a == "-v") config.verbose = true;
        } else if (a == "-h" || a == "--help") {
            showHelp = true;
        } else if (a == "-c") {
            ++i;
        } else if (a == "-a") {
            if (!value("address")) return false;
        } else if (a == "-p") {
            if (!value("port")) return false;
        } else if (a == "-u") {
            if (!value("user")) return false;
        } else if (a == "-P") {
            if (!value("password")) return false;
        } else if (a == "-q") {
            if (!value("queue")) return false;
        } else if (a == "-t") {
            if (!value("login_timeout")) return false;
        } else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}
