// SPDX-License-Identifier: MIT
#include "comm/ctrlupdate.h"

#include <memory>
#include <new>
#include <wx/datetime.h>
#include "comm/commevents.h"
#include "comm/vscp.h"
#include "model/files/firmware.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/node/nodetable.h"
#include "model/zlog.h"

// Runs a firmware update as a chain of requests and answers across two threads. The main thread
// queues requests on m_controlObject; the worker takes them in order, sends them, and posts an
// EVT_BOOTLOADER_REPLY for a request it waits on, unless it is stopped first. OnBootloaderReply
// checks that reply against m_block, m_image and m_blockCrc and queues the next step, so the
// position in the images changes on the main thread alone. Success, failure and a lost connection
// all end in Finish; the destructor stops the worker and releases the node itself.
wxIMPLEMENT_DYNAMIC_CLASS(ctrlUpdate, wxEvtHandler);

namespace {
// Requests are 12, 15, 16, 19 and 22; the rest are answers. The two answers to kStart are 25 and
// 26, not the numbers next to it, so an answer's request cannot be worked out by arithmetic: Fits
// spells out the pairs.
enum : uint16_t {
    kEnter = 12, kReady = 13, kEnterRefused = 14,
    kStart = 15, kData = 16, kDataOk = 17, kDataRefused = 18,
    kProgram = 19, kProgrammed = 20, kProgramRefused = 21,
    kActivate = 22, kActivated = 23, kActivateRefused = 24,
    kStartOk = 25, kStartRefused = 26,
};
constexpr unsigned kPauseSliceMs = 50;
constexpr int kMaxStaleEvents = 4096;

bool IsAnswer(int type) {
    switch (type) {
        case kReady: case kEnterRefused: case kDataOk: case kDataRefused: case kProgrammed:
        case kProgramRefused: case kActivated: case kActivateRefused: case kStartOk: case kStartRefused:
            return true;
        default:
            return false;
    }
}

// The answers whose bytes OnBootloaderReply checks. The others are judged by type alone, so their
// data is not passed on.
bool CarriesData(int type) { return type == kReady || type == kDataOk || type == kProgrammed || type == kStartOk; }

// A data frame's index within its block, high byte first, as SendBlockData stores it: the last of
// 64 frames has GUID[3] = 0 and GUID[4] = 63.
int FrameOf(const VscpEvent& e) { return e.GUID[3] << 8 | e.GUID[4]; }
}  // namespace

// ---------------------------------------------------------------- holder and worker

int ThreadUpdate::Start() {
    // kStarted is also returned when there is no control object or its interface is not TCP,
    // although no worker is created then.
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) return kStarted;
    return StartWorker(new (std::nothrow) UPDATEWorkerThread(m_pCtrlObject, this));
}

UPDATEWorkerThread::UPDATEWorkerThread(controlobject* control, ThreadHolder* holder)
    : RequestWorkerThread(control, holder, kRequestWaitMs) {}

// A block's 64 data frames share one answer, so frames 0 to 62 return false and frame 63 returns
// true.
bool UPDATEWorkerThread::IsWaited(const VscpEvent& request) {
    if (request.vscp_type == kData) return FrameOf(request) == ctrlUpdate::kFramesPerBlock - 1;
    return request.vscp_type == kEnter || request.vscp_type == kStart || request.vscp_type == kProgram ||
           request.vscp_type == kActivate;
}

bool UPDATEWorkerThread::Fits(int answerType, int requestType) {
    switch (answerType) {
        case kReady: case kEnterRefused: return requestType == kEnter;
        case kDataOk: case kDataRefused: return requestType == kData;
        case kProgrammed: case kProgramRefused: return requestType == kProgram;
        case kActivated: case kActivateRefused: return requestType == kActivate;
        case kStartOk: case kStartRefused: return requestType == kStart;
        default: return false;
    }
}

// The byte that holds the node depends on the request: kEnter has it in data byte 0, kStart in
// data byte 2, and the others in GUID[12], where BuildRequest puts it. ReplyWait compares the
// result with GUID[0] of each answer.
int UPDATEWorkerThread::NodeOf(const VscpEvent& request) {
    if (request.vscp_type == kEnter && request.sizeData >= 1) return request.pdata[0];
    if (request.vscp_type == kStart && request.sizeData >= 3) return request.pdata[2];
    return request.GUID[12];
}

