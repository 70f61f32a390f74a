// SPDX-License-Identifier: MIT
// Pictures of the main frame's tool bar, of the device tree and the frame icon, drawn in code so
// the program carries no artwork of anyone else.
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>

namespace ToolbarArt {

constexpr int kToolPictures = 19;
constexpr int kTreePictures = 10;

// Tool picture 0..18 in the roles of the main frame's tool table, `size` x `size` with alpha.
// Drawn at the size shown, once per picture and size in the process.
wxBitmap ToolPicture(int index, int size = 32);
// Tree picture 0..9 (9 is blank), `size` x `size` with alpha, drawn as the tool pictures are.
wxBitmap TreePicture(int index, int size = 16);
wxIcon FrameIcon();

}  // namespace ToolbarArt
