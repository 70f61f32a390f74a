// SPDX-License-Identifier: MIT
// vscpd's memory and reply latency while many peers send without ever reading:
//   DaemonSilentStorm: 1000 connections that never log in, each sending 300 KB of NOOP lines,
//     while a well-behaved client logs in again and again and times its replies.
//   DaemonNonReaders: 400 logged-in connections sending RETR and NOOP lines without reading,
//     while a sender routes events to them and a filtered client takes its share with RETR:
//     once while the crowd fills its buffers, once when the daemon reads nothing more from it.
// Each figure comes with its floor, measured in the same run without the crowd. Loopback only;
// every phase is bounded in time. Run: zendal_bench --benchmark_filter=DaemonSilentStorm|DaemonNonReaders
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "bench/loopback.h"
#include "tests/support/silent_crowd.h"
#include "tests/support/vscpd_process.h"

namespace {
using Clock = std::chrono::steady_clock;
const char* kPassword = "bench";
constexpr size_t kFloodBytes = 300 * 1024;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}


// A connection of the well-behaved kind: one command out, its reply lines back.
class Client {
public:
    explicit Client(uint16_t port) : m_fd(LoopbackConnect(port)) {}
    ~Client() {
        if (m_fd >= 0) close(m_fd);
    }
    // The greeting; false when turned away (the connection cap) or closed.
    bool Greeted() { return Verdicts(1) && m_last.rfind("+OK", 0) == 0; }
    // Sends `lines` at once and reads until as many verdicts came back; false on a refusal.
    bool Command(const std::string& lines, int verdicts = 1) {
        if (send(m_fd, lines.data(), lines.size(), MSG_NOSIGNAL) != ssize_t(lines.size())) return false;
        return Verdicts(verdicts) && m_refused == 0;
    }
    bool Login() { return Command(std::string("USER user\r\nPASS ") + kPassword + "\r\n", 2); }
    // Hands the connection over.
    int Release() { return std::exchange(m_fd, -1); }
    // Reply lines of the last command other than verdicts (RETR's event).
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    bool Verdicts(int count) {
        m_lines.clear();
        m_refused = 0;
        int found = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (found < count) {
            size_t nl;
            while (found < count && (nl = m_in.find('\n')) != std::string::npos) {
                std::string line = m_in.substr(0, nl);
                m_in.erase(0, nl + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.rfind("+OK", 0) == 0 || line.rfind("-OK", 0) == 0) {
                    ++found;
                    if (line[0] == '-') ++m_refused;
                    m_last = line;
                } else {
                    m_lines.push_back(line);
                }
            }
            if (found == count) break;
            pollfd p{m_fd, POLLIN, 0};
            if (Clock::now() > deadline || poll(&p, 1, 1000) < 0) return false;
            char buf[65536];
            const ssize_t n = recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0) return false;
            if (n > 0) m_in.append(buf, size_t(n));
        }
        return true;
    }
    int m_fd;
    int m_refused = 0;
    std::string m_in, m_last;
    std::vector<std::string> m_lines;
};

// Logs in on a new connection and times each reply: the greeting, USER, PASS, then NOOPs.
// False when the daemon turned the connection away.
bool TimedSession(uint16_t port, int noops, std::vector<double>& ms) {
    auto start = Clock::now();
    Client c(port);
    if (!c.Greeted()) return false;
    ms.push_back(MsSince(start));
    for (const std::string& line : {std::string("USER user\r\n"), std::string("PASS ") + kPassword + "\r\n"}) {
        start = Clock::now();
        if (!c.Command(line)) return false;
        ms.push_back(MsSince(start));
    }
    for (int i = 0; i < noops; ++i) {
        start = Clock::now();
        if (!c.Command("NOOP\r\n")) return false;
        ms.push_back(MsSince(start));
    }
    c.Command("QUIT\r\n");
    return true;
}

