// SPDX-License-Identifier: MIT
// A group controller against the real daemon and simulator: two devices of group 2 that may
// take group records, a third outside it. Level and mute reach the members, are held and echoed
// equal, and never reach the third; a recall makes both members recall and read back.
#include <gtest/gtest.h>
#include <chrono>
#include <wx/evtloop.h>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrlrdwr.h"
#include "comm/treenode.h"
#include "maps/grpctrl_template.h"
#include "maps/nodefactory_rows.h"
#include "model/families/presets.h"
#include "model/families/vorndata.h"
#include "model/files/vendors.h"
#include "presets/core/grpctrl_core.h"
#include "tests/comm/dump_rig.h"
#include "tests/comm/online_rig.h"
#include "tests/support/devsim_process.h"

using namespace commtest;
using namespace dumprig;

namespace {
using Clock = std::chrono::steady_clock;

bool RunLoop(wxEventLoopBase& loop, const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        loop.DispatchTimeout(10);
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
    }
    return true;
}

int Count(const ScratchLog& log, int id, const std::string& tail) {
    return log.Count("ID" + std::to_string(id) + " - " + tail);
}

// The daemon and the simulator playing `devices` on it.
struct Bus {
    explicit Bus(const std::vector<std::string>& devices)
        : sim(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), devices),
              DevsimProcess::Discard) {}
    bool ready = (InitSockets(), RegisterLoudspeakerNodeRows(), true);
    Daemon daemon;
    ScratchLog log;
    DevsimProcess sim;
};

}  // namespace

TEST(GroupControllerEndToEnd, LevelMuteAndRecallReachOnlyTheGroup) {
    Bus bus({"1-2:VORN-P01,group=2,access=1", "3:VORN-P01"});
    Daemon& daemon = bus.daemon;
    const ScratchLog& log = bus.log;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ASSERT_TRUE(bus.sim.Running());

    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    AppComMng manager;
    OnlineHost nodeHost(manager);
    DeviceNodeTable table;
    table.SetMaximum(255);
    FakeDiscoveryHost frame(table, nodeHost);
    CommControllers controllers;
    DaemonEndpoint endpoint;
    endpoint.port = daemon.Port();
    endpoint.login = daemon.file.login;
    controllers.SetEndpoint(endpoint);
    controllers.SetDiscoveryHost(&frame);
    manager.Attach(&table, &controllers, &nodeHost);
    ASSERT_EQ(controllers.StartControllers(&table, 77, &nodeHost), CommControllers::kAllStarted);
    std::vector<std::pair<long, int>> echoes;  // id, result
    controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
        echoes.emplace_back(e.GetExtraLong(), e.GetInt());
        e.Skip();
    });
    controllers.StartScan();
    auto allRead = [&] {
        for (int id : {1, 2, 3})
            if (Count(log, id, "vscpd :event factory name list") < 1) return false;
        return frame.closed == 1;
    };
    ASSERT_TRUE(RunLoop(loop, allRead, 30)) << "added " << frame.added.size();
    for (int id : {1, 2, 3}) ASSERT_NE(table.FindNode(id), nullptr) << id;
    // The groups arrived with the configuration.
    EXPECT_EQ(table.FindNode(1)->GetGroup(), 2);
    EXPECT_EQ(table.FindNode(2)->GetGroup(), 2);
    EXPECT_EQ(table.FindNode(3)->GetGroup(), 0);

    // Each configuration read switches the unit's status words on and off again: those answers
    // come first, then the bus goes quiet.
    auto switchedBack = [&] {
        for (long id : {1L, 2L, 3L})
            if (std::count_if(echoes.begin(), echoes.end(), [id](const auto& e) { return e.first == id; }) < 2) return false;
        return true;
    };
    ASSERT_TRUE(RunLoop(loop, switchedBack, 10)) << echoes.size();
    for (size_t seen = 0; seen != echoes.size();) {
        seen = echoes.size();
        RunLoop(loop, [&] { return echoes.size() != seen; }, 0.5);
    }
    echoes.clear();
    GrpCtrlDeviceData controller(grpctrl_template::Template());
    controller.members[1] = 1;  // group 2
    const COptions options;
    grpcore::LevelControl control(controller, &table, [] { return true; },
                                  [&]() -> const COptions& { return options; });
    control.SetLevel(135);
    control.SetMute(true);
    ASSERT_TRUE(RunLoop(loop, [&] { return echoes.size() >= 4; }, 5)) << echoes.size();
    RunLoop(loop, [] { return false; }, 0.3);  // anything late for device 3 would show now
    std::vector<std::pair<long, int>> expected{{1, kWriteEqual}, {2, kWriteEqual}, {1, kWriteEqual}, {2, kWriteEqual}};
    std::sort(echoes.begin(), echoes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(echoes, expected);
    for (int id : {1, 2, 3}) {
        auto* d = dynamic_cast<CVornDeviceData*>(table.FindNode(id)->GetData());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->inputs[0].level.level.value, id == 3 ? 150 : 135) << id;
        EXPECT_EQ(d->inputs[0].level.mute.value, id == 3 ? 0 : 1) << id;
    }

    int presetReads[4], configReads[4];
    for (int id : {1, 2, 3}) {
        presetReads[id] = Count(log, id, "vscpd :event preset");
        configReads[id] = Count(log, id, "vscpd :event config");
    }
    control.SetPreset(4);
    // The read-back reads the preset, then the configuration that names its location.
    auto readBack = [&] {
        for (int id : {1, 2})
            if (Count(log, id, "vscpd :event preset") <= presetReads[id] ||
                Count(log, id, "vscpd :event config") <= configReads[id])
                return false;
        return true;
    };
    ASSERT_TRUE(RunLoop(loop, readBack, 10));
    EXPECT_EQ(Count(log, 3, "vscpd :event preset"), presetReads[3]);
    for (int id : {1, 2}) {
        auto* d = dynamic_cast<CVornDeviceData*>(table.FindNode(id)->GetData());
        EXPECT_EQ(d->config.param[CVornconfig::kPresetLocation].value, 4) << id;
    }
    EXPECT_NE(dynamic_cast<CVornDeviceData*>(table.FindNode(3)->GetData())->config.param[CVornconfig::kPresetLocation].value, 4);
    controllers.DeleteControllers();
}

