// SPDX-License-Identifier: MIT
// The register controller against the real daemon and a fake device: what reaches the
// device, how echoes are judged, and what a bad or missing echo does to the node.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include "comm/commevents.h"
#include "comm/ctrlrdwr.h"
#include "comm/vscp.h"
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
        rdwr->m_controlObject.ConnectTo({"localhost", daemon.Port(), login}, RegisterWorkerFilter(), &clock);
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
        return n && n->GetTicks() == 10 && n->GetHeartbeats() == 0;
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
        // Told once the resend is answered so too.
        {"first byte differs", [](const Bytes&, int) { return std::vector<Echo>{{5, {1, 2, 7, 0x13, 0x34}}}; },
         kWriteDifferent, "", 2},
        // The first may be another writer's: the write's own echo behind it decides.
        {"another value first, then the write's", [](const Bytes& w, int) {
             return std::vector<Echo>{{5, {1, 2, 7, 0x13, 0x34}}, {5, {1, 2, 7, w[4], w[5]}}};
         },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 1},
        {"others first", [](const Bytes& w, int) {
             return std::vector<Echo>{{6, {1, 2, 7, 0x13}}, {5, {1, 2, 8, 0x13}}, {5, {1, 3, 7, 0x13}},
                                      {5, {0, 2, 7, 0x13}}, {5, {1, 2, 7, w[4], w[5]}}};
         },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 1},
        {"echo of the resend only", [](const Bytes& w, int n) { return n == 1 ? Silent(w, n) : FaithfulEcho(w, n); },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 2},
        // Two writers of one value at the same moment, their echoes after the resend.
        {"one other value twice at once after the resend, then the write's", [](const Bytes& w, int n) {
             return n == 1 ? Silent(w, n)
                           : std::vector<Echo>{{5, {1, 2, 7, 0x13}}, {5, {1, 2, 7, 0x13}}, {5, {1, 2, 7, w[4], w[5]}}};
         },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 2},
        // Both sends answered at once with the value the unit keeps: told at the give-up.
        {"one other value twice at once after the resend, and nothing more", [](const Bytes& w, int n) {
             return n == 1 ? Silent(w, n) : std::vector<Echo>{{5, {1, 2, 7, 0x13}}, {5, {1, 2, 7, 0x13}}};
         },
         kWriteDifferent, "", 2},
        // Another client's write of another value, resent as this program resends: its echoes
        // come once before the resend and again after it, a send apart, as a refusal's would.
        {"another client's value before and after the resend, then the write's", [](const Bytes& w, int n) {
             std::vector<Echo> e = {{0, {5, 1, 2, 7, 0x13}, kTypeRegisterWrite}, {5, {1, 2, 7, 0x13}}};
             if (n == 2) e.push_back({5, {1, 2, 7, w[4], w[5]}});
             return e;
         },
         kWriteEqual, "0x01,0x02,0x07,0x12,0x34", 2},
        // Written once, its value echoed for the write and the resend too: the unit keeps it.
        {"another client's value, echoed once more than it was written", [](const Bytes&, int n) {
             return n == 1 ? std::vector<Echo>{{0, {5, 1, 2, 7, 0x13}, kTypeRegisterWrite}, {5, {1, 2, 7, 0x13}},
                                               {5, {1, 2, 7, 0x13}}}
                           : std::vector<Echo>{{5, {1, 2, 7, 0x13}}};
         },
         kWriteDifferent, "", 2},
        {"two other values after the resend, and nothing more", [](const Bytes& w, int n) {
             return n == 1 ? Silent(w, n) : std::vector<Echo>{{5, {1, 2, 7, 0x13}}, {5, {1, 2, 7, 0x14}}};
         },
         kWriteTimedOut, "", 2},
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

// ---------------------------------------------------------------- echoes that answer nothing

