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
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/socket.h>
#include "bench/bench_support.h"
#include "bench/loopback.h"
#include "comm/commevents.h"
#include "comm/ctrlrdwr.h"
#include "comm/daemonauth.h"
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

// A child process whose standard output and error are read through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    explicit Child(const std::vector<std::string>& argv) {
        int p[2];
        if (pipe(p) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(p[1], 1);
            dup2(p[1], 2);
            close(p[0]);
            close(p[1]);
            int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
            std::vector<char*> a;
            for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
            a.push_back(nullptr);
            execv(a[0], a.data());
            _exit(127);
        }
        close(p[1]);
        out = p[0];
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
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

void BM_RegisterWriteRoundTrip(benchmark::State& state) {
    static wxInitializer init;
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    wxString dir = wxFileName::CreateTempFileName("zbench");
    wxRemoveFile(dir);
    wxMkdir(dir, 0700);
    const wxString loginPath = dir + "/vscpd.conf";
    DaemonLogin login;
    wxString error;
    if (!CreateDaemonLogin(loginPath, login, error)) {
        state.SkipWithError("no log-in file");
        return;
    }
    const std::string bin = BinDir();
    const std::string file = loginPath.ToStdString();
    {
        Child daemon({bin + "/vscpd", "-w", "-p", "0", "-c", file});
        if (!daemon.WaitFor("\n")) {
            state.SkipWithError("vscpd did not start");
            return;
        }
        const size_t at = daemon.text.find("listening on ");
        const std::string port = daemon.text.substr(daemon.text.rfind(':') + 1, daemon.text.find('\n', at) - daemon.text.rfind(':') - 1);
        Child sim({bin + "/devsim", "-p", port, "-c", file, "5:0"});
        if (!sim.WaitFor("connected to")) {
            state.SkipWithError("devsim did not connect");
            return;
        }

        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        devices.InsertNode(nullptr, 5, true, false, false, 0);
        ctrlRdWr rdwr(&devices);
        controlobject& c = rdwr.m_controlObject;
        c.m_interfaceKind = controlobject::kTcpInterface;
        c.m_host = "localhost";
        c.m_port = uint16_t(std::stoi(port));
        c.m_user = login.user;
        c.m_password = login.password;
        c.m_filter.mask_class = 0xFFFF;
        c.m_filter.filter_type = 37;
        c.m_filter.mask_type = 0xFFFF;
        int equal = 0, other = 0;
        rdwr.Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
            (e.GetInt() == kWriteEqual ? equal : other)++;
            e.Skip();
        });
        if (rdwr.m_threadRdWr.Start() != ThreadHolder::kStarted) {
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
            const int before = equal + other;
            const auto t0 = std::chrono::steady_clock::now();
            ++value;
            rdwr.WriteRegister(5, 0, 1, 3, &value, 1);
            while (equal + other == before) {
                if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
                else rdwr.ProcessPendingEvents();
            }
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            if (us.size() % kBlock != 0) continue;
            state.PauseTiming();
            rdwr.m_threadRdWr.Stop();
            raw.Drain();
            for (int i = 0; i < kBlock; ++i) {
                const auto r0 = std::chrono::steady_clock::now();
                rawBad += !raw.WriteRegister(++value);
                rawUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - r0).count());
            }
            const bool restarted = rdwr.m_threadRdWr.Start() == ThreadHolder::kStarted;
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError("worker did not start again");
                break;
            }
        }
        SetTripsAgainstLoopback(state, us);
        state.counters["mismatches"] = other;
        const double rawP50 = TripPercentile(rawUs, 0.5), rawP99 = TripPercentile(rawUs, 0.99);
        state.counters["raw_samples"] = double(rawUs.size());
        state.counters["raw_p50_us"] = rawP50;
        state.counters["raw_p99_us"] = rawP99;
        state.counters["p50_x_raw"] = rawP50 > 0 ? TripPercentile(us, 0.5) / rawP50 : 0;
        state.counters["p99_x_raw"] = rawP99 > 0 ? TripPercentile(us, 0.99) / rawP99 : 0;
        state.counters["raw_mismatches"] = rawBad;
    }
    wxRemoveFile(loginPath);
    wxRmdir(dir);
}
BENCHMARK(BM_RegisterWriteRoundTrip)->Iterations(kTailSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
