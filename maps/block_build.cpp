#include "maps/block_build.h"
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
    CBaseData p[N];
    Params(const BlockRow& blk, const ParamRow* rows, int32_t b = 0) {
        for (int i = 0; i < N; ++i) p[i] = Param(rows[i], b, blk.level);
    }
};

CVscpInfo Address(const ParamRow& r, int32_t b) { return CVscpInfo(r.page, r.regMul * b + r.regOff, r.size, 0, 0, 0); }

CGlobalInfo RowLimits(const ParamRow& r, int32_t level) {
    return Limits(r.virt, r.show, r.edit, level, r.min, r.max, r.spare);
}

}  // namespace

CGlobalInfo Limits(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t min, int32_t max,
                   int32_t spare) {
    return CGlobalInfo(virt, show, edit, level, max, min, spare);
}

CBaseData Param(const ParamRow& r, int32_t b, int32_t blockLevel) {
    const CVscpInfo v = Address(r, b);
    const CGlobalInfo g = RowLimits(r, r.level < 0 ? blockLevel : r.level);
    return CBaseData(&v, &g, r.valMul * b + r.value);
}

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

CGlobalInfo BlockLimits(const BlockRow& b) { return Limits(b.virt, b.show, b.edit, b.level, 0, 0, 0); }

CGraphInfo Graph(const BlockRow& b, int32_t band) {
    return CGraphInfo(0, b.channel, b.stage, b.band < 0 ? band : b.band);
}

CGlobalInfo HeadLimits(const HeadRow& h) {
    const int32_t* l = h.limits;  // constructor order: virt, shown, editable, level, max, min, spare
    return CGlobalInfo(uint8_t(l[0]), uint8_t(l[1]), uint8_t(l[2]), l[3], l[4], l[5], l[6]);
}

CGraphInfo HeadGraph(const HeadRow& h) { return CGraphInfo(h.graph[0], h.graph[1], h.graph[2], h.graph[3]); }

CVum Vum(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<3> p(blk, rows, b);
    return CVum(&g, &gi, &p.p[0], &p.p[1], &p.p[2]);
}

CLevel Level(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<4> p(blk, rows);
    return CLevel(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3]);
}

CRouting Routing(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<1> p(blk, rows);
    return CRouting(&g, &gi, &p.p[0]);
}

CDelay Delay(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<6> p(blk, rows);
    return CDelay(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5]);
}

CComp Comp(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, const CVum& meter) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<7> p(blk, rows);
    return CComp(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], &meter);
}

CCompbig Compbig(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, const CVum& meter) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<8> p(blk, rows);
    return CCompbig(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], &p.p[7], &meter);
}

CParEq ParEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<6> p(blk, rows, b);
    return CParEq(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5]);
}

CStaticEq StaticEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CParEq* bands,
                   int32_t count) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<2> p(blk, own);
    return CStaticEq(&g, &gi, count, &p.p[0], &p.p[1], bands);
}

CDynEq DynEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b, const CVum& meterA,
             const CVum& meterB) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<10> p(blk, rows, b);
    return CDynEq(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3], &p.p[4], &p.p[5], &p.p[6], &p.p[7], &p.p[8],
                  &p.p[9], &meterA, &meterB);
}

CDynamicEq DynamicEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CDynEq* bands,
                     int32_t count) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<2> p(blk, own);
    return CDynamicEq(&g, &gi, count, &p.p[0], &p.p[1], bands);
}

CXovEq XovEq(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<3> p(blk, rows, b);
    return CXovEq(&g, &gi, &p.p[0], &p.p[1], &p.p[2]);
}

CXover Xover(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CXovEq* cells, int32_t count) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<2> p(blk, own);
    return CXover(&g, &gi, count, &p.p[0], &p.p[1], cells);
}

CGeqln Geqln(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* rows, int32_t b) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<4> p(blk, rows, b);
    return CGeqln(&g, &gi, &p.p[0], &p.p[1], &p.p[2], &p.p[3]);
}

CGeq28 Geq28(const BlockRow& blk, const CGraphInfo& gi, const ParamRow* own, const CGeqln* bands, int32_t count) {
    const CGlobalInfo g = BlockLimits(blk);
    const Params<3> p(blk, own);
    return CGeq28(&g, &gi, count, &p.p[0], &p.p[1], &p.p[2], bands);
}

CStaticEq StaticEqOf(const BlockRow& eq, const ParamRow* own, const BlockRow& band, const ParamRow* bandRows,
                     int32_t count) {
    CParEq bands[CStaticEq::kBands];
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
        const CVum a = Vum(meterA.block, Graph(meterA.block, b), meterA.rows, b);
        const CVum g = Vum(meterB.block, Graph(meterB.block, b), meterB.rows, b);
        bands[b] = DynEq(band, Graph(band, b), bandRows, b, a, g);
    }
    return DynamicEq(eq, Graph(eq), own, bands, count);
}

}  // namespace tmpl
