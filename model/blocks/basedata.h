// SPDX-License-Identifier: MIT
// The parameter record: register address, rules and limits, placement, and the value.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>

namespace zbin {
class Skipper;
}

class CVscpInfo : public wxObject {
public:
    int32_t page = 0;
    int32_t reg = 0;
    int32_t size = 0;
    int32_t spare1 = 0, spare2 = 0, spare3 = 0;

    CVscpInfo();
    ~CVscpInfo() override;
    CVscpInfo(int32_t page, int32_t reg, int32_t size, int32_t s1 = 0, int32_t s2 = 0, int32_t s3 = 0)
        : page(page), reg(reg), size(size), spare1(s1), spare2(s2), spare3(s3) {}
    CVscpInfo(const CVscpInfo& o);
    CVscpInfo& operator=(const CVscpInfo& o) { Assign(o); return *this; }

    void Assign(const CVscpInfo& o);
    void Save(wxOutputStream& os) const;
    bool Load(wxInputStream& is);  // false on a short stream
    // The file form in a caller's buffer of kFileSize bytes, and back.
    void Pack(uint8_t* p) const;
    void Unpack(const uint8_t* p);

    static constexpr int kFileSize = 24;

    wxDECLARE_DYNAMIC_CLASS(CVscpInfo);
};

class CGlobalInfo : public wxObject {
public:
    uint8_t isVirtual = 1;
    uint8_t show = 1;
    uint8_t edit = 1;
    int32_t level = 0;
    int32_t max = 0;
    int32_t min = 0;
    int32_t spare = 0;

    CGlobalInfo();
    ~CGlobalInfo() override;
    CGlobalInfo(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t max, int32_t min, int32_t spare = 0)
        : isVirtual(virt), show(show), edit(edit), level(level), max(max), min(min), spare(spare) {}
    CGlobalInfo(const CGlobalInfo& o);
    CGlobalInfo& operator=(const CGlobalInfo& o) { Assign(o); return *this; }

    void Assign(const CGlobalInfo& o);
    void Save(wxOutputStream& os) const;
    bool Load(wxInputStream& is);
    // The file form in a caller's buffer of kFileSize bytes, and back.
    void Pack(uint8_t* p) const;
    void Unpack(const uint8_t* p);

    static constexpr int kFileSize = 19;

    wxDECLARE_DYNAMIC_CLASS(CGlobalInfo);
};

class CGraphInfo : public wxObject {
public:
    int32_t spare = 0;
    int32_t channel = 0;  // 0..3 inputs, 128 + m - 1 output m, 256 device-wide, 257 utility
    int32_t stage = 0;
    int32_t band = 0;

    CGraphInfo();
    ~CGraphInfo() override;
    CGraphInfo(int32_t spare, int32_t channel, int32_t stage, int32_t band)
        : spare(spare), channel(channel), stage(stage), band(band) {}
    CGraphInfo(const CGraphInfo& o);
    CGraphInfo& operator=(const CGraphInfo& o) { Assign(o); return *this; }

    void Assign(const CGraphInfo& o);
    void Save(wxOutputStream& os) const;
    bool Load(wxInputStream& is);
    void Pack(uint8_t* p) const;
    void Unpack(const uint8_t* p);

    static constexpr int kFileSize = 16;

    wxDECLARE_DYNAMIC_CLASS(CGraphInfo);
};

class CBaseData : public wxObject {
public:
    CVscpInfo vscp;
    CGlobalInfo global;
    int32_t value = 0;

    CBaseData();
    ~CBaseData() override;
    CBaseData(const CVscpInfo* v, const CGlobalInfo* g, int32_t value);
    CBaseData(const CBaseData& o);
    CBaseData& operator=(const CBaseData& o) { Assign(o); return *this; }

    void Assign(const CBaseData& o);
    void CopyValue(const CBaseData& o) { value = o.value; }
    void Save(wxOutputStream& os) const;
    // Reads the whole record and keeps only the value: address and limits stay the template's.
    bool Load(wxInputStream& is);
    // The same in a caller's buffer of kFileSize bytes.
    void PackFile(uint8_t* p) const;
    void UnpackFile(const uint8_t* p);
    // Passes over a record as Load reads it.
    static bool Skip(zbin::Skipper& s);
    // Matches an 8-byte register record by page, register and size; clamps the record's
    // value into this parameter's limits. The parameter itself is not changed.
    bool MatchRegister(uint8_t* record) const;

    static constexpr int kFileSize = 47;

    wxDECLARE_DYNAMIC_CLASS(CBaseData);
};

// 8-byte register records (most significant value byte first). At most four value bytes
// are read or written, whatever the size byte says.
void ParseRegisterRecord(int32_t& page, int32_t& reg, int32_t& value, int32_t& size, const uint8_t* record);
void PackRegisterRecord(const int32_t& page, const int32_t& reg, const int32_t& value, const int32_t& size,
                        uint8_t* record);
