// SPDX-License-Identifier: MIT
#include "comm/vscp.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {
// Computes table-driven checksums and converts, copies and releases events. DataToText and
// TextToData are a pair: the text one writes, line breaks included, is read back by the other
// through ParseNumber. Functions that replace an event's data go through SetEventData, which keeps
// block and size together. The CRC table is the only shared state; it is built once and then only
// read.
uint16_t g_crcTable[256];
std::once_flag g_crcOnce;

// Entry i is the remainder of byte i alone. For 1, 0x0100 reaches 0x8000 after seven shifts, and
// the eighth carries the top bit out and leaves 0x1021.
void BuildCrcTable() {
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        g_crcTable[i] = crc;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return int(c - 'A') + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// "0x" or "0X" at `at`.
bool HexPrefixAt(const char* text, size_t length, size_t at) {
    return at + 1 < length && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
}

// The text's ISO 8859-1 bytes; a character beyond it becomes one that no number, separator or
// blank uses, so every parse stops there as it stops at any other stray character.
std::string Latin1(const wxString& text) {
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text) bytes += c.GetValue() <= 0xFF ? char(c.GetValue()) : '\x7F';
    return bytes;
}
}  // namespace

// call_once makes this fit for several threads: latecomers wait until the table is complete.
void CrcTableInit() { std::call_once(g_crcOnce, BuildCrcTable); }

uint16_t CrcOfBytes(const uint8_t* data, size_t length) {
    CrcTableInit();
    // Null or empty input returns this start value. The ASCII digits "123456789" give 0x29B1.
    uint16_t crc = 0xFFFF;
    if (!data) return crc;
    for (size_t i = 0; i < length; ++i)
        crc = uint16_t((crc << 8) ^ g_crcTable[(data[i] ^ (crc >> 8)) & 0xFF]);
    return crc;
}

bool ParseGuidText(VscpEvent* event, const wxString& text) {
    const std::string bytes = Latin1(text);
    return ParseGuidText(event, bytes.data(), bytes.size());
}

// Tokens fill the GUID from byte 15 downwards: "FF:01" sets bytes 15 and 14 and leaves the rest.
// An empty token between colons sets 0, and tokens after the sixteenth are ignored. False is
// returned only for a null event.
bool ParseGuidText(VscpEvent* event, const char* text, size_t length) {
    if (!event) return false;
    size_t start = 0;
    for (int index = 15; index >= 0; --index) {
        if (start >= length) break;  // no token left (a trailing ":" gives none)
        const char* colonAt = static_cast<const char*>(std::memchr(text + start, ':', length - start));
        const size_t end = colonAt ? size_t(colonAt - text) : length;
        // Hexadecimal whatever the prefix: "0x" is allowed, like strtoul in base 16.
        size_t i = start;
        while (i < end && IsBlank(text[i])) ++i;
        if (HexPrefixAt(text, end, i)) i += 2;
        unsigned value = 0;
        for (; i < end; ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0) break;
            // Keeps the low byte of a longer token: "1FF" gives 0xFF.
            value = (value * 16 + unsigned(d)) & 0xFF;
        }
        event->GUID[index] = uint8_t(value);
        if (!colonAt) break;
        start = end + 1;
    }
    return true;
}

// The old block is released before the copy, so `data` must not point into it. Null data with a
// size gives a block of zeros.
void SetEventData(VscpEvent* event, const uint8_t* data, size_t size) {
    if (!event) return;
    delete[] event->pdata;
    event->pdata = nullptr;
    event->sizeData = uint16_t(size);
    if (size == 0) return;
    event->pdata = new uint8_t[size];
    if (data) std::memcpy(event->pdata, data, size);
    else std::memset(event->pdata, 0, size);
}

