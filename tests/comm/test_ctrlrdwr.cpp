// The register controller against the real daemon and a fake device: what reaches the
// device, how echoes are judged, and what a bad or missing echo does to the node.
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include "comm/commevents.h"
#include "comm/ctrlrdwr.h"
#include "model/node/nodetable.h"
#include "tests/comm/comm_fixture.h"
#include "tests/support/clock.h"

using namespace commtest;

namespace {
using Bytes = std::vector<uint8_t>;

struct RdWrFixture : ::testing::Test {
    ScratchLog log;
    FastClock clock{10};
    Daemon daemon;
    DeviceNodeTable devices;
    UnitWrites writes;
    std::vector<wxThreadEvent> results;
    std::unique_ptr<ctrlRdWr> rdwr;

    void SetUp() override {
        InitSockets();
        ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        ASSERT_TRUE(devices.InsertNode(nullptr, 5, true, false, false, 0));
        ASSERT_TRUE(devices.InsertNode(nullptr, 6, true, false, false, 0));
        // Online, as a unit the program writes to is.
        devices.FindNode(5)->SetConnected(true);
        devices.FindNode(6)->SetConnected(true);
    }
    void StartController(const DaemonLogin& login) {
        rdwr = std::make_unique<ctrlRdWr>(writes, &devices);
        controlobject& c = rdwr->m_controlObject;
        c.m_interfaceKind = controlobject::kTcpInterface;
        c.m_host = "localhost";
        c.m_port = daemon.Port();
        c.m_user = login.user;
        c.m_password = login.password;
        c.m_filter.mask_class = 0xFFFF;
        c.m_filter.filter_type = 37;
        c.m_filter.mask_type = 0xFFFF;
        c.m_clock = &clock;
        rdwr->Bind(EVT_REGISTER_WRITE_RESULT, [this](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });
        ASSERT_EQ(rdwr->m_threadRdWr.Start(), ThreadHolder::kStarted);
        // Writes are refused until then.
        rdwr->m_controlObject.WaitLoggedIn(10000);
    }
    void TearDown() override { rdwr.reset(); }
    // Ticks of 10 and no heartbeats are the marks of an auto-disconnect.
    bool Disconnected(int id) {
        CDeviceNode* n = devices.FindNode(id);
        return n && !n->IsConnected() && n->GetHeartbeats() == 0;
    }
    void Pump() {
        PumpUntil(rdwr.get(), [] { return false; }, 0);
    }
    // The results reach the node only through the main thread's event handling.
    bool WaitForResults(size_t n, double seconds = 20) {
        return PumpUntil(rdwr.get(), [&] { return results.size() >= n; }, seconds);
    }
};

std::vector<Echo> Silent(const Bytes&, int) { return {}; }

TEST_F(RdWrFixture, EchoesAreJudgedByTheFirstValueByte) {
    const Bytes write = {5, 1, 2, 7, 0x12, 0x34};
    struct Case {
        const char* name;
        EchoRule rule;
        int result;
        const char* text;
        int writes;   // the device saw the write this often (2: resent)
    } cases[] = {
        {"faithful", FaithfulEcho, kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 1},
        {"second byte differs", [](const Bytes&, int) { return std::vector<Echo>{{5, {1, 2, 7, 0x12, 0x99}}}; },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x99", 1},
        {"first byte differs", [](const Bytes&, int) { return std::vector<Echo>{{5, {1, 2, 7, 0x13, 0x34}}}; },
         kWriteDifferent, "", 1},
        {"others first", [](const Bytes& w, int) {
             return std::vector<Echo>{{6, {1, 2, 7, 0x13}}, {5, {1, 2, 8, 0x13}}, {5, {1, 3, 7, 0x13}},
                                      {5, {0, 2, 7, 0x13}}, {5, {1, 2, 7, w[4], w[5]}}};
         },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 1},
        {"echo of the resend only", [](const Bytes& w, int n) { return n == 1 ? Silent(w, n) : FaithfulEcho(w, n); },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 2},
        {"silent", Silent, kWriteTimedOut, "", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeDevice device(daemon.Port(), daemon.file.login, {5}, k.rule);
        ASSERT_TRUE(device.Ready());
        results.clear();
        devices.FindNode(5)->SetConnected(true);
        devices.FindNode(5)->SetTicks(3);
        devices.FindNode(5)->SetHeartbeats(4);
        const int logged = log.Count("ID5 - ERROR :OnWriteRegEvent::AutoDisconnect");
        StartController(daemon.file.login);
        const uint8_t value[] = {0x12, 0x34};
        ASSERT_TRUE(rdwr->WriteRegister(5, 1, 2, 7, value, 2));
        ASSERT_TRUE(WaitForResults(1));
        ASSERT_EQ(device.Writes().size(), size_t(k.writes));
        for (const Bytes& w : device.Writes()) EXPECT_EQ(w, write);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].GetInt(), k.result);
        EXPECT_EQ(results[0].GetExtraLong(), 5);
        EXPECT_EQ(results[0].GetString(), wxString(k.text));
        EXPECT_EQ(Disconnected(5), k.result != kWriteEqual);
        EXPECT_EQ(log.Count("ID5 - ERROR :OnWriteRegEvent::AutoDisconnect") - logged, k.result != kWriteEqual ? 1 : 0);
        EXPECT_FALSE(Disconnected(6));
        rdwr.reset();
    }
}

TEST_F(RdWrFixture, SilenceMeansOneResendAfterThreeSecondsAndGivingUpAfterTen) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5}, Silent);
    StartController(daemon.file.login);
    const uint64_t start = clock.NowMs();
    const uint8_t value[] = {0x40};
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, value, 1));
    ASSERT_TRUE(WaitForResults(1));
    const uint64_t elapsed = clock.NowMs() - start;
    EXPECT_GE(elapsed, 11000u);   // more than 10 whole seconds
    EXPECT_LT(elapsed, 11100u);
    EXPECT_EQ(device.Writes(), (std::vector<Bytes>{{5, 0, 0, 3, 0x40}, {5, 0, 0, 3, 0x40}}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].GetInt(), kWriteTimedOut);
    EXPECT_TRUE(Disconnected(5));
    EXPECT_EQ(log.Count("ID5 - ERROR :OnWriteRegEvent::AutoDisconnect"), 1);
}

