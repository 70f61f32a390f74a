// SPDX-License-Identifier: MIT
// The bulk-dump controller: moves whole blocks (configuration, presets, names, utility,
// ganging, scene data) between the application and a device as numbered frames of class 0
// events. Its worker sends the frames and collects the device's reply frames; received
// blocks reach the device node through the result events.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/object.h>
#include "comm/worker.h"

class DeviceNodeTable;

// Dump commands (request data byte 1).
enum DumpCmd : uint8_t {
    kCmdReadConfig = 33,
    kCmdReadPreset = 34,
    kCmdReadNames = 35,
    kCmdReadFactoryNames = 36,
    kCmdRecallPreset = 37,
    kCmdStorePreset = 38,
    kCmdWriteConfig = 39,
    kCmdWritePreset = 40,
    kCmdWriteDeviceName = 41,
    kCmdWritePassword = 42,
    kCmdWriteChannelName = 43,
    kCmdWriteSceneName = 44,
    kCmdWriteSceneEntry = 45,
    kCmdWriteUtility = 46,
    kCmdReadUtility = 47,
    kCmdWriteGanging = 48,
};

// The block a read delivers, carried as the result event's payload (a shared pointer, so a
// result that is never handled frees it too).
struct DumpBlock {
    std::vector<uint8_t> bytes;
    int recalled = -1;   // a recall's: the location the unit was told to take
};

class ThreadDump : public ThreadHolder {
public:
    // `writes`: the register writes a unit's transfers wait for (not owned).
    ThreadDump(controlobject* control, UnitWrites& writes) : ThreadHolder(control), m_writes(writes) {}
    int Start();

private:
    UnitWrites& m_writes;
};

// Transfers of every unit side by side: each unit's transfers go in the order given, one at
// a time, while a transfer of another unit waits for its replies; so a silent unit holds up
// only its own. A transfer is a read (one request) or the frames of one write, queued
// together; it ends in one result. Resend and give-up are timed per waited frame.
class DUMPWorkerThread : public WorkerThread {
public:
    static constexpr unsigned kRequestWaitMs = 50;
    static constexpr unsigned kPollMs = 100;
    static constexpr unsigned kUnwaitedFramePauseMs = 2;
    static constexpr uint64_t kResendSeconds = 3;
    static constexpr uint64_t kGiveUpSeconds = 5;
    // The longest a unit's transfer is held behind its register writes: each ends by then.
    static constexpr uint64_t kMostWritesHoldMs = RDWRWorkerThread::kGiveUpSeconds * 1000 + 1000;
    static constexpr int kMaxStaleFrames = 4096;
    // Frames fetched with one write to the daemon.
    static constexpr size_t kMaxFramesPerFetch = 64;

    DUMPWorkerThread(controlobject* control, ThreadDump* holder, UnitWrites& writes);
    ~DUMPWorkerThread() override;

    // Whether the worker waits for a reply to this frame.
    static bool IsWaited(const VscpEvent& request);
    // Bytes a read request expects (0 for writes).
    static int ExpectedBytes(const VscpEvent& request);
    // Whether `reply` answers `request` (same node, command and frame).
    static bool Matches(const VscpEvent& reply, const VscpEvent& request);
    // Whether `frame` starts a transfer: a read, or the first frame of a write.
    static bool BeginsTransfer(const VscpEvent& frame);

protected:
    void RunPass() override;
    void OnConnectionLost() override;

private:
    struct Transfer {
        int node = 0;
        int command = 0;
        std::deque<VscpEvent*> frames;        // not yet sent, in order
        VscpEvent* waited = nullptr;          // sent, its reply awaited
        int framesSent = 0;
        uint64_t sentMs = 0;
        bool resent = false;
        bool started = false;
        bool fronted = false;
        uint64_t frontSinceMs = 0;            // first in its unit's line since
        uint64_t nextFrameMs = 0;             // unwaited frames go out paced
        std::unique_ptr<DumpBlock> block;     // reads: the block being filled
        int expectedFrames = 0;
        int lastFrameBytes = 0;
        int framesReceived = 0;
    };
    using Line = std::deque<Transfer>;        // one unit's transfers, the first one going on

