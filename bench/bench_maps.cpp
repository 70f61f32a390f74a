// SPDX-License-Identifier: MIT
// Building every registered template, by family and one by one, and copying one template of
// each family, all against a memcpy of the same number of bytes measured in the same run.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "maps/grpctrl_template.h"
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

// The bytes of one template of the family: its device data as a plain copy would move them.
static size_t FamilyBytes(const std::string& family) {
    if (family == "vorn") return sizeof(CVornDeviceData);
    if (family == "merix") return sizeof(CMerixDeviceData);
    if (family == "tq") return sizeof(CTqDeviceData);
    if (family == "kab") return sizeof(CKabdspDeviceData);
    if (family == "grpctrl") return sizeof(GrpCtrlDeviceData);
    return 0;
}

// The floor: nanoseconds of one memcpy of `bytes`, the median of several timed batches.
static double MemcpyNs(size_t bytes) {
    std::vector<unsigned char> src(bytes, 1), dst(bytes);
    constexpr int kBatch = 64;
    std::vector<double> batches;
    for (int b = 0; b < 31; ++b) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) {
            std::memcpy(dst.data(), src.data(), bytes);
            benchmark::DoNotOptimize(dst.data());
            benchmark::ClobberMemory();
        }
        batches.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

// Runs `work` as the benchmark's body and reports it against a memcpy of `bytes` timed just before.
template <class Work>
static void AgainstMemcpy(benchmark::State& state, size_t bytes, Work work) {
    const double floorNs = MemcpyNs(bytes);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) work();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    const double perBuild = state.iterations() ? ns / double(state.iterations()) : 0;
    state.counters["bytes"] = double(bytes);
    state.counters["memcpy_ns"] = floorNs;
    state.counters["x_memcpy"] = floorNs > 0 ? perBuild / floorNs : 0;
}

// The templates of one family alone, against a memcpy of all their bytes.
static void BuildFamily(benchmark::State& state, const char* family) {
    std::vector<const tmpl::TemplateEntry*> own;
    for (const tmpl::TemplateEntry& e : tmpl::Templates())
        if (e.family == family) own.push_back(&e);
    AgainstMemcpy(state, FamilyBytes(family) * own.size(), [&] {
        for (const tmpl::TemplateEntry* e : own) e->build(nullptr);
    });
    state.counters["templates"] = double(own.size());
}
BENCHMARK_CAPTURE(BuildFamily, vorn_loudspeakers, "vorn")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, merix_loudspeakers, "merix")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, processors, "tq")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, amplifiers, "kab")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFamily, group_controller, "grpctrl")->Unit(benchmark::kMicrosecond);

// Each template alone, by its place in the registry (family by family; family and name in the
// label), against a memcpy of its bytes.
static void BM_BuildTemplate(benchmark::State& state) {
    const tmpl::TemplateEntry& e = tmpl::Templates()[size_t(state.range(0))];
    state.SetLabel(e.family + " " + e.name);
    AgainstMemcpy(state, FamilyBytes(e.family), [&] { e.build(nullptr); });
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