// A client of its own on the daemon: writes as another program would and watches the echoes
// every client gets.
class OtherClient {
public:
    OtherClient(uint16_t port, const DaemonLogin& login) {
        m_ok = m_client.Open("localhost", port, login.user, login.password) == kVscpLoggedIn;
        VscpEventFilter filter;
        filter.mask_class = 0xFFFF;
        filter.filter_type = kTypeRegisterEcho;
        filter.mask_type = 0xFFFF;
        m_ok = m_ok && m_client.SetFilter(filter) == kVscpOk;
    }
    bool Ok() const { return m_ok; }
    void Write(const Bytes& data) {
        VscpEvent e;
        e.vscp_type = kTypeRegisterWrite;
        SetEventData(&e, data.data(), data.size());
        m_client.SendEvent(&e);
        delete[] e.pdata;
    }
    // Waits until `count` echoes with the first value byte `value` have come, all told.
    bool WaitEchoes(uint8_t value, int count, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_seen[value] < count) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (!m_client.DataAvailable()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            VscpEvent in;
            if (m_client.ReceiveEvent(&in) == kVscpOk && in.vscp_type == kTypeRegisterEcho && in.sizeData >= 4)
                ++m_seen[in.pdata[3]];
            delete[] in.pdata;
        }
        return true;
    }

private:
    VscpTcpIf m_client;
    bool m_ok = false;
    std::map<uint8_t, int> m_seen;
};

// The real simulator playing unit 5 (or the units `first` to `last`), the register controller on
// `clock`; writes go to page 1 register 3 (two bytes, judged by the first).
struct EchoRig {
    ScratchLog log;
    Daemon daemon;
    std::unique_ptr<SimulatorProcess> sim;
    std::unique_ptr<OtherClient> other;
    DeviceNodeTable devices;
    UnitWrites writes;
    std::vector<wxThreadEvent> results;
    std::vector<uint64_t> resultMs;   // on `clock`, as each result was handled
    std::unique_ptr<ctrlRdWr> rdwr;
    ScaledClock& clock;
    int first, last;

    explicit EchoRig(ScaledClock& on, int firstUnit = 5, int lastUnit = 5) : clock(on), first(firstUnit), last(lastUnit) {}
    // Empty when all is up, else what is not.
    std::string Start() {
        InitSockets();
        if (daemon.Port() == 0) return "no daemon";
        const std::string units = first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
        sim = std::make_unique<SimulatorProcess>(daemon.Port(), daemon.file.Path(), std::vector<std::string>{units + ":0"});
        if (!sim->WaitFor("connected to")) return "no simulator: " + sim->Output();
        other = std::make_unique<OtherClient>(daemon.Port(), daemon.file.login);
        if (!other->Ok()) return "no second client";
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        for (int id = first; id <= last; ++id) {
            devices.InsertNode(nullptr, id, true, false, false, 0);
            devices.FindNode(id)->SetConnected(true);
        }
        rdwr = std::make_unique<ctrlRdWr>(writes, &devices);
        controlobject& c = rdwr->m_controlObject;
        c.ConnectTo({"localhost", daemon.Port(), daemon.file.login}, RegisterWorkerFilter(), &clock);
        rdwr->Bind(EVT_REGISTER_WRITE_RESULT, [this](wxThreadEvent& e) {
            results.push_back(e);
            resultMs.push_back(clock.NowMs());
            e.Skip();
        });
        if (rdwr->m_threadRdWr.Start() != ThreadHolder::kStarted || !c.WaitLoggedIn(10000)) return "no worker";
        return {};
    }
    // The unit answers `ms` of the controller's clock late.
    bool Delay(unsigned ms) {
        const unsigned real = ms / clock.Scale();
        return sim->Command("delay 5 " + std::to_string(real)) && sim->Command("list") &&
               (real == 0 || sim->WaitFor("answers after " + std::to_string(real) + " ms"));
    }
    bool Write(uint8_t value, int unit = 5) {
        const uint8_t bytes[] = {value, 0};
        return rdwr->WriteRegister(unit, 0, 1, 3, bytes, 2);
    }
    bool WaitResults(size_t n) {
        return PumpUntil(rdwr.get(), [&] { return results.size() >= n; }, 60);
    }
    // Delivers the controllers' events until `done`, reading what the simulator logs meanwhile:
    // a full pipe would stall it.
    bool PumpReading(const std::function<bool()>& done, double seconds) {
        return PumpUntil(rdwr.get(), [&] {
            sim->Poll(0);
            return done();
        }, seconds);
    }
    bool Online() { return devices.FindNode(5)->IsConnected(); }
};

struct EchoCase {
    const char* name;
    // What happens before the program's writes; false when it could not be made.
    std::function<bool(EchoRig&)> before;
    std::vector<uint8_t> writes;   // first value bytes, written in a row
    std::vector<int> results;
    bool online;                   // the unit afterwards (false: left to the supervision to take offline)
    unsigned scale = 5;            // the controller's clock runs this much faster
    unsigned quietMs = 0;          // of that clock, between `before` and the writes
    std::vector<uint8_t> holds = {};   // what the unit holds after each write; empty: as written
    unsigned withinMs = 0;         // of that clock, for the last write's result after the one before
                                   // (or the first write); 0: any time
};