    // Moves what the controller queued into the units' lines.
    void TakeQueued() override;
    // Sends what each unit's first transfer has ready.
    void SendReady();
    // Fetches and routes everything the daemon holds: an answer still waiting was meant for
    // an earlier frame and must not be taken for the one about to go.
    void RouteWaiting();
    void Route(VscpEvent* reply);
    void CheckTimes();
    // Ends the unit's first transfer with one result; a failure ends the rest of its line.
    void Finish(Line& line, const char* text, DumpBlock* block);
    void Post(const Transfer& t, const char* text, DumpBlock* block);
    static void FreeTransfer(Transfer& t);
    // A waited frame of `t` has been answered or given up.
    static void FrameEnded(const Transfer& t);
    // The pause before the next poll: the backoff's, shortened to the next paced frame.
    unsigned PauseUs();

    std::map<int, Line> m_lines;              // by node id
    PollBackoff m_backoff = PollBackoff::ForReply(kPollMs);
    unsigned long m_waiting = 0;              // events counted and not yet fetched
    UnitWrites& m_writes;
    // Posted with every request and, while watched, whenever a register write ends.
    WorkerWake m_wake;
    bool m_watchingWrites = false;            // m_writes posts m_wake
};

class ctrlDump : public wxEvtHandler {
public:
    // Frames a one-byte index can number; a two-byte index is bounded by the frame count,
    // which must fit the two GUID bytes.
    static constexpr int kMaxShortIndexFrames = 256;
    static constexpr int kMaxWideIndexFrames = 65535;

    // `writes`: the register writes of the units, which a unit's transfers go after (not
    // owned; outlives the controller). `devices`: the real-device list, to find a node by id
    // (not owned; may be null).
    explicit ctrlDump(UnitWrites& writes, DeviceNodeTable* devices = nullptr);
    ~ctrlDump() override;

    // Each queues the transfer and returns at once: its end arrives as EVT_DUMP_RESULT (a
    // read's block with it). False when nothing could be sent: the worker is not running, a
    // read of 0 bytes, a block the frame index cannot number.
    bool ReadConfig(int id, int size);
    bool ReadPreset(int id, int size);
    bool ReadNameList(int id, int size);
    bool ReadFactoryNameList(int id, int size);
    bool ReadUtility(int id, int size);
    bool RecallPreset(int id, int location, int size);
    bool StorePreset(int id, int location, const uint8_t record[12]);
    bool WriteConfig(int id, const uint8_t* block, int size);
    bool WritePreset(int id, const uint8_t* block, int size);
    bool WriteUtility(int id, const uint8_t* block, int size);
    bool WriteGanging(int id, const uint8_t* block, int size);
    bool WriteDeviceName(int id, const uint8_t name[12]);
    bool WritePassword(int id, const uint8_t pwd[12]);
    bool WriteChannelName(int id, int32_t first, int32_t second, const uint8_t name[12]);
    bool WriteSceneName(int id, int scene, const uint8_t name[12]);
    bool WriteSceneEntry(int id, uint8_t byte0, uint8_t byte1, const uint32_t words[2]);

    void OnDumpResult(wxThreadEvent& event);
    void OnConnectFailed(wxThreadEvent& event);

    // The frames of a write as they go out (exposed for the tests of the framing).
    static std::vector<VscpEvent*> BuildWriteFrames(int id, int command, const uint8_t* payload, int size,
                                                    bool frameCountInGuid);
    static VscpEvent* BuildReadRequest(int id, int command, int word, int guidSize);

    controlobject m_controlObject;
    ThreadDump m_threadDump;
    DeviceNodeTable* m_pDevices;

private:
    bool Read(int id, int command, int size, const char* startText);
    bool WriteBlock(int id, int command, const uint8_t* block, int size);
    bool Queue(std::vector<VscpEvent*> frames, int id);

    wxDECLARE_ABSTRACT_CLASS(ctrlDump);
    wxDECLARE_NO_COPY_CLASS(ctrlDump);
};
