// SPDX-License-Identifier: MIT
// A window's live-data refreshes, folded into one per paint interval (see app/core/paint_fold.h).
#pragma once
#include <functional>
#include <string>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include "app/core/paint_fold.h"

class PaintFolder : public wxEvtHandler {
public:
    using Refresh = std::function<void(const std::string& kind)>;
    explicit PaintFolder(Refresh refresh, int intervalMs = zpaint::kPaintIntervalMs);
    ~PaintFolder() override;
    void Post(const std::string& kind);
    // What is still pending, refreshed now (a window about to close or a test).
    void Flush();
    // Nothing pending is refreshed any more.
    void Drop();

private:
    void OnTimer(wxTimerEvent&);

    Refresh m_refresh;
    zpaint::Fold m_fold;
    wxTimer m_timer;
    wxStopWatch m_clock;
};