void UPDATEWorkerThread::Pause(const VscpEvent& request) {
    unsigned ms = 0;
    // Undoes the byte split of QueuePause: 2000 ms arrives as 0, 0, 7, 208 and becomes 7 * 256 +
    // 208.
    for (int i = 0; i < 4 && i < request.sizeData; ++i) ms = ms << 8 | request.pdata[i];
    CommClock& clock = *m_pCtrlObject->m_clock;
    // In slices, so that a stop is not held up by a long pause.
    while (ms > 0 && !StopRequested()) {
        const unsigned slice = ms < kPauseSliceMs ? ms : kPauseSliceMs;
        clock.SleepMs(slice);
        ms -= slice;
    }
    // A stop during the pause suppresses the resume answer, so a cut-short wait is not reported as
    // a finished update.
    if (request.vscp_type == kPauseThenTell && !StopRequested()) {
        wxThreadEvent* resume = NewEvent(EVT_BOOTLOADER_REPLY, 0);
        // The code has the layout of a real answer, type in the upper 16 bits and node in the
        // lower. The shift is done unsigned because 0xFFFF << 16 does not fit a positive int;
        // OnBootloaderReply converts back to unsigned before it splits the code.
        resume->SetInt(int(uint32_t(kResumeAnswer) << 16 | request.GUID[12]));
        resume->SetExtraLong(0);
        Post(resume);
    }
}

// Handles at most one queued request. Pauses travel through the same queue as real requests, which
// is what places them between two sends without blocking the main thread.
void UPDATEWorkerThread::RunPass() {
    if (!m_pCtrlObject->WaitPosted(kRequestWaitMs)) return;
    VscpEvent* request = m_pCtrlObject->TakeRequest();
    if (!request) return;
    if (request->vscp_class == kPauseClass) {
        Pause(*request);
        FreeEvent(request);
        return;
    }
    // Late answers to an earlier request must not be taken for this one's.
    if (IsWaited(*request) ? request->vscp_type != kData : FrameOf(*request) == 0) {
        DropWaitingEvents(kMaxStaleEvents);
    }
    m_client.SendEvent(request);  // a lost send shows as a missing answer
    if (!IsWaited(*request)) {
        // Spaces out the frames nobody answers: 63 of them at 6 ms take at least 378 ms per block.
        m_pCtrlObject->m_clock->SleepMs(kFramePauseMs);
        FreeEvent(request);
        return;
    }
    ReplyWait(request);
}

// Waits for the first answer from the request's node and posts it, or posts a timeout. Takes over
// the request and frees it on every way out. When stopped it posts nothing.
void UPDATEWorkerThread::ReplyWait(VscpEvent* request) {
    CommClock& clock = *m_pCtrlObject->m_clock;
    const uint64_t start = clock.NowMs();
    const int node = NodeOf(*request);
    bool resent = false;
    PollBackoff backoff(kPollMs);
    for (;;) {
        if (StopRequested()) break;
        if (m_client.DataAvailable()) {
            backoff.Reset();
            VscpEvent* reply = new VscpEvent;
            // Another node's boot loader may be busy too: only this node's answers count.
            if (m_client.ReceiveEvent(reply) == kVscpOk && reply->vscp_class == 0 && IsAnswer(reply->vscp_type) &&
                reply->GUID[0] == node) {
                const int type = reply->vscp_type;
                wxThreadEvent* result = NewEvent(EVT_BOOTLOADER_REPLY, 0);
                result->SetInt(type << 16 | node);
                // An answer of the wrong kind still ends the wait, marked 1; the controller aborts
                // on any mark other than 0.
                result->SetExtraLong(Fits(type, request->vscp_type) ? 0 : 1);
                if (CarriesData(type)) {
                    wxString text;
                    DataToText(reply, text);
                    result->SetString(text);
                }
                Post(result);
                FreeEvent(reply);
                break;
            }
            FreeEvent(reply);
        } else {
            backoff.Pause(clock);
        }
        // Whole seconds compared with >, so the resend comes once 17 s have passed and the timeout
        // at 20 s. The check also runs after a foreign event, so steady traffic from other nodes
        // cannot put off the timeout.
        const uint64_t seconds = (clock.NowMs() - start) / 1000;
        if (seconds > kGiveUpSeconds) {
            wxThreadEvent* result = NewEvent(EVT_BOOTLOADER_REPLY, 0);
            // No answer type in the upper half; the mark 2 alone makes the controller abort.
            result->SetInt(request->GUID[12]);
            result->SetExtraLong(2);
            Post(result);
            break;
        }
        if (seconds > kResendSeconds && !resent) {
            m_client.SendEvent(request);
            resent = true;
            backoff.Reset();
        }
    }
    FreeEvent(request);
}

