// SPDX-License-Identifier: MIT
// Functions on VSCP events and filters: CRC of firmware blocks, text forms of GUIDs and
// data blocks, deep copy and release. Data blocks are allocated with new[] and owned by
// their event.
#pragma once
#include <cstddef>
#include <cstdint>
#include <wx/string.h>
#include "model/vscpevent.h"

// Builds the CRC table (CRC-16/CCITT-FALSE). CrcOfBytes builds it on first use as well.
void CrcTableInit();
uint16_t CrcOfBytes(const uint8_t* data, size_t length);

// GUID text "b15:b14:...:b0" in hexadecimal; bytes without a token keep their value.
bool ParseGuidText(VscpEvent* event, const wxString& text);
// The same on the text's bytes (ISO 8859-1), as the daemon's replies come.
bool ParseGuidText(VscpEvent* event, const char* text, size_t length);

// Deep copy; refuses a source with more than kVscpMaxData data bytes. The destination's
// own data block is released first.
bool CopyEvent(VscpEvent* dest, const VscpEvent* src);
// Releases the data block and the event (created with new).
void FreeEvent(VscpEvent* event);
void ClearFilter(VscpEventFilter* filter);
// Passes the events whose class and type equal `cls` and `type` in the bits of their masks.
VscpEventFilter EventFilter(uint16_t cls, uint16_t clsMask, uint16_t type, uint16_t typeMask);
// Passes the protocol class's (0) events of one type.
inline VscpEventFilter ProtocolTypeFilter(uint16_t type) { return EventFilter(0, 0xFFFF, type, 0xFFFF); }

// The leading number of a token: hexadecimal when it contains "0x" (any case), else
// decimal; 0 when there is none; kept to 16 bits.
uint16_t ParseNumber(const wxString& token);
uint16_t ParseNumber(const char* token, size_t length);

// "0x01,0xFF,0x10"; "\r\n" after every eighth byte's comma.
bool DataToText(const VscpEvent* event, wxString& text);
// Comma-separated numbers into the data block (at most kVscpMaxData bytes).
bool TextToData(VscpEvent* event, const wxString& text);

// Sets the data block to a copy of `data` (null for 0 bytes), releasing the old one.
void SetEventData(VscpEvent* event, const uint8_t* data, size_t size);
