#include "comm/ctrldump.h"

#include <algorithm>
#include <memory>
#include <new>
#include "comm/commevents.h"
#include "comm/vscp.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "model/zlog.h"

wxIMPLEMENT_DYNAMIC_CLASS(ctrlDump, wxEvtHandler);

namespace {
constexpr uint16_t kTypeRead = 39;
constexpr uint16_t kTypeWrite = 40;
constexpr uint16_t kTypeReply = 42;
constexpr int kAll = CDeviceNode::kAny;

bool HasWideIndex(int command) { return command == kCmdWritePreset || command == kCmdWriteUtility; }

bool IsReadCommand(int command) {
    return (command >= kCmdReadConfig && command <= kCmdRecallPreset) || command == kCmdReadUtility;
}

int GuidCount(const VscpEvent& e) { return e.GUID[3] << 8 | e.GUID[4]; }

void FreeAll(std::vector<VscpEvent*>& events, size_t from) {
    for (size_t i = from; i < events.size(); ++i) FreeEvent(events[i]);
    events.clear();
}
}  // namespace

// ---------------------------------------------------------------- holder and worker

int ThreadDump::Start() {
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) return kStarted;
    return StartWorker(new (std::nothrow) DUMPWorkerThread(m_pCtrlObject, this));
}

DUMPWorkerThread::DUMPWorkerThread(controlobject* control, ThreadDump* holder)
    : RequestWorkerThread(control, holder, kRequestWaitMs), m_pDumpHolder(holder) {}

int DUMPWorkerThread::ExpectedBytes(const VscpEvent& request) {
    if (request.vscp_type != kTypeRead || request.sizeData < 5 || !request.pdata) return 0;
    const int command = request.pdata[1];
    if (command == kCmdRecallPreset) return GuidCount(request);
    if (IsReadCommand(command)) return request.pdata[3] << 8 | request.pdata[4];
    return 0;
}

bool DUMPWorkerThread::IsWaited(const VscpEvent& request) {
    if (request.vscp_type != kTypeWrite || request.sizeData < 5 || !request.pdata) return true;
    const int last = GuidCount(request) - 1;
    switch (request.pdata[1]) {
        case kCmdWriteConfig:
        case kCmdWriteSceneEntry:
        case kCmdWriteGanging:
            return request.pdata[4] == last;
        case kCmdWritePreset:
        case kCmdWriteUtility:
            return (request.pdata[3] << 8 | request.pdata[4]) == last;
        default:
            return true;
    }
}

bool DUMPWorkerThread::Matches(const VscpEvent& reply, const VscpEvent& request) {
    if (reply.vscp_class != 0 || reply.vscp_type != kTypeReply || !reply.pdata || reply.sizeData < 3) return false;
    if (!request.pdata || request.sizeData < 5) return false;
    // The reply names only the command: a frame of another device's transfer must not
    // count, nor the late echo of an earlier frame.
    if (reply.GUID[0] != request.pdata[0]) return false;
    if (reply.pdata[0] != request.pdata[1] || reply.pdata[1] != request.pdata[2] || reply.pdata[2] != request.pdata[3])
        return false;
    if (request.vscp_type == kTypeWrite) return reply.sizeData >= 4 && reply.pdata[3] == request.pdata[4];
    return true;
}

void DUMPWorkerThread::Finish(VscpEvent* request, const char* text, DumpOutcome outcome, DumpBlock* block) {
    wxThreadEvent* result = NewEvent(EVT_DUMP_RESULT, 0);
    result->SetInt(request->pdata[0]);
    result->SetExtraLong(request->pdata[1]);
    result->SetString(text);
    result->SetPayload(std::shared_ptr<DumpBlock>(block));
    m_pDumpHolder->m_lastOutcome = outcome;
    Post(result);
    FreeEvent(request);
    m_pCtrlObject->SignalCompletion();
}

