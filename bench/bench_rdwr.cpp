// SPDX-License-Identifier: MIT
// Round trip of one register write: main thread -> register worker -> vscpd -> devsim ->
// echo -> result event handled on the main thread. Daemon and simulator run as separate
// processes from the build's bin folder. Two floors are measured in the same run: the raw
// protocol (a plain client writing the same register to the same daemon and simulator,
// polling for the echo without pause) and a plain loopback round trip.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/socket.h>
#include "bench/bench_support.h"
#include "bench/loopback.h"
#include "comm/commevents.h"
#include "comm/ctrldump.h"
#include "comm/ctrlrdwr.h"
#include "comm/daemonauth.h"
#include "comm/vscp.h"
#include "model/families/vorndata.h"
#include "model/node/nodetable.h"

namespace {

std::string BinDir() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "bin";
    std::string exe(path, size_t(n));
    exe = exe.substr(0, exe.rfind('/'));            // .../bench
    return exe.substr(0, exe.rfind('/')) + "/bin";  // .../bin
}

// A child process whose standard output and error are read through a pipe; its standard input
// is a pipe too when `input` is set, else empty.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int in = -1;
    std::string text;
    explicit Child(const std::vector<std::string>& argv, bool input = false) {
        int p[2], q[2] = {-1, -1};
        if (pipe(p) != 0 || (input && pipe(q) != 0)) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(p[1], 1);
            dup2(p[1], 2);
            close(p[0]);
            close(p[1]);
            if (input) {
                dup2(q[0], 0);
                close(q[0]);
                close(q[1]);
            } else {
                int null = open("/dev/null", O_RDONLY);
                dup2(null, 0);
            }
            std::vector<char*> a;
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            execv(a[0], a.data());
            _exit(127);
        }
        close(p[1]);
        out = p[0];
        if (input) {
            close(q[0]);
            in = q[1];
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        if (in >= 0) close(in);
    }
    bool Send(const std::string& line) {
        const std::string l = line + "\n";
        return in >= 0 && write(in, l.data(), l.size()) == ssize_t(l.size());
    }
    bool WaitFor(const std::string& fragment, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (text.find(fragment) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[1024];
            const ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, size_t(n));
        }
        return text.find(fragment) != std::string::npos;
    }
};

// A client of the daemon's text protocol with nothing of the program: blocking socket, one
// command line out, its reply read until the verdict.
class RawClient {
public:
    explicit RawClient(uint16_t port) : m_fd(LoopbackConnect(port)) {}
    ~RawClient() {
        if (m_fd >= 0) close(m_fd);
    }
    bool LogIn(const std::string& user, const std::string& password) {
        return m_fd >= 0 && Verdict() && Command("USER " + user) && Command("PASS " + password) &&
               Command("SFLT 0,0,37,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00") &&
               Command("SMSK 0,65535,65535,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00");
    }
    // The program's register write, its echo polled for at once and again until it is there.
    bool WriteRegister(uint8_t value) {
        if (!Command("SEND 0,0,38,0,0,-,5,0,1,3," + std::to_string(value))) return false;
        for (;;) {
            if (!Command("CDTA")) return false;
            if (std::atol(m_reply.c_str()) > 0) break;
        }
        if (!Command("RETR")) return false;
        // "head,class,type,obid,timestamp,GUID,page high,page low,register,value"
        return m_reply.rfind("," + std::to_string(value) + "\r") != std::string::npos;
    }

    // Fetches and drops what waits: the program's echoes, queued while it ran.
    void Drain() {
        while (Command("CDTA") && std::atol(m_reply.c_str()) > 0)
            if (!Command("RETR")) return;
    }

private:
    bool Command(const std::string& line) {
        const std::string out = line + "\r\n";
        return send(m_fd, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size()) && Verdict();
    }
    bool Verdict() {
        m_reply.clear();
        char buf[512];
        // Up to the verdict's line end, so that nothing of this reply is left for the next.
        for (size_t ok; (ok = m_reply.find("OK")) == std::string::npos || m_reply.find('\n', ok) == std::string::npos;) {
            const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            m_reply.append(buf, size_t(n));
        }
        return m_reply.find("+OK") != std::string::npos;
    }
    int m_fd;
    std::string m_reply;
};

