// SPDX-License-Identifier: MIT
// The control block's request queue and the worker's life: start, log-in, filter, channel id,
// stop, and a worker that cannot serve.
#include <gtest/gtest.h>
#include <atomic>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include "comm/commevents.h"
#include "comm/vscp.h"
#include "comm/worker.h"
#include "tests/comm/comm_fixture.h"
#include "tests/comm/script_server.h"
#include "tests/support/clock.h"
#include "tests/support/fake_services.h"

using namespace commtest;

namespace {
VscpEvent* Request(uint8_t node) {
    VscpEvent* e = new VscpEvent;
    e->vscp_type = kTypeRegisterWrite;
    const uint8_t data[] = {node, 1, 2, 7, 0x12, 0x34};
    SetEventData(e, data, sizeof data);
    return e;
}

// The events a controller receives, counted by type.
struct EventCounter : wxEvtHandler {
    int connectFailed = 0;
    std::vector<wxThreadEvent> results;
    EventCounter() {
        Bind(EVT_VSCP_CONNECT_FAILED, [this](wxThreadEvent&) { ++connectFailed; });
        Bind(EVT_REGISTER_WRITE_RESULT, [this](wxThreadEvent& e) { results.push_back(e); });
    }
};

struct RdWrRig {
    EventCounter target;   // outlives the worker, which may still post to it
    controlobject control;
    ThreadRdWr holder{&control};
    RdWrRig(uint16_t port, const DaemonLogin& login, CommClock* clock) {
        control.m_pTarget = &target;
        control.ConnectTo({"localhost", port, login}, RegisterWorkerFilter(), clock);
    }
};
}  // namespace

TEST(Submit, RefusedAtOnceWithoutAWorker) {
    struct Case {
        const char* name;
        bool up;
        int status;
    } cases[] = {{"never started", false, 0}, {"log-in failed", true, -1}};
    for (const Case& k : cases) {
        controlobject c;
        c.SetWorkerUp(k.up);
        c.m_error = k.status;
        EXPECT_FALSE(c.Submit({Request(5), Request(6)})) << k.name;
        EXPECT_FALSE(c.WorkerAvailable()) << k.name;
        EXPECT_EQ(c.QueuedCount(), 0u) << k.name;
    }
}

// A transfer's frames are queued together: another thread's requests never come between them.
TEST(Submit, FramesOfOneCallStayTogetherAndInOrder) {
    controlobject c;
    c.SetWorkerUp(true);
    constexpr int kCalls = 200;
    std::thread other([&] {
        for (int i = 0; i < kCalls; ++i) ASSERT_TRUE(c.Submit({Request(9), Request(9), Request(9)}));
    });
    for (int i = 0; i < kCalls; ++i) ASSERT_TRUE(c.Submit({Request(1), Request(2), Request(3)}));
    other.join();
    int counted = 0;
    while (c.TakePosted()) ++counted;
    EXPECT_EQ(counted, 6 * kCalls) << "one count for each request";
    for (int i = 0; i < 2 * kCalls; ++i) {
        VscpEvent* first = c.TakeRequest();
        ASSERT_NE(first, nullptr);
        const int node = first->pdata[0];
        const int expected[2][3] = {{9, 9, 9}, {1, 2, 3}};
        const int* want = node == 9 ? expected[0] : expected[1];
        EXPECT_EQ(node, want[0]);
        FreeEvent(first);
        for (int k = 1; k < 3; ++k) {
            VscpEvent* next = c.TakeRequest();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->pdata[0], want[k]) << "call " << i << " frame " << k;
            FreeEvent(next);
        }
    }
    EXPECT_EQ(c.TakeRequest(), nullptr);
    // Going down frees what nobody will take.
    EXPECT_TRUE(c.Submit(Request(4)));
    c.SetWorkerUp(false);
    EXPECT_EQ(c.QueuedCount(), 0u);
}

// A worker takes one request for each count it takes: once it can take the first count of a
// call, the counts of all of that call's requests are there as well. Else it would take a
// transfer's first frames alone and end the transfer before its last frame was queued.
TEST(Submit, AWorkerWokenByACallFindsAllOfItsRequests) {
    controlobject c;
    c.SetWorkerUp(true);
    constexpr int kCalls = 2000;
    std::atomic<int> done{0};   // calls the worker has finished with
    std::vector<int> taken;     // requests it took at each wake-up
    std::thread worker([&] {
        for (int call = 0; call < kCalls; ++call) {
            int n = 0;
            if (c.WaitPosted(60000)) {
                do {
                    if (VscpEvent* e = c.TakeRequest()) {
                        FreeEvent(e);
                        ++n;
                    }
                } while (c.TakePosted());
            }
            taken.push_back(n);
            done = call + 1;
        }
    });
    for (int call = 0; call < kCalls; ++call) {
        EXPECT_TRUE(c.Submit({Request(1), Request(1), Request(1)}));
        while (done.load() <= call) std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 3), kCalls);
}

