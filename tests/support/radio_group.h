// SPDX-License-Identifier: MIT
// The option radios of a plot as its tests reach them: by the id each button's event carries.
#pragma once
#include <wx/event.h>
#include <wx/window.h>

#include "widgets/zwxradiobutton.h"

// The drawn radio of `id` below `parent`, or null.
inline zwxRadioButton* RadioOf(const wxWindow* parent, int id) {
    for (wxWindow* w : parent->GetChildren()) {
        if (auto* b = dynamic_cast<zwxRadioButton*>(w); b && b->GetId() == id) return b;
        if (zwxRadioButton* below = RadioOf(w, id)) return below;
    }
    return nullptr;
}

// Whether the button of `id` below `parent` is selected (false: no such).
inline bool RadioChecked(const wxWindow* parent, int id) {
    const zwxRadioButton* b = RadioOf(parent, id);
    return b && b->GetValue();
}

// The button of `id` selected and its event sent from it, as a click on it does; false when no
// button below `parent` has it.
inline bool ChooseRadio(wxWindow* parent, int id) {
    zwxRadioButton* b = RadioOf(parent, id);
    if (!b) return false;
    b->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, id);
    e.SetEventObject(b);
    e.SetInt(1);
    b->GetEventHandler()->ProcessEvent(e);
    return true;
}
