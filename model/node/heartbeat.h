// SPDX-License-Identifier: MIT
// The device type and flags a heartbeat event carries.
#pragma once
#include <cstdint>

// Heartbeat data: byte 0 the device type, byte 1 the flags.
int32_t HeartbeatTypeByte(const uint8_t* data);
bool HeartbeatBit0(const uint8_t* data);  // boot mode
bool HeartbeatBit1(const uint8_t* data);  // state data present
int32_t HeartbeatVendorId(const uint8_t* data);
