// Building every registered template and copying one template of each family.
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>
#include "maps/registry.h"
#include "maps/vorn_satellite.h"
#include "model/vorndata.h"

static void BM_BuildAllTemplates(benchmark::State& state) {
    const auto& all = tmpl::Templates();
    for (auto _ : state)
        for (const tmpl::TemplateEntry& e : all) e.build(nullptr);
    state.counters["templates"] = double(all.size());
}
BENCHMARK(BM_BuildAllTemplates)->Unit(benchmark::kMillisecond);

static void BM_CopySatelliteTemplate(benchmark::State& state) {
    const CVornDeviceData& t = DeviceTemplate02Adv();
    for (auto _ : state) {
        CVornDeviceData copy(t);
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof(CVornDeviceData)));
}
BENCHMARK(BM_CopySatelliteTemplate)->Unit(benchmark::kMicrosecond);

// The same number of bytes moved by memcpy, as the yardstick for the copy.
static void BM_MemcpyOfDeviceDataSize(benchmark::State& state) {
    std::vector<unsigned char> src(sizeof(CVornDeviceData), 1), dst(sizeof(CVornDeviceData));
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_MemcpyOfDeviceDataSize)->Unit(benchmark::kMicrosecond);
