// Pictures of the main frame's tool bar, of the device tree and the frame icon, drawn in code so
// the program carries no artwork of anyone else.
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>

namespace ToolbarArt {

constexpr int kToolPictures = 19;
constexpr int kTreePictures = 10;

// Tool picture 0..18 in the roles of the main frame's tool table, 32 x 32 with alpha.
wxBitmap ToolPicture(int index);
// Tree picture 0..9 (9 is blank), 16 x 16 with alpha.
wxBitmap TreePicture(int index);
wxIcon FrameIcon();

}  // namespace ToolbarArt
