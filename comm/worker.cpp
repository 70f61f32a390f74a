#include "comm/worker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <functional>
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
    bool PauseUnlessWoken(wxSemaphore& wake, unsigned us) override {
        if (us < 1000) {
            SleepUs(us);
            return false;
        }
        return wake.WaitTimeout(us / 1000) == wxSEMA_NO_ERROR;
    }
};

// The toolkit makes the lock of its per-thread records in the first thread that starts.
// A first thread that has ended before any worker starts orders that plainly, also for race
// detectors, which do not see inside the toolkit. Main thread only.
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

unsigned PollBackoff::Take() {
    if (m_steadyLeft > 0) {
        --m_steadyLeft;
        return m_firstUs;
    }
    const unsigned pause = std::min(m_nextUs, m_intervalUs);
    m_nextUs = std::min(pause * m_growth, m_intervalUs);
    return pause;
}

// ---------------------------------------------------------------- control block

controlobject::controlobject() = default;

controlobject::~controlobject() { FreeQueue(); }

bool controlobject::WorkerAvailable() {
    wxMutexLocker lock(m_stateMutex);
    return m_workerUp && m_error.load() != -1;
}

namespace {
std::mutex g_unitWritesMutex;
std::condition_variable g_unitWritesDone;
std::map<int, int> g_unitWrites;  // by node id: writes begun and not yet ended
std::vector<wxSemaphore*> g_unitWritesWatchers;
}  // namespace

void UnitWrites::Begin(int node) {
    std::lock_guard<std::mutex> lock(g_unitWritesMutex);
    ++g_unitWrites[node];
}

void UnitWrites::End(int node) {
    {
        std::lock_guard<std::mutex> lock(g_unitWritesMutex);
        auto it = g_unitWrites.find(node);
        if (it == g_unitWrites.end()) return;
        if (--it->second <= 0) g_unitWrites.erase(it);
        for (wxSemaphore* wake : g_unitWritesWatchers) wake->Post();
    }
    g_unitWritesDone.notify_all();
}

void UnitWrites::Watch(wxSemaphore* wake) {
    std::lock_guard<std::mutex> lock(g_unitWritesMutex);
    g_unitWritesWatchers.push_back(wake);
}

void UnitWrites::Unwatch(wxSemaphore* wake) {
    std::lock_guard<std::mutex> lock(g_unitWritesMutex);
    g_unitWritesWatchers.erase(std::remove(g_unitWritesWatchers.begin(), g_unitWritesWatchers.end(), wake),
                               g_unitWritesWatchers.end());
}

bool UnitWrites::WaitNone(int node, unsigned ms) {
    std::unique_lock<std::mutex> lock(g_unitWritesMutex);
    return g_unitWritesDone.wait_for(lock, std::chrono::milliseconds(ms),
                                     [node] { return g_unitWrites.find(node) == g_unitWrites.end(); });
}

bool controlobject::Submit(std::vector<VscpEvent*> requests) {
    wxMutexLocker state(m_stateMutex);
    if (!m_workerUp || m_error.load() == -1) {
        for (VscpEvent* e : requests) FreeEvent(e);
        return false;
    }
    wxMutexLocker queue(m_mutexOutQueue);
    for (VscpEvent* e : requests) {
        m_outQueue.push_back(e);
        m_semOutQueue.Post();
    }
    return true;
}

VscpEvent* controlobject::TakeRequest() {
    wxMutexLocker queue(m_mutexOutQueue);
    if (m_outQueue.empty()) return nullptr;
    VscpEvent* e = m_outQueue.front();
    m_outQueue.pop_front();
    return e;
}

void controlobject::SetWorkerUp(bool up) {
    wxMutexLocker state(m_stateMutex);
    m_workerUp = up;
    // Nobody will take what is left.
    if (!up) FreeQueue();
}

void controlobject::RefuseRequests() {
    wxMutexLocker state(m_stateMutex);
    m_workerUp = false;
}

void controlobject::FreeQueue() {
    wxMutexLocker queue(m_mutexOutQueue);
    for (VscpEvent* e : m_outQueue) FreeEvent(e);
    m_outQueue.clear();
}

size_t controlobject::QueuedCount() {
    wxMutexLocker queue(m_mutexOutQueue);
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
    wxSemaphore& sem = m_pCtrlObject->m_semOutQueue;
    if (wait ? sem.WaitTimeout(waitMs) != wxSEMA_NO_ERROR : sem.TryWait() != wxSEMA_NO_ERROR) return;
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
    m_client.Close();
    c.SetWorkerUp(false);
    return 0;
}

RequestWorkerThread::RequestWorkerThread(controlobject* control, ThreadHolder* holder, unsigned waitMs)
    : WorkerThread(control, holder, "VSCP TX thread - Unable to connect to server.",
                   "TCP/IP thread - Failed to set filter.", 1),
      m_waitMs(waitMs) {}

void RequestWorkerThread::RunPass() {
    if (m_pCtrlObject->m_semOutQueue.WaitTimeout(m_waitMs) != wxSEMA_NO_ERROR) return;
    VscpEvent* request = m_pCtrlObject->TakeRequest();
    if (!request) return;
    m_client.SendEvent(request);  // a lost send shows as a missing reply
    ReplyWait(request);
}

RDWRWorkerThread::RDWRWorkerThread(controlobject* control, ThreadHolder* holder)
    : WorkerThread(control, holder, "VSCP TX thread - Unable to connect to server.",
                   "TCP/IP thread - Failed to set filter.", 1) {}

RDWRWorkerThread::~RDWRWorkerThread() {
    for (auto& unit : m_queued)
        for (VscpEvent* e : unit.second) {
            UnitWrites::End(unit.first);
            FreeEvent(e);
        }
    for (auto& unit : m_inFlight) {
        UnitWrites::End(unit.first);
        FreeEvent(unit.second.request);
    }
}

