// SPDX-License-Identifier: MIT
#include "comm/ctrldump.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include "comm/commevents.h"
#include "comm/vscp.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"
#include "model/services.h"
#include "model/zlog.h"

// Carries blocks between the application and a device as small VSCP events. A controller call
// builds the frames and submits them, the worker sorts them into one line per node id, and each
// pass sends what is ready, routes replies and checks times. Only the front transfer of a line is
// active, with at most one frame awaiting its reply, so that transfer holds the state replies are
// matched against. A finished transfer is posted as EVT_DUMP_RESULT, and OnDumpResult passes the
// block and the outcome to the device node. Frames belong to the worker once it has taken them,
// and a read's block moves on with the result.
wxIMPLEMENT_ABSTRACT_CLASS(ctrlDump, wxEvtHandler);

namespace {
constexpr uint16_t kTypeRead = 39;
constexpr uint16_t kTypeWrite = 40;
constexpr uint16_t kTypeReply = 42;
constexpr int kAll = CDeviceNode::kAny;

// These commands number their frames in data bytes 3 and 4, high byte first, so frame 300 goes out
// as 1, 44. The other writes use byte 4 alone. The switch in IsWaited makes the same distinction
// and has to agree with this one.
bool HasWideIndex(int command) { return command == kCmdWritePreset || command == kCmdWriteUtility; }

// The range test relies on the enum values 33 to 37 being consecutive read commands;
// kCmdReadUtility, 47, lies outside it among the writes.
bool IsReadCommand(int command) {
    return (command >= kCmdReadConfig && command <= kCmdRecallPreset) || command == kCmdReadUtility;
}

// Two GUID bytes, high byte first: 1 and 44 give 300. In a write this is the number of frames, in
// a recall the size in bytes of the block asked for.
int GuidCount(const VscpEvent& e) { return e.GUID[3] << 8 | e.GUID[4]; }
// A read request's word: its size, or a recall's location.
int RequestWord(const VscpEvent& request) { return request.pdata[3] << 8 | request.pdata[4]; }
}  // namespace

// ---------------------------------------------------------------- holder and worker

int ThreadDump::Start() {
    // Without a control object, or on an interface other than TCP, no thread is made and the
    // answer is kStarted all the same.
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) return kStarted;
    return StartWorker(new (std::nothrow) DUMPWorkerThread(m_pCtrlObject, this, m_writes));
}

DUMPWorkerThread::DUMPWorkerThread(controlobject* control, ThreadDump* holder, UnitWrites& writes)
    : WorkerThread(control, holder, "VSCP TX thread - Unable to connect to server.",
                   "TCP/IP thread - Failed to set filter.", 1),
      m_writes(writes) {
    control->AlsoWake(&m_wake);
}

// Both registrations point at m_wake, a member, so they are withdrawn before it is destroyed.
// Frames still held are freed here without a result being posted for them.
DUMPWorkerThread::~DUMPWorkerThread() {
    m_pCtrlObject->AlsoWake(nullptr);
    if (m_watchingWrites) m_writes.Unwatch(&m_wake);
    for (auto& unit : m_lines)
        for (Transfer& t : unit.second) FreeTransfer(t);
}

// A recall's word is taken up by the preset location, so its size comes from the GUID; the other
// reads carry the size in the word itself. A result of 0 makes SendReady end a read without
// sending it.
int DUMPWorkerThread::ExpectedBytes(const VscpEvent& request) {
    if (request.vscp_type != kTypeRead || request.sizeData < 5 || !request.pdata) return 0;
    const int command = request.pdata[1];
    if (command == kCmdRecallPreset) return GuidCount(request);
    if (IsReadCommand(command)) return RequestWord(request);
    return 0;
}

// In block writes only the last frame is waited for, found by comparing its index with the count
// in the GUID. A configuration of 10 bytes makes 4 frames numbered 0 to 3, and only number 3 is
// waited for. These commands therefore need frames built with frameCountInGuid; writes outside the
// switch wait on each frame and need no count.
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

