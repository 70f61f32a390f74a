// SPDX-License-Identifier: MIT
#include "model/blocks/dynblocks.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Implements two compressor blocks, each owning a meter, and a power protection block built from
// four pairs. For a compressor, one field table drives both packing and unpacking, and the meter
// takes the words from index 2 on. A device write is tried against the block's own registers first
// and goes to the meter only if none of them takes it. Power protection has no packed words and is
// moved as eight plain values instead.
wxIMPLEMENT_DYNAMIC_CLASS(CComp, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CCompbig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CPwrprotect, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CHumCanc, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CNoise, wxObject);

using zbin::PackField;
using zbin::UnpackField;

// ---- CComp

CComp::CComp(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* attack_, const CBaseData* release_,
             const CBaseData* ratio_, const CBaseData* maxThreshold_, const CBaseData* threshold_,
             const CBaseData* limiter_, const CBaseData* thresholdUnit_, const CVum* meter_) {
    zparts::Construct(*this, zparts::kComp, g, gi, attack_, release_, ratio_, maxThreshold_, threshold_, limiter_, thresholdUnit_, meter_);
}

ZPARTS_VALUE_OPS(CComp);

namespace {
// Columns are member, word, low bit and width, and ranges within one word must not overlap. The
// ratio takes bits 14 to 18 of word 0, so a ratio of 3 is stored as 3 << 14 = 49152.
const zblock::Field<CComp> kCompFields[] = {
    {&CComp::attack, 0, 0, 7},
    {&CComp::release, 0, 7, 7},
    {&CComp::ratio, 0, 14, 5},
    {&CComp::maxThreshold, 0, 19, 8},
    {&CComp::threshold, 1, 0, 8},
    {&CComp::limiter, 1, 8, 1},
    {&CComp::thresholdUnit, 1, 9, 2},
};
}  // namespace

void CComp::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kCompFields, w);
    meter.PackWords(w + 2);
}

void CComp::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kCompFields, w);
    meter.UnpackWords(w + 2);
}

// The meter's registers follow the compressor's own.
void CComp::ApplyWrite(const VscpEvent* ev) {
    // Matched by register number, which does not follow the bit layout: the limiter is register 3
    // here but the sixth field there.
    static const zblock::Reg<CComp> kRegs[] = {
        {0, &CComp::attack, 1},       {1, &CComp::release, 1},   {2, &CComp::ratio, 1},
        {3, &CComp::limiter, 1},      {4, &CComp::maxThreshold, 1}, {5, &CComp::threshold, 1},
        {6, &CComp::thresholdUnit, 1}};
    if (!zblock::ApplyRegisters(*this, kRegs, ev)) meter.ApplyWrite(ev, 7);
}

void CComp::WriteCSource(wxTextOutputStream& ts, bool dsp) const {
    if (dsp) {
        // This form also leaves out thresholdUnit and ends in a comma, so the caller must continue
        // the list. Values 1 to 7 in declaration order come out as 1,2,6,3,5,4, here.
        ts << attack.value << "," << release.value << "," << limiter.value << "," << ratio.value << ","
           << threshold.value << "," << maxThreshold.value << ",";
        return;
    }
    ts << "{" << attack.value << "," << release.value << "," << ratio.value << "," << maxThreshold.value << ","
       << threshold.value << "," << limiter.value << "," << thresholdUnit.value << ",";
    meter.WriteCSource(ts);
    ts << "}";
}

// ---- CCompbig

CCompbig::CCompbig(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* attack_, const CBaseData* release_,
                   const CBaseData* limit_, const CBaseData* ratio_, const CBaseData* knee_,
                   const CBaseData* threshold_, const CBaseData* gain_, const CBaseData* on_, const CVum* meter_) {
    zparts::Construct(*this, zparts::kCompbig, g, gi, attack_, release_, limit_, ratio_, knee_, threshold_, gain_, on_, meter_);
}

ZPARTS_VALUE_OPS(CCompbig);

namespace {
// Word 0 is full, with the threshold ending at bit 31, so widening a field there means moving
// another to word 1. With on set and a gain of 5, word 1 holds 128 + 5 = 133.
const zblock::Field<CCompbig> kCompbigFields[] = {
    {&CCompbig::attack, 0, 0, 7},
    {&CCompbig::release, 0, 7, 7},
    {&CCompbig::limit, 0, 14, 1},
    {&CCompbig::ratio, 0, 15, 5},
    {&CCompbig::knee, 0, 20, 4},
    {&CCompbig::threshold, 0, 24, 8},
    {&CCompbig::gain, 1, 0, 7},
    {&CCompbig::on, 1, 7, 1},
};
}  // namespace

