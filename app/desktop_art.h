// SPDX-License-Identifier: MIT
// The desktop's built-in pictures, drawn by the build (tools/art): 450 x 200 with transparency,
// tiled over the desktop colour.
#pragma once
#include <wx/bitmap.h>
#include "app/core/background.h"
#include "app/core/frame_pictures.h"

namespace DesktopArt {

constexpr int kWidth = FramePictures::kDesktopWidth;
constexpr int kHeight = FramePictures::kDesktopHeight;

// An invalid bitmap for BuiltinPicture::None.
wxBitmap Picture(zbg::BuiltinPicture which);

}  // namespace DesktopArt
