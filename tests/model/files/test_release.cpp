// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/files/release.h"

// Pins the release number, 20303, and its display text, 2.3.3.
TEST(ReleaseTexts, Numbers) {
    EXPECT_EQ(GetDataFileRelease(), 20303);
    EXPECT_EQ(FormatReleaseText(), wxString("2.3.3"));
}
