// SPDX-License-Identifier: MIT
#include "comm/worker.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <ctime>
#include <linux/futex.h>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <wx/utils.h>
#include "comm/commevents.h"
#include "comm/vscp.h"
#include "model/services.h"
#include "model/zlog.h"

namespace {
class SteadyCommClock : public CommClock {
public:
    uint64_t NowMs() override {
        using namespace std::chrono;
        return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void SleepMs(unsigned ms) override { wxMilliSleep(ms); }
    void SleepUs(unsigned us) override { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
    bool PauseUnlessWoken(WorkerWake& wake, unsigned us) override {
        if (us < 1000) {
            SleepUs(us);
            return false;
        }
        return wake.WaitTake(us / 1000);
    }
};

// wx makes the lock of its per-thread records in the first thread that starts.
// A first thread that has ended before any worker starts orders that plainly, also for race
// detectors, which do not see inside wx. Main thread only.
void FirstThreadOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    struct Nothing : wxThread {
        Nothing() : wxThread(wxTHREAD_JOINABLE) {}
        ExitCode Entry() override { return 0; }
    } nothing;
    if (nothing.Run() == wxTHREAD_NO_ERROR) nothing.Wait();
}

}  // namespace

CommClock& SystemCommClock() {
    static SteadyCommClock clock;
    return clock;
}

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "a futex word");

void WorkerWake::Post(unsigned counts) {
    if (counts == 0) return;
    // Both in one total order with WaitTake's: either the sleeper sees the counts before it
    // sleeps, or this sees the sleeper and wakes it.
    m_count.fetch_add(counts, std::memory_order_seq_cst);
    if (m_sleepers.load(std::memory_order_seq_cst) != 0)
        syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_count), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

bool WorkerWake::TryTake() {
    uint32_t count = m_count.load(std::memory_order_acquire);
    while (count != 0)
        if (m_count.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel)) return true;
    return false;
}

bool WorkerWake::WaitTake(unsigned ms) {
    if (TryTake()) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const Clock::duration left = until - Clock::now();
        if (left <= Clock::duration::zero()) return TryTake();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec timeout{time_t(ns / 1000000000), long(ns % 1000000000)};
        m_sleepers.fetch_add(1, std::memory_order_seq_cst);
        // Sleeps only while the count is still nought; a post in between ends it at once.
        if (m_count.load(std::memory_order_seq_cst) == 0)
            syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_count), FUTEX_WAIT_PRIVATE, 0, &timeout, nullptr, 0);
        m_sleepers.fetch_sub(1, std::memory_order_seq_cst);
        if (TryTake()) return true;
    }
}

void WorkerWake::Clear() { m_count.store(0, std::memory_order_seq_cst); }

unsigned PollBackoff::Take() {
    if (m_atOnceLeft > 0) {
        --m_atOnceLeft;
        return 0;
    }
    if (m_steadyLeft > 0) {
        --m_steadyLeft;
        return m_firstUs;
    }
    const unsigned pause = std::min(m_nextUs, m_intervalUs);
    m_nextUs = std::min(pause * m_growth, m_intervalUs);
    return pause;
}

// ---------------------------------------------------------------- write counts

void UnitWrites::Begin(int node) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_count[node];
}

void UnitWrites::End(int node) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_count.find(node);
        if (it == m_count.end() || it->second <= 0) return;
        --it->second;
        for (WorkerWake* wake : m_watchers) wake->Post();
    }
    m_done.notify_all();
}

int UnitWrites::Outstanding(int node) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_count.find(node);
    return it == m_count.end() ? 0 : it->second;
}

int UnitWrites::Total() {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& unit : m_count) n += unit.second;
    return n;
}

void UnitWrites::Watch(WorkerWake* wake) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watchers.push_back(wake);
}

void UnitWrites::Unwatch(WorkerWake* wake) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), wake), m_watchers.end());
}

bool UnitWrites::WaitNone(int node, unsigned ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::milliseconds(ms), [this, node] {
        auto it = m_count.find(node);
        return it == m_count.end() || it->second <= 0;
    });
}

// ---------------------------------------------------------------- control block

namespace {
int WriteNode(const VscpEvent& e) { return e.sizeData > 0 && e.pdata ? e.pdata[0] : 0; }
}  // namespace

