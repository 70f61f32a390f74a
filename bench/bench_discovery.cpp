// SPDX-License-Identifier: MIT
// Discovery and the receive path through the real processes on loopback: vscpd and devsim
// started beside this program's folder.
//  - BM_SatelliteDataRead: the four dump reads a new satellite gets (configuration, preset,
//    user and factory names) until all four blocks are in its node; median and p90 ms.
//  - BM_AccessOptionsWrite: the main thread's wait for a device's access options.
//  - BM_FirstHeartbeatToData: a whole scan with the one-second timer, from the satellite's
//    first heartbeat to its data read.
//  - BM_ReceivePathCpu: 100 or 254 simulated devices online and supervised; CPU time per
//    second of wall time over 30 s of this process (receive worker and main-thread
//    handling), of the daemon and of the simulator.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/socket.h>
#include "bench/loopback.h"
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrldump.h"
#include "comm/daemonauth.h"
#include "comm/discovery_host.h"
#include "comm/treenode.h"
#include "maps/nodefactory_rows.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/files/vendors.h"
#include "model/node/devicenode.h"
#include "model/node/grouparray.h"
#include "model/node/nodetable.h"

#include "bench/bench_support.h"
#include "tests/support/devsim_process.h"
#include "tests/support/vscpd_process.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Env {
    Env() {
        static wxInitializer init;
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
        RegisterLoudspeakerNodeRows();
        SetCurrentVendorId(BuiltInVendorId());
        dir = wxFileName::CreateTempFileName("zbench");
        wxRemoveFile(dir);
        wxMkdir(dir, 0700);
        path = dir + "/vscpd.conf";
        wxString error;
        CreateDaemonLogin(path, login, error);
    }
    ~Env() {
        wxRemoveFile(path);
        wxRmdir(dir);
    }
    wxString dir, path;
    DaemonLogin login;
};

Env& Environment() {
    static Env env;
    return env;
}

// Just enough of the main frame for nodes, the manager and discovery.
class BenchHost : public INodeHost, public CommManagerHost, public IDiscoveryHost {
public:
    BenchHost(DeviceNodeTable& table, AppComMng& manager) : m_table(table), m_manager(manager) {}
    INodeComm* Comm() override { return &m_manager; }
    bool IsOnline() const override { return true; }
    bool IsGroupLinkOn() const override { return false; }
    const COptions& Options() const override { return m_options; }
    int CurrentVendorId() const override { return ::CurrentVendorId(); }
    const CGroupArray& Groups() const override { return m_groups; }
    bool CanOpenWindows(int) const override { return false; }
    void TakeWindowBudget(int) override {}
    void ReleaseWindowBudget(int) override {}
    INodeFrame* BuildControlFrame(CDeviceNode&, const FrameLayout&, const wxString&) override { return nullptr; }
    INodeEditDialog* OpenEditDialog() const override { return nullptr; }
    void CloseEditDialog(int, bool) override {}
    void CloseModifyDialog(int) override {}
    void ShowEditCloseWarning() override {}
    void ShowFirmwareWarning() override {}
    void RenameTreeItem(int, const wxString&) override {}

    void PulseProgress(const wxString&) override {}
    CDeviceNode* AddDeviceNode(int id, bool connected, bool isVirtual, bool boot, int type) override {
        if (firstAdd == Clock::time_point()) firstAdd = Clock::now();
        return m_table.InsertNode(this, id, connected, isVirtual, boot, type);
    }
    void CloseProgress() override {}
    void ShowMultiDeviceWarning() override {}

    Clock::time_point firstAdd;

private:
    DeviceNodeTable& m_table;
    AppComMng& m_manager;
    COptions m_options;
    CGroupArray m_groups;
};

// Daemon, simulator, controllers and manager for one benchmark.
struct Rig {
    explicit Rig(const std::vector<std::string>& devices, bool discovery)
        : daemon({"-c", Environment().path.ToStdString()}),
          sim(DevsimProcess::Args(daemon.Port(), Environment().path.ToStdString(), BuiltInVendorId(), devices),
              DevsimProcess::Discard),
          host(table, manager) {
        table.SetMaximum(255);
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = Environment().login;
        controllers.SetEndpoint(endpoint);
        if (discovery) controllers.SetDiscoveryHost(&host);
        manager.Attach(&table, &controllers, &host);
        ok = daemon.Port() != 0 && controllers.StartControllers(&table, 77, &host) == CommControllers::kAllStarted;
    }
    ~Rig() { controllers.DeleteControllers(); }
    bool RunLoop(const std::function<bool()>& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() >= deadline) return false;
            loop.DispatchTimeout(5);
            if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
        }
        return true;
    }

    wxConsoleEventLoop loop;
    wxEventLoopActivator active{&loop};
    VscpdProcess daemon;
    DevsimProcess sim;
    DeviceNodeTable table;
    AppComMng manager;
    BenchHost host;
    CommControllers controllers;
    bool ok = false;
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User and system time of a child process so far, from /proc.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 14 and 15 (utime, stime); the text after ")" starts at field 3.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The node of the rig's one satellite (id 5); null, with the benchmark skipped, when the rig
// did not start.
CDeviceNode* SatelliteNode(Rig& rig, benchmark::State& state) {
    CDeviceNode* node = rig.table.InsertNode(&rig.host, 5, true, false, false, 0);
    if (!rig.ok || !node) {
        state.SkipWithError("daemon or controllers did not start");
        return nullptr;
    }
    return node;
}

