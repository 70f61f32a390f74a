// SPDX-License-Identifier: MIT
// What the dump-controller and discovery tests share: a small device bus on the real daemon
// (answers dump requests by a rule, sends what the test queues), device data that keep the
// blocks they are given, and a node table with the hosts the nodes and discovery need.
#pragma once
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <wx/app.h>
#include "comm/commmanager.h"
#include "comm/discovery_host.h"
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"
#include "tests/comm/comm_fixture.h"
#include "tests/model/node/nodefakes.h"

namespace dumprig {

using Bytes = std::vector<uint8_t>;

struct BusEvent {
    uint16_t cls = 0;
    uint16_t type = 0;
    uint8_t node = 0;   // GUID byte 0
    Bytes data;
    uint8_t guid3 = 0, guid4 = 0;
};

// What a device answers to one dump request: the events to send back.
using DumpRule = std::function<std::vector<BusEvent>(const BusEvent& request, int index)>;

// Dump reads answered from `blocks` (by command) in frames of five, writes echoed as a
// device does: the frame's bytes after the node id, from the addressed node.
inline std::vector<BusEvent> FaithfulDump(const std::map<int, Bytes>& blocks, const BusEvent& r) {
    std::vector<BusEvent> out;
    if (r.data.size() < 5) return out;
    const int command = r.data[1];
    if (r.type == 39) {
        auto it = blocks.find(command == 37 ? 34 : command);
        if (it == blocks.end()) return out;
        const Bytes& b = it->second;
        for (size_t f = 0; f * 5 < b.size(); ++f) {
            BusEvent e{0, 42, r.data[0], {uint8_t(command), r.data[2], r.data[3], 0, 0, 0, 0, 0}};
            for (size_t i = 0; i < 5 && f * 5 + i < b.size(); ++i) e.data[3 + i] = b[f * 5 + i];
            out.push_back(e);
        }
    } else if (r.type == 40) {
        out.push_back(BusEvent{0, 42, r.data[0], Bytes(r.data.begin() + 1, r.data.end())});
    }
    return out;
}

// A connection to the daemon playing devices: records every dump request addressed to
// `nodes`, answers by `rule`, and sends what the test queues.
class DeviceBus {
public:
    DeviceBus(uint16_t port, const DaemonLogin& login, std::vector<int> nodes, DumpRule rule = nullptr)
        : m_nodes(std::move(nodes)), m_rule(std::move(rule)) {
        m_thread = std::thread([this, port, login] { Run(port, login); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_ready && !m_failed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~DeviceBus() {
        m_stop = true;
        m_thread.join();
    }
    bool Ready() const { return m_ready; }
    void SetRule(DumpRule rule) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rule = std::move(rule);
    }
    void Send(const BusEvent& e) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_out.push_back(e);
    }
    // Blocks until everything queued has been sent.
    bool Flush(double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_out.empty() && !m_sending) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<BusEvent> Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Everything the bus heard that was not a dump request (the application's heartbeat...).
    std::vector<BusEvent> Others() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_others;
    }
    bool WaitRequests(size_t n, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Requests().size() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Requests().size() >= n;
    }

private:
    void Run(uint16_t port, DaemonLogin login) {
        VscpTcpIf client;
        if (client.Open("localhost", port, login.user, login.password) != kVscpLoggedIn) {
            m_failed = true;
            return;
        }
        m_ready = true;
        while (!m_stop) {
            std::deque<BusEvent> out;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                out.swap(m_out);
                m_sending = !out.empty();
            }
            for (const BusEvent& e : out) SendOne(client, e);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sending = false;
            }
            if (!client.DataAvailable()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            VscpEvent in;
            if (client.ReceiveEvent(&in) != kVscpOk) continue;
            BusEvent r{in.vscp_class, in.vscp_type, in.GUID[0], Bytes(in.pdata, in.pdata + in.sizeData), in.GUID[3],
                       in.GUID[4]};
            delete[] in.pdata;
            const bool dump = r.cls == 0 && (r.type == 39 || r.type == 40) && !r.data.empty();
            bool mine = false;
            for (int n : m_nodes) mine = mine || (dump && r.data[0] == n);
            std::vector<BusEvent> answers;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!mine) {
                    m_others.push_back(r);
                    continue;
                }
                m_requests.push_back(r);
                if (m_rule) answers = m_rule(r, int(m_requests.size()) - 1);
            }
            for (const BusEvent& e : answers) SendOne(client, e);
        }
        client.Close();
    }
    static void SendOne(VscpTcpIf& client, const BusEvent& e) {
        VscpEvent ev;
        ev.vscp_class = e.cls;
        ev.vscp_type = e.type;
        ev.GUID[0] = e.node;
        SetEventData(&ev, e.data.data(), e.data.size());
        client.SendEvent(&ev);
        delete[] ev.pdata;
    }

    std::vector<int> m_nodes;
    DumpRule m_rule;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_ready{false}, m_failed{false};
    std::mutex m_mutex;
    std::deque<BusEvent> m_out;
    bool m_sending = false;
    std::vector<BusEvent> m_requests, m_others;
};

