// SPDX-License-Identifier: MIT
#include "model/node/heartbeat.h"

// Decodes the two heartbeat bytes. The type byte is read as signed, so 0xFF gives -1.
int32_t HeartbeatTypeByte(const uint8_t* d) { return int32_t(int8_t(d[0])); }
bool HeartbeatBit0(const uint8_t* d) { return (d[1] & 0x01) != 0; }
bool HeartbeatBit1(const uint8_t* d) { return (d[1] & 0x02) != 0; }
// The top three bits, 0..7: 0xA0 gives 5.
int32_t HeartbeatVendorId(const uint8_t* d) { return (d[1] >> 5) & 0x07; }