// A reply carries the node id in GUID[0] instead of in its data, so its data bytes stand one place
// lower than the request's: reply byte 0 is compared with request byte 1, and so on.
bool DUMPWorkerThread::Matches(const VscpEvent& reply, const VscpEvent& request) {
    if (reply.vscp_class != 0 || reply.vscp_type != kTypeReply || !reply.pdata || reply.sizeData < 3) return false;
    if (!request.pdata || request.sizeData < 5) return false;
    // The reply names only the command: a frame of another device's transfer must not
    // count, nor the late echo of an earlier frame.
    if (reply.GUID[0] != request.pdata[0]) return false;
    if (reply.pdata[0] != request.pdata[1] || reply.pdata[1] != request.pdata[2] || reply.pdata[2] != request.pdata[3])
        return false;
    // Only a write's echo has the low index byte here. In a read's reply, byte 3 is already block
    // data, so a read is matched on its high size byte alone: for 300 bytes each reply must have 1
    // in byte 2.
    if (request.vscp_type == kTypeWrite) return reply.sizeData >= 4 && reply.pdata[3] == request.pdata[4];
    return true;
}

// Both index bytes are tested because a wide index returns to a low byte of 0: frame 256 has 1, 0
// and is no beginning. With a short index byte 3 is 0 anyway.
bool DUMPWorkerThread::BeginsTransfer(const VscpEvent& frame) {
    if (frame.vscp_type != kTypeWrite) return true;
    return frame.sizeData >= 5 && frame.pdata && frame.pdata[3] == 0 && frame.pdata[4] == 0;
}

namespace {
// What the log says when a transfer has ended.
const char* DoneText(int command) {
    // Null means that the end of such a transfer is not logged. Finish logs the text whatever the
    // outcome was.
    switch (command) {
        case kCmdReadConfig: return "config";
        case kCmdReadPreset: return "preset";
        case kCmdReadNames: return "name list";
        case kCmdReadFactoryNames: return "name factory list";
        case kCmdRecallPreset: return "recall preset";
        case kCmdReadUtility: return "utility";
        case kCmdWriteConfig: return "download config";
        case kCmdWritePreset: return "download current preset";
        default: return nullptr;
    }
}

// Finish writes this text and OnDumpResult compares with it, to tell a transfer that was dropped
// from one that failed.
const char kNotSent[] = "NOT SENT";
}  // namespace

// A frame is either in `frames` or in `waited`, never in both, because SendReady takes it out of
// the queue before marking it as waited. Each is therefore freed once.
void DUMPWorkerThread::FreeTransfer(Transfer& t) {
    for (VscpEvent* e : t.frames) FreeEvent(e);
    t.frames.clear();
    FreeEvent(t.waited);
    t.waited = nullptr;
    t.block.reset();
}

// Every frame of a stored preset is waited for, so framesSent is the ordinal of the frame just
// ended: 1 to 5 over a whole transfer.
void DUMPWorkerThread::FrameEnded(const Transfer& t) {
    if (t.command == kCmdStorePreset) LogInfo(wxString::Format("store preset %d", t.framesSent), unsigned(t.node));
}

// Takes ownership of `block`, which may be null: the shared pointer in the event deletes it. The
// receiver finds the node id in the event's int, the command in its extra long and the outcome in
// its string.
void DUMPWorkerThread::Post(const Transfer& t, const char* text, DumpBlock* block) {
    wxThreadEvent* result = NewEvent(EVT_DUMP_RESULT, 0);
    result->SetInt(t.node);
    result->SetExtraLong(t.command);
    result->SetString(text);
    result->SetPayload(std::shared_ptr<DumpBlock>(block));
    WorkerThread::Post(result);
}

// `line` must not be empty. The front transfer is destroyed here, so callers must not touch a
// reference to it afterwards. The line itself stays in m_lines even when empty, which keeps the
// loops over the map valid while transfers end inside them.
void DUMPWorkerThread::Finish(Line& line, const char* text, DumpBlock* block) {
    Transfer& t = line.front();
    if (const char* done = DoneText(t.command)) LogInfo(done, unsigned(t.node));
    Post(t, text, block);
    FreeTransfer(t);
    line.pop_front();
    if (std::strcmp(text, "OK") == 0) return;
    // The failure takes the unit offline: what it was still to be sent would go to a unit
    // that is no longer served.
    for (Transfer& behind : line) {
        Post(behind, kNotSent, nullptr);
        FreeTransfer(behind);
    }
    line.clear();
}

