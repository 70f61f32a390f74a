// SPDX-License-Identifier: MIT
#include "model/blocks/basedata.h"
#include "model/blocks/matchedparam.h"
#include "model/files/binstream.h"

// Turns parameter records into their fixed-size file form and back, and matches 8-byte register
// records against them. Each Pack and Unpack pair fixes one byte layout, and Save and Load wrap it
// in a local buffer and a single stream call, so a short read changes nothing in the object. A
// parameter's record is its address, then its rules, then its value. MatchRegister compares a
// register record with the address, clamps the record's value to the rules, and reports the
// parameter through a per-thread pointer to the innermost live MatchedParameter.
wxIMPLEMENT_DYNAMIC_CLASS(CVscpInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGlobalInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGraphInfo, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CBaseData, wxObject);

using namespace zbin;

void CVscpInfo::Assign(const CVscpInfo& o) {
    page = o.page; reg = o.reg; size = o.size;
    spare1 = o.spare1; spare2 = o.spare2; spare3 = o.spare3;
}
// A parameter is saved as its register, its rules and its value in one write: a device's data
// holds thousands of them, and a stream call per field cost more than the fields.
namespace {
// Six words of 4 bytes make 24; three flag bytes and four words make 19; with the value word a
// parameter takes 47. The assertion below ties these to the sizes the headers publish, which block
// sizes are computed from.
constexpr size_t kVscpBytes = 24;
constexpr size_t kGlobalBytes = 19;
constexpr size_t kBaseBytes = kVscpBytes + kGlobalBytes + 4;
static_assert(kBaseBytes == CBaseData::kFileSize && kVscpBytes == CVscpInfo::kFileSize &&
                  kGlobalBytes == CGlobalInfo::kFileSize,
              "file sizes");
}  // namespace

void CVscpInfo::Pack(uint8_t* p) const {
    const int32_t w[6] = {page, reg, size, spare1, spare2, spare3};
    for (int i = 0; i < 6; ++i) SetWordAt(p + 4 * i, uint32_t(w[i]));
}
void CVscpInfo::Unpack(const uint8_t* p) {
    page = int32_t(WordAt(p)); reg = int32_t(WordAt(p + 4)); size = int32_t(WordAt(p + 8));
    spare1 = int32_t(WordAt(p + 12)); spare2 = int32_t(WordAt(p + 16)); spare3 = int32_t(WordAt(p + 20));
}
void CGlobalInfo::Pack(uint8_t* p) const {
    // The flags take one byte each, so the words start at offset 3 and are unaligned; Unpack must
    // use the same offsets 3, 7, 11 and 15.
    p[0] = isVirtual; p[1] = show; p[2] = edit;
    const int32_t w[4] = {level, max, min, spare};
    for (int i = 0; i < 4; ++i) SetWordAt(p + 3 + 4 * i, uint32_t(w[i]));
}
void CGlobalInfo::Unpack(const uint8_t* p) {
    isVirtual = p[0]; show = p[1]; edit = p[2];
    level = int32_t(WordAt(p + 3)); max = int32_t(WordAt(p + 7));
    min = int32_t(WordAt(p + 11)); spare = int32_t(WordAt(p + 15));
}

void CVscpInfo::Save(wxOutputStream& os) const {
    uint8_t b[kVscpBytes];
    Pack(b);
    PutBytes(os, b, sizeof b);
}
bool CVscpInfo::Load(wxInputStream& is) {
    uint8_t b[kVscpBytes];
    if (!GetBytes(is, b, sizeof b)) return false;
    Unpack(b);
    return true;
}

void CGlobalInfo::Assign(const CGlobalInfo& o) {
    isVirtual = o.isVirtual; show = o.show; edit = o.edit;
    level = o.level; max = o.max; min = o.min; spare = o.spare;
}
void CGlobalInfo::Save(wxOutputStream& os) const {
    uint8_t b[kGlobalBytes];
    Pack(b);
    PutBytes(os, b, sizeof b);
}
bool CGlobalInfo::Load(wxInputStream& is) {
    uint8_t b[kGlobalBytes];
    if (!GetBytes(is, b, sizeof b)) return false;
    Unpack(b);
    return true;
}

void CGraphInfo::Assign(const CGraphInfo& o) {
    spare = o.spare; channel = o.channel; stage = o.stage; band = o.band;
}
void CGraphInfo::Pack(uint8_t* p) const {
    const int32_t w[4] = {spare, channel, stage, band};
    for (int i = 0; i < 4; ++i) SetWordAt(p + 4 * i, uint32_t(w[i]));
}
void CGraphInfo::Unpack(const uint8_t* p) {
    spare = int32_t(WordAt(p)); channel = int32_t(WordAt(p + 4));
    stage = int32_t(WordAt(p + 8)); band = int32_t(WordAt(p + 12));
}
void CGraphInfo::Save(wxOutputStream& os) const {
    uint8_t b[kFileSize];
    Pack(b);
    PutBytes(os, b, sizeof b);
}
bool CGraphInfo::Load(wxInputStream& is) {
    uint8_t b[kFileSize];
    if (!GetBytes(is, b, sizeof b)) return false;
    Unpack(b);
    return true;
}

