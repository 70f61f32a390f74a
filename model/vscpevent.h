// SPDX-License-Identifier: MIT
// The VSCP event and filter records. Plain data, shared by the model (blocks apply
// register-write events) and the communication layer (which owns the functions on them).
#pragma once
#include <cstdint>

constexpr int kVscpMaxData = 487;

struct VscpEvent {
    uint16_t crc = 0;
    uint8_t* pdata = nullptr;  // owned; null when sizeData is 0
    uint32_t obid = 0;
    uint32_t timestamp = 0;
    uint16_t head = 0;
    uint16_t vscp_class = 0;
    uint16_t vscp_type = 0;
    uint8_t GUID[16] = {};     // byte 0 least significant: the sender's node id
    uint16_t sizeData = 0;
};

struct VscpEventFilter {
    uint8_t filter_priority = 0;
    uint8_t mask_priority = 0;
    uint16_t filter_class = 0;
    uint16_t mask_class = 0;
    uint16_t filter_type = 0;
    uint16_t mask_type = 0;
    uint8_t filter_GUID[16] = {};
    uint8_t mask_GUID[16] = {};
};