void DUMPWorkerThread::TakeQueued() {
    // One count for each request queued.
    do {
        VscpEvent* frame = m_pCtrlObject->TakeRequest();
        // In a do-while, `continue` goes to the TakePosted test, so a count without a frame is
        // used up and the next one is tried.
        if (!frame) continue;
        if (!frame->pdata || frame->sizeData < 5) {
            // Not a dump request: nobody waits on a reply to it.
            FreeEvent(frame);
            continue;
        }
        Line& line = m_lines[frame->pdata[0]];
        // A write's frames are queued together, its first one numbered 0.
        if (line.empty() || BeginsTransfer(*frame) || line.back().command != frame->pdata[1]) {
            line.emplace_back();
            line.back().node = frame->pdata[0];
            line.back().command = frame->pdata[1];
        }
        line.back().frames.push_back(frame);
    } while (m_pCtrlObject->TakePosted());
}

// Drives each line as far as it will go: until a frame is waited for, the unit's register writes
// hold it back, or the pause between frames is not over. A transfer that ends on the way lets the
// next one start in the same call.
void DUMPWorkerThread::SendReady() {
    CommClock& clock = *m_pCtrlObject->m_clock;
    bool routed = false;
    bool held = false;
    for (auto& unit : m_lines) {
        Line& line = unit.second;
        while (!line.empty() && !line.front().waited) {
            Transfer& t = line.front();
            const uint64_t now = clock.NowMs();
            if (!t.started) {
                // The hold is timed from when the transfer first comes to the front, not from when
                // it was queued; otherwise time spent behind earlier transfers would use it up.
                if (!t.fronted) {
                    t.fronted = true;
                    t.frontSinceMs = now;
                }
                // After the unit's register writes, so a read reads what the unit was told.
                if (!m_writes.WaitNone(t.node, 0) && now - t.frontSinceMs < kMostWritesHoldMs) {
                    // Leaves this unit's line only; the loop goes on with the other units.
                    held = true;
                    break;
                }
                t.started = true;
                if (t.frames.front()->vscp_type == kTypeRead) {
                    const int expected = ExpectedBytes(*t.frames.front());
                    t.block.reset(new DumpBlock);
                    t.block->bytes.assign(size_t(expected), 0);
                    if (t.command == kCmdRecallPreset) t.block->recalled = RequestWord(*t.frames.front());
                    // A reply frame brings up to 5 block bytes after its 3 leading bytes. A block
                    // of 302 bytes takes (302 + 4) / 5 = 61 frames, the last with 2 bytes; one of
                    // 300 takes 60, and the remainder 0 stands for a full last frame of 5.
                    t.expectedFrames = (expected + 4) / 5;
                    t.lastFrameBytes = expected % 5 == 0 ? 5 : expected % 5;
                    if (expected == 0) {
                        // release() passes the block to the result before Finish frees the
                        // transfer, which would otherwise delete it.
                        Finish(line, "OK", t.block.release());
                        continue;
                    }
                }
            }
            if (t.frames.empty()) {
                // The last frame was not one to wait for: nothing will answer.
                Finish(line, "OK", nullptr);
                continue;
            }
            // The first frame of a transfer goes at once, and so does one that follows an answered
            // frame, whose nextFrameMs was set to 0.
            if (t.framesSent > 0 && now < t.nextFrameMs) break;
            VscpEvent* frame = t.frames.front();
            // A frame nobody waits for is never resent, so it can be freed as soon as it is sent.
            // A waited one is kept for the resend and for comparing its echo.
            if (!IsWaited(*frame)) {
                t.frames.pop_front();
                m_client.SendEvent(frame);
                FreeEvent(frame);
                ++t.framesSent;
                t.nextFrameMs = now + kUnwaitedFramePauseMs;
                continue;
            }
            // Done once per call, just before the first waited frame goes out. Route may end
            // transfers in other lines but does not erase map entries, and it leaves this line
            // alone as nothing in it is waited for, so `t` stays valid.
            if (!routed) {
                // Only other units' transfers are affected: this one has nothing sent.
                RouteWaiting();
                routed = true;
            }
            t.frames.pop_front();
            t.waited = frame;
            m_client.SendEvent(frame);  // a lost send shows as a missing reply
            ++t.framesSent;
            // The clock is read again because RouteWaiting may have taken time since `now`, which
            // would be counted against this frame's reply.
            t.sentMs = clock.NowMs();
            t.resent = false;
            t.framesReceived = 0;
            t.nextFrameMs = 0;
            m_backoff.Reset();
        }
    }
    // Woken when a write ends while a transfer waits for the unit's writes; not otherwise.
    if (held != m_watchingWrites) {
        if (held) m_writes.Watch(&m_wake);
        else m_writes.Unwatch(&m_wake);
        // Set before the nested call, which then finds the flag equal to its own `held` and goes
        // no deeper. If the writes have ended meanwhile, the nested call ends the watch itself.
        m_watchingWrites = held;
        // A write that ended before the watch began posted nothing: look once more.
        if (held) SendReady();
    }
}