void RunEchoCase(const EchoCase& k, unsigned scale) {
    SCOPED_TRACE(k.name);
    ScaledClock clock(scale);
    EchoRig rig(clock);
    const std::string failed = rig.Start();
    ASSERT_EQ(failed, "");
    ASSERT_TRUE(k.before(rig));
    PumpUntil(rig.rdwr.get(), [] { return false; }, double(k.quietMs) / 1000 / scale);
    const size_t before = rig.results.size();
    const int lost = rig.log.Count("OnWriteRegEvent::AutoDisconnect");
    CDeviceNode* node = rig.devices.FindNode(5);
    node->SetTicks(0);   // what `before` left (a write given up) is not the case's
    const uint64_t start = rig.clock.NowMs();
    for (uint8_t v : k.writes) ASSERT_TRUE(rig.Write(v));
    ASSERT_TRUE(rig.WaitResults(before + k.writes.size()));
    if (k.withinMs) {
        const uint64_t from = rig.results.size() - before > 1 ? rig.resultMs[rig.resultMs.size() - 2] : start;
        EXPECT_LT(rig.resultMs.back() - from, k.withinMs);
    }
    std::vector<int> got;
    for (size_t i = before; i < rig.results.size(); ++i) got.push_back(rig.results[i].GetInt());
    EXPECT_EQ(got, k.results);
    // A unit lost to a wrong echo stays connected for the heartbeat supervision's next tick,
    // which takes it offline: its heartbeats are cleared and its ticks run out.
    EXPECT_TRUE(rig.Online());
    EXPECT_EQ(node->GetTicks() == 10, !k.online) << "left to the supervision";
    EXPECT_EQ(rig.log.Count("OnWriteRegEvent::AutoDisconnect") - lost, k.online ? 0 : 1);
    // The unit took every write, and holds the last.
    for (size_t i = 0; i < k.writes.size(); ++i) {
        const uint8_t v = k.writes[i];
        char held[64];
        std::snprintf(held, sizeof held, "node 5: write page 1 register 3: %02X 00, holds %02X 00", v,
                      k.holds.empty() ? v : k.holds[i]);
        EXPECT_GE(rig.sim->Count(held), 1) << rig.sim->Output();
    }
    rig.rdwr.reset();
}

bool AnswersFiveSecondsLate(EchoRig& rig) { return rig.Delay(5000); }

const EchoCase kEchoCases[] = {
    // The first write is resent at 4 s and answered at 5 and 9 s; the second, sent at 5 s,
    // sees the 9-s echo of the first's resend.
    {"answers 5 s late, two writes in a row", AnswersFiveSecondsLate, {5, 6}, {kWriteEqual, kWriteEqual}, true},
    {"answers 5 s late, back to the first value", AnswersFiveSecondsLate, {5, 6, 5},
     {kWriteEqual, kWriteEqual, kWriteEqual}, true},
    // Its echo reaches the program while it has no write in flight, and waits at the daemon.
    {"another client wrote the register just before",
     [](EchoRig& rig) {
         rig.other->Write({5, 0, 1, 3, 9, 0});
         return rig.other->WaitEchoes(9, 1);
     },
     {5}, {kWriteEqual}, true},
    {"answers 5 s late, another client wrote the register before",
     [](EchoRig& rig) {
         if (!rig.Delay(5000)) return false;
         rig.other->Write({5, 0, 1, 3, 9, 0});
         return rig.other->WaitEchoes(9, 1);
     },
     {5, 6}, {kWriteEqual, kWriteEqual}, true},
    // A write given up (the unit answers 15 s late), its two echoes left at the daemon; the
    // unit is back, and written again a minute later.
    {"echoes of a write given up a minute before",
     [](EchoRig& rig) {
         if (!rig.Delay(15000) || !rig.Write(4) || !rig.WaitResults(1) || rig.results[0].GetInt() != kWriteTimedOut)
             return false;
         if (!rig.other->WaitEchoes(4, 2) || !rig.Delay(0)) return false;
         rig.devices.FindNode(5)->SetConnected(true);
         return true;
     },
     {6}, {kWriteEqual}, true, 10, 60000},
    // Another client writes the register 50 ms before the program, to a unit 300 ms late: its
    // echo comes first, and the program's own behind it.
    {"another client wrote the register 50 ms before, the unit 300 ms late",
     [](EchoRig& rig) {
         if (!rig.Delay(300)) return false;
         rig.other->Write({5, 0, 1, 3, 9, 0});
         return true;
     },
     {5}, {kWriteEqual}, true, 1, 50},
    // The same with a unit 5 s late: the other client's echo comes after the resend.
    {"another client wrote the register just before, the unit 5 s late",
     [](EchoRig& rig) {
         if (!rig.Delay(5000)) return false;
         rig.other->Write({5, 0, 1, 3, 9, 0});
         return true;
     },
     {5}, {kWriteEqual}, true, 5, 50},
    // A unit that holds another value than the program sent is told once the resend is
    // answered so too.
    {"the unit echoes another value",
     [](EchoRig& rig) { return rig.sim->Command("echo 5 corrupt") && rig.sim->Command("list") &&
                               rig.sim->WaitFor("corrupts echoes"); },
     {5}, {kWriteDifferent}, false, 2, 0, {}, 5000},
    // Also when what it holds is a value the program sent it just before.
    {"the unit keeps a write to the value written before",
     [](EchoRig& rig) { return rig.sim->Command("clamp 5 10") && rig.sim->Command("list") &&
                               rig.sim->WaitFor("keeps written values to 10"); },
     {10, 20}, {kWriteEqual, kWriteDifferent}, false, 2, 0, {10, 10}, 5000},
};