TEST(PollBackoff, GrowsFromAFifthOfAMillisecondUpToTheIntervalAndStartsAgainAfterAReset) {
    struct RecordingClock : CommClock {
        std::vector<unsigned> pauses;
        uint64_t NowMs() override { return 0; }
        void SleepMs(unsigned ms) override { pauses.push_back(ms * 1000); }
        void SleepUs(unsigned us) override { pauses.push_back(us); }
    };
    struct Case {
        unsigned intervalMs, growth;
        std::vector<unsigned> pauses;
    } cases[] = {
        {50, 2, {200, 400, 800, 1600, 3200, 6400, 12800, 25600, 50000, 50000}},
        {100, 2, {200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 100000, 100000}},
        {1, 2, {200, 400, 800, 1000, 1000}},
        {50, 8, {200, 1600, 12800, 50000, 50000}},
    };
    for (const Case& k : cases) {
        RecordingClock clock;
        PollBackoff backoff(k.intervalMs, k.growth);
        for (size_t i = 0; i < k.pauses.size(); ++i) backoff.Pause(clock);
        EXPECT_EQ(clock.pauses, k.pauses) << k.intervalMs;
        backoff.Reset();
        backoff.Pause(clock);
        EXPECT_EQ(clock.pauses.back(), 200u) << k.intervalMs;
    }
}

TEST(PollBackoff, TheSteadyFormKeepsItsFirstPauseAWhileThenGrowsFromIt) {
    struct RecordingClock : CommClock {
        std::vector<unsigned> pauses;
        uint64_t NowMs() override { return 0; }
        void SleepMs(unsigned ms) override { pauses.push_back(ms * 1000); }
        void SleepUs(unsigned us) override { pauses.push_back(us); }
    } clock;
    PollBackoff backoff(1, 2, 50, 3);
    for (int i = 0; i < 9; ++i) backoff.Pause(clock);
    EXPECT_EQ(clock.pauses, (std::vector<unsigned>{50, 50, 50, 50, 100, 200, 400, 800, 1000}));
    backoff.Reset();
    clock.pauses.clear();
    for (int i = 0; i < 5; ++i) backoff.Pause(clock);
    EXPECT_EQ(clock.pauses, (std::vector<unsigned>{50, 50, 50, 50, 100}));
    // Asked again at once the first times after each reset, then as the steady form.
    PollBackoff atOnce(1, 2, 50, 3, 2);
    for (int round = 0; round < 2; ++round) {
        std::vector<unsigned> taken;
        for (int i = 0; i < 8; ++i) taken.push_back(atOnce.Take());
        EXPECT_EQ(taken, (std::vector<unsigned>{0, 0, 50, 50, 50, 50, 100, 200}));
        atOnce.Reset();
    }
}

// What is posted while the worker works is counted for it, and a wait ends at a post, not at its
// limit.
TEST(WorkerWakeTest, CountsPostsAndEndsAWaitAtThePost) {
    WorkerWake wake;
    EXPECT_FALSE(wake.TryTake());
    EXPECT_FALSE(wake.WaitTake(1));
    wake.Post();
    wake.Post();
    EXPECT_TRUE(wake.WaitTake(0));
    EXPECT_TRUE(wake.TryTake());
    EXPECT_FALSE(wake.TryTake());
    for (int i = 0; i < 3; ++i) wake.Post();
    wake.Clear();
    EXPECT_FALSE(wake.WaitTake(0));

    std::atomic<bool> waiting{false};
    std::thread poster([&] {
        while (!waiting) std::this_thread::yield();
        wake.Post();
    });
    const auto start = std::chrono::steady_clock::now();
    waiting = true;
    EXPECT_TRUE(wake.WaitTake(60000));
    poster.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(wake.TryTake());
}

// Against a scripted daemon whose echo is there from the third poll on: seen at once, well
// before a whole poll interval has passed.
TEST(RdWrWorker, AnEchoAlreadyWaitingIsTakenWithoutAWholePollInterval) {
    InitSockets();
    std::atomic<int> polls{0};
    ScriptServer server({"+OK - vscpd\r\n"}, [&](const std::string& line) -> ScriptServer::Chunks {
        if (line.rfind("CHID", 0) == 0) return {"7\r\n+OK\r\n"};
        if (line.rfind("CDTA", 0) == 0) return {++polls >= 3 ? "1\r\n+OK\r\n" : "0\r\n+OK\r\n"};
        if (line.rfind("RETR", 0) == 0) return {"0,0,37,0,0,0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:5,1,2,7,18\r\n+OK\r\n"};
        return {"+OK\r\n"};
    });
    FastClock clock(1);
    DaemonLogin login;
    login.password = "pw";
    RdWrRig rig(server.Port(), login, &clock);
    ASSERT_EQ(rig.holder.Start(), ThreadHolder::kStarted);
    const uint64_t start = clock.NowMs();
    ASSERT_TRUE(rig.control.Submit(Request(5)));
    ASSERT_TRUE(PumpUntil(&rig.target, [&] { return !rig.target.results.empty(); }, 10));
    // Two empty polls: 0.2 + 0.4 ms of pauses.
    EXPECT_LT(clock.NowMs() - start, 2u);
    rig.holder.Stop();
    ASSERT_EQ(rig.target.results.size(), 1u);
    EXPECT_EQ(rig.target.results[0].GetInt(), kWriteEqual);
}

