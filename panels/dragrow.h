// SPDX-License-Identifier: MIT
// What the panels of the plot's rows (equaliser bands, crossover filters) share for a drag on a
// row's handle: a step is stored, drawn by the page, written, and then heard as the row's change.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>
#include "panels/blockpanel.h"

class wxTimer;
class wxTimerEvent;

// The extra long of a row's change event when its page has already drawn the change.
constexpr long kRowChangeDrawn = 1;

class DragRowPanel : public BlockPanel {
public:
    // While a drag steps a row, the pending marks wait for the drag's next step or for the
    // pointer to rest (ShowDue).
    void ShowPendingWrites() final;
    // The time the rows go by (steady_clock's without one).
    void SetDragClock(std::function<std::chrono::steady_clock::time_point()> now) { m_now = std::move(now); }

protected:
    // `dragged` goes up with the row's index when a step has changed its values, before they are
    // written: the page draws the row from them. `change` is the row's change event.
    DragRowPanel(wxEventType dragged, wxEventType change);
    ~DragRowPanel() override;

    // A plot drag's step: the row takes it (`take` answers the keyword to post), the page draws
    // it, the row writes what changed, then the page hears the keyword marked kRowChangeDrawn
    // (its ganged copies follow the row's own writes). A step that changes no value (the pointer
    // moved less than a step) sends and posts nothing: online each write waits for the unit's
    // echo. `show` puts the new values in the row's fields (ShowDue).
    void DragStep(int row, const std::function<wxString()>& take, std::function<void()> show);
    // The rows' writes; while a drag step is taken they are stored and held, and a write of the
    // value already held is left out.
    void SendRowWrite(CBaseData& param, int32_t value);

    // The rows' fields marked unconfirmed while their parameters have writes on their way.
    virtual void ShowPendingNow() {}

private:
    using Clock = std::chrono::steady_clock;
    // What a drag changes in the row is drawn only inside a drag step, that is inside the motion
    // that asked for it, or once the pointer rests. GTK holds a motion for its window's next
    // frame, and a frame that a paint asked for between two motions (an echo's pending mark, a
    // timer's values) can be drawn before the motion is handed over: the handle then follows a
    // frame late. The values are shown at most once a paint interval: redrawing the fields at
    // every motion held the plot back.
    void ShowDue(bool resting);
    void OnDragRest(wxTimerEvent&);
    bool Stepping() const;
    Clock::time_point Now() const { return m_now ? m_now() : Clock::now(); }

    wxEventType m_dragged, m_change;
    std::unique_ptr<wxTimer> m_dragTimer;
    bool m_dragDue = false;     // new values not yet shown
    bool m_pendingDue = false;  // a pending mark changed while stepping
    std::function<void()> m_dragShow;
    Clock::time_point m_stepAt, m_shownAt;
    std::function<Clock::time_point()> m_now;
    bool m_dragStep = false;             // a drag step is being taken
    std::vector<CBaseData*> m_dragHeld;  // ... and what it changed, to be sent
};
