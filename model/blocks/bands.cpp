#include "model/blocks/bands.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partops.h"
#include "model/files/binstream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CParEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CDynEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CXovEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGeqln, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CRtaln, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CRta, wxObject);

using zbin::PackField;
using zbin::UnpackField;

namespace {
void AssignIf(CBaseData& d, const CBaseData* s) {
    if (s) d.Assign(*s);
}
void AssignHead(CGlobalInfo& g, CGraphInfo& gi, const CGlobalInfo* sg, const CGraphInfo* sgi) {
    if (sg) g.Assign(*sg);
    if (sgi) gi.Assign(*sgi);
}
}  // namespace

// ---------------------------------------------------------------- CParEq

CParEq::CParEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* t, const CBaseData* f,
               const CBaseData* bw, const CBaseData* gn, const CBaseData* fl, const CBaseData* sl) {
    zparts::Construct(*this, zparts::kParEq, g, gi, t, f, bw, gn, fl, sl);
}

void CParEq::Assign(const CParEq& o) { zparts::Assign(*this, o, zparts::kParEq); }

void CParEq::CopyValues(const CParEq& o) { zparts::CopyValues(*this, o, zparts::kParEq); }

void CParEq::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kParEq); }

void CParEq::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kParEq); }

bool CParEq::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kParEq); }

namespace {
const zblock::Field<CParEq> kParEqFields[] = {
    {&CParEq::type, 0, 0, 5},
    {&CParEq::frequency, 0, 5, 8},
    {&CParEq::bandwidth, 0, 13, 8},
    {&CParEq::gain, 0, 21, 8},
    {&CParEq::flat, 0, 29, 2},
    {&CParEq::slope, 1, 0, 6},
};
}  // namespace

void CParEq::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kParEqFields, w);
}

void CParEq::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kParEqFields, w);
}

void CParEq::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    if (r < 0 || r >= 42) return;
    CBaseData* const byOffset[6] = {&type, &gain, &bandwidth, &frequency, &flat, &slope};
    zblock::ApplyValue(ev, *byOffset[r % 6], 1);
}

bool CParEq::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kParEq);
}

wxTextOutputStream& CParEq::WriteCSource(wxTextOutputStream& ts, bool dsp) const {
    ts << "{" << type.value << "," << frequency.value << "," << bandwidth.value << "," << gain.value << ",";
    if (dsp)
        ts << slope.value << "," << flat.value << "," << "}";
    else
        ts << flat.value << "," << slope.value << " " << "}";
    return ts;
}

// ---------------------------------------------------------------- CDynEq

CDynEq::CDynEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* t, const CBaseData* f,
               const CBaseData* bw, const CBaseData* gn, const CBaseData* atk, const CBaseData* rel,
               const CBaseData* thr, const CBaseData* inv, const CBaseData* side, const CBaseData* byp,
               const CVum* m1, const CVum* m2) {
    zparts::Construct(*this, zparts::kDynEq, g, gi, t, f, bw, gn, atk, rel, thr, inv, side, byp, m1, m2);
}

void CDynEq::Assign(const CDynEq& o) { zparts::Assign(*this, o, zparts::kDynEq); }

void CDynEq::CopyValues(const CDynEq& o) { zparts::CopyValues(*this, o, zparts::kDynEq); }

void CDynEq::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kDynEq); }

void CDynEq::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kDynEq); }

bool CDynEq::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kDynEq); }

namespace {
const zblock::Field<CDynEq> kDynEqFields[] = {
    {&CDynEq::frequency, 0, 0, 8},
    {&CDynEq::gain, 0, 8, 8},
    {&CDynEq::bandwidth, 0, 16, 6},
    {&CDynEq::type, 0, 22, 3},
    {&CDynEq::threshold, 1, 0, 8},
    {&CDynEq::attack, 1, 8, 7},
    {&CDynEq::release, 1, 15, 7},
    {&CDynEq::inverse, 1, 22, 2},
    {&CDynEq::sideChain, 1, 24, 2},
    {&CDynEq::bypass, 1, 26, 2},
};
}  // namespace