void BM_DaemonSilentStorm(benchmark::State& state) {
    const int crowd = int(state.range(0));
    RaiseDescriptorLimit();
    VscpdProcess daemon({"-P", kPassword});
    if (!daemon.Port()) return state.SkipWithError("no daemon");
    for (auto _ : state) {
        std::vector<double> floorMs, stormMs;
        // 40 sessions of 53 timed replies: the floor's tail from more than 2,000 samples.
        for (int i = 0; i < 40; ++i) TimedSession(daemon.Port(), 50, floorMs);
        const double floorRss = ResidentMb(daemon.Pid(), "VmRSS");

        std::vector<int> fds;
        for (int i = 0; i < crowd; ++i) {
            const int fd = LoopbackConnect(daemon.Port());
            if (fd >= 0) fds.push_back(fd);
        }
        const size_t connected = fds.size();
        const auto start = Clock::now();
        // A connection that has sent all is closed at the latest by the log-in time-out (30 s).
        SilentCrowd silent(std::move(fds), Repeated("NOOP\r\n", kFloodBytes), 45);
        int sessions = 0, turnedAway = 0;
        while (!silent.Done()) {
            if (TimedSession(daemon.Port(), 20, stormMs)) ++sessions;
            else ++turnedAway;
        }
        const double stormSeconds = MsSince(start) / 1000;
        state.counters["connections"] = double(connected);
        state.counters["closed_by_daemon"] = silent.Closed();
        state.counters["sent_all"] = silent.Finished();
        state.counters["storm_s"] = stormSeconds;
        state.counters["sessions"] = sessions;
        state.counters["turned_away"] = turnedAway;
        state.counters["rss_floor_mb"] = floorRss;
        state.counters["rss_peak_mb"] = ResidentMb(daemon.Pid(), "VmHWM");
        state.counters["rss_ratio"] = ResidentMb(daemon.Pid(), "VmHWM") / floorRss;
        state.counters["floor_samples"] = double(floorMs.size());
        state.counters["samples"] = double(stormMs.size());
        state.counters["p99_floor_ms"] = TripPercentile(floorMs, 0.99);
        state.counters["p99_ms"] = TripPercentile(stormMs, 0.99);
        const double floorP99 = TripPercentile(floorMs, 0.99);
        state.counters["p99_ratio"] = floorP99 > 0 ? TripPercentile(stormMs, 0.99) / floorP99 : 0;
    }
    if (!daemon.Running()) state.SkipWithError("the daemon died");
}
// The daemon takes 1000 connections: the well-behaved client needs the last one.
BENCHMARK(BM_DaemonSilentStorm)->Arg(999)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Routes `batches` batches of 256 events, half of them of class 10 with a running number, and
// has `reader` (filtered to class 10) take each batch's share; false on a loss or a wrong order.
bool RouteAndTake(Client& sender, Client& reader, int batches, uint32_t& number) {
    for (int b = 0; b < batches; ++b) {
        std::string sends;
        const uint32_t first = number;
        for (int i = 0; i < 128; ++i, ++number) {
            sends += "SEND 0,10,50,0,0,-," + std::to_string(number & 0xFF) + "," + std::to_string((number >> 8) & 0xFF) +
                     "," + std::to_string((number >> 16) & 0xFF) + "\r\n";
            sends += "SEND 0,20,9,0,0,-,0,255,255\r\n";
        }
        if (!sender.Command(sends, 256)) return false;
        std::string retrs;
        for (int i = 0; i < 128; ++i) retrs += "RETR\r\n";
        if (!reader.Command(retrs, 128) || reader.Lines().size() != 128) return false;
        for (size_t i = 0; i < 128; ++i) {
            // "0,10,50,0,0,GUID,b0,b1,b2"
            const std::string& line = reader.Lines()[i];
            unsigned b0 = 0, b1 = 0, b2 = 0;
            const size_t data = line.find(',', line.find(':'));
            if (data == std::string::npos || std::sscanf(line.c_str() + data, ",%u,%u,%u", &b0, &b1, &b2) != 3 ||
                line.rfind("0,10,50,", 0) != 0)
                return false;
            if ((b0 | b1 << 8 | b2 << 16) != ((first + uint32_t(i)) & 0xFFFFFF)) return false;
        }
    }
    return true;
}

void BM_DaemonNonReaders(benchmark::State& state) {
    const int crowd = int(state.range(0));
    constexpr int kBatches = 100;
    RaiseDescriptorLimit();
    VscpdProcess daemon({"-P", kPassword});
    if (!daemon.Port()) return state.SkipWithError("no daemon");
    Client sender(daemon.Port()), reader(daemon.Port());
    if (!sender.Greeted() || !reader.Greeted() || !sender.Login() || !reader.Login() ||
        !reader.Command("SMSK 0,65535,0\r\nSFLT 0,10,0\r\n", 2))
        return state.SkipWithError("no log-in");
    for (auto _ : state) {
        uint32_t number = 0;
        auto start = Clock::now();
        const bool floorOk = RouteAndTake(sender, reader, kBatches, number);
        const double floorMs = MsSince(start);
        const double floorRss = ResidentMb(daemon.Pid(), "VmRSS");

        std::vector<int> fds;
        for (int i = 0; i < crowd; ++i) {
            Client c(daemon.Port());
            if (!c.Greeted() || !c.Login()) break;
            fds.push_back(c.Release());
        }
        const size_t loggedIn = fds.size();
        SilentCrowd silent(std::move(fds), Repeated("RETR\r\nNOOP\r\n", kFloodBytes), 60);
        start = Clock::now();
        const bool fillingOk = RouteAndTake(sender, reader, kBatches, number);
        const double fillingMs = MsSince(start);
        // Until the daemon takes nothing more from the crowd: each connection's output is full.
        silent.WaitStalled(500, 30);
        start = Clock::now();
        const bool blockedOk = RouteAndTake(sender, reader, kBatches, number);
        const double blockedMs = MsSince(start);
        const double peakRss = ResidentMb(daemon.Pid(), "VmHWM");
        state.counters["logged_in"] = double(loggedIn);
        state.counters["closed_by_daemon"] = silent.Closed();
        state.counters["events_in_order"] = floorOk && fillingOk && blockedOk;
        state.counters["route_floor_ms"] = floorMs;
        state.counters["route_filling_ratio"] = fillingMs / floorMs;
        state.counters["route_blocked_ratio"] = blockedMs / floorMs;
        state.counters["rss_floor_mb"] = floorRss;
        state.counters["rss_peak_mb"] = peakRss;
        state.counters["rss_ratio"] = peakRss / floorRss;
    }
    if (!daemon.Running()) state.SkipWithError("the daemon died");
}
BENCHMARK(BM_DaemonNonReaders)->Arg(400)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}  // namespace
