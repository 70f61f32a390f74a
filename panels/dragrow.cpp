// SPDX-License-Identifier: MIT
#include "panels/dragrow.h"

#include <algorithm>
#include <wx/timer.h>
#include "model/blocks/basedata.h"
#include "panels/core/valuecore.h"

namespace {

// The edit dialogs' paint interval.
constexpr auto kDragShow = std::chrono::milliseconds(33);
// A drag with no step for this long has the pointer at rest: what it changed is drawn at once.
constexpr auto kDragRest = std::chrono::milliseconds(50);

int RoundedMs(std::chrono::steady_clock::duration d) {
    return std::max(1, int(std::chrono::ceil<std::chrono::milliseconds>(d).count()));
}

}  // namespace

DragRowPanel::DragRowPanel(wxEventType dragged, wxEventType change)
    : m_dragged(dragged), m_change(change), m_dragTimer(std::make_unique<wxTimer>(this)) {
    Bind(wxEVT_TIMER, &DragRowPanel::OnDragRest, this, m_dragTimer->GetId());
}

DragRowPanel::~DragRowPanel() = default;

bool DragRowPanel::Stepping() const { return Now() - m_stepAt < kDragRest; }

void DragRowPanel::ShowPendingWrites() {
    if (!Stepping()) {
        ShowPendingNow();
        return;
    }
    m_pendingDue = true;
    if (!m_dragTimer->IsRunning()) m_dragTimer->StartOnce(RoundedMs(m_stepAt + kDragRest - Now()));
}

// Inside a step the values wait for the paint interval; at rest they are shown whenever due.
void DragRowPanel::ShowDue(bool resting) {
    const Clock::time_point now = Now();
    if (m_dragDue && (resting || now - m_shownAt >= kDragShow)) {
        m_dragDue = false;
        m_shownAt = now;
        m_dragShow();
    }
    if (m_pendingDue) {
        m_pendingDue = false;
        ShowPendingNow();
    }
    if (m_dragDue && !m_dragTimer->IsRunning()) m_dragTimer->StartOnce(RoundedMs(kDragRest));
}

void DragRowPanel::OnDragRest(wxTimerEvent&) {
    if (Stepping()) {
        m_dragTimer->StartOnce(RoundedMs(m_stepAt + kDragRest - Now()));
        return;
    }
    ShowDue(true);
}

void DragRowPanel::SendRowWrite(CBaseData& param, int32_t value) {
    if (!m_dragStep) {
        panelcore::StoreAndSend(m_node, param, value);
        return;
    }
    if (param.value == value) return;
    // Stored at once: the core reads what it wrote, and the page draws from it before the send.
    param.value = value;
    if (std::find(m_dragHeld.begin(), m_dragHeld.end(), &param) == m_dragHeld.end()) m_dragHeld.push_back(&param);
}

void DragRowPanel::DragStep(int row, const std::function<wxString()>& take, std::function<void()> show) {
    m_stepAt = Now();
    m_dragHeld.clear();
    m_dragStep = true;
    const wxString keyword = take();
    m_dragStep = false;
    // A wait for an echo serves queued events: the next step may be taken inside these sends.
    std::vector<CBaseData*> held;
    held.swap(m_dragHeld);
    if (held.empty()) {
        ShowDue(false);
        return;
    }
    if (!keyword.empty()) SendChange(m_dragged, row);
    for (CBaseData* param : held) panelcore::StoreAndSend(m_node, *param, param->value);
    if (!keyword.empty()) {
        m_dragShow = std::move(show);
        m_dragDue = true;
    }
    ShowDue(false);
    if (keyword.empty()) return;
    wxCommandEvent ev(m_change, GetId());
    ev.SetEventObject(this);
    ev.SetInt(row);
    ev.SetString(keyword);
    ev.SetExtraLong(kRowChangeDrawn);
    ProcessWindowEvent(ev);
}
