// SPDX-License-Identifier: MIT
// The daemon, the simulator and a client as separate processes on loopback: what an
// application sees of the simulated devices, faults included.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <dirent.h>
#include <functional>
#include <wx/socket.h>
#include "comm/daemonauth.h"
#include "comm/vscp.h"
#include "comm/vscpclient.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/vorndata.h"
#include "model/files/vendors.h"
#include "model/node/nodefactory.h"
#include "tests/support/bytes.h"
#include "tests/support/devsim_process.h"
#include "tests/support/vscpd_process.h"

namespace {

// A received event copied into plain values, so it stays usable after Collect has cleared the
// client's event. The node is the sender's id, taken from GUID byte 0.
struct Rx {
    double t = 0;  // seconds since the collection started
    uint16_t cls = 0, type = 0;
    uint8_t node = 0;
    Bytes data;
};

// SetUp starts a daemon with its own log-in file in a fresh directory. A test then calls StartSim
// with its devices and Connect with its client, in either order. The ASSERT macros in these
// helpers return only from the helper itself, so a test goes on after a failed one.
class DevsimTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!wxSocketBase::IsInitialized()) wxSocketBase::Initialize();
    }
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char dir[] = "/tmp/devsim-test-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_login = m_dir + "/login.conf";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the daemon is started on it.
        std::ofstream(m_login) << "user = tester\npassword = pw for the test\n";
        daemon.reset(new VscpdProcess({"-c", m_login}));
        ASSERT_NE(daemon->Port(), 0) << daemon->Stderr();
    }
    // The simulator goes first, while its daemon still runs. rmdir removes only an empty
    // directory, so a test that writes further files there has to delete them itself.
    void TearDown() override {
        sim.reset();
        daemon.reset();
        std::remove(m_login.c_str());
        rmdir(m_dir.c_str());
    }
    // Each device is one argument, such as "5:0" for node 5 playing type 0. Waiting for the
    // connection keeps a test from sending requests that no device is there to hear.
    void StartSim(std::vector<std::string> devices) {
        std::vector<std::string> args = {"-p", std::to_string(daemon->Port()), "-c", m_login};
        args.insert(args.end(), devices.begin(), devices.end());
        sim.reset(new DevsimProcess(args));
        ASSERT_TRUE(sim->WaitFor("connected to")) << sim->Output();
    }
    void Connect(VscpTcpIf& client) {
        ASSERT_EQ(client.Open("127.0.0.1", daemon->Port(), "tester", "pw for the test"), kVscpLoggedIn);
    }
    // Waits for the simulator's acknowledgement, so that the next request meets the new setting.
    // Commands that are expected to fail must use sim->Command directly, because this helper
    // insists on an ok.
    void Control(const std::string& line) {
        ASSERT_TRUE(sim->Command(line));
        ASSERT_TRUE(sim->WaitFor("devsim: ok")) << sim->Output();
    }
    // Sends a class 0 request. The guid map gives single GUID bytes by index; block writes and the
    // boot loader carry frame counts, frame numbers and the node id there.
    static void Send(VscpTcpIf& client, uint16_t type, Bytes data, std::map<int, uint8_t> guid = {}) {
        VscpEvent ev;
        ev.vscp_class = 0;
        ev.vscp_type = type;
        for (auto& g : guid) ev.GUID[g.first] = g.second;
        SetEventData(&ev, data.data(), data.size());
        ASSERT_EQ(client.SendEvent(&ev), kVscpOk);
        SetEventData(&ev, nullptr, 0);
    }
    // Events received within `seconds`, or until `done` says so.
    static std::vector<Rx> Collect(VscpTcpIf& client, double seconds,
                                   const std::function<bool(const std::vector<Rx>&)>& done = nullptr) {
        // Polls until the time is up or `done` is satisfied. Without `done` it runs the full time,
        // which is how tests show that something does not arrive, and a call whose result is
        // dropped serves to discard events still on their way.
        std::vector<Rx> got;
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            unsigned long n = client.DataAvailable();
            if (n == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            while (n--) {
                VscpEvent ev;
                if (client.ReceiveEvent(&ev) != kVscpOk) break;
                Rx r;
                // Times count from the start of this call, not from the request that caused the
                // event.
                r.t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                r.cls = ev.vscp_class;
                r.type = ev.vscp_type;
                r.node = ev.GUID[0];
                // The data has to be copied before the event is cleared on the next line.
                if (ev.pdata) r.data.assign(ev.pdata, ev.pdata + ev.sizeData);
                SetEventData(&ev, nullptr, 0);
                got.push_back(r);
            }
            // Asked after a whole batch has been read, not after each event, so the result can
            // hold more events than `done` waited for.
            if (done && done(got)) break;
        }
        return got;
    }
    // Keeps the order of arrival. A negative node, the default, matches events from any node.
    static std::vector<Rx> Only(const std::vector<Rx>& v, uint16_t cls, uint16_t type, int node = -1) {
        std::vector<Rx> r;
        for (const Rx& x : v)
            if (x.cls == cls && x.type == type && (node < 0 || x.node == node)) r.push_back(x);
        return r;
    }
    // Captures by value because the returned function outlives this call. It counts over all nodes
    // together, so with two devices sending the same event, n does not mean n from one of them.
    static std::function<bool(const std::vector<Rx>&)> Count(uint16_t cls, uint16_t type, size_t n) {
        return [=](const std::vector<Rx>& v) { return Only(v, cls, type).size() >= n; };
    }
    // Reads a block from node 5. The size travels in the request's last two bytes, high byte
    // first, and the answer comes as type 42 frames of three header bytes and five data bytes.
    Bytes ReadBlock(VscpTcpIf& client, uint8_t command, int size, size_t* frames) {
        Send(client, 39, {5, command, 0, uint8_t(size >> 8), uint8_t(size)});
        // Rounds up to whole frames: 40 bytes give 44 / 5 = 8, and 584 bytes give 588 / 5 = 117.
        const size_t expected = size_t(size + 4) / 5;
        auto got = Only(Collect(client, 3.0, Count(0, 42, expected)), 0, 42);
        *frames = got.size();
        Bytes block;
        for (const Rx& r : got) {
            EXPECT_EQ(r.data.at(0), command);
            EXPECT_EQ(r.node, 5);
            block.insert(block.end(), r.data.begin() + 3, r.data.end());
        }
        // Cuts the filler of the last frame, for example 117 * 5 = 585 bytes down to 584. If
        // frames were missing it pads with zeros instead, so a short answer shows in the frame
        // count and not in the length.
        block.resize(size_t(size));
        return block;
    }

    std::unique_ptr<VscpdProcess> daemon;
    std::unique_ptr<DevsimProcess> sim;
    std::string m_dir, m_login;
};

