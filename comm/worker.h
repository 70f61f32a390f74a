// SPDX-License-Identifier: MIT
// What the communication controllers share: the control block with its request queue, the
// thread holders and the worker threads. A controller (main thread) submits a request to its
// worker and returns at once; results travel back only as command events queued on the
// controller.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>
#include "comm/daemonauth.h"
#include "comm/vscpclient.h"
#include "model/vscpevent.h"

// Wakes a worker: a count of posts from any thread, taken by the worker one at a time. A count
// and a futex: a post adds its counts and wakes the waiter in one step, where a mutex and
// condition make the woken worker take the mutex again (one more system call and one more cold
// lock after a quiet spell), and a wxSemaphore reads the local time as it waits and as it wakes.
class WorkerWake {
public:
    WorkerWake() = default;
    WorkerWake(const WorkerWake&) = delete;
    WorkerWake& operator=(const WorkerWake&) = delete;

    // Adds `counts` at once: a worker woken by them finds them all.
    void Post(unsigned counts = 1);
    // Takes one count if there is one.
    bool TryTake();
    // Waits up to `ms` for a count and takes it; true when one was taken.
    bool WaitTake(unsigned ms);
    // Takes every count there is.
    void Clear();

private:
    std::atomic<uint32_t> m_count{0};     // the futex word
    std::atomic<uint32_t> m_sleepers{0};
};

// Time source and pause of the workers and the controller record. Thread-safe. Tests put in
// one that runs faster than the wall clock so the protocol's long waits stay short.
class CommClock {
public:
    virtual ~CommClock() = default;
    virtual uint64_t NowMs() = 0;
    virtual void SleepMs(unsigned ms) = 0;
    // The short pauses between two polls of the daemon.
    virtual void SleepUs(unsigned us) = 0;
    // A pause between two polls that ends early when `wake` is posted; true when it was (and
    // its count taken). This one only sleeps.
    virtual bool PauseUnlessWoken(WorkerWake& wake, unsigned us) {
        (void)wake;
        SleepUs(us);
        return false;
    }
};
CommClock& SystemCommClock();

// The pause between two empty polls of the daemon: it starts well under a millisecond and
// grows (doubles by default) up to the worker's poll interval, so an answer that is already there is seen at
// once while an idle worker still settles at the interval. Starts again from the shortest
// after any event.
class PollBackoff {
public:
    static constexpr unsigned kFirstUs = 200;

    explicit PollBackoff(unsigned intervalMs, unsigned growth = 2)
        : m_intervalUs(intervalMs * 1000), m_growth(growth) {}
    // For an answer due within a few of the daemon's round trips: the first `steady` pauses
    // after a reset are all `firstUs`, growth starts from there.
    // Before them, `atOnce` polls with no pause at all (Take gives 0).
    PollBackoff(unsigned intervalMs, unsigned growth, unsigned firstUs, unsigned steady, unsigned atOnce = 0)
        : m_intervalUs(intervalMs * 1000), m_growth(growth), m_firstUs(firstUs), m_steady(steady),
          m_atOnce(atOnce), m_nextUs(firstUs), m_steadyLeft(steady), m_atOnceLeft(atOnce) {}
    // For a reply due within a millisecond or two: looked for every 50 µs about that long
    // (with the daemon's round trips), then less and less often up to the interval.
    static constexpr unsigned kReplyPollUs = 50;
    static constexpr unsigned kReplySteadyPolls = 24;
    static PollBackoff ForReply(unsigned intervalMs) {
        return PollBackoff(intervalMs, 2, kReplyPollUs, kReplySteadyPolls);
    }
    // For a reply due within a millisecond that one waits for: asked for again at once about
    // that long, as a plain client would, then as ForReply.
    static constexpr unsigned kAtOncePolls = 32;
    static PollBackoff ForAwaitedReply(unsigned intervalMs) {
        return PollBackoff(intervalMs, 2, kReplyPollUs, kReplySteadyPolls, kAtOncePolls);
    }
    void Reset() {
        m_nextUs = m_firstUs;
        m_steadyLeft = m_steady;
        m_atOnceLeft = m_atOnce;
    }
    // The current pause in microseconds; the next one is longer.
    unsigned Take();
    // Sleeps the current pause on `clock`.
    void Pause(CommClock& clock) { clock.SleepUs(Take()); }

private:
    unsigned m_intervalUs;
    unsigned m_growth;
    unsigned m_firstUs = kFirstUs;
    unsigned m_steady = 0;
    unsigned m_atOnce = 0;
    unsigned m_nextUs = kFirstUs;
    unsigned m_steadyLeft = 0;
    unsigned m_atOnceLeft = 0;
};

