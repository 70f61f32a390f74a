// SPDX-License-Identifier: MIT
// The bulk-dump controller and its worker against the real daemon and a small device on it:
// the frames on the wire, blocks put together from reply frames, echo checks, time-out and
// resend, refusals, units served side by side, and what the results do to the device node.
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <memory>
#include <signal.h>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrldump.h"
#include "comm/vscp.h"
#include "tests/comm/dump_rig.h"
#include "tests/support/clock.h"
#include "tests/support/fake_services.h"

using namespace commtest;
using namespace dumprig;

namespace {
constexpr int kNode = 7;
constexpr int kType = 33;

// Gives n consecutive bytes, so a lost, repeated or swapped frame changes the block: Count(3, 100)
// is 100, 101, 102. Values wrap past 255, and n = 0 gives an empty block.
Bytes Count(int n, uint8_t from = 1) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(from + i));
    return b;
}

// Shared rig for the dump tests. A test sets a rule that says how the device answers, starts the
// controller, asks for transfers, then pumps until the ends of transfers have landed in results or
// blocks in the node. What went out is read back from the bus. The bus begins without a rule and
// then answers nothing, which the time-out test relies on.
class DumpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitSockets(); }

    void SetUp() override {
        ASSERT_TRUE(daemon.Port() != 0) << daemon.process.Stderr();
        table.SetMaximum(255);
        node = table.InsertNode(&host, kNode, true, false, false, kType);
        ASSERT_NE(DataOf(node), nullptr);
        bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode});
        ASSERT_TRUE(bus->Ready());
    }

    // Builds the controller on the fixture's table and write tracker, listens for its results and
    // starts the worker. Tests that must measure real time pass another clock; the others run on
    // the fast one.
    void StartController(CommClock* on = nullptr) {
        dump = std::make_unique<ctrlDump>(writes, &table);
        // Notes the end of a transfer: the int is the node, the extra long the command, the string
        // the outcome. The stamp comes from the fixture's fast clock even when the worker runs on
        // another one. Skip() lets the event go on to other handlers; without it this handler
        // would swallow the result.
        dump->Bind(EVT_DUMP_RESULT, [this](wxThreadEvent& e) {
            results.push_back({e.GetInt(), int(e.GetExtraLong()), e.GetString().ToStdString(), clock.NowMs()});
            e.Skip();
        });
        controlobject& c = dump->m_controlObject;
        // Type 42 is the type the device's answers carry in these tests. Requests go out as type
        // 39 for reads and 40 for writes, so the filter keeps them away from the worker.
        c.ConnectTo({"localhost", daemon.Port(), daemon.file.login}, ProtocolTypeFilter(42), on ? on : &clock);
        ASSERT_EQ(dump->m_threadDump.Start(), ThreadHolder::kStarted);
        // The worker is up once its connection took the filter.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Runs on real time, not on the test clock. An error or the deadline also ends the wait
        // without failing the test here; the checks that follow then show it.
        while (c.m_chid == 0 && c.m_error == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The qualified name matters: a plain Pump here would find this member again and call itself
    // without end.
    bool Pump(const std::function<bool()>& done, double seconds = 5) { return dumprig::Pump(done, seconds); }
    // Until `n` transfers have ended.
    bool WaitResults(size_t n, double seconds = 5) { return Pump([&] { return results.size() >= n; }, seconds); }
    // Outcomes for one node in the order they arrived, as command and text, such as "33 TIMEOUT".
    // Comparing the whole list also catches a result too many.
    std::vector<std::string> ResultsOf(int id) {
        std::vector<std::string> out;
        for (const Result& r : results)
            if (r.node == id) out.push_back(std::to_string(r.command) + " " + r.text);
        return out;
    }
    // Commands of the frames sent to one node, in sending order. Byte 0 of a request is the node,
    // byte 1 the command. A write appears once per frame and a resend appears again, so the list
    // shows both order and count.
    std::vector<int> CommandsTo(int id) {
        std::vector<int> commands;
        for (const BusEvent& r : bus->Requests())
            if (r.data[0] == id) commands.push_back(r.data[1]);
        return commands;
    }

    // Compares everything the bus has seen with one write transfer, so the bus must have no
    // earlier requests. The two GUID bytes hold the frame count, high byte first, and are the same
    // in every frame: 3 frames give 0 and 3, 256 frames give 1 and 0.
    void ExpectFrames(const std::vector<Bytes>& data, uint8_t guid3, uint8_t guid4) {
        const auto got = bus->Requests();
        ASSERT_EQ(got.size(), data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(got[i].type, 40) << i;
            EXPECT_EQ(got[i].data, data[i]) << "frame " << i;
            EXPECT_EQ(got[i].guid3, guid3) << i;
            EXPECT_EQ(got[i].guid4, guid4) << i;
        }
    }

    Daemon daemon;
    FastClock clock{20};
    ScratchLog log;
    FakeServices services;
    KeepingFactory factory{kType};
    nodefakes::FakeHost host;
    DeviceNodeTable table;
    // Declared before the controller, as the table is, because the controller is built on both:
    // members are destroyed in reverse order, so the controller goes first.
    UnitWrites writes;
    CDeviceNode* node = nullptr;
    std::unique_ptr<DeviceBus> bus;
    std::unique_ptr<ctrlDump> dump;
    struct Result {
        int node;
        int command;
        std::string text;
        uint64_t atMs;   // on the test clock
    };
    std::vector<Result> results;
};

TEST_F(DumpTest, ReadsCollectFramesOfFiveAndTakeOnlyTheLastFramesShare) {
    struct Case {
        int size;
        int frames;
        bool foreign;   // frames of another node and another command come first
    };
    // A last frame partly used (14 = 5 + 5 + 4), one exactly full, a single byte, and the first
    // case again with foreign frames in front.
    const Case cases[] = {{14, 3, false}, {10, 2, false}, {1, 1, false}, {14, 3, true}};
    StartController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Every frame is full: bytes past the block are 0xEE and must not be taken.
        bus->SetRule([&c](const BusEvent& r, int) {
            std::vector<BusEvent> out;
            if (c.foreign) {
                // One frame has the right command from the wrong node, the other the right node
                // with the wrong command. Matching on just one of the two would put 0xAA or 0xBB
                // into the block.
                out.push_back({0, 42, kNode + 1, {33, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}});
                out.push_back({0, 42, kNode, {34, 0, 0, 0xBB, 0xBB, 0xBB, 0xBB, 0xBB}});
            }
            for (int f = 0; f < c.frames; ++f) {
                BusEvent e{0, 42, kNode, {r.data[1], r.data[2], r.data[3]}};
                // With size 14, frame 2 covers offsets 10 to 14: it carries 11, 12, 13, 14 and
                // then 0xEE, since offset 14 lies past the block.
                for (int i = 0; i < 5; ++i) e.data.push_back(f * 5 + i < c.size ? uint8_t(1 + f * 5 + i) : 0xEE);
                out.push_back(e);
            }
            return out;
        });
        // Without this the wait for "config" below would be met at once by the block of the
        // previous case.
        DataOf(node)->blocks.clear();
        // The bus is kept through the loop and its requests add up, so each case counts from here.
        const size_t before = bus->Requests().size();
        EXPECT_TRUE(dump->ReadConfig(kNode, c.size));
        ASSERT_TRUE(bus->WaitRequests(before + 1));
        const auto requests = bus->Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().type, 39);
        // A read request is node, command, two zero bytes and the size in the last byte.
        EXPECT_EQ(requests.back().data, (Bytes{kNode, 33, 0, 0, uint8_t(c.size)}));
        ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("config") == 1; }));
        EXPECT_EQ(DataOf(node)->blocks["config"], Count(c.size));
    }
    EXPECT_EQ(log.Count("vscpd :start config"), 4);
    EXPECT_EQ(log.Count("vscpd :event config"), 4);
    EXPECT_TRUE(node->IsConnected());
}

