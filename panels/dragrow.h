// SPDX-License-Identifier: MIT
// What the panels of the plot's rows (equaliser bands, crossover filters) share for a drag on a
// row's handle: a step is stored, drawn by the page, written, and then heard as the row's change.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "panels/blockpanel.h"

class wxTimer;
class wxTimerEvent;

// The extra long of a row's change event when its page has already drawn the change.
constexpr long kRowChangeDrawn = 1;

class DragRowPanel : public BlockPanel {
protected:
    // `dragged` goes up with the row's index when a step has changed its values, before they are
    // written: the page draws the row from them. `change` is the row's change event.
    DragRowPanel(wxEventType dragged, wxEventType change);
    ~DragRowPanel() override;

    // A plot drag's step on row `row`: the row takes it (`take` answers the keyword to post), the
    // page draws it, the row writes what changed, then the page hears the keyword marked kRowChangeDrawn
    // (its ganged copies follow the row's own writes). A step that changes no value (the pointer
    // moved less than a step) sends and posts nothing: online each write waits for the unit's
    // echo. `show` puts the new values in the row's fields (ShowDragged).
    void DragStep(int row, const std::function<wxString()>& take, std::function<void()> show);
    // The rows' writes; while a drag step is taken they are stored and held, and a write of the
    // value already held is left out.
    void SendRowWrite(CBaseData& param, int32_t value);

private:
    // A drag's new values: shown at once when none were within the last paint interval,
    // otherwise once at its end. The plot follows the pointer at once; redrawing the native
    // fields at every motion is what held it back.
    void ShowDragged(std::function<void()> show);
    void OnDragShow(wxTimerEvent&);

    wxEventType m_dragged, m_change;
    std::unique_ptr<wxTimer> m_dragTimer;
    bool m_dragDue = false;
    std::function<void()> m_dragShow;
    bool m_dragStep = false;             // a drag step is being taken
    std::vector<CBaseData*> m_dragHeld;  // ... and what it changed, to be sent
};