// Requests, oldest first. Taking one out does not free it: the taker does.
using eventOutQueue = std::list<VscpEvent*>;

// Register writes handed to the register worker and not yet ended, by unit. A dump of a unit
// goes out only after them: the register and dump workers run side by side, and a read made
// right after a change must read what the unit was told, not overtake the change. Owned by
// whoever owns both controllers; the register controller's control block counts what it
// queues, and its worker ends each count with the write's result.
class UnitWrites {
public:
    UnitWrites() = default;
    UnitWrites(const UnitWrites&) = delete;
    UnitWrites& operator=(const UnitWrites&) = delete;

    void Begin(int node);
    void End(int node);
    // Writes of the unit begun and not yet ended.
    int Outstanding(int node);
    // Writes of every unit begun and not yet ended.
    int Total();
    // Waits until the unit has no write outstanding or `ms` have passed; true when none is.
    bool WaitNone(int node, unsigned ms);
    // `wake` is posted whenever a write ends, so a worker holding a unit's dump behind its
    // writes sends it at once instead of at its next poll. Until Unwatch.
    void Watch(WorkerWake* wake);
    void Unwatch(WorkerWake* wake);

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::map<int, int> m_count;   // by node id; a unit's entry stays at 0 once its writes end
    std::vector<WorkerWake*> m_watchers;
};

class controlobject {
public:
    static constexpr int32_t kTcpInterface = 1;

    // `writes`: when set, what is queued here are register writes, each counted for its unit
    // from its acceptance until its worker ends it (not owned; outlives the block).
    explicit controlobject(UnitWrites* writes = nullptr);
    // Frees every request still queued.
    ~controlobject();
    controlobject(const controlobject&) = delete;
    controlobject& operator=(const controlobject&) = delete;

    // Main thread: queues the requests (taking them over, in order, none between them) and
    // returns at once; their results arrive as events. False, with the requests freed, when no
    // worker is running or its log-in failed; for counted writes also before it has logged in
    // (a write accepted then would have no one to end it if the log-in failed).
    bool Submit(VscpEvent* const* requests, size_t count);
    bool Submit(const std::vector<VscpEvent*>& requests) { return Submit(requests.data(), requests.size()); }
    bool Submit(VscpEvent* request) { return Submit(&request, 1); }
    // True while Submit would accept requests.
    bool WorkerAvailable();
    // Waits up to `ms` until the worker has logged in, failed to or gone; true when it
    // accepts requests.
    bool WaitLoggedIn(unsigned ms);

    // Worker: the oldest request, taken out of the queue; null when there is none. A counted
    // write's count goes with it: the taker ends it.
    VscpEvent* TakeRequest();
    // Worker: a counted write taken out of the queue has ended (its result posted).
    void EndWrite(const VscpEvent& write);
    // Worker: waits up to `ms` for a request to be posted and takes its count; true when one was.
    bool WaitPosted(unsigned ms);
    // Worker: takes one count of a posted request if there is one.
    bool TakePosted();
    // Worker: a pause of `us` on the block's clock that ends early when a request is posted
    // (its count then taken); true when it did.
    bool PauseUnlessPosted(unsigned us);
    // Worker: `wake` is posted with every request too, so a worker that pauses on a wake-up of
    // its own hears of requests as well. Null: none.
    void AlsoWake(WorkerWake* wake);

    // Holder and worker: whether a worker is there to take requests. Going down frees what
    // is still queued.
    void SetWorkerUp(bool up);
    // Worker: its log-in went through.
    void SetLoggedIn();
    // Worker: takes no more requests but leaves the queue to the worker, which ends each.
    void RefuseRequests();

    // Frees every queued request (ending the counts of writes) and empties the queue.
    void FreeQueue();
    size_t QueuedCount();

    std::atomic<uint8_t> m_bQuit{0};            // stop flag
    wxEvtHandler* m_pTarget = nullptr;           // receives the worker's events
    std::atomic<int32_t> m_error{0};             // status: -1 when the log-in failed
    std::atomic<uint32_t> m_chid{0};             // channel id from the daemon

