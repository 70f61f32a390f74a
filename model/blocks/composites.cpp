// SPDX-License-Identifier: MIT
#include "model/blocks/composites.h"
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/partblockops.h"
#include "model/files/binstream.h"

// Implements the four blocks that hold an array of bands or cells: building them from parts,
// packing them into 32-bit words, taking in register writes and printing them as C source. Each
// block treats its own few parameters itself and passes the rest to a band chosen by index. The
// static and dynamic equalisers share templates for this, the crossover is packed one cell at a
// time, and CGeq28 has a layout of its own. Packing and unpacking use the same bit positions, so a
// layout change has to be made in both.
wxIMPLEMENT_DYNAMIC_CLASS(CStaticEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CDynamicEq, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CXover, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CGeq28, wxObject);

using zbin::PackField;
using zbin::UnpackField;

namespace {
const char* const kTab4 = "\t\t\t\t";
const char* const kTab5 = "\t\t\t\t\t";

// A null source is allowed and leaves the parameter at its default.
void AssignIf(CBaseData& d, const CBaseData* s) {
    if (s) d.Assign(*s);
}

// Common head of every composite's template constructor. Bands beyond the count keep
// their defaults; a count beyond the array fills the array only.
template <class Band, int N>
void Build(CGlobalInfo& g, CGraphInfo& gi, int32_t& count, Band (&bands)[N], const CGlobalInfo* sg,
           const CGraphInfo* sgi, int32_t n, const Band* src) {
    if (sg) g.Assign(*sg);
    if (sgi) gi.Assign(*sgi);
    // The count is brought into 0 to N before it limits the loop: -3 becomes 0 and N + 2 becomes
    // N. The source must hold at least that many bands.
    count = n < 0 ? 0 : (n > N ? N : n);
    if (src)
        for (int i = 0; i < count; ++i) bands[i].Assign(src[i]);
}

// The static and dynamic equalisers share one shape: a count, two own parameters packed in
// bits 0-3 and 4-5 of word 0, and a fixed array of bands, band b at registers stride*b on.
template <class Eq>
void PackEq(const Eq& e, uint32_t* w) {
    // With param1 at 5 and param2 at 2, these six bits read 5 + 2 * 16 = 37.
    PackField(w[0], e.param1.value, 0, 4);
    PackField(w[0], e.param2.value, 4, 2);
    // Word 0 belongs to the block, so band i begins at 1 + kBandWords * i. The caller's array
    // needs 1 + kBandWords * kBands words.
    for (int i = 0; i < Eq::kBands; ++i) e.bands[i].PackWords(w + 1 + Eq::kBandWords * i);
}
template <class Eq>
void UnpackEq(Eq& e, const uint32_t* w) {
    e.param1.value = UnpackField(w[0], 0, 4);
    e.param2.value = UnpackField(w[0], 4, 2);
    for (int i = 0; i < Eq::kBands; ++i) e.bands[i].UnpackWords(w + 1 + Eq::kBandWords * i);
}
template <class Eq>
void ApplyEqWrite(Eq& e, const VscpEvent* ev, int stride, int ownRegister) {
    const int r = zblock::WriteRegister(ev);
    if (r < 0) return;
    // Bands are tested first and get the event unchanged. With a stride of 6, register 15 goes to
    // band 15 / 6 = 2. Registers that fit neither a band nor the two own parameters are ignored.
    if (r < stride * Eq::kBands)
        e.bands[r / stride].ApplyWrite(ev);
    else if (r == ownRegister)
        zblock::ApplyValue(ev, e.param1, 1);
    else if (r == ownRegister + 1)
        zblock::ApplyValue(ev, e.param2, 1);
}
}  // namespace

// ---------------------------------------------------------------- CStaticEq

CStaticEq::CStaticEq(const CGlobalInfo* g, const CGraphInfo* gi, int32_t n, const CBaseData* p1,
                     const CBaseData* p2, const CParEq* src) {
    Build(global, graph, count, bands, g, gi, n, src);
    AssignIf(param1, p1);
    AssignIf(param2, p2);
}

