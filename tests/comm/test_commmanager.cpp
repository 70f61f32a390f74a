// SPDX-License-Identifier: MIT
// The controller record and the communication manager against the daemon and a fake
// device: the daemon test, the send guard, value bytes, group link, shutting the daemon
// down; and the daemon log-in file.
#include <gtest/gtest.h>
#include <set>
#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrldump.h"
#include "comm/ctrlrdwr.h"
#include "model/families/devicedata.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"
#include "tests/comm/comm_fixture.h"
#include "tests/support/clock.h"
#include "tests/support/free_port.h"

using namespace commtest;

namespace {
using Bytes = std::vector<uint8_t>;

// Device data that keeps its group and the linked parameter records it was given.
class LinkData : public CDeviceData {
public:
    int group = 0;
    std::vector<Bytes> linked;
    void SetGroup(int g) override { group = g; }
    int GetGroup() const override { return group; }
    bool IsLocked() const override { return false; }
    void ApplyLinkedParameter(const uint8_t* record, int, INodeHost*) override {
        // The record is taken as eight bytes, so the tests can compare its zero padding too.
        linked.push_back(Bytes(record, record + 8));
    }
};

// The two answers the manager asks of its host, as plain fields that a test can flip between
// calls.
struct FrameState : CommManagerHost {
    bool online = true;
    bool groupLink = false;
    bool IsOnline() const override { return online; }
    bool IsGroupLinkOn() const override { return groupLink; }
};

// A real daemon with a fake device for nodes 5, 6 and 7 on one side and the controllers and
// manager on the other. Members are destroyed in reverse order, so the device, manager and
// controllers go before the daemon and the clock they use.
struct ManagerFixture : ::testing::Test {
    ScratchLog log;
    FastClock clock{10};
    Daemon daemon;
    // Read while the fixture is built, before SetUp registers LinkData for type 0. The registry
    // outlives the test, so TearDown has to put this creator back.
    NodeDataCreator savedCreator = NodeFactory::DataCreatorOf(0);
    DeviceNodeTable devices;
    FrameState frame;
    CommControllers controllers;
    AppComMng manager;
    std::unique_ptr<FakeDevice> device;

    void SetUp() override {
        InitSockets();
        ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
        // Registered before the nodes are inserted, so that their data are LinkData, as the cast
        // in DataOf requires.
        NodeFactory::RegisterData(0, [](bool) -> CDeviceData* { return new LinkData; });
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        for (int id : {5, 6, 7}) ASSERT_TRUE(devices.InsertNode(nullptr, id, true, false, false, 0));
        // Nodes 5 and 6 share a group and so are linked; node 7 is the outsider that must never
        // get their writes.
        Node(5)->SetGroup(3);
        Node(6)->SetGroup(3);
        Node(7)->SetGroup(4);
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        controllers.SetClock(&clock);
        manager.Attach(&devices, &controllers, &frame);
        // The device is on the bus before the controllers start, so it hears the first write a
        // test makes.
        device = std::make_unique<FakeDevice>(daemon.Port(), daemon.file.login, std::vector<int>{5, 6, 7});
        ASSERT_TRUE(device->Ready());
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);
    }
    void TearDown() override {
        // The controllers stop while the nodes and the device still exist, and the nodes are gone
        // before the old creator for type 0 returns.
        controllers.DeleteControllers();
        device.reset();
        devices.DeleteAll();
        NodeFactory::RegisterData(0, savedCreator);
    }
    CDeviceNode* Node(int id) { return devices.FindNode(id); }
    // Only for the ids SetUp inserted: the node is not checked for null, and the static cast holds
    // only for data made by the LinkData creator.
    LinkData* DataOf(int id) { return static_cast<LinkData*>(Node(id)->GetData()); }
};

// The value's low bytes in big-endian order: 0x12345 in three bytes gives 01 23 45, while 0x1234
// in one byte keeps only 34. Negative values appear in two's complement, so -2 in four bytes is FF
// FF FF FE. Sizes 0 and 5 are refused.
TEST(ValueBytes, LowBytesMostSignificantFirst) {
    struct Case {
        int32_t value;
        int size;
        bool ok;
        Bytes bytes;
    } cases[] = {
        {0x12345, 3, true, {0x01, 0x23, 0x45}},
        {0x1234, 2, true, {0x12, 0x34}},
        {0x1234, 1, true, {0x34}},
        {-1, 1, true, {0xFF}},
        {-2, 4, true, {0xFF, 0xFF, 0xFF, 0xFE}},
        {0x01020304, 4, true, {0x01, 0x02, 0x03, 0x04}},
        {5, 0, false, {}},
        {5, 5, false, {}},
    };
    for (const Case& c : cases) {
        uint8_t out[4] = {};
        ASSERT_EQ(AppComMng::ValueBytes(c.value, c.size, out), c.ok) << c.value << "/" << c.size;
        // Compared only for an accepted size; with size 5 the comparison would read past the four
        // bytes of `out`.
        if (c.ok) {
            EXPECT_EQ(Bytes(out, out + c.size), c.bytes) << c.value << "/" << c.size;
        }
    }
}