// Builds the expected bytes with the application's own device model, so the comparison is between
// the simulator and what the application would pack. The result is the 584-byte preset or the
// 40-byte configuration, and empty when the factory yields no CVornDeviceData for the type.
Bytes NodePack(int type, int id, bool preset, const wxString& name = wxString()) {
    RegisterLoudspeakerNodeRows();
    std::unique_ptr<CVornDeviceData> d(dynamic_cast<CVornDeviceData*>(NodeFactory::CreateData(type, false)));
    if (!d) return Bytes();
    d->SetVirtual(false);
    d->SetType(type);
    d->SetId(id);
    if (!name.empty()) d->config.name.SetName(name);
    Bytes b(preset ? 584 : 40);
    // A fresh unit names its current preset as its table names location 0.
    d->presetName.SetText(reinterpret_cast<const char*>(d->presets.Entry(0)->name));
    if (preset) d->PackPreset(b.data(), int(b.size()));
    else d->PackConfig(b.data(), int(b.size()));
    return b;
}

// The client connects before the simulator starts, so it is already listening when the first
// heartbeats go out.
TEST_F(DevsimTest, HeartbeatsOfEveryDeviceSpreadOverTheSecond) {
    VscpTcpIf client;
    Connect(client);
    StartSim({"5:0", "6:1", "7:VORN-P05"});
    auto beats = Only(Collect(client, 2.6), 20, 9);
    // The vendor id sits in the top three bits: vendor 1 gives 1 << 5 | 0x02 = 0x22.
    const uint8_t flags = uint8_t(BuiltInVendorId() << 5 | 0x02);
    // The first data byte is the device type, so node 7 also shows that the name VORN-P05 is
    // resolved to type 3.
    const std::map<int, Bytes> expected = {{5, {0, flags, 0}}, {6, {1, flags, 0}}, {7, {3, flags, 0}}};
    std::map<int, int> count;
    for (const Rx& r : beats) {
        ASSERT_TRUE(expected.count(r.node)) << int(r.node);
        EXPECT_EQ(Hex(r.data), Hex(expected.at(r.node)));
        ++count[r.node];
    }
    for (int id : {5, 6, 7}) {
        // At one heartbeat a second, a window of 2.6 seconds holds two or three from a device,
        // depending on where its offset falls.
        EXPECT_GE(count[id], 2) << id;
        EXPECT_LE(count[id], 3) << id;
    }
    // A third of a second apart, not in one burst.
    for (size_t i = 1; i < beats.size(); ++i)
        if (beats[i].node != beats[i - 1].node) {
            // The three devices are about 0.33 s apart; the lower limit leaves room for scheduling
            // delays between the processes.
            EXPECT_GT(beats[i].t - beats[i - 1].t, 0.15);
        }
}

