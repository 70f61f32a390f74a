// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/node/heartbeat.h"

// The first byte is read as signed, so 0x80 gives -128. In the second, bit 0, bit 1 and the top
// three bits are separate fields: 0xA2 is 101 000 10, giving vendor 5, state set, boot clear.
TEST(Heartbeat, Decoders) {
    const struct { uint8_t b0, b1; int32_t type; bool boot, state; int32_t vendor; } cases[] = {
        {0xFF, 0xE3, -1, true, true, 7},
        {0x40, 0x20, 64, false, false, 1},
        {0x46, 0x1C, 70, false, false, 0},  // bits 2-4 belong to nothing decoded here
        {0x80, 0x41, -128, true, false, 2},
        {0x05, 0xA2, 5, false, true, 5},
    };
    for (const auto& c : cases) {
        // The third byte is filler that must not affect any result.
        const uint8_t d[3] = {c.b0, c.b1, 0x55};
        EXPECT_EQ(HeartbeatTypeByte(d), c.type) << int(c.b0);
        EXPECT_EQ(HeartbeatBit0(d), c.boot) << int(c.b1);
        EXPECT_EQ(HeartbeatBit1(d), c.state) << int(c.b1);
        EXPECT_EQ(HeartbeatVendorId(d), c.vendor) << int(c.b1);
    }
}