void DUMPWorkerThread::RunPass() {
    if (m_pCtrlObject->m_semOutQueue.WaitTimeout(kRequestWaitMs) != wxSEMA_NO_ERROR) return;
    VscpEvent* request = m_pCtrlObject->TakeRequest();
    if (!request) return;
    // After the unit's register writes: each ends within its give-up time.
    if (request->pdata && request->sizeData > 0) {
        const int node = request->pdata[0];
        for (uint64_t waited = 0; !UnitWrites::WaitNone(node, 100) && !StopRequested() &&
                                  waited < RDWRWorkerThread::kGiveUpSeconds * 1000 + 1000;
             waited += 100) {
        }
    }
    // Frames still waiting are late answers to earlier requests (a transfer that timed out,
    // the echoes of unwaited frames): they must not be taken for the answer to this one.
    if (IsWaited(*request)) {
        DropWaitingEvents(kMaxStaleFrames);
    }
    m_client.SendEvent(request);  // a lost send shows as a missing reply
    ReplyWait(request);
}

void DUMPWorkerThread::ReplyWait(VscpEvent* request) {
    CommClock& clock = *m_pCtrlObject->m_clock;
    if (!request->pdata || request->sizeData < 5) {
        // Not a dump request: nobody waits on a reply to it.
        FreeEvent(request);
        return;
    }
    if (!IsWaited(*request)) {
        clock.SleepMs(kUnwaitedFramePauseMs);
        FreeEvent(request);
        return;
    }
    const bool isRead = request->vscp_type == kTypeRead;
    const int expected = ExpectedBytes(*request);
    if (isRead && expected == 0) {
        Finish(request, "OK", DumpOutcome::kOk, new DumpBlock);
        return;
    }
    m_expectedFrames = (expected + 4) / 5;
    m_lastFrameBytes = expected % 5 == 0 ? 5 : expected % 5;
    m_framesReceived = 0;
    std::unique_ptr<DumpBlock> block;
    if (isRead) {
        block.reset(new DumpBlock);
        block->bytes.assign(size_t(expected), 0);
    }
    const uint64_t start = clock.NowMs();
    bool resent = false;
    PollBackoff backoff = PollBackoff::ForReply(kPollMs);
    unsigned long waiting = 0;   // events the daemon counted and not yet fetched
    for (;;) {
        if (StopRequested()) {
            // The controller is woken when the worker goes down.
            m_pDumpHolder->m_lastOutcome = DumpOutcome::kNone;
            FreeEvent(request);
            return;
        }
        if (waiting == 0) waiting = m_client.DataAvailable();
        if (waiting > 0) {
            backoff.Reset();
            // A block's frames are fetched many to a write: one exchange per frame would cost
            // the read a round trip each. Never more than the frames still missing, so that
            // nothing behind the last one is taken from the daemon.
            const size_t fetch = isRead ? std::min<size_t>({waiting, size_t(m_expectedFrames - m_framesReceived),
                                                            kMaxFramesPerFetch})
                                        : 1;
            waiting -= fetch;
            std::vector<VscpEvent*> replies;
            m_client.ReceiveEvents(fetch, replies);
            for (size_t i = 0; i < replies.size(); ++i) {
                VscpEvent* reply = replies[i];
                const bool match = Matches(*reply, *request);
                bool done = false;
                if (match && isRead) {
                    const int frame = m_framesReceived + 1;
                    const int bytes = frame >= m_expectedFrames ? m_lastFrameBytes : 5;
                    if (reply->sizeData >= 3 + bytes) {
                        m_framesReceived = frame;
                        std::copy(reply->pdata + 3, reply->pdata + 3 + bytes, block->bytes.begin() + (frame - 1) * 5);
                        if (frame >= m_expectedFrames) {
                            done = true;
                            Finish(request, "OK", DumpOutcome::kOk, block.release());
                        }
                    }
                } else if (match) {
                    const int echoed = request->sizeData - 4;
                    const bool equal = reply->sizeData >= 3 + echoed &&
                                       std::equal(request->pdata + 4, request->pdata + request->sizeData, reply->pdata + 3);
                    done = true;
                    Finish(request, equal ? "OK" : "ERROR", equal ? DumpOutcome::kOk : DumpOutcome::kError, nullptr);
                }
                if (done) {
                    for (size_t k = i; k < replies.size(); ++k) FreeEvent(replies[k]);
                    return;
                }
                FreeEvent(reply);
            }
        } else {
            backoff.Pause(clock);
        }
        // Checked after foreign frames too: a busy bus must not hold off the give-up.
        const uint64_t seconds = (clock.NowMs() - start) / 1000;
        if (seconds > kGiveUpSeconds) {
            Finish(request, "TIMEOUT", DumpOutcome::kTimeout, nullptr);
            return;
        }
        if (seconds > kResendSeconds && !resent) {
            m_framesReceived = 0;
            m_client.SendEvent(request);
            resent = true;
            backoff.Reset();
        }
    }
}