controlobject::controlobject(UnitWrites* writes) : m_writes(writes) {}

controlobject::~controlobject() { FreeQueue(); }

void controlobject::ConnectTo(const DaemonEndpoint& endpoint, const VscpEventFilter& filter, CommClock* clock) {
    m_interfaceKind = kTcpInterface;
    m_host = endpoint.host;
    m_port = endpoint.port;
    m_user = endpoint.login.user;
    m_password = endpoint.login.password;
    m_filter = filter;
    m_clock = clock;
}

bool controlobject::AcceptsLocked() const {
    return m_workerUp && m_error.load() != -1 && (!m_writes || m_loggedIn);
}

bool controlobject::WorkerAvailable() {
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return AcceptsLocked();
}

bool controlobject::WaitLoggedIn(unsigned ms) {
    const uint64_t until = SystemCommClock().NowMs() + ms;
    std::unique_lock<std::mutex> lock(m_stateMutex);
    for (uint64_t now = SystemCommClock().NowMs(); m_workerUp && !m_loggedIn && m_error.load() != -1 && now < until;
         now = SystemCommClock().NowMs())
        m_stateChanged.wait_for(lock, std::chrono::milliseconds(until - now));
    return AcceptsLocked();
}

bool controlobject::Submit(VscpEvent* const* requests, size_t count) {
    bool alsoWake = false;
    {
        std::lock_guard<std::mutex> state(m_stateMutex);
        if (!AcceptsLocked()) {
            for (size_t i = 0; i < count; ++i) FreeEvent(requests[i]);
            return false;
        }
        std::lock_guard<std::mutex> queue(m_mutexOutQueue);
        for (size_t i = 0; i < count; ++i) {
            // Counted as it is queued: nothing frees it from here without ending the count.
            if (m_writes) m_writes->Begin(WriteNode(*requests[i]));
            m_outQueue.push_back(requests[i]);
        }
        alsoWake = m_alsoWake != nullptr;
    }
    // A worker takes one request for each count, so the counts of requests queued together (a
    // transfer's frames) come all at once: one woken at the first finds the others. Posted once
    // the locks are let go, so that a worker woken at once does not find them held. Counts left
    // after the worker went find the queue empty and do nothing.
    m_posted.Post(unsigned(count));
    if (alsoWake) {
        // After the counts, so that the worker it wakes finds them; under the lock, as a worker
        // takes its wake-up away before it goes.
        std::lock_guard<std::mutex> queue(m_mutexOutQueue);
        if (m_alsoWake) m_alsoWake->Post(unsigned(count));
    }
    return true;
}

VscpEvent* controlobject::TakeRequest() {
    std::lock_guard<std::mutex> queue(m_mutexOutQueue);
    if (m_outQueue.empty()) return nullptr;
    VscpEvent* e = m_outQueue.front();
    m_outQueue.pop_front();
    return e;
}

void controlobject::EndWrite(const VscpEvent& write) {
    if (m_writes) m_writes->End(WriteNode(write));
}

bool controlobject::WaitPosted(unsigned ms) { return m_posted.WaitTake(ms); }

bool controlobject::TakePosted() { return m_posted.TryTake(); }

bool controlobject::PauseUnlessPosted(unsigned us) { return m_clock->PauseUnlessWoken(m_posted, us); }

void controlobject::AlsoWake(WorkerWake* wake) {
    std::lock_guard<std::mutex> queue(m_mutexOutQueue);
    m_alsoWake = wake;
}

void controlobject::SetWorkerUp(bool up) {
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_workerUp = up;
    m_loggedIn = false;
    m_stateChanged.notify_all();
    // Nobody will take what is left.
    if (!up) FreeQueue();
}

void controlobject::SetLoggedIn() {
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_loggedIn = m_workerUp;
    m_stateChanged.notify_all();
}

void controlobject::RefuseRequests() {
    std::lock_guard<std::mutex> state(m_stateMutex);
    m_workerUp = false;
    m_loggedIn = false;
    m_stateChanged.notify_all();
}

