// SPDX-License-Identifier: MIT
// A control panel's button takes its computed look; shared by every family's control panel.
#pragma once
#include "panels/core/ctrlparts.h"

class zwxButton;

// Label, shown and enabled state; a button of a disabled panel stays greyed. The toggle state
// is the caller's business.
void ApplyButtonView(zwxButton* button, const panelcore::ButtonView& look, bool panelEnabled);
// The toggle state, and whether the unit has yet to confirm it.
void ShowKeyState(zwxButton* key, const panelcore::ButtonView& look);
