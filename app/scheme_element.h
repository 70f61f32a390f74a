// SPDX-License-Identifier: MIT
// The colour element a device window paints with.
#pragma once
#include "app/colours.h"

class wxWindow;

// From the settings of the main frame the window lives in, the factory scheme when there is none.
const CElement_colour& SchemeElement(const wxWindow* window, int index);