void CCompbig::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kCompbigFields, w);
    meter.PackWords(w + 2);
}

void CCompbig::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kCompbigFields, w);
    meter.UnpackWords(w + 2);
}

// Register 6 is unused; the meter's registers follow from 9.
void CCompbig::ApplyWrite(const VscpEvent* ev) {
    static const zblock::Reg<CCompbig> kRegs[] = {
        {0, &CCompbig::attack, 1}, {1, &CCompbig::release, 1},   {2, &CCompbig::ratio, 1}, {3, &CCompbig::knee, 1},
        {4, &CCompbig::limit, 1},  {5, &CCompbig::threshold, 1}, {7, &CCompbig::gain, 1},  {8, &CCompbig::on, 1}};
    if (!zblock::ApplyRegisters(*this, kRegs, ev)) meter.ApplyWrite(ev, 9);
}

void CCompbig::WriteCSource(wxTextOutputStream& ts) const {
    // The constant 0 after the on value comes from no member; it takes up one position of the
    // initialiser before the meter.
    ts << "{" << attack.value << "," << release.value << "," << limit.value << "," << ratio.value << ","
       << knee.value << "," << threshold.value << "," << gain.value << "," << on.value << ",0,";
    meter.WriteCSource(ts);
    ts << "}";
}

// ---- CPwrprotect

CPwrprotect::CPwrprotect(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* reductThresh_,
                         const CBaseData* reduction_, const CBaseData* maxCounter_, const CBaseData* bypass_) {
    zparts::Construct(*this, zparts::kPwrprotect, g, gi, reductThresh_, reduction_, maxCounter_, bypass_);
}

void CPwrprotect::Assign(const CPwrprotect& o) { zparts::Assign(*this, o, zparts::kPwrprotect); }

void CPwrprotect::SetVirtual(uint8_t flag) { zparts::SetVirtual(*this, flag, zparts::kPwrprotect); }

bool CPwrprotect::MatchRegister(uint8_t* record) const {
    return zparts::MatchRegister(*this, record, zparts::kPwrprotect);
}

void CPwrprotect::WriteCSource(wxTextOutputStream& ts) const {
    const CBaseData* pairs[4] = {reductThresh, reduction, maxCounter, bypass};
    ts << "{";
    // Values 1 to 8 give {{1,2},{3,4},{5,6},{7,8} }, with a space in place of the comma after the
    // last pair.
    for (int i = 0; i < 4; ++i) {
        ts << "{" << pairs[i][0].value << "," << pairs[i][1].value << "}";
        ts << (i < 3 ? "," : " ");
    }
    ts << "}";
}

// Pair i fills places 2 * i and 2 * i + 1, so maxCounter[1] lands in out[5]; the caller supplies
// room for kValues entries.
void CPwrprotect::GetValues(int32_t* out) const {
    const CBaseData* pairs[4] = {reductThresh, reduction, maxCounter, bypass};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = pairs[i][0].value;
        out[2 * i + 1] = pairs[i][1].value;
    }
}

// Reads the order GetValues writes, so the two pair lists must stay alike. Only the value of each
// parameter changes.
void CPwrprotect::SetValues(const int32_t* in) {
    CBaseData* pairs[4] = {reductThresh, reduction, maxCounter, bypass};
    for (int i = 0; i < 4; ++i) {
        pairs[i][0].value = in[2 * i];
        pairs[i][1].value = in[2 * i + 1];
    }
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CComp::CComp() = default;
CComp::~CComp() = default;
// The members are default-constructed first and Assign then copies into them; naming wxObject()
// starts the base empty rather than sharing the source's reference data.
CComp::CComp(const CComp& o) : wxObject() { Assign(o); }
CCompbig::CCompbig() = default;
CCompbig::~CCompbig() = default;
CCompbig::CCompbig(const CCompbig& o) : wxObject() { Assign(o); }
CPwrprotect::CPwrprotect() = default;
CPwrprotect::~CPwrprotect() = default;
CPwrprotect::CPwrprotect(const CPwrprotect& o) : wxObject() { Assign(o); }
