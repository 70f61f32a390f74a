// SPDX-License-Identifier: MIT
#include "model/blocks/meter.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Carries three small values between a packed word, device register writes and C source text.
// kVumFields fixes the packed layout and kRegs the register order, while the kVum rows drive
// construction and partner copying. Assigning, saving and loading come from TPartBlock.
wxIMPLEMENT_DYNAMIC_CLASS(CVum, wxObject);

using zbin::PackField;
using zbin::UnpackField;

CVum::CVum(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* v0, const CBaseData* v1,
           const CBaseData* v2) {
    zparts::Construct(*this, zparts::kVum, g, gi, v0, v1, v2);
}

ZPARTS_BLOCK_OPS(CVum);

// Takes only the rows flagged kCopy; global and graph stay as they were.
void CVum::CopyValues(const CVum& o) { zparts::CopyValues(*this, o, zparts::kVum); }

namespace {
// The fields lie end to end in word 0: 5 bits from bit 0, 2 from bit 5 and 2 from bit 7, so bits
// 0..8 are used.
const zblock::Field<CVum> kVumFields[] = {
    {&CVum::value0, 0, 0, 5},
    {&CVum::value1, 0, 5, 2},
    {&CVum::value2, 0, 7, 2},
};
}  // namespace

void CVum::PackWords(uint32_t* w) const {
    zblock::PackFields(*this, kVumFields, w);
}

void CVum::UnpackWords(const uint32_t* w) {
    zblock::UnpackFields(*this, kVumFields, w);
}

void CVum::ApplyWrite(const VscpEvent* ev, int first) {
    static const zblock::Reg<CVum> kRegs[] = {{0, &CVum::value0, 1}, {1, &CVum::value1, 1}, {2, &CVum::value2, 1}};
    zblock::ApplyRegisters(*this, kRegs, ev, first);
}

void CVum::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << value0.value << "," << value1.value << "," << value2.value << " }";
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CVum::CVum() = default;
CVum::~CVum() = default;
CVum::CVum(const CVum& o) : wxObject() { Assign(o); }