// ---------------------------------------------------------------- controller

ctrlDump::ctrlDump(DeviceNodeTable* devices) : m_threadDump(&m_controlObject), m_pDevices(devices) {
    m_controlObject.m_pTarget = this;
    m_controlObject.m_eventId = -1;
    Bind(EVT_DUMP_RESULT, &ctrlDump::OnDumpResult, this);
    Bind(EVT_VSCP_CONNECT_FAILED, &ctrlDump::OnConnectFailed, this);
}

ctrlDump::~ctrlDump() {
    m_threadDump.Stop();
    DeletePendingEvents();
}

VscpEvent* ctrlDump::BuildReadRequest(int id, int command, int word, int guidSize) {
    VscpEvent* e = new VscpEvent;
    e->vscp_class = 0;
    e->vscp_type = kTypeRead;
    const uint8_t data[5] = {uint8_t(id), uint8_t(command), 0, uint8_t(word >> 8), uint8_t(word)};
    SetEventData(e, data, sizeof data);
    if (command == kCmdRecallPreset) {
        e->GUID[3] = uint8_t(guidSize >> 8);
        e->GUID[4] = uint8_t(guidSize);
    }
    return e;
}

std::vector<VscpEvent*> ctrlDump::BuildWriteFrames(int id, int command, const uint8_t* payload, int size,
                                                   bool frameCountInGuid) {
    std::vector<VscpEvent*> frames;
    const int count = (size + 2) / 3;
    for (int i = 0; i < count; ++i) {
        uint8_t data[8] = {uint8_t(id), uint8_t(command), 0, 0, uint8_t(i), 0, 0, 0};
        if (HasWideIndex(command)) data[3] = uint8_t(i >> 8);
        for (int k = 0; k < 3 && 3 * i + k < size; ++k) data[5 + k] = payload[3 * i + k];
        VscpEvent* e = new VscpEvent;
        e->vscp_class = 0;
        e->vscp_type = kTypeWrite;
        SetEventData(e, data, sizeof data);
        if (frameCountInGuid) {
            e->GUID[3] = uint8_t(count >> 8);
            e->GUID[4] = uint8_t(count);
        }
        frames.push_back(e);
    }
    return frames;
}

bool ctrlDump::SendEachWaited(std::vector<VscpEvent*> frames, int id, const char* const* frameTexts) {
    for (size_t i = 0; i < frames.size(); ++i) {
        m_threadDump.m_lastOutcome = DumpOutcome::kNone;
        if (!m_controlObject.HandOff(frames[i])) {
            FreeAll(frames, i + 1);
            return false;
        }
        if (frameTexts) LogInfo(frameTexts[i], unsigned(id));
        // The device took a frame wrongly or not at all: the rest would go to a transfer
        // it has already given up.
        if (m_threadDump.m_lastOutcome != DumpOutcome::kOk) {
            FreeAll(frames, i + 1);
            return false;
        }
    }
    return true;
}

bool ctrlDump::SendAllThenWait(std::vector<VscpEvent*> frames) {
    m_threadDump.m_lastOutcome = DumpOutcome::kNone;
    return m_controlObject.HandOff(frames) && m_threadDump.m_lastOutcome == DumpOutcome::kOk;
}

bool ctrlDump::Read(int id, int command, int size, const char* startText, const char* doneText) {
    if (size <= 0 || size > 0xFFFF) return false;
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    VscpEvent* request = command == kCmdRecallPreset ? BuildReadRequest(id, command, 0, size)
                                                     : BuildReadRequest(id, command, size, 0);
    LogInfo(startText, unsigned(id));
    m_threadDump.m_lastOutcome = DumpOutcome::kNone;
    const bool handed = m_controlObject.HandOff(request);
    LogInfo(doneText, unsigned(id));
    return handed && m_threadDump.m_lastOutcome == DumpOutcome::kOk;
}