ZPARTS_VALUE_OPS(CStaticEq);

void CStaticEq::PackWords(uint32_t* w) const { PackEq(*this, w); }
void CStaticEq::UnpackWords(const uint32_t* w) { UnpackEq(*this, w); }
// Six registers a band; 42 and 43 hold the block's own parameters.
void CStaticEq::ApplyWrite(const VscpEvent* ev) { ApplyEqWrite(*this, ev, 6, 42); }

wxTextOutputStream& CStaticEq::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << param1.value << "," << param2.value << "," << "\n";
    // The line break after this heading ends the comment in the generated source; without it the
    // band values would be commented out.
    ts << kTab5 << "{//StaticEQ:(Type,Freq,Band,Gain,Flat,Slope)" << "\n";
    ts << kTab5;
    for (const auto& b : bands) {
        b.WriteCSource(ts, false);
        ts << ",";
    }
    ts << "\n";
    ts << kTab5 << "}" << "\n";
    ts << kTab5 << "//DSP: Type,Freq,Band,Gain,Slope,Flat" << "\n";
    // The second pass prints the bands in their other form behind a comment mark. They must all
    // stay on this one line to remain a comment.
    ts << kTab5 << "//";
    for (const auto& b : bands) {
        b.WriteCSource(ts, true);
        ts << ",";
    }
    ts << "\n";
    ts << kTab4 << "}";
    return ts;
}

// ---------------------------------------------------------------- CDynamicEq

CDynamicEq::CDynamicEq(const CGlobalInfo* g, const CGraphInfo* gi, int32_t n, const CBaseData* p1,
                       const CBaseData* p2, const CDynEq* src) {
    Build(global, graph, count, bands, g, gi, n, src);
    AssignIf(param1, p1);
    AssignIf(param2, p2);
}

ZPARTS_VALUE_OPS(CDynamicEq);

void CDynamicEq::PackWords(uint32_t* w) const { PackEq(*this, w); }
void CDynamicEq::UnpackWords(const uint32_t* w) { UnpackEq(*this, w); }
// Seventeen registers a band, so register 20 belongs to band 1. The own parameters are at 51 and
// 52.
void CDynamicEq::ApplyWrite(const VscpEvent* ev) { ApplyEqWrite(*this, ev, 17, 51); }

wxTextOutputStream& CDynamicEq::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << param1.value << "," << param2.value << "," << "\n";
    ts << kTab5 << "{//DynEQ:(Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp)" << "\n";
    for (const auto& b : bands) {
        ts << kTab5;
        b.WriteCSource(ts, false);
        ts << "," << "\n";
    }
    ts << kTab5 << "}" << "\n";
    ts << kTab5 << "//DSP: Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp" << "\n";
    for (const auto& b : bands) {
        // Each band has its own line here, so each needs its own comment mark.
        ts << kTab5 << " //";
        b.WriteCSource(ts, true);
        ts << "\n";
    }
    ts << kTab4 << "}";
    return ts;
}

// ---------------------------------------------------------------- CXover

CXover::CXover(const CGlobalInfo* g, const CGraphInfo* gi, int32_t n, const CBaseData* p1, const CBaseData* p2,
               const CXovEq* src) {
    Build(global, graph, count, cells, g, gi, n, src);
    AssignIf(param1, p1);
    AssignIf(param2, p2);
}

ZPARTS_VALUE_OPS(CXover);

void CXover::PackCell(uint32_t* word, int32_t cell) const {
    // The pointer is to the cell's own words, not to the start of a block. A null pointer or an
    // index outside the array does nothing.
    if (word && cell >= 0 && cell < kCells) cells[cell].PackWords(word);
}

void CXover::UnpackCell(const uint32_t* word, int32_t cell) {
    if (word && cell >= 0 && cell < kCells) cells[cell].UnpackWords(word);
}

