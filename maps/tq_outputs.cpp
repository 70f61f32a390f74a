// SPDX-License-Identifier: MIT
#include "maps/tq_outputs.h"
#include "maps/block_build.h"
#include "maps/generated/tq_tables.h"

using namespace tq_tables;

namespace tq_outputs {
namespace {

// Cell 0, cell 1, the array of their copies, then the block from that array.
CXover BuildXover(int m) {
    // One cell row serves all the cells of output m; the cell index c goes in as the band, which
    // gives each cell its own graph record and registers.
    const BlockRow& blk = kOutputCrossoverCellBlock[m];
    CXovEq cells[kOutputCrossoverBands];
    for (int c = 0; c < kOutputCrossoverBands; ++c)
        cells[c] = tmpl::XovEq(blk, tmpl::Graph(blk, c), kOutputCrossoverCell[m], c);
    const BlockRow& x = kOutputCrossoverBlock[m];
    return tmpl::Xover(x, tmpl::Graph(x), kOutputCrossover[m], cells, kOutputCrossoverBands);
}

// Builds the bands of output m and then the equaliser that takes them, with b as the band for both
// the graph record and the parameters.
CStaticEq BuildSeq(int m) {
    const BlockRow& blk = kOutputStaticEQBandBlock[m];
    CParEq bands[kOutputStaticEqualiserBands];
    for (int b = 0; b < kOutputStaticEqualiserBands; ++b)
        bands[b] = tmpl::ParEq(blk, tmpl::Graph(blk, b), kOutputStaticEQBand[m], b);
    const BlockRow& eq = kOutputStaticEqualiserBlock[m];
    return tmpl::StaticEq(eq, tmpl::Graph(eq), kOutputStaticEqualiser[m], bands, kOutputStaticEqualiserBands);
}

}  // namespace

// Assembles output m from its tables: the crossover and the equaliser through the helpers above,
// the other blocks directly. The value m indexes each table unchecked by this function, so it must
// be 0 to 5.
CTqoutputch Build(int m) {
    using tmpl::Graph;
    const CGlobalInfo g = tmpl::HeadLimits(kOutputChannelHead[m]);
    const CGraphInfo gi = tmpl::HeadGraph(kOutputChannelHead[m]);
    const CBaseName name = tmpl::Name(kOutputChannelName[m][0]);
    const CRouting routing = tmpl::Routing(kOutputRoutingBlock[m], Graph(kOutputRoutingBlock[m]), kOutputRouting[m]);
    const CDelay delay = tmpl::Delay(kOutputDelayBlock[m], Graph(kOutputDelayBlock[m]), kOutputDelay[m]);
    const CXover xover = BuildXover(m);
    const CStaticEq seq = BuildSeq(m);
    const CLevel level = tmpl::Level(kOutputLevelBlock[m], Graph(kOutputLevelBlock[m]), kOutputLevel[m]);
    const CVum meter = tmpl::Vum(kOutputMeterBlock[m], Graph(kOutputMeterBlock[m]), kOutputMeter[m]);
    // Built before the compressor, which takes it as a part; the channel's own level meter is the
    // separate object above.
    const CVum compMeter =
        tmpl::Vum(kOutputCompressorMeterBlock[m], Graph(kOutputCompressorMeterBlock[m]), kOutputCompressorMeter[m]);
    const CComp comp =
        tmpl::Comp(kOutputCompressorBlock[m], Graph(kOutputCompressorBlock[m]), kOutputCompressor[m], compMeter);
    // The order differs from that of the inputs: here routing and delay come first, and level
    // follows the equaliser.
    return CTqoutputch(&g, &gi, &name, &routing, &delay, &xover, &seq, &level, &meter, &comp);
}

}  // namespace tq_outputs
