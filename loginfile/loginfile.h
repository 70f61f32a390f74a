// SPDX-License-Identifier: MIT
// The log-in file of the local daemon: lines "key = value" ("#" starts a comment) with the
// keys user, password, address, port, queue and login_timeout. The daemon, the application
// and the simulator all read it here, so they take and refuse the same files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace loginfile {

// What is trimmed around keys and values, and what the client strips before USER and PASS:
// every C-locale blank, so no reader keeps a character another drops.
extern const char* const kBlanks;
std::string Trim(const std::string& s);

struct Settings {
    std::string user = "user";
    std::string password;
    bool havePassword = false;
    std::string address = "127.0.0.1";
    uint16_t port = 9598;
    size_t queueLimit = 1024;
    unsigned loginTimeoutSeconds = 30;
};

// One setting, from the file or the daemon's command line; false with a message for an
// unknown key or a bad value.
bool Set(const std::string& key, const std::string& value, Settings& s, std::string& error);

// Every line of the file into `s`; false with "PATH:LINE: what" at the first bad line.
bool Read(const std::string& path, Settings& s, std::string& error);

// Creates `path` (folders 0700, file 0600; never over an existing file) with `user` and a new
// random password, which it returns in `password`.
bool Create(const std::string& path, const std::string& user, std::string& password, std::string& error);

// $XDG_CONFIG_HOME/zendal/vscpd.conf, else $HOME/.config/zendal/vscpd.conf; empty when
// neither is set.
std::string DefaultPath();

// Whole decimal (or 0x hexadecimal) number no larger than `max`.
bool ParseStrictNumber(const std::string& token, unsigned long long max, unsigned long long& value);

}  // namespace loginfile