// Node 5 never echoes; node 6 echoes every write. 6's writes go out and are confirmed while 5's
// first write still waits, in the order they were made; 5's second write is never sent after
// its first went unanswered, and both end as timed out.
TEST_F(RdWrFixture, ASilentUnitHoldsUpOnlyItsOwnWrites) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5, 6},
                      [](const Bytes& w, int n) { return w[0] == 5 ? Silent(w, n) : FaithfulEcho(w, n); });
    ASSERT_TRUE(device.Ready());
    StartController(daemon.file.login);
    const uint64_t start = clock.NowMs();
    const uint8_t one[] = {1}, two[] = {2}, three[] = {3};
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, one, 1));
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, two, 1));
    ASSERT_TRUE(rdwr->WriteRegister(6, 0, 0, 3, one, 1));
    ASSERT_TRUE(rdwr->WriteRegister(6, 0, 0, 4, two, 1));
    ASSERT_TRUE(rdwr->WriteRegister(6, 0, 0, 3, three, 1));
    ASSERT_TRUE(WaitForResults(3));
    EXPECT_LT(clock.NowMs() - start, 1000u);   // well inside 5's first wait
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i].GetInt(), kWriteEqual) << i;
        EXPECT_EQ(results[i].GetExtraLong(), 6) << i;
    }
    EXPECT_EQ(results[0].GetString(), "0x00,0x00,0x03,0x01");
    EXPECT_EQ(results[1].GetString(), "0x00,0x00,0x04,0x02");
    EXPECT_EQ(results[2].GetString(), "0x00,0x00,0x03,0x03");
    EXPECT_FALSE(Disconnected(6));

    ASSERT_TRUE(WaitForResults(5));
    EXPECT_GE(clock.NowMs() - start, 11000u);
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(results[i].GetInt(), kWriteTimedOut) << i;
        EXPECT_EQ(results[i].GetExtraLong(), 5) << i;
    }
    const std::vector<Bytes> expected = {{5, 0, 0, 3, 1}, {6, 0, 0, 3, 1}, {6, 0, 0, 4, 2}, {6, 0, 0, 3, 3},
                                         {5, 0, 0, 3, 1}};
    EXPECT_EQ(device.Writes(), expected);
    EXPECT_TRUE(Disconnected(5));
    EXPECT_FALSE(Disconnected(6));
}