    // Connection settings; set before the worker starts, read-only afterwards.
    void ConnectTo(const DaemonEndpoint& endpoint, const VscpEventFilter& filter, CommClock* clock);
    int32_t m_interfaceKind = 0;
    wxString m_host;
    wxString m_user;
    wxString m_password;
    uint16_t m_port = 9598;
    VscpEventFilter m_filter;
    int32_t m_eventId = -1;
    CommClock* m_clock = &SystemCommClock();

private:
    bool AcceptsLocked() const;

    UnitWrites* const m_writes;
    eventOutQueue m_outQueue;                    // guarded by m_mutexOutQueue
    std::mutex m_mutexOutQueue;
    WorkerWake m_posted;                         // one count per request queued
    WorkerWake* m_alsoWake = nullptr;            // guarded by m_mutexOutQueue
    std::mutex m_stateMutex;                     // guards the flags below; taken before the queue mutex
    std::condition_variable m_stateChanged;
    bool m_workerUp = false;
    bool m_loggedIn = false;
};

class WorkerThread;

// Holds one controller's worker: starts it, stops and joins it.
class ThreadHolder : public wxEvtHandler {
public:
    static constexpr int kStarted = 0;
    static constexpr int kRunFailed = 1;
    static constexpr int kCreateFailed = 2;
    static constexpr int kNoMemory = 3;

    explicit ThreadHolder(controlobject* control = nullptr) : m_pCtrlObject(control) {}
    ~ThreadHolder() override;

    // Sets the stop flag, pauses 300 ms, joins and deletes the worker, frees what is queued.
    void Stop();
    bool IsRunning() const { return m_pThread != nullptr; }

    controlobject* m_pCtrlObject = nullptr;
    WorkerThread* m_pThread = nullptr;

protected:
    // Creates and runs `worker` (taken over; null stands for a failed allocation).
    int StartWorker(WorkerThread* worker);
};

// The common body of every worker: log-in, channel id, filter, the loop of passes, close.
class WorkerThread : public wxThread {
public:
    WorkerThread(controlobject* control, ThreadHolder* holder, const char* connectFailText,
                 const char* filterFailText, unsigned filterFailNumber);
    ExitCode Entry() override;

protected:
    // One pass of the loop; returns soon enough for the stop flag to be seen.
    virtual void RunPass() = 0;
    // The daemon went away: what the worker still holds will not be answered. New requests
    // are refused already; those queued before are still there to be taken.
    virtual void OnConnectionLost() {}
    // The stop flag was seen: new requests are refused already; those queued are still there.
    virtual void OnStopping() {}
    bool StopRequested();
    // Once a request is posted (waiting up to `waitMs` for one when `wait`), moves what the
    // controller queued into the worker's own queues.
    void TakeSubmitted(bool wait, unsigned waitMs);
    // The same once one count of the semaphore is taken.
    virtual void TakeQueued() {}
    // Fetches and drops up to `most` events waiting at the daemon: late answers to an earlier
    // request must not be taken for the next one's.
    void DropWaitingEvents(int most);
    // Queues the event on the controller (taken over).
    void Post(wxThreadEvent* event);
    // A new event of `type` carrying `id`.
    static wxThreadEvent* NewEvent(wxEventType type, int id);

    controlobject* m_pCtrlObject;
    VscpTcpIf m_client;

private:
    const char* m_connectFailText;
    const char* m_filterFailText;
    unsigned m_filterFailNumber;
};

// Workers driven by requests: wait on the semaphore, send the oldest request, wait for its
// reply.
class RequestWorkerThread : public WorkerThread {
public:
    RequestWorkerThread(controlobject* control, ThreadHolder* holder, unsigned waitMs);

protected:
    void RunPass() override;
    // The reply wait after `request` was sent; owns `request`. Must post the result of a
    // waited request.
    virtual void ReplyWait(VscpEvent* request) = 0;

private:
    unsigned m_waitMs;
};

// Class 0 types of the register controller's protocol.
constexpr uint16_t kTypeRegisterEcho = 37;    // unit -> program: node (GUID 0), page, register, value
constexpr uint16_t kTypeRegisterWrite = 38;   // program -> unit: node, page, register, value

// What the register worker hears: the units' echoes and the other clients' writes, which the
// daemon routes to every client but the writer and which tell whose an echo is. One type mask
// for both lets 36 to 39 through; the worker drops the other two as it fetches them.
VscpEventFilter RegisterWorkerFilter();