// A null address or rule set leaves the defaults. Default limits are 0 to 0, so MatchRegister
// would then clamp a matching record to 0.
CBaseData::CBaseData(const CVscpInfo* v, const CGlobalInfo* g, int32_t val) : value(val) {
    if (v) vscp.Assign(*v);
    if (g) global.Assign(*g);
}
void CBaseData::Assign(const CBaseData& o) {
    vscp.Assign(o.vscp);
    global.Assign(o.global);
    value = o.value;
}
void CBaseData::PackFile(uint8_t* p) const {
    vscp.Pack(p);
    global.Pack(p + kVscpBytes);
    SetWordAt(p + kVscpBytes + kGlobalBytes, uint32_t(value));
}
// Only the value is taken: register and rules come from the device's template.
void CBaseData::UnpackFile(const uint8_t* p) { value = int32_t(WordAt(p + kVscpBytes + kGlobalBytes)); }
void CBaseData::Save(wxOutputStream& os) const {
    uint8_t b[kBaseBytes];
    PackFile(b);
    PutBytes(os, b, sizeof b);
}
bool CBaseData::Load(wxInputStream& is) {
    uint8_t b[kBaseBytes];
    if (!GetBytes(is, b, sizeof b)) return false;
    UnpackFile(b);
    return true;
}
bool CBaseData::Skip(zbin::Skipper& s) {
    // Load accepts whatever value it reads, so there is no content to refuse here.
    s.Pass(kBaseBytes);
    return true;
}

namespace {
// Innermost live MatchedParameter of this thread, or null when nobody is listening.
thread_local MatchedParameter* g_matched = nullptr;
}  // namespace

// Listeners nest: each remembers the one before it and puts it back when destroyed. They must
// therefore end in reverse order of creation, on the thread that made them, as scoped locals do.
MatchedParameter::MatchedParameter() : m_outer(g_matched) { g_matched = this; }
MatchedParameter::~MatchedParameter() { g_matched = m_outer; }
void MatchedParameter::Note(const CBaseData* parameter) {
    // Only the innermost listener is told, and a later match replaces an earlier one.
    if (g_matched) g_matched->m_found = parameter;
}

bool CBaseData::MatchRegister(uint8_t* rec) const {
    if (!rec) return false;
    // The page is compared as two bytes, high byte first, so page 0xFA0C needs FA 0C. Register and
    // size are compared by their low 8 bits.
    if (rec[0] != uint8_t(vscp.page >> 8) || rec[1] != uint8_t(vscp.page) || rec[2] != uint8_t(vscp.reg) ||
        rec[3] != uint8_t(vscp.size))
        return false;
    MatchedParameter::Note(this);
    const int n = rec[3] > 4 ? 4 : rec[3];
    uint32_t u = 0;
    // Shorter values are not sign-extended: two bytes FF FE read as 65534, and only a four-byte
    // value can come out negative.
    for (int i = 0; i < n; ++i) u = (u << 8) | rec[4 + i];
    int32_t v = int32_t(u);
    // The lower limit is applied last, so it wins if the limits are crossed.
    if (v > global.max) v = global.max;
    if (v < global.min) v = global.min;
    // Written back from the last byte to the first, in the width the record came with. With a size
    // of 2 and a maximum of 300, bytes 02 00 (512) become 01 2C.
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
    // The size is handed back as it stands in the record, even above 4; only the bytes read are
    // limited. The caller must supply 4 header bytes plus that many value bytes.
    const int n = size > 4 ? 4 : size;
    uint32_t u = 0;
    for (int i = 0; i < n; ++i) u = (u << 8) | r[4 + i];
    value = int32_t(u);
}

void PackRegisterRecord(const int32_t& page, const int32_t& reg, const int32_t& value, const int32_t& size,
                        uint8_t* r) {
    // Clearing all 8 bytes first leaves zeros behind values shorter than four bytes.
    for (int i = 0; i < 8; ++i) r[i] = 0;
    r[0] = uint8_t(page >> 8);
    r[1] = uint8_t(page);
    r[2] = uint8_t(reg);
    r[3] = uint8_t(size);
    const int n = size > 4 ? 4 : (size < 0 ? 0 : size);
    // The lowest n bytes of the value are kept, highest first: value 300 with size 2 shifts by 8,
    // then 0, giving 01 2C.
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