// A daemon of this build on a free port with a fresh log-in file, and the simulator beside it.
struct DaemonRig {
    wxString dir;
    wxString loginPath;
    DaemonLogin login;
    std::string port;
    std::unique_ptr<Child> daemon;
    std::unique_ptr<Child> sim;

    // Empty on success, else why not.
    std::string Start(const std::vector<std::string>& devices, bool simInput = false) {
        static wxInitializer init;
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
        dir = wxFileName::CreateTempFileName("zbench");
        wxRemoveFile(dir);
        wxMkdir(dir, 0700);
        loginPath = dir + "/vscpd.conf";
        wxString error;
        if (!CreateDaemonLogin(loginPath, login, error)) return "no log-in file";
        const std::string bin = BinDir();
        const std::string file = loginPath.ToStdString();
        daemon = std::make_unique<Child>(std::vector<std::string>{bin + "/vscpd", "-w", "-p", "0", "-c", file});
        if (!daemon->WaitFor("\n")) return "vscpd did not start";
        const std::string& t = daemon->text;
        const size_t at = t.find("listening on ");
        port = t.substr(t.rfind(':') + 1, t.find('\n', at) - t.rfind(':') - 1);
        std::vector<std::string> argv = {bin + "/devsim", "-p", port, "-c", file};
        argv.insert(argv.end(), devices.begin(), devices.end());
        sim = std::make_unique<Child>(argv, simInput);
        if (!sim->WaitFor("connected to")) return "devsim did not connect";
        return {};
    }
    void Configure(controlobject& c, uint16_t type = kTypeRegisterEcho) const {
        c.ConnectTo({"localhost", uint16_t(std::stoi(port)), login}, ProtocolTypeFilter(type), c.m_clock);
    }
    ~DaemonRig() {
        sim.reset();
        daemon.reset();
        if (!loginPath.empty()) wxRemoveFile(loginPath);
        if (!dir.empty()) wxRmdir(dir);
    }
};

// The controller's write results, waited for as the program waits for them: in an event loop
// of the application's own kind, asleep until the worker's result event wakes it. A wait that
// spins instead takes the processor from the worker when they share one.
class WriteResults {
public:
    explicit WriteResults(ctrlRdWr& rdwr)
        : m_rdwr(rdwr), m_loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop()) {
        rdwr.Bind(EVT_REGISTER_WRITE_RESULT, &WriteResults::OnResult, this);
    }
    // The results the worker posts as the controller stops find no counter gone.
    ~WriteResults() { m_rdwr.Unbind(EVT_REGISTER_WRITE_RESULT, &WriteResults::OnResult, this); }
    // One write of register 3 of unit 5, waited for: its time in µs up to its result's handling,
    // or -1 when the controller refused it.
    double TimedWrite(uint8_t value) {
        const int before = equal + other;
        const auto t0 = std::chrono::steady_clock::now();
        if (!m_rdwr.WriteRegister(5, 0, 1, 3, &value, 1)) return -1;
        while (equal + other == before) m_loop->Run();
        return std::chrono::duration<double, std::micro>(m_handled - t0).count();
    }
    int equal = 0, other = 0;

private:
    void OnResult(wxThreadEvent& e) {
        m_handled = std::chrono::steady_clock::now();
        (e.GetInt() == kWriteEqual ? equal : other)++;
        if (m_loop->IsRunning()) m_loop->Exit();
        e.Skip();
    }
    ctrlRdWr& m_rdwr;
    std::unique_ptr<wxEventLoopBase> m_loop;
    std::chrono::steady_clock::time_point m_handled;
};

