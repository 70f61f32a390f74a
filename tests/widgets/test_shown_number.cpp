// SPDX-License-Identifier: MIT
// The number a screen reader is told a field holds, read from the text the field shows.
#include <gtest/gtest.h>
#include "widgets/access.h"

TEST(ShownNumber, ReadsTheLeadingNumberInTheUnitShown) {
    const struct {
        const char* shown;
        double number;
    } cases[] = {
        {"1000 Hz", 1000},    {"1.25 kHz", 1250}, {"+0.0 dB", 0},     {"-3.5 dB", -3.5},   {"1.41 (Q)", 1.41},
        {"6.0 dB/oct", 6},    {"0,5 ms", 0.5},    {"  12 mm", 12},    {"20kHz", 20000},    {"Off", 0},
        {"", 0},              {"-", 0},           {"2 k", 2},         {"21°C", 21},        {"-22.0°F", -22},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(zwxaccess::ShownNumber(wxString::FromUTF8(c.shown)), c.number) << c.shown;
}
