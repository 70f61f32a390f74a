// SPDX-License-Identifier: MIT
#include "panels/ctrl_buttons.h"
#include "widgets/zwxbutton.h"

// Applies a computed look to a button, touching its enabled state only when the wanted state
// differs from either of its two readings; ShowKeyState sets the toggle and unconfirmed state
// separately.
void ApplyButtonView(zwxButton* button, const panelcore::ButtonView& look, bool panelEnabled) {
    button->SetButtonLabel(look.label);
    button->Show(look.shown);
    const bool enabled = look.enabled && panelEnabled;
    if (enabled != button->IsButtonEnabled() || enabled != button->IsThisEnabled()) {
        if (enabled) button->Enable(true);
        else button->DisableButton();
    }
}

void ShowKeyState(zwxButton* key, const panelcore::ButtonView& look) {
    key->SetValue(look.pressed);
    key->SetUnconfirmed(look.unconfirmed);
}
