// SPDX-License-Identifier: MIT
#include "comm/vscp.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {
uint16_t g_crcTable[256];
std::once_flag g_crcOnce;

void BuildCrcTable() {
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        g_crcTable[i] = crc;
    }
}

int HexDigit(wxUniChar c) {
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return int(c - 'A') + 10;
    return -1;
}
}  // namespace

void CrcTableInit() { std::call_once(g_crcOnce, BuildCrcTable); }

uint16_t CrcOfBytes(const uint8_t* data, size_t length) {
    CrcTableInit();
    uint16_t crc = 0xFFFF;
    if (!data) return crc;
    for (size_t i = 0; i < length; ++i)
        crc = uint16_t((crc << 8) ^ g_crcTable[(data[i] ^ (crc >> 8)) & 0xFF]);
    return crc;
}

bool ParseGuidText(VscpEvent* event, const wxString& text) {
    if (!event) return false;
    size_t start = 0;
    for (int index = 15; index >= 0; --index) {
        if (start >= text.length()) break;  // no token left (a trailing ":" gives none)
        size_t colon = text.find(':', start);
        const wxString token = text.substr(start, colon == wxString::npos ? wxString::npos : colon - start);
        // Hexadecimal whatever the prefix: "0x" is allowed, like strtoul in base 16.
        wxString t = token.Strip(wxString::both).Lower();
        if (t.StartsWith("0x")) t = t.Mid(2);
        unsigned value = 0;
        for (wxUniChar c : t) {
            int d = HexDigit(c);
            if (d < 0) break;
            value = (value * 16 + unsigned(d)) & 0xFF;
        }
        event->GUID[index] = uint8_t(value);
        if (colon == wxString::npos) break;
        start = colon + 1;
    }
    return true;
}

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
    if (src->sizeData > kVscpMaxData) return false;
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

VscpEventFilter EventFilter(uint16_t cls, uint16_t clsMask, uint16_t type, uint16_t typeMask) {
    VscpEventFilter f;
    f.filter_class = cls;
    f.mask_class = clsMask;
    f.filter_type = type;
    f.mask_type = typeMask;
    return f;
}

uint16_t ParseNumber(const wxString& token) {
    const wxString t = token.Lower();
    const bool hex = t.find("0x") != wxString::npos;
    size_t i = 0;
    while (i < t.length() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n' || t[i] == '\v' || t[i] == '\f'))
        ++i;
    if (hex && t.compare(i, 2, "0x") == 0) i += 2;
    // Arithmetic modulo 2^16 keeps exactly the low 16 bits of any length of digits.
    uint16_t value = 0;
    for (; i < t.length(); ++i) {
        int d = HexDigit(t[i]);
        if (d < 0 || (!hex && d > 9)) break;
        value = uint16_t(value * (hex ? 16 : 10) + d);
    }
    return value;
}

bool DataToText(const VscpEvent* event, wxString& text) {
    text.clear();
    if (!event || !event->pdata) return false;
    // Built as plain bytes: a worker writes it for every echo it takes.
    static const char kHex[] = "0123456789ABCDEF";
    std::string bytes;
    bytes.reserve(event->sizeData * 6);
    for (unsigned i = 0; i < event->sizeData; ++i) {
        bytes += "0x";
        bytes += kHex[event->pdata[i] >> 4];
        bytes += kHex[event->pdata[i] & 0xF];
        if (i + 1 < event->sizeData) bytes += ',';
        if ((i + 1) % 8 == 0) bytes += "\r\n";
    }
    text = wxString::FromAscii(bytes.data(), bytes.size());
    return true;
}

bool TextToData(VscpEvent* event, const wxString& text) {
    if (!event) return false;
    std::vector<uint8_t> bytes;
    size_t start = 0;
    while (bytes.size() < size_t(kVscpMaxData) && start < text.length()) {
        size_t comma = text.find(',', start);
        const wxString token = text.substr(start, comma == wxString::npos ? wxString::npos : comma - start);
        bytes.push_back(uint8_t(ParseNumber(token)));
        if (comma == wxString::npos) break;
        start = comma + 1;
    }
    SetEventData(event, bytes.data(), bytes.size());
    return true;
}