TEST_F(DumpTest, ReadResultsReachTheNodeByCommand) {
    // What the device holds, by read command: 33 config, 34 preset, 35 names, 36 factory names, 47
    // utility. Each block starts at another value, so one filed under the wrong name would not
    // compare equal.
    std::map<int, Bytes> blocks = {{33, Count(40)}, {34, Count(23, 100)}, {35, Count(12, 50)}, {36, Count(6, 80)},
                                   {47, Count(9, 200)}};
    bus->SetRule([blocks](const BusEvent& r, int) { return FaithfulDump(blocks, r); });
    StartController();
    EXPECT_TRUE(dump->ReadPreset(kNode, 23));
    EXPECT_TRUE(dump->ReadNameList(kNode, 12));
    EXPECT_TRUE(dump->ReadFactoryNameList(kNode, 6));
    EXPECT_TRUE(dump->ReadUtility(kNode, 9));
    // The four reads were asked for in a row without waiting, and each must end in its own entry.
    // Config is in the map but is not asked for, hence four and not five.
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.size() == 4; }));
    EXPECT_EQ(DataOf(node)->blocks["preset"], blocks[34]);
    EXPECT_EQ(DataOf(node)->blocks["names"], blocks[35]);
    EXPECT_EQ(DataOf(node)->blocks["factory"], blocks[36]);
    EXPECT_EQ(DataOf(node)->blocks["utility"], blocks[47]);
    for (const char* line : {"start preset", "preset", "event preset", "start name list", "name list",
                             "event name list", "start factory name list", "name factory list",
                             "event factory name list", "start utility", "utility", "event utility"})
        EXPECT_EQ(log.Count(std::string("vscpd :") + line), 1) << line;

    // A recall names the location in the request and the size in the GUID.
    DataOf(node)->blocks.clear();
    // The location 0x0102 takes the last two bytes of the request, where a plain read has its
    // size. That is why 23 has to travel in the GUID.
    const size_t before = bus->Requests().size();
    EXPECT_TRUE(dump->RecallPreset(kNode, 0x0102, 23));
    ASSERT_TRUE(bus->WaitRequests(before + 1));
    const BusEvent recall = bus->Requests().back();
    EXPECT_EQ(recall.data, (Bytes{kNode, 37, 0, 1, 2}));
    EXPECT_EQ(recall.guid3, 0);
    EXPECT_EQ(recall.guid4, 23);
    // A recall is answered with the preset block and filed like a preset read. The blocks were
    // cleared above, so the earlier read cannot satisfy this wait.
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("preset") == 1; }));
    EXPECT_EQ(DataOf(node)->blocks["preset"], blocks[34]);
    EXPECT_EQ(log.Count("vscpd :recall preset"), 1);
}

