// SPDX-License-Identifier: MIT
// Run-time control of the simulated devices: one text command per line, read from
// standard input. Faults are set per device ("all" for every device).
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "devsim/simdevice.h"

extern const char* const kControlHelp;

struct ControlResult {
    bool ok = false;
    bool quit = false;
    std::string reply;
};

ControlResult RunControl(const std::vector<std::unique_ptr<SimDevice>>& devices, const std::string& line,
                         SimClock::time_point now, Outbox& out);
