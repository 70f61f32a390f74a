// SPDX-License-Identifier: MIT
// Settings of the stand-in daemon: command line, config file, and the per-user log-in
// file that the application reads as well.
#pragma once
#include <cstdint>
#include <string>
#include "loginfile/loginfile.h"

struct DaemonConfig : loginfile::Settings {
    bool verbose = false;
};

// The per-user file read when neither a config file nor a password is given:
// $XDG_CONFIG_HOME/zendal/vscpd.conf, else $HOME/.config/zendal/vscpd.conf.
std::string DefaultConfigPath();

// Reads the file with the reader the application and the simulator use.
bool ReadConfigFile(const std::string& path, DaemonConfig& config, std::string& error);

// Creates `path` (mode 0600, folders 0700) holding the user name and a new random
// password, which goes into `config`. Fails when the file exists.
bool CreateLoginFile(const std::string& path, DaemonConfig& config, std::string& error);

// Parses the command line into `config`; false with a message for bad arguments.
// `showHelp` is set for -h.
bool ParseCommandLine(int argc, char** argv, DaemonConfig& config, bool& showHelp, std::string& error);

using loginfile::ParseStrictNumber;