void BM_RegisterWriteRoundTrip(benchmark::State& state) {
    DaemonRig rig;
    const std::string failed = rig.Start({"5:0"});
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    {
        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        devices.InsertNode(nullptr, 5, true, false, false, 0);
        UnitWrites writes;
        ctrlRdWr rdwr(writes, &devices);
        controlobject& c = rdwr.m_controlObject;
        rig.Configure(c);
        const DaemonLogin& login = rig.login;
        WriteResults results(rdwr);
        if (rdwr.m_threadRdWr.Start() != ThreadHolder::kStarted || !c.WaitLoggedIn(5000)) {
            state.SkipWithError("worker did not start");
            return;
        }
        // The raw protocol floor takes turns with the program in blocks, on the same daemon and
        // simulator: the worker is stopped for each of the floor's blocks (its connection would
        // fetch the floor's echoes) and starts afresh on a new connection after it.
        RawClient raw(c.m_port);
        if (!raw.LogIn(login.user.ToStdString(), login.password.ToStdString())) {
            state.SkipWithError("raw client not logged in");
            return;
        }
        constexpr int kBlock = kTailSamples / 10;
        std::vector<double> us, rawUs;
        int rawBad = 0;
        uint8_t value = 0;
        for (auto _ : state) {
            const double took = results.TimedWrite(++value);
            if (took < 0) {
                state.SkipWithError("write refused");
                break;
            }
            us.push_back(took);
            if (us.size() % kBlock != 0) continue;
            state.PauseTiming();
            rdwr.m_threadRdWr.Stop();
            raw.Drain();
            for (int i = 0; i < kBlock; ++i) {
                const auto r0 = std::chrono::steady_clock::now();
                rawBad += !raw.WriteRegister(++value);
                rawUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - r0).count());
            }
            const bool restarted = rdwr.m_threadRdWr.Start() == ThreadHolder::kStarted && c.WaitLoggedIn(5000);
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError("worker did not start again");
                break;
            }
        }
        SetTripsAgainstLoopback(state, us);
        state.counters["mismatches"] = results.other;
        const double rawP50 = TripPercentile(rawUs, 0.5), rawP99 = TripPercentile(rawUs, 0.99);
        state.counters["raw_samples"] = double(rawUs.size());
        state.counters["raw_p50_us"] = rawP50;
        state.counters["raw_p99_us"] = rawP99;
        state.counters["p50_x_raw"] = rawP50 > 0 ? TripPercentile(us, 0.5) / rawP50 : 0;
        state.counters["p99_x_raw"] = rawP99 > 0 ? TripPercentile(us, 0.99) / rawP99 : 0;
        const double rawP90 = TripPercentile(rawUs, 0.9);
        state.counters["p90_x_raw"] = rawP90 > 0 ? TripPercentile(us, 0.9) / rawP90 : 0;
        state.counters["raw_mismatches"] = rawBad;
    }
}
BENCHMARK(BM_RegisterWriteRoundTrip)->Iterations(kTailSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

// A write after a quiet spell: one write every 100 ms, each waited for, as a user's single
// changes come. The raw protocol writes the same way, paused as long, in blocks taking turns
// with the program's in the same run (the worker stopped for the raw blocks).
void BM_IsolatedRegisterWrite(benchmark::State& state) {
    DaemonRig rig;
    const std::string failed = rig.Start({"5:0"});
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    constexpr int kBlock = 20;
    constexpr auto kQuiet = std::chrono::milliseconds(100);
    DeviceNodeTable devices;
    devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
    devices.InsertNode(nullptr, 5, true, false, false, 0);
    UnitWrites writes;
    ctrlRdWr rdwr(writes, &devices);
    rig.Configure(rdwr.m_controlObject);
    WriteResults results(rdwr);
    RawClient raw(rdwr.m_controlObject.m_port);
    if (!raw.LogIn(rig.login.user.ToStdString(), rig.login.password.ToStdString())) {
        state.SkipWithError("raw client not logged in");
        return;
    }
    std::vector<double> us, rawUs;
    int rawBad = 0;
    uint8_t value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (rdwr.m_threadRdWr.Start() != ThreadHolder::kStarted || !rdwr.m_controlObject.WaitLoggedIn(5000)) {
            state.SkipWithError("worker did not start");
            break;
        }
        for (int i = 0; i < kBlock; ++i) {
            std::this_thread::sleep_for(kQuiet);
            const double took = results.TimedWrite(++value);
            if (took < 0) {
                state.SkipWithError("write refused");
                break;
            }
            us.push_back(took);
        }
        rdwr.m_threadRdWr.Stop();
        raw.Drain();
        for (int i = 0; i < kBlock; ++i) {
            std::this_thread::sleep_for(kQuiet);
            const auto r0 = std::chrono::steady_clock::now();
            rawBad += !raw.WriteRegister(++value);
            rawUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - r0).count());
        }
        state.ResumeTiming();
    }
    const double p50 = TripPercentile(us, 0.5), p90 = TripPercentile(us, 0.9);
    const double rawP50 = TripPercentile(rawUs, 0.5), rawP90 = TripPercentile(rawUs, 0.9);
    state.counters["samples"] = double(us.size());
    state.counters["p50_us"] = p50;
    state.counters["p90_us"] = p90;
    state.counters["raw_p50_us"] = rawP50;
    state.counters["raw_p90_us"] = rawP90;
    state.counters["p50_x_raw"] = rawP50 > 0 ? p50 / rawP50 : 0;
    state.counters["p90_x_raw"] = rawP90 > 0 ? p90 / rawP90 : 0;
    state.counters["mismatches"] = results.other;
    state.counters["raw_mismatches"] = rawBad;
}
BENCHMARK(BM_IsolatedRegisterWrite)->Iterations(6)->UseRealTime()->Unit(benchmark::kSecond);

