// SPDX-License-Identifier: MIT
// What the firmware dialog tests under the display share: a click on one of its controls, and a
// modal run with a script acting inside it.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace fwrtest {

inline void Click(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(e);
}

// Calls `start`, which runs a dialog modally, with `script` queued to act inside that run; a
// guard ends a run that nothing ended within `seconds` with -1. `running` is the dialog then.
inline int RunWithin(const std::function<int()>& start, std::function<void()> script,
                     const std::function<wxDialog*()>& running, int seconds = 10) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxDialog* d = running(); d && d->IsModal()) d->EndModal(-1);
    });
    guard.StartOnce(seconds * 1000);
    wxTheApp->CallAfter(std::move(script));
    return start();
}

}  // namespace fwrtest