TEST_F(DumpTest, BlockWritesFrameByThreesAndWaitOnlyForTheLastFrame) {
    // The device echoes every frame: the worker must not take the echo of frame 0 for the
    // answer to frame 2.
    bus->SetRule([](const BusEvent& r, int) { return FaithfulDump({}, r); });
    StartController();
    // Seven bytes make three frames of three: B0 to B2, B3 to B5, then B6 with two zeros to fill
    // the last one.
    const Bytes block = {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6};
    EXPECT_TRUE(dump->WriteConfig(kNode, block.data(), 7));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"39 OK"})) << "one result for the transfer";
    // A write frame is node, command, two zero bytes, the frame index and three data bytes. The
    // GUID says three frames in all.
    ExpectFrames({{kNode, 39, 0, 0, 0, 0xB0, 0xB1, 0xB2},
                  {kNode, 39, 0, 0, 1, 0xB3, 0xB4, 0xB5},
                  {kNode, 39, 0, 0, 2, 0xB6, 0, 0}},
                 0, 3);
    EXPECT_EQ(log.Count("vscpd :download config"), 1);
    EXPECT_TRUE(node->IsConnected());
}

TEST_F(DumpTest, WriteFramingOfEachCommand) {
    bus->SetRule([](const BusEvent& r, int) { return FaithfulDump({}, r); });
    StartController();
    struct Case {
        const char* name;
        std::function<bool()> call;
        std::vector<Bytes> frames;
        uint8_t guid3, guid4;
    };
    const Bytes seven = {1, 2, 3, 4, 5, 6, 7};
    // Twelve characters fill exactly four frames when sent alone, as for the device name. With the
    // channel's two four-byte numbers in front there are 20 bytes, so seven frames and one zero at
    // the end.
    const Bytes name = {'S', 't', 'a', 'g', 'e', ' ', 'L', 'e', 'f', 't', ' ', '1'};
    // The entry is unpacked into bit fields before sending. The top two bits of the first word are
    // set to show that they appear in no frame; the second word, 0x2F7, goes low byte first as
    // 0xF7, 0x02.
    const uint32_t entry[2] = {0xD7B0EA9D, 0x2F7};
    // Numbers do not share one byte order: the channel number 0x01020304 goes out as 4, 3, 2, 1
    // and -2 as FE FF FF FF, while the scene number 9 sits in the last byte of a first frame of
    // its own.
    const Case cases[] = {
        {"preset, two-byte index", [&] { return dump->WritePreset(kNode, seven.data(), 7); },
         {{kNode, 40, 0, 0, 0, 1, 2, 3}, {kNode, 40, 0, 0, 1, 4, 5, 6}, {kNode, 40, 0, 0, 2, 7, 0, 0}}, 0, 3},
        {"utility", [&] { return dump->WriteUtility(kNode, seven.data(), 4); },
         {{kNode, 46, 0, 0, 0, 1, 2, 3}, {kNode, 46, 0, 0, 1, 4, 0, 0}}, 0, 2},
        {"ganging", [&] { return dump->WriteGanging(kNode, seven.data(), 3); }, {{kNode, 48, 0, 0, 0, 1, 2, 3}}, 0, 1},
        {"device name, no frame count", [&] { return dump->WriteDeviceName(kNode, name.data()); },
         {{kNode, 41, 0, 0, 0, 'S', 't', 'a'},
          {kNode, 41, 0, 0, 1, 'g', 'e', ' '},
          {kNode, 41, 0, 0, 2, 'L', 'e', 'f'},
          {kNode, 41, 0, 0, 3, 't', ' ', '1'}},
         0, 0},
        {"channel name", [&] { return dump->WriteChannelName(kNode, 0x01020304, -2, name.data()); },
         {{kNode, 43, 0, 0, 0, 4, 3, 2},
          {kNode, 43, 0, 0, 1, 1, 0xFE, 0xFF},
          {kNode, 43, 0, 0, 2, 0xFF, 0xFF, 'S'},
          {kNode, 43, 0, 0, 3, 't', 'a', 'g'},
          {kNode, 43, 0, 0, 4, 'e', ' ', 'L'},
          {kNode, 43, 0, 0, 5, 'e', 'f', 't'},
          {kNode, 43, 0, 0, 6, ' ', '1', 0}},
         0, 7},
        {"scene name", [&] { return dump->WriteSceneName(kNode, 9, name.data()); },
         {{kNode, 44, 0, 0, 0, 0, 0, 9},
          {kNode, 44, 0, 0, 1, 'S', 't', 'a'},
          {kNode, 44, 0, 0, 2, 'g', 'e', ' '},
          {kNode, 44, 0, 0, 3, 'L', 'e', 'f'},
          {kNode, 44, 0, 0, 4, 't', ' ', '1'}},
         0, 5},
        // First word: bits 0-2 = 5, 3-7 = 0x13, 8-13 = 0x2A, 14-21 = 0xC3, 22-29 = 0x5E, 30-31 set.
        {"scene entry", [&] { return dump->WriteSceneEntry(kNode, 0xA1, 0xB2, entry); },
         {{kNode, 45, 0, 0, 0, 0xA1, 0xB2, 0x05}, {kNode, 45, 0, 0, 1, 0x13, 0x2A, 0xC3}, {kNode, 45, 0, 0, 2, 0x5E, 0xF7, 0x02}},
         0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bus starts with no requests, which ExpectFrames needs, as it compares the
        // complete list.
        bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode},
                                          [](const BusEvent& r, int) { return FaithfulDump({}, r); });
        ASSERT_TRUE(bus->Ready());
        // Results add up over the cases, unlike the requests, so the wait is for one more than
        // before.
        const size_t ended = results.size();
        EXPECT_TRUE(c.call());
        ASSERT_TRUE(WaitResults(ended + 1));
        EXPECT_EQ(results.back().text, "OK");
        ExpectFrames(c.frames, c.guid3, c.guid4);
    }
    // A second result for an earlier transfer could slip past the waits in the loop; the total
    // exposes it.
    EXPECT_EQ(results.size(), std::size(cases)) << "one result per transfer, also for frames waited each";
}

