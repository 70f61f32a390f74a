// SPDX-License-Identifier: MIT
// The process-wide state the main frame and its windows work on. The application object owns
// it; window tests point it at their own copies.
#pragma once
#include <cstdint>
#include <functional>
#include <wx/string.h>

class COptions;
class CSettings;

struct FrameState {
    uint8_t* online = nullptr;      // 1 in network mode
    COptions* options = nullptr;
    CSettings* settings = nullptr;
    int32_t* daemonPid = nullptr;   // the daemon this program started; 0 when none
    int32_t vendorId = 0;
    wxString daemonPath;            // the daemon executable; empty: "vscpd" beside the program
    int daemonPort = -1;            // testing aid: the port the daemon is told to take (0: any
                                    // free one); -1: its own setting
    // Writes the settings and options files that changed; the files that could not be written and
    // were not told of before, "PATH: REASON" one a line. Unset: nothing is written.
    std::function<wxString()> writeChangedFiles;

    bool IsOnline() const { return online && *online != 0; }
};
