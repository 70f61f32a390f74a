// SPDX-License-Identifier: MIT
// Firmware updates end to end: the controller and its worker on the real daemon, the simulator's
// boot loader answering, images loaded from files as the update dialog loads them.
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <sstream>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrlupdate.h"
#include "model/files/firmware.h"
#include "tests/comm/dump_rig.h"
#include "tests/model/files/scratchdir.h"
#include "tests/support/fake_services.h"

using namespace commtest;
using namespace dumprig;

namespace {
// Runs firmware updates through the manager against a live daemon and a simulator process, once
// for each row of the family table, and checks the length and framing rules in two plain tests
// that start no process. The fixture brings up node, simulator and controllers in that order and
// attaches the manager last. LoadImages must then fill the buffer before an update can start.
// Results come back through the dialog, so the tests pump until it has recorded one. Tests change
// the simulator's faults or the host's and node's state between starts.
constexpr int kUpdateNode = 7;

// One device of each image layout: image 1 programmed from 0x6000 or from 0x8000.
struct UpdateFamily {
    const char* name;
    int type;
    const char* device;
    uint32_t offset;
};
// The type goes to the node and the factory, the device name to the simulator, so both must
// describe the same device. The offset sizes image 1 in the tests and enters the expected report.
const UpdateFamily kUpdateFamilies[] = {
    {"Satellite", 0, "VORN-P01", 0x6000}, {"Processor", 65, "TQ530", 0x8000}, {"Amplifier", 71, "WM6.2", 0x6000}};

struct UpdateHost : CommManagerHost {
    bool online = true;
    bool IsOnline() const override { return online; }
    bool IsGroupLinkOn() const override { return false; }
};

// Results are kept in a list, not as a last value, so that a second report for one update would
// show.
struct ResultDialog : nodefakes::FakeDialog {
    int progress = 0;
    std::vector<int> results;
    void OnFirmwareProgress() override { ++progress; }
    void OnFirmwareResult(int result) override { results.push_back(result); }
};

class UpdateTest : public ScratchDir, public ::testing::WithParamInterface<UpdateFamily> {
protected:
    // The daemon is a member and is built with the fixture, before SetUp runs, so the sockets are
    // initialised once for the suite ahead of it.
    static void SetUpTestSuite() { InitSockets(); }

    void SetUp() override {
        ScratchDir::SetUp();
        ASSERT_TRUE(daemon.Port() != 0) << daemon.process.Stderr();
        table.SetMaximum(255);
        node = table.InsertNode(&host, kUpdateNode, true, false, false, GetParam().type);
        ASSERT_NE(node, nullptr);
        dialog.node = node;
        dialog.log = &host.log;
        host.dialog = &dialog;
        ASSERT_TRUE(node->CreateControlFrame());
        // The argument joins node and device, for example "7:TQ530" for the processor row.
        sim = std::make_unique<SimulatorProcess>(daemon.Port(), daemon.file.Path(),
                                                 std::vector<std::string>{std::to_string(kUpdateNode) + ":" + GetParam().device});
        // Passes when the simulator names its node or, failing that, is still running after the
        // wait.
        ASSERT_TRUE(sim->WaitFor("node " + std::to_string(kUpdateNode)) || sim->Running());
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        // The controllers run on the same clock the fault test reads, so its measured waits are in
        // their time.
        controllers.SetClock(&clock);
        ASSERT_EQ(controllers.StartControllers(&table, 0, &host), CommControllers::kAllStarted);
        manager.Attach(&table, &controllers, &frame);
    }

    // Writes the two image files and the descriptor, and loads them as the dialog does.
    void LoadImages(size_t bytes1, size_t bytes2) {
        wxFileName::Mkdir("fw");
        std::vector<uint8_t> one(bytes1), two(bytes2);
        // Since 31 * 256 is a multiple of 256, i * 31 alone repeats every 256 bytes and all blocks
        // would be equal. Adding i / 512 makes neighbouring blocks differ: byte 0 is 0 and byte
        // 512 is 1, so a block written to its neighbour's place changes the contents.
        for (size_t i = 0; i < bytes1; ++i) one[i] = uint8_t(i * 31 + i / 512);
        for (size_t i = 0; i < bytes2; ++i) two[i] = uint8_t(i * 17 + 5);
        WriteAll("fw/one.bin", one);
        WriteAll("fw/two.bin", two);
        ASSERT_TRUE(buffer.LoadImages("fw/rel.fwr", "one.bin", "two.bin"));
    }

    // Starts an update and waits for its result; -1 when none came.
    int Update(double seconds = 20) {
        // The fault test calls this repeatedly, and a result left from the run before would end
        // the wait at once.
        dialog.results.clear();
        dialog.progress = 0;
        // A controller that does not start gives -2 and a refused start -3, which keeps both apart
        // from -1 and from the dialog's own 0 for success and 1 for failure.
        if (manager.CreateUpdateController() != CommControllers::kAllStarted) return -2;
        if (!manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2))
            return -3;
        Pump([&] { return !dialog.results.empty(); }, seconds);
        const int result = dialog.results.empty() ? -1 : dialog.results.front();
        manager.DeleteUpdateController();
        return result;
    }