TEST_F(DevsimTest, RegisterEchoAndDumpsAsTheApplicationReadsThem) {
    StartSim({"5:0", "6:2"});
    VscpTcpIf client;
    Connect(client);
    size_t frames = 0;
    EXPECT_EQ(Hex(ReadBlock(client, 33, 40, &frames)), Hex(NodePack(0, 5, false)));
    EXPECT_EQ(frames, 8u);
    const Bytes preset = ReadBlock(client, 34, 584, &frames);
    EXPECT_EQ(Hex(preset), Hex(NodePack(0, 5, true)));
    EXPECT_EQ(frames, 117u);

    // Page 0x0102 is input 1's delay: the device takes the value into its preset.
    Send(client, 38, {5, 1, 2, 7, 0x12, 0x34});
    // The write named node 5 in its first byte. The echo leaves that byte out and identifies the
    // device by its GUID instead, so its data starts with the page.
    auto echo = Only(Collect(client, 2.0, Count(0, 37, 1)), 0, 37);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].node, 5);
    EXPECT_EQ(Hex(echo[0].data), "01 02 07 12 34");
    EXPECT_NE(Hex(ReadBlock(client, 34, 584, &frames)), Hex(preset));
}

// A name given at start is the device's own, as if the application had written it.
TEST_F(DevsimTest, ANamedDeviceCarriesItsNameInItsConfiguration) {
    StartSim({"5:0,name=Main Left"});
    VscpTcpIf client;
    Connect(client);
    size_t frames = 0;
    const Bytes named = ReadBlock(client, 33, 40, &frames);
    EXPECT_EQ(Hex(named), Hex(NodePack(0, 5, false, "Main Left")));
    // Guards the check above: if NodePack ignored the name, both sides could agree without any
    // name being there.
    EXPECT_NE(Hex(named), Hex(NodePack(0, 5, false)));
}