TEST_F(DumpTest, StoreSendsTheRecordInWordOrderAndWaitsForEachFrame) {
    bus->SetRule([](const BusEvent& r, int) { return FaithfulDump({}, r); });
    StartController();
    uint8_t record[12];
    // Each byte's value tells its place, which makes the reordering readable in the frames.
    for (int i = 0; i < 12; ++i) record[i] = uint8_t(0x10 + i);   // r0 = 0x10 ... r11 = 0x1B
    EXPECT_TRUE(dump->StorePreset(kNode, 0x0102, record));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"38 OK"}));
    // The location comes first, high byte first, then the record with each group of four reversed:
    // r3 r2 r1 r0, r7 to r4, r11 to r8. That is 14 bytes in frames of three, so the fifth holds
    // two and, unlike a block write, is not filled up. The GUID carries no frame count.
    ExpectFrames({{kNode, 38, 0, 0, 0, 0x01, 0x02, 0x13},
                  {kNode, 38, 0, 0, 1, 0x12, 0x11, 0x10},
                  {kNode, 38, 0, 0, 2, 0x17, 0x16, 0x15},
                  {kNode, 38, 0, 0, 3, 0x14, 0x1B, 0x1A},
                  {kNode, 38, 0, 0, 4, 0x19, 0x18}},
                 0, 0);
    std::vector<std::string> stores;
    // Cuts off whatever the log puts before "vscpd :". The lines number the frames from 1, while
    // the index on the wire starts at 0.
    for (const auto& l : log.Lines())
        if (l.find("store preset") != std::string::npos) stores.push_back(l.substr(l.find("vscpd :")));
    EXPECT_EQ(stores, (std::vector<std::string>{"vscpd :store preset 1", "vscpd :store preset 2",
                                                "vscpd :store preset 3", "vscpd :store preset 4",
                                                "vscpd :store preset 5"}));
}

TEST_F(DumpTest, AWrongEchoStopsTheStoreAndTakesTheNodeOffline) {
    // The second frame comes back changed.
    bus->SetRule([](const BusEvent& r, int index) {
        auto out = FaithfulDump({}, r);
        // The index counts requests from 0, so this spoils the echo of the second store frame.
        // Flipping every bit of the last byte makes it differ whatever its value was.
        if (index == 1) out[0].data.back() ^= 0xFF;
        return out;
    });
    StartController();
    uint8_t record[12] = {};
    EXPECT_TRUE(dump->StorePreset(kNode, 3, record));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"38 ERROR"}));
    // Shows that nothing more comes, so it has to sit out the full 0.2 s.
    EXPECT_FALSE(bus->WaitRequests(3, 0.2)) << "frames after the failed one went out";
    EXPECT_EQ(log.Count("vscpd :store preset 2"), 1);
    EXPECT_EQ(log.Count("vscpd :store preset 3"), 0);
    // The result may be recorded before the node has been changed, so the disconnect is waited for
    // and not checked straight away.
    ASSERT_TRUE(Pump([&] { return !node->IsConnected(); }));
    EXPECT_EQ(log.Count("ERROR :eventThreadMessage::ForceDisconnect"), 1);
}

