// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "widgets/fonts.h"

TEST(ZwxFontTest, NamedSansFacesAreTheDefaultSansFont) {
    const wxFont sans = ZwxFont(8);
    ASSERT_TRUE(sans.IsOk());
    EXPECT_EQ(sans.GetPointSize(), 8);
    for (const char* face : {"Tahoma", "Arial", "arial"}) {
        SCOPED_TRACE(face);
        const wxFont f = ZwxFont(8, face);
        EXPECT_EQ(f.GetFaceName(), sans.GetFaceName());
        EXPECT_EQ(f.GetPointSize(), 8);
    }
    const wxFont bold = ZwxFont(10, "Tahoma", wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetPointSize(), 10);
}