TEST_F(DevsimTest, BlockWriteAndBootLoaderCarryTheirGuidBytes) {
    StartSim({"5:0"});
    VscpTcpIf client;
    Connect(client);
    size_t frames = 0;
    Bytes cfg = ReadBlock(client, 33, 40, &frames);
    // Exactly twelve characters, padded with blanks and without a terminating zero. The other 28
    // bytes go back as they were read.
    std::memcpy(cfg.data(), "Balcony L   ", 12);
    // 14 frames of 3 bytes; the frame count travels in GUID bytes 3 and 4.
    for (int f = 0; f < 14; ++f) {
        Bytes d{5, 39, 0, 0, uint8_t(f), 0, 0, 0};
        // 14 frames have room for 42 bytes, so the bound on 40 leaves the last two bytes of frame
        // 13 at zero.
        for (int i = 0; i < 3 && f * 3 + i < 40; ++i) d[size_t(5 + i)] = cfg[size_t(f * 3 + i)];
        Send(client, 40, d, {{3, 0}, {4, 14}});
    }
    auto echo = Only(Collect(client, 2.0, Count(0, 42, 1)), 0, 42);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(Hex(echo[0].data), "27 00 00 0D 00 00 00");  // frame 13: bytes 39 and two fillers
    // Lets late events pass, since ReadBlock counts any type 42 event as part of its answer.
    Collect(client, 0.2);
    // The configuration is written with command 39 and read back with command 33.
    const Bytes back = ReadBlock(client, 33, 40, &frames);
    EXPECT_EQ(std::string(back.begin(), back.begin() + 12), "Balcony L   ");

    // Boot loader: the node id in GUID byte 12, the frame number in GUID bytes 3 and 4.
    Send(client, 12, {5, 16, 0, 0, 0, 0, 0, 0}, {{12, 5}});
    auto ready = Only(Collect(client, 2.0, Count(0, 13, 1)), 0, 13);
    ASSERT_EQ(ready.size(), 1u);
    Send(client, 15, {0, 0, 5, 0}, {{12, 5}});
    ASSERT_EQ(Only(Collect(client, 2.0, Count(0, 25, 1)), 0, 25).size(), 1u);
    Bytes block(512);
    // A pattern in which neighbouring bytes differ, so that swapped or shifted frames would change
    // the checksum.
    for (int i = 0; i < 512; ++i) block[size_t(i)] = uint8_t(i ^ 0x5A);
    // CRC-16 with start value 0xFFFF and polynomial 0x1021, computed here and not with the
    // simulator's code, so that the acknowledgement is checked independently.
    uint16_t crc = 0xFFFF;
    for (uint8_t b : block) {
        crc ^= uint16_t(b << 8);
        for (int k = 0; k < 8; ++k) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    for (int f = 0; f < 64; ++f)
        Send(client, 16, Bytes(block.begin() + f * 8, block.begin() + f * 8 + 8), {{3, 0}, {4, uint8_t(f)}, {12, 5}});
    auto ack = Only(Collect(client, 2.0, Count(0, 17, 1)), 0, 17);
    ASSERT_EQ(ack.size(), 1u);
    // The checksum comes high byte first, followed by the image and the block number, both zero
    // here.
    EXPECT_EQ(Hex(ack[0].data), Hex(Bytes{uint8_t(crc >> 8), uint8_t(crc), 0, 0, 0, 0}));
}

// A channel name written as the application writes it (command 43 in three-byte frames) lands
// in that channel of the amplifier's preset.
TEST_F(DevsimTest, AmplifierTakesAChannelNameIntoItsPreset) {
    StartSim({"5:71"});
    VscpTcpIf client;
    Connect(client);
    // 21 bytes fill seven frames of three exactly, so the copy loop below needs no check for the
    // end of the block. The name takes bytes 8 to 19 and byte 20 stays zero.
    Bytes block(21, 0);
    block[0] = 1;  // outputs
    block[4] = 2;  // output 3
    std::memcpy(block.data() + 8, "BALCONY     ", 12);
    for (int f = 0; f < 7; ++f) {
        Bytes d{5, 43, 0, 0, uint8_t(f), 0, 0, 0};
        for (int i = 0; i < 3; ++i) d[size_t(5 + i)] = block[size_t(f * 3 + i)];
        Send(client, 40, d, {{3, 0}, {4, 7}});
    }
    // Every frame is echoed; the block is taken with the last.
    EXPECT_EQ(Only(Collect(client, 2.0, Count(0, 42, 7)), 0, 42).size(), 7u);
    size_t frames = 0;
    const Bytes preset = ReadBlock(client, 34, CKabdspDeviceData::kPresetDataSize, &frames);
    // The factory must know the amplifier types before CreateData(71) can return one.
    RegisterAmplifierNodeRows();
    std::unique_ptr<CKabdspDeviceData> d(dynamic_cast<CKabdspDeviceData*>(NodeFactory::CreateData(71, false)));
    ASSERT_NE(d, nullptr);
    d->UnpackPreset(preset.data(), int(preset.size()));
    EXPECT_EQ(d->outputs[2].GetName(), "BALCONY     ");
    // The neighbouring output must not have the name, which would happen if the channel index were
    // ignored.
    EXPECT_NE(d->outputs[1].GetName(), "BALCONY     ");
}

TEST_F(DevsimTest, LiveDataWhileSwitchedOnAndParameterReports) {
    StartSim({"5:0"});
    VscpTcpIf client;
    Connect(client);
    Send(client, 38, {5, 0, 0, 1, 1});
    // Waits for four meter events because a single one could not show whether the values move.
    auto meters = Only(Collect(client, 2.0, Count(10, 50, 4)), 10, 50, 5);
    ASSERT_GE(meters.size(), 4u);
    EXPECT_EQ(meters[0].data.size(), 8u);
    bool moved = false;
    // One event that differs from the first is enough; neighbouring events may be equal.
    for (const Rx& m : meters) moved = moved || m.data != meters[0].data;
    EXPECT_TRUE(moved) << "meter values move";
    Send(client, 38, {5, 0, 0, 1, 0});
    // Drops meter events already under way when the stream was switched off, so that the silence
    // is measured only afterwards.
    Collect(client, 0.3);
    EXPECT_TRUE(Only(Collect(client, 0.8), 10, 50).empty());

    Control("set 5 0x0001 26 9");
    auto report = Only(Collect(client, 2.0, Count(30, 25, 1)), 30, 25);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].node, 5);
    // After a leading zero come page 0x0001, register 26 as 1A and the value 9.
    EXPECT_EQ(Hex(report[0].data), "00 00 01 1A 09");
}

