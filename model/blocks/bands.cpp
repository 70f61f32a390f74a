// SPDX-License-Identifier: MIT
#include "model/blocks/bands.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Implements the equaliser, crossover and analyser band blocks: building them from optional parts,
// packing them into 32-bit words and back, and, for some, applying write events and writing C
// initialisers. Packing follows a field table per block, whose rows give the member, word, first
// bit and width; PackWords and UnpackWords share it, so both use one layout. ApplyWrite has a
// register order of its own, and WriteCSource may use yet another, so a change to one order must
// not be carried over to the others.
wxIMPLEMENT_DYNAMIC_CLASS(CParEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CDynEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CXovEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGeqln, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CRtaln, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CRta, wxObject);

using zbin::PackField;
using zbin::UnpackField;

namespace {
// A null source leaves the parameter at its default-constructed value, so a constructor argument
// can be omitted.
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

ZPARTS_VALUE_OPS(CParEq);

namespace {
// Word 0 is used up to bit 30 (5 + 8 + 8 + 8 + 2 = 31 bits), so the 6-bit slope goes into word 1
// and the buffer needs two words. Frequency, for instance, sits in bits 5 to 12.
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
    // Seven groups of six registers. Only the place within the group is used: register 15 gives 15
    // % 6 = 3, frequency. The caller must already have picked the object for group 15 / 6 = 2.
    if (r < 0 || r >= 42) return;
    CBaseData* const byOffset[6] = {&type, &gain, &bandwidth, &frequency, &flat, &slope};
    zblock::ApplyValue(ev, *byOffset[r % 6], 1);
}

wxTextOutputStream& CParEq::WriteCSource(wxTextOutputStream& ts, bool dsp) const {
    ts << "{" << type.value << "," << frequency.value << "," << bandwidth.value << "," << gain.value << ",";
    // The last two values swap places: with type to gain as 1 to 4, flat 5 and slope 6, dsp gives
    // {1,2,3,4,6,5,} and the other form {1,2,3,4,5,6 }.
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

ZPARTS_VALUE_OPS(CDynEq);

namespace {
// Fields lie back to back, 25 bits in word 0 and 28 in word 1, so widening one means moving every
// later shift in its word.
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
    // The meters follow in words 2 and 3, so w must hold at least four words; UnpackWords reads
    // the same places.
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
    // Three groups of 17 registers. Register 24 is 24 % 17 = 7, the side chain; register 27 falls
    // on place 10, which has no parameter, and is ignored.
    if (r < 0 || r > 50) return;
    // Offsets 7 and 8 are side chain and inverse: the reverse of the member order.
    CBaseData* const byOffset[17] = {&type,      &gain,     &bandwidth,  &frequency,  &attack,    &release,
                                     &threshold, &sideChain, &inverse,   &bypass,     nullptr,    &meter1.value0,
                                     &meter1.value1, &meter1.value2, &meter2.value0, &meter2.value1,
                                     &meter2.value2};
    if (CBaseData* p = byOffset[r % 17]) zblock::ApplyValue(ev, *p, 1);
}

wxTextOutputStream& CDynEq::WriteCSource(wxTextOutputStream& ts, bool dsp) const {
    // The dsp form is a bare list without braces or meters, with a comma after every value,
    // including the last.
    if (dsp) {
        for (const CBaseData* p :
             {&type, &frequency, &bandwidth, &gain, &attack, &release, &threshold, &inverse, &sideChain, &bypass})
            ts << p->value << ",";
        return ts;
    }
    ts << "{";
    // Same order as kDynEqFields, unlike the dsp list. The literal 0 written after it holds a
    // place of its own; dropping it would shift the meters.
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

ZPARTS_VALUE_OPS(CXovEq);

namespace {
// The three fields take 15 bits, so one word is enough; bypass is in bits 13 and 14.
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
    // Two groups of three registers: 5 % 3 = 2 is bypass, in the group 5 / 3 = 1 that the caller
    // has to resolve.
    if (r < 0 || r >= 6) return;
    CBaseData* const byOffset[3] = {&type, &frequency, &bypass};
    zblock::ApplyValue(ev, *byOffset[r % 3], 1);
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

ZPARTS_VALUE_OPS(CGeqln);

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
    // Type and active have one register each, while gain answers to all 28 from 3 to 30. Which of
    // those it was is not checked here, so the caller must choose the right band for a gain write.
    // Register 2, negative results and anything above 30 change nothing, and frequency has no
    // register.
    if (r == 0)
        zblock::ApplyValue(ev, type, 1);
    else if (r == 1)
        zblock::ApplyValue(ev, active, 1);
    else if (r >= 3 && r <= 30)
        zblock::ApplyValue(ev, gain, 1);
}

wxTextOutputStream& CGeqln::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << type.value << "," << frequency.value << "," << gain.value << "," << active.value << " " << "}";
    return ts;
}

// ---------------------------------------------------------------- CRtaln

CRtaln::CRtaln(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* f, const CBaseData* l) {
    zparts::Construct(*this, zparts::kRtaln, g, gi, f, l);
}

ZPARTS_BLOCK_OPS(CRtaln);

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
    // Goes by the clamped count, so the copy stays inside `lines`; src must hold at least that
    // many. Lines past count keep their defaults.
    if (src)
        for (int i = 0; i < count; ++i) lines[i].Assign(src[i]);
}

ZPARTS_MATCH_OPS(CRta);

namespace {
const zblock::Field<CRta> kRtaFields[] = {
    {&CRta::micGain, 0, 0, 7},
    {&CRta::param0, 0, 7, 3},
    {&CRta::param2, 0, 10, 2},
};
}  // namespace

void CRta::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kRtaFields, w);
    // All kLines lines are packed whatever count is, so w needs 1 + kLines words. count itself is
    // not packed, and UnpackWords does not change it.
    for (int i = 0; i < kLines; ++i) lines[i].PackWords(w + 1 + i);
}

void CRta::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kRtaFields, w);
    for (int i = 0; i < kLines; ++i) lines[i].UnpackWords(w + 1 + i);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CParEq::CParEq() = default;
CParEq::~CParEq() = default;
// The members are default-constructed first and Assign then fills them. Naming wxObject() starts
// the base fresh, where its copy constructor would share the source's reference data. The copy
// constructors below work the same way.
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
// The default constructor has to stay: wxIMPLEMENT_DYNAMIC_CLASS creates objects by class name
// through it.
CRta::CRta() = default;
CRta::~CRta() = default;
CRta::CRta(const CRta& o) : wxObject() { Assign(o); }