// Each write keeps its register pending on its node from the moment it is queued until its own
// result, whatever that result is; two writes of one register keep it until the second ends.
TEST_F(RdWrFixture, AWriteKeepsItsRegisterPendingUntilItsResult) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5}, [](const Bytes& w, int n) {
        return w[3] == 8 ? std::vector<Echo>{{5, {w[1], w[2], w[3], uint8_t(w[4] + 1)}}} : FaithfulEcho(w, n);
    });
    ASSERT_TRUE(device.Ready());
    StartController(daemon.file.login);
    CDeviceNode* five = devices.FindNode(5);
    CDeviceNode* six = devices.FindNode(6);
    struct Seen {
        int result, node;
        bool five7, five8, six7;
    };
    std::vector<Seen> seen;
    // Bound last, so called first: what each result finds before the controller takes it in.
    rdwr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
        seen.push_back({e.GetInt(), int(e.GetExtraLong()), five->IsWritePending(0x0102, 7),
                        five->IsWritePending(0x0102, 8), six->IsWritePending(0x0102, 7)});
        e.Skip();
    });
    const uint8_t on[] = {1}, off[] = {0};
    ASSERT_TRUE(rdwr->WriteRegister(5, 1, 2, 7, on, 1));
    ASSERT_TRUE(rdwr->WriteRegister(5, 1, 2, 7, off, 1));
    ASSERT_TRUE(rdwr->WriteRegister(6, 1, 2, 7, on, 1));   // nobody answers for 6
    ASSERT_TRUE(rdwr->WriteRegister(5, 1, 2, 8, on, 1));   // echoed with another value
    EXPECT_TRUE(five->IsWritePending(0x0102, 7));
    EXPECT_TRUE(five->IsWritePending(0x0102, 8));
    EXPECT_TRUE(six->IsWritePending(0x0102, 7));
    EXPECT_FALSE(five->IsWritePending(0x0102, 9));
    EXPECT_FALSE(five->IsWritePending(0x0202, 7));
    EXPECT_FALSE(six->IsWritePending(0x0102, 8));

    ASSERT_TRUE(WaitForResults(4));
    ASSERT_EQ(seen.size(), 4u);
    const Seen expected[] = {
        {kWriteEqual, 5, true, true, true},       // the first of the two on register 7
        {kWriteEqual, 5, true, true, true},       // 7 stays pending for the second
        {kWriteDifferent, 5, false, true, true},
        {kWriteTimedOut, 6, false, false, true},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].result, expected[i].result);
        EXPECT_EQ(seen[i].node, expected[i].node);
        EXPECT_EQ(seen[i].five7, expected[i].five7);
        EXPECT_EQ(seen[i].five8, expected[i].five8);
        EXPECT_EQ(seen[i].six7, expected[i].six7);
    }
    EXPECT_FALSE(five->IsWritePending(0x0102, 7));
    EXPECT_FALSE(five->IsWritePending(0x0102, 8));
    EXPECT_FALSE(six->IsWritePending(0x0102, 7));
    EXPECT_TRUE(Disconnected(5));
    EXPECT_TRUE(Disconnected(6));
}

// On the wall clock: a write to another unit made while the worker pauses between polls for a
// silent unit's echo goes out at once, not after the pause or the silent unit's give-up.
TEST_F(RdWrFixture, AWriteMadeWhileTheWorkerWaitsOnASilentUnitGoesOutAtOnce) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5, 6}, [](const Bytes& w, int n) {
        return w[0] == 5 && n > 2 ? Silent(w, n) : FaithfulEcho(w, n);
    });
    ASSERT_TRUE(device.Ready());
    StartController(daemon.file.login);
    rdwr->m_controlObject.m_clock = &SystemCommClock();
    const uint8_t on[] = {1}, off[] = {0};
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 9, on, 1));
    ASSERT_TRUE(rdwr->WriteRegister(6, 0, 0, 9, on, 1));
    ASSERT_TRUE(WaitForResults(2));
    ASSERT_TRUE(rdwr->WriteRegister(5, 0x11, 0, 2, on, 1));   // never echoed
    for (const uint8_t* value : {on, off}) {
        // Long enough for the pauses to reach their longest.
        PumpUntil(rdwr.get(), [] { return false; }, 0.3);
        const size_t before = results.size();
        const auto t = std::chrono::steady_clock::now();
        ASSERT_TRUE(rdwr->WriteRegister(6, 0x11, 0, 2, value, 1));
        ASSERT_TRUE(WaitForResults(before + 1, 5));
        EXPECT_LT(SecondsSince(t), 2.0);
        EXPECT_EQ(results.back().GetExtraLong(), 6);
        EXPECT_EQ(results.back().GetInt(), kWriteEqual);
    }
    EXPECT_EQ(device.Writes().back(), (Bytes{6, 0x11, 0, 2, 0}));
}

