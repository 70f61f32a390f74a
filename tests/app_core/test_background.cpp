// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "app/core/background.h"
#include "model/files/vendors.h"

// Checks where a user's picture lands on the desktop and which built-in picture a vendor id gets.
// Only a picture narrower than the area is centred: 800 - 400 leaves 400, so x is 200, while one
// 800 wide and 100 high starts at 0, 0 despite the free height.
TEST(DesktopBackground, UserPicturePlacement) {
    const struct { const char* what; int w, h, pw, ph, x, y; } rows[] = {
        {"narrower and lower: centred", 800, 600, 400, 200, 200, 200},
        {"odd margins truncate", 801, 601, 400, 200, 200, 200},
        {"narrower but taller: at the top", 800, 600, 400, 900, 200, 0},
        {"as wide: top left", 800, 600, 800, 100, 0, 0},
        {"wider: top left, cut", 800, 600, 1200, 300, 0, 0},
        {"wider and taller", 800, 600, 1200, 900, 0, 0},
    };
    for (const auto& r : rows) {
        const zbg::Placement p = zbg::UserPicturePlacement(r.w, r.h, r.pw, r.ph);
        EXPECT_EQ(p.x, r.x) << r.what;
        EXPECT_EQ(p.y, r.y) << r.what;
    }
}

TEST(DesktopBackground, BuiltinPictureByVendor) {
    EXPECT_EQ(zbg::BuiltinPictureFor(BuiltInVendorId()), zbg::BuiltinPicture::A);
    EXPECT_EQ(zbg::BuiltinPictureFor(PartnerVendorId(1)), zbg::BuiltinPicture::B);
    EXPECT_EQ(zbg::BuiltinPictureFor(PartnerVendorId(2)), zbg::BuiltinPicture::B);
    // Counts up past the three known ids, so the number tested matches none of them whatever their
    // values are.
    int other = 1;
    while (other == BuiltInVendorId() || other == PartnerVendorId(1) || other == PartnerVendorId(2)) ++other;
    EXPECT_EQ(zbg::BuiltinPictureFor(other), zbg::BuiltinPicture::None);
}