    std::string ExpectedProgrammed(int offset) {
        return ProgrammedReport(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2, offset);
    }

    // Members are destroyed in reverse order: the manager goes before the frame, controllers and
    // table it was attached to, and the daemon goes last, after the simulator and the controllers
    // that connect to it. Keep this order when adding members.
    Daemon daemon;
    FastClock clock{50};
    ScratchLog log;
    FakeServices services;
    nodefakes::FakeFactory factory{GetParam().type};
    nodefakes::FakeHost host;
    ResultDialog dialog;
    DeviceNodeTable table;
    CDeviceNode* node = nullptr;
    std::unique_ptr<SimulatorProcess> sim;
    CommControllers controllers;
    UpdateHost frame;
    AppComMng manager;
    zfw::FirmwareBuffer buffer{zfw::TraitsOfType(GetParam().type)};
};

TEST(UpdateRules, StartOffsetsAndWholeBlocks) {
    EXPECT_EQ(ctrlUpdate::ImageStartOffset(64), 0x8000);
    EXPECT_EQ(ctrlUpdate::ImageStartOffset(65), 0x8000);
    for (int type : {0, 33, 70, 71, 72}) EXPECT_EQ(ctrlUpdate::ImageStartOffset(type), 0x6000) << type;
    // Image 1 needs at least one whole 512-byte block past its offset and image 2 at least one
    // block. 0x4000 lies below the offset: the unsigned difference to 0x6000 wraps to 0xFFFFE000,
    // itself a multiple of 512, so a test of the difference alone would accept it. In the last row
    // 0x6200 is enough for offset 0x6000 but not for 0x8000.
    const struct { uint32_t one, two; int offset; bool ok; } rows[] = {
        {0x6000 + 512, 512, 0x6000, true},   {0x6000, 512, 0x6000, false},      {0x6000 + 1024, 0, 0x6000, false},
        {0x6000 + 1000, 512, 0x6000, false}, {0x6000 + 512, 700, 0x6000, false}, {0x4000, 512, 0x6000, false},
        {0x8000 + 512, 1024, 0x8000, true},  {0x6000 + 512, 512, 0x8000, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ctrlUpdate::LengthsSendable(r.one, r.two, r.offset), r.ok) << r.one << " " << r.two << " " << r.offset;
}

TEST(UpdateRules, RequestFramingAndWhichAnswersBelong) {
    VscpEvent* start = ctrlUpdate::BuildRequest(15, 9, std::vector<uint8_t>{0x01, 1, 9, 0x02}.data(), 4);
    EXPECT_EQ(start->vscp_class, 0);
    EXPECT_EQ(start->GUID[12], 9);
    EXPECT_EQ(UPDATEWorkerThread::NodeOf(*start), 9);
    EXPECT_TRUE(UPDATEWorkerThread::IsWaited(*start));
    FreeEvent(start);
    // A block goes out as 64 frames of 8 bytes, 512 in all, with the frame's index in GUID[4].
    // Only the last, index 63, is waited for.
    for (int frame : {0, 62, 63}) {
        VscpEvent* data = ctrlUpdate::BuildRequest(16, 9, std::vector<uint8_t>(8, 0).data(), 8);
        data->GUID[4] = uint8_t(frame);
        EXPECT_EQ(UPDATEWorkerThread::IsWaited(*data), frame == 63) << frame;
        FreeEvent(data);
    }
    // Each request is tried against answers 0 to 31, so the ones not listed must be refused.
    // Request 15 has 25 and 26 because 16 is itself a request.
    const struct { int request; std::vector<int> answers; } rows[] = {
        {12, {13, 14}}, {15, {25, 26}}, {16, {17, 18}}, {19, {20, 21}}, {22, {23, 24}}};
    for (const auto& r : rows)
        for (int answer = 0; answer < 32; ++answer) {
            const bool belongs = std::find(r.answers.begin(), r.answers.end(), answer) != r.answers.end();
            EXPECT_EQ(UPDATEWorkerThread::Fits(answer, r.request), belongs) << r.request << " " << answer;
        }
}

TEST_P(UpdateTest, BothImagesAreTakenEachBlockReportedAndTheDeviceRestarts) {
    const uint32_t offset = GetParam().offset;
    LoadImages(offset + 3 * 512 - 100, 900);  // rounded up: 3 blocks past the offset and 2 blocks
    ASSERT_EQ(buffer.length1, offset + 3 * 512);
    ASSERT_EQ(buffer.length2, 1024);
    ASSERT_EQ(Update(), 0);
    EXPECT_FALSE(node->IsUpdating()) << "supervised again";
    // Blocks below image 1's offset do not count. The five that do give four progress calls, one
    // fewer than the blocks.
    EXPECT_EQ(dialog.progress, 3 + 2 - 1);
    ASSERT_TRUE(sim->Command("programmed " + std::to_string(kUpdateNode)));
    EXPECT_TRUE(sim->WaitFor(ExpectedProgrammed(int(offset)))) << sim->Output();
    EXPECT_TRUE(sim->WaitFor("restarting"));
    EXPECT_TRUE(sim->WaitFor("joined the bus"));
    int finished = 0;
    // The searched text includes the leading "00:00:", so the line counts only if the logged time
    // is under a minute.
    for (const auto& l : log.Lines())
        if (l.find("Upgrade Finished... taking: 00:00:") != std::string::npos) ++finished;
    EXPECT_EQ(finished, 1);
}

TEST_P(UpdateTest, EveryBootLoaderFaultEndsInFailure) {
    LoadImages(GetParam().offset + 1024, 512);
    // The knobs spell out node 7 and must change together with kUpdateNode. Rows without a log
    // text are checked by their result alone.
    const struct { const char* knob; const char* logged; } rows[] = {
        {"bootnak 7 on", "event NACK bootloader"},
        {"bootnak 7 15", "event NACK start block"},
        {"bootnak 7 16", "event NACK data block"},
        {"bootnak 7 19", "event NACK program block"},
        {"bootnak 7 22", "event NACK activate new image"},
        {"bootcrc 7 4", "Error! Send again whole block 0"},
        {"bootblock 7 4", "Error! Send again whole block 0"},
        {"bootroom 7 1", nullptr},
        {"bootsilent 7 on", nullptr},
    };
    for (const auto& r : rows) {
        // Clears the fault of the row before, so that each failure has a single cause.
        ASSERT_TRUE(sim->Command("clear 7"));
        ASSERT_TRUE(sim->Command(r.knob));
        const uint64_t before = clock.NowMs();
        EXPECT_EQ(Update(), 1) << r.knob;
        EXPECT_FALSE(node->IsUpdating()) << r.knob;
        if (r.logged) {
            EXPECT_GE(log.Count(r.logged), 1) << r.knob;
        }
        if (std::string(r.knob).find("silent") != std::string::npos) {
            const uint64_t waited = clock.NowMs() - before;
            EXPECT_GT(waited, 19000u) << "gave up only after 19 s";
            EXPECT_LT(waited, 25000u);
        }
    }
    // The log is not emptied between rows and two rows share this text, so the exact total covers
    // both. It is taken before the next run, which may add lines of its own.
    EXPECT_EQ(log.Count("Error! Send again whole block 0"), 8) << "four tries each for the CRC and the block number";
    ASSERT_TRUE(sim->Command("clear 7"));
    // One bad answer fewer than in the failing row leaves the fourth try to succeed.
    ASSERT_TRUE(sim->Command("bootcrc 7 3"));
    EXPECT_EQ(Update(), 0) << "three bad answers in a row are survived";
}

TEST_P(UpdateTest, NothingIsSentUnlessOnlineConnectedAndInWholeBlocks) {
    const uint32_t offset = GetParam().offset;
    LoadImages(offset + 1024, 512);
    ASSERT_EQ(manager.CreateUpdateController(), CommControllers::kAllStarted);
    frame.online = false;
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2));
    // Each condition is put back before the next is broken, so every refusal has its own cause.
    frame.online = true;
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode + 1, buffer.Image1(), buffer.length1, buffer.Image2(),
                                             buffer.length2));
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), offset, buffer.Image2(), buffer.length2))
        << "image 1 shorter than its offset plus a block";
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), 700));
    node->SetConnected(false);
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2));
    node->SetConnected(true);
    node->SetBootMode(true);
    // The controller is the one that was there for all the refusals, so this also shows that they
    // do not block a later start.
    EXPECT_TRUE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2))
        << "a device left in its boot loader can be updated again";
    EXPECT_TRUE(Pump([&] { return !dialog.results.empty(); }, 20));
    manager.DeleteUpdateController();
    EXPECT_FALSE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2))
        << "no controller";
    frame.online = false;
    EXPECT_EQ(manager.CreateUpdateController(), CommControllers::kNoDaemon);
}

TEST_P(UpdateTest, ANodeThatGoesAwayEndsTheUpdateAtTheDialog) {
    LoadImages(GetParam().offset + 4 * 512, 512);
    ASSERT_EQ(manager.CreateUpdateController(), CommControllers::kAllStarted);
    ASSERT_TRUE(manager.StartFirmwareUpdate(kUpdateNode, buffer.Image1(), buffer.length1, buffer.Image2(), buffer.length2));
    EXPECT_TRUE(node->IsUpdating());
    // Waits until the device has entered its boot loader, so that the node is removed in the
    // middle of the update. The node pointer is not used after the removal.
    ASSERT_TRUE(sim->WaitFor("boot mode"));
    table.RemoveNode(kUpdateNode);
    EXPECT_TRUE(Pump([&] { return !dialog.results.empty(); }, 20));
    // Compares the whole list: exactly one result, a failure, may arrive.
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    manager.DeleteUpdateController();
}

// The family name becomes part of the test name, so a new row needs a unique one without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Families, UpdateTest, ::testing::ValuesIn(kUpdateFamilies),
                         [](const ::testing::TestParamInfo<UpdateFamily>& info) { return std::string(info.param.name); });

}  // namespace
