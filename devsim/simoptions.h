// SPDX-License-Identifier: MIT
// Command line and device list of the simulator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

struct DeviceChoice {
    int id = 0;
    int type = 0;
    std::string name;   // the device's configuration name; empty: the template's
    int group = -1;     // 0..32; -1: the template's (0)
    int access = -1;    // access level 0..3; -1: the template's (0)
};

struct SimOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 9598;
    wxString user;
    wxString password;
    bool havePassword = false;
    std::string loginFile;  // empty: the application's own log-in file
    int vendorId = -1;      // -1: the build's vendor id
    bool verbose = false;
    bool help = false;
    bool listTypes = false;
    std::vector<DeviceChoice> devices;
};

std::string UsageText();

// "ID:TYPE" or "FIRST-LAST:TYPE", then settings ",KEY=VALUE": name (up to 12 characters),
// group (0..32), access (access level 0..3).
// TYPE is a device-type number or model name.
bool ParseDeviceChoice(const std::string& text, std::vector<DeviceChoice>& out, std::string& error);
// One device a line ("ID:TYPE" or "ID TYPE"); "#" starts a comment.
bool ReadDeviceFile(const std::string& path, std::vector<DeviceChoice>& out, std::string& error);
// Fills `options`; refuses unknown options, bad numbers, unplayable types and a node id
// given twice. The log-in itself is read by ResolveLogin.
bool ParseOptions(int argc, char** argv, SimOptions& options, std::string& error);
// User and password from -P, else from the log-in file (given or the application's).
bool ResolveLogin(SimOptions& options, std::string& error);
