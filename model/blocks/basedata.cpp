#include "model/blocks/basedata.h"
#include "model/blocks/matchedparam.h"
#include "model/files/binstream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVscpInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGlobalInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGraphInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CBaseData, wxObject);

using namespace zbin;

void CVscpInfo::Assign(const CVscpInfo& o) {
    page = o.page; reg = o.reg; size = o.size;
    spare1 = o.spare1; spare2 = o.spare2; spare3 = o.spare3;
}
void CVscpInfo::Save(wxOutputStream& os) const {
    PutI32(os, page); PutI32(os, reg); PutI32(os, size);
    PutI32(os, spare1); PutI32(os, spare2); PutI32(os, spare3);
}
bool CVscpInfo::Load(wxInputStream& is) {
    int32_t v[6];
    for (auto& x : v)
        if (!GetI32(is, x)) return false;
    page = v[0]; reg = v[1]; size = v[2]; spare1 = v[3]; spare2 = v[4]; spare3 = v[5];
    return true;
}

void CGlobalInfo::Assign(const CGlobalInfo& o) {
    isVirtual = o.isVirtual; show = o.show; edit = o.edit;
    level = o.level; max = o.max; min = o.min; spare = o.spare;
}
void CGlobalInfo::Save(wxOutputStream& os) const {
    PutU8(os, isVirtual); PutU8(os, show); PutU8(os, edit);
    PutI32(os, level); PutI32(os, max); PutI32(os, min); PutI32(os, spare);
}
bool CGlobalInfo::Load(wxInputStream& is) {
    uint8_t b[3];
    int32_t v[4];
    if (!GetBytes(is, b, 3)) return false;
    for (auto& x : v)
        if (!GetI32(is, x)) return false;
    isVirtual = b[0]; show = b[1]; edit = b[2];
    level = v[0]; max = v[1]; min = v[2]; spare = v[3];
    return true;
}

void CGraphInfo::Assign(const CGraphInfo& o) {
    spare = o.spare; channel = o.channel; stage = o.stage; band = o.band;
}
void CGraphInfo::Save(wxOutputStream& os) const {
    PutI32(os, spare); PutI32(os, channel); PutI32(os, stage); PutI32(os, band);
}
bool CGraphInfo::Load(wxInputStream& is) {
    int32_t v[4];
    for (auto& x : v)
        if (!GetI32(is, x)) return false;
    spare = v[0]; channel = v[1]; stage = v[2]; band = v[3];
    return true;
}

CBaseData::CBaseData(const CVscpInfo* v, const CGlobalInfo* g, int32_t val) : value(val) {
    if (v) vscp.Assign(*v);
    if (g) global.Assign(*g);
}
void CBaseData::Assign(const CBaseData& o) {
    vscp.Assign(o.vscp);
    global.Assign(o.global);
    value = o.value;
}
void CBaseData::Save(wxOutputStream& os) const {
    vscp.Save(os);
    global.Save(os);
    PutI32(os, value);
}
bool CBaseData::Load(wxInputStream& is) {
    CVscpInfo v;
    CGlobalInfo g;
    int32_t val;
    if (!v.Load(is) || !g.Load(is) || !GetI32(is, val)) return false;
    value = val;
    return true;
}

namespace {
thread_local MatchedParameter* g_matched = nullptr;
}  // namespace

MatchedParameter::MatchedParameter() : m_outer(g_matched) { g_matched = this; }
MatchedParameter::~MatchedParameter() { g_matched = m_outer; }
void MatchedParameter::Note(const CBaseData* parameter) {
    if (g_matched) g_matched->m_found = parameter;
}

bool CBaseData::MatchRegister(uint8_t* rec) const {
    if (!rec) return false;
    if (rec[0] != uint8_t(vscp.page >> 8) || rec[1] != uint8_t(vscp.page) || rec[2] != uint8_t(vscp.reg) ||
        rec[3] != uint8_t(vscp.size))
        return false;
    MatchedParameter::Note(this);
    const int n = rec[3] > 4 ? 4 : rec[3];
    uint32_t u = 0;
    for (int i = 0; i < n; ++i) u = (u << 8) | rec[4 + i];
    int32_t v = int32_t(u);
    if (v > global.max) v = global.max;
    if (v < global.min) v = global.min;
    for (int i = n - 1; i >= 0; --i) {
        rec[4 + i] = uint8_t(v);
        v = int32_t(uint32_t(v) >> 8);
    }
    return true;
}

void ParseRegisterRecord(int32_t& page, int32_t& reg, int32_t& value, int32_t& size, const uint8_t* r) {
    page = r[0] * 256 + r[1];
    reg = r[2];
    size = r[3];
    const int n = size > 4 ? 4 : size;
    uint32_t u = 0;
    for (int i = 0; i < n; ++i) u = (u << 8) | r[4 + i];
    value = int32_t(u);
}

void PackRegisterRecord(const int32_t& page, const int32_t& reg, const int32_t& value, const int32_t& size,
                        uint8_t* r) {
    for (int i = 0; i < 8; ++i) r[i] = 0;
    r[0] = uint8_t(page >> 8);
    r[1] = uint8_t(page);
    r[2] = uint8_t(reg);
    r[3] = uint8_t(size);
    const int n = size > 4 ? 4 : (size < 0 ? 0 : size);
    for (int i = 0; i < n; ++i) r[4 + i] = uint8_t(uint32_t(value) >> (8 * (n - 1 - i)));
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CVscpInfo::CVscpInfo() = default;
CVscpInfo::~CVscpInfo() = default;
CVscpInfo::CVscpInfo(const CVscpInfo& o) : wxObject() { Assign(o); }
CGlobalInfo::CGlobalInfo() = default;
CGlobalInfo::~CGlobalInfo() = default;
CGlobalInfo::CGlobalInfo(const CGlobalInfo& o) : wxObject() { Assign(o); }
CGraphInfo::CGraphInfo() = default;
CGraphInfo::~CGraphInfo() = default;
CGraphInfo::CGraphInfo(const CGraphInfo& o) : wxObject() { Assign(o); }
CBaseData::CBaseData() = default;
CBaseData::~CBaseData() = default;
CBaseData::CBaseData(const CBaseData& o) : wxObject() { Assign(o); }
