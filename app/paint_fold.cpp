// SPDX-License-Identifier: MIT
#include "app/paint_fold.h"

#include <algorithm>

PaintFolder::PaintFolder(Refresh refresh, int intervalMs)
    : m_refresh(std::move(refresh)), m_fold(intervalMs), m_timer(this) {
    Bind(wxEVT_TIMER, &PaintFolder::OnTimer, this);
}

PaintFolder::~PaintFolder() { m_timer.Stop(); }

void PaintFolder::Post(const std::string& kind) {
    const int delay = m_fold.Note(kind, m_clock.TimeInMicro().GetValue() / 1000);
    // A zero delay still waits for the event loop: requests arriving together fold as well.
    if (delay >= 0) m_timer.StartOnce(std::max(1, delay));
}

void PaintFolder::Flush() {
    m_timer.Stop();
    for (const std::string& kind : m_fold.Take(m_clock.TimeInMicro().GetValue() / 1000)) m_refresh(kind);
}

void PaintFolder::Drop() {
    m_timer.Stop();
    m_fold.Take(m_clock.TimeInMicro().GetValue() / 1000);
}

void PaintFolder::OnTimer(wxTimerEvent&) { Flush(); }
