// SPDX-License-Identifier: MIT
#include "model/blocks/simpleblocks.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Implements four small parameter blocks that move their values between CBaseData members and
// packed 32-bit words. Level, routing and delay also take register writes from the device through
// small register tables, and print themselves as C source text. The mute block has only the packed
// form here and fills its switches one by one in its constructor. Packed bit positions and
// register numbers are separate maps, so a changed field may need an edit in both.
wxIMPLEMENT_DYNAMIC_CLASS(CLevel, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CRouting, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CDelay, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CMute, wxObject);

ZPARTS_BLOCK_OPS(CMute);

using zbin::PackField;
using zbin::UnpackField;

namespace {
// A null source leaves the destination as it is; in the CMute constructor that means the default
// value.
void Take(CBaseData& dst, const CBaseData* src) {
    if (src) dst.Assign(*src);
}
// The two head parts are tested separately, so either may be null without the other being skipped.
void TakeHead(CGlobalInfo& g, CGraphInfo& gi, const CGlobalInfo* sg, const CGraphInfo* sgi) {
    if (sg) g.Assign(*sg);
    if (sgi) gi.Assign(*sgi);
}
}  // namespace

// ---- CLevel

CLevel::CLevel(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* gain_, const CBaseData* level_,
               const CBaseData* mute_, const CBaseData* pol_) {
    zparts::Construct(*this, zparts::kLevel, g, gi, gain_, level_, mute_, pol_);
}

ZPARTS_VALUE_OPS(CLevel);

namespace {
// Rows are member, word, lowest bit and width. Gain 10, level 20, mute 1 and pol 1 give 10 + (20
// << 8) + (1 << 16) + (1 << 18) = 332810.
const zblock::Field<CLevel> kLevelFields[] = {
    {&CLevel::gain, 0, 0, 8},
    {&CLevel::level, 0, 8, 8},
    {&CLevel::mute, 0, 16, 2},
    {&CLevel::pol, 0, 18, 2},
};
}  // namespace

void CLevel::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kLevelFields, w);
}

void CLevel::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kLevelFields, w);
}

void CLevel::ApplyWrite(const VscpEvent* ev) {
    // Rows are register number, member and size in bytes.
    static const zblock::Reg<CLevel> kRegs[] = {
        {0, &CLevel::gain, 1}, {1, &CLevel::level, 1}, {2, &CLevel::mute, 1}, {3, &CLevel::pol, 1}};
    zblock::ApplyRegisters(*this, kRegs, ev);
}

void CLevel::WriteCSource(wxTextOutputStream& ts, int mode) const {
    // With gain 10, level 20, mute 1 and pol 0 the modes write "{10,20,1,0 }", "1,0,10,20 " and
    // "0,10,20 ". The order of the values changes with the mode, and mode 2 leaves mute out. Any
    // other mode writes nothing.
    switch (mode) {
        case 0:
            ts << "{" << gain.value << "," << level.value << "," << mute.value << "," << pol.value << " }";
            break;
        case 1:
            ts << mute.value << "," << pol.value << "," << gain.value << "," << level.value << " ";
            break;
        case 2:
            ts << pol.value << "," << gain.value << "," << level.value << " ";
            break;
        default: break;
    }
}

// ---- CRouting

CRouting::CRouting(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* source_) {
    zparts::Construct(*this, zparts::kRouting, g, gi, source_);
}

ZPARTS_VALUE_OPS(CRouting);

// Only bits 0..2 of the word are set; the caller's other bits stay.
void CRouting::PackWords(uint32_t* w) const { PackField(w[0], source.value, 0, 3); }

void CRouting::UnpackWords(const uint32_t* w) { source.value = UnpackField(w[0], 0, 3); }

void CRouting::ApplyWrite(const VscpEvent* ev) {
    static const zblock::Reg<CRouting> kRegs[] = {{0, &CRouting::source, 1}};
    zblock::ApplyRegisters(*this, kRegs, ev);
}

void CRouting::WriteCSource(wxTextOutputStream& ts) const { ts << "{" << source.value << " }"; }

wxString CRouting::GetSourceText() const {
    // The source is a position in this list, not a bit mask: 2 means "1+2", while 3 means input
    // "3" alone.
    static const char* const kTexts[] = {"1", "2", "1+2", "3", "4", "3+4", "1+2+3+4"};
    const int32_t v = source.value;
    // The three-bit packed field can deliver 7, one past the last text, and a negative value would
    // index before the list. Both give an empty string.
    if (v < 0 || v >= int32_t(sizeof kTexts / sizeof kTexts[0])) return wxString();
    return kTexts[v];
}

