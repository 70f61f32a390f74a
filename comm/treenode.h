// SPDX-License-Identifier: MIT
// The receiving node: its worker takes in the devices' heartbeats, live data and parameter
// records and sends the application's own heartbeat; the node itself, on the main thread,
// finds the devices after going online, creates their nodes, watches their heartbeats,
// takes silent ones offline and brings returning or new ones back.
#pragma once
#include <array>
#include <cstdint>
#include <wx/event.h>
#include <wx/object.h>
#include <wx/timer.h>
#include "comm/worker.h"

class CDeviceNode;
class DeviceNodeTable;
class IDiscoveryHost;

class ThreadListen : public ThreadHolder {
public:
    explicit ThreadListen(controlobject* control = nullptr) : ThreadHolder(control) {}
    int Start();
};

class RXWorkerThread : public WorkerThread {
public:
    static constexpr unsigned kIdlePollMs = 50;
    // Unasked events are not waited for by anyone: after the first empty polls the pause grows
    // quickly, so a steady trickle of heartbeats is fetched a few at a time.
    static constexpr unsigned kBackoffGrowth = 8;
    static constexpr unsigned long kMaxFetchesPerPoll = 256;
    static constexpr uint64_t kHeartbeatSeconds = 5;

    RXWorkerThread(controlobject* control, ThreadListen* holder, uint64_t startMs);

    // The application's heartbeat: class 20, type 9, head 0x60, GUID zero, data 0, 255, 255.
    static VscpEvent MakeAppHeartbeat();

protected:
    void RunPass() override;

private:
    // Turns a received event into the node's event; false when it is not one the node takes.
    bool Forward(const VscpEvent& event);

    uint64_t m_lastHeartbeatMs;
    PollBackoff m_backoff{kIdlePollMs, kBackoffGrowth};
};

// What discovery knows of one possible node id.
struct NodeSlot {
    int32_t heard = 0;
    int32_t heartbeats = 0;
    int32_t type = 0;
    int32_t boot = 0;
    int32_t vendor = 0;
    int32_t misses = 0;
    int32_t selected = 0;
    int32_t normalBeats = 0;   // heartbeats without the boot flag from a node in boot mode
    int32_t beatsSeen = 0;     // the node's heartbeat count at the last tick
    int32_t quietTicks = 0;    // ticks since its count last grew
};

class treeNode : public wxEvtHandler {
public:
    static constexpr int kSlots = 256;
    static constexpr int kDefaultTickMs = 1000;
    static constexpr int kListenTicks = 5;
    static constexpr int kSettleTicks = 4;
    static constexpr int kWindowTicks = 10;

    enum Phase { kListening = 0, kSettling = 1, kUploading = 2, kSupervising = 3 };

    // `devices`: the real-device list (not owned); `host`: the main frame's discovery side.
    treeNode(DeviceNodeTable* devices = nullptr, int eventId = -1, IDiscoveryHost* host = nullptr);
    ~treeNode() override;

    // Clears every slot and the phase, and starts the timer.
    void StartDiscovery();
    // The timer's period; tests shorten it or drive Tick() themselves.
    void SetTickInterval(int milliseconds) { m_tickMs = milliseconds; }
    int TickInterval() const { return m_tickMs; }
    bool IsTimerRunning() const { return m_timer.IsRunning(); }
    // One timer period of discovery or supervision.
    void Tick();

    void OnHeartbeat(wxThreadEvent& event);
    void OnLiveData(wxThreadEvent& event);
    void OnDataBlock(wxThreadEvent& event);
    // Queues the tick behind the events the worker has queued so far.
    void OnTimer(wxTimerEvent& event);
    void OnConnectFailed(wxThreadEvent& event);
    void OnConnectionLost(wxThreadEvent& event);

    // The steps of the timer (public for the tests of each).
    int SelectCandidates();
    void DropSilentCandidates();
    int AddNextNode(int cursor);
    void SuperviseHeartbeats();
    int ReconnectNext(int cursor);
    void MarkNewNodes();

    int GetPhase() const { return m_phase; }
    int GetTickCount() const { return m_tickCount; }
    const NodeSlot& GetSlot(int id) const { return m_slots[size_t(id & 0xFF)]; }

    controlobject m_controlObject;
    ThreadListen m_threadListen;
    DeviceNodeTable* m_pDevices;

private:
    void HandleHeartbeat(int id, const uint8_t* data, int size);
    CDeviceNode* FindNode(int id) const;
    bool IsWanted(const NodeSlot& slot) const;
    CDeviceNode* CreateNode(int id, const NodeSlot& slot, const char* logText);
    void Pulse(const wxString& text);

    IDiscoveryHost* m_pHost;
    wxTimer m_timer;
    int m_tickMs = kDefaultTickMs;
    unsigned m_starts = 0;   // discoveries started: a tick queued before the last start is dropped
    int m_phase = kListening;
    int m_tickCount = 0;
    int m_cursor = 0;
    std::array<NodeSlot, kSlots> m_slots{};

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(treeNode);
};
