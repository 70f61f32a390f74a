// SPDX-License-Identifier: MIT
// Costs of the block operations that run per preset and per dump.
#include <benchmark/benchmark.h>
#include <wx/mstream.h>
#include "model/blocks/dynblocks.h"
#include "model/blocks/simpleblocks.h"

namespace {

// Times three operations on blocks built by hand: saving and reloading a CComp through memory
// streams, packing it into words and back, and matching a record against a CLevel. The parameters
// all come from one helper, and the blocks are built before the timed loops, so their construction
// does not count.
CBaseData P(int32_t page, int32_t reg, int32_t value, int32_t max) {
    CVscpInfo v(page, reg, 1);
    CGlobalInfo g(1, 1, 1, 2, max, 0);
    return CBaseData(&v, &g, value);
}

// The ten parameters take registers 0 to 9 of one page, each once, and every value lies within its
// maximum.
CComp MakeComp() {
    const int32_t page = 0x1106;
    CGlobalInfo g;
    CGraphInfo gi(0, 128, 3, 0);
    CBaseData a = P(page, 0, 10, 127), r = P(page, 1, 20, 127), ra = P(page, 2, 3, 31), mt = P(page, 4, 200, 255),
              t = P(page, 5, 180, 255), l = P(page, 3, 1, 1), u = P(page, 6, 2, 3);
    CBaseData m0 = P(page, 7, 0, 31), m1 = P(page, 8, 0, 3), m2 = P(page, 9, 0, 3);
    CVum m(&g, &gi, &m0, &m1, &m2);
    return CComp(&g, &gi, &a, &r, &ra, &mt, &t, &l, &u, &m);
}

void BM_CompSaveLoad(benchmark::State& state) {
    const CComp src = MakeComp();
    CComp dst = MakeComp();
    for (auto _ : state) {
        // A new stream each pass keeps the data from piling up; creating it is part of the
        // measured time.
        wxMemoryOutputStream out;
        src.Save(out);
        wxMemoryInputStream in(out);
        benchmark::DoNotOptimize(dst.Load(in));
    }
}
BENCHMARK(BM_CompSaveLoad);

void BM_CompPackUnpack(benchmark::State& state) {
    CComp c = MakeComp();
    uint32_t w[CComp::kWords] = {};
    for (auto _ : state) {
        // One iteration is the pair, so the reported time covers both directions.
        c.PackWords(w);
        c.UnpackWords(w);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_CompPackUnpack);

void BM_LevelMatchRegister(benchmark::State& state) {
    CBaseData g = P(0x1100, 0, 0, 255), l = P(0x1100, 1, 0, 160), m = P(0x1100, 2, 0, 1), p = P(0x1100, 3, 0, 1);
    CGlobalInfo rules;
    CGraphInfo gi;
    const CLevel level(&rules, &gi, &g, &l, &m, &p);
    for (auto _ : state) {
        // The first three bytes equal page 0x1100, high byte first, and register 3, the numbers p
        // was built with.
        uint8_t rec[8] = {0x11, 0x00, 0x03, 0x01, 9, 0, 0, 0};
        benchmark::DoNotOptimize(level.MatchRegister(rec));
    }
}
BENCHMARK(BM_LevelMatchRegister);

}  // namespace
