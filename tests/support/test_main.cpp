// SPDX-License-Identifier: MIT
// Headless tests: wx's base library initialised, no display.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init;
    if (!init.IsOk()) return 2;
    wxLog::EnableLogging(false);
    return RUN_ALL_TESTS();
}
