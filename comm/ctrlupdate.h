// SPDX-License-Identifier: MIT
// The firmware-update controller: loads two images into one device through its boot loader
// (enter, then per 512-byte block: start, 64 data frames, program; then activate). Its UPDATE
// worker sends each request and waits for the device's answer; the controller's handler
// on the main thread drives the sequence from the answers. The main thread never waits:
// requests are queued without a hand-off wait, and the protocol's pauses run in the worker
// on the injectable clock.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/event.h>
#include <wx/object.h>
#include "comm/worker.h"

class CDeviceNode;
class DeviceNodeTable;
class INodeHost;

class ThreadUpdate : public ThreadHolder {
public:
    explicit ThreadUpdate(controlobject* control = nullptr) : ThreadHolder(control) {}
    int Start();
};

class UPDATEWorkerThread : public RequestWorkerThread {
public:
    static constexpr unsigned kRequestWaitMs = 100;
    static constexpr unsigned kPollMs = 100;       // longest pause between polls
    static constexpr unsigned kFramePauseMs = 6;   // after each data frame
    static constexpr uint64_t kResendSeconds = 16;
    static constexpr uint64_t kGiveUpSeconds = 19;
    // Pseudo-requests of the controller, never sent: a pause of data bytes 0..3 (ms, most
    // significant first); type kPauseThenTell also posts kResumeAnswer when it is over.
    static constexpr uint16_t kPauseClass = 0xFFFF;
    static constexpr uint16_t kPauseOnly = 0;
    static constexpr uint16_t kPauseThenTell = 1;
    static constexpr int kResumeAnswer = 0xFFFF;

    UPDATEWorkerThread(controlobject* control, ThreadHolder* holder);

    // Whether the worker waits for an answer to this request (data frames: only the last).
    static bool IsWaited(const VscpEvent& request);
    // The answer types that belong to a request's type; false for others.
    static bool Fits(int answerType, int requestType);
    // The node a request goes to.
    static int NodeOf(const VscpEvent& request);

protected:
    void RunPass() override;
    void ReplyWait(VscpEvent* request) override;

private:
    void Pause(const VscpEvent& request);
};

class ctrlUpdate : public wxEvtHandler {
public:
    static constexpr int kBlockBytes = 512;
    static constexpr int kFramesPerBlock = 64;
    static constexpr int kMaxConsecutiveRetries = 3;
    static constexpr unsigned kEnterPauseMs = 2000;
    static constexpr unsigned kDataPauseMs = 15;
    static constexpr unsigned kActivatePauseMs = 8000;

    // `devices`: the real-device list; `host`: where a result goes when the node is gone (both
    // not owned; may be null).
    explicit ctrlUpdate(DeviceNodeTable* devices = nullptr, INodeHost* host = nullptr);
    ~ctrlUpdate() override;

    // 0x8000 for the processors (64, 65), 0x6000 for every other type.
    static int ImageStartOffset(int deviceType);
    // Whether two images of these lengths can be sent whole from `offset`: image 1 at least
    // one block past the offset, image 2 at least one block, both whole blocks.
    static bool LengthsSendable(uint32_t length1, uint32_t length2, int offset);

    // Keeps the images (not owned; they must stay unchanged until the result) and asks the
    // device to enter its boot loader. False, with nothing sent, when the worker is not
    // running or the lengths cannot be sent whole.
    bool Start(int nodeId, int deviceType, const uint8_t* image1, uint32_t length1, const uint8_t* image2,
               uint32_t length2);
    bool IsRunning() const { return m_running; }

    void SendStartBlock(int nodeId, int block, int image);
    void SendBlockData();
    void SendProgramBlock(int block, int image);
    void SendActivateImage();
    // The update failed: the node reports 1; nothing more is sent.
    void Abort(CDeviceNode* node);

    void OnBootloaderReply(wxThreadEvent& event);

    // The requests as they go out (exposed for the tests of the framing).
    static VscpEvent* BuildRequest(int type, int nodeId, const uint8_t* data, size_t size);

    controlobject m_controlObject;
    ThreadUpdate m_threadUpdate;
    DeviceNodeTable* m_pDevices;
    INodeHost* m_pHost;

private:
    bool Queue(std::vector<VscpEvent*> requests);
    void QueuePause(unsigned ms, bool tell);
    const uint8_t* BlockStart() const;
    void Finish(CDeviceNode* node, int result);

    int m_nodeId = 0;
    int m_offset = 0x6000;
    const uint8_t* m_image1 = nullptr;
    const uint8_t* m_image2 = nullptr;
    uint32_t m_length1 = 0;
    uint32_t m_length2 = 0;
    int m_block = 0;
    int m_image = 0;
    uint16_t m_blockCrc = 0;
    uint32_t m_checksum = 0;
    uint64_t m_startMs = 0;
    int m_retries = 0;
    int m_consecutiveRetries = 0;
    bool m_running = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ctrlUpdate);
};