TEST(RdWrEchoes, AnEchoEndsOnlyAWriteItCanAnswer) {
    for (const EchoCase& k : kEchoCases) RunEchoCase(k, k.scale);
}

// The first case on the wall clock: a unit really 5 s late.
TEST(RdWrEchoes, AUnitFiveSecondsLateOnTheWallClockKeepsBothWritesAndStaysOnline) {
    RunEchoCase(kEchoCases[0], 1);
}

// Another program's register controller on the same daemon: it writes, resends and judges
// its echoes as this one does. It holds no units, so its verdicts take none offline here.
struct OtherProgram {
    DeviceNodeTable devices;
    UnitWrites writes;
    std::unique_ptr<ctrlRdWr> rdwr;
    std::vector<int> results;

    bool Start(uint16_t port, const DaemonLogin& login, CommClock& clock) {
        rdwr = std::make_unique<ctrlRdWr>(writes, &devices);
        controlobject& c = rdwr->m_controlObject;
        c.ConnectTo({"localhost", port, login}, RegisterWorkerFilter(), &clock);
        rdwr->Bind(EVT_REGISTER_WRITE_RESULT, [this](wxThreadEvent& e) {
            results.push_back(e.GetInt());
            e.Skip();
        });
        return rdwr->m_threadRdWr.Start() == ThreadHolder::kStarted && c.WaitLoggedIn(10000);
    }
    bool Write(uint8_t value, int unit) {
        const uint8_t bytes[] = {value, 0};
        return rdwr->WriteRegister(unit, 0, 1, 3, bytes, 2);
    }
};

