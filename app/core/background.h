// SPDX-License-Identifier: MIT
// Where the desktop's pictures go: a user picture placed on the desktop colour, or the built-in
// picture of the installed vendor tiled over it.
#pragma once
#include <cstdint>

namespace zbg {

struct Placement {
    int x = 0;
    int y = 0;
};

// A picture narrower than the desktop is centred (raised to the top or left edge where it is
// larger); one at least as wide is drawn from the top left corner and cut.
Placement UserPicturePlacement(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight);

enum class BuiltinPicture { None, A, B };
// A for the built-in vendor record's id, B for either partner edition, none for the rest.
BuiltinPicture BuiltinPictureFor(int32_t vendorId);

}  // namespace zbg