// Against a scripted daemon that never has an event: the worker's own lines in order, and the
// protocol's times on the worker's clock (virtual time, moved only by the worker's pauses):
// one resend once more than 3 s have passed, the give-up once more than 10 s have, and the
// daemon asked at least once per poll interval meanwhile.
TEST(RdWrWorker, SendsTheWriteAndOnceMoreAfterThreeSecondsThenGivesUp) {
    InitSockets();
    FastClock clock(50);
    std::mutex mutex;
    std::vector<std::pair<std::string, uint64_t>> seen;   // each line, when it came
    ScriptServer server({"+OK - vscpd\r\n"}, [&](const std::string& line) -> ScriptServer::Chunks {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.emplace_back(line, clock.NowMs());
        }
        if (line.rfind("CHID", 0) == 0) return {"7\r\n+OK\r\n"};
        if (line.rfind("CDTA", 0) == 0) return {"0\r\n+OK\r\n"};
        return {"+OK\r\n"};
    });
    DaemonLogin login;
    login.password = "pw";
    RdWrRig rig(server.Port(), login, &clock);
    ASSERT_EQ(rig.holder.Start(), ThreadHolder::kStarted);
    ASSERT_TRUE(rig.control.WaitLoggedIn(10000));
    ASSERT_TRUE(rig.control.Submit(Request(5)));
    ASSERT_TRUE(PumpUntil(&rig.target, [&] { return !rig.target.results.empty(); }, 20));
    const uint64_t endedMs = clock.NowMs();
    EXPECT_EQ(rig.control.m_chid.load(), 7u);
    rig.holder.Stop();

    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> sent;
    std::vector<uint64_t> sends, polls;
    for (const auto& l : seen) {
        if (l.first.rfind("CDTA", 0) == 0) {
            polls.push_back(l.second);
            continue;
        }
        // A poll fetches the oldest event with its count.
        if (l.first.rfind("RETR", 0) == 0) continue;
        sent.push_back(l.first);
        if (l.first.rfind("SEND", 0) == 0) sends.push_back(l.second);
    }
    const std::string send = "SEND 0,0,38,0,0,-,5,1,2,7,18,52\r\n";
    const std::vector<std::string> expected = {
        "USER user\r\n",
        "PASS pw\r\n",
        "CHID\r\n",
        // Echoes (37) and other clients' writes (38): the type's two lowest bits left free.
        "SFLT 0,0,36,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\r\n",
        "SMSK 0,65535,65532,00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00\r\n",
        send,
        send,
        "QUIT\r\n",
    };
    EXPECT_EQ(sent, expected);
    ASSERT_EQ(sends.size(), 2u);
    const uint64_t interval = RDWRWorkerThread::kPollMs;
    // Whole seconds: the resend once 4 have passed, the give-up once 11 have, each at the
    // first poll after.
    EXPECT_GE(sends[1] - sends[0], 4000u);
    EXPECT_LE(sends[1] - sends[0], 4000u + interval);
    EXPECT_GE(endedMs - sends[0], 11000u);
    EXPECT_LE(endedMs - sends[0], 11000u + interval);
    uint64_t widest = 0;
    for (size_t i = 1; i < polls.size(); ++i)
        if (polls[i - 1] >= sends[0] && polls[i] <= endedMs) widest = std::max(widest, polls[i] - polls[i - 1]);
    EXPECT_GT(widest, 0u);
    EXPECT_LE(widest, interval);

    ASSERT_EQ(rig.target.results.size(), 1u);
    EXPECT_EQ(rig.target.results[0].GetInt(), kWriteTimedOut);
    EXPECT_EQ(rig.target.results[0].GetExtraLong(), 5);
    EXPECT_EQ(rig.target.results[0].GetId(), -1);
}