void BM_SatelliteDataRead(benchmark::State& state) {
    Rig rig({"5:0"}, false);
    CDeviceNode* node = SatelliteNode(rig, state);
    if (!node) return;
    int results = 0;
    size_t frames = 0;
    rig.controllers.m_pDump->Bind(EVT_DUMP_RESULT, [&](wxThreadEvent& e) {
        // The node may write as well (its access state after the configuration): count the reads.
        if (e.GetString() == "OK" && e.GetExtraLong() >= 33 && e.GetExtraLong() <= 36) {
            ++results;
            // The request and the block's reply frames of five bytes.
            frames += 1 + (e.GetPayload<std::shared_ptr<DumpBlock>>()->bytes.size() + 4) / 5;
        }
        e.Skip();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // devices up
    std::vector<double> reads;
    for (auto _ : state) {
        results = 0;
        frames = 0;
        const auto t0 = Clock::now();
        node->RequestAllData(true);
        if (!rig.RunLoop([&] { return results == 4; }, 10)) {
            state.SkipWithError("data read incomplete");
            return;
        }
        reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    // Against its limit (32 ms) alone: the read sends up to 64 frames a write, so no count of
    // plain loopback trips is the trips it makes.
    state.counters["frames"] = double(frames);
    state.counters["median_ms"] = TripPercentile(reads, 0.5);
    state.counters["p90_ms"] = TripPercentile(reads, 0.9);
}
BENCHMARK(BM_SatelliteDataRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a device's appearance costs the main thread after its configuration came in: the
// access options, two register writes and the four password frames, each waited for.
void BM_AccessOptionsWrite(benchmark::State& state) {
    Rig rig({"5:0"}, false);
    CDeviceNode* node = SatelliteNode(rig, state);
    if (!node) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // devices up
    std::vector<double> blocked;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        node->SendAccessOptions(1);
        blocked.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        rig.RunLoop([] { return false; }, 0.002);   // the results
    }
    // Six exchanges, each a request out and an answer back.
    const double floorMs = LoopbackEcho().MedianRoundTripUs() * 6 / 1000;
    const double median = TripPercentile(blocked, 0.5);
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = blocked.empty() ? 0 : *std::max_element(blocked.begin(), blocked.end());
    state.counters["floor_ms"] = floorMs;
    state.counters["median_x_floor"] = floorMs > 0 ? median / floorMs : 0;
}
BENCHMARK(BM_AccessOptionsWrite)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstHeartbeatToData(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig({"5:0"}, true);
        if (!rig.ok) {
            state.SkipWithError("daemon or controllers did not start");
            return;
        }
        Clock::time_point firstBeat, dataIn;
        rig.controllers.m_pTree->Bind(EVT_NODE_HEARTBEAT, [&](wxThreadEvent& e) {
            if (firstBeat == Clock::time_point()) firstBeat = Clock::now();
            e.Skip();
        });
        int reads = 0;
        rig.controllers.m_pDump->Bind(EVT_DUMP_RESULT, [&](wxThreadEvent& e) {
            if (e.GetExtraLong() >= 33 && e.GetExtraLong() <= 36 && ++reads == 4) dataIn = Clock::now();
            e.Skip();
        });
        rig.controllers.StartScan();
        if (!rig.RunLoop([&] { return reads == 4; }, 30)) {
            state.SkipWithError("no data within 30 s");
            return;
        }
        const double total = std::chrono::duration<double>(dataIn - firstBeat).count();
        const double reading = std::chrono::duration<double>(dataIn - rig.host.firstAdd).count();
        state.SetIterationTime(total);
        state.counters["heartbeat_to_data_s"] = total;
        state.counters["node_to_data_s"] = reading;
    }
}
// Several runs, each with a fresh daemon and simulator.
BENCHMARK(BM_FirstHeartbeatToData)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ReceivePathCpu(benchmark::State& state) {
    const int devices = int(state.range(0));
    Rig rig({"1-" + std::to_string(devices) + ":0"}, true);
    if (!rig.ok) {
        state.SkipWithError("daemon or controllers did not start");
        return;
    }
    // The devices' nodes as after a scan; the scan itself would add one node a second.
    for (int id = 1; id <= devices; ++id) rig.table.InsertNode(&rig.host, id, true, false, false, 0);
    treeNode& tree = *rig.controllers.m_pTree;
    tree.StartDiscovery();
    while (tree.GetPhase() != treeNode::kSupervising) tree.Tick();
    long beats = 0;
    tree.Bind(EVT_NODE_HEARTBEAT, [&](wxThreadEvent& e) {
        ++beats;
        e.Skip();
    });
    rig.RunLoop([] { return false; }, 2);   // settle
    for (auto _ : state) {
        beats = 0;
        const double cpu0 = CpuSeconds(), daemon0 = CpuSeconds(rig.daemon.Pid()), sim0 = CpuSeconds(rig.sim.Pid());
        const auto t0 = Clock::now();
        rig.RunLoop([] { return false; }, 30);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double cpu = CpuSeconds() - cpu0;
        const double daemon = CpuSeconds(rig.daemon.Pid()) - daemon0, sim = CpuSeconds(rig.sim.Pid()) - sim0;
        int online = 0;
        for (int id = 1; id <= devices; ++id) online += rig.table.FindNode(id)->IsConnected();
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["daemon_cpu_percent"] = 100.0 * daemon / wall;
        state.counters["sim_cpu_percent"] = 100.0 * sim / wall;
        state.counters["total_cpu_percent"] = 100.0 * (cpu + daemon + sim) / wall;
        state.counters["heartbeats_per_s"] = double(beats) / wall;
        state.counters["online"] = online;
        state.SetIterationTime(wall);
    }
}
BENCHMARK(BM_ReceivePathCpu)->Arg(100)->Arg(254)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}  // namespace