void controlobject::FreeQueue() {
    std::lock_guard<std::mutex> queue(m_mutexOutQueue);
    for (VscpEvent* e : m_outQueue) {
        if (m_writes) m_writes->End(WriteNode(*e));
        FreeEvent(e);
    }
    m_outQueue.clear();
    m_posted.Clear();
}

size_t controlobject::QueuedCount() {
    std::lock_guard<std::mutex> queue(m_mutexOutQueue);
    return m_outQueue.size();
}

// ---------------------------------------------------------------- holders

ThreadHolder::~ThreadHolder() {
    if (m_pThread) Stop();
}

int ThreadHolder::StartWorker(WorkerThread* worker) {
    BusyScope busy;
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) {
        delete worker;
        return kStarted;
    }
    if (m_pThread) {
        // Already running: one worker per control block.
        delete worker;
        return kStarted;
    }
    if (!worker) {
        LogInfo("Unable to allocate memory for controlobject device thread.", 5);
        return kNoMemory;
    }
    m_pCtrlObject->m_bQuit = 0;
    m_pCtrlObject->m_error = 0;
    FirstThreadOnce();
    if (worker->Create() != wxTHREAD_NO_ERROR) {
        LogInfo("Unable to create controlobject device thread.", 5);
        delete worker;
        return kCreateFailed;
    }
    worker->SetPriority(50);
    m_pCtrlObject->SetWorkerUp(true);
    if (worker->Run() != wxTHREAD_NO_ERROR) {
        LogInfo("Unable to run controlobject device thread.", 5);
        m_pCtrlObject->SetWorkerUp(false);
        delete worker;
        return kRunFailed;
    }
    m_pThread = worker;
    return kStarted;
}

void ThreadHolder::Stop() {
    BusyScope busy;
    if (!m_pCtrlObject) return;
    m_pCtrlObject->m_bQuit = 1;
    m_pCtrlObject->m_clock->SleepMs(300);
    if (m_pCtrlObject->m_interfaceKind == controlobject::kTcpInterface && m_pThread) {
        m_pThread->Wait();
        delete m_pThread;
        m_pThread = nullptr;
    }
    m_pCtrlObject->FreeQueue();
}

VscpEventFilter RegisterWorkerFilter() {
    // Free in the bits the two types differ in.
    constexpr uint16_t kMask = uint16_t(~(kTypeRegisterEcho ^ kTypeRegisterWrite));
    return EventFilter(0, 0xFFFF, kTypeRegisterEcho & kMask, kMask);
}

int ThreadRdWr::Start() {
    if (!m_pCtrlObject || m_pCtrlObject->m_interfaceKind != controlobject::kTcpInterface) return kStarted;
    return StartWorker(new (std::nothrow) RDWRWorkerThread(m_pCtrlObject, this));
}

// ---------------------------------------------------------------- workers

WorkerThread::WorkerThread(controlobject* control, ThreadHolder* /*holder*/, const char* connectFailText,
                           const char* filterFailText, unsigned filterFailNumber)
    : wxThread(wxTHREAD_JOINABLE),
      m_pCtrlObject(control),
      m_connectFailText(connectFailText),
      m_filterFailText(filterFailText),
      m_filterFailNumber(filterFailNumber) {}

bool WorkerThread::StopRequested() { return m_pCtrlObject->m_bQuit.load() != 0 || TestDestroy(); }

void WorkerThread::TakeSubmitted(bool wait, unsigned waitMs) {
    controlobject& c = *m_pCtrlObject;
    if (!(wait ? c.WaitPosted(waitMs) : c.TakePosted())) return;
    TakeQueued();
}

void WorkerThread::DropWaitingEvents(int most) {
    for (int n = 0; n < most && m_client.DataAvailable() && !StopRequested(); ++n) {
        VscpEvent stale;
        m_client.ReceiveEvent(&stale);
        delete[] stale.pdata;
        stale.pdata = nullptr;
    }
}

wxThreadEvent* WorkerThread::NewEvent(wxEventType type, int id) { return new wxThreadEvent(type, id); }

void WorkerThread::Post(wxThreadEvent* event) {
    if (m_pCtrlObject->m_pTarget) wxQueueEvent(m_pCtrlObject->m_pTarget, event);
    else delete event;
}