bool CopyEvent(VscpEvent* dest, const VscpEvent* src) {
    if (!dest || !src) return false;
    // Refused before the destination is touched.
    if (src->sizeData > kVscpMaxData) return false;
    // Copying an event onto itself would release the very block to be copied.
    if (dest == src) return true;
    dest->crc = src->crc;
    dest->obid = src->obid;
    dest->timestamp = src->timestamp;
    dest->head = src->head;
    dest->vscp_class = src->vscp_class;
    dest->vscp_type = src->vscp_type;
    std::memcpy(dest->GUID, src->GUID, sizeof dest->GUID);
    // A size without a block copies as zeros rather than reading through null.
    SetEventData(dest, src->pdata, src->sizeData);
    return true;
}

void FreeEvent(VscpEvent* event) {
    if (!event) return;
    delete[] event->pdata;
    event->pdata = nullptr;
    delete event;
}

void ClearFilter(VscpEventFilter* filter) {
    if (!filter) return;
    *filter = VscpEventFilter();
}

// A mask of 0xFFFF compares the whole value; a zero mask lets any value through.
VscpEventFilter EventFilter(uint16_t cls, uint16_t clsMask, uint16_t type, uint16_t typeMask) {
    VscpEventFilter f;
    f.filter_class = cls;
    f.mask_class = clsMask;
    f.filter_type = type;
    f.mask_type = typeMask;
    return f;
}

uint16_t ParseNumber(const wxString& token) {
    const std::string bytes = Latin1(token);
    return ParseNumber(bytes.data(), bytes.size());
}

uint16_t ParseNumber(const char* token, size_t length) {
    bool hex = false;
    // The prefix is looked for anywhere in the token, so "10 0x" reads as 16, not 10.
    for (size_t at = 0; !hex && at + 1 < length; ++at) hex = HexPrefixAt(token, length, at);
    size_t i = 0;
    while (i < length && IsBlank(token[i])) ++i;
    if (hex && HexPrefixAt(token, length, i)) i += 2;
    // Arithmetic modulo 2^16 keeps exactly the low 16 bits of any length of digits.
    uint16_t value = 0;
    for (; i < length; ++i) {
        int d = HexDigit(token[i]);
        if (d < 0 || (!hex && d > 9)) break;
        // Decimal "70000" wraps to 4464.
        value = uint16_t(value * (hex ? 16 : 10) + d);
    }
    return value;
}

bool DataToText(const VscpEvent* event, wxString& text) {
    text.clear();
    if (!event || !event->pdata) return false;
    // Built in place and handed to the string whole: a worker writes it for every echo it takes.
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    wchar_t small[256];
    std::vector<wchar_t> large;
    // At most seven characters a byte: four for the number, a comma and a line break. Up to 36
    // bytes fit the stack buffer (253 characters); 37 need 260 and take the vector.
    const size_t most = size_t(event->sizeData) * 7 + 1;
    wchar_t* out = small;
    if (most > sizeof small / sizeof small[0]) {
        large.resize(most);
        out = large.data();
    }
    size_t n = 0;
    for (unsigned i = 0; i < event->sizeData; ++i) {
        out[n++] = L'0';
        out[n++] = L'x';
        out[n++] = kHex[event->pdata[i] >> 4];
        out[n++] = kHex[event->pdata[i] & 0xF];
        if (i + 1 < event->sizeData) out[n++] = L',';
        // The break also follows a last byte that completes a group of eight. ParseNumber skips it
        // before a number and stops at it after one.
        if ((i + 1) % 8 == 0) {
            out[n++] = L'\r';
            out[n++] = L'\n';
        }
    }
    text.assign(out, n);
    return true;
}

bool TextToData(VscpEvent* event, const wxString& text) {
    if (!event) return false;
    std::vector<uint8_t> bytes;
    size_t start = 0;
    while (bytes.size() < size_t(kVscpMaxData) && start < text.length()) {
        size_t comma = text.find(',', start);
        const wxString token = text.substr(start, comma == wxString::npos ? wxString::npos : comma - start);
        // Only the low byte is kept, so "300" gives 44. An empty token between commas gives 0,
        // while a trailing comma adds nothing.
        bytes.push_back(uint8_t(ParseNumber(token)));
        if (comma == wxString::npos) break;
        start = comma + 1;
    }
    SetEventData(event, bytes.data(), bytes.size());
    return true;
}
