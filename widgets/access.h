// What assistive technology reads of the controls the program draws: a role, a name (the
// caption the user reads beside or above the control), a state.
#pragma once
#include <wx/string.h>

#include "platform/native.h"

class wxWindow;

namespace zwxaccess {

// The caption a user reads as the control's: the nearest caption (drawn or a label) ending
// left of it on its line, else the nearest above it across its width; empty when none is near.
wxString CaptionNear(const wxWindow& control);

// `control` tells its role, name and state as `describe` gives them; native controls that
// nothing names take their caption's name from then on.
void Describe(wxWindow* control, native::DescribeFn describe);

}  // namespace zwxaccess