// Expected writes read: node id, page high byte, page low byte, register, value bytes.
// WriteParameter takes the page as one number, so 0x0102 becomes 1, 2, whereas WriteRegister takes
// the two bytes apart. Identify and ResetPresetMemory come down to writing 255 to registers 6 and
// 10 of page 0.
TEST_F(ManagerFixture, OperationsSendTheirRegisterWrites) {
    struct Case {
        const char* name;
        std::function<bool()> call;
        Bytes write;
    } cases[] = {
        {"WriteParameter", [&] { return manager.WriteParameter(5, 0x0102, 7, 0x12345, 3, 0); },
         {5, 1, 2, 7, 0x01, 0x23, 0x45}},
        {"WriteRegister", [&] { return manager.WriteRegister(6, 1, 2, 7, 0x1234, 2); }, {6, 1, 2, 7, 0x12, 0x34}},
        {"WriteControlRegister", [&] { return manager.WriteControlRegister(7, 11, 1); }, {7, 0, 0, 11, 1}},
        {"Identify", [&] { return manager.Identify(5); }, {5, 0, 0, 6, 255}},
        {"ResetPresetMemory", [&] { return manager.ResetPresetMemory(5); }, {5, 0, 0, 10, 255}},
    };
    // The device's list grows over the cases, so `seen` is the total expected so far. Each call
    // must add exactly one write: the wait covers the time it takes to arrive, and the size check
    // after it catches a second one.
    size_t seen = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(c.call()) << c.name;
        ASSERT_TRUE(device->WaitWrites(++seen)) << c.name;
        ASSERT_EQ(device->Writes().size(), seen) << c.name;
        EXPECT_EQ(device->Writes().back(), c.write) << c.name;
    }
}

// Each row after the first breaks one condition. Both calls must then return false and the device
// must record nothing.
TEST_F(ManagerFixture, GuardDropsWritesWhenOfflineAbsentDisconnectedOrInBootMode) {
    struct Case {
        const char* name;
        bool online, connected, boot;
        int id;
        bool sent;
    } cases[] = {
        {"all well", true, true, false, 5, true},
        {"offline", false, true, false, 5, false},
        {"not connected", true, false, false, 5, false},
        {"boot mode", true, true, true, 5, false},
        {"not in the list", true, true, false, 9, false},
    };
    for (const Case& c : cases) {
        frame.online = c.online;
        // Node 5 is set afresh in each row, so no state carries over from the row before. In the
        // last row node 5 is well and the refusal comes from id 9 alone, which was never inserted.
        Node(5)->SetConnected(c.connected);
        Node(5)->SetBootMode(c.boot);
        // Earlier rows leave their writes in the list, so only the difference from here counts.
        const size_t before = device->Writes().size();
        EXPECT_EQ(manager.Identify(c.id), c.sent) << c.name;
        EXPECT_EQ(manager.WriteParameter(c.id, 0, 3, 1, 1, 0), c.sent) << c.name;
        // Sent writes arrive some time after the calls return, so they are waited for; a dropped
        // one has nothing to wait for.
        if (c.sent) {
            EXPECT_TRUE(device->WaitWrites(before + 2)) << c.name;
        }
        EXPECT_EQ(device->Writes().size() - before, c.sent ? 2u : 0u) << c.name;
    }
}