// Works from one count taken at the start, so events arriving meanwhile do not prolong it. With
// 150 events waiting it fetches 64, 64 and 22.
void DUMPWorkerThread::RouteWaiting() {
    unsigned long waiting = m_client.DataAvailable();
    for (unsigned long left = kMaxStaleFrames; waiting > 0 && left > 0 && !StopRequested();) {
        const size_t fetch = std::min<size_t>({waiting, left, kMaxFramesPerFetch});
        waiting -= fetch;
        left -= fetch;
        std::vector<VscpEvent*> replies;
        m_client.ReceiveEvents(fetch, replies);
        for (VscpEvent* reply : replies) Route(reply);
    }
    // The count RunPass kept included events fetched here; 0 makes it ask the daemon again.
    m_waiting = 0;
}

// Takes ownership of the reply, which `owned` frees on every way out. `find` is used so that a
// reply from a node without transfers does not add a line for it.
void DUMPWorkerThread::Route(VscpEvent* reply) {
    std::unique_ptr<VscpEvent, void (*)(VscpEvent*)> owned(reply, FreeEvent);
    auto unit = m_lines.find(reply->GUID[0]);
    if (unit == m_lines.end() || unit->second.empty()) return;
    Line& line = unit->second;
    Transfer& t = line.front();
    // No frame of that unit awaited, or not this one: a late answer, dropped.
    if (!t.waited || !Matches(*reply, *t.waited)) return;
    const VscpEvent& request = *t.waited;
    if (request.vscp_type == kTypeRead) {
        // Read replies carry no number that is used here: their place in the block follows from
        // the order of arrival, counted from 1.
        const int frame = t.framesReceived + 1;
        const int bytes = frame >= t.expectedFrames ? t.lastFrameBytes : 5;
        // A reply too short for its share is dropped uncounted, which keeps the copy below within
        // the reply's data.
        if (reply->sizeData < 3 + bytes) return;
        t.framesReceived = frame;
        // For 302 bytes, frame 61 is written at offset 300 and brings 2 bytes, which ends exactly
        // at the block's end.
        std::copy(reply->pdata + 3, reply->pdata + 3 + bytes, t.block->bytes.begin() + (frame - 1) * 5);
        if (frame >= t.expectedFrames) Finish(line, "OK", t.block.release());
        return;
    }
    // The echo is compared from the low index byte on. A full frame of 8 bytes gives 4 to compare,
    // the index and three payload bytes; the 7-byte last frame of a stored preset gives 3.
    const int echoed = request.sizeData - 4;
    const bool equal = reply->sizeData >= 3 + echoed &&
                       std::equal(request.pdata + 4, request.pdata + request.sizeData, reply->pdata + 3);
    FrameEnded(t);
    if (!equal) {
        // The unit took a frame wrongly: the rest would go to a transfer it has given up.
        Finish(line, "ERROR", nullptr);
        return;
    }
    // Clearing `waited` is what lets SendReady send the next frame. If none is left, this echo was
    // the last and the write is complete.
    FreeEvent(t.waited);
    t.waited = nullptr;
    if (t.frames.empty()) Finish(line, "OK", nullptr);
}

