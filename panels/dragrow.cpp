// SPDX-License-Identifier: MIT
#include "panels/dragrow.h"

#include <algorithm>
#include <wx/timer.h>
#include "model/blocks/basedata.h"
#include "panels/core/valuecore.h"

namespace {

// The edit dialogs' paint interval.
constexpr int kDragShowMs = 33;

}  // namespace

DragRowPanel::DragRowPanel(wxEventType dragged, wxEventType change)
    : m_dragged(dragged), m_change(change), m_dragTimer(std::make_unique<wxTimer>(this)) {
    Bind(wxEVT_TIMER, &DragRowPanel::OnDragShow, this, m_dragTimer->GetId());
}

DragRowPanel::~DragRowPanel() = default;

void DragRowPanel::ShowDragged(std::function<void()> show) {
    m_dragShow = std::move(show);
    if (m_dragTimer->IsRunning()) {
        m_dragDue = true;
        return;
    }
    m_dragDue = false;
    m_dragShow();
    m_dragTimer->StartOnce(kDragShowMs);
}

void DragRowPanel::OnDragShow(wxTimerEvent&) {
    if (!m_dragDue) return;
    m_dragDue = false;
    m_dragShow();
    m_dragTimer->StartOnce(kDragShowMs);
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
    m_dragHeld.clear();
    m_dragStep = true;
    const wxString keyword = take();
    m_dragStep = false;
    // A wait for an echo serves queued events: the next step may be taken inside these sends.
    std::vector<CBaseData*> held;
    held.swap(m_dragHeld);
    if (held.empty()) return;
    if (!keyword.empty()) SendChange(m_dragged, row);
    for (CBaseData* param : held) panelcore::StoreAndSend(m_node, *param, param->value);
    if (keyword.empty()) return;
    ShowDragged(std::move(show));
    wxCommandEvent ev(m_change, GetId());
    ev.SetEventObject(this);
    ev.SetInt(row);
    ev.SetString(keyword);
    ev.SetExtraLong(kRowChangeDrawn);
    ProcessWindowEvent(ev);
}