// The daemon ends while a write waits for its echo and another is queued behind it: both are
// told unconfirmed at once, not lost, and the unit is shown offline.
TEST_F(RdWrFixture, WritesHeldWhenTheDaemonGoesAreToldUnconfirmed) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5}, Silent);
    ASSERT_TRUE(device.Ready());
    StartController(daemon.file.login);
    const uint8_t one[] = {1}, two[] = {2};
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, one, 1));
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, two, 1));
    ASSERT_TRUE(device.WaitWrites(1));
    const uint64_t start = clock.NowMs();
    ASSERT_EQ(kill(daemon.process.Pid(), SIGKILL), 0);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_LT(clock.NowMs() - start, 3000u);   // before any resend was due
    for (const wxThreadEvent& r : results) {
        EXPECT_EQ(r.GetInt(), kWriteTimedOut);
        EXPECT_EQ(r.GetExtraLong(), 5);
    }
    EXPECT_TRUE(Disconnected(5));
}

// A unit the supervision took offline before its write gave up is not lost a second time: one
// loss logged, its count of good heartbeats back not started again.
TEST_F(RdWrFixture, AWriteEndingForAUnitAlreadyOfflineLosesItNoMore) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5}, [](const Bytes& w, int) {
        return std::vector<Echo>{{5, {w[1], w[2], w[3], uint8_t(w[4] + 1)}}};
    });
    ASSERT_TRUE(device.Ready());
    CDeviceNode* node = devices.FindNode(5);
    node->SetConnected(false);
    node->SetHeartbeats(3);
    StartController(daemon.file.login);
    const uint8_t value[] = {1};
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, value, 1));
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_EQ(results[0].GetInt(), kWriteDifferent);
    EXPECT_EQ(log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
    EXPECT_EQ(node->GetHeartbeats(), 3);
}

TEST_F(RdWrFixture, ResultForANodeNoLongerListedIsIgnored) {
    FakeDevice device(daemon.Port(), daemon.file.login, {9}, [](const Bytes& w, int) {
        return std::vector<Echo>{{9, {w[1], w[2], w[3], uint8_t(w[4] + 1)}}};
    });
    StartController(daemon.file.login);
    const uint8_t value[] = {1};
    ASSERT_TRUE(rdwr->WriteRegister(9, 0, 0, 3, value, 1));
    ASSERT_TRUE(WaitForResults(1));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].GetInt(), kWriteDifferent);
    EXPECT_EQ(log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
    EXPECT_FALSE(Disconnected(5));
    EXPECT_FALSE(Disconnected(6));
}

TEST_F(RdWrFixture, ValueSizesOutsideOneToFourSendNothing) {
    FakeDevice device(daemon.Port(), daemon.file.login, {5});
    StartController(daemon.file.login);
    const uint8_t value[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(rdwr->WriteRegister(5, 0, 0, 3, value, 0));
    EXPECT_FALSE(rdwr->WriteRegister(5, 0, 0, 3, value, 5));
    ASSERT_TRUE(rdwr->WriteRegister(5, 0, 0, 3, value, 4));
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_EQ(device.Writes(), (std::vector<Bytes>{{5, 0, 0, 3, 1, 2, 3, 4}}));
}

TEST_F(RdWrFixture, AWorkerThatFailedToLogInRefusesAtOnceWithALogLine) {
    DaemonLogin wrong = daemon.file.login;
    wrong.password = "not" + wrong.password;
    StartController(wrong);
    ASSERT_TRUE(PumpUntil(rdwr.get(), [&] { return rdwr->m_controlObject.m_error.load() == -1; }, 10));
    const auto t = std::chrono::steady_clock::now();
    const uint8_t value[] = {1};
    EXPECT_FALSE(rdwr->WriteRegister(5, 0, 0, 3, value, 1));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count(), 0.5);
    EXPECT_EQ(log.Count("ID5 - ERROR :ctrlRdWr::WriteRegister: register worker not running"), 1);
    // No result, so no disconnect either.
    Pump();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(Disconnected(5));
}

}  // namespace