wxThread::ExitCode WorkerThread::Entry() {
    controlobject& c = *m_pCtrlObject;
    if (m_client.Open(c.m_host, c.m_port, c.m_user, c.m_password) != kVscpLoggedIn) {
        LogInfo(m_connectFailText, 5);
        c.m_error = -1;
        Post(NewEvent(EVT_VSCP_CONNECT_FAILED, 0));
        c.SetWorkerUp(false);
        return 0;
    }
    uint32_t chid = 0;
    if (m_client.GetChannelId(&chid) == kVscpOk) c.m_chid = chid;
    if (m_client.SetFilter(c.m_filter) != kVscpOk) LogInfo(m_filterFailText, m_filterFailNumber);
    c.SetLoggedIn();
    while (!StopRequested()) {
        RunPass();
        if (m_client.IsConnected()) continue;
        // The daemon went away: requests would only wait for their time-outs.
        c.RefuseRequests();
        OnConnectionLost();
        Post(NewEvent(EVT_VSCP_CONNECTION_LOST, 0));
        c.SetWorkerUp(false);
        return 0;
    }
    c.RefuseRequests();
    OnStopping();
    m_client.Close();
    c.SetWorkerUp(false);
    return 0;
}

RequestWorkerThread::RequestWorkerThread(controlobject* control, ThreadHolder* holder, unsigned waitMs)
    : WorkerThread(control, holder, "VSCP TX thread - Unable to connect to server.",
                   "TCP/IP thread - Failed to set filter.", 1),
      m_waitMs(waitMs) {}

void RequestWorkerThread::RunPass() {
    if (!m_pCtrlObject->WaitPosted(m_waitMs)) return;
    VscpEvent* request = m_pCtrlObject->TakeRequest();
    if (!request) return;
    m_client.SendEvent(request);  // a lost send shows as a missing reply
    ReplyWait(request);
}


// ---------------------------------------------------------------- register worker

RDWRWorkerThread::RDWRWorkerThread(controlobject* control, ThreadHolder* holder)
    : WorkerThread(control, holder, "VSCP TX thread - Unable to connect to server.",
                   "TCP/IP thread - Failed to set filter.", 1) {}

RDWRWorkerThread::~RDWRWorkerThread() { EndAll(kWriteStopped); }

namespace {
constexpr size_t kMaxEchoesPerFetch = 64;
constexpr unsigned long kMaxWaitingFetched = 4096;

uint32_t RegisterKey(int node, uint8_t pageHigh, uint8_t pageLow, uint8_t reg) {
    return uint32_t(node & 0xFF) << 24 | uint32_t(pageHigh) << 16 | uint32_t(pageLow) << 8 | reg;
}

uint32_t KeyOfWrite(const VscpEvent& request) {
    if (request.sizeData < 4 || !request.pdata) return 0;
    return RegisterKey(request.pdata[0], request.pdata[1], request.pdata[2], request.pdata[3]);
}

int NodeOf(const VscpEvent& request) { return request.sizeData > 0 && request.pdata ? request.pdata[0] : 0; }

wxString EchoText(const VscpEvent& echo) {
    wxString text;
    DataToText(&echo, text);
    return text;
}
}  // namespace

void RDWRWorkerThread::TakeQueued() {
    // One count for each request queued.
    do {
        if (VscpEvent* request = m_pCtrlObject->TakeRequest()) {
            m_queued[NodeOf(*request)].push_back(request);
            ++m_queuedCount;
        }
    } while (m_pCtrlObject->TakePosted());
}

void RDWRWorkerThread::Send(const VscpEvent& request, uint64_t now) {
    m_client.SendEvent(&request);  // a lost send shows as a missing reply
    Sent(request, now);
}

void RDWRWorkerThread::Sent(const VscpEvent& request, uint64_t now) {
    m_backoff.Reset();
    if (request.sizeData < 5) return;
    m_sent.push_back({KeyOfWrite(request), request.pdata[4], now + kLateEchoMs, true});
}

bool RDWRWorkerThread::TakeOwedEcho(uint32_t key, uint8_t value, uint64_t now, bool* ours) {
    auto owed = std::find_if(m_sent.begin(), m_sent.end(), [&](const SentValue& v) {
        return v.key == key && v.value == value && v.untilMs > now;
    });
    if (owed == m_sent.end()) return false;
    if (ours) *ours = owed->ours;
    m_sent.erase(owed);
    return true;
}