// Other control computers write the register before the program, to units answering `lateMs`
// late. Some write it just before, once each (the unit has taken theirs first). Another program,
// which resends as this one does, writes it half a second to 8 s before (nearer, its resend and
// the program's could reach the unit either way round): the program's own value, which
// the program writes and then the next (a fader moving on), or another value. Their echoes come
// before the program's resend, between it and the unit's own echo, or after both, those of the
// other program's send and resend a send apart, as a refusal's. The daemon routes every
// client's write to every other, so they are known for theirs. A healthy unit ends equal on
// every write, holds the program's last value and stays online. A unit that keeps written
// values to 4 answers every send with 4, a value nobody wrote, and is told different by the
// answer to the program's resend (sent at 4 s): before 4 s, its lateness and a second, well
// before the give-up at 11 s; with writers that send but once, not before that answer either.
TEST(RdWrEchoes, OtherWritersJustBeforeDropNoHealthyUnitAndHideNoRefusal) {
    struct Other {
        uint8_t value;
        int atMs;   // of the controllers' clock, from the program's first write
    };
    struct Case {
        std::vector<Other> others;     // by clients of their own at 0, or by the other program
        bool resends;                  // written by the other program
        unsigned lateMs;
        bool keeps;
        std::vector<uint8_t> writes;   // the program's, in a row
        int unit;
    };
    constexpr uint8_t kWritten = 5, kNext = 6, kOtherValue = 9, kKept = 4;
    std::vector<Case> cases;
    auto add = [&](std::vector<Other> others, bool resends, unsigned late, bool keeps, std::vector<uint8_t> writes) {
        cases.push_back({std::move(others), resends, late, keeps, std::move(writes), int(cases.size()) + 1});
    };
    const std::vector<std::vector<uint8_t>> writers = {{9}, {9, 7}, {9, 9}, {9, 7, 3}};   // one client each
    for (bool keeps : {false, true})
        for (const auto& values : writers)
            for (unsigned late : {300u, 3500u, 4500u, 6000u}) {
                std::vector<Other> others;
                for (uint8_t v : values) others.push_back({v, 0});
                add(others, false, late, keeps, {kWritten});
            }
    for (unsigned late : {4500u, 6000u})
        for (int at = -500; at >= -8000; at -= 250) {
            add({{kWritten, at}}, true, late, false, {kWritten, kNext});
            add({{kOtherValue, at}}, true, late, false, {kWritten});
        }
    // Refusing units, the other program writing at offsets its echoes dropped healthy ones at.
    const struct {
        unsigned late;
        uint8_t value;
        int at;
    } refusals[] = {{4500, kWritten, -750},     {4500, kWritten, -1500},    {4500, kWritten, -2000},
                    {4500, kOtherValue, -4250}, {4500, kOtherValue, -4500}, {6000, kWritten, -2000},
                    {6000, kWritten, -6000},    {6000, kOtherValue, -4500}, {6000, kOtherValue, -5250},
                    {6000, kOtherValue, -6000}};
    for (const auto& r : refusals) add({{r.value, r.at}}, true, r.late, true, {kWritten});

    // All side by side, on units of their own.
    constexpr unsigned kScale = 2;
    constexpr uint64_t kResendMs = (RDWRWorkerThread::kResendSeconds + 1) * 1000;
    constexpr uint64_t kSlackMs = 1000;   // of the controller's clock: polls, the daemon's routing, a busy machine
    ScaledClock clock(kScale);
    EchoRig rig(clock, 1, int(cases.size()));
    ASSERT_EQ(rig.Start(), "");
    std::vector<std::unique_ptr<OtherClient>> clients;
    for (size_t i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<OtherClient>(rig.daemon.Port(), rig.daemon.file.login));
        ASSERT_TRUE(clients.back()->Ok());
    }
    OtherProgram other;
    ASSERT_TRUE(other.Start(rig.daemon.Port(), rig.daemon.file.login, clock));
    for (const Case& k : cases) {
        const std::string unit = std::to_string(k.unit);
        ASSERT_TRUE(rig.sim->Command("delay " + unit + " " + std::to_string(k.lateMs / kScale)));
        if (k.keeps) {
            ASSERT_TRUE(rig.sim->Command("clamp " + unit + " " + std::to_string(kKept)));
        }
    }
    // Commands are taken in order: the last unit's line tells all are set.
    const Case& lastCase = cases.back();
    ASSERT_TRUE(lastCase.keeps);
    ASSERT_TRUE(rig.sim->Command("list"));
    ASSERT_TRUE(rig.sim->WaitFor("answers after " + std::to_string(lastCase.lateMs / kScale) +
                                 " ms, keeps written values to " + std::to_string(kKept)));

    // The other program's writes, earliest first, then those just before the program's.
    std::vector<const Case*> early;
    for (const Case& k : cases)
        if (k.resends) early.push_back(&k);
    std::stable_sort(early.begin(), early.end(),
                     [](const Case* a, const Case* b) { return a->others[0].atMs < b->others[0].atMs; });
    const uint64_t first = clock.NowMs() + uint64_t(early.empty() ? 0 : -early.front()->others[0].atMs) + 200;
    for (const Case* k : early) {
        const uint64_t at = first + uint64_t(int64_t(k->others[0].atMs));
        ASSERT_TRUE(rig.PumpReading([&] { return clock.NowMs() >= at; }, 30));
        ASSERT_TRUE(other.Write(k->others[0].value, k->unit));
    }
    ASSERT_TRUE(rig.PumpReading([&] { return clock.NowMs() >= first; }, 30));
    const std::string taken = "write page 1 register 3: ";
    for (const Case& k : cases)
        if (!k.resends)
            for (size_t i = 0; i < k.others.size(); ++i) clients[i]->Write({uint8_t(k.unit), 0, 1, 3, k.others[i].value, 0});
    ASSERT_TRUE(PumpUntil(rig.rdwr.get(), [&] {
        const std::string output = rig.sim->Output();
        for (const Case& k : cases) {
            if (k.resends) continue;
            const std::string line = "node " + std::to_string(k.unit) + ": " + taken;
            size_t n = 0;
            for (size_t at = 0; (at = output.find(line, at)) != std::string::npos; at += line.size()) ++n;
            if (n < k.others.size()) return false;
        }
        return true;
    }, 20)) << rig.sim->Output();
    const uint64_t start = clock.NowMs();
    size_t expected = 0;
    for (const Case& k : cases)
        for (uint8_t v : k.writes) {
            ASSERT_TRUE(rig.Write(v, k.unit));
            ++expected;
        }
    ASSERT_TRUE(rig.PumpReading([&] { return rig.results.size() >= expected; }, 60));

    std::map<int, std::vector<size_t>> resultsOf;   // by unit
    for (size_t i = 0; i < rig.results.size(); ++i) resultsOf[int(rig.results[i].GetExtraLong())].push_back(i);
    for (const Case& k : cases) {
        std::string name;
        if (k.resends) {
            name = "another program writes " + std::to_string(k.others[0].value) + " at " +
                   std::to_string(k.others[0].atMs) + " ms";
        } else {
            name = std::to_string(k.others.size()) + " other writers (";
            for (const Other& o : k.others) name += std::to_string(o.value) + " ";
            name.back() = ')';
        }
        name += ", unit " + std::to_string(k.lateMs) + " ms late" + (k.keeps ? ", keeps values to 4" : "");
        SCOPED_TRACE(name);
        const std::vector<size_t>& mine = resultsOf[k.unit];
        ASSERT_EQ(mine.size(), k.writes.size());
        CDeviceNode* node = rig.devices.FindNode(k.unit);
        const std::string unit = std::to_string(k.unit);
        const int lost = rig.log.Count("ID" + unit + " - ERROR :OnWriteRegEvent::AutoDisconnect");
        if (k.keeps) {
            const uint64_t ms = rig.resultMs[mine[0]] - start;
            EXPECT_EQ(rig.results[mine[0]].GetInt(), kWriteDifferent);
            if (!k.resends) {
                EXPECT_GE(ms, kResendMs + k.lateMs) << "told before the unit answered the resend";
            }
            EXPECT_LT(ms, kResendMs + k.lateMs + kSlackMs);
            EXPECT_EQ(lost, 1);
            EXPECT_EQ(node->GetTicks(), 10) << "left to the supervision";
        } else {
            for (size_t i : mine) EXPECT_EQ(rig.results[i].GetInt(), kWriteEqual) << "write " << i;
            EXPECT_EQ(lost, 0);
            EXPECT_NE(node->GetTicks(), 10);
        }
        EXPECT_EQ(rig.writes.Outstanding(k.unit), 0);
        EXPECT_FALSE(node->IsWritePending(0x0001, 3));
        // The program's last write was the last the unit took, before it answered.
        const std::string output = rig.sim->Output();
        const std::string line = "node " + unit + ": " + taken;
        const size_t last = output.rfind(line);
        ASSERT_NE(last, std::string::npos);
        char held[32];
        std::snprintf(held, sizeof held, "%02X 00, holds %02X 00\n", unsigned(k.writes.back()),
                      unsigned(k.keeps ? kKept : k.writes.back()));
        EXPECT_EQ(output.compare(last + line.size(), std::strlen(held), held), 0)
            << output.substr(last, 64);
    }
    EXPECT_EQ(rig.writes.Total(), 0);
    rig.rdwr.reset();
}

