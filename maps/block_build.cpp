// SPDX-License-Identifier: MIT
#include "maps/block_build.h"
#include <utility>
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/meter.h"
#include "model/blocks/simpleblocks.h"

namespace tmpl {
namespace {

// The block's N parameters of band b.
template <int N>
struct Params {
    // The elements are default-constructed and then assigned in the loop, so CBaseData must
    // support both.
    CBaseData p[N];
    // The table must hold at least N rows from this pointer on; nothing here checks it. The
    // block's level goes along for rows that have none of their own.
    Params(const BlockRow& blk, const ParamRow* rows, int32_t b = 0) {
        for (int i = 0; i < N; ++i) p[i] = Param(rows[i], b, blk.level);
    }
};

// The register advances linearly with the band: with regMul 4 and regOff 16, band 2 is at 24. A
// regMul of 0 gives every band the same register.
CVscpInfo Address(const ParamRow& r, int32_t b) { return CVscpInfo(r.page, r.regMul * b + r.regOff, r.size, 0, 0, 0); }

// The level is a separate argument because Param may replace the row's level, while Name and Pwd
// pass it unchanged.
CGlobalInfo RowLimits(const ParamRow& r, int32_t level) {
    return Limits(r.virt, r.show, r.edit, level, r.min, r.max, r.spare);
}

}  // namespace

CGlobalInfo Limits(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t min, int32_t max,
                   int32_t spare) {
    // Max goes before min here. Both are int32_t, so the compiler would not notice if they were
    // exchanged.
    return CGlobalInfo(virt, show, edit, level, max, min, spare);
}

CBaseData Param(const ParamRow& r, int32_t b, int32_t blockLevel) {
    const CVscpInfo v = Address(r, b);
    // A negative row level inherits the block's: with block level 3, a row level of -1 becomes 3,
    // but 0 stays 0 because it is a level in its own right.
    const CGlobalInfo g = RowLimits(r, r.level < 0 ? blockLevel : r.level);
    // The value follows the band like the register does: valMul 10 and value 5 give 35 for band 3.
    return CBaseData(&v, &g, r.valMul * b + r.value);
}

// Text rows have no bands, so the address is that of band 0. A row level of -1 is not replaced
// here, as there is no block level to take.
CBaseName Name(const ParamRow& r) {
    const CVscpInfo v = Address(r, 0);
    const CGlobalInfo g = RowLimits(r, r.level);
    return CBaseName(&v, &g, r.text, CBaseName::kChars);
}

CBasePwd Pwd(const ParamRow& r) {
    const CVscpInfo v = Address(r, 0);
    const CGlobalInfo g = RowLimits(r, r.level);
    return CBasePwd(&v, &g, r.text, CBasePwd::kChars);
}

// A block has no value range of its own, hence the zeros for min, max and spare.
CGlobalInfo BlockLimits(const BlockRow& b) { return Limits(b.virt, b.show, b.edit, b.level, 0, 0, 0); }

CGraphInfo Graph(const BlockRow& b, int32_t band) {
    // A row with a fixed band ignores the argument: row band 2 stays 2, while row band -1 with
    // argument 3 gives 3.
    return CGraphInfo(0, b.channel, b.stage, b.band < 0 ? band : b.band);
}

CGlobalInfo HeadLimits(const HeadRow& h) {
    const int32_t* l = h.limits;  // constructor order: virt, shown, editable, level, max, min, spare
    // Head rows already store max before min, so they bypass Limits, which would exchange the two.
    // The casts keep only the low 8 bits of the first three entries.
    return CGlobalInfo(uint8_t(l[0]), uint8_t(l[1]), uint8_t(l[2]), l[3], l[4], l[5], l[6]);
}

CGraphInfo HeadGraph(const HeadRow& h) { return CGraphInfo(h.graph[0], h.graph[1], h.graph[2], h.graph[3]); }

namespace {

// The block from the rules of its row and its N parameters of band b in constructor order,
// then what its constructor takes after them (meters).
template <class C, size_t... I, class... Tail>
C MakeOf(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b, std::index_sequence<I...>,
         const Tail*... tail) {
    // The limits and parameters are named locals because the block's constructor takes their
    // addresses.
    const CGlobalInfo g = BlockLimits(blk);
    const Params<int(sizeof...(I))> p(blk, rows, b);
    // For N = 3 this expands to C(&g, &gi, &p.p[0], &p.p[1], &p.p[2]), followed by any meters. The
    // parameters share one type, so rows in the wrong order would still compile.
    return C(&g, &gi, &p.p[I]..., tail...);
}
// N has to be given by the caller because a bare row pointer carries no length. The index sequence
// made from it sets both the array size and the number of constructor arguments.
template <class C, size_t N, class... Tail>
C Make(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b, const Tail*... tail) {
    return MakeOf<C>(blk, gi, rows, b, std::make_index_sequence<N>(), tail...);
}

// An equaliser or the crossover: the count, its own N parameters, then its bands or cells.
template <class C, size_t... I, class Band>
C MakeCountedOf(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, int32_t count,
                std::index_sequence<I...>, const Band* bands) {
    const CGlobalInfo g = BlockLimits(blk);
    // These parameters belong to the whole block, so the default band 0 applies.
    const Params<int(sizeof...(I))> p(blk, own);
    return C(&g, &gi, count, &p.p[I]..., bands);
}
template <class C, size_t N, class Band>
C MakeCounted(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, int32_t count, const Band* bands) {
    return MakeCountedOf<C>(blk, gi, own, count, std::make_index_sequence<N>(), bands);
}

}  // namespace

// In this and the following builders the number is how many parameter rows the block's constructor
// takes. Change the constructor, this number and the table together.
CVum Vum(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    return Make<CVum, 3>(blk, gi, rows, b);
}

CLevel Level(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    return Make<CLevel, 4>(blk, gi, rows, 0);
}

CRouting Routing(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    return Make<CRouting, 1>(blk, gi, rows, 0);
}

CDelay Delay(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    return Make<CDelay, 6>(blk, gi, rows, 0);
}

// The meter must be built beforehand; its address follows the seven parameters.
CComp Comp(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, const CVum& meter) {
    return Make<CComp, 7>(blk, gi, rows, 0, &meter);
}

CCompbig Compbig(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, const CVum& meter) {
    return Make<CCompbig, 8>(blk, gi, rows, 0, &meter);
}

CParEq ParEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    return Make<CParEq, 6>(blk, gi, rows, b);
}