// One unit's request ended, as the benchmark below sees it.
struct Ended {
    int id;
    bool confirmed;   // the unit did what it was asked
    bool timedOut;
};

// Units 1 to `units`, each asked once a second, the requests spread over the second; the first
// `failing` of them stop answering (the simulator's `fault` command, with the unit's id) after a
// quiet first part. Each request's time is taken from when it was due to its result: for a
// healthy unit, the time until its answer says the unit did it. The floor is the healthy units' own figure in
// the quiet part of the same run. Length: the environment's ZENDAL_BENCH_SECONDS (30 by
// default) with faults, a third of it quiet.
void HealthyBesideFailing(benchmark::State& state, DaemonRig& rig, int failing, int units, wxEvtHandler& controller,
                          const wxEventTypeTag<wxThreadEvent>& resultType,
                          const std::function<Ended(const wxThreadEvent&)>& endedOf,
                          const std::function<bool(int id)>& ask, const std::function<std::string(int id)>& fault) {
    const char* env = std::getenv("ZENDAL_BENCH_SECONDS");
    const double seconds = env && std::atof(env) > 0 ? std::atof(env) : 30;
    using Clock = std::chrono::steady_clock;
    struct Asked {
        Clock::time_point at;
        bool faulty;   // made while the failing units do not answer
    };
    std::map<int, std::deque<Asked>> asked;   // by unit, oldest first
    std::vector<double>* healthyMs = nullptr;
    int failingResults = 0, failingTimedOut = 0, healthyUnconfirmed = 0;
    controller.Bind(resultType, [&](wxThreadEvent& e) {
        e.Skip();
        const Ended ended = endedOf(e);
        auto& q = asked[ended.id];
        if (q.empty()) return;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - q.front().at).count();
        const bool faulty = q.front().faulty;
        q.pop_front();
        if (ended.id <= failing) {
            if (!faulty) return;
            ++failingResults;
            failingTimedOut += ended.timedOut;
        } else if (!ended.confirmed) {
            ++healthyUnconfirmed;
        } else if (healthyMs) {
            healthyMs->push_back(ms);
        }
    });
    auto pump = [&] {
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
        else controller.ProcessPendingEvents();
    };
    int failingAsked = 0;
    // Asks every unit once a second for `length` seconds; `faulty` requests count apart.
    auto run = [&](double length, std::vector<double>& into, bool faulty) {
        healthyMs = &into;
        const auto start = Clock::now();
        const auto slot = std::chrono::duration<double>(1.0 / units);
        const int total = int(length * units);
        for (int n = 0; n < total; ++n) {
            const auto due = start + std::chrono::duration_cast<Clock::duration>(slot * n);
            while (Clock::now() < due) {
                pump();
                std::this_thread::sleep_until(std::min(due, Clock::now() + std::chrono::milliseconds(1)));
            }
            const int id = 1 + n % units;
            // Timed from when it was due: a caller held up by an earlier request asks late.
            asked[id].push_back({due, faulty});
            if (!ask(id)) asked[id].pop_back();
            else if (faulty && id <= failing) ++failingAsked;
            // Results are taken in also when the caller is always late.
            pump();
        }
    };
    std::vector<double> quiet, busy;
    for (auto _ : state) {
        run(seconds / 3, quiet, false);
        for (int id = 1; id <= failing; ++id) rig.sim->Send(fault(id));
        run(seconds, busy, true);
        // Every request ends in its result, the failing units' last within the give-up.
        auto outstanding = [&] {
            for (const auto& unit : asked)
                if (!unit.second.empty()) return true;
            return false;
        };
        const auto end = Clock::now() + std::chrono::seconds(15);
        while (outstanding() && Clock::now() < end) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    healthyMs = nullptr;
    const double quietP99 = TripPercentile(quiet, 0.99);
    state.counters["healthy_samples"] = double(busy.size());
    state.counters["healthy_p50_ms"] = TripPercentile(busy, 0.5);
    state.counters["healthy_p99_ms"] = TripPercentile(busy, 0.99);
    state.counters["healthy_max_ms"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
    state.counters["quiet_p99_ms"] = quietP99;
    state.counters["p99_x_quiet"] = quietP99 > 0 ? TripPercentile(busy, 0.99) / quietP99 : 0;
    state.counters["healthy_unconfirmed"] = healthyUnconfirmed;
    state.counters["failing_asked"] = failingAsked;
    state.counters["failing_ended"] = failingResults;
    state.counters["failing_timed_out"] = failingTimedOut;
}

// The rig and the node table of `units` loudspeakers; false (the benchmark skipped) when the
// daemon or the simulator did not start.
bool StartUnits(benchmark::State& state, DaemonRig& rig, DeviceNodeTable& table, int units) {
    std::vector<std::string> devices;
    for (int id = 1; id <= units; ++id) devices.push_back(std::to_string(id) + ":0");
    const std::string failed = rig.Start(devices, true);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return false;
    }
    table.SetMaximum(DeviceNodeTable::kLastDeviceId);
    for (int id = 1; id <= units; ++id) table.InsertNode(nullptr, id, true, false, false, 0);
    return true;
}