TEST_F(ManagerFixture, GroupLinkRepeatsTheWriteOnLinkedDevices) {
    // The whole table rests on these two facts: 5 and 6 are in group 3, 7 is in group 4.
    ASSERT_TRUE(AreDevicesLinked(Node(5), Node(6)));
    ASSERT_FALSE(AreDevicesLinked(Node(5), Node(7)));
    // What a linked device's data receive: a zero, the page's high and low byte, the register, the
    // value bytes, then zeros up to eight. Three value bytes leave one zero at the end; the two in
    // the end-to-end test leave two.
    const Bytes record = {0, 1, 2, 7, 0x01, 0x23, 0x45, 0};
    struct Case {
        const char* name;
        bool groupLink;
        int link;
        bool online;
        bool otherConnected;
        std::vector<Bytes> writes;
        size_t records;   // linked records node 6 got
    } cases[] = {
        {"linked", true, 1, true, true, {{5, 1, 2, 7, 1, 0x23, 0x45}, {6, 1, 2, 7, 1, 0x23, 0x45}}, 1},
        {"group link off", false, 1, true, true, {{5, 1, 2, 7, 1, 0x23, 0x45}}, 0},
        {"link argument off", true, 0, true, true, {{5, 1, 2, 7, 1, 0x23, 0x45}}, 0},
        {"offline: data only", true, 1, false, true, {}, 1},
        {"linked device absent: data only", true, 1, true, false, {{5, 1, 2, 7, 1, 0x23, 0x45}}, 1},
    };
    for (const Case& c : cases) {
        // A new device per case starts with an empty list, so the writes can be compared whole.
        device = std::make_unique<FakeDevice>(daemon.Port(), daemon.file.login, std::vector<int>{5, 6, 7});
        frame.groupLink = c.groupLink;
        frame.online = c.online;
        Node(6)->SetConnected(c.otherConnected);
        // The nodes live through all cases, so records from the case before have to go.
        DataOf(6)->linked.clear();
        DataOf(7)->linked.clear();
        // The result is not checked: in the offline row nothing is sent, and yet node 6 must get
        // its record.
        manager.WriteParameter(5, 0x0102, 7, 0x12345, 3, c.link);
        EXPECT_TRUE(device->WaitWrites(c.writes.size())) << c.name;
        // The order counts as well: the addressed device is written first, the linked one after
        // it.
        EXPECT_EQ(device->Writes(), c.writes) << c.name;
        // An ASSERT, because the first record is read next and must exist.
        ASSERT_EQ(DataOf(6)->linked.size(), c.records) << c.name;
        if (c.records) {
            EXPECT_EQ(DataOf(6)->linked[0], record) << c.name;
        }
        // Node 7 is in another group, and node 5 is the source of the change; neither may get a
        // record.
        EXPECT_TRUE(DataOf(7)->linked.empty()) << c.name;
        EXPECT_TRUE(DataOf(5)->linked.empty()) << c.name;
    }
}

// SetUp has already started the controllers, so this reads the log that start left. No waiting
// line means that the daemon answered at the first try.
TEST_F(ManagerFixture, StartControllersLogsTheDaemonTest) {
    EXPECT_EQ(log.Count("ID1 - vscpd :Test server: connected."), 1);
    EXPECT_EQ(log.Count("waiting for 1 sec..."), 0);
    ASSERT_NE(controllers.m_pRdWr, nullptr);
    EXPECT_TRUE(controllers.m_pRdWr->m_controlObject.WorkerAvailable());
    // TearDown calls this again, so a second call has to be harmless.
    controllers.DeleteControllers();
    EXPECT_EQ(controllers.m_pRdWr, nullptr);
    EXPECT_FALSE(manager.Identify(5));   // no register controller: nothing sent
}

TEST(CommControllers, NoDaemonGivesFourAfterFifteenTries) {
    InitSockets();
    ScratchLog log;
    FastClock clock(10);
    CommControllers controllers;
    DaemonEndpoint endpoint;
    // A free port, so that no daemon answers there.
    endpoint.port = testsupport::FreeLoopbackPort();
    endpoint.login.password = "pw";
    controllers.SetEndpoint(endpoint);
    controllers.SetClock(&clock);
    DeviceNodeTable devices;
    EXPECT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kNoDaemon);
    // One one-second sleep for each failed try, counted and shortened by the clock. The log
    // numbers the waits from 1 to 15, so a line for 16 would mean one try too many.
    EXPECT_EQ(clock.SecondSleeps(), 15);
    EXPECT_EQ(log.Count("ID1 - vscpd :Test server answer: waiting for 1 sec..."), 1);
    EXPECT_EQ(log.Count("ID1 - vscpd :Test server answer: waiting for 15 sec..."), 1);
    EXPECT_EQ(log.Count("waiting for 16 sec..."), 0);
    EXPECT_EQ(log.Count("Test server: connected."), 0);
    EXPECT_EQ(controllers.m_pRdWr, nullptr);
}