void DUMPWorkerThread::CheckTimes() {
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    for (auto& unit : m_lines) {
        Line& line = unit.second;
        if (line.empty() || !line.front().waited) continue;
        Transfer& t = line.front();
        // Whole seconds compared with `>`: the resend comes from 4000 ms on and the give-up from
        // 6000 ms. Neither the resend nor a partial answer moves sentMs, so a read has that time
        // for all its frames together.
        const uint64_t seconds = (now - t.sentMs) / 1000;
        if (seconds > kGiveUpSeconds) {
            FrameEnded(t);
            Finish(line, "TIMEOUT", nullptr);
        } else if (seconds > kResendSeconds && !t.resent) {
            // The request is sent again as a whole, so the block is filled again from its first
            // byte.
            t.framesReceived = 0;
            m_client.SendEvent(t.waited);
            t.resent = true;
            m_backoff.Reset();
        }
    }
}

// Only a started transfer in the middle of its unwaited frames shortens the pause. With the next
// frame due in 2 ms the pause is at most 2000 us, and with one overdue it is 0.
unsigned DUMPWorkerThread::PauseUs() {
    unsigned us = m_backoff.Take();
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    for (const auto& unit : m_lines) {
        if (unit.second.empty()) continue;
        const Transfer& t = unit.second.front();
        if (t.waited || !t.started || t.framesSent == 0 || t.frames.empty()) continue;
        const uint64_t due = t.nextFrameMs > now ? (t.nextFrameMs - now) * 1000 : 0;
        us = unsigned(std::min<uint64_t>(us, due));
    }
    return us;
}

void DUMPWorkerThread::OnConnectionLost() {
    // Every transfer held ends now, also those not yet taken: none will be answered.
    TakeQueued();
    for (auto& unit : m_lines)
        for (Transfer& t : unit.second) {
            // Here the transfers behind the first one get "TIMEOUT" as well, not the text Finish
            // gives them.
            Post(t, "TIMEOUT", nullptr);
            FreeTransfer(t);
        }
    m_lines.clear();
}

// One round of the worker. New requests are taken first so that they can go out in the same round,
// and replies are looked for only while some unit has a frame waiting for one.
void DUMPWorkerThread::RunPass() {
    TakeSubmitted(m_lines.empty(), kRequestWaitMs);
    SendReady();
    if (!m_lines.empty()) {
        bool inFlight = false;
        for (const auto& unit : m_lines) inFlight = inFlight || (!unit.second.empty() && unit.second.front().waited);
        // The daemon is asked for a new count only when the events of the last one have all been
        // fetched.
        if (inFlight && m_waiting == 0) m_waiting = m_client.DataAvailable();
        if (inFlight && m_waiting > 0) {
            // A block's frames are fetched many to a write: one exchange per frame would cost
            // the read a round trip each.
            const size_t fetch = std::min<size_t>(m_waiting, kMaxFramesPerFetch);
            m_waiting -= fetch;
            m_backoff.Reset();
            std::vector<VscpEvent*> replies;
            m_client.ReceiveEvents(fetch, replies);
            for (VscpEvent* reply : replies) Route(reply);
            // An echo just routed may have freed its unit for the next frame, which goes out now
            // instead of after a pause.
            SendReady();
        } else if (m_pCtrlObject->m_clock->PauseUnlessWoken(m_wake, PauseUs())) {
            // A transfer of another unit, or a write ended that held one, must not wait out
            // the pause. One wake-up does for every count it got meanwhile.
            m_wake.Clear();
            TakeSubmitted(false, 0);
            SendReady();
        }
        // Checked after every fetch too: a busy bus must not hold off the give-up.
        CheckTimes();
    }
    // Lines emptied by Finish are erased here, outside the loops that walk the map. The next pass
    // relies on it: m_lines.empty() tells it that no transfer is left.
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->second.empty()) it = m_lines.erase(it);
        else ++it;
    }
}

// ---------------------------------------------------------------- controller

ctrlDump::ctrlDump(UnitWrites& writes, DeviceNodeTable* devices)
    : m_threadDump(&m_controlObject, writes), m_pDevices(devices) {
    m_controlObject.m_pTarget = this;
    m_controlObject.m_eventId = -1;
    Bind(EVT_DUMP_RESULT, &ctrlDump::OnDumpResult, this);
    Bind(EVT_VSCP_CONNECT_FAILED, &ctrlDump::OnConnectFailed, this);
}

ctrlDump::~ctrlDump() {
    // The worker posts its results to this object, so it is stopped before the pending ones are
    // discarded; in the other order one more could arrive after the clean-up.
    m_threadDump.Stop();
    DeletePendingEvents();
}