TEST_F(DevsimTest, SilenceEchoFaultsAndSlowAnswers) {
    StartSim({"5:0", "6:0"});
    VscpTcpIf client;
    Connect(client);

    Control("heartbeat 6 off");
    // A heartbeat sent just before the command may still arrive, and must not count against node
    // 6.
    Collect(client, 0.2);
    auto beats = Only(Collect(client, 2.2), 20, 9);
    EXPECT_TRUE(Only(beats, 20, 9, 6).empty());
    EXPECT_GE(Only(beats, 20, 9, 5).size(), 2u);

    Control("echo 5 corrupt");
    Send(client, 38, {5, 1, 0, 0, 0x40});
    auto echo = Only(Collect(client, 2.0, Count(0, 37, 1)), 0, 37);
    ASSERT_EQ(echo.size(), 1u);
    // The corrupted echo carries the complement of the value: 0x40 becomes 0xBF.
    EXPECT_EQ(Hex(echo[0].data), "01 00 00 BF");

    Control("echo 5 drop");
    Send(client, 38, {5, 1, 0, 0, 0x40});
    EXPECT_TRUE(Only(Collect(client, 0.6), 0, 37).empty());

    // Uses node 6 because node 5 is still dropping its echoes.
    Control("delay 6 600");
    Send(client, 38, {6, 1, 0, 0, 0x41});
    auto late = Only(Collect(client, 2.0, Count(0, 37, 1)), 0, 37);
    ASSERT_EQ(late.size(), 1u);
    // The clock starts in Collect, slightly after the request went out, so the limit lies below
    // the 600 ms of the delay.
    EXPECT_GT(late[0].t, 0.5);

}