// ---------------------------------------------------------------- controller

ctrlUpdate::ctrlUpdate(DeviceNodeTable* devices, INodeHost* host)
    : m_threadUpdate(&m_controlObject), m_pDevices(devices), m_pHost(host) {
    m_controlObject.m_pTarget = this;
    Bind(EVT_BOOTLOADER_REPLY, &ctrlUpdate::OnBootloaderReply, this);
    // Without a connection no answer will arrive to end the update, so it is failed here.
    Bind(EVT_VSCP_CONNECT_FAILED, [this](wxThreadEvent&) {
        if (!m_running) return;
        CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(m_nodeId) : nullptr;
        Finish(node, 1);
    });
}

ctrlUpdate::~ctrlUpdate() {
    // Must come first: once the worker has stopped it posts no further answers, and the deletion
    // below catches the last of them.
    m_threadUpdate.Stop();
    // An update cut short: the node is supervised again.
    if (m_running && m_pDevices)
        if (CDeviceNode* node = m_pDevices->FindNode(m_nodeId)) node->SetUpdating(false);
    // Answers still queued would reach a destroyed handler.
    DeletePendingEvents();
}

int ctrlUpdate::ImageStartOffset(int deviceType) { return int(zfw::TraitsOfType(deviceType).image1Start); }

bool ctrlUpdate::LengthsSendable(uint32_t length1, uint32_t length2, int offset) {
    // The sum is taken in 64 bits so that it cannot wrap. With offset 0x6000 (24576), the shortest
    // image 1 that passes is 25088 bytes, which is 49 blocks, one of them sent.
    return length1 % kBlockBytes == 0 && length2 % kBlockBytes == 0 && length2 >= uint32_t(kBlockBytes) &&
           uint64_t(length1) >= uint64_t(offset) + kBlockBytes;
}

VscpEvent* ctrlUpdate::BuildRequest(int type, int nodeId, const uint8_t* data, size_t size) {
    VscpEvent* e = new VscpEvent;
    e->head = 0;
    e->vscp_class = 0;
    e->vscp_type = uint16_t(type);
    e->GUID[12] = uint8_t(nodeId);
    SetEventData(e, data, size);
    return e;
}

bool ctrlUpdate::Queue(std::vector<VscpEvent*> requests) {
    return m_controlObject.Submit(requests);
}

void ctrlUpdate::QueuePause(unsigned ms, bool tell) {
    const uint8_t d[4] = {uint8_t(ms >> 24), uint8_t(ms >> 16), uint8_t(ms >> 8), uint8_t(ms)};
    VscpEvent* pause = BuildRequest(tell ? UPDATEWorkerThread::kPauseThenTell : UPDATEWorkerThread::kPauseOnly,
                                    m_nodeId, d, sizeof d);
    pause->vscp_class = UPDATEWorkerThread::kPauseClass;
    Queue({pause});
}

