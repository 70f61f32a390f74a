#include "maps/vorn_build.h"
#include "maps/generated/vorn_tables.h"
#include "model/bands.h"
#include "model/composites.h"
#include "model/simpleblocks.h"
#include "model/vum.h"

using namespace vorn_tables;

namespace vorn_build {
namespace {

CGlobalInfo BlockLimits(const BlockRow& b) { return Limits(kVirtualFlag, b.show, b.edit, b.level, 0, 0, 0); }

CGraphInfo Graph(const int32_t (&g)[4]) { return CGraphInfo(g[0], g[1], g[2], g[3]); }

CGlobalInfo HeadLimits(const HeadRow& h) {
    const int32_t* l = h.limits;  // constructor order: virt, shown, editable, level, max, min, spare
    return CGlobalInfo(uint8_t(l[0]), uint8_t(l[1]), uint8_t(l[2]), l[3], l[4], l[5], l[6]);
}

CVum Meter(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* rows, int32_t b = 0) {
    const CGlobalInfo g = BlockLimits(blk);
    const CBaseData v1 = Param(rows[0], b), v2 = Param(rows[1], b), v3 = Param(rows[2], b);
    return CVum(&g, &graph, &v1, &v2, &v3);
}

CLevel Level(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* r) {
    const CGlobalInfo g = BlockLimits(blk);
    const CBaseData p[4] = {Param(r[0]), Param(r[1]), Param(r[2]), Param(r[3])};
    return CLevel(&g, &graph, &p[0], &p[1], &p[2], &p[3]);
}

CRouting Routing(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* r) {
    const CGlobalInfo g = BlockLimits(blk);
    const CBaseData p = Param(r[0]);
    return CRouting(&g, &graph, &p);
}

CComp Comp(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* r, const CVum& meter) {
    const CGlobalInfo g = BlockLimits(blk);
    CBaseData p[7];
    for (int i = 0; i < 7; ++i) p[i] = Param(r[i]);
    return CComp(&g, &graph, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &meter);
}

CDelay Delay(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* r) {
    const CGlobalInfo g = BlockLimits(blk);
    CBaseData p[6];
    for (int i = 0; i < 6; ++i) p[i] = Param(r[i]);
    return CDelay(&g, &graph, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
}

CParEq ParEq(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* r, int32_t b) {
    const CGlobalInfo g = BlockLimits(blk);
    CBaseData p[6];
    for (int i = 0; i < 6; ++i) p[i] = Param(r[i], b, blk.level);
    return CParEq(&g, &graph, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
}

CStaticEq StaticEq(const BlockRow& blk, const CGraphInfo& graph, const ParamRow* own, const CParEq* bands,
                   int32_t count) {
    const CGlobalInfo g = BlockLimits(blk);
    const CBaseData p1 = Param(own[0]), p2 = Param(own[1]);
    return CStaticEq(&g, &graph, count, &p1, &p2, bands);
}

}  // namespace

CGlobalInfo Limits(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t min, int32_t max,
                   int32_t spare) {
    return CGlobalInfo(virt, show, edit, level, max, min, spare);
}

CBaseData Param(const ParamRow& r, int32_t b, int32_t blockLevel) {
    const CVscpInfo v(r.page, r.regMul * b + r.regOff, r.size, 0, 0, 0);
    const CGlobalInfo g = Limits(kVirtualFlag, r.show, r.edit, r.level < 0 ? blockLevel : r.level, r.min, r.max,
                                 r.spare);
    return CBaseData(&v, &g, r.value);
}

CVorninputch BuildInput() {
    auto graph = [](const BlockRow& b) { return CGraphInfo(0, b.channel, b.stage, b.band); };
    const CLevel level = Level(kInLevelBlock, graph(kInLevelBlock), kInLevel);
    const CRouting routing = Routing(kInRoutingBlock, graph(kInRoutingBlock), kInRouting);
    const CVum meter = Meter(kInMeterBlock, graph(kInMeterBlock), kInMeter);
    // The compressor's table lists its seven parameters, then its meter's three.
    const CVum compMeter = Meter(kInCompMeterBlock, graph(kInCompMeterBlock), kInComp + 7);
    const CComp comp = Comp(kInCompBlock, graph(kInCompBlock), kInComp, compMeter);

    CParEq bands[kInSeqBandsCount];
    for (int i = 0; i < kInSeqBandsCount; ++i) {
        const BandRow& br = kInSeqBands[i];
        bands[i] = ParEq(kInSeqBandBlock, Graph(br.graph), kInSeqBand, br.b);
    }
    const CStaticEq seq = StaticEq(kInSeqBlock, graph(kInSeqBlock), kInSeq, bands, kInSeqBandsCount);

    CDynEq dbands[kInDeqBandsCount];
    for (int i = 0; i < kInDeqBandsCount; ++i) {
        const BandRow& br = kInDeqBands[i];
        const int32_t b = br.b;
        // Ten band parameters, then meter A's and meter B's three values.
        const CVum ma = Meter(kInDeqMeterBlock, Graph(br.meterGraph), kInDeqBand + 10, b);
        const CVum mb = Meter(kInDeqMeterBlock, Graph(br.meterGraph), kInDeqBand + 13, b);
        const CGlobalInfo g = BlockLimits(kInDeqBandBlock);
        const CGraphInfo gi = Graph(br.graph);
        CBaseData p[10];
        for (int k = 0; k < 10; ++k) p[k] = Param(kInDeqBand[k], b);
        dbands[i] = CDynEq(&g, &gi, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], &ma, &mb);
    }
    const CGlobalInfo dg = BlockLimits(kInDeqBlock);
    const CGraphInfo dgi = graph(kInDeqBlock);
    const CBaseData d1 = Param(kInDeq[0]), d2 = Param(kInDeq[1]);
    const CDynamicEq deq(&dg, &dgi, kInDeqBandsCount, &d1, &d2, dbands);

    const CDelay delay = Delay(kInDelayBlock, graph(kInDelayBlock), kInDelay);

    const CGlobalInfo g = HeadLimits(kInputChannelHead);
    const CGraphInfo gi = Graph(kInputChannelHead.graph);
    return CVorninputch(&g, &gi, &level, &routing, &meter, &comp, &seq, &deq, &delay);
}

CVornoutputch BuildOutput(int o) {
    auto graph = [](const BlockRow& b, int32_t band = -1) {
        return CGraphInfo(0, b.channel, b.stage, band < 0 ? b.band : band);
    };
    const CRouting routing = Routing(kOutRoutingBlock[o], graph(kOutRoutingBlock[o]), kOutRouting[o]);
    const CDelay delay = Delay(kOutDelayBlock[o], graph(kOutDelayBlock[o]), kOutDelay[o]);

    const BlockRow* cellBlocks[2] = {&kOutXovCell1Block[o], &kOutXovCell2Block[o]};
    CXovEq cells[2];
    for (int c = 0; c < 2; ++c) {
        const BlockRow& blk = *cellBlocks[c];
        const CGlobalInfo g = BlockLimits(blk);
        const CGraphInfo gi = graph(blk);
        CBaseData p[3];
        for (int k = 0; k < 3; ++k) p[k] = Param(kOutXovCell[o][k], c, blk.level);
        cells[c] = CXovEq(&g, &gi, &p[0], &p[1], &p[2]);
    }
    const CGlobalInfo xg = BlockLimits(kOutXoverBlock[o]);
    const CGraphInfo xgi = graph(kOutXoverBlock[o]);
    const CBaseData x1 = Param(kOutXover[o][0]), x2 = Param(kOutXover[o][1]);
    const CXover xover(&xg, &xgi, 2, &x1, &x2, cells);

    constexpr int kBands = 5;
    CParEq bands[kBands];
    for (int b = 0; b < kBands; ++b)
        bands[b] = ParEq(kOutSeqBandBlock[o], graph(kOutSeqBandBlock[o], b), kOutSeqBand[o], b);
    const CStaticEq seq = StaticEq(kOutSeqBlock[o], graph(kOutSeqBlock[o]), kOutSeq[o], bands, kBands);

    const CVum meter = Meter(kOutMeterBlock[o], graph(kOutMeterBlock[o]), kOutMeter[o]);
    const CLevel level = Level(kOutLevelBlock[o], graph(kOutLevelBlock[o]), kOutLevel[o]);
    const CVum compMeter = Meter(kOutCompMeterBlock[o], graph(kOutCompMeterBlock[o]), kOutCompMeter[o]);
    const CComp comp = Comp(kOutCompBlock[o], graph(kOutCompBlock[o]), kOutComp[o], compMeter);

    const HeadRow& head = o == 0 ? kOutput1ChannelHead : kOutput2ChannelHead;
    const CGlobalInfo g = HeadLimits(head);
    const CGraphInfo gi = Graph(head.graph);
    return CVornoutputch(&g, &gi, &routing, &delay, xover, &seq, &level, &meter, &comp);
}

CVornconfig BuildConfig() {
    const CGlobalInfo g = HeadLimits(kConfigHead);
    const CGraphInfo gi = Graph(kConfigHead.graph);
    const ParamRow& nr = kConfig[0];
    const ParamRow& pr = kConfig[1];
    const CVscpInfo nv(nr.page, nr.regOff, nr.size, 0, 0, 0), pv(pr.page, pr.regOff, pr.size, 0, 0, 0);
    const CGlobalInfo ng = Limits(kVirtualFlag, nr.show, nr.edit, nr.level, nr.min, nr.max, nr.spare);
    const CGlobalInfo pg = Limits(kVirtualFlag, pr.show, pr.edit, pr.level, pr.min, pr.max, pr.spare);
    const CBaseName name(&nv, &ng, nr.text, 12);
    const CBasePwd pwd(&pv, &pg, pr.text, 12);
    static_assert(kConfigCount == 2 + CVornconfig::kParams, "name, password and the parameters");
    CBaseData p[CVornconfig::kParams];
    for (int i = 0; i < CVornconfig::kParams; ++i) p[i] = Param(kConfig[2 + i]);
    return CVornconfig(&g, &gi, &name, &pwd, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9],
                       &p[10], &p[11], &p[12], &p[13], &p[14], &p[15], &p[16], &p[17], &p[18], &p[19], &p[20],
                       &p[21], &p[22]);
}

CPwrprotect BuildPwr() {
    static_assert(kPwrCount == 8, "four pairs");
    CBaseData p[8];
    for (int i = 0; i < 8; ++i) p[i] = Param(kPwr[i]);
    const CGlobalInfo g = HeadLimits(kPwrHead);
    const CGraphInfo gi = Graph(kPwrHead.graph);
    return CPwrprotect(&g, &gi, &p[0], &p[2], &p[4], &p[6]);
}

}  // namespace vorn_build
