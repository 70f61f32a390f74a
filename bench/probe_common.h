// SPDX-License-Identifier: MIT
// What the window probes share: waiting for a window's first paint, and running with GLib's
// slice cache off so that the heap in use counts every widget a window holds.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace benchprobe {

// Until the window has painted once (bounded to 5 s), asleep in an event loop as the program
// waits for its events: a probe that spun here would take the processor from an X server that
// shares it. GTK's frame that painted it is complete when this returns, the window's children
// drawn too.
inline bool PaintedOnce(wxWindow* window) {
    bool painted = false;
    wxGUIEventLoop loop;
    auto mark = [&painted, &loop](wxPaintEvent& e) {
        e.Skip();
        if (painted) return;
        painted = true;
        if (loop.IsRunning()) loop.ScheduleExit();
    };
    window->Bind(wxEVT_PAINT, mark);
    window->Refresh();
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) {
        if (loop.IsRunning()) loop.ScheduleExit();
    });
    limit.StartOnce(5000);
    loop.Run();
    limit.Stop();
    window->Unbind(wxEVT_PAINT, mark);
    return painted;
}

// With the slice cache on, widgets come from slices an earlier window freed, which malloc counts
// as in use all along. GLib reads the setting once, at its first slice, so the process starts
// itself again with it set, before anything took one. False when it could not.
inline bool SliceCacheOff(char** argv) {
    const char* slice = std::getenv("G_SLICE");
    if (slice && std::strcmp(slice, "always-malloc") == 0) return true;
    setenv("G_SLICE", "always-malloc", 1);
    execv("/proc/self/exe", argv);
    std::perror("execv");
    return false;
}

}  // namespace benchprobe
