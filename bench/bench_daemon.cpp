// SPDX-License-Identifier: MIT
// vscpd throughput and latency against a plain loopback TCP round trip.
// Starts bin/vscpd (beside this program's folder) on a free port.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/socket.h>
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "bench/bench_support.h"
#include "bench/loopback.h"

namespace {
// Measures event routing through one child vscpd in two ways: raw sockets carrying batches of
// command lines, and the client class passing one event at a time. Both benchmarks get their port
// from the shared daemon, which starts on first use and ends with the program. A port of 0 means
// that start-up failed, and the benchmarks then skip when they cannot connect. In both, one
// connection sends and a second one takes the events.
const char* kPassword = "bench";

// One daemon for the whole run.
class Daemon {
public:
    static Daemon& Get() {
        static Daemon d;
        return d;
    }
    uint16_t Port() const { return m_port; }
    ~Daemon() {
        // Without a child m_pid is -1, and kill(-1) would signal every process this one may
        // signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    Daemon() {
        static wxInitializer init;
        wxSocketBase::Initialize();
        int err[2];
        if (pipe(err) != 0) return;
        const std::string path = BenchBinaryDir() + "/bin/vscpd";
        m_pid = fork();
        if (m_pid == 0) {
            dup2(err[1], 2);
            execl(path.c_str(), path.c_str(), "-w", "-p", "0", "-P", kPassword, "-q", "100000", (char*)nullptr);
            // Reached only when exec fails; _exit ends the child without running the exit handlers
            // and static destructors copied from the parent.
            _exit(127);
        }
        // While the parent held this write end open, a child that died early would never give end
        // of file, and the read loop would hang.
        close(err[1]);
        std::string text;
        char buf[256];
        ssize_t n;
        // Before the phrase arrives the inner find gives npos, so the outer one fails too and
        // reading goes on. The loop ends once the whole line is in, or at end of file.
        while (text.find('\n', text.find("listening on ")) == std::string::npos &&
               (n = read(err[0], buf, sizeof buf)) > 0)
            text.append(buf, size_t(n));
        close(err[0]);
        const size_t at = text.find("listening on ");
        if (at != std::string::npos) {
            const size_t nl = text.find('\n', at);
            // The last colon before the newline precedes the port: a line ending in ":4321" gives
            // 4321.
            m_port = uint16_t(std::stoi(text.substr(text.rfind(':', nl) + 1)));
        }
    }
    pid_t m_pid = -1;
    uint16_t m_port = 0;
};

// Reads until `count` reply lines (holding "+OK" or "-OK") arrived.
bool ReadVerdicts(int fd, int count, std::string& carry) {
    char buf[65536];
    int found = 0;
    for (;;) {
        size_t start = 0, nl;
        while ((nl = carry.find('\n', start)) != std::string::npos) {
            const std::string line = carry.substr(start, nl - start);
            start = nl + 1;
            if (line.find("+OK") != std::string::npos || line.find("-OK") != std::string::npos) {
                if (++found == count) {
                    carry.erase(0, start);
                    return true;
                }
            }
        }
        carry.erase(0, start);
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        carry.append(buf, size_t(n));
    }
}

int RawLogin(uint16_t port) {
    int fd = LoopbackConnect(port);
    if (fd < 0) return -1;
    const std::string login = std::string("USER user\r\nPASS ") + kPassword + "\r\n";
    send(fd, login.data(), login.size(), 0);
    std::string carry;
    // Three verdicts: the greeting, then one each for USER and PASS.
    if (!ReadVerdicts(fd, 3, carry)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Events routed per second: a batch of SEND lines written at once by one connection,
// then the other takes them with a batch of RETR lines.
void BM_DaemonRoutePipelined(benchmark::State& state) {
    const int batch = int(state.range(0));
    const uint16_t port = Daemon::Get().Port();
    int a = RawLogin(port), b = RawLogin(port);
    if (a < 0 || b < 0) {
        state.SkipWithError("no daemon");
        return;
    }
    std::string sends, retrs, carryA, carryB;
    for (int i = 0; i < batch; ++i) sends += "SEND 0,10,50,0,0,7:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0,1,2,3,4,5,6,7,8\r\n";
    for (int i = 0; i < batch; ++i) retrs += "RETR\r\n";
    for (auto _ : state) {
        send(a, sends.data(), sends.size(), 0);
        // Waits for all SEND replies before the first RETR goes out.
        ReadVerdicts(a, batch, carryA);
        send(b, retrs.data(), retrs.size(), 0);
        ReadVerdicts(b, batch, carryB);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    close(a);
    close(b);
}
// Wall time sets the rate, since much of the work runs in the daemon's process.
BENCHMARK(BM_DaemonRoutePipelined)->Arg(256)->UseRealTime();

// The client as the workers use it: SendEvent on one connection, ReceiveEvent on the other.
void BM_DaemonSendToRetr(benchmark::State& state) {
    const uint16_t port = Daemon::Get().Port();
    VscpTcpIf a, b;
    if (a.Open("127.0.0.1", port, "user", kPassword) != kVscpLoggedIn ||
        b.Open("127.0.0.1", port, "user", kPassword) != kVscpLoggedIn) {
        state.SkipWithError("no daemon");
        return;
    }
    VscpEvent e;
    e.vscp_class = 0;
    e.vscp_type = 38;
    const uint8_t data[] = {5, 0, 1, 10, 255};
    SetEventData(&e, data, sizeof data);
    VscpEvent got;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (a.SendEvent(&e) != kVscpOk || b.ReceiveEvent(&got) != kVscpOk) {
            state.SkipWithError("lost event");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    SetEventData(&e, nullptr, 0);
    SetEventData(&got, nullptr, 0);
    SetTripsAgainstLoopback(state, micros);
}
// A fixed iteration count sets the number of samples in advance, one per round trip.
BENCHMARK(BM_DaemonSendToRetr)->Iterations(5 * kTailSamples)->UseRealTime();
}  // namespace
