// SPDX-License-Identifier: MIT
// Start-up probes: at the first idle event with the top window shown, prints the milliseconds
// since the launch time the runner put into ZENDAL_LAUNCH_NS (steady clock, nanoseconds) and
// ends the process at once; what comes after start-up is not measured.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
#include <wx/app.h>
#include <wx/window.h>

inline void ReportFirstIdle(wxApp& app) {
    app.Bind(wxEVT_IDLE, [&app](wxIdleEvent& e) {
        e.Skip();
        wxWindow* top = app.GetTopWindow();
        if (!top || !top->IsShown()) return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* launch = std::getenv("ZENDAL_LAUNCH_NS");
        const double ns = double(now.tv_sec) * 1e9 + double(now.tv_nsec) - (launch ? std::atof(launch) : 0.0);
        std::printf("first_idle_ms %.3f\n", ns / 1e6);
        std::fflush(stdout);
        _exit(0);
    });
}