// Register writes of every unit side by side: each unit has at most one write waiting for
// its echo and the rest queued behind it in order, so a silent unit holds up only its own
// writes. Resend and give-up are timed per write from its own sending: one resend once more
// than 3 whole seconds have passed, the give-up once more than 10 whole seconds have.
//
// An echo ends a write only when it can be that write's answer. What waits at the daemon for
// a unit as its next write goes out (counted in the same exchange) is read and judged before
// the write counts as sent, as no answer to it. Every send is owed one echo, this program's and
// every other client's (the daemon routes each client's writes to the others): an echo with a
// value sent to the register lately goes to the oldest such send not yet echoed and, unless it
// ends the write, is dropped. An echo of the write's own value ends it as equal whenever it
// comes before the give-up; when another client sent that value before, that send takes the echo
// and the write's own send is still owed one. Any other value no send is owed is the unit's
// refusal, or the echo of a write not seen here (a queue at the daemon overflowing). A unit that
// refuses answers both sends with the value it keeps, the two answers about as far apart as the
// sends; unseen writers' echoes carry their own values, and those of one value written at the
// same moment come together. So such a value ends the write as different only when it comes
// again after the resend, at least half the time between the two sends after it first came:
// told with the answer to the resend, 4 s and the unit's lateness after the write. Such a value
// come again sooner (a unit that answered both sends at once) ends the write as different at
// the give-up, not as unanswered.
class RDWRWorkerThread : public WorkerThread {
public:
    static constexpr unsigned kRequestWaitMs = 200;
    static constexpr unsigned kPollMs = 50;
    static constexpr uint64_t kResendSeconds = 3;
    static constexpr uint64_t kGiveUpSeconds = 10;
    // How long after a send its echo may still come: past the give-up of a write, a second.
    static constexpr uint64_t kLateEchoMs = (kGiveUpSeconds + 2) * 1000;

    RDWRWorkerThread(controlobject* control, ThreadHolder* holder);
    // Ends what is still held (results posted, counts ended).
    ~RDWRWorkerThread() override;

protected:
    void RunPass() override;
    void OnConnectionLost() override;
    void OnStopping() override;

private:
    struct InFlight {
        VscpEvent* request = nullptr;
        uint64_t sentMs = 0;
        uint64_t resentMs = 0;
        bool resent = false;
        // Other values echoed for its register that no earlier send is owed (-1: none), each
        // with when it first came.
        std::map<int, uint64_t> others;
        bool againAfterResend = false;   // one of them came again after the resend, but soon
    };
    // One send to a register whose echo may still come, until `untilMs`: this program's or,
    // routed here by the daemon, another client's.
    struct SentValue {
        uint32_t key;      // node, page and register
        uint8_t value;
        uint64_t untilMs;
        bool ours;
    };
    void TakeQueued() override;
    // Sends the next queued write of every unit that has none outstanding.
    void SendReady();
    // Sends `request` and notes that it is owed an echo.
    void Send(const VscpEvent& request, uint64_t now);
    // Notes that `request`, sent at `now`, is owed an echo.
    void Sent(const VscpEvent& request, uint64_t now);
    // Fetches and judges the `waiting` events the daemon holds first.
    void FetchWaiting(unsigned long waiting);
    // Matches one event from the daemon against the outstanding writes.
    void OnReply(VscpEvent* reply);
    void CheckTimes();
    void PostResult(const VscpEvent& request, int result, const VscpEvent* echo);
    // Every write held or still queued ends with `result`.
    void EndAll(int result);
    // Takes the oldest send of `value` to the register `key` still owed an echo, telling in
    // `ours` whose it was; false when there is none.
    bool TakeOwedEcho(uint32_t key, uint8_t value, uint64_t now, bool* ours = nullptr);

    // Kept between passes, so that a write after a quiet spell takes nothing from the heap for
    // them: a unit's queue stays when it empties, the other lists are cleared for reuse.
    std::map<int, std::deque<VscpEvent*>> m_queued;   // by node id, oldest first
    size_t m_queuedCount = 0;                          // in all of them
    std::map<int, InFlight> m_inFlight;                // by node id
    std::vector<SentValue> m_sent;                     // oldest first
    std::vector<std::pair<int, VscpEvent*>> m_ready;   // SendReady's, by node
    std::vector<const VscpEvent*> m_sends;             // SendReady's
    std::vector<VscpEvent*> m_replies;                 // RunPass's
    PollBackoff m_backoff = PollBackoff::ForAwaitedReply(kPollMs);
    unsigned long m_waiting = 0;                       // events counted and not yet fetched
};

class ThreadRdWr : public ThreadHolder {
public:
    explicit ThreadRdWr(controlobject* control = nullptr) : ThreadHolder(control) {}
    int Start();
};