// The waits of every thread of process `pid` that put it to sleep so far.
long SleepsOf(pid_t pid) {
    // Linux lists each thread of a process as a directory here, with its own counters in a status
    // file.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long n = 0;
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    while (const dirent* task = readdir(dir)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + task->d_name + "/status");
        // The match is tied to the start of the line, so "nonvoluntary_ctxt_switches:" is not
        // counted. The label is 24 characters long, and atol skips the blank before the number.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) n += std::atol(line.c_str() + 24);
    }
    closedir(dir);
    return n;
}

TEST_F(DevsimTest, AQuietSimulatorSleepsOnItsSocketAndWakesForEachRequest) {
    StartSim({"5:0"});
    VscpTcpIf client;
    Connect(client);
    Collect(client, 0.3);
    // A second and more without a request: its heartbeats go out, and nothing else wakes it
    // (asking the daemon for requests every few milliseconds would, hundreds of times).
    const long before = SleepsOf(sim->Pid());
    // SleepsOf returns -1 when the process cannot be read; without this check the difference below
    // would mean nothing.
    ASSERT_GE(before, 0);
    EXPECT_GE(Only(Collect(client, 1.6), 20, 9, 5).size(), 1u);
    // Polling every 5 ms would add some 320 sleeps in 1.6 seconds, so 40 separates the two
    // behaviours clearly while allowing for heartbeats and timers.
    EXPECT_LT(SleepsOf(sim->Pid()) - before, 40);
    // Each write after a quiet spell is echoed as soon as the daemon hands it over, not at
    // the simulator's next timer (its liveness check, once a second).
    for (uint8_t value = 1; value <= 5; ++value) {
        // The pause lets the simulator go back to sleep. One write might happen to fall just
        // before the timer, so five are tried, each with its own value to tell its echo from an
        // earlier one.
        Collect(client, 0.15);
        const auto sent = std::chrono::steady_clock::now();
        Send(client, 38, {5, 1, 0, 3, value});
        const auto echo = Only(Collect(client, 2.0, Count(0, 37, 1)), 0, 37);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        ASSERT_EQ(echo.size(), 1u);
        EXPECT_EQ(echo[0].data.back(), value);
        EXPECT_LT(took, 0.3) << "write " << int(value);
    }
}

TEST_F(DevsimTest, RefusalsBootModeAndLeavingTheBus) {
    StartSim({"5:0", "6:0"});
    VscpTcpIf client;
    Connect(client);

    Control("dumps 6 refuse");
    Send(client, 39, {6, 33, 0, 0, 40});
    EXPECT_TRUE(Only(Collect(client, 1.0), 0, 42).empty());
    Control("dumps 6 ok");
    Send(client, 39, {6, 33, 0, 0, 40});
    EXPECT_EQ(Only(Collect(client, 2.0, Count(0, 42, 8)), 0, 42).size(), 8u);

    Control("boot 5 on");
    Collect(client, 0.1);
    // Node 6 keeps sending heartbeats too, so the wait ends only with one from node 5.
    auto boot = Only(Collect(client, 1.2, [](const std::vector<Rx>& v) { return !Only(v, 20, 9, 5).empty(); }), 20, 9, 5);
    ASSERT_FALSE(boot.empty());
    // Bit 0 of the flags byte shows boot mode.
    EXPECT_EQ(boot[0].data.at(1) & 0x01, 1);

    Control("leave all");
    Collect(client, 0.1);
    // Longer than a heartbeat period, so a device still on the bus would have been heard.
    EXPECT_TRUE(Only(Collect(client, 1.3), 20, 9).empty());
    Control("join 5");
    auto beats = Only(Collect(client, 1.3), 20, 9);
    ASSERT_FALSE(beats.empty());
    EXPECT_EQ(Only(beats, 20, 9, 6).size(), 0u);
    EXPECT_EQ(beats[0].data.at(1) & 0x01, 0) << "back as after power-up, not in boot mode";

    // Goes past Control, which would wait for an ok that a refused command does not give.
    ASSERT_TRUE(sim->Command("echo 99 drop"));
    EXPECT_TRUE(sim->WaitFor("devsim: error: no device with node id 99"));
}