void RDWRWorkerThread::SendReady() {
    if (m_queuedCount == 0) return;
    std::vector<std::pair<int, VscpEvent*>>& ready = m_ready;
    ready.clear();
    for (auto& unit : m_queued) {
        if (unit.second.empty() || m_inFlight.count(unit.first)) continue;
        ready.emplace_back(unit.first, unit.second.front());
        unit.second.pop_front();
        --m_queuedCount;
    }
    if (ready.empty()) return;
    std::vector<const VscpEvent*>& sends = m_sends;
    sends.clear();
    for (const auto& unit : ready) sends.push_back(unit.second);
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    // The count of what waits and the writes go in one exchange; the daemon keeps its events in
    // order, so the first `waiting` fetched were there before the writes: no answer to them.
    // They are judged before the writes count as sent, as if fetched first.
    const long waiting = m_client.CountAndSendEvents(sends);  // a lost send shows as a missing reply
    FetchWaiting(waiting > 0 ? (unsigned long)waiting : 0);
    for (const auto& unit : ready) {
        InFlight sent;
        sent.request = unit.second;
        sent.sentMs = now;
        Sent(*sent.request, now);
        m_inFlight[unit.first] = sent;
    }
}

void RDWRWorkerThread::FetchWaiting(unsigned long waiting) {
    for (unsigned long left = kMaxWaitingFetched; waiting > 0 && left > 0 && !StopRequested();) {
        const size_t fetch = std::min<size_t>({waiting, left, kMaxEchoesPerFetch});
        waiting -= fetch;
        left -= fetch;
        std::vector<VscpEvent*> replies;
        m_client.ReceiveEvents(fetch, replies);
        for (VscpEvent* reply : replies) OnReply(reply);
    }
    m_waiting = 0;
}

void RDWRWorkerThread::PostResult(const VscpEvent& request, int result, const VscpEvent* echo) {
    m_pCtrlObject->EndWrite(request);
    wxThreadEvent* event = NewEvent(EVT_REGISTER_WRITE_RESULT, m_pCtrlObject->m_eventId);
    event->SetInt(result);
    event->SetExtraLong(echo ? echo->GUID[0] : NodeOf(request));
    if (request.sizeData >= 4 && request.pdata)
        event->SetPayload(WrittenRegister{request.pdata[1], request.pdata[2], request.pdata[3]});
    if (result == kWriteEqual && echo) event->SetString(EchoText(*echo));
    Post(event);
}

void RDWRWorkerThread::OnReply(VscpEvent* reply) {
    std::unique_ptr<VscpEvent, void (*)(VscpEvent*)> owned(reply, FreeEvent);
    if (reply->vscp_class != 0 || !reply->pdata) return;
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    if (reply->vscp_type == kTypeRegisterWrite) {
        // Another client's write: owed an echo as ours are.
        if (reply->sizeData >= 5) m_sent.push_back({KeyOfWrite(*reply), reply->pdata[4], now + kLateEchoMs, false});
        return;
    }
    if (reply->vscp_type != kTypeRegisterEcho || reply->sizeData < 3) return;
    const int node = reply->GUID[0];
    const uint32_t key = RegisterKey(node, reply->pdata[0], reply->pdata[1], reply->pdata[2]);
    // Judged by its first value byte.
    const bool hasValue = reply->sizeData >= 4;
    auto it = m_inFlight.find(node);
    InFlight* write = it != m_inFlight.end() && KeyOfWrite(*it->second.request) == key ? &it->second : nullptr;
    auto end = [&](int result) {
        PostResult(*write->request, result, reply);
        FreeEvent(write->request);
        m_inFlight.erase(it);
    };
    if (write && hasValue && write->request->sizeData >= 5 && reply->pdata[3] == write->request->pdata[4]) {
        // The oldest send of the value takes it: another client's before ours leaves ours owed.
        TakeOwedEcho(key, reply->pdata[3], now);
        end(kWriteEqual);
        return;
    }
    const char* why = "no write of its register waits";
    bool ours = false;
    if (hasValue && TakeOwedEcho(key, reply->pdata[3], now, &ours)) {
        why = ours ? "the late echo of an earlier send" : "the echo of another client's write";
    } else if (write) {
        const auto seen = write->others.emplace(hasValue ? reply->pdata[3] : -1, now);
        if (write->resent && !seen.second) {
            if (now - seen.first->second >= (write->resentMs - write->sentMs) / 2) {
                end(kWriteDifferent);
                return;
            }
            write->againAfterResend = true;
        }
        why = "another value, maybe another writer's; the write waits for its own";
    }
    LogInfo(wxString::Format("register echo dropped (%s): %s", why, EchoText(*reply)), unsigned(node));
}

