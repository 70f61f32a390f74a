// SPDX-License-Identifier: MIT
// The option radios of a plot as its tests reach them: by the id each button's event carries,
// within the group window that draws them.
#pragma once
#include <wx/event.h>
#include <wx/window.h>

#include "widgets/zwxradio.h"

// Whether the button of `id` in a group below `parent` is selected (false: no such).
inline bool RadioChecked(const wxWindow* parent, int id) {
    const zwxRadioGroup* g = zwxRadioGroup::Holding(parent, id);
    return g && g->IsChecked(id);
}

// The button of `id` selected and its event sent from its group, as a click on it does; false
// when no group below `parent` has it.
inline bool ChooseRadio(wxWindow* parent, int id) {
    zwxRadioGroup* g = zwxRadioGroup::Holding(parent, id);
    if (!g) return false;
    g->Select(id);
    wxCommandEvent e(wxEVT_RADIOBUTTON, id);
    e.SetEventObject(g);
    e.SetInt(1);
    g->GetEventHandler()->ProcessEvent(e);
    return true;
}
