// SPDX-License-Identifier: MIT
// What the worker, controller and manager tests share: a quick clock, the daemon with a
// log-in file, a fake device on the daemon, the log file and a wait that delivers events.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/socket.h>
#include "comm/daemonauth.h"
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "comm/worker.h"
#include "model/zlog.h"
#include "tests/support/devsim_process.h"
#include "tests/support/vscpd_process.h"

namespace commtest {

// Virtual time that moves only by the sleeps; a sleep takes 1/scale of its length.
class FastClock : public CommClock {
public:
    explicit FastClock(unsigned scale = 10) : m_scale(scale) {}
    uint64_t NowMs() override { return m_nowUs.load() / 1000; }
    void SleepMs(unsigned ms) override {
        if (ms == 1000) ++m_secondSleeps;
        SleepUs(ms * 1000);
    }
    void SleepUs(unsigned us) override {
        m_nowUs += us;
        std::this_thread::sleep_for(std::chrono::microseconds(us / m_scale));
    }
    int SecondSleeps() const { return m_secondSleeps.load(); }

private:
    unsigned m_scale;
    std::atomic<uint64_t> m_nowUs{1000000000};
    std::atomic<int> m_secondSleeps{0};
};

// The wall clock run `scale` times faster: the simulator's delays, which are wall time, keep
// their place among the protocol's waits, which are this clock's.
class ScaledClock : public CommClock {
public:
    explicit ScaledClock(unsigned scale) : m_scale(scale) {}
    uint64_t NowMs() override {
        return 1000000000u +
               uint64_t(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count() *
                        m_scale);
    }
    void SleepMs(unsigned ms) override { SleepUs(ms * 1000); }
    void SleepUs(unsigned us) override { std::this_thread::sleep_for(std::chrono::microseconds(us / m_scale)); }
    bool PauseUnlessWoken(WorkerWake& wake, unsigned us) override {
        const unsigned real = us / m_scale;
        if (real < 1000) {
            SleepUs(us);
            return false;
        }
        return wake.WaitTake(real / 1000);
    }
    unsigned Scale() const { return m_scale; }

private:
    unsigned m_scale;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// A log-in file as the application makes it, in a scratch folder.
class LoginFile {
public:
    LoginFile() {
        m_dir = wxFileName::CreateTempFileName("zlogin");
        wxRemoveFile(m_dir);
        wxMkdir(m_dir, 0700);
        m_path = m_dir + "/zendal/vscpd.conf";
        wxString error;
        m_ok = CreateDaemonLogin(m_path, login, error);
    }
    ~LoginFile() {
        wxRemoveFile(m_path);
        wxRmdir(m_dir + "/zendal");
        wxRmdir(m_dir);
    }
    bool Ok() const { return m_ok; }
    std::string Path() const { return m_path.ToStdString(); }
    wxString Dir() const { return m_dir; }
    DaemonLogin login;

private:
    wxString m_dir, m_path;
    bool m_ok = false;
};

// vscpd on a free port, reading the log-in file.
struct Daemon {
    LoginFile file;
    VscpdProcess process{{"-c", file.Path()}};
    uint16_t Port() const { return process.Port(); }
};

// bin/devsim playing `devices` ("ID:TYPE") on the daemon, with its log of requests.
class SimulatorProcess : public DevsimProcess {
public:
    SimulatorProcess(uint16_t port, const std::string& loginFile, const std::vector<std::string>& devices)
        : DevsimProcess(WithDevices({"-v", "-p", std::to_string(port), "-c", loginFile}, devices)) {}
    int Count(const std::string& fragment) {
        const std::string all = Output();
        int n = 0;
        for (size_t at = 0; (at = all.find(fragment, at)) != std::string::npos; at += fragment.size()) ++n;
        return n;
    }
    // Looks at everything written so far; consumes nothing.
    bool WaitFor(const std::string& fragment, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Output().find(fragment) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    static std::vector<std::string> WithDevices(std::vector<std::string> args, const std::vector<std::string>& devices) {
        args.insert(args.end(), devices.begin(), devices.end());
        return args;
    }
};

// One register write as a device sees it, and the echoes it answers with (or, as another
// client would send it, a write of `type` 38; node 0).
struct Echo {
    int node;
    std::vector<uint8_t> data;
    uint16_t type = kTypeRegisterEcho;
};
using EchoRule = std::function<std::vector<Echo>(const std::vector<uint8_t>& write, int count)>;

// The echo of a real device: the write's page, register and value, from the written node.
inline std::vector<Echo> FaithfulEcho(const std::vector<uint8_t>& w, int) {
    return {{w[0], std::vector<uint8_t>(w.begin() + 1, w.end())}};
}

// Devices on the daemon that record the register writes addressed to `nodes` and answer
// them by `rule`.
class FakeDevice {
public:
    FakeDevice(uint16_t port, const DaemonLogin& login, std::vector<int> nodes, EchoRule rule = FaithfulEcho)
        : m_nodes(std::move(nodes)), m_rule(std::move(rule)) {
        m_thread = std::thread([this, port, login] { Run(port, login); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_ready && !m_failed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~FakeDevice() {
        m_stop = true;
        m_thread.join();
    }
    bool Ready() const { return m_ready; }
    std::vector<std::vector<uint8_t>> Writes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    // Waits until `count` writes arrived.
    bool WaitWrites(size_t count, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Writes().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return Writes().size() >= count;
    }

private:
    void Run(uint16_t port, DaemonLogin login) {
        VscpTcpIf client;
        if (client.Open("localhost", port, login.user, login.password) != kVscpLoggedIn) {
            m_failed = true;
            return;
        }
        client.SetFilter(ProtocolTypeFilter(kTypeRegisterWrite));
        m_ready = true;
        while (!m_stop) {
            if (!client.DataAvailable()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            VscpEvent in;
            if (client.ReceiveEvent(&in) != kVscpOk) continue;
            std::vector<uint8_t> write(in.pdata, in.pdata + in.sizeData);
            delete[] in.pdata;
            bool mine = false;
            for (int n : m_nodes) mine = mine || (!write.empty() && write[0] == n);
            if (!mine || write.size() < 5) continue;
            int count;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_writes.push_back(write);
                count = int(m_writes.size());
            }
            for (const Echo& e : m_rule(write, count)) {
                VscpEvent out;
                out.vscp_type = e.type;
                out.GUID[0] = uint8_t(e.node);
                SetEventData(&out, e.data.data(), e.data.size());
                client.SendEvent(&out);
                delete[] out.pdata;
            }
        }
        client.Close();
    }

    std::vector<int> m_nodes;
    EchoRule m_rule;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_ready{false}, m_failed{false};
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_writes;
};

// The log file of the test, started empty.
class ScratchLog {
public:
    ScratchLog() {
        m_path = wxFileName::CreateTempFileName("zlog");
        ZLogStart(m_path);
    }
    ~ScratchLog() {
        ZLogStop();
        wxRemoveFile(m_path);
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(m_path.ToStdString());
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    // Lines ending in `tail`.
    int Count(const std::string& tail) const {
        int n = 0;
        for (const auto& l : Lines()) n += l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        return n;
    }

private:
    wxString m_path;
};

// Delivers the handler's queued events until `done` holds or time runs out.
inline bool PumpUntil(wxEvtHandler* handler, const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The application object keeps the list of handlers with events queued; asking a
        // handler that has none is a wx assertion.
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
        else handler->ProcessPendingEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline void InitSockets() {
    if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
}

}  // namespace commtest