// Device data that keep every block they are given.
class KeepingData : public nodefakes::FakeData {
public:
    explicit KeepingData(nodefakes::NodeCallLog* l, bool firmwareOk) : FakeData(l), firmwareOk(firmwareOk) {}
    std::map<std::string, Bytes> blocks;
    bool firmwareOk;
    void UnpackConfig(const uint8_t* r, int n) override { Keep("config", r, n); }
    void UnpackPreset(const uint8_t* r, int n) override { Keep("preset", r, n); }
    void UnpackPresetNames(const uint8_t* r, int n) override { Keep("names", r, n); }
    void UnpackFactoryPresetNames(const uint8_t* r, int n) override { Keep("factory", r, n); }
    void UnpackUtility(const uint8_t* r, int n) override { Keep("utility", r, n); }
    bool IsFirmwareSupported() const override { return firmwareOk; }
    void ApplyLinkedParameter(const uint8_t* r, int, INodeHost*) override { Keep("record", r, 8); }
    void StorePresetLocally(int, int index, const uint8_t* name12) override {
        Keep("stored " + std::to_string(index), name12, 12);
    }
    void RecallPresetLocally(int, int index) override { L("recalled " + std::to_string(index)); }

private:
    void Keep(const std::string& what, const uint8_t* r, int n) {
        blocks[what] = r ? Bytes(r, r + n) : Bytes();
        L(what);
    }
};

// Nodes of `types` get KeepingData while the override lives.
struct KeepingFactory : nodefakes::FactoryOverride {
    nodefakes::NodeCallLog log;
    std::map<int, KeepingData*> byId;   // filled by the tests after creating a node
    bool firmwareOk = true;
    explicit KeepingFactory(std::initializer_list<int> types) {
        for (int t : types) {
            const int templ = NodeFactory::RowOf(t).templateType;
            if (templ < 0) continue;
            Set(templ, [this](bool) -> CDeviceData* { return new KeepingData(&log, firmwareOk); });
        }
    }
};

inline KeepingData* DataOf(CDeviceNode* node) { return node ? dynamic_cast<KeepingData*>(node->GetData()) : nullptr; }

// The main frame as discovery sees it: records the progress texts and adds nodes to the table.
// The main frame's side for nodes and the manager: online, sending through the real manager.
class OnlineHost : public nodefakes::FakeHost, public CommManagerHost {
public:
    explicit OnlineHost(AppComMng& manager) : m_manager(manager) {}
    INodeComm* Comm() override { return &m_manager; }
    bool IsOnline() const override { return true; }
    bool IsGroupLinkOn() const override { return false; }

private:
    AppComMng& m_manager;
};

class FakeDiscoveryHost : public IDiscoveryHost {
public:
    FakeDiscoveryHost(DeviceNodeTable& table, INodeHost& nodeHost) : m_table(table), m_nodeHost(nodeHost) {}
    std::vector<wxString> pulses;   // texts only; empty pulses are counted
    int emptyPulses = 0;
    int closed = 0;
    int multiWarnings = 0;
    int lost = 0;
    std::vector<int> added;

    void PulseProgress(const wxString& text) override {
        if (text.empty()) ++emptyPulses;
        else pulses.push_back(text);
    }
    CDeviceNode* AddDeviceNode(int id, bool connected, bool isVirtual, bool boot, int type) override {
        added.push_back(id);
        return m_table.InsertNode(&m_nodeHost, id, connected, isVirtual, boot, type);
    }
    void CloseProgress() override { ++closed; }
    void ShowMultiDeviceWarning() override { ++multiWarnings; }
    void ConnectionLost() override { ++lost; }

private:
    DeviceNodeTable& m_table;
    INodeHost& m_nodeHost;
};

// Delivers the queued events of every handler until `done` holds or time runs out. (A
// handler's own ProcessPendingEvents asserts when it has none.)
inline bool Pump(const std::function<bool()>& done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline BusEvent Heartbeat(int node, int type, int vendor, bool boot = false, bool status = true, uint8_t part = 0) {
    return BusEvent{20, 9, uint8_t(node), {uint8_t(type), uint8_t(vendor << 5 | (status ? 2 : 0) | (boot ? 1 : 0)), part}};
}

}  // namespace dumprig
