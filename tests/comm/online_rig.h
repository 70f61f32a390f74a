// SPDX-License-Identifier: MIT
// End-to-end runs against the real processes: the daemon, the simulator, and the application's
// communication layer (controller record, manager, node table) driven by wx's loop.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <wx/evtloop.h>
#include "comm/commmanager.h"
#include "comm/treenode.h"
#include "comm/vscp.h"
#include "tests/comm/dump_rig.h"

namespace onlinerig {

using Clock = std::chrono::steady_clock;
using dumprig::Bytes;
using dumprig::OnlineHost;

// Sends `request` (class 0) straight to the bus, without the controllers, and collects the data
// of the answers of class 0 type `answerType` from node `id` until `done` says enough.
inline std::vector<Bytes> AskDevice(uint16_t port, const DaemonLogin& login, int id, uint16_t requestType,
                                    const Bytes& data, uint16_t answerType,
                                    const std::function<bool(const std::vector<Bytes>&)>& done,
                                    const std::map<int, uint8_t>& guid = {}) {
    std::vector<Bytes> answers;
    VscpTcpIf client;
    if (client.Open("localhost", port, login.user, login.password) != kVscpLoggedIn) return answers;
    client.SetFilter(ProtocolTypeFilter(answerType));
    VscpEvent request;
    SetEventData(&request, data.data(), data.size());
    request.vscp_type = requestType;
    for (const auto& g : guid) request.GUID[g.first] = g.second;
    client.SendEvent(&request);
    delete[] request.pdata;
    // Only a bound for a device that never answers: a loaded machine may take seconds for a
    // long dump, and `done` ends the wait as soon as it is there.
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!done(answers) && Clock::now() < deadline) {
        if (!client.DataAvailable()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        VscpEvent in;
        // The filter is the daemon's to apply; the answer is looked at here as well.
        if (client.ReceiveEvent(&in) == kVscpOk && in.GUID[0] == id && in.vscp_class == 0 && in.vscp_type == answerType)
            answers.emplace_back(in.pdata, in.pdata + in.sizeData);
        delete[] in.pdata;
    }
    client.Close();
    return answers;
}

// Reads a dump straight from a device: what the device holds.
inline Bytes ReadFromDevice(uint16_t port, const DaemonLogin& login, int id, int command, int size) {
    const auto frames = AskDevice(
        port, login, id, 39, {uint8_t(id), uint8_t(command), 0, uint8_t(size >> 8), uint8_t(size)}, 42,
        // Only this dump's frames count: the program may still be reading another block of the
        // same node, and its frames come to every listener.
        [size, command](const std::vector<Bytes>& got) {
            int mine = 0;
            for (const Bytes& f : got) mine += f.size() == 8 && f[0] == command;
            return mine * 5 >= size;
        });
    Bytes block;
    for (const Bytes& f : frames)
        if (f.size() == 8 && f[0] == command)
            for (int i = 3; i < 8 && int(block.size()) < size; ++i) block.push_back(f[size_t(i)]);
    return block;
}

// Runs wx's loop (timers and queued events) until `done` holds.
inline bool RunLoop(wxEventLoopBase& loop, const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        loop.DispatchTimeout(10);
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
    }
    return true;
}

inline int LogCountFor(const commtest::ScratchLog& log, int id, const std::string& tail) {
    return log.Count("ID" + std::to_string(id) + " - " + tail);
}

// The application's side online: manager, node table and controllers on the daemon at `port`,
// with wx's loop running while the test waits; a test with windows keeps the GUI's own
// loop (`ownLoop` false) and waits on it.
struct Online {
    explicit Online(const commtest::Daemon& daemon, bool ownLoop = true) : nodeHost(manager), frame(table, nodeHost) {
        if (ownLoop) active.emplace(&loop);
        table.SetMaximum(255);
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        controllers.SetDiscoveryHost(&frame);
        manager.Attach(&table, &controllers, &nodeHost);
        started = controllers.StartControllers(&table, 77, &nodeHost);
    }
    ~Online() { controllers.DeleteControllers(); }
    bool Run(const std::function<bool()>& done, double seconds) { return RunLoop(loop, done, seconds); }

    wxConsoleEventLoop loop;
    std::optional<wxEventLoopActivator> active;
    AppComMng manager;
    OnlineHost nodeHost;
    DeviceNodeTable table;
    dumprig::FakeDiscoveryHost frame;
    CommControllers controllers;
    int started = -1;
};

}  // namespace onlinerig
