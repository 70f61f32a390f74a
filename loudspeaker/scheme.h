// The colour element a loudspeaker window paints with: from the settings of the main frame the
// window lives in, the factory scheme when there is none.
#pragma once
#include "app/colours.h"

class wxWindow;

const CElement_colour& SchemeElement(const wxWindow* window, int index);