TEST_F(DumpTest, SilenceGivesTimeoutAfterOneResendAndDisconnects) {
    StartController();
    // Read before the call, so the measured span covers the whole transfer: first request, resend
    // and final give-up, all in test-clock time.
    const uint64_t start = clock.NowMs();
    EXPECT_TRUE(dump->ReadConfig(kNode, 40));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"33 TIMEOUT"}));
    const uint64_t waited = results[0].atMs - start;
    EXPECT_GE(waited, 6000u);
    EXPECT_LT(waited, 7000u);
    const auto requests = bus->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The resend repeats the request byte for byte.
    EXPECT_EQ(requests[0].data, requests[1].data);
    ASSERT_TRUE(Pump([&] { return !node->IsConnected(); }));
    EXPECT_EQ(log.Count("ERROR :eventThreadMessage::ForceDisconnect"), 1);
    EXPECT_TRUE(DataOf(node)->blocks.empty());
}

TEST_F(DumpTest, FramesAfterTheResendStartTheBlockAgain) {
    // The first answer breaks off after one wrong frame; the answer to the resend is whole.
    bus->SetRule([](const BusEvent& r, int index) {
        // Fourteen bytes need three frames. The first answer is cut to one, and its five data
        // bytes, at positions 3 to 7 after the command and index, become 0x99. If the worker kept
        // them, they would show up in the final block.
        std::vector<BusEvent> out = FaithfulDump({{33, Count(14)}}, r);
        if (index == 0) {
            out.resize(1);
            for (int i = 3; i < 8; ++i) out[0].data[size_t(i)] = 0x99;
        }
        return out;
    });
    StartController();
    EXPECT_TRUE(dump->ReadConfig(kNode, 14));
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("config") == 1; }));
    EXPECT_EQ(bus->Requests().size(), 2u);
    EXPECT_EQ(DataOf(node)->blocks["config"], Count(14));
}

TEST_F(DumpTest, LateFramesOfAnEarlierTransferAreNotTaken) {
    bus->SetRule([](const BusEvent& r, int) { return FaithfulDump({{33, Count(10)}, {34, Count(5)}}, r); });
    StartController();
    // Frames of the same node and command that nobody asked for yet, e.g. the rest of a
    // transfer that timed out.
    for (int f = 0; f < 2; ++f) bus->Send({0, 42, kNode, {33, 0, 0, 0x77, 0x77, 0x77, 0x77, 0x77}});
    ASSERT_TRUE(bus->Flush());
    // The daemon hands the worker the bus's frames in order: once a read of another block is
    // answered, the late frames have come in before anything asked for them.
    EXPECT_TRUE(dump->ReadPreset(kNode, 5));
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("preset") == 1; }));
    EXPECT_EQ(DataOf(node)->blocks["preset"], Count(5));
    EXPECT_TRUE(dump->ReadConfig(kNode, 10));
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("config") == 1; }));
    EXPECT_EQ(DataOf(node)->blocks["config"], Count(10));
}

TEST_F(DumpTest, EmptyAndOversizedTransfersSendNothing) {
    bus->SetRule([](const BusEvent& r, int) { return FaithfulDump({{33, Count(5)}}, r); });
    StartController();
    // One byte more than the largest block with a one-byte index. The accepted write below uses
    // the first 768 bytes of it.
    const Bytes big(769, 0x5A);
    // Refusals are timed on the real clock: they must come back at once and not after a transfer's
    // time-out.
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(dump->WriteConfig(kNode, big.data(), 0));
    EXPECT_FALSE(dump->WriteConfig(kNode, nullptr, 10));
    EXPECT_FALSE(dump->ReadConfig(kNode, 0));
    EXPECT_FALSE(dump->RecallPreset(kNode, 1, 0));
    // A one-byte frame index numbers 256 frames: 768 bytes.
    EXPECT_FALSE(dump->WriteConfig(kNode, big.data(), 769));
    EXPECT_FALSE(dump->WriteGanging(kNode, big.data(), 769));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.5);
    EXPECT_FALSE(bus->WaitRequests(1, 0.2));

    EXPECT_TRUE(dump->WriteConfig(kNode, big.data(), 768));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"39 OK"}));
    const auto frames = bus->Requests();
    // 768 bytes in threes are 256 frames, indexed 0 to 255. The count does not fit one byte: 256
    // is 0x0100, so the GUID bytes are 1 and 0.
    ASSERT_EQ(frames.size(), 256u);
    EXPECT_EQ(frames.back().data, (Bytes{kNode, 39, 0, 0, 255, 0x5A, 0x5A, 0x5A}));
    EXPECT_EQ(frames.back().guid3, 1);
    EXPECT_EQ(frames.back().guid4, 0);
}

TEST_F(DumpTest, WideIndexBlocksNeedAFrameCountTheGuidCanCarry) {
    StartController();
    // The frame count travels in two GUID bytes: 65535 frames at most, 196605 bytes. One
    // more frame would count as 0 and no frame would ever be waited for.
    const Bytes huge(196606, 0x11);
    // Runs on another thread so that a call that never returns fails the test instead of hanging
    // it. 196606 bytes would need 65536 frames, one above the limit.
    auto write = std::async(std::launch::async, [&] { return dump->WritePreset(kNode, huge.data(), 196606); });
    const bool returned = write.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    // Stopping the worker gives a stuck call a chance to end; get() below waits for it without a
    // limit.
    if (!returned) dump->m_threadDump.Stop();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(write.get());
    EXPECT_FALSE(bus->WaitRequests(1, 0.2));
}