// `guidSize` is used for a recall only. Recalling location 2 with 300 bytes puts 0, 2 in the last
// two data bytes and 1, 44 in GUID bytes 3 and 4. The caller owns the event returned.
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

// Each frame carries three payload bytes after its five leading ones, and the last is filled up
// with zeros: 10 bytes make (10 + 2) / 3 = 4 frames, the fourth with one payload byte and two
// zeros. The caller owns the frames.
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

// Callers test WorkerAvailable before they build frames, but the worker may end in between, so the
// answer of Submit decides.
bool ctrlDump::Queue(std::vector<VscpEvent*> frames, int id) {
    if (m_controlObject.Submit(frames)) return true;
    LogError("ctrlDump: dump worker gone", unsigned(id));
    return false;
}

bool ctrlDump::Read(int id, int command, int size, const char* startText) {
    // The size travels in two bytes: 0x10000 would go out as 0.
    if (size <= 0 || size > 0xFFFF) return false;
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    LogInfo(startText, unsigned(id));
    return Queue({BuildReadRequest(id, command, size, 0)}, id);
}

bool ctrlDump::ReadConfig(int id, int size) { return Read(id, kCmdReadConfig, size, "start config"); }

bool ctrlDump::ReadPreset(int id, int size) { return Read(id, kCmdReadPreset, size, "start preset"); }

bool ctrlDump::ReadNameList(int id, int size) { return Read(id, kCmdReadNames, size, "start name list"); }

bool ctrlDump::ReadFactoryNameList(int id, int size) {
    return Read(id, kCmdReadFactoryNames, size, "start factory name list");
}

bool ctrlDump::ReadUtility(int id, int size) { return Read(id, kCmdReadUtility, size, "start utility"); }

bool ctrlDump::RecallPreset(int id, int location, int size) {
    // The same bound as in Read, here because the size goes into two GUID bytes while the location
    // takes the request's word.
    if (size <= 0 || size > 0xFFFF) return false;
    if (!m_controlObject.WorkerAvailable()) {
        LogError("ctrlDump: dump worker not running", unsigned(id));
        return false;
    }
    LogInfo("start recall preset", unsigned(id));
    return Queue({BuildReadRequest(id, kCmdRecallPreset, location, size)}, id);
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
    // 14 payload bytes make 5 frames, the last with two of them and a zero as filler. That frame
    // is cut to 7 bytes to leave the filler out, by way of a local copy because the bytes come
    // from the very event being given new data.
    std::vector<VscpEvent*> frames = BuildWriteFrames(id, kCmdStorePreset, payload, sizeof payload, false);
    VscpEvent* last = frames.back();
    uint8_t tail[7];
    std::copy(last->pdata, last->pdata + 7, tail);
    SetEventData(last, tail, sizeof tail);
    return Queue(std::move(frames), id);
}

bool ctrlDump::WriteBlock(int id, int command, const uint8_t* block, int size) {
    if (!block || size <= 0) return false;
    const int frames = (size + 2) / 3;
    // A short index allows 256 frames, so 768 bytes pass and 769, needing 257 frames, do not.
    // Frame 256 would be numbered 0 again, and BeginsTransfer would take it for the start of
    // another transfer.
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
    return Queue(BuildWriteFrames(id, command, block, size, true), id);
}

bool ctrlDump::WriteConfig(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteConfig, block, size);
}

bool ctrlDump::WritePreset(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWritePreset, block, size);
}

bool ctrlDump::WriteUtility(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteUtility, block, size);
}

bool ctrlDump::WriteGanging(int id, const uint8_t* block, int size) {
    return WriteBlock(id, kCmdWriteGanging, block, size);
}

// The 12 bytes make 4 frames, each waited for under IsWaited's default case, so no frame count is
// put in the GUID.
bool ctrlDump::WriteDeviceName(int id, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    return Queue(BuildWriteFrames(id, kCmdWriteDeviceName, name, 12, false), id);
}

bool ctrlDump::WritePassword(int id, const uint8_t pwd[12]) {
    if (!pwd || !m_controlObject.WorkerAvailable()) return false;
    return Queue(BuildWriteFrames(id, kCmdWritePassword, pwd, 12, false), id);
}