void CDynEq::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kDynEqFields, w);
    meter1.PackWords(w + 2);
    meter2.PackWords(w + 3);
}

void CDynEq::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kDynEqFields, w);
    meter1.UnpackWords(w + 2);
    meter2.UnpackWords(w + 3);
}

void CDynEq::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    if (r < 0 || r > 50) return;
    // Offsets 7 and 8 are side chain and inverse: the reverse of the member order.
    CBaseData* const byOffset[17] = {&type,      &gain,     &bandwidth,  &frequency,  &attack,    &release,
                                     &threshold, &sideChain, &inverse,   &bypass,     nullptr,    &meter1.value0,
                                     &meter1.value1, &meter1.value2, &meter2.value0, &meter2.value1,
                                     &meter2.value2};
    if (CBaseData* p = byOffset[r % 17]) zblock::ApplyValue(ev, *p, 1);
}

bool CDynEq::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kDynEq);
}

wxTextOutputStream& CDynEq::WriteCSource(wxTextOutputStream& ts, bool dsp) const {
    if (dsp) {
        for (const CBaseData* p :
             {&type, &frequency, &bandwidth, &gain, &attack, &release, &threshold, &inverse, &sideChain, &bypass})
            ts << p->value << ",";
        return ts;
    }
    ts << "{";
    for (const CBaseData* p :
         {&frequency, &gain, &bandwidth, &type, &threshold, &attack, &release, &inverse, &sideChain, &bypass})
        ts << p->value << ",";
    ts << "0" << ",";
    meter1.WriteCSource(ts);
    ts << ",";
    meter2.WriteCSource(ts);
    ts << "}";
    return ts;
}

// ---------------------------------------------------------------- CXovEq

CXovEq::CXovEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* t, const CBaseData* f,
               const CBaseData* byp) {
    zparts::Construct(*this, zparts::kXovEq, g, gi, t, f, byp);
}

void CXovEq::Assign(const CXovEq& o) { zparts::Assign(*this, o, zparts::kXovEq); }

void CXovEq::CopyValues(const CXovEq& o) { zparts::CopyValues(*this, o, zparts::kXovEq); }

void CXovEq::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kXovEq); }

void CXovEq::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kXovEq); }

bool CXovEq::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kXovEq); }

namespace {
const zblock::Field<CXovEq> kXovEqFields[] = {
    {&CXovEq::type, 0, 0, 5},
    {&CXovEq::frequency, 0, 5, 8},
    {&CXovEq::bypass, 0, 13, 2},
};
}  // namespace

void CXovEq::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kXovEqFields, w);
}

void CXovEq::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kXovEqFields, w);
}

void CXovEq::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    if (r < 0 || r >= 6) return;
    CBaseData* const byOffset[3] = {&type, &frequency, &bypass};
    zblock::ApplyValue(ev, *byOffset[r % 3], 1);
}

bool CXovEq::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kXovEq);
}

wxTextOutputStream& CXovEq::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << type.value << "," << frequency.value << "," << bypass.value << " " << "}";
    return ts;
}

// ---------------------------------------------------------------- CGeqln

CGeqln::CGeqln(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* t, const CBaseData* f,
               const CBaseData* gn, const CBaseData* act) {
    zparts::Construct(*this, zparts::kGeqln, g, gi, t, f, gn, act);
}

void CGeqln::Assign(const CGeqln& o) { zparts::Assign(*this, o, zparts::kGeqln); }

void CGeqln::CopyValues(const CGeqln& o) { zparts::CopyValues(*this, o, zparts::kGeqln); }

void CGeqln::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kGeqln); }

void CGeqln::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kGeqln); }

bool CGeqln::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kGeqln); }

namespace {
const zblock::Field<CGeqln> kGeqlnFields[] = {
    {&CGeqln::type, 0, 0, 3},
    {&CGeqln::frequency, 0, 3, 5},
    {&CGeqln::gain, 0, 8, 8},
    {&CGeqln::active, 0, 16, 2},
};
}  // namespace