void CXover::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    // Three registers a cell: register 4 goes to cell 1. Writes past the last cell are ignored, so
    // param1 and param2 are not reached from here.
    if (r >= 0 && r < 3 * kCells) cells[r / 3].ApplyWrite(ev);
}

void CXover::WriteCellsCSource(wxTextOutputStream& ts) const {
    ts << "\t\t\t\t" << "{" << "\n" << "\t\t\t\t\t";
    cells[0].WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t\t";
    cells[1].WriteCSource(ts);
    ts << "\n" << "\t\t\t\t" << "}," << "\n";
}

// ---------------------------------------------------------------- CGeq28

CGeq28::CGeq28(const CGlobalInfo* g, const CGraphInfo* gi, int32_t n, const CBaseData* t, const CBaseData* b,
               const CBaseData* p3, const CGeqln* src) {
    Build(global, graph, count, bands, g, gi, n, src);
    AssignIf(type, t);
    AssignIf(bypass, b);
    AssignIf(param3, p3);
}

ZPARTS_VALUE_OPS(CGeq28);

void CGeq28::PackWords(uint32_t* w) const {
    // Type takes bits 0 to 2 and bypass bits 3 and 4; each band then has one word. param3 is not
    // packed.
    PackField(w[0], type.value, 0, 3);
    PackField(w[0], bypass.value, 3, 2);
    for (int i = 0; i < kBands; ++i) bands[i].PackWords(w + 1 + i);
}

void CGeq28::UnpackWords(const uint32_t* w) {
    type.value = UnpackField(w[0], 0, 3);
    // The words hold nothing for param3, so it is cleared and no earlier value is left behind.
    param3.value = 0;
    bypass.value = UnpackField(w[0], 3, 2);
    for (int i = 0; i < kBands; ++i) bands[i].UnpackWords(w + 1 + i);
}

void CGeq28::ApplyWrite(const VscpEvent* ev) {
    const int r = zblock::WriteRegister(ev);
    if (r == 0) {
        // The block's type is every band's type as well.
        zblock::ApplyValue(ev, type, 1);
        for (auto& b : bands) b.ApplyWrite(ev);
    } else if (r == 1) {
        zblock::ApplyValue(ev, bypass, 1);
    } else if (r == 2) {
        zblock::ApplyValue(ev, param3, 1);
    } else if (r >= 3 && r < 3 + kBands) {
        // Registers 0 to 2 are the block's own, hence the offset: register 3 is band 0.
        bands[r - 3].ApplyWrite(ev);
    }
}

wxTextOutputStream& CGeq28::WriteCSource(wxTextOutputStream& ts) const {
    ts << "{" << type.value << "," << bypass.value << "," << "\n";
    ts << kTab5 << "{" << "\n";
    for (int line = 0; line < 4; ++line) {
        ts << kTab5;
        for (int k = 0; k < 7; ++k) {
            bands[line * 7 + k].WriteCSource(ts);
            ts << ",";
        }
        ts << "\n";
    }
    ts << kTab5 << "}" << "\n";
    ts << kTab4 << "}";
    return ts;
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CStaticEq::CStaticEq() = default;
CStaticEq::~CStaticEq() = default;
// The members are built with their defaults first and then filled by Assign. The wxObject base is
// started fresh and not copied from the source.
CStaticEq::CStaticEq(const CStaticEq& o) : wxObject() { Assign(o); }
CDynamicEq::CDynamicEq() = default;
CDynamicEq::~CDynamicEq() = default;
CDynamicEq::CDynamicEq(const CDynamicEq& o) : wxObject() { Assign(o); }
CXover::CXover() = default;
CXover::~CXover() = default;
CXover::CXover(const CXover& o) : wxObject() { Assign(o); }
CGeq28::CGeq28() = default;
CGeq28::~CGeq28() = default;
CGeq28::CGeq28(const CGeq28& o) : wxObject() { Assign(o); }