namespace {
bool IsEchoOf(const VscpEvent& reply, const VscpEvent& request) {
    if (reply.vscp_class != 0 || reply.vscp_type != 37) return false;
    if (request.sizeData < 4 || reply.sizeData < 3 || !reply.pdata) return false;
    return reply.GUID[0] == request.pdata[0] && reply.pdata[0] == request.pdata[1] &&
           reply.pdata[1] == request.pdata[2] && reply.pdata[2] == request.pdata[3];
}

int NodeOf(const VscpEvent& request) { return request.sizeData > 0 && request.pdata ? request.pdata[0] : 0; }
}  // namespace

void RDWRWorkerThread::TakeQueued() {
    wxSemaphore& sem = m_pCtrlObject->m_semOutQueue;
    // One count of the semaphore for each request queued.
    do {
        if (VscpEvent* request = m_pCtrlObject->TakeRequest()) m_queued[NodeOf(*request)].push_back(request);
    } while (sem.TryWait() == wxSEMA_NO_ERROR);
}

void RDWRWorkerThread::SendReady() {
    for (auto it = m_queued.begin(); it != m_queued.end();) {
        const int node = it->first;
        if (!m_inFlight.count(node) && !it->second.empty()) {
            InFlight sent;
            sent.request = it->second.front();
            it->second.pop_front();
            sent.sentMs = m_pCtrlObject->m_clock->NowMs();
            m_client.SendEvent(sent.request);  // a lost send shows as a missing reply
            m_inFlight[node] = sent;
            m_backoff.Reset();
        }
        if (it->second.empty()) it = m_queued.erase(it);
        else ++it;
    }
}

void RDWRWorkerThread::PostResult(const VscpEvent& request, int result, const VscpEvent* echo) {
    UnitWrites::End(NodeOf(request));
    wxThreadEvent* event = NewEvent(EVT_REGISTER_WRITE_RESULT, m_pCtrlObject->m_eventId);
    event->SetInt(result);
    event->SetExtraLong(echo ? echo->GUID[0] : NodeOf(request));
    if (request.sizeData >= 4 && request.pdata)
        event->SetPayload(WrittenRegister{request.pdata[1], request.pdata[2], request.pdata[3]});
    if (result == kWriteEqual && echo) {
        wxString text;
        DataToText(echo, text);
        event->SetString(text);
    }
    Post(event);
}

void RDWRWorkerThread::OnReply(VscpEvent* reply) {
    auto it = m_inFlight.find(reply->GUID[0]);
    if (it != m_inFlight.end() && IsEchoOf(*reply, *it->second.request)) {
        const VscpEvent& request = *it->second.request;
        const bool equal = request.sizeData >= 5 && reply->sizeData >= 4 && reply->pdata[3] == request.pdata[4];
        PostResult(request, equal ? kWriteEqual : kWriteDifferent, reply);
        FreeEvent(it->second.request);
        m_inFlight.erase(it);
    }
    FreeEvent(reply);
}

void RDWRWorkerThread::CheckTimes() {
    const uint64_t now = m_pCtrlObject->m_clock->NowMs();
    for (auto it = m_inFlight.begin(); it != m_inFlight.end();) {
        InFlight& w = it->second;
        const uint64_t seconds = (now - w.sentMs) / 1000;
        if (seconds > kGiveUpSeconds) {
            PostResult(*w.request, kWriteTimedOut, nullptr);
            FreeEvent(w.request);
            // What waits behind an unanswered write would only wait as long again: the unit is
            // taken offline on the first give-up, and each of its writes is told unconfirmed.
            auto queued = m_queued.find(it->first);
            if (queued != m_queued.end()) {
                for (VscpEvent* e : queued->second) {
                    PostResult(*e, kWriteTimedOut, nullptr);
                    FreeEvent(e);
                }
                m_queued.erase(queued);
            }
            it = m_inFlight.erase(it);
            continue;
        }
        if (seconds > kResendSeconds && !w.resent) {
            m_client.SendEvent(w.request);
            w.resent = true;
            m_backoff.Reset();
        }
        ++it;
    }
}

void RDWRWorkerThread::OnConnectionLost() {
    // Each write still held is told unconfirmed, as its give-up would, also those not yet taken.
    TakeQueued();
    for (auto& unit : m_inFlight) {
        PostResult(*unit.second.request, kWriteTimedOut, nullptr);
        FreeEvent(unit.second.request);
    }
    m_inFlight.clear();
    for (auto& unit : m_queued)
        for (VscpEvent* e : unit.second) {
            PostResult(*e, kWriteTimedOut, nullptr);
            FreeEvent(e);
        }
    m_queued.clear();
}

void RDWRWorkerThread::RunPass() {
    TakeSubmitted(m_inFlight.empty() && m_queued.empty(), kRequestWaitMs);
    SendReady();
    if (m_inFlight.empty()) return;
    if (m_waiting == 0) m_waiting = m_client.DataAvailable();
    if (m_waiting > 0) {
        --m_waiting;
        m_backoff.Reset();
        VscpEvent* reply = new VscpEvent;
        if (m_client.ReceiveEvent(reply) == kVscpOk) OnReply(reply);
        else FreeEvent(reply);
        SendReady();
    } else if (m_pCtrlObject->m_clock->PauseUnlessWoken(m_pCtrlObject->m_semOutQueue, m_backoff.Take())) {
        // A write for another unit must not wait out the pause of a silent one.
        TakeQueued();
        SendReady();
    }
    // Checked after every event too: a stream of other nodes' echoes must not hold off the
    // give-up.
    CheckTimes();
}
