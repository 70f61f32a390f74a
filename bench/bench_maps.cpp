// Building every registered template, and copying one template of each family against a
// memcpy of the same number of bytes.
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>
#include "maps/kab_templates.h"
#include "maps/merix_templates.h"
#include "maps/registry.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"
#include "model/families/vorndata.h"

static void BM_BuildAllTemplates(benchmark::State& state) {
    const auto& all = tmpl::Templates();
    for (auto _ : state)
        for (const tmpl::TemplateEntry& e : all) e.build(nullptr);
    state.counters["templates"] = double(all.size());
}
BENCHMARK(BM_BuildAllTemplates)->Unit(benchmark::kMillisecond);

// The templates of one family alone, against a copy of one of them (BM_Copy...Template).
static void BuildFamily(benchmark::State& state, const char* family) {
    std::vector<const tmpl::TemplateEntry*> own;
    for (const tmpl::TemplateEntry& e : tmpl::Templates())
        if (e.family == family) own.push_back(&e);
    for (auto _ : state)
        for (const tmpl::TemplateEntry* e : own) e->build(nullptr);
    state.counters["templates"] = double(own.size());
}
BENCHMARK_CAPTURE(BuildFamily, vorn_loudspeakers, "vorn")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, merix_loudspeakers, "merix")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, processors, "tq")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, amplifiers, "kab")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, group_controller, "grpctrl")->Unit(benchmark::kMicrosecond);

// Each template alone, by its place in the registry (its name in the label).
static void BM_BuildTemplate(benchmark::State& state) {
    const tmpl::TemplateEntry& e = tmpl::Templates()[size_t(state.range(0))];
    state.SetLabel(e.family + " " + e.name);
    for (auto _ : state) e.build(nullptr);
}
BENCHMARK(BM_BuildTemplate)->DenseRange(0, int(tmpl::Templates().size()) - 1)->Unit(benchmark::kMicrosecond);

template <class T>
static void CopyOf(benchmark::State& state, const T& t) {
    for (auto _ : state) {
        T copy(t);
        benchmark::DoNotOptimize(&copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof(T)));
}

// The yardstick of a copy: memcpy of the same number of bytes.
static void MemcpyOf(benchmark::State& state, size_t bytes) {
    std::vector<unsigned char> src(bytes, 1), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

static void BM_CopySatelliteTemplate(benchmark::State& state) { CopyOf(state, DeviceTemplate02Adv()); }
BENCHMARK(BM_CopySatelliteTemplate)->Unit(benchmark::kMicrosecond);
// A subwoofer copies two inputs and one output.
static void BM_CopySubwooferTemplate(benchmark::State& state) { CopyOf(state, DeviceTemplate08Adv()); }
BENCHMARK(BM_CopySubwooferTemplate)->Unit(benchmark::kMicrosecond);
static void BM_MemcpySatelliteSize(benchmark::State& state) { MemcpyOf(state, sizeof(CVornDeviceData)); }
BENCHMARK(BM_MemcpySatelliteSize)->Unit(benchmark::kMicrosecond);
// A node of types 33 to 42 takes one deep copy of its Merix template, nothing built or looked up.
static void BM_CopyMerixTemplate(benchmark::State& state) {
    const int i = int(state.range(0));
    state.SetLabel(merix_templates::TemplateName(i));
    CopyOf(state, merix_templates::Template(i));
}
BENCHMARK(BM_CopyMerixTemplate)->DenseRange(0, merix_templates::kTemplates - 1)->Unit(benchmark::kMicrosecond);
static void BM_MemcpyMerixSize(benchmark::State& state) { MemcpyOf(state, sizeof(CMerixDeviceData)); }
BENCHMARK(BM_MemcpyMerixSize)->Unit(benchmark::kMicrosecond);

static void BM_CopyProcessorTemplate(benchmark::State& state) { CopyOf(state, tq_templates::Get(1)); }
BENCHMARK(BM_CopyProcessorTemplate)->Unit(benchmark::kMicrosecond);
static void BM_MemcpyProcessorSize(benchmark::State& state) { MemcpyOf(state, sizeof(CTqDeviceData)); }
BENCHMARK(BM_MemcpyProcessorSize)->Unit(benchmark::kMicrosecond);

static void BM_CopyAmplifierTemplate(benchmark::State& state) { CopyOf(state, DeviceTemplate71()); }
BENCHMARK(BM_CopyAmplifierTemplate)->Unit(benchmark::kMicrosecond);
static void BM_MemcpyAmplifierSize(benchmark::State& state) { MemcpyOf(state, sizeof(CKabdspDeviceData)); }
BENCHMARK(BM_MemcpyAmplifierSize)->Unit(benchmark::kMicrosecond);