TEST(CommControllers, ARefusedLogInIsNotTriedAgain) {
    InitSockets();
    ScratchLog log;
    FastClock clock(10);
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    CommControllers controllers;
    DaemonEndpoint endpoint;
    endpoint.port = daemon.Port();
    endpoint.login = daemon.file.login;
    // Still usable as log-in text, but no longer the password the daemon has.
    endpoint.login.password += "x";
    controllers.SetEndpoint(endpoint);
    controllers.SetClock(&clock);
    DeviceNodeTable devices;
    EXPECT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kLoginRefused);
    // No sleep at all: a refusal ends the start at once, where a daemon that doesn't answer is
    // tried again.
    EXPECT_EQ(clock.SecondSleeps(), 0);
    EXPECT_EQ(log.Count("ID1 - ERROR :Test server: log-in refused."), 1);
    EXPECT_EQ(controllers.m_pRdWr, nullptr);
}

TEST(CommControllers, ShutdownEndsTheDaemonOnlyWithTheLogIn) {
    InitSockets();
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    DaemonEndpoint endpoint;
    endpoint.port = daemon.Port();
    endpoint.login = daemon.file.login;
    endpoint.login.password += "x";
    // The wrong password goes first, since a successful shutdown leaves no daemon to refuse it.
    EXPECT_FALSE(ShutdownDaemon(endpoint));
    EXPECT_TRUE(daemon.process.Running());
    endpoint.login = daemon.file.login;
    EXPECT_TRUE(ShutdownDaemon(endpoint));
    EXPECT_EQ(daemon.process.WaitExit(5), 0);
}

// ---------------------------------------------------------------- log-in file

