// SPDX-License-Identifier: MIT
// The receiving node: discovery phases and the nodes they create, heartbeat supervision with
// offline and reconnection, new devices after the scan, live data, and the receive worker
// with the application's own heartbeat.
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <wx/app.h>
#include <wx/evtloop.h>
#include "comm/commevents.h"
#include "comm/treenode.h"
#include "comm/vscp.h"
#include "model/files/vendors.h"
#include "model/node/devicetypes.h"
#include "tests/comm/dump_rig.h"
#include "tests/comm/script_server.h"

using namespace commtest;
using namespace dumprig;

namespace {
// An installed vendor record other than the built-in one: supervision must follow it.
const int kVendor = (BuiltInVendorId() + 1) & 7;

wxThreadEvent EventOf(const BusEvent& b) {
    wxEventType type = EVT_NODE_HEARTBEAT;
    long extra = 0;
    if (b.cls == 10) {
        type = EVT_NODE_LIVE_DATA;
        extra = b.type;
    } else if (b.cls == 30) {
        type = EVT_NODE_DATA_BLOCK;
        extra = 25;
    }
    wxThreadEvent e(type);
    e.SetInt(b.node);
    e.SetExtraLong(extra);
    VscpEvent v;
    SetEventData(&v, b.data.data(), b.data.size());
    wxString text;
    DataToText(&v, text);
    delete[] v.pdata;
    e.SetString(text);
    return e;
}

struct Device {
    int id, type, vendor;
    bool boot = false;
};

class TreeNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedVendor = CurrentVendorId();
        SetCurrentVendorId(kVendor);
        table.SetMaximum(255);
    }
    void TearDown() override { SetCurrentVendorId(m_savedVendor); }

    void Deliver(const BusEvent& b) { Deliver(tree, b); }
    static void Deliver(treeNode& to, const BusEvent& b) {
        wxThreadEvent e = EventOf(b);
        if (b.cls == 20) to.OnHeartbeat(e);
        else if (b.cls == 10) to.OnLiveData(e);
        else to.OnDataBlock(e);
    }
    void Beat(const Device& d, bool status = true) { Deliver(Heartbeat(d.id, d.type, d.vendor, d.boot, status)); }
    // One heartbeat of every device, then a tick.
    void Second(const std::vector<Device>& devices) {
        for (const Device& d : devices) Beat(d);
        tree.Tick();
    }
    // Discovery with every device beating once a second, until supervision begins.
    int RunScan(const std::vector<Device>& devices) {
        tree.StartDiscovery();
        int ticks = 0;
        while (tree.GetPhase() != treeNode::kSupervising && ticks < 100) {
            Second(devices);
            ++ticks;
        }
        return ticks;
    }
    // `d` found by a scan, with `dialog` as its open edit dialog.
    CDeviceNode* ScannedWithDialog(const Device& d, nodefakes::FakeDialog& dialog) {
        RunScan({d});
        CDeviceNode* node = table.FindNode(d.id);
        if (!node) return nullptr;
        dialog.node = node;
        dialog.log = &nodeHost.log;
        nodeHost.dialog = &dialog;
        return node;
    }
    std::vector<std::string> DataCalls(int id) {
        KeepingData* d = DataOf(table.FindNode(id));
        std::vector<std::string> calls;
        if (!d) return calls;
        for (const auto& c : factory.log.calls) calls.push_back(c);
        return calls;
    }

    ScratchLog log;
    KeepingFactory factory{33, 34, 35, 40};
    nodefakes::FakeHost nodeHost;
    DeviceNodeTable table;
    FakeDiscoveryHost host{table, nodeHost};
    treeNode tree{&table, 77, &host};

private:
    int m_savedVendor = 0;
};

