// SPDX-License-Identifier: MIT
// What is measured or drawn once from the theme (radio looks, field sizes, drawn faces, dialog
// rooms) is measured again when the theme, its colours or the screen's resolution change.
#pragma once
#include <functional>

class wxWindow;

namespace zwxtheme {

// `forget` clears one such cache; it is called at each change, before the windows redraw.
// Registering watches the changes from then on.
void OnChange(std::function<void()> forget);

// Clears every registered cache now (what a change does).
void ForgetAll();

// `control`, whose best size the theme gives, measures itself again at each change and is
// drawn again.
void MeasureAgainOnChange(wxWindow& control);

}  // namespace zwxtheme