TEST(DaemonLogin, MadeOnceWithARandomPasswordReadableOnlyByItsOwner) {
    // Two files, so that their passwords can be compared below.
    LoginFile a, b;
    ASSERT_TRUE(a.Ok() && b.Ok());
    struct stat st {};
    ASSERT_EQ(stat(a.Path().c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
    // the owner only. The directory also needs the owner's execute bit to be entered, hence 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((a.Dir() + "/zendal").ToStdString().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(a.login.user, "user");
    EXPECT_EQ(a.login.password.length(), 24u);
    EXPECT_NE(a.login.password, b.login.password);
    // With letters and digits only, the trimming of values done on reading can't change a made
    // password.
    for (wxUniChar ch : a.login.password) EXPECT_TRUE(wxIsalnum(ch));

    // Read back as written; never made over an existing file.
    DaemonLogin read;
    wxString error;
    ASSERT_TRUE(ReadDaemonLogin(a.Path(), read, error)) << error;
    EXPECT_EQ(read.user, a.login.user);
    EXPECT_EQ(read.password, a.login.password);
    DaemonLogin again;
    // Creating over an existing file fails, while load-or-create reads it; the unchanged password
    // shows that neither call replaced it.
    EXPECT_FALSE(CreateDaemonLogin(a.Path(), again, error));
    ASSERT_TRUE(LoadOrCreateDaemonLogin(a.Path(), again, error));
    EXPECT_EQ(again.password, a.login.password);
}

TEST(DaemonLogin, LoadOrCreateMakesAMissingFile) {
    LoginFile scratch;
    // The test makes no directory "other", so the call has to make it along with the file.
    const wxString path = scratch.Dir() + "/other/vscpd.conf";
    DaemonLogin login;
    wxString error;
    ASSERT_TRUE(LoadOrCreateDaemonLogin(path, login, error)) << error;
    DaemonLogin read;
    ASSERT_TRUE(ReadDaemonLogin(path, read, error));
    EXPECT_EQ(read.password, login.password);
    // The file goes first, because wxRmdir removes only an empty directory.
    wxRemoveFile(path);
    wxRmdir(scratch.Dir() + "/other");
}

// The password is required, while a missing user line gives "user". Spaces around a value and the
// carriage return of a CRLF line are trimmed, those inside are not: "  p q  " reads as "p q", but
// "a\rb" is refused. Comments, blank lines and the keys address, port and queue are accepted; an
// empty value, an unknown key or a line without "=" refuses the whole file.
TEST(DaemonLogin, BadFilesAreRefusedAndLeaveTheLogInAlone) {
    struct Case {
        const char* text;
        bool ok;
        const char* user;
        const char* password;
    } cases[] = {
        {"user = bob\npassword = s3cret\n", true, "bob", "s3cret"},
        {"# made by hand\n\n  password =  p q  \r\n", true, "user", "p q"},
        {"address = 127.0.0.1\nport = 9598\nqueue = 10\npassword = x\n", true, "user", "x"},
        {"user = bob\n", false, "", ""},
        {"password =\n", false, "", ""},
        {"user =\npassword = x\n", false, "", ""},
        {"password x\n", false, "", ""},
        {"colour = red\npassword = x\n", false, "", ""},
        {"password = a\rb\n", false, "", ""},
    };
    LoginFile scratch;
    const std::string path = (scratch.Dir() + "/case.conf").ToStdString();
    for (const Case& c : cases) {
        {
            // The block closes the stream, so the text is in the file before it is read. Binary
            // mode keeps the carriage returns as given.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        DaemonLogin login;
        // Known values, so that a refused file can be seen to have changed neither field, not even
        // when it had a valid user line before the fault.
        login.user = "old";
        login.password = "keep";
        wxString error;
        ASSERT_EQ(ReadDaemonLogin(path, login, error), c.ok) << c.text;
        EXPECT_EQ(login.user, c.ok ? wxString(c.user) : wxString("old")) << c.text;
        EXPECT_EQ(login.password, c.ok ? wxString(c.password) : wxString("keep")) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
        // The password never shows in a message.
        EXPECT_EQ(error.find("s3cret"), wxString::npos);
    }
    wxRemoveFile(path);
}

TEST(DaemonLogin, TheDaemonAcceptsTheFileItIsGiven) {
    InitSockets();
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    VscpTcpIf client;
    // The client uses the log-in from the very file the daemon was started with.
    EXPECT_EQ(client.Open("localhost", daemon.Port(), daemon.file.login.user, daemon.file.login.password),
              kVscpLoggedIn);
    client.Close();
    VscpTcpIf other;
    // A wrong password makes Open return 0 instead of kVscpLoggedIn.
    EXPECT_EQ(other.Open("localhost", daemon.Port(), "user", "guess"), 0);
    // The log-in file holds one value per line, so a line break inside a value can't be kept. A
    // space within is fine, as only the ends are trimmed.
    EXPECT_FALSE(IsUsableLoginText("pa\rss"));
    EXPECT_FALSE(IsUsableLoginText("pa\nss"));
    EXPECT_FALSE(IsUsableLoginText(""));
    EXPECT_TRUE(IsUsableLoginText("pass word"));
}

// ---------------------------------------------------------------- end to end

// Daemon and simulator as separate processes, the protocol's own timing: a write made on
// the main thread reaches the simulated device, its echo comes back as an event to the main
// thread, and group link repeats it on the linked device.
TEST(EndToEnd, WriteReachesTheSimulatedDevicesAndTheirEchoesComeBack) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {"5:0", "6:0"});
    // Without this wait the write could go out before the simulator is there to hear it.
    ASSERT_TRUE(sim.WaitFor("connected to")) << sim.Output();

    const NodeDataCreator saved = NodeFactory::DataCreatorOf(0);
    NodeFactory::RegisterData(0, [](bool) -> CDeviceData* { return new LinkData; });
    {
        // An inner block, so that the nodes are destroyed before the creator of their data is put
        // back.
        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        ASSERT_TRUE(devices.InsertNode(nullptr, 5, true, false, false, 0));
        ASSERT_TRUE(devices.InsertNode(nullptr, 6, true, false, false, 0));
        devices.FindNode(5)->SetGroup(3);
        devices.FindNode(6)->SetGroup(3);
        FrameState frame;
        frame.groupLink = true;
        CommControllers controllers;
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        AppComMng manager;
        manager.Attach(&devices, &controllers, &frame);
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);
        std::vector<wxThreadEvent> results;
        // Skip lets the event go on to other handlers, so collecting it here doesn't take it from
        // the controller's own processing.
        controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });

        ASSERT_TRUE(manager.WriteParameter(5, 0x0001, 3, 0x1234, 2, 1));
        EXPECT_TRUE(results.empty());   // not before the main thread handles its events
        // Two results, one for the addressed node and one for the linked node.
        ASSERT_TRUE(PumpUntil(controllers.m_pRdWr, [&] { return results.size() == 2; }));
        EXPECT_EQ(sim.Count("node 5: write page 1 register 3: 12 34, holds 12 34"), 1) << sim.Output();
        EXPECT_EQ(sim.Count("node 6: write page 1 register 3: 12 34, holds 12 34"), 1) << sim.Output();
        // The two echoes may come back in either order, so the node ids are gathered in a set. The
        // text is the same for both: page 0x0001, register 3, value 0x1234.
        std::set<long> confirmed;
        for (const wxThreadEvent& r : results) {
            EXPECT_EQ(r.GetInt(), kWriteEqual);
            EXPECT_EQ(r.GetString(), "0x00,0x01,0x03,0x12,0x34");
            confirmed.insert(r.GetExtraLong());
        }
        EXPECT_EQ(confirmed, (std::set<long>{5, 6}));
        const LinkData* linked = static_cast<LinkData*>(devices.FindNode(6)->GetData());
        ASSERT_EQ(linked->linked.size(), 1u);
        EXPECT_EQ(linked->linked[0], (Bytes{0, 0, 1, 3, 0x12, 0x34, 0, 0}));
        EXPECT_EQ(log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
        // Called here because `results`, which the bound handler fills, is destroyed before
        // `controllers`.
        controllers.DeleteControllers();
    }
    NodeFactory::RegisterData(0, saved);
}

