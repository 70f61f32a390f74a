// SPDX-License-Identifier: MIT
// Small fixtures for block tests: parameter templates, write events, C-source capture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include "model/blocks/basedata.h"
#include "model/vscpevent.h"
#include "tests/support/bytes.h"

// A parameter at (page, reg, size) with limits min..max and a value.
inline CBaseData Param(int32_t page, int32_t reg, int32_t size, int32_t value = 0, int32_t min = 0,
                       int32_t max = 255, int32_t level = 1) {
    CVscpInfo v(page, reg, size);
    // The limits go in as maximum first, then minimum, the reverse of this function's own
    // parameter order.
    CGlobalInfo g(1, 1, 1, level, max, min);
    return CBaseData(&v, &g, value);
}

// A parameter-write event: node, page, register, then the value bytes as given.
struct WriteEvent {
    std::vector<uint8_t> data;
    VscpEvent ev;
    WriteEvent(int page, int reg, std::vector<uint8_t> value) {
        data.reserve(4 + value.size());
        // A write of 0xEE to page 0x108, register 5 becomes 01 01 08 05 EE, with a size of 5.
        data.push_back(0x01);
        data.push_back(uint8_t(page >> 8));
        data.push_back(uint8_t(page));
        data.push_back(uint8_t(reg));
        for (uint8_t b : value) data.push_back(b);
        // The event only points into the vector, so the pointer is taken after the last push_back,
        // when the buffer can no longer move.
        ev.pdata = data.data();
        ev.sizeData = uint16_t(data.size());
    }
    // A copied event would still point into the vector of the object it was copied from, so
    // copying is ruled out.
    WriteEvent(const WriteEvent&) = delete;
    WriteEvent& operator=(const WriteEvent&) = delete;
    const VscpEvent* get() const { return &ev; }
};

template <class T>
std::string CSource(const T& block) {
    wxStringOutputStream s;
    {
        // The inner scope destroys the text stream, which flushes it, before the string is read.
        wxTextOutputStream ts(s);
        block.WriteCSource(ts);
    }
    return s.GetString().ToStdString();
}

template <class T, class... A>
std::string CSourceWith(const T& block, A... args) {
    wxStringOutputStream s;
    {
        wxTextOutputStream ts(s);
        block.WriteCSource(ts, args...);
    }
    return s.GetString().ToStdString();
}

template <class T>
Bytes Saved(const T& block) {
    wxMemoryOutputStream out;
    block.Save(out);
    return StreamBytes(out);
}

template <class T>
bool LoadFrom(T& block, const Bytes& b) {
    wxMemoryInputStream in(b.data(), b.size());
    return block.Load(in);
}

// Bytes of one saved parameter as documented: address, rules, value.
inline Bytes ParamBytes(const CBaseData& p) {
    // Six address words, three flag bytes, four rule words and the value make 24 + 3 + 16 + 4 = 47
    // bytes.
    return Cat({LE32(p.vscp.page), LE32(p.vscp.reg), LE32(p.vscp.size), LE32(p.vscp.spare1), LE32(p.vscp.spare2),
                LE32(p.vscp.spare3), {p.global.isVirtual, p.global.show, p.global.edit}, LE32(p.global.level),
                LE32(p.global.max), LE32(p.global.min), LE32(p.global.spare), LE32(p.value)});
}
// The head in front of a block's parameters: three flag bytes and eight words, 35 bytes. A block
// of six parameters thus saves as 35 + 6 * 47 = 317 bytes.
inline Bytes HeadBytes(const CGlobalInfo& g, const CGraphInfo& gi) {
    return Cat({{g.isVirtual, g.show, g.edit}, LE32(g.level), LE32(g.max), LE32(g.min), LE32(g.spare),
                LE32(gi.spare), LE32(gi.channel), LE32(gi.stage), LE32(gi.band)});
}
