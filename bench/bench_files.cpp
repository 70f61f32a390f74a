// SPDX-License-Identifier: MIT
// Save and load of a device data file as the program does them (serialise, write a temporary
// file, fsync, rename over the target; read the file whole and load it into a device), against
// a floor that writes the same bytes durably the same way and reads them back. Program and
// floor take turns in every iteration, so both meet the same disk and the same load.
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include "bench/loopback.h"
#include "maps/kab_templates.h"
#include "maps/registry.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"
#include "model/families/devicedata.h"
#include "model/files/datafile.h"
#include "model/node/nodefactory.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// CPU time of this thread: what the wall time of a durable write hides under the disk's wait.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    close(fd);
    return bytes;
}

// The floor: the bytes written durably (temporary file, write, fsync, rename) and read back.
bool DurableWriteAndRead(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmpl = path + ".XXXXXX";
    const int fd = mkstemp(&tmpl[0]);
    if (fd < 0) return false;
    bool ok = fchmod(fd, 0644) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += size_t(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmpl.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tmpl.c_str());
    const std::vector<uint8_t> back = ReadAll(path);
    benchmark::DoNotOptimize(back.data());
    return ok && back.size() == bytes.size();
}

void BM_DataFileSaveLoad(benchmark::State& state, const char* templateName) {
    static wxInitializer init;
    vorn_satellite::RegisterNodeData();
    tq_templates::RegisterNodeData();
    kab_templates::RegisterNodeData();
    const tmpl::TemplateEntry* e = tmpl::FindTemplate(templateName);
    std::unique_ptr<CDeviceData> src(e ? NodeFactory::CreateData(e->deviceType, e->tier == 1) : nullptr);
    std::unique_ptr<CDeviceData> dst(e ? NodeFactory::CreateData(e->deviceType, e->tier == 1) : nullptr);
    if (!src || !dst) {
        state.SkipWithError("no such template");
        return;
    }
    // On the disk the program's files go to, not a memory file system.
    wxString dir = wxFileName::CreateTempFileName(wxGetCwd() + "/zbench");
    wxRemoveFile(dir);
    wxMkdir(dir, 0700);
    const wxString programFile = dir + "/program.zcf";
    const std::string floorFile = (dir + "/floor.zcf").ToStdString();
    CDeviceFileNode file(e->deviceType);
    if (!file.Save(programFile, src.get())) {
        state.SkipWithError("save failed");
        return;
    }
    const std::vector<uint8_t> bytes = ReadAll(programFile.ToStdString());
    std::vector<double> program, floor, programCpu, floorCpu;
    bool floorFirst = false;
    for (auto _ : state) {
        auto runProgram = [&] {
            const auto t0 = Clock::now();
            const double cpu0 = ThreadCpuMs();
            const bool ok = file.Save(programFile, src.get()) && file.Load(programFile, dst.get());
            programCpu.push_back(ThreadCpuMs() - cpu0);
            program.push_back(MsSince(t0));
            return ok;
        };
        auto runFloor = [&] {
            const auto t0 = Clock::now();
            const double cpu0 = ThreadCpuMs();
            const bool ok = DurableWriteAndRead(floorFile, bytes);
            floorCpu.push_back(ThreadCpuMs() - cpu0);
            floor.push_back(MsSince(t0));
            return ok;
        };
        const bool ok = floorFirst ? runFloor() && runProgram() : runProgram() && runFloor();
        floorFirst = !floorFirst;
        if (!ok) {
            state.SkipWithError("save or load failed");
            break;
        }
    }
    wxRemoveFile(programFile);
    wxRemoveFile(floorFile);
    wxRmdir(dir);
    const double p50 = TripPercentile(program, 0.5), floorP50 = TripPercentile(floor, 0.5);
    state.counters["bytes"] = double(bytes.size());
    state.counters["median_ms"] = p50;
    state.counters["floor_median_ms"] = floorP50;
    state.counters["median_x_floor"] = floorP50 > 0 ? p50 / floorP50 : 0;
    state.counters["p90_ms"] = TripPercentile(program, 0.9);
    state.counters["floor_p90_ms"] = TripPercentile(floor, 0.9);
    const double cpu = TripPercentile(programCpu, 0.5), floorCpuP50 = TripPercentile(floorCpu, 0.5);
    state.counters["cpu_ms"] = cpu;
    state.counters["floor_cpu_ms"] = floorCpuP50;
    state.counters["cpu_x_floor"] = floorCpuP50 > 0 ? cpu / floorCpuP50 : 0;
}
BENCHMARK_CAPTURE(BM_DataFileSaveLoad, satellite, "DeviceTemplate00")->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataFileSaveLoad, tq530, "DeviceTemplate65")->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataFileSaveLoad, amplifier, "DeviceTemplate70")->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
