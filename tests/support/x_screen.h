// What the X server shows in `area` (screen coordinates; empty: the whole screen), read from the
// server itself: the toolkit's own screen copy can lag behind what it painted.
#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>

wxImage GrabServerScreen(wxRect area);
