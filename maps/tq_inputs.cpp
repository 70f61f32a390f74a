// SPDX-License-Identifier: MIT
#include "maps/tq_inputs.h"
#include "maps/block_build.h"
#include "maps/generated/tq_tables.h"
#include "model/blocks/bands.h"
#include "model/blocks/meter.h"

using namespace tq_tables;

namespace tq_inputs {
namespace {

// Builds the bands first and then the equaliser around them. The bands share one block row and one
// set of parameter rows; the index b alone sets their graph records and registers apart.
CStaticEq BuildSeq(int ch) {
    const BlockRow& blk = kInputStaticEQBandBlock[ch];
    CParEq bands[kInputStaticEqualiserBands];
    for (int b = 0; b < kInputStaticEqualiserBands; ++b)
        bands[b] = tmpl::ParEq(blk, tmpl::Graph(blk, b), kInputStaticEQBand[ch], b);
    // The equaliser has a block row and parameters of its own, separate from those of its bands.
    const BlockRow& eq = kInputStaticEqualiserBlock[ch];
    return tmpl::StaticEq(eq, tmpl::Graph(eq), kInputStaticEqualiser[ch], bands, kInputStaticEqualiserBands);
}

// Works like BuildSeq, but each band also contains two meters, so three block rows are read per
// channel: one for the band, one for the level meter and one for the gain meter.
CDynamicEq BuildDeq(int ch) {
    const BlockRow& blk = kInputDynamicEQBandBlock[ch];
    const BlockRow& la = kInputLevelMeterBlock[ch];
    const BlockRow& ga = kInputGainMeterBlock[ch];
    CDynEq bands[kInputDynamicEqualiserBands];
    for (int b = 0; b < kInputDynamicEqualiserBands; ++b) {
        // Both meters must exist before the band that takes them, and they use the same b, so
        // meter and band registers stay in step.
        const CVum level = tmpl::Vum(la, tmpl::Graph(la, b), kInputLevelMeter[ch], b);
        const CVum gain = tmpl::Vum(ga, tmpl::Graph(ga, b), kInputGainMeter[ch], b);
        bands[b] = tmpl::DynEq(blk, tmpl::Graph(blk, b), kInputDynamicEQBand[ch], b, level, gain);
    }
    const BlockRow& eq = kInputDynamicEqualiserBlock[ch];
    return tmpl::DynamicEq(eq, tmpl::Graph(eq), kInputDynamicEqualiser[ch], bands, kInputDynamicEqualiserBands);
}

// Same pattern as BuildSeq with the graphic equaliser's tables: the bands are filled by index,
// then handed over as an array with their count.
CGeq28 BuildGeq(int ch) {
    const BlockRow& blk = kInputGraphicEQBandBlock[ch];
    CGeqln bands[kInputGraphicEqualiserBands];
    for (int b = 0; b < kInputGraphicEqualiserBands; ++b)
        bands[b] = tmpl::Geqln(blk, tmpl::Graph(blk, b), kInputGraphicEQBand[ch], b);
    const BlockRow& eq = kInputGraphicEqualiserBlock[ch];
    return tmpl::Geq28(eq, tmpl::Graph(eq), kInputGraphicEqualiser[ch], bands, kInputGraphicEqualiserBands);
}

}  // namespace

CTqinputch Build(int ch) {
    using tmpl::Graph;
    // The channel's own limits and graph record come from one head row, unlike the blocks below,
    // which have a block row and separate parameter rows.
    const CGlobalInfo g = tmpl::HeadLimits(kInputChannelHead[ch]);
    const CGraphInfo gi = tmpl::HeadGraph(kInputChannelHead[ch]);
    const CBaseName name = tmpl::Name(kInputChannelName[ch][0]);
    const CLevel level = tmpl::Level(kInputLevelBlock[ch], Graph(kInputLevelBlock[ch]), kInputLevel[ch]);
    const CRouting routing = tmpl::Routing(kInputRoutingBlock[ch], Graph(kInputRoutingBlock[ch]), kInputRouting[ch]);
    const CVum meter = tmpl::Vum(kInputMeterBlock[ch], Graph(kInputMeterBlock[ch]), kInputMeter[ch]);
    // This meter belongs to the compressor: it is passed to Compbig and not to the channel
    // constructor, so it has to be built first.
    const CVum compMeter =
        tmpl::Vum(kInputCompressorMeterBlock[ch], Graph(kInputCompressorMeterBlock[ch]), kInputCompressorMeter[ch]);
    const CCompbig comp =
        tmpl::Compbig(kInputCompressorBlock[ch], Graph(kInputCompressorBlock[ch]), kInputCompressor[ch], compMeter);
    const CGeq28 geq = BuildGeq(ch);
    const CStaticEq seq = BuildSeq(ch);
    const CDynamicEq deq = BuildDeq(ch);
    const CDelay delay = tmpl::Delay(kInputDelayBlock[ch], Graph(kInputDelayBlock[ch]), kInputDelay[ch]);
    // The arguments follow the constructor's order, and the local blocks must live until it
    // returns because they are passed by address.
    return CTqinputch(&g, &gi, &name, &level, &routing, &meter, &comp, &geq, &seq, &deq, &delay);
}

}  // namespace tq_inputs