// ---- CDelay

CDelay::CDelay(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* dly, const CBaseData* dunit,
               const CBaseData* temp_, const CBaseData* tunit, const CBaseData* hum, const CBaseData* maxdly) {
    zparts::Construct(*this, zparts::kDelay, g, gi, dly, dunit, temp_, tunit, hum, maxdly);
}

ZPARTS_VALUE_OPS(CDelay);

namespace {
// These four share word 1. Unit 1, temp 20, tempUnit 0 and humidity 50 give 1 + (20 << 3) + (50 <<
// 13) = 409761.
const zblock::Field<CDelay> kDelayFields[] = {
    {&CDelay::delayUnit, 1, 0, 3},
    {&CDelay::temp, 1, 3, 9},
    {&CDelay::tempUnit, 1, 12, 1},
    {&CDelay::humidity, 1, 13, 6},
};
}  // namespace

void CDelay::PackWords(uint32_t* w) const {
    // Delay and maxDelay each fill a whole word, so they are stored directly and need no row in
    // the field table. The caller must provide all three words.
    w[0] = uint32_t(delay.value);
    zblock::PackFields(*this, kDelayFields, w);
    w[2] = uint32_t(maxDelay.value);
}

void CDelay::UnpackWords(const uint32_t* w) {
    delay.value = int32_t(w[0]);
    zblock::UnpackFields(*this, kDelayFields, w);
    maxDelay.value = int32_t(w[2]);
}

// The register map is the device's, not the template's: some templates place the
// temperature unit at register 4, yet the device writes it at register 6.
void CDelay::ApplyWrite(const VscpEvent* ev) {
    // The four-byte delay occupies registers 0..3, which puts the unit at 4, and maxDelay occupies
    // 8..11. Temp is one byte here but nine bits in the packed word, so the two forms differ in
    // range.
    static const zblock::Reg<CDelay> kRegs[] = {{0, &CDelay::delay, 4},    {4, &CDelay::delayUnit, 1},
                                                {5, &CDelay::temp, 1},     {6, &CDelay::tempUnit, 1},
                                                {7, &CDelay::humidity, 1}, {8, &CDelay::maxDelay, 4}};
    zblock::ApplyRegisters(*this, kRegs, ev);
}

void CDelay::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << delay.value << "," << delayUnit.value << "," << temp.value << "," << tempUnit.value << "," << humidity.value
       << "," << maxDelay.value << " }";
}

// ---- CMute

CMute::CMute(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* s0, const CBaseData* s1,
             const CBaseData* s2, const CBaseData* s3, const CBaseData* s4, const CBaseData* s5,
             const CBaseData* s6, const CBaseData* s7, const CBaseData* s8) {
    TakeHead(global, graph, g, gi);
    // The array turns the separate arguments into positions, so the argument order decides which
    // register and bit a switch gets.
    const CBaseData* src[kSwitches] = {s0, s1, s2, s3, s4, s5, s6, s7, s8};
    for (int i = 0; i < kSwitches; ++i) Take(switches[i], src[i]);
}

void CMute::PackWords(uint32_t* w) const {
    // Switch i goes to bit i: with only switches 0 and 3 on, the low nine bits read 1 + 8 = 9.
    // Bits 9 and up are not touched.
    for (int i = 0; i < kSwitches; ++i) PackField(w[0], switches[i].value, unsigned(i), 1);
}

void CMute::UnpackWords(const uint32_t* w) {
    for (int i = 0; i < kSwitches; ++i) switches[i].value = UnpackField(w[0], unsigned(i), 1);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CLevel::CLevel() = default;
CLevel::~CLevel() = default;
// The base is default-constructed on purpose, as in the other copy constructors here; the content
// arrives through Assign.
CLevel::CLevel(const CLevel& o) : wxObject() { Assign(o); }
CRouting::CRouting() = default;
CRouting::~CRouting() = default;
CRouting::CRouting(const CRouting& o) : wxObject() { Assign(o); }
CDelay::CDelay() = default;
CDelay::~CDelay() = default;
CDelay::CDelay(const CDelay& o) : wxObject() { Assign(o); }
CMute::CMute() = default;
CMute::~CMute() = default;
CMute::CMute(const CMute& o) : wxObject() { Assign(o); }