bool ctrlDump::ReadConfig(int id, int size) { return Read(id, kCmdReadConfig, size, "start config", "config"); }

bool ctrlDump::ReadPreset(int id, int size) { return Read(id, kCmdReadPreset, size, "start preset", "preset"); }

bool ctrlDump::ReadNameList(int id, int size) {
    return Read(id, kCmdReadNames, size, "start name list", "name list");
}

bool ctrlDump::ReadFactoryNameList(int id, int size) {
    return Read(id, kCmdReadFactoryNames, size, "start factory name list", "name factory list");
}

bool ctrlDump::ReadUtility(int id, int size) { return Read(id, kCmdReadUtility, size, "start utility", "utility"); }

bool ctrlDump::RecallPreset(int id, int location, int size) {
    if (size <= 0 || size > 0xFFFF) return false;
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    VscpEvent* request = BuildReadRequest(id, kCmdRecallPreset, location, size);
    LogInfo("start recall preset", unsigned(id));
    m_threadDump.m_lastOutcome = DumpOutcome::kNone;
    const bool handed = m_controlObject.HandOff(request);
    LogInfo("recall preset", unsigned(id));
    return handed && m_threadDump.m_lastOutcome == DumpOutcome::kOk;
}

bool ctrlDump::StorePreset(int id, int location, const uint8_t r[12]) {
    if (!r) return false;
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    // Three groups of four bytes, each last byte first.
    const uint8_t payload[14] = {uint8_t(location >> 8), uint8_t(location), r[3], r[2], r[1], r[0], r[7],
                                 r[6],                   r[5],              r[4], r[11], r[10], r[9], r[8]};
    std::vector<VscpEvent*> frames = BuildWriteFrames(id, kCmdStorePreset, payload, sizeof payload, false);
    VscpEvent* last = frames.back();
    uint8_t tail[7];
    std::copy(last->pdata, last->pdata + 7, tail);
    SetEventData(last, tail, sizeof tail);
    static const char* const texts[5] = {"store preset 1", "store preset 2", "store preset 3", "store preset 4",
                                         "store preset 5"};
    return SendEachWaited(std::move(frames), id, texts);
}

bool ctrlDump::WriteBlock(int id, int command, const uint8_t* block, int size, const char* doneText) {
    if (!block || size <= 0) return false;
    const int frames = (size + 2) / 3;
    const int limit = HasWideIndex(command) ? kMaxWideIndexFrames : kMaxShortIndexFrames;
    if (frames > limit) {
        LogError(wxString::Format("ctrlDump: block of %d bytes too long for command %d", size, command),
                 unsigned(id));
        return false;
    }
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    const bool ok = SendAllThenWait(BuildWriteFrames(id, command, block, size, true));
    if (doneText) LogInfo(doneText, unsigned(id));
    return ok;
}

bool ctrlDump::WriteConfig(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteConfig, block, size, "download config");
}

bool ctrlDump::WritePreset(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWritePreset, block, size, "download current preset");
}

bool ctrlDump::WriteUtility(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteUtility, block, size, nullptr);
}

bool ctrlDump::WriteGanging(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteGanging, block, size, nullptr);
}

bool ctrlDump::WriteDeviceName(int id, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    return SendEachWaited(BuildWriteFrames(id, kCmdWriteDeviceName, name, 12, false), id, nullptr);
}

bool ctrlDump::WritePassword(int id, const uint8_t pwd[12]) {
    if (!pwd || !m_controlObject.WorkerAvailable()) return false;
    return SendEachWaited(BuildWriteFrames(id, kCmdWritePassword, pwd, 12, false), id, nullptr);
}

bool ctrlDump::WriteChannelName(int id, int32_t first, int32_t second, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    uint8_t payload[21] = {};
    for (int i = 0; i < 4; ++i) {
        payload[i] = uint8_t(uint32_t(first) >> (8 * i));
        payload[4 + i] = uint8_t(uint32_t(second) >> (8 * i));
    }
    std::copy(name, name + 12, payload + 8);
    return SendEachWaited(BuildWriteFrames(id, kCmdWriteChannelName, payload, sizeof payload, true), id, nullptr);
}

