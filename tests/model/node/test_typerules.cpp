// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/node/typerules.h"

TEST(DeviceTypeCodes, LinkCompatible) {
    // Equal types link, even unknown ones such as -7. Different ones link only within a family: 0
    // and 5 do, 6 and 9 do, but the neighbours 5 and 6 do not. 0x80000002 differs from 2 only in
    // the sign bit, which must count.
    const struct { int32_t a, b; bool linked; } cases[] = {
        {2, 5, true},    {0, 5, true},    {6, 9, true},    {70, 72, true},  {64, 64, true},  {-7, -7, true},
        {5, 6, false},   {64, 65, false}, {69, 70, false}, {9, 10, false},  {72, 73, false},
        {-1, 0, false},  {0, -1, false},  {int32_t(0x80000002), 2, false},  {260, 260, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AreLinkCompatibleTypes(c.a, c.b), c.linked) << c.a << "," << c.b;
        // The order of the arguments must not matter.
        EXPECT_EQ(AreLinkCompatibleTypes(c.b, c.a), c.linked) << c.b << "," << c.a;
    }
}

TEST(DeviceTypeCodes, SupportedAndKind) {
    // Kind 1 is the answer for unknown codes, while 260 has kind 4 although it is not supported.
    // 256 + 64 would pass for 64 if the code were cut to its low byte.
    const struct { int32_t type; bool supported; int32_t kind; } cases[] = {
        {-1, false, 1}, {0, true, 2},    {9, true, 2},    {10, false, 1},  {31, false, 1},
        {32, true, 2},  {43, true, 2},   {44, false, 1},  {55, false, 1},  {56, true, 2},
        {57, false, 1}, {63, false, 1},  {64, true, 3},   {65, true, 3},   {66, false, 1},
        {69, false, 1}, {70, true, 3},   {72, true, 3},   {73, false, 1},  {260, false, 4},
        {-200, false, 1}, {256 + 64, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSupportedDeviceType(c.type), c.supported) << c.type;
        EXPECT_EQ(DeviceKindOfType(c.type), c.kind) << c.type;
    }
}

TEST(SampleRate, LoudspeakersRunAt96kEveryOtherTypeAt48k) {
    const struct { int32_t type; double rate; } cases[] = {
        {0, 96000}, {9, 96000}, {10, 48000}, {31, 48000}, {32, 96000}, {43, 96000},
        {44, 48000}, {55, 48000}, {56, 96000}, {57, 48000}, {64, 48000}, {-1, 48000},
    };
    // Both rates are whole numbers that a double holds exactly, so comparing for equality is
    // sound.
    for (const auto& c : cases) EXPECT_EQ(SampleRateOfType(c.type), c.rate) << c.type;
}
