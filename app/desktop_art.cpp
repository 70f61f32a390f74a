// SPDX-License-Identifier: MIT
#include "app/desktop_art.h"
#include "app/core/frame_pictures.h"
#include "app/toolbar_art.h"

namespace DesktopArt {

// Unpacks a built-in desktop picture from its pixel data into a new bitmap; a choice without
// pixels falls to the default, an invalid bitmap.
wxBitmap Picture(zbg::BuiltinPicture which) {
    switch (which) {
        case zbg::BuiltinPicture::A: return ToolbarArt::FromPixels(FramePictures::kDesktopA);
        case zbg::BuiltinPicture::B: return ToolbarArt::FromPixels(FramePictures::kDesktopB);
        default: return wxBitmap();
    }
}

}  // namespace DesktopArt