// A show: three other engineers at control computers of their own move the faders this
// program moves, on three units of which one answers 4.5 s late; every program resends and
// judges as this one does. Every write of every program ends equal, and no unit is taken
// offline. Its length in minutes of the controllers' clock: ZENDAL_SHOW_MINUTES, 2 unless set
// (a whole show is 15).
TEST(RdWrEchoes, AShowWithThreeOtherWritersDropsNoHealthyUnit) {
    double minutes = 2;
    if (const char* set = std::getenv("ZENDAL_SHOW_MINUTES")) minutes = std::max(0.1, std::atof(set));
    const uint64_t showMs = uint64_t(minutes * 60000);
    constexpr unsigned kScale = 4;
    constexpr int kUnits = 3;
    const unsigned lates[kUnits] = {4500, 300, 0};
    constexpr size_t kPrograms = 4;   // this one first
    ScaledClock clock(kScale);
    EchoRig rig(clock, 1, kUnits);
    ASSERT_EQ(rig.Start(), "");
    for (int unit = 1; unit <= kUnits; ++unit) {
        ASSERT_TRUE(rig.sim->Command("delay " + std::to_string(unit) + " " + std::to_string(lates[unit - 1] / kScale)));
    }
    ASSERT_TRUE(rig.sim->Command("list"));
    for (unsigned late : lates) {
        if (late) {
            ASSERT_TRUE(rig.sim->WaitFor("answers after " + std::to_string(late / kScale) + " ms"));
        }
    }
    std::vector<std::unique_ptr<OtherProgram>> others;
    for (size_t i = 1; i < kPrograms; ++i) {
        others.push_back(std::make_unique<OtherProgram>());
        ASSERT_TRUE(others.back()->Start(rig.daemon.Port(), rig.daemon.file.login, clock));
    }

    // Each engineer now and then moves a fader a few steps, the same show every run.
    struct Move {
        uint64_t atMs;
        size_t program;
        int unit;
        uint8_t value;
    };
    std::vector<Move> show;
    for (size_t p = 0; p < kPrograms; ++p) {
        std::mt19937 random(121 + unsigned(p));
        std::exponential_distribution<double> pause(1.0 / 6000);
        std::uniform_int_distribution<int> unitOf(1, kUnits), from(1, 16), steps(1, 4), gap(100, 300), up(0, 1);
        for (double t = pause(random); t < double(showMs);) {
            const int unit = unitOf(random), n = steps(random), dir = up(random) ? 1 : -1;
            int v = from(random);
            for (int i = 0; i < n; ++i, v += dir, t += gap(random))
                show.push_back({uint64_t(t), p, unit, uint8_t(std::clamp(v, 1, 19))});
            t += pause(random);
        }
    }
    std::stable_sort(show.begin(), show.end(), [](const Move& a, const Move& b) { return a.atMs < b.atMs; });
    std::vector<size_t> written(kPrograms, 0);
    size_t refused = 0, next = 0;
    const uint64_t start = clock.NowMs();
    ASSERT_TRUE(rig.PumpReading([&] {
        for (const uint64_t now = clock.NowMs() - start; next < show.size() && show[next].atMs <= now; ++next) {
            const Move& m = show[next];
            const bool ok = m.program == 0 ? rig.Write(m.value, m.unit) : others[m.program - 1]->Write(m.value, m.unit);
            refused += !ok;
            ++written[m.program];
        }
        return next == show.size();
    }, double(showMs) / 1000 / kScale + 30));
    EXPECT_EQ(refused, 0u);
    ASSERT_TRUE(rig.PumpReading([&] {
        bool all = rig.results.size() >= written[0];
        for (size_t p = 1; p < kPrograms; ++p) all = all && others[p - 1]->results.size() >= written[p];
        return all;
    }, 120));

    std::printf("%.1f minutes, writes by program:", minutes);
    for (size_t n : written) std::printf(" %zu", n);
    std::printf("\n");
    for (size_t i = 0; i < rig.results.size(); ++i) {
        EXPECT_EQ(rig.results[i].GetInt(), kWriteEqual)
            << "write to unit " << rig.results[i].GetExtraLong() << " ended at " << (rig.resultMs[i] - start) << " ms";
    }
    for (size_t p = 1; p < kPrograms; ++p) {
        const std::vector<int>& got = others[p - 1]->results;
        EXPECT_EQ(size_t(std::count(got.begin(), got.end(), kWriteEqual)), got.size()) << "program " << p;
    }
    EXPECT_EQ(rig.log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
    for (int unit = 1; unit <= kUnits; ++unit) EXPECT_NE(rig.devices.FindNode(unit)->GetTicks(), 10) << unit;
    EXPECT_EQ(rig.writes.Total(), 0);
    rig.rdwr.reset();
}

}  // namespace