TEST_F(DumpTest, UnsupportedFirmwareDisconnectsWithTheWarning) {
    factory.firmwareOk = false;
    // From here node means the new unit, so the checks below are about kNode + 1 and not the one
    // from SetUp.
    node = table.InsertNode(&host, kNode + 1, true, false, false, kType);
    bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode + 1},
                                      [](const BusEvent& r, int) { return FaithfulDump({{33, Count(8)}}, r); });
    StartController();
    EXPECT_TRUE(dump->ReadConfig(kNode + 1, 8));
    ASSERT_TRUE(Pump([&] { return !node->IsConnected(); }));
    // The block is still delivered: the firmware check takes the unit offline but does not discard
    // what was read.
    EXPECT_EQ(DataOf(node)->blocks["config"], Count(8));
    EXPECT_EQ(log.Count("ERROR :eventThreadMessage::CheckFrwRelease"), 1);
    // The host shows its own warning window; no message box blocks the receiving loop.
    EXPECT_EQ(host.log.CountOf("ShowFirmwareWarning"), 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DumpTest, ResultsForUnknownNodesAreDropped) {
    // This unit answers on the bus but has no entry in the table. The transfer therefore ends
    // normally, and it is the result that finds no node.
    bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode + 5},
                                      [](const BusEvent& r, int) { return FaithfulDump({{33, Count(8)}}, r); });
    StartController();
    EXPECT_TRUE(dump->ReadConfig(kNode + 5, 8));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_TRUE(node->IsConnected());
    EXPECT_TRUE(DataOf(node)->blocks.empty());
}

TEST_F(DumpTest, WithoutAWorkerNothingWaits) {
    // Built but never started, so there is no worker to take a transfer. Reads, stores and block
    // writes must all refuse immediately.
    dump = std::make_unique<ctrlDump>(writes, &table);
    const auto t0 = std::chrono::steady_clock::now();
    const uint8_t name[12] = {};
    EXPECT_FALSE(dump->ReadConfig(kNode, 40));
    EXPECT_FALSE(dump->StorePreset(kNode, 1, name));
    EXPECT_FALSE(dump->WriteConfig(kNode, name, 12));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.5);
    EXPECT_FALSE(bus->WaitRequests(1, 0.1));
}

// ---------------------------------------------------------------- units side by side

// Unit kNode says nothing; kOther answers as a device does.
class SideBySideTest : public DumpTest {
protected:
    static constexpr int kOther = kNode + 1;
    // Adds the second unit to the table and replaces the bus with one that serves both addresses.
    // The base bus listened for kNode alone.
    void SetUp() override {
        DumpTest::SetUp();
        other = table.InsertNode(&host, kOther, true, false, false, kType);
        const std::map<int, Bytes> blocks = {{33, Count(10)}, {34, Count(23, 100)}};
        bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode, kOther},
                                          [blocks](const BusEvent& r, int) {
                                              // An empty list means no answer. kNode stays silent
                                              // to resends too, so its transfers can end only by
                                              // give-up or by a lost connection.
                                              return r.data[0] == kOther ? FaithfulDump(blocks, r)
                                                                         : std::vector<BusEvent>{};
                                          });
        ASSERT_TRUE(bus->Ready());
    }
    CDeviceNode* other = nullptr;
};

// On the wall clock: the healthy unit's transfers end well before the silent one's 5-s
// give-up, and the silent unit's next transfer waits for its own first one.
TEST_F(SideBySideTest, ASilentUnitHoldsUpOnlyItsOwnTransfers) {
    StartController(&SystemCommClock());
    EXPECT_TRUE(dump->ReadConfig(kNode, 10));
    // Makes sure the silent unit's read is already out and waiting before the healthy unit is
    // asked for anything; otherwise the test could pass by lucky order.
    ASSERT_TRUE(bus->WaitRequests(1));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(dump->ReadPreset(kNode, 23));
    EXPECT_TRUE(dump->RecallPreset(kOther, 3, 23));
    EXPECT_TRUE(dump->ReadConfig(kOther, 10));
    EXPECT_LT(SecondsSince(t0), 0.5) << "a call waited for its transfer";
    // Well inside the silent unit's 5-s give-up, also on a busy machine.
    ASSERT_TRUE(WaitResults(2, 3));
    EXPECT_LT(SecondsSince(t0), 3.0) << "the healthy unit waited for the silent one";
    EXPECT_EQ(ResultsOf(kOther), (std::vector<std::string>{"37 OK", "33 OK"}));
    EXPECT_TRUE(ResultsOf(kNode).empty());
    EXPECT_EQ(DataOf(other)->blocks["preset"], Count(23, 100));
    EXPECT_EQ(DataOf(other)->blocks["config"], Count(10));
    // The preset read, command 34, was accepted but must still be held. A 34 here would mean two
    // transfers open on one unit.
    EXPECT_EQ(CommandsTo(kNode), (std::vector<int>{33})) << "the silent unit's next transfer overtook its first";
}