void CGeqln::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kGeqlnFields, w);
}

void CGeqln::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kGeqlnFields, w);
}

void CGeqln::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    if (r == 0)
        zblock::ApplyValue(ev, type, 1);
    else if (r == 1)
        zblock::ApplyValue(ev, active, 1);
    else if (r >= 3 && r <= 30)
        zblock::ApplyValue(ev, gain, 1);
}

bool CGeqln::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kGeqln);
}

wxTextOutputStream& CGeqln::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << type.value << "," << frequency.value << "," << gain.value << "," << active.value << " " << "}";
    return ts;
}

// ---------------------------------------------------------------- CRtaln

CRtaln::CRtaln(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* f, const CBaseData* l) {
    zparts::Construct(*this, zparts::kRtaln, g, gi, f, l);
}

void CRtaln::Assign(const CRtaln& o) { zparts::Assign(*this, o, zparts::kRtaln); }

void CRtaln::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kRtaln); }

void CRtaln::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kRtaln); }

bool CRtaln::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kRtaln); }

namespace {
const zblock::Field<CRtaln> kRtalnFields[] = {
    {&CRtaln::frequency, 0, 0, 5},
    {&CRtaln::level, 0, 5, 5},
};
}  // namespace

void CRtaln::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kRtalnFields, w);
}

void CRtaln::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kRtalnFields, w);
}

// ---------------------------------------------------------------- CRta

CRta::CRta(const CGlobalInfo* g, const CGraphInfo* gi, int32_t n, const CBaseData* p0, const CBaseData* p1,
           const CBaseData* p2, const CRtaln* src) {
    AssignHead(global, graph, g, gi);
    // Keep the count within the array so that what is saved can be loaded back.
    count = n < 0 ? 0 : (n > kLines ? kLines : n);
    AssignIf(param0, p0);
    AssignIf(micGain, p1);
    AssignIf(param2, p2);
    if (src)
        for (int i = 0; i < count; ++i) lines[i].Assign(src[i]);
}

void CRta::Assign(const CRta& o) { zparts::Assign(*this, o, zparts::kRta); }

void CRta::SetVirtual(int32_t flag) { zparts::SetVirtual(*this, uint8_t(flag), zparts::kRta); }

void CRta::Save(wxOutputStream& os) const { zparts::Save(*this, os, zparts::kRta); }

bool CRta::Load(wxInputStream& is) { return zparts::Load(*this, is, zparts::kRta); }

namespace {
const zblock::Field<CRta> kRtaFields[] = {
    {&CRta::micGain, 0, 0, 7},
    {&CRta::param0, 0, 7, 3},
    {&CRta::param2, 0, 10, 2},
};
}  // namespace

void CRta::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kRtaFields, w);
    for (int i = 0; i < kLines; ++i) lines[i].PackWords(w + 1 + i);
}

void CRta::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kRtaFields, w);
    for (int i = 0; i < kLines; ++i) lines[i].UnpackWords(w + 1 + i);
}

bool CRta::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kRta);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CParEq::CParEq() = default;
CParEq::~CParEq() = default;
CParEq::CParEq(const CParEq& o) : wxObject() { Assign(o); }
CDynEq::CDynEq() = default;
CDynEq::~CDynEq() = default;
CDynEq::CDynEq(const CDynEq& o) : wxObject() { Assign(o); }
CXovEq::CXovEq() = default;
CXovEq::~CXovEq() = default;
CXovEq::CXovEq(const CXovEq& o) : wxObject() { Assign(o); }
CGeqln::CGeqln() = default;
CGeqln::~CGeqln() = default;
CGeqln::CGeqln(const CGeqln& o) : wxObject() { Assign(o); }
CRtaln::CRtaln() = default;
CRtaln::~CRtaln() = default;
CRtaln::CRtaln(const CRtaln& o) : wxObject() { Assign(o); }
CRta::CRta() = default;
CRta::~CRta() = default;
CRta::CRta(const CRta& o) : wxObject() { Assign(o); }