CStaticEq StaticEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CParEq* bands,
                   int32_t count) {
    return MakeCounted<CStaticEq, 2>(blk, gi, own, count, bands);
}

// Both meters have the same type, so only their position tells them apart.
CDynEq DynEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b, const CVum& meterA,
             const CVum& meterB) {
    return Make<CDynEq, 10>(blk, gi, rows, b, &meterA, &meterB);
}

CDynamicEq DynamicEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CDynEq* bands,
                     int32_t count) {
    return MakeCounted<CDynamicEq, 2>(blk, gi, own, count, bands);
}

CXovEq XovEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    return Make<CXovEq, 3>(blk, gi, rows, b);
}

CXover Xover(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CXovEq* cells, int32_t count) {
    return MakeCounted<CXover, 2>(blk, gi, own, count, cells);
}

CGeqln Geqln(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    return Make<CGeqln, 4>(blk, gi, rows, b);
}

// Takes three parameters of its own, where the other counted blocks take two.
CGeq28 Geq28(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CGeqln* bands, int32_t count) {
    return MakeCounted<CGeq28, 3>(blk, gi, own, count, bands);
}

CStaticEq StaticEqOf(const BlockRow& eq, const ParamRow* own, const BlockRow& band, const ParamRow* bandRows,
                     int32_t count) {
    CParEq bands[CStaticEq::kBands];
    // The loop stops at the smaller of count and the array's capacity; entries not reached stay
    // default-constructed. The index b serves twice, for the registers through the row formulas
    // and for the graph record when the band row has band -1.
    for (int32_t b = 0; b < count && b < CStaticEq::kBands; ++b) bands[b] = ParEq(band, Graph(band, b), bandRows, b);
    return StaticEq(eq, Graph(eq), own, bands, count);
}

CXover XoverOf(const BlockRow& xover, const ParamRow* own, const BlockRow& cell, const ParamRow* cellRows,
               int32_t count) {
    CXovEq cells[CXover::kCells];
    for (int32_t c = 0; c < count && c < CXover::kCells; ++c) cells[c] = XovEq(cell, Graph(cell, c), cellRows, c);
    return Xover(xover, Graph(xover), own, cells, count);
}

CDynamicEq DynamicEqOf(const BlockRow& eq, const ParamRow* own, const BlockRow& band, const ParamRow* bandRows,
                       const MeterRows& meterA, const MeterRows& meterB, int32_t count) {
    CDynEq bands[CDynamicEq::kBands];
    for (int32_t b = 0; b < count && b < CDynamicEq::kBands; ++b) {
        // Each band gets its own two meters, built from the same b as the band. They must exist
        // before DynEq, which takes their addresses; g is a meter here, not the limits as
        // elsewhere in this file.
        const CVum a = Vum(meterA.block, Graph(meterA.block, b), meterA.rows, b);
        const CVum g = Vum(meterB.block, Graph(meterB.block, b), meterB.rows, b);
        bands[b] = DynEq(band, Graph(band, b), bandRows, b, a, g);
    }
    return DynamicEq(eq, Graph(eq), own, bands, count);
}

}  // namespace tmpl