// A unit's transfers go in the order asked; its failure ends those behind it unsent, with one
// result each, and touches no other unit's.
TEST_F(SideBySideTest, AFailureEndsWhatWaitsBehindItAsNotSentAndOnlyForItsUnit) {
    StartController();
    const uint8_t record[12] = {};
    const Bytes block = {1, 2, 3, 4, 5, 6, 7};
    // Three transfers for each unit, the silent one's first. If the units shared one queue,
    // kNode's time-out would come before any result of kOther.
    EXPECT_TRUE(dump->ReadConfig(kNode, 10));
    EXPECT_TRUE(dump->StorePreset(kNode, 2, record));
    EXPECT_TRUE(dump->ReadPreset(kNode, 23));
    EXPECT_TRUE(dump->WriteConfig(kOther, block.data(), 7));
    EXPECT_TRUE(dump->StorePreset(kOther, 2, record));
    EXPECT_TRUE(dump->ReadPreset(kOther, 23));
    ASSERT_TRUE(WaitResults(6, 10));
    EXPECT_EQ(ResultsOf(kOther), (std::vector<std::string>{"39 OK", "38 OK", "34 OK"}));
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"33 TIMEOUT", "38 NOT SENT", "34 NOT SENT"}));
    // Results 0 to 2 must be the healthy unit's three, which puts the silent unit's first at
    // position 3.
    EXPECT_EQ(results[3].node, kNode) << "the healthy unit's transfers waited for the silent one's give-up";
    EXPECT_EQ(CommandsTo(kNode), (std::vector<int>{33, 33})) << "sent, resent, and nothing behind it";
    // Seven bytes make three write frames, a store makes five, and the read is a single request.
    EXPECT_EQ(CommandsTo(kOther), (std::vector<int>{39, 39, 39, 38, 38, 38, 38, 38, 34}));
    ASSERT_TRUE(Pump([&] { return !node->IsConnected(); }));
    EXPECT_EQ(log.Count("ERROR :eventThreadMessage::ForceDisconnect"), 1)
        << "once for the failure, not again for what it left unsent";
    EXPECT_TRUE(other->IsConnected());
    EXPECT_EQ(DataOf(other)->blocks["preset"], Count(23, 100));
}

TEST_F(SideBySideTest, ADaemonLossEndsEveryHeldTransferAtOnce) {
    StartController();
    EXPECT_TRUE(dump->ReadConfig(kNode, 10));
    EXPECT_TRUE(dump->ReadPreset(kNode, 23));
    // Now the first read is on the wire and the second is held behind it, so the loss meets one
    // transfer of each kind.
    ASSERT_TRUE(bus->WaitRequests(1));
    const uint64_t start = clock.NowMs();
    // SIGKILL cannot be caught, so the daemon gets no chance to say goodbye and the worker must
    // notice the broken connection itself.
    kill(daemon.process.Pid(), SIGKILL);
    ASSERT_GE(daemon.process.WaitExit(5), 0);
    ASSERT_TRUE(WaitResults(2));
    // Here the held transfer also ends as TIMEOUT, although it never went out. NOT SENT is what
    // follows a failure of the unit itself.
    EXPECT_EQ(ResultsOf(kNode), (std::vector<std::string>{"33 TIMEOUT", "34 TIMEOUT"}));
    // A silent unit takes at least 6000 ms of test time to give up, so an end below 3000 ms must
    // come from the loss.
    EXPECT_LT(results.back().atMs - start, 3000u) << "ended by the give-up, not by the loss";
    EXPECT_FALSE(dump->ReadConfig(kOther, 10)) << "queued to a worker that is gone";
    // The refused call returned false and must not produce a result as well.
    EXPECT_FALSE(WaitResults(3, 0.2));
}

// A unit's dump goes out after its own register writes have ended; another unit's is not held.
TEST_F(SideBySideTest, ATransferWaitsForItsOwnUnitsRegisterWritesOnly) {
    StartController(&SystemCommClock());
    // Marks register writes as running on kNode. The controller was built on this same object and
    // holds kNode's dump until the matching End.
    writes.Begin(kNode);
    EXPECT_TRUE(dump->ReadConfig(kNode, 10));
    EXPECT_TRUE(dump->ReadConfig(kOther, 10));
    ASSERT_TRUE(WaitResults(1));
    EXPECT_EQ(ResultsOf(kOther), (std::vector<std::string>{"33 OK"}));
    // The one request so far is kOther's, so a second one would be the dump that should be held.
    EXPECT_FALSE(bus->WaitRequests(2, 0.2));
    EXPECT_TRUE(CommandsTo(kNode).empty());
    writes.End(kNode);
    EXPECT_TRUE(bus->WaitRequests(2, 2));
    EXPECT_EQ(CommandsTo(kNode), (std::vector<int>{33}));
}

// ---------------------------------------------------------------- through the manager

struct FrameFlags : CommManagerHost {
    // Tests flip these between calls. The manager must ask for them on every call, since it is
    // attached once, before any change.
    bool online = true;
    bool groupLink = false;
    bool IsOnline() const override { return online; }
    bool IsGroupLinkOn() const override { return groupLink; }
};

