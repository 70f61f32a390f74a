// SPDX-License-Identifier: MIT
// What a processor's output graph costs to recompute: six outputs, each a level curve, five
// static-equaliser bands and two crossover cells at their costliest type (Linkwitz 48 dB/oct,
// four biquads each, 90 biquads in all), summed per output, at 48 kHz. The floor, measured in
// the same run: copying the points that 90 evaluations produce.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include "model/blocks/bands.h"
#include "model/blocks/simpleblocks.h"
#include "curves/curvecalc.h"

namespace {

// Times how long six outputs with slightly different settings take to recompute their summed
// magnitude and phase curves. A plain memory copy of a matching number of points is timed first,
// and the result is reported both in milliseconds and as a multiple of that copy. Each pass reads
// the steady clock itself and hands the elapsed time to the benchmark library.
constexpr int kOutputs = 6;
constexpr int kBands = 5;
// Per output 2 + 5 + 2 * 4 = 15, times 6 gives 90. The two cells and their four biquads are
// literals here, so a change to the cells in Output has to be repeated by hand.
constexpr int kBiquads = kOutputs * (2 + kBands + 2 * 4);
constexpr int kRate = 48000;

struct Output {
    CLevel level;
    CParEq bands[kBands];
    CXovEq cells[2];
    zwxGraphicLevel levelCurve;
    zwxGraphicEq bandCurves[kBands];
    zwxGraphicXover cellCurves[2];
    zwxPointList sumMagnitude, sumPhase, m, p;

    explicit Output(int n) {
        level.gain.value = 150;
        level.level.value = 20 + n;
        const int types[kBands] = {0, 3, 6, 0, 9};
        for (int b = 0; b < kBands; ++b) {
            bands[b].type.value = types[b];
            // The output number shifts each frequency a little, so no two outputs have the same
            // settings: band 2 of output 3 gets 40 + 60 + 3 = 103.
            bands[b].frequency.value = 40 + 30 * b + n;
            bands[b].bandwidth.value = 10 + b;
            bands[b].gain.value = 60 + 7 * b;
            bands[b].slope.value = 6;
            bandCurves[b].block = &bands[b];
        }
        cells[0].type.value = 24;  // high pass
        cells[0].frequency.value = 60 + n;
        cells[1].type.value = 12;  // low pass
        cells[1].frequency.value = 160 + n;
        levelCurve.block = &level;
        for (int c = 0; c < 2; ++c) cellCurves[c].block = &cells[c];
    }

    // The level curve goes first because it is computed into the sums themselves; the other seven
    // curves each pass through m and p, which hold one curve at a time, and are added on.
    void Recompute() {
        levelCurve.Compute(sumMagnitude, sumPhase, 24000, 10, kRate, true, true);
        for (auto& b : bandCurves) {
            b.Compute(m, p, 24000, 10, kRate, false);
            AddMagnitudeCurves(m, sumMagnitude);
            AddPhaseCurves(p, sumPhase);
        }
        for (auto& c : cellCurves) {
            c.Compute(m, p, 24000, 10, kRate);
            AddMagnitudeCurves(m, sumMagnitude);
            AddPhaseCurves(p, sumPhase);
        }
    }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Best of many runs of `work`.
template <class Work>
double BestSeconds(Work work) {
    // Larger than any real run, so the first run replaces it.
    double best = 1e9;
    for (int run = 0; run < 200; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        // The minimum is kept because interruptions by other work can only lengthen a run.
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
    }
    return best;
}

double CopyFloor() {
    // The factor 2 counts a magnitude and a phase list for each evaluation.
    const size_t bytes = size_t(kBiquads) * 2 * kResponsePoints * sizeof(zwxGraphicData);
    // Filling both buffers here touches their memory before the timing starts.
    std::vector<char> from(bytes, 1), to(bytes);
    return BestSeconds([&] {
        std::memcpy(to.data(), from.data(), bytes);
        // Nothing reads the copy, so without this the compiler could drop it.
        benchmark::DoNotOptimize(to.data());
    });
}

void BM_OutputGraphRecompute(benchmark::State& state) {
    std::vector<Output> outputs;
    for (int n = 0; n < kOutputs; ++n) outputs.emplace_back(n);
    const double copy = CopyFloor();
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (auto& o : outputs) o.Recompute();
        const double s = Seconds(std::chrono::steady_clock::now() - t0);
        benchmark::DoNotOptimize(outputs[0].sumMagnitude.data());
        // Needed by UseManualTime below: this value, not the library's own clock, becomes the
        // iteration's time.
        state.SetIterationTime(s);
        total += s;
    }
    const double mean = total / double(state.iterations());
    state.counters["ms"] = mean * 1e3;
    // A mean over all passes against the best copy run: 2 ms against 0.5 ms would show 4.
    state.counters["x_memcpy"] = mean / copy;
}
BENCHMARK(BM_OutputGraphRecompute)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
