// The bulk-dump controller: moves whole blocks (configuration, presets, names, utility,
// ganging, scene data) between the application and a device as numbered frames of class 0
// events. Its worker sends the frames and collects the device's reply frames; received
// blocks reach the device node through the result events.
#pragma once
#include <atomic>
#include <memory>
#include <cstdint>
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
};

// The result of the last waited request, for a controller that must stop a multi-frame
// write at its first failed frame.
enum class DumpOutcome { kNone, kOk, kError, kTimeout };

class ThreadDump : public ThreadHolder {
public:
    explicit ThreadDump(controlobject* control = nullptr) : ThreadHolder(control) {}
    int Start();

    // Written by the worker before it signals completion.
    std::atomic<DumpOutcome> m_lastOutcome{DumpOutcome::kNone};
};

class DUMPWorkerThread : public RequestWorkerThread {
public:
    static constexpr unsigned kRequestWaitMs = 50;
    static constexpr unsigned kPollMs = 100;
    static constexpr unsigned kUnwaitedFramePauseMs = 2;
    static constexpr uint64_t kResendSeconds = 3;
    static constexpr uint64_t kGiveUpSeconds = 5;
    static constexpr int kMaxStaleFrames = 4096;
    // Frames of a block fetched with one write.
    static constexpr size_t kMaxFramesPerFetch = 64;

    DUMPWorkerThread(controlobject* control, ThreadDump* holder);

    // Whether the worker waits for a reply to this frame.
    static bool IsWaited(const VscpEvent& request);
    // Bytes a read request expects (0 for writes).
    static int ExpectedBytes(const VscpEvent& request);
    // Whether `reply` answers `request` (same node, command and frame).
    static bool Matches(const VscpEvent& reply, const VscpEvent& request);

protected:
    void RunPass() override;
    void ReplyWait(VscpEvent* request) override;

private:
    void Finish(VscpEvent* request, const char* text, DumpOutcome outcome, DumpBlock* block);

    ThreadDump* m_pDumpHolder;
    int m_expectedFrames = 0;
    int m_lastFrameBytes = 0;
    int m_framesReceived = 0;
};

class ctrlDump : public wxEvtHandler {
public:
    // Frames a one-byte index can number; a two-byte index is bounded by the frame count,
    // which must fit the two GUID bytes.
    static constexpr int kMaxShortIndexFrames = 256;
    static constexpr int kMaxWideIndexFrames = 65535;

    // `devices`: the real-device list, to find a node by id (not owned; may be null).
    explicit ctrlDump(DeviceNodeTable* devices = nullptr);
    ~ctrlDump() override;

    // Each returns when the worker is finished with the request (the block itself arrives
    // later with the result event). False at once when nothing could be sent: the worker is
    // not running, a read of 0 bytes, a block the frame index cannot number; false also when
    // a write frame failed (the rest is not sent).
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
    bool Read(int id, int command, int size, const char* startText, const char* doneText);
    bool WriteBlock(int id, int command, const uint8_t* block, int size, const char* doneText);
    // Sends the frames one by one, waiting for each; stops at the first that failed.
    bool SendEachWaited(std::vector<VscpEvent*> frames, int id, const char* const* frameTexts);
    bool SendAllThenWait(std::vector<VscpEvent*> frames);

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ctrlDump);
};