TEST_F(TreeNodeTest, ScanMakesNodesOfTheVendorsSupportedDevicesOnePerTick) {
    const std::vector<Device> devices = {
        {3, 33, kVendor}, {5, 34, kVendor, true}, {9, 35, kVendor},
        {12, 33, (kVendor + 1) & 7},   // another vendor
        {14, 20, kVendor},             // a type this program does not handle
    };
    tree.StartDiscovery();
    EXPECT_TRUE(tree.IsTimerRunning());
    for (int t = 0; t < 5; ++t) Second(devices);
    EXPECT_EQ(tree.GetPhase(), treeNode::kListening);
    EXPECT_TRUE(host.pulses.empty());
    Second(devices);   // the sixth tick counts every device heard often enough
    ASSERT_EQ(host.pulses.size(), 1u);
    EXPECT_EQ(host.pulses[0], "5 Devices: CHECK...");
    EXPECT_EQ(tree.GetPhase(), treeNode::kSettling);
    for (int t = 0; t < 4; ++t) Second(devices);
    EXPECT_EQ(tree.GetPhase(), treeNode::kSettling);
    Second(devices);
    EXPECT_EQ(tree.GetPhase(), treeNode::kUploading);
    EXPECT_EQ(host.pulses.back(), "Upload Devices...");
    for (size_t n = 1; n <= 3; ++n) {
        Second(devices);
        EXPECT_EQ(host.added.size(), n);
    }
    EXPECT_EQ(host.closed, 0);
    Second(devices);
    EXPECT_EQ(host.added, (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.multiWarnings, 1);
    EXPECT_EQ(tree.GetPhase(), treeNode::kSupervising);

    // Nodes not in boot mode are labelled for the check and asked for all their data.
    EXPECT_TRUE(table.FindNode(5)->IsBootMode());
    EXPECT_EQ(factory.log.CountOf("RequestAllData 3"), 1);
    EXPECT_EQ(factory.log.CountOf("RequestAllData 5"), 0);
    EXPECT_EQ(factory.log.CountOf("RequestAllData 9"), 1);
    EXPECT_TRUE(nodeHost.log.Has(nodefakes::Fmt("RenameTreeItem 3 '%s'", table.FindNode(3)->GetTitle("Check").utf8_str().data())));
    EXPECT_TRUE(table.FindNode(3)->GetTitle("Check").EndsWith("-Check"));

    // All keep beating: supervision keeps them, and nothing else gets a node.
    for (int t = 0; t < 25; ++t) Second(devices);
    EXPECT_EQ(host.added.size(), 3u);
    for (int id : {3, 9}) EXPECT_TRUE(table.FindNode(id)->IsConnected()) << id;
    EXPECT_EQ(log.Count("CheckRuntimeNodeList::Tick>Beat"), 0);
}

TEST_F(TreeNodeTest, FiveHeartbeatsBeforeTheSixthTickAreNeeded) {
    struct Case {
        int beats;
        const char* text;
        size_t nodes;
    };
    for (const Case& c : {Case{5, "1 Devices: CHECK...", 1u}, Case{4, "0 Devices: CHECK...", 0u}}) {
        SCOPED_TRACE(c.beats);
        DeviceNodeTable nodes;
        nodes.SetMaximum(255);
        FakeDiscoveryHost frame(nodes, nodeHost);
        treeNode scan(&nodes, 77, &frame);
        scan.StartDiscovery();
        for (int i = 0; i < c.beats; ++i) {
            wxThreadEvent e = EventOf(Heartbeat(21, 40, kVendor));
            scan.OnHeartbeat(e);
        }
        for (int t = 0; t < 6; ++t) scan.Tick();
        ASSERT_FALSE(frame.pulses.empty());
        EXPECT_EQ(frame.pulses.back(), c.text);
        for (int t = 0; t < 5; ++t) scan.Tick();
        EXPECT_EQ(scan.GetPhase(), treeNode::kUploading);
        scan.Tick();
        EXPECT_EQ(frame.added.size(), c.nodes);
        // Without a node the upload ends at its first tick.
        EXPECT_EQ(scan.GetPhase(), c.nodes ? treeNode::kUploading : treeNode::kSupervising);
    }
}

TEST_F(TreeNodeTest, NodeIdZeroEndsTheUpload) {
    RunScan({{0, 33, kVendor}, {4, 34, kVendor}});
    EXPECT_EQ(host.added, std::vector<int>{0});
    // Node 4 is still waiting and joins through supervision.
    Second({{0, 33, kVendor}, {4, 34, kVendor}});
    EXPECT_EQ(host.added, (std::vector<int>{0, 4}));
    EXPECT_EQ(log.Count("ERROR :CONNECTION -- NewNode found"), 1);
}

TEST_F(TreeNodeTest, SupervisionTakesANodeOfflineAfterSixMissesInTheWindow) {
    struct Case {
        int beats;       // heartbeats in the 10-tick window, before its first ticks
        int wrongType;   // heartbeats that do not fit the node
        bool offline;
        bool updating = false;   // a firmware update runs: supervision leaves the node alone
    };
    for (const Case& c : {Case{4, 2, true}, Case{5, 0, false}, Case{4, 0, true}, Case{0, 0, false, true}}) {
        SCOPED_TRACE(c.beats);
        const Device d{6, 33, kVendor};
        DeviceNodeTable nodes;
        nodes.SetMaximum(255);
        FakeDiscoveryHost frame(nodes, nodeHost);
        treeNode scan(&nodes, 77, &frame);
        ScratchLog caseLog;
        scan.StartDiscovery();
        while (scan.GetPhase() != treeNode::kSupervising) {
            wxThreadEvent e = EventOf(Heartbeat(d.id, d.type, d.vendor));
            scan.OnHeartbeat(e);
            scan.Tick();
        }
        CDeviceNode* node = nodes.FindNode(6);
        ASSERT_NE(node, nullptr);
        node->SetTicks(0);
        node->SetHeartbeats(0);
        node->SetUpdating(c.updating);
        // The misfits come last: a fitting heartbeat clears the count of misses.
        for (int t = 0; t < 10; ++t) {
            const int type = t < c.beats ? d.type : t < c.beats + c.wrongType ? 34 : -1;
            if (type >= 0) {
                wxThreadEvent e = EventOf(Heartbeat(d.id, type, d.vendor));
                scan.OnHeartbeat(e);
            }
            scan.Tick();
        }
        EXPECT_EQ(node->IsConnected(), !c.offline);
        EXPECT_EQ(caseLog.Count("ERROR :CheckRuntimeNodeList::Tick>Beat"), c.offline ? 1 : 0);
        if (c.offline) { EXPECT_EQ(caseLog.Count(nodefakes::Fmt("ERROR :HB errors:%d", c.wrongType)), 1); }
        else if (!c.updating) { EXPECT_EQ(node->GetTicks(), 0); }   // the window starts again
    }
}

TEST_F(TreeNodeTest, AnOfflineNodeReturnsAfterFiveHeartbeats) {
    const Device d{8, 34, kVendor};
    RunScan({d});
    CDeviceNode* node = table.FindNode(8);
    ASSERT_NE(node, nullptr);
    for (int t = 0; t < 6; ++t) tree.Tick();   // silent
    ASSERT_FALSE(node->IsConnected());
    EXPECT_EQ(factory.log.CountOf("RequestAllData 8"), 1);

    for (int i = 0; i < 4; ++i) Beat(d);
    tree.Tick();
    EXPECT_FALSE(node->IsConnected());
    Beat(d);
    tree.Tick();
    EXPECT_TRUE(node->IsConnected());
    EXPECT_EQ(log.Count("ERROR :CONNECTION -- CheckRuntimeUpload::Reconnection"), 1);
    EXPECT_EQ(factory.log.CountOf("RequestAllData 8"), 2);
    EXPECT_EQ(host.added.size(), 1u);
}

// A write its unit left unconfirmed, while the unit still beats: the next tick takes it offline
// as a lost unit, with the edit-close warning and the two log lines, and it comes back after
// five good heartbeats as any lost unit.
TEST_F(TreeNodeTest, AnUnconfirmedWriteEndsInTheNextTick) {
    const Device d{8, 34, kVendor};
    RunScan({d});
    CDeviceNode* node = table.FindNode(8);
    ASSERT_NE(node, nullptr);
    for (int t = 0; t < 3; ++t) Second({d});
    node->AutoDisconnect();
    EXPECT_TRUE(node->IsConnected());
    EXPECT_EQ(nodeHost.log.CountOf("ShowEditCloseWarning"), 0);
    Beat(d);
    EXPECT_TRUE(node->IsConnected()) << "a heartbeat does not undo the failed write";
    tree.Tick();
    EXPECT_FALSE(node->IsConnected());
    EXPECT_EQ(nodeHost.log.CountOf("ShowEditCloseWarning"), 1);
    EXPECT_EQ(log.Count("ID8 - ERROR :CheckRuntimeNodeList::Tick>Beat"), 1);
    EXPECT_EQ(log.Count("ID8 - ERROR :HB errors:0"), 1);
    for (int t = 0; t < 6 && !node->IsConnected(); ++t) Second({d});
    EXPECT_TRUE(node->IsConnected()) << "the unit is not taken back";
    EXPECT_EQ(log.Count("ERROR :CONNECTION -- CheckRuntimeUpload::Reconnection"), 1);
}

TEST_F(TreeNodeTest, HeartbeatsThatDoNotFitAConnectedNodeAreMisses) {
    const Device d{8, 34, kVendor};
    RunScan({d});
    CDeviceNode* node = table.FindNode(8);
    ASSERT_NE(node, nullptr);
    node->SetHeartbeats(0);
    const BusEvent misfits[] = {
        Heartbeat(8, 35, kVendor),                    // other type
        Heartbeat(8, 34, (kVendor + 1) & 7),          // other vendor
        Heartbeat(8, 34, kVendor, false, false),      // connected, no status
    };
    for (const BusEvent& b : misfits) Deliver(b);
    EXPECT_EQ(node->GetHeartbeats(), 0);
    EXPECT_EQ(tree.GetSlot(8).misses, 3);
    EXPECT_EQ(factory.log.CountOf("ApplyStateData 1"), 0);
    Deliver(Heartbeat(8, 34, kVendor, false, true, 0x5A));
    EXPECT_EQ(node->GetHeartbeats(), 1);
    EXPECT_EQ(tree.GetSlot(8).misses, 0);
    EXPECT_EQ(factory.log.CountOf("ApplyStateData 1"), 1);
}

// A unit whose heartbeats say boot mode is there, waiting for firmware: shown in boot mode at its
// first such heartbeat, whether it was online or already taken offline, and kept while its loader
// beats; normal again after five normal heartbeats, its data read again.
TEST_F(TreeNodeTest, BootModeIsShownAndLeftAfterFiveNormalHeartbeats) {
    for (const bool offlineFirst : {false, true}) {
        SCOPED_TRACE(offlineFirst ? "offline first" : "online");
        DeviceNodeTable nodes;
        nodes.SetMaximum(255);
        nodefakes::FakeHost fakeHost;
        FakeDiscoveryHost discovery{nodes, fakeHost};
        treeNode scan{&nodes, 77, &discovery};
        Device d{8, 34, kVendor};
        auto second = [&] {
            Deliver(scan, Heartbeat(d.id, d.type, d.vendor, d.boot, true));
            scan.Tick();
        };
        scan.StartDiscovery();
        for (int t = 0; t < 100 && scan.GetPhase() != treeNode::kSupervising; ++t) second();
        CDeviceNode* node = nodes.FindNode(8);
        ASSERT_NE(node, nullptr);
        node->SetUpdating(true);
        Deliver(scan, Heartbeat(d.id, d.type, d.vendor, true, true));
        EXPECT_FALSE(node->IsBootMode()) << "the loader of a firmware transfer belongs to the transfer";
        node->SetUpdating(false);
        if (offlineFirst) {
            for (int t = 0; t < 8; ++t) scan.Tick();
            ASSERT_FALSE(node->IsConnected());
        }
        const int reads = factory.log.CountOf("RequestAllData 8");
        d.boot = true;
        Deliver(scan, Heartbeat(d.id, d.type, d.vendor, true, true));
        EXPECT_TRUE(node->IsBootMode());
        EXPECT_TRUE(node->IsConnected());
        ASSERT_FALSE(fakeHost.told.empty());
        // Named as it was known before its loader hid the name.
        EXPECT_EQ(fakeHost.told.back(), "ID8:" + DeviceTypeTable::GetName(34).ToStdString() + "-Dev in boot mode");
        for (int t = 0; t < 15; ++t) second();
        EXPECT_TRUE(node->IsBootMode());
        EXPECT_TRUE(node->IsConnected()) << "a unit in its loader is taken offline";

        d.boot = false;
        for (int t = 0; t < 4; ++t) second();
        EXPECT_TRUE(node->IsBootMode()) << "left at the fourth normal heartbeat";
        EXPECT_TRUE(node->IsConnected());
        second();
        second();
        EXPECT_FALSE(node->IsBootMode());
        EXPECT_TRUE(node->IsConnected());
        EXPECT_EQ(factory.log.CountOf("RequestAllData 8"), reads + 1);
        EXPECT_NE(fakeHost.told.back().find(" online again"), std::string::npos) << fakeHost.told.back();
        for (int t = 0; t < 15; ++t) second();
        EXPECT_TRUE(node->IsConnected());
        EXPECT_FALSE(node->IsBootMode());
    }
}

// The open edit dialog learns from the first missed heartbeats that its unit is not answering,
// and that it answers again when the beats return before the unit is taken offline.
TEST_F(TreeNodeTest, TwoQuietTicksMakeAConnectedNodeNotAnswering) {
    const Device d{8, 34, kVendor};
    nodefakes::FakeDialog dialog;
    CDeviceNode* node = ScannedWithDialog(d, dialog);
    ASSERT_NE(node, nullptr);
    for (int t = 0; t < 12; ++t) Second({d});
    EXPECT_TRUE(node->IsAnswering()) << "a unit beating once a second";
    tree.Tick();
    EXPECT_TRUE(node->IsAnswering()) << "one quiet tick is a beat on the other side of it";
    tree.Tick();
    EXPECT_FALSE(node->IsAnswering());
    EXPECT_EQ(nodeHost.log.CountOf("dialog ShowAnswering 0"), 1);
    Second({d});
    EXPECT_TRUE(node->IsAnswering());
    EXPECT_EQ(nodeHost.log.CountOf("dialog ShowAnswering 1"), 1);
    EXPECT_TRUE(node->IsConnected());
    for (int t = 0; t < 6; ++t) tree.Tick();
    EXPECT_FALSE(node->IsConnected());
    EXPECT_TRUE(node->IsAnswering()) << "an offline unit's windows say offline, not silence";
    nodeHost.dialog = nullptr;
}

// A main loop too busy to take queued events at once (a page painting hard) still gets its
// timer on time: each tick is judged with the heartbeats the worker had queued before it, and an
// answering unit stays answering however late the loop takes them.
TEST_F(TreeNodeTest, ATickCountsTheHeartbeatsQueuedBeforeIt) {
    const Device d{8, 34, kVendor};
    nodefakes::FakeDialog dialog;
    CDeviceNode* node = ScannedWithDialog(d, dialog);
    ASSERT_NE(node, nullptr);
    for (int t = 0; t < 3; ++t) Second({d});
    ASSERT_TRUE(node->IsAnswering());
    wxTimer clock;
    for (int t = 0; t < 4; ++t) {
        wxThreadEvent beat = EventOf(Heartbeat(d.id, d.type, d.vendor, false, true));
        wxQueueEvent(&tree, beat.Clone());   // as the worker posts it
        wxTimerEvent tick(clock);
        tree.OnTimer(tick);
    }
    EXPECT_TRUE(node->IsAnswering()) << "nothing is judged before the queue is taken";
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_TRUE(node->IsAnswering());
    EXPECT_EQ(nodeHost.log.CountOf("dialog ShowAnswering 0"), 0);
    EXPECT_TRUE(node->IsConnected());
    // Ticks with no beat queued before them are quiet ones.
    for (int t = 0; t < 2; ++t) {
        wxTimerEvent tick(clock);
        tree.OnTimer(tick);
    }
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_FALSE(node->IsAnswering());
    nodeHost.dialog = nullptr;
}

// The beat that puts a unit in boot mode starts its count again; that beat is no silence, so a
// next beat late by a little does not make its open dialog say it is not answering.
TEST_F(TreeNodeTest, AUnitGoingIntoItsLoaderKeepsAnswering) {
    Device d{8, 34, kVendor};
    nodefakes::FakeDialog dialog;
    CDeviceNode* node = ScannedWithDialog(d, dialog);
    ASSERT_NE(node, nullptr);
    // Some beats into the count's window, so that the count the loader starts is below it.
    for (int t = 0; t < 20 && node->GetTicks() != 5; ++t) Second({d});
    ASSERT_EQ(node->GetTicks(), 5);
    d.boot = true;
    Second({d});
    ASSERT_TRUE(node->IsBootMode());
    tree.Tick();
    EXPECT_TRUE(node->IsAnswering()) << "the next beat falls just after this tick";
    Second({d});
    tree.Tick();
    tree.Tick();
    EXPECT_FALSE(node->IsAnswering()) << "two quiet ticks in its loader";
    EXPECT_EQ(nodeHost.log.CountOf("dialog ShowAnswering 0"), 1);
    nodeHost.dialog = nullptr;
}

TEST_F(TreeNodeTest, NewDevicesAfterTheScanGetANodeOfTheirOwn) {
    const Device early{2, 33, kVendor};
    RunScan({early});
    const Device late{30, 35, kVendor}, foreign{31, 35, (kVendor + 1) & 7};
    for (int t = 0; t < 5; ++t) Second({early, late, foreign});
    EXPECT_EQ(host.added, (std::vector<int>{2}));
    Second({early, late, foreign});
    EXPECT_EQ(host.added, (std::vector<int>{2, 30}));
    EXPECT_EQ(log.Count("ERROR :CONNECTION -- NewNode found"), 1);
    EXPECT_EQ(factory.log.CountOf("RequestAllData 30"), 1);
    for (int t = 0; t < 10; ++t) Second({early, late, foreign});
    EXPECT_EQ(host.added.size(), 2u);
}

TEST_F(TreeNodeTest, LiveDataAndRecordsReachNodesOnlyWhenSupervising) {
    const Device d{4, 33, kVendor};
    tree.StartDiscovery();
    while (host.added.empty()) Second({d});
    ASSERT_EQ(tree.GetPhase(), treeNode::kUploading);
    const BusEvent meters{10, 50, 4, {1, 2, 3, 4, 5, 6, 7, 8}};
    const BusEvent record{30, 25, 4, {0, 1, 2, 3, 0x44, 0x55}};
    Deliver(meters);
    Deliver(record);
    EXPECT_EQ(factory.log.CountOf("ApplyMainMeters 2"), 0);
    EXPECT_EQ(factory.log.CountOf("record"), 0);
    while (tree.GetPhase() != treeNode::kSupervising) Second({d});

    struct Case {
        uint16_t type;
        std::string call;
    };
    const Case cases[] = {{50, "ApplyMainMeters 2"}, {53, "ApplyDynEqMeters 2"}, {54, "ApplyConfigStatus 2"},
                          {55, "ApplyOutputMeters 2"}, {56, "ApplyRtaData 2"},    {57, "ApplyControlData 2"},
                          {58, "ApplyDialogData 2"}};
    for (const Case& c : cases) {
        Deliver({10, c.type, 4, meters.data});
        EXPECT_EQ(factory.log.CountOf(c.call), 1) << c.type;
    }
    const size_t calls = factory.log.calls.size();
    Deliver({10, 51, 4, meters.data});
    Deliver({10, 50, 99, meters.data});   // no such node
    Deliver({30, 25, 4, {0, 1, 2}});      // too short
    EXPECT_EQ(factory.log.calls.size(), calls);
    Deliver(record);
    EXPECT_EQ(DataOf(table.FindNode(4))->blocks["record"], (Bytes{0, 1, 2, 3, 0x44, 0x55, 0, 0}));
}

TEST_F(TreeNodeTest, TheTimerDrivesThePhasesAtTheGivenInterval) {
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    tree.SetTickInterval(20);
    tree.StartDiscovery();
    const auto start = std::chrono::steady_clock::now();
    while (tree.GetPhase() != treeNode::kSupervising &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        loop.DispatchTimeout(5);
        // The ticks are queued events, taken as the program's loop takes them when idle.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(tree.GetPhase(), treeNode::kSupervising);
    // Twelve ticks: five listening, the count, four settling, the switch, one empty upload.
    EXPECT_GE(seconds, 12 * 0.020 - 0.005);
    EXPECT_EQ(host.pulses, (std::vector<wxString>{"0 Devices: CHECK...", "Upload Devices..."}));
    EXPECT_EQ(host.closed, 1);
}

TEST_F(TreeNodeTest, StartDiscoveryBeginsAfresh) {
    RunScan({{3, 33, kVendor}});
    ASSERT_EQ(tree.GetPhase(), treeNode::kSupervising);
    tree.StartDiscovery();
    EXPECT_EQ(tree.GetPhase(), treeNode::kListening);
    EXPECT_EQ(tree.GetSlot(3).heard, 0);
    EXPECT_EQ(tree.GetTickCount(), 0);
    EXPECT_TRUE(tree.IsTimerRunning());
}

TEST(TreeNodeLifetime, WithoutAWorkerDestructionWaitsForNothing) {
    FastClock clock;
    const uint64_t start = clock.NowMs();
    {
        treeNode tree;
        tree.m_controlObject.m_clock = &clock;
        ASSERT_FALSE(tree.m_threadListen.IsRunning());
    }
    EXPECT_EQ(clock.NowMs(), start);
}

// ---------------------------------------------------------------- receive worker

struct Receiver : wxEvtHandler {
    std::vector<std::tuple<wxEventType, int, long, wxString, int>> got;
    Receiver() {
        auto keep = [this](wxThreadEvent& e) {
            got.emplace_back(e.GetEventType(), e.GetInt(), e.GetExtraLong(), e.GetString(), e.GetId());
        };
        Bind(EVT_NODE_HEARTBEAT, keep);
        Bind(EVT_NODE_LIVE_DATA, keep);
        Bind(EVT_NODE_DATA_BLOCK, keep);
    }
};

struct RxRig {
    controlobject control;
    ThreadListen holder{&control};
    Receiver target;
    RxRig(uint16_t port, const DaemonLogin& login, CommClock* clock) {
        control.m_pTarget = &target;
        control.m_eventId = 77;
        control.ConnectTo({"localhost", port, login}, EventFilter(0, 0xFFE1, 0, 0), clock);
    }
};

TEST(RxWorkerTest, ForwardsHeartbeatsLiveDataAndRecordsOnly) {
    InitSockets();
    Daemon daemon;
    FastClock clock{10};
    DeviceBus bus(daemon.Port(), daemon.file.login, {});
    ASSERT_TRUE(bus.Ready());
    RxRig rx(daemon.Port(), daemon.file.login, &clock);
    ASSERT_EQ(rx.holder.Start(), ThreadHolder::kStarted);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (rx.control.m_chid == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    bus.Send(Heartbeat(12, 33, 3));
    bus.Send({10, 49, 12, {1}});            // not a live-data type
    bus.Send({10, 55, 13, {1, 2, 3, 4}});
    bus.Send({30, 24, 14, {1, 2, 3, 4}});   // not a record
    bus.Send({30, 25, 14, {0, 1, 2, 3}});
    bus.Send({20, 10, 15, {1, 2, 3}});      // not a heartbeat
    ASSERT_TRUE(bus.Flush());
    ASSERT_TRUE(Pump([&] { return rx.target.got.size() >= 3; }));
    Pump([] { return false; }, 0.2);
    ASSERT_EQ(rx.target.got.size(), 3u);
    EXPECT_EQ(rx.target.got[0], std::make_tuple(EVT_NODE_HEARTBEAT, 12, 0L, wxString("0x21,0x62,0x00"), 77));
    EXPECT_EQ(rx.target.got[1], std::make_tuple(EVT_NODE_LIVE_DATA, 13, 55L, wxString("0x01,0x02,0x03,0x04"), 77));
    EXPECT_EQ(rx.target.got[2], std::make_tuple(EVT_NODE_DATA_BLOCK, 14, 25L, wxString("0x00,0x01,0x02,0x03"), 77));
    rx.holder.Stop();
}

// Against a scripted daemon that has three events once: all three are fetched before it is
// asked again, then it is asked with growing pauses.
TEST(RxWorkerTest, FetchesEveryCountedEventBeforeAskingAgain) {
    InitSockets();
    std::atomic<int> polls{0};
    ScriptServer server({"+OK - vscpd\r\n"}, [&](const std::string& line) -> ScriptServer::Chunks {
        if (line.rfind("CHID", 0) == 0) return {"7\r\n+OK\r\n"};
        if (line.rfind("CDTA", 0) == 0) return {++polls == 1 ? "3\r\n+OK\r\n" : "0\r\n+OK\r\n"};
        if (line.rfind("RETR", 0) == 0) return {"0,20,9,0,0,0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:9,0,34,0\r\n+OK\r\n"};
        return {"+OK\r\n"};
    });
    FastClock clock{10};
    DaemonLogin login;
    login.password = "pw";
    RxRig rx(server.Port(), login, &clock);
    ASSERT_EQ(rx.holder.Start(), ThreadHolder::kStarted);
    ASSERT_TRUE(Pump([&] { return rx.target.got.size() == 3 && polls >= 4; }));
    const uint64_t start = clock.NowMs();
    while (clock.NowMs() - start < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    rx.holder.Stop();
    std::vector<std::string> asked;
    for (const std::string& l : server.Lines())
        if (l == "CDTA\r\n" || l == "RETR\r\n") asked.push_back(l.substr(0, 4));
    ASSERT_GE(asked.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 6),
              std::vector<std::string>({"CDTA", "RETR", "RETR", "RETR", "CDTA", "CDTA"}));
    // Idle: 0.2, 1.6 and 12.8 ms, then the 50 ms interval: about 21 polls in a second, not 5000.
    EXPECT_LT(polls.load(), 30);
    EXPECT_EQ(rx.target.got.size(), 3u);
}

TEST(RxWorkerTest, OwnHeartbeatOnlyWithTrafficAndAtLeastFiveSecondsApart) {
    InitSockets();
    VscpEvent beat = RXWorkerThread::MakeAppHeartbeat();
    EXPECT_EQ(VscpTcpIf::SendLine(beat), "SEND 96,20,9,0,0,-,0,255,255");
    delete[] beat.pdata;

    Daemon daemon;
    FastClock clock{10};
    DeviceBus bus(daemon.Port(), daemon.file.login, {});
    ASSERT_TRUE(bus.Ready());
    RxRig rx(daemon.Port(), daemon.file.login, &clock);
    ASSERT_EQ(rx.holder.Start(), ThreadHolder::kStarted);
    const uint64_t start = clock.NowMs();
    // A quiet bus for 20 s of worker time: no heartbeat of our own.
    while (clock.NowMs() - start < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto own = [&] {
        std::vector<BusEvent> beats;
        for (const BusEvent& e : bus.Others())
            if (e.cls == 20 && e.type == 9 && e.data == Bytes{0, 255, 255}) beats.push_back(e);
        return beats;
    };
    EXPECT_TRUE(own().empty());

    // Traffic: a device heartbeat every 200 ms of worker time. Our heartbeats are noted with
    // the time they were seen, at most one step late.
    std::vector<uint64_t> seen;
    const uint64_t trafficStart = clock.NowMs();
    const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    size_t count = 0;
    while (clock.NowMs() - trafficStart < 16000 && std::chrono::steady_clock::now() < realLimit) {
        bus.Send(Heartbeat(5, 33, 3));
        clock.SleepMs(200);
        const size_t n = own().size();
        for (; count < n; ++count) seen.push_back(clock.NowMs());
    }
    rx.holder.Stop();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_LE(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i] - seen[i - 1], 4500u) << i;
    Pump([] { return false; }, 0.05);
}

// The daemon going away while the receiving node listens: its worker ends, the loss is logged
// once and the host is told once; nothing spins on the dead connection.
TEST(RxWorkerTest, ALostDaemonIsLoggedAndToldOnce) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    FastClock clock{10};
    KeepingFactory factory{33};
    nodefakes::FakeHost nodeHost;
    DeviceNodeTable table;
    table.SetMaximum(255);
    FakeDiscoveryHost host{table, nodeHost};
    treeNode tree{&table, 77, &host};
    controlobject& c = tree.m_controlObject;
    c.ConnectTo({"localhost", daemon.Port(), daemon.file.login}, VscpEventFilter(), &clock);
    ASSERT_EQ(tree.m_threadListen.Start(), ThreadHolder::kStarted);
    ASSERT_TRUE(Pump([&] { return c.m_chid != 0; }));
    EXPECT_EQ(host.lost, 0);

    kill(daemon.process.Pid(), SIGKILL);
    ASSERT_TRUE(Pump([&] { return host.lost > 0; }));
    EXPECT_FALSE(c.WorkerAvailable());
    Pump([] { return false; }, 0.2);
    EXPECT_EQ(host.lost, 1);
    EXPECT_EQ(log.Count("ID1 - ERROR :VSCP RX thread - connection to the daemon lost."), 1);
    tree.m_threadListen.Stop();
}

}  // namespace
