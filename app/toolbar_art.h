// SPDX-License-Identifier: MIT
// Pictures of the main frame's tool bar, of the device tree and the frame icon, drawn by the
// build (tools/art) so the program carries no artwork of anyone else and draws none as it starts.
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>
#include "app/core/frame_pictures.h"

namespace ToolbarArt {

constexpr int kToolPictures = FramePictures::kToolPictures;
constexpr int kTreePictures = FramePictures::kTreePictures;

// Tool picture 0..18 in the roles of the main frame's tool table, `size` x `size` with alpha:
// drawn at 16 and 32 pixels, other sizes scaled from the larger.
wxBitmap ToolPicture(int index, int size = 32);
// Tree picture 0..9 (9 is blank), `size` x `size` with alpha.
wxBitmap TreePicture(int index, int size = 16);
wxIcon FrameIcon();
// A bitmap of the build's pixels.
wxBitmap FromPixels(const FramePictures::Raw& raw);

}  // namespace ToolbarArt
