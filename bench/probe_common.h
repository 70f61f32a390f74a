// SPDX-License-Identifier: MIT
// What the window probes share: waiting for a window's first paint and for its last, and running with GLib's
// slice cache off so that the heap in use counts every widget a window holds.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

namespace benchprobe {

// Runs the loop until it is told to end, or `ms` at the most.
inline void RunAtMost(wxGUIEventLoop& loop, int ms) {
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) {
        if (loop.IsRunning()) loop.ScheduleExit();
    });
    limit.StartOnce(ms);
    loop.Run();
    limit.Stop();
}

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
    RunAtMost(loop, 5000);
    window->Unbind(wxEVT_PAINT, mark);
    return painted;
}

// The paints of a window and of every window below it, those made later too, from the moment
// it is made: `Quiet` then waits until none has come for `quietMs` (bounded to 5 s), asleep in
// an event loop, and gives the time of the last one seen.
class PaintWatch : public wxEventFilter {
public:
    using Clock = std::chrono::steady_clock;
    explicit PaintWatch(wxWindow* top, int quietMs = 150) : m_top(top), m_quietMs(quietMs) {
        m_quiet.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_loop && m_loop->IsRunning()) m_loop->ScheduleExit();
        });
        wxEvtHandler::AddFilter(this);
    }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() != wxEVT_PAINT) return Event_Skip;
        for (auto* w = wxDynamicCast(e.GetEventObject(), wxWindow); w; w = w->GetParent()) {
            if (w != m_top) continue;
            m_last = Clock::now();
            ++m_paints;
            if (m_loop) m_quiet.StartOnce(m_quietMs);
            break;
        }
        return Event_Skip;
    }
    // The last paint once `quietMs` passed without one; `since` when none came.
    Clock::time_point Quiet(Clock::time_point since) {
        wxGUIEventLoop loop;
        m_loop = &loop;
        m_quiet.StartOnce(m_quietMs);
        RunAtMost(loop, 5000);
        m_quiet.Stop();
        m_loop = nullptr;
        return m_paints ? std::max(m_last, since) : since;
    }
    int Paints() const { return m_paints; }
    void Reset() { m_paints = 0; }

private:
    wxWindow* m_top;
    int m_quietMs;
    wxTimer m_quiet;
    wxGUIEventLoop* m_loop = nullptr;
    Clock::time_point m_last{};
    int m_paints = 0;
};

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