// Records the whole state before queueing kEnter. The node is marked as updating only if the
// request was accepted, so a refused start leaves nothing to undo.
bool ctrlUpdate::Start(int nodeId, int deviceType, const uint8_t* image1, uint32_t length1, const uint8_t* image2,
                       uint32_t length2) {
    const int offset = ImageStartOffset(deviceType);
    if (!image1 || !image2 || !LengthsSendable(length1, length2, offset)) {
        LogError("ctrlUpdate::Start: images cannot be sent in whole blocks", unsigned(nodeId));
        return false;
    }
    m_nodeId = nodeId;
    m_offset = offset;
    m_image1 = image1;
    m_image2 = image2;
    m_length1 = length1;
    m_length2 = length2;
    m_block = 0;
    m_image = 0;
    m_checksum = 0;
    m_retries = 0;
    m_consecutiveRetries = 0;
    m_startMs = m_controlObject.m_clock->NowMs();
    const uint8_t d[8] = {uint8_t(nodeId), 16, 0, 0, 0, 0, 0, 0};
    m_running = Queue({BuildRequest(kEnter, nodeId, d, sizeof d)});
    // Its heartbeats speak of boot mode until the new image runs: supervision leaves it alone.
    if (m_running && m_pDevices)
        if (CDeviceNode* node = m_pDevices->FindNode(nodeId)) node->SetUpdating(true);
    return m_running;
}

// Block 300 goes out as 1, image, node, 44: the block's high byte comes first and its low byte
// last. SendProgramBlock splits it the same way.
void ctrlUpdate::SendStartBlock(int nodeId, int block, int image) {
    const uint8_t d[4] = {uint8_t(block >> 8), uint8_t(image), uint8_t(nodeId), uint8_t(block)};
    if (!Queue({BuildRequest(kStart, nodeId, d, sizeof d)})) Finish(nullptr, 1);
}

const uint8_t* ctrlUpdate::BlockStart() const {
    // Image 1 is read from m_offset on, image 2 from its beginning. With offset 24576, block 2 of
    // image 1 starts at byte 25600.
    return m_image == 0 ? m_image1 + m_offset + size_t(m_block) * kBlockBytes : m_image2 + size_t(m_block) * kBlockBytes;
}

void ctrlUpdate::SendBlockData() {
    std::vector<VscpEvent*> frames;
    const uint8_t* block = BlockStart();
    for (int f = 0; f < kFramesPerBlock; ++f) {
        VscpEvent* e = BuildRequest(kData, m_nodeId, block + f * 8, 8);
        e->GUID[3] = uint8_t(f >> 8);
        e->GUID[4] = uint8_t(f);
        frames.push_back(e);
    }
    // All 64 frames are handed over in one call, so they are accepted or refused as a block.
    if (!Queue(std::move(frames))) Finish(nullptr, 1);
}

void ctrlUpdate::SendProgramBlock(int block, int image) {
    const uint8_t d[4] = {uint8_t(block >> 8), uint8_t(image), 0, uint8_t(block)};
    if (!Queue({BuildRequest(kProgram, m_nodeId, d, sizeof d)})) Finish(nullptr, 1);
}

void ctrlUpdate::SendActivateImage() {
    const uint8_t d[2] = {uint8_t(m_checksum >> 8), uint8_t(m_checksum)};
    if (!Queue({BuildRequest(kActivate, m_nodeId, d, sizeof d)})) Finish(nullptr, 1);
}

// Ends the update once; later calls return at the first line. m_running is cleared before anybody
// is notified, so a listener already sees the update as over. Callers without a node at hand pass
// null and it is looked up by id.
void ctrlUpdate::Finish(CDeviceNode* node, int result) {
    if (!m_running) return;
    m_running = false;
    if (!node && m_pDevices) node = m_pDevices->FindNode(m_nodeId);
    if (node) node->SetUpdating(false);
    if (node) node->NotifyFirmwareResult(result);
    // The node is gone: the dialog that waits for the result still hears of it.
    else if (INodeEditDialog* dlg = m_pHost ? m_pHost->OpenEditDialog() : nullptr) dlg->OnFirmwareResult(result);
}

void ctrlUpdate::Abort(CDeviceNode* node) { Finish(node, 1); }

