#include "maps/vorn_build.h"
#include "maps/block_build.h"
#include "maps/generated/vorn_tables.h"
#include "model/bands.h"
#include "model/composites.h"
#include "model/simpleblocks.h"
#include "model/vum.h"
#include <utility>

using namespace vorn_tables;

namespace vorn_build {
namespace {

CGraphInfo Graph(const int32_t (&g)[4]) { return CGraphInfo(g[0], g[1], g[2], g[3]); }

}  // namespace

CVorninputch BuildInput(int32_t meterStage) {
    const CLevel level = tmpl::Level(kInLevelBlock, tmpl::Graph(kInLevelBlock), kInLevel);
    const CRouting routing = tmpl::Routing(kInRoutingBlock, tmpl::Graph(kInRoutingBlock), kInRouting);
    BlockRow meterBlock = kInMeterBlock;
    meterBlock.stage = meterStage;
    const CVum meter = tmpl::Vum(meterBlock, tmpl::Graph(meterBlock), kInMeter);
    // The compressor's table lists its seven parameters, then its meter's three.
    const CVum compMeter = tmpl::Vum(kInCompMeterBlock, tmpl::Graph(kInCompMeterBlock), kInComp + 7);
    const CComp comp = tmpl::Comp(kInCompBlock, tmpl::Graph(kInCompBlock), kInComp, compMeter);

    CParEq bands[kInSeqBandsCount];
    for (int i = 0; i < kInSeqBandsCount; ++i) {
        const BandRow& br = kInSeqBands[i];
        bands[i] = tmpl::ParEq(kInSeqBandBlock, Graph(br.graph), kInSeqBand, br.b);
    }
    const CStaticEq seq = tmpl::StaticEq(kInSeqBlock, tmpl::Graph(kInSeqBlock), kInSeq, bands, kInSeqBandsCount);

    CDynEq dbands[kInDeqBandsCount];
    for (int i = 0; i < kInDeqBandsCount; ++i) {
        const BandRow& br = kInDeqBands[i];
        // Ten band parameters, then meter A's and meter B's three values.
        const CVum ma = tmpl::Vum(kInDeqMeterBlock, Graph(br.meterGraph), kInDeqBand + 10, br.b);
        const CVum mb = tmpl::Vum(kInDeqMeterBlock, Graph(br.meterGraph), kInDeqBand + 13, br.b);
        dbands[i] = tmpl::DynEq(kInDeqBandBlock, Graph(br.graph), kInDeqBand, br.b, ma, mb);
    }
    const CDynamicEq deq =
        tmpl::DynamicEq(kInDeqBlock, tmpl::Graph(kInDeqBlock), kInDeq, dbands, kInDeqBandsCount);

    const CDelay delay = tmpl::Delay(kInDelayBlock, tmpl::Graph(kInDelayBlock), kInDelay);

    const CGlobalInfo g = tmpl::HeadLimits(kInputChannelHead);
    const CGraphInfo gi = tmpl::HeadGraph(kInputChannelHead);
    return CVorninputch(&g, &gi, &level, &routing, &meter, &comp, &seq, &deq, &delay);
}

CVornoutputch BuildOutput(int o, int32_t levelCell) {
    using tmpl::Graph;
    const CRouting routing = tmpl::Routing(kOutRoutingBlock[o], Graph(kOutRoutingBlock[o]), kOutRouting[o]);
    const CDelay delay = tmpl::Delay(kOutDelayBlock[o], Graph(kOutDelayBlock[o]), kOutDelay[o]);

    BlockRow cellBlocks[2] = {kOutXovCell1Block[o], kOutXovCell2Block[o]};
    if (levelCell == 1) std::swap(cellBlocks[0].level, cellBlocks[1].level);
    CXovEq cells[2];
    for (int c = 0; c < 2; ++c) cells[c] = tmpl::XovEq(cellBlocks[c], Graph(cellBlocks[c]), kOutXovCell[o], c);
    const CXover xover = tmpl::Xover(kOutXoverBlock[o], Graph(kOutXoverBlock[o]), kOutXover[o], cells, 2);

    constexpr int kBands = 5;
    CParEq bands[kBands];
    for (int b = 0; b < kBands; ++b) {
        const CGraphInfo g(0, kOutSeqBandBlock[o].channel, kOutSeqBandBlock[o].stage, b);
        bands[b] = tmpl::ParEq(kOutSeqBandBlock[o], g, kOutSeqBand[o], b);
    }
    const CStaticEq seq = tmpl::StaticEq(kOutSeqBlock[o], Graph(kOutSeqBlock[o]), kOutSeq[o], bands, kBands);

    const CVum meter = tmpl::Vum(kOutMeterBlock[o], Graph(kOutMeterBlock[o]), kOutMeter[o]);
    const CLevel level = tmpl::Level(kOutLevelBlock[o], Graph(kOutLevelBlock[o]), kOutLevel[o]);
    const CVum compMeter = tmpl::Vum(kOutCompMeterBlock[o], Graph(kOutCompMeterBlock[o]), kOutCompMeter[o]);
    const CComp comp = tmpl::Comp(kOutCompBlock[o], Graph(kOutCompBlock[o]), kOutComp[o], compMeter);

    const HeadRow& head = o == 0 ? kOutput1ChannelHead : kOutput2ChannelHead;
    const CGlobalInfo g = tmpl::HeadLimits(head);
    const CGraphInfo gi = tmpl::HeadGraph(head);
    return CVornoutputch(&g, &gi, &routing, &delay, xover, &seq, &level, &meter, &comp);
}

CVornconfig BuildConfig() {
    const CGlobalInfo g = tmpl::HeadLimits(kConfigHead);
    const CGraphInfo gi = tmpl::HeadGraph(kConfigHead);
    const CBaseName name = tmpl::Name(kConfig[0]);
    const CBasePwd pwd = tmpl::Pwd(kConfig[1]);
    static_assert(kConfigCount == 2 + CVornconfig::kParams, "name, password and the parameters");
    CBaseData p[CVornconfig::kParams];
    for (int i = 0; i < CVornconfig::kParams; ++i) p[i] = tmpl::Param(kConfig[2 + i]);
    return CVornconfig(&g, &gi, &name, &pwd, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9],
                       &p[10], &p[11], &p[12], &p[13], &p[14], &p[15], &p[16], &p[17], &p[18], &p[19], &p[20],
                       &p[21], &p[22]);
}

CPwrprotect BuildPwr() {
    static_assert(kPwrCount == 8, "four pairs");
    CBaseData p[8];
    for (int i = 0; i < 8; ++i) p[i] = tmpl::Param(kPwr[i]);
    const CGlobalInfo g = tmpl::HeadLimits(kPwrHead);
    const CGraphInfo gi = tmpl::HeadGraph(kPwrHead);
    return CPwrprotect(&g, &gi, &p[0], &p[2], &p[4], &p[6]);
}

}  // namespace vorn_build
