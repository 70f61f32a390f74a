// SPDX-License-Identifier: MIT
#include "app/core/background.h"

#include "model/files/vendors.h"

namespace zbg {

// Computes the top left corner for a user picture and picks the built-in picture by vendor id.
// Width alone decides between centring and cutting.
Placement UserPicturePlacement(int desktopWidth, int desktopHeight, int pictureWidth, int pictureHeight) {
    Placement p;
    if (pictureWidth >= desktopWidth) return p;
    p.x = (desktopWidth - pictureWidth) / 2;
    p.y = (desktopHeight - pictureHeight) / 2;
    if (p.x < 0) p.x = 0;
    // A 400 by 700 picture on an 800 by 600 desktop gives x 200 and y -50, raised to 0.
    if (p.y < 0) p.y = 0;
    return p;
}

BuiltinPicture BuiltinPictureFor(int32_t vendorId) {
    if (vendorId == BuiltInVendorId()) return BuiltinPicture::A;
    if (vendorId == PartnerVendorId(1) || vendorId == PartnerVendorId(2)) return BuiltinPicture::B;
    return BuiltinPicture::None;
}

}  // namespace zbg