// The controllers stopped and started again and again, each time within a few milliseconds of
// writes to a unit that echoes nothing and to one that echoes: every write ends with its
// controller, none is left counted, and a dump of either unit afterwards goes out at once
// instead of waiting out the longest hold behind writes.
TEST(EndToEnd, StoppingTheControllersAroundWritesLeavesNoWriteCounted) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {"5:0", "6:0"});
    ASSERT_TRUE(sim.WaitFor("connected to")) << sim.Output();
    // Node 6 stops echoing. The list command makes the simulator print its state, so the wait
    // below proves that the setting is in force before the first write.
    ASSERT_TRUE(sim.Command("echo 6 drop") && sim.Command("list"));
    ASSERT_TRUE(sim.WaitFor("drops echoes"));
    DeviceNodeTable devices;
    devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
    ASSERT_TRUE(devices.InsertNode(nullptr, 5, true, false, false, 0));
    ASSERT_TRUE(devices.InsertNode(nullptr, 6, true, false, false, 0));
    FastClock clock(50);   // the stop's pause of 300 ms, 6 ms
    CommControllers controllers;
    DaemonEndpoint endpoint;
    endpoint.port = daemon.Port();
    endpoint.login = daemon.file.login;
    controllers.SetEndpoint(endpoint);
    controllers.SetClock(&clock);
    int accepted = 0;
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted) << round;
        // Two writes to each node in each round; every accepted one adds 1.
        for (uint8_t value = 1; value <= 2; ++value)
            for (int id : {5, 6}) accepted += controllers.m_pRdWr->WriteRegister(id, 0, 1, 3, &value, 1);
        // Stopped at once, or once the worker may have sent, or taken the echo.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 5 * 400));
        // The pause before this runs through 0, 400, 800, 1200 and 1600 microseconds, so the stop
        // meets the writes at different stages.
        controllers.DeleteControllers();
        // The count belongs to `controllers` and outlives the deleted parts, so a write left in it
        // would carry over into the next round.
        ASSERT_EQ(controllers.Writes().Total(), 0) << "round " << round;
    }
    // 200 rounds of four writes. Had some been refused, the zero counts above would prove less.
    EXPECT_EQ(accepted, 200 * 4);

    ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);
    // The timed part runs on the system clock, since a hold shortened fifty times could slip under
    // the limit of three seconds.
    controllers.SetClock(&SystemCommClock());
    std::vector<wxThreadEvent> dumps;
    controllers.m_pDump->Bind(EVT_DUMP_RESULT, [&](wxThreadEvent& e) {
        dumps.push_back(e);
        e.Skip();
    });
    const auto t = std::chrono::steady_clock::now();
    // Both units are read, the one that echoed and the one whose writes were never answered.
    ASSERT_TRUE(controllers.m_pDump->ReadConfig(5, 10));
    ASSERT_TRUE(controllers.m_pDump->ReadConfig(6, 10));
    // The wait is much longer than the limit checked next, so a dump that was held still arrives
    // and fails with its measured time.
    ASSERT_TRUE(PumpUntil(controllers.m_pDump, [&] { return dumps.size() == 2; }, 20));
    EXPECT_LT(SecondsSince(t), 3.0) << "not held behind writes that never end";
    for (const wxThreadEvent& d : dumps) EXPECT_EQ(d.GetString(), "OK") << d.GetInt();
    // Stops the controllers while `dumps`, which the handler refers to, still exists.
    controllers.DeleteControllers();
}

}  // namespace
