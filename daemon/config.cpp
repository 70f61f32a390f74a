// SPDX-License-Identifier: MIT
#include "config.h"

#include <unistd.h>

// An empty result means there is no default file; ParseCommandLine and main both test for that.
std::string DefaultConfigPath() { return loginfile::DefaultPath(); }

bool ReadConfigFile(const std::string& path, DaemonConfig& config, std::string& error) {
    return loginfile::Read(path, config, error);
}

// The password comes back through a local, so a failed Create leaves config.password and
// havePassword as they were.
bool CreateLoginFile(const std::string& path, DaemonConfig& config, std::string& error) {
    std::string password;
    if (!loginfile::Create(path, config.user, password, error)) return false;
    config.password = password;
    config.havePassword = true;
    return true;
}

bool ParseCommandLine(int argc, char** argv, DaemonConfig& config, bool& showHelp, std::string& error) {
    // Config file first, so that options given on the command line win over it.
    std::string configPath;
    bool passwordOption = false;
    // This pass acts only on -c and -P, and other arguments wait for the second loop. With several
    // -c the last path wins.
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
    // With -P alone the default file is not read at all, so its other settings do not apply
    // either. A default file that does not exist is no error.
    if (configPath.empty() && !passwordOption) {
        const std::string def = DefaultConfigPath();
        if (!def.empty() && access(def.c_str(), F_OK) == 0) configPath = def;
    }
    if (!configPath.empty() && !ReadConfigFile(configPath, config, error)) return false;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the outer loop past it: for "-p
        // 9600" at i = 1 it reads argv[2] and the loop goes on at 3.
        auto value = [&](const char* key) -> bool {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            return loginfile::Set(key, argv[++i], config, error);
        };
        if (a == "-w" || a == "-v") {
            if (a == "-v") config.verbose = true;
        } else if (a == "-h" || a == "--help") {
            showHelp = true;
        } else if (a == "-c") {
            // The file was read before this loop; only its path is stepped over.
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
