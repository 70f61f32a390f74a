// SPDX-License-Identifier: MIT
// The desktop's built-in pictures, drawn in code: 450 x 200 with transparency, tiled over the
// desktop colour.
#pragma once
#include <wx/bitmap.h>
#include "app/core/background.h"

namespace DesktopArt {

constexpr int kWidth = 450;
constexpr int kHeight = 200;

// An invalid bitmap for BuiltinPicture::None.
wxBitmap Picture(zbg::BuiltinPicture which);

}  // namespace DesktopArt