TEST_F(DevsimTest, ReconnectsWhenTheDaemonRestarts) {
    StartSim({"5:0"});
    // Noted before the daemon is gone: the simulator was given this port at its start, so the new
    // daemon has to listen on the same one.
    const uint16_t port = daemon->Port();
    daemon.reset();
    // The old connection must be seen to end before the new daemon starts; otherwise the test
    // would not show a reconnection.
    ASSERT_TRUE(sim->WaitFor("disconnected")) << sim->Output();
    daemon.reset(new VscpdProcess({"-c", m_login, "-p", std::to_string(port)}));
    ASSERT_EQ(daemon->Port(), port) << daemon->Stderr();
    ASSERT_TRUE(sim->WaitFor("connected to", 4.0)) << sim->Output();
    VscpTcpIf client;
    Connect(client);
    EXPECT_FALSE(Only(Collect(client, 1.5, Count(20, 9, 1)), 20, 9, 5).empty());
}

// The daemon, the application and the simulator read one log-in file alike: every key the
// daemon documents is taken by all three, an unknown one refused by all three with one message.
TEST_F(DevsimTest, TheLogInFileMeansTheSameToDaemonApplicationAndSimulator) {
    const std::string good = m_dir + "/all-keys.conf";
    // A vertical tab and a form feed around the password are blanks to every reader and to the client.
    std::ofstream(good) << "# every key\nuser = tester\npassword = \v\fpw for the test\f\naddress = 127.0.0.1\n"
                           "port = 0\nqueue = 500\nlogin_timeout = 20\n";
    VscpdProcess d({"-c", good});
    ASSERT_NE(d.Port(), 0) << d.Stderr();
    DaemonLogin login;
    wxString error;
    ASSERT_TRUE(ReadDaemonLogin(good, login, error)) << error;
    EXPECT_EQ(login.password, "pw for the test");
    VscpTcpIf client;
    EXPECT_EQ(client.Open("127.0.0.1", d.Port(), login.user, login.password), kVscpLoggedIn);
    client.Close();
    // The file says port 0, which leaves the choice to the daemon, so the simulator has to be told
    // the port actually in use.
    DevsimProcess s({"-p", std::to_string(d.Port()), "-c", good, "5:0"});
    EXPECT_TRUE(s.WaitFor("connected to")) << s.Output();

    const std::string bad = m_dir + "/unknown-key.conf";
    std::ofstream(bad) << "user = tester\npassword = pw for the test\ncolour = red\n";
    // The unknown key stands on the file's third line, and the message names the file, that line
    // and the key.
    const std::string message = bad + ":3: unknown setting: colour";
    VscpdProcess refusing({"-c", bad});
    EXPECT_NE(refusing.WaitExit(5), 0);
    EXPECT_NE(refusing.Stderr().find(message), std::string::npos) << refusing.Stderr();
    EXPECT_FALSE(ReadDaemonLogin(bad, login, error));
    EXPECT_EQ(error, message);
    DevsimProcess refusingSim({"-p", std::to_string(d.Port()), "-c", bad, "5:0"});
    EXPECT_NE(refusingSim.WaitExit(5), 0);
    EXPECT_NE(refusingSim.Output().find(message), std::string::npos) << refusingSim.Output();
    // Both files have to go before TearDown, whose rmdir needs an empty directory.
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

TEST_F(DevsimTest, RefusesAWrongLogin) {
    const std::string bad = m_dir + "/bad.conf";
    std::ofstream(bad) << "user = tester\npassword = not it\n";
    DevsimProcess p({"-p", std::to_string(daemon->Port()), "-c", bad, "5:0"});
    // The simulator may keep running after a refusal, so the test gives it a fixed time in which
    // it must not report a connection.
    EXPECT_FALSE(p.WaitFor("connected to", 1.5));
    EXPECT_NE(p.Output().find("the log-in was refused"), std::string::npos) << p.Output();
    EXPECT_EQ(p.Output().find("not it"), std::string::npos) << "the password is never shown";
    std::remove(bad.c_str());
}

}  // namespace