void ctrlUpdate::OnBootloaderReply(wxThreadEvent& event) {
    if (!m_running) return;
    const uint32_t code = uint32_t(event.GetInt());
    const int answer = int(code >> 16);
    const int nodeId = int(code & 0xFFFF);
    // An answer for another node is ignored, not treated as a failure.
    if (nodeId != m_nodeId) return;
    CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(nodeId) : nullptr;
    if (!node) {
        Finish(nullptr, 1);
        return;
    }
    if (event.GetExtraLong() != 0) {
        Abort(node);
        return;
    }
    VscpEvent received;
    TextToData(&received, event.GetString());
    const std::unique_ptr<uint8_t[]> owned(received.pdata);  // the record frees nothing itself
    const uint8_t* d = received.pdata;
    const int n = received.sizeData;
    auto logged = [&](const char* text) {
        LogInfo(text, 5);
        Abort(node);
    };
    switch (answer) {
        case kReady: {
            // Both block sizes the device reports must be 512, and its block counts must hold both
            // images. Image 1 is counted with the part before m_offset, which is not sent: 25600
            // bytes need 50 blocks.
            const bool sizes = n >= 8 && (d[0] << 8 | d[3]) == kBlockBytes && (d[1] << 8 | d[2]) == kBlockBytes;
            if (!sizes || uint32_t(d[4] << 8 | d[7]) < m_length1 / kBlockBytes ||
                uint32_t(d[5] << 8 | d[6]) < m_length2 / kBlockBytes) {
                Abort(node);
                break;
            }
            CrcTableInit();
            m_checksum = 0;
            m_block = 0;
            m_image = 0;
            QueuePause(kEnterPauseMs, false);
            SendStartBlock(m_nodeId, 0, 0);
            break;
        }
        case kStartOk:
            if (n < 2 || d[1] != m_image) {
                Abort(node);
                break;
            }
            // Kept for two later steps: the device's CRC is compared with it at kDataOk, and it is
            // added to m_checksum once the block is programmed.
            m_blockCrc = CrcOfBytes(BlockStart(), kBlockBytes);
            QueuePause(kDataPauseMs, false);
            SendBlockData();
            break;
        case kDataOk:
            if (n >= 6 && (d[0] << 8 | d[1]) == m_blockCrc && (d[2] << 8 | d[5]) == m_block) {
                // Counted here, not at the start block that every resend passes through:
                // else the fourth failure in a row would never be seen.
                m_consecutiveRetries = 0;
                SendProgramBlock(m_block, m_image);
                break;
            }
            LogInfo(wxString::Format("Error! Send again whole block %d", m_block), 5);
            ++m_retries;
            // Three failures in a row each restart the same block from its start request; the
            // fourth aborts.
            if (++m_consecutiveRetries > kMaxConsecutiveRetries) {
                Abort(node);
                break;
            }
            SendStartBlock(m_nodeId, m_block, m_image);
            break;
        case kProgrammed:
            if (n < 4 || (d[0] << 8 | d[3]) != m_block || d[1] != m_image) {
                Abort(node);
                break;
            }
            if (m_image == 0) {
                // Added after programming, so a block that was sent several times counts once.
                // SendActivateImage sends the low 16 bits of the sum.
                m_checksum += m_blockCrc;
                // Block numbers count from the offset: 25600 bytes with offset 24576 give blocks 0
                // and 1, then image 2 starts again at block 0.
                if (++m_block >= int((m_length1 - uint32_t(m_offset)) / kBlockBytes)) {
                    m_block = 0;
                    m_image = 1;
                }
            } else if (++m_block >= int(m_length2 / kBlockBytes)) {
                SendActivateImage();
                break;
            }
            node->NotifyFirmwareProgress();
            SendStartBlock(m_nodeId, m_block, m_image);
            break;
        case kActivated:
            // The update is not finished yet: success is reported when kResumeAnswer comes back
            // after the 8 s pause, and the node stays marked as updating until then.
            QueuePause(kActivatePauseMs, true);
            break;
        case UPDATEWorkerThread::kResumeAnswer: {
            const uint64_t took = m_controlObject.m_clock->NowMs() - m_startMs;
            LogInfo("Upgrade Finished... taking: " + wxTimeSpan::Milliseconds(wxLongLong(took)).Format("%H:%M:%S"), 5);
            Finish(node, 0);
            break;
        }
        case kEnterRefused: logged("event NACK bootloader"); break;
        case kStartRefused: logged("event NACK start block"); break;
        case kDataRefused: logged("event NACK data block"); break;
        case kProgramRefused: logged("event NACK program block"); break;
        case kActivateRefused: logged("event NACK activate new image"); break;
        default: break;
    }
}