// A write accepted while the worker still logs in would have no one to end it if the log-in
// failed: it is refused until the log-in has gone through, and nothing stays counted.
TEST(RdWrWorker, WritesAreRefusedUntilTheLogInHasGoneThrough) {
    InitSockets();
    std::atomic<bool> answer{false}, asked{false};
    ScriptServer server({"+OK - vscpd\r\n"}, [&](const std::string& line) -> ScriptServer::Chunks {
        if (line.rfind("PASS", 0) == 0) {
            asked = true;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!answer && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return {"-OK - wrong\r\n"};
        }
        return {"+OK\r\n"};
    });
    DaemonLogin login;
    login.password = "pw";
    UnitWrites writes;
    EventCounter target;
    controlobject control(&writes);
    ThreadRdWr holder(&control);
    control.m_pTarget = &target;
    control.ConnectTo({"localhost", server.Port(), login}, VscpEventFilter(), &SystemCommClock());
    ASSERT_EQ(holder.Start(), ThreadHolder::kStarted);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!asked && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(asked.load());
    EXPECT_FALSE(control.WorkerAvailable());
    EXPECT_FALSE(control.Submit(Request(5)));
    EXPECT_EQ(writes.Total(), 0);
    answer = true;
    ASSERT_TRUE(PumpUntil(&target, [&] { return target.connectFailed == 1; }, 10));
    holder.Stop();
    EXPECT_EQ(writes.Total(), 0);
    EXPECT_TRUE(target.results.empty());
}

TEST(RdWrWorker, FailedLogInEndsTheWorkerAndRefusesRequests) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    DaemonLogin wrong = daemon.file.login;
    wrong.password += "x";
    RdWrRig rig(daemon.Port(), wrong, &SystemCommClock());
    ASSERT_EQ(rig.holder.Start(), ThreadHolder::kStarted);
    ASSERT_TRUE(PumpUntil(&rig.target, [&] { return rig.target.connectFailed == 1; }, 10));
    EXPECT_EQ(rig.control.m_error.load(), -1);
    EXPECT_EQ(rig.target.results.size(), 0u);
    EXPECT_EQ(log.Count("VSCP TX thread - Unable to connect to server."), 1);

    const auto t = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.control.Submit(Request(5)));
    EXPECT_LT(SecondsSince(t), 0.5);
    rig.holder.Stop();
    EXPECT_FALSE(rig.holder.IsRunning());
}

TEST(RdWrWorker, StopFreesQueuedRequestsAndEndsAReplyWait) {
    InitSockets();
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    RdWrRig rig(daemon.Port(), daemon.file.login, &SystemCommClock());
    ASSERT_EQ(rig.holder.Start(), ThreadHolder::kStarted);
    // No unit answers: the worker takes them all, sends the first to each unit and waits for
    // echoes that never come, the second to unit 10 queued behind its first.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(rig.control.Submit(Request(uint8_t(10 + i % 3))));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (rig.control.QueuedCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(rig.control.QueuedCount(), 0u);
    const auto t = std::chrono::steady_clock::now();
    rig.holder.Stop();
    EXPECT_LT(SecondsSince(t), 2.0);   // not the 11 s of the reply wait
    EXPECT_FALSE(rig.holder.IsRunning());
    EXPECT_EQ(rig.control.QueuedCount(), 0u);
}

TEST(RdWrWorker, NothingStartsForAnotherInterfaceKind) {
    controlobject c;
    c.m_interfaceKind = 0;
    ThreadRdWr holder(&c);
    EXPECT_EQ(holder.Start(), ThreadHolder::kStarted);
    EXPECT_FALSE(holder.IsRunning());
    EXPECT_FALSE(c.WorkerAvailable());
    EXPECT_FALSE(c.Submit(Request(5)));
    holder.Stop();
}

// A dump of a unit waits for that unit's register writes to end, and for no other unit's.
TEST(UnitWritesTest, AUnitsDumpWaitsForItsOwnWritesOnly) {
    UnitWrites writes;
    writes.Begin(7);
    writes.Begin(7);
    EXPECT_FALSE(writes.WaitNone(7, 30));
    EXPECT_TRUE(writes.WaitNone(8, 0));
    writes.End(7);
    EXPECT_FALSE(writes.WaitNone(7, 30)) << "one write of two still outstanding";
    std::thread ender([&] { writes.End(7); });
    EXPECT_TRUE(writes.WaitNone(7, 20000));
    ender.join();
    writes.End(7);   // an end without its beginning counts nothing
    writes.Begin(7);
    EXPECT_FALSE(writes.WaitNone(7, 0));
    // A worker holding a dump behind the write is woken when it ends, until it stops watching.
    WorkerWake wake;
    writes.Watch(&wake);
    EXPECT_FALSE(wake.TryTake());
    writes.End(7);
    EXPECT_TRUE(wake.TryTake());
    EXPECT_TRUE(writes.WaitNone(7, 0));
    writes.Unwatch(&wake);
    writes.Begin(7);
    writes.End(7);
    EXPECT_FALSE(wake.TryTake());
}