// Runs the same transfers through AppComMng and the controllers it is attached to. The fixture's
// own dump pointer stays null here: StartController is not called, and the worker belongs to
// controllers.
class ManagerDumpTest : public DumpTest {
protected:
    void SetUp() override {
        DumpTest::SetUp();
        linked = table.InsertNode(&host, kNode + 1, true, false, false, kType);
        // Both units are put in one group, which makes them linked: a store to one may be repeated
        // on the other.
        node->SetGroup(2);
        linked->SetGroup(2);
        bus = std::make_unique<DeviceBus>(daemon.Port(), daemon.file.login, std::vector<int>{kNode, kNode + 1},
                                          [](const BusEvent& r, int) { return FaithfulDump({{33, Count(12)}}, r); });
        ASSERT_TRUE(bus->Ready());
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        controllers.SetClock(&clock);
        ASSERT_EQ(controllers.StartControllers(&table, 77, &host), CommControllers::kAllStarted);
        ASSERT_NE(controllers.m_pDump, nullptr);
        EXPECT_EQ(controllers.m_pTree, nullptr);   // no discovery host given
        manager.Attach(&table, &controllers, &flags);
        // Both connections must be logged in before a test begins, or its first call could come
        // too early.
        for (controlobject* c : {&controllers.m_pRdWr->m_controlObject, &controllers.m_pDump->m_controlObject})
            ASSERT_TRUE(c->WaitLoggedIn(10000));
    }

    FrameFlags flags;
    // Declared before the manager and after the flags, so on destruction the manager goes first
    // and the objects it was attached to are still there.
    CommControllers controllers;
    AppComMng manager;
    CDeviceNode* linked = nullptr;
};

TEST_F(ManagerDumpTest, ReadsGoOutOnlyWhileOnlineToAConnectedNodeNotInBootMode) {
    // One condition is broken at a time and restored before the next, so each refusal has a single
    // cause. The last refusal, for a node not in the table, comes while kNode is still
    // disconnected.
    flags.online = false;
    EXPECT_FALSE(manager.ReadConfig(kNode, 12));
    flags.online = true;
    node->SetBootMode(true);
    EXPECT_FALSE(manager.ReadConfig(kNode, 12));
    node->SetBootMode(false);
    node->SetConnected(false);
    EXPECT_FALSE(manager.ReadPreset(kNode, 12));
    EXPECT_FALSE(manager.ReadConfig(kNode + 9, 12));
    EXPECT_FALSE(bus->WaitRequests(1, 0.1));

    node->SetConnected(true);
    EXPECT_TRUE(manager.ReadConfig(kNode, 12));
    ASSERT_TRUE(Pump([&] { return DataOf(node)->blocks.count("config") == 1; }));
    EXPECT_EQ(DataOf(node)->blocks["config"], Count(12));
    const uint8_t block[6] = {1, 2, 3, 4, 5, 6};
    // One call makes two transfers: six config bytes in two frames of command 39, then four preset
    // bytes in two of command 40. With the read before them that is five requests.
    EXPECT_TRUE(manager.DownloadData(kNode, block, 6, block, 4));
    EXPECT_TRUE(bus->WaitRequests(5));
    EXPECT_EQ(CommandsTo(kNode), (std::vector<int>{33, 39, 39, 40, 40}));
}

TEST_F(ManagerDumpTest, StoresAreRepeatedOnLinkedDevicesOnlyWithGroupLinkOn) {
    const uint8_t record[12] = {'L', 'i', 'v', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_TRUE(manager.StorePreset(kNode, 4, record, 1));
    // A store is five frames, so this waits for the one to kNode.
    EXPECT_TRUE(bus->WaitRequests(5));
    EXPECT_EQ(CommandsTo(kNode + 1).size(), 0u);
    EXPECT_EQ(DataOf(linked)->blocks.count("stored 4"), 0u);

    flags.groupLink = true;
    EXPECT_TRUE(manager.StorePreset(kNode, 5, record, 1));
    // Five from the first store plus five for each of the two units now.
    EXPECT_TRUE(bus->WaitRequests(15));
    EXPECT_EQ(CommandsTo(kNode + 1), (std::vector<int>{38, 38, 38, 38, 38}));
    // The linked node's data holds the record in its plain order, not the reversed order used on
    // the wire.
    EXPECT_EQ(DataOf(linked)->blocks["stored 5"], Bytes(record, record + 12));

    // A linked device that is not there is updated here but not sent to.
    linked->SetConnected(false);
    EXPECT_TRUE(manager.StorePreset(kNode, 6, record, 1));
    EXPECT_TRUE(bus->WaitRequests(20));
    // Fifteen frames so far plus five for kNode make twenty; a twenty-first would mean the
    // disconnected unit was sent to.
    EXPECT_FALSE(bus->WaitRequests(21, 0.2));
    EXPECT_EQ(CommandsTo(kNode + 1).size(), 5u);
    EXPECT_EQ(DataOf(linked)->blocks.count("stored 6"), 1u);
    controllers.DeleteControllers();
}

}  // namespace