// False, the benchmark skipped, when a holder's Start said the worker did not start.
bool WorkerStarted(benchmark::State& state, int started) {
    if (started == ThreadHolder::kStarted) return true;
    state.SkipWithError("worker did not start");
    return false;
}

// Register writes; the first range(0) of range(1) units drop every echo.
void BM_HealthyWritesBesideSilentUnits(benchmark::State& state) {
    const int failing = int(state.range(0)), units = int(state.range(1));
    DaemonRig rig;
    DeviceNodeTable table;
    if (!StartUnits(state, rig, table, units)) return;
    UnitWrites writes;
    ctrlRdWr rdwr(writes, &table);
    rig.Configure(rdwr.m_controlObject);
    if (!WorkerStarted(state, rdwr.m_threadRdWr.Start())) return;
    if (!rdwr.m_controlObject.WaitLoggedIn(5000)) {
        state.SkipWithError("worker not logged in");
        return;
    }
    uint8_t value = 0;
    HealthyBesideFailing(
        state, rig, failing, units, rdwr, EVT_REGISTER_WRITE_RESULT,
        [](const wxThreadEvent& e) {
            return Ended{int(e.GetExtraLong()), e.GetInt() == kWriteEqual, e.GetInt() == kWriteTimedOut};
        },
        [&](int id) {
            ++value;
            return rdwr.WriteRegister(id, 0, 1, 3, &value, 1);
        },
        [](int id) { return "echo " + std::to_string(id) + " drop"; });
}
BENCHMARK(BM_HealthyWritesBesideSilentUnits)->Args({1, 2})->Args({5, 64})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Preset recalls (the request, then the whole preset back in 5-byte frames); the first range(0)
// of range(1) units leave every dump unanswered. The results reach no node: the transfer alone
// is timed.
void BM_HealthyRecallsBesideSilentUnits(benchmark::State& state) {
    const int failing = int(state.range(0)), units = int(state.range(1));
    DaemonRig rig;
    DeviceNodeTable table;
    if (!StartUnits(state, rig, table, units)) return;
    UnitWrites writes;
    ctrlDump dump(writes, nullptr);
    rig.Configure(dump.m_controlObject, 42);
    if (!WorkerStarted(state, dump.m_threadDump.Start())) return;
    int location = 0;
    HealthyBesideFailing(
        state, rig, failing, units, dump, EVT_DUMP_RESULT,
        [](const wxThreadEvent& e) {
            return Ended{e.GetInt(), e.GetString() == "OK", e.GetString() == "TIMEOUT"};
        },
        [&](int id) {
            location = (location + 1) % 8;
            return dump.RecallPreset(id, location, CVornDeviceData::kPresetDataSize);
        },
        [](int id) { return "dumps " + std::to_string(id) + " refuse"; });
}
BENCHMARK(BM_HealthyRecallsBesideSilentUnits)->Args({1, 2})->Args({5, 64})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}  // namespace
