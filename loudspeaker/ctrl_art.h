// The loudspeaker windows' own pictures, drawn in code: the control and page buttons (46 x 24)
// and the 16 x 16 frame icon.
#pragma once
#include <wx/bitmap.h>
#include <wx/string.h>
#include "widgets/art.h"

namespace LoudspeakerArt {

constexpr int kButtonWidth = 46;
constexpr int kButtonHeight = 24;

// Light keys with dark labels; `lit` fills the pressed key.
ZwxArt::ButtonLooks ControlButton(const wxColour& lit);
// The edit pages' keys: dark blue with white labels, lit light when pressed (dark labels).
ZwxArt::ButtonLooks PageButton();
// The frame icon by its resource name ("User/frame16.xpm"); invalid for any other name.
wxBitmap FrameIcon(const wxString& name);

}  // namespace LoudspeakerArt