// Group 1 = ID1..ID3; ID3 leaves the bus, the group recalls preset 2, ID3 comes back: nothing is
// recalled on it by itself, the user is told that it missed the recall, when it happens and once
// it is read again, and what the program shows of each member is what the unit holds.
TEST(GroupControllerEndToEnd, AMemberAwayDuringARecallIsToldOfItAndLeftAsItIs) {
    Bus bus({"1-3:VORN-P01,group=1,access=1"});
    Daemon& daemon = bus.daemon;
    const ScratchLog& log = bus.log;
    DevsimProcess& sim = bus.sim;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ASSERT_TRUE(sim.Running());
    onlinerig::Online online(daemon);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    online.controllers.StartScan();
    auto allRead = [&] {
        for (int id : {1, 2, 3})
            if (Count(log, id, "vscpd :event factory name list") < 1) return false;
        return online.frame.closed == 1;
    };
    ASSERT_TRUE(online.Run(allRead, 30)) << "added " << online.frame.added.size();
    auto location = [&](int id) {
        return dynamic_cast<CVornDeviceData*>(online.table.FindNode(id)->GetData())
            ->config.param[CVornconfig::kPresetLocation].value;
    };
    for (int id : {1, 2, 3}) {
        ASSERT_EQ(online.table.FindNode(id)->GetGroup(), 1) << id;
        ASSERT_NE(location(id), 1) << id;
    }

    ASSERT_TRUE(sim.Command("leave 3"));
    ASSERT_TRUE(online.Run([&] { return !online.table.FindNode(3)->IsConnected(); }, 25));
    GrpCtrlDeviceData controller(grpctrl_template::Template());
    controller.members[0] = 1;
    const COptions options;
    grpcore::LevelControl control(controller, &online.table, [] { return true; },
                                  [&]() -> const COptions& { return options; });
    auto& told = online.nodeHost.told;
    const size_t toldBefore = told.size();
    control.SetPreset(1);
    ASSERT_TRUE(online.Run([&] { return location(1) == 1 && location(2) == 1; }, 10));
    EXPECT_EQ(online.table.FindNode(3)->GetMissedGroupRecall(), 1);
    ASSERT_GT(told.size(), toldBefore);
    EXPECT_NE(told.back().find("ID3:"), std::string::npos) << told.back();
    EXPECT_NE(told.back().find(" away: missed group preset 2"), std::string::npos) << told.back();

    const int configReads = Count(log, 3, "vscpd :event config");
    ASSERT_TRUE(sim.Command("join 3"));
    // Back and read, on the preset it ran before.
    auto back = [&] {
        return online.table.FindNode(3)->IsConnected() && Count(log, 3, "vscpd :event config") > configReads &&
               told.back().find(" back: it missed group preset 2") != std::string::npos;
    };
    ASSERT_TRUE(online.Run(back, 30)) << told.back();
    EXPECT_EQ(online.table.FindNode(3)->GetMissedGroupRecall(), -1);
    EXPECT_NE(told.back().find("ID3:"), std::string::npos) << told.back();
    // Anything sent by itself would show by now.
    online.Run([] { return false; }, 1.5);
    EXPECT_NE(location(3), 1) << "the recall was replayed";
    // What the program holds of each member is what the unit runs.
    for (int id : {1, 2, 3}) {
        auto* d = dynamic_cast<CVornDeviceData*>(online.table.FindNode(id)->GetData());
        for (auto [command, size] : {std::pair{33, int(CVornDeviceData::kConfigDataSize)},
                                     std::pair{34, int(CVornDeviceData::kPresetDataSize)}}) {
            const Bytes held = onlinerig::ReadFromDevice(daemon.Port(), daemon.file.login, id, command, size);
            ASSERT_EQ(int(held.size()), size) << id;
            Bytes packed(held.size());
            if (command == 33) d->PackConfig(packed.data(), size);
            else d->PackPreset(packed.data(), size);
            EXPECT_EQ(packed, held) << "dump " << command << " of " << id;
        }
    }
}