void RDWRWorkerThread::CheckTimes() {
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        InFlight& w = it->second;
        const uint64_t seconds = (now - w.sentMs) / 1000;
        if (seconds > kGiveUpSeconds) {
            PostResult(*w.request, w.againAfterResend ? kWriteDifferent : kWriteTimedOut, nullptr);
            FreeEvent(w.request);
            // What waits behind an unanswered write would only wait as long again: the unit is
            // taken offline on the first give-up, and each of its writes is told unconfirmed.
            auto queued = m_queued.find(it->first);
            if (queued != m_queued.end()) {
                for (VscpEvent* e : queued->second) {
                    PostResult(*e, kWriteTimedOut, nullptr);
                    FreeEvent(e);
                }
                m_queuedCount -= queued->second.size();
                m_queued.erase(queued);
            }
            it = m_inFlight.erase(it);
            continue;
        }
        if (seconds > kResendSeconds && !w.resent) {
            Send(*w.request, now);
            w.resent = true;
            w.resentMs = now;
        }
        ++it;
    }
    m_sent.erase(std::remove_if(m_sent.begin(), m_sent.end(), [now](const SentValue& v) { return v.untilMs <= now; }),
                 m_sent.end());
}

void RDWRWorkerThread::EndAll(int result) {
    // Also those not yet taken: requests are refused by now, so nothing more comes.
    while (VscpEvent* request = m_pCtrlObject->TakeRequest()) {
        m_queued[NodeOf(*request)].push_back(request);
        ++m_queuedCount;
    }
    for (auto& unit : m_inFlight) {
        PostResult(*unit.second.request, result, nullptr);
        FreeEvent(unit.second.request);
    }
    m_inFlight.clear();
    for (auto& unit : m_queued)
        for (VscpEvent* e : unit.second) {
            PostResult(*e, result, nullptr);
            FreeEvent(e);
        }
    m_queued.clear();
    m_queuedCount = 0;
}

// Each write still held is told unconfirmed, as its give-up would.
void RDWRWorkerThread::OnConnectionLost() { EndAll(kWriteTimedOut); }

void RDWRWorkerThread::OnStopping() { EndAll(kWriteStopped); }

void RDWRWorkerThread::RunPass() {
    controlobject& c = *m_pCtrlObject;
    TakeSubmitted(m_inFlight.empty() && m_queuedCount == 0, kRequestWaitMs);
    SendReady();
    if (m_inFlight.empty()) return;
    std::vector<VscpEvent*>& replies = m_replies;
    replies.clear();
    if (m_waiting > 0) {
        const size_t fetch = std::min<size_t>(m_waiting, kMaxEchoesPerFetch);
        m_waiting -= fetch;
        m_client.ReceiveEvents(fetch, replies);
    } else {
        // Asked with the oldest fetched at once: an echo that is there costs no further exchange.
        const long counted = m_client.CountAndReceiveEvent(replies);
        m_waiting = counted > 1 ? (unsigned long)(counted - 1) : 0;
    }
    if (!replies.empty()) {
        m_backoff.Reset();
        for (VscpEvent* reply : replies) OnReply(reply);
        SendReady();
    } else if (const unsigned pause = m_backoff.Take(); pause > 0 && c.PauseUnlessPosted(pause)) {
        // A write for another unit must not wait out the pause of a silent one.
        TakeQueued();
        SendReady();
    }
    // Checked after every event too: a stream of other nodes' echoes must not hold off the
    // give-up.
    CheckTimes();
}