bool ctrlDump::WriteChannelName(int id, int32_t first, int32_t second, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    // Both numbers go lowest byte first, so 300 becomes 44, 1, 0, 0; the name follows from byte 8.
    // The last of the 21 bytes stays 0 and fills up the seventh frame.
    uint8_t payload[21] = {};
    for (int i = 0; i < 4; ++i) {
        payload[i] = uint8_t(uint32_t(first) >> (8 * i));
        payload[4 + i] = uint8_t(uint32_t(second) >> (8 * i));
    }
    std::copy(name, name + 12, payload + 8);
    return Queue(BuildWriteFrames(id, kCmdWriteChannelName, payload, sizeof payload, true), id);
}

bool ctrlDump::WriteSceneName(int id, int scene, const uint8_t name[12]) {
    if (!name || !m_controlObject.WorkerAvailable()) return false;
    // The three leading bytes fill frame 0, so the name starts with frame 1. Only the low 8 bits
    // of `scene` are sent.
    uint8_t payload[15] = {0, 0, uint8_t(scene)};
    std::copy(name, name + 12, payload + 3);
    return Queue(BuildWriteFrames(id, kCmdWriteSceneName, payload, sizeof payload, true), id);
}

bool ctrlDump::WriteSceneEntry(int id, uint8_t byte0, uint8_t byte1, const uint32_t words[2]) {
    if (!words || !m_controlObject.WorkerAvailable()) return false;
    const uint32_t w0 = words[0], w1 = words[1];
    // The words are cut into fields from the lowest bit up: 3, 5, 6, 8 and 8 bits of the first,
    // then 8 and 2 of the second. A first word of 0x4321 gives 1, 4, 3, 1, 0. Bits above these
    // fields are not sent.
    const uint8_t payload[9] = {byte0,
                                byte1,
                                uint8_t(w0 & 0x07),
                                uint8_t((w0 >> 3) & 0x1F),
                                uint8_t((w0 >> 8) & 0x3F),
                                uint8_t((w0 >> 14) & 0xFF),
                                uint8_t((w0 >> 22) & 0xFF),
                                uint8_t(w1 & 0xFF),
                                uint8_t((w1 >> 8) & 0x03)};
    return Queue(BuildWriteFrames(id, kCmdWriteSceneEntry, payload, sizeof payload, true), id);
}

void ctrlDump::OnDumpResult(wxThreadEvent& event) {
    // Observers bound after this handler see the result too, without the block.
    event.Skip();
    std::shared_ptr<DumpBlock> block = event.GetPayload<std::shared_ptr<DumpBlock>>();
    // With the event's own reference gone, the block.reset() calls below can free the bytes
    // without waiting for the event to be destroyed.
    event.SetPayload(std::shared_ptr<DumpBlock>());
    const int id = event.GetInt();
    const long command = event.GetExtraLong();
    CDeviceNode* node = m_pDevices ? m_pDevices->FindNode(id) : nullptr;
    if (!node) return;
    // Writes and failures bring no block; the node handlers would then get a null pointer with
    // size 0.
    const uint8_t* data = block ? block->bytes.data() : nullptr;
    const int size = block ? int(block->bytes.size()) : 0;

    if (event.GetString() != "OK") {
        // A transfer not sent is one more of a failure that took the unit offline already.
        if (command >= kCmdReadConfig && command <= kCmdWriteGanging && event.GetString() != kNotSent) {
            node->ForceDisconnect(event.GetString() == "TIMEOUT" ? "transfer unanswered" : "transfer failed");
            LogError("eventThreadMessage::ForceDisconnect", unsigned(id));
        }
        // Also reached by transfers that were never sent, so the node hears of the end of each
        // one.
        node->OnTransferEnded(int(command), false);
        return;
    }
    switch (command) {
        case kCmdReadConfig: {
            {
                // The inner braces end the busy state before the firmware check, which may show a
                // warning.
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
            // The location comes from the block, where the worker noted it when it started the
            // request; -1 stands for a result without a block.
            node->OnPresetRecalled(block ? block->recalled : -1, data, size);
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
    // Successful writes without a case of their own reach the node only through this call.
    node->OnTransferEnded(int(command), true);
}

void ctrlDump::OnConnectFailed(wxThreadEvent&) {}