bool ctrlDump::WriteSceneName(int id, int scene, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    uint8_t payload[15] = {0, 0, uint8_t(scene)};
    std::copy(name, name + 12, payload + 3);
    return SendEachWaited(BuildWriteFrames(id, kCmdWriteSceneName, payload, sizeof payload, true), id, nullptr);
}

bool ctrlDump::WriteSceneEntry(int id, uint8_t byte0, uint8_t byte1, const uint32_t words[2]) {
    if (!words || !m_controlObject.WorkerAvailable()) return false;
    const uint32_t w0 = words[0], w1 = words[1];
    const uint8_t payload[9] = {byte0,
                                byte1,
                                uint8_t(w0 & 0x07),
                                uint8_t((w0 >> 3) & 0x1F),
                                uint8_t((w0 >> 8) & 0x3F),
                                uint8_t((w0 >> 14) & 0xFF),
                                uint8_t((w0 >> 22) & 0xFF),
                                uint8_t(w1 & 0xFF),
                                uint8_t((w1 >> 8) & 0x03)};
    return SendAllThenWait(BuildWriteFrames(id, kCmdWriteSceneEntry, payload, sizeof payload, true));
}

void ctrlDump::OnDumpResult(wxThreadEvent& event) {
    // Observers bound after this handler see the result too, without the block.
    event.Skip();
    std::shared_ptr<DumpBlock> block = event.GetPayload<std::shared_ptr<DumpBlock>>();
    event.SetPayload(std::shared_ptr<DumpBlock>());
    const int id = event.GetInt();
    const long command = event.GetExtraLong();
    CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(id) : nullptr;
    if (!node) return;
    const uint8_t* data = block ? block->bytes.data() : nullptr;
    const int size = block ? int(block->bytes.size()) : 0;

    if (event.GetString() != "OK") {
        if (command >= kCmdReadConfig && command <= kCmdWriteGanging) {
            node->ForceDisconnect(event.GetString() == "TIMEOUT" ? "transfer unanswered" : "transfer failed");
            LogError("eventThreadMessage::ForceDisconnect", unsigned(id));
        }
        node->OnTransferEnded(int(command), false);
        return;
    }
    switch (command) {
        case kCmdReadConfig: {
            {
                BusyScope busy;
                node->OnConfigReceived(data, size);
                node->RefreshRegister(kAll, kAll, kAll, kAll);
            }
            block.reset();
            LogInfo("event config", unsigned(id));
            if (!node->IsFirmwareSupported()) {
                node->ForceDisconnect("firmware not supported");
                LogError("eventThreadMessage::CheckFrwRelease", unsigned(id));
                if (INodeHost* host = node->GetHost()) host->ShowFirmwareWarning();
            }
            break;
        }
        case kCmdReadPreset: {
            BusyScope busy;
            node->OnPresetReceived(data, size);
            node->RefreshRegister(kAll, kAll, kAll, kAll);
            block.reset();
            LogInfo("event preset", unsigned(id));
            break;
        }
        case kCmdReadNames:
            node->OnPresetNamesReceived(data, size);
            block.reset();
            LogInfo("event name list", unsigned(id));
            break;
        case kCmdReadFactoryNames:
            node->OnFactoryPresetNamesReceived(data, size);
            block.reset();
            LogInfo("event factory name list", unsigned(id));
            break;
        case kCmdRecallPreset: {
            BusyScope busy;
            node->OnPresetReceived(data, size);
            node->RefreshRegister(kAll, kAll, kAll, kAll);
            break;
        }
        case kCmdStorePreset: {
            BusyScope busy;
            node->RefreshRegister(kAll, kAll, kAll, kAll);
            break;
        }
        case kCmdWriteDeviceName:
            node->UpdateTreeLabel(wxString());
            break;
        case kCmdReadUtility: {
            BusyScope busy;
            node->OnUtilityReceived(data, size);
            block.reset();
            LogInfo("event utility", unsigned(id));
            break;
        }
        default:
            break;
    }
    node->OnTransferEnded(int(command), true);
}

void ctrlDump::OnConnectFailed(wxThreadEvent&) {}
