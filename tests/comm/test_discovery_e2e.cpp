// SPDX-License-Identifier: MIT
// Discovery end to end with the real processes and the real one-second timer: vscpd, the
// simulator with three satellites of this vendor and one device of another vendor, the
// controller record and the communication manager. Then the simulator's faults: silence,
// leaving and rejoining the bus, refused dumps. Then the other loudspeakers and the amplifiers.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <tuple>
#include <wx/evtloop.h>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrldump.h"
#include "comm/ctrlrdwr.h"
#include "comm/treenode.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/vorndata.h"
#include "model/files/vendors.h"
#include "tests/comm/dump_rig.h"
#include "tests/comm/online_rig.h"
#include "tests/support/bytes.h"
#include "tests/support/devsim_process.h"

using namespace commtest;
using namespace dumprig;
using namespace onlinerig;

namespace {
void ExpectSameData(CDeviceNode* node, uint16_t port, const DaemonLogin& login) {
    auto* data = dynamic_cast<CVornDeviceData*>(node->GetData());
    ASSERT_NE(data, nullptr);
    const int id = node->GetId();
    const Bytes config = ReadFromDevice(port, login, id, 33, CVornDeviceData::kConfigDataSize);
    const Bytes preset = ReadFromDevice(port, login, id, 34, CVornDeviceData::kPresetDataSize);
    const Bytes names = ReadFromDevice(port, login, id, 35, CVornDeviceData::kUserNamesSize);
    const Bytes factory = ReadFromDevice(port, login, id, 36, CVornDeviceData::kFactoryNamesSize);
    ASSERT_EQ(int(config.size()), CVornDeviceData::kConfigDataSize);
    ASSERT_EQ(int(preset.size()), CVornDeviceData::kPresetDataSize);
    Bytes packed(config.size());
    data->PackConfig(packed.data(), int(packed.size()));
    EXPECT_EQ(packed, config) << "configuration of " << id;
    packed.assign(preset.size(), 0);
    data->PackPreset(packed.data(), int(packed.size()));
    EXPECT_EQ(packed, preset) << "preset of " << id;
    const CVornprst& table = data->presets;
    ASSERT_EQ(int(names.size()), CVornDeviceData::kUserNamesSize);
    for (int r = 0; r < std::min(table.userCount, int(CVornprst::kUserNameRecords)); ++r)
        EXPECT_EQ(Bytes(table.entries[table.factoryCount + r].name, table.entries[table.factoryCount + r].name + 12),
                  Bytes(names.begin() + r * 16, names.begin() + r * 16 + 12))
            << "user name " << r << " of " << id;
    ASSERT_EQ(int(factory.size()), CVornDeviceData::kFactoryNamesSize);
    for (int r = 0; r < std::min(table.factoryCount, int(CVornprst::kFactoryNameRecords)); ++r)
        EXPECT_EQ(Bytes(table.entries[r].name, table.entries[r].name + 12),
                  Bytes(factory.begin() + r * 16, factory.begin() + r * 16 + 12))
            << "factory name " << r << " of " << id;
}

// Starts the scan and runs until each of `ids` has logged `lastRead` and the scan dialog closed.
bool ScanUntilRead(Online& online, const ScratchLog& log, const std::vector<int>& ids, const char* lastRead) {
    online.controllers.StartScan();
    return online.Run(
        [&] {
            for (int id : ids)
                if (LogCountFor(log, id, lastRead) < 1) return false;
            return online.frame.closed == 1;
        },
        30);
}

// The results of device `id`'s register writes from `from` on: the program's own writes may
// answer in between (the status words switched on and off after a configuration read).
std::vector<int> ResultsOf(const std::vector<wxThreadEvent>& results, size_t from, int id) {
    std::vector<int> codes;
    for (size_t i = from; i < results.size(); ++i)
        if (results[i].GetExtraLong() == long(id)) codes.push_back(results[i].GetInt());
    return codes;
}

}  // namespace

TEST(DiscoveryEndToEnd, SatellitesAreFoundReadSupervisedAndRecovered) {
    InitSockets();
    const int builtIn = BuiltInVendorId();
    const int vendor = (builtIn + 1) & 7;   // an installed record other than the built-in one
    const int saved = CurrentVendorId();
    SetCurrentVendorId(vendor);
    RegisterLoudspeakerNodeRows();

    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ScratchLog log;
    {
        // Its output is read: each fault it is told of is in force once it says "ok".
        DevsimProcess ours(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), vendor, {"3:0", "5:1", "9:2"}));
        DevsimProcess theirs(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), builtIn, {"12:3"}),
                             DevsimProcess::Discard);
        ASSERT_TRUE(ours.Running());
        ASSERT_TRUE(theirs.Running());

        Online online(daemon);
        ASSERT_EQ(online.started, CommControllers::kAllStarted);
        ASSERT_NE(online.controllers.m_pTree, nullptr);
        ASSERT_EQ(online.controllers.m_pTree->TickInterval(), 1000);

        const auto scanStart = Clock::now();
        online.controllers.StartScan();
        auto allRead = [&] {
            for (int id : {3, 5, 9})
                if (LogCountFor(log, id, "vscpd :event factory name list") < 1) return false;
            return online.frame.closed == 1;
        };
        ASSERT_TRUE(online.Run(allRead, 30)) << "added " << online.frame.added.size();
        const double scanSeconds = std::chrono::duration<double>(Clock::now() - scanStart).count();
        std::printf("[ measure  ] scan start to the third satellite's data: %.2f s\n", scanSeconds);
        // The scan listens 5 ticks, settles 5, and adds one node a tick.
        EXPECT_GE(scanSeconds, 12.0);
        EXPECT_EQ(online.frame.added, (std::vector<int>{3, 5, 9}));
        EXPECT_EQ(online.frame.pulses.front(), "4 Devices: CHECK...");
        EXPECT_EQ(online.frame.multiWarnings, 1);
        for (int id : {3, 5, 9}) {
            SCOPED_TRACE(id);
            CDeviceNode* node = online.table.FindNode(id);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(node->IsConnected());
            for (const char* line : {"vscpd :event config", "vscpd :event preset", "vscpd :event name list"})
                EXPECT_EQ(LogCountFor(log, id, line), 1) << line;
            ExpectSameData(node, daemon.Port(), daemon.file.login);
        }
        EXPECT_EQ(online.table.FindNode(5)->GetType(), 1);
        EXPECT_EQ(online.table.FindNode(12), nullptr);

        // Faults: 3 falls silent, 5 leaves the bus, 9 stops answering dumps.
        for (const char* fault : {"silent 3 on", "leave 5", "dumps 9 refuse"}) {
            ASSERT_TRUE(ours.Command(fault));
            ASSERT_TRUE(ours.WaitFor("devsim: ok")) << fault << ": " << ours.Output();
        }
        EXPECT_TRUE(online.manager.ReadConfig(9, CVornDeviceData::kConfigDataSize));
        // Answered again only once the read has been given up.
        ASSERT_TRUE(online.Run([&] { return LogCountFor(log, 9, "ERROR :eventThreadMessage::ForceDisconnect") == 1; }, 15));
        ASSERT_TRUE(ours.Command("dumps 9 ok"));
        auto offline = [&] {
            return !online.table.FindNode(3)->IsConnected() && !online.table.FindNode(5)->IsConnected() &&
                   LogCountFor(log, 9, "ERROR :eventThreadMessage::ForceDisconnect") == 1;
        };
        ASSERT_TRUE(online.Run(offline, 25))
            << online.table.FindNode(3)->IsConnected() << online.table.FindNode(5)->IsConnected()
            << LogCountFor(log, 9, "ERROR :eventThreadMessage::ForceDisconnect");
        // Each loss ends in the supervision, which logs it once with its misses, also when a
        // write the silent unit left unconfirmed came first.
        for (int id : {3, 5}) {
            EXPECT_EQ(LogCountFor(log, id, "ERROR :CheckRuntimeNodeList::Tick>Beat"), 1) << id;
            EXPECT_EQ(LogCountFor(log, id, "ERROR :HB errors:0"), 1) << id;
        }

        ASSERT_TRUE(ours.Command("silent 3 off"));
        ASSERT_TRUE(ours.Command("join 5"));
        auto back = [&] {
            for (int id : {3, 5, 9})
                if (!online.table.FindNode(id)->IsConnected() ||
                    LogCountFor(log, id, "vscpd :event factory name list") < 2)
                    return false;
            return true;
        };
        ASSERT_TRUE(online.Run(back, 20));
        for (int id : {3, 5, 9})
            EXPECT_EQ(LogCountFor(log, id, "ERROR :CONNECTION -- CheckRuntimeUpload::Reconnection"), 1) << id;
        EXPECT_EQ(online.frame.added.size(), 3u);
        // Still running: a read goes through.
        EXPECT_TRUE(online.manager.ReadConfig(3, CVornDeviceData::kConfigDataSize));
        ExpectSameData(online.table.FindNode(5), daemon.Port(), daemon.file.login);
    }
    SetCurrentVendorId(saved);
}

// Subwoofers and Merix satellites (a VORN-P04, an MX-A02, an LF-W03, an MX-A03): found, read
// whole (the VORN-P04's 48-byte factory-name read of which its table holds two), and a crossover
// write on the VORN-P04 and a four-byte delay write on the LF-W03 echoed equal.
TEST(DiscoveryEndToEnd, SubwoofersAndMerixSatellitesAreFoundAndRead) {
    InitSockets();
    const int vendor = CurrentVendorId();
    RegisterLoudspeakerNodeRows();

    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ScratchLog log;
    {
        DevsimProcess sim(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), vendor, {"4:7", "6:32", "8:33", "10:34"}),
                          DevsimProcess::Discard);
        ASSERT_TRUE(sim.Running());

        Online online(daemon);
        ASSERT_EQ(online.started, CommControllers::kAllStarted);

        ASSERT_TRUE(ScanUntilRead(online, log, {4, 6, 8, 10}, "vscpd :event factory name list"))
            << "added " << online.frame.added.size();
        EXPECT_EQ(online.frame.added, (std::vector<int>{4, 6, 8, 10}));
        for (int id : {4, 6, 8, 10}) {
            SCOPED_TRACE(id);
            CDeviceNode* node = online.table.FindNode(id);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(node->IsConnected());
            ExpectSameData(node, daemon.Port(), daemon.file.login);
        }
        EXPECT_EQ(online.table.FindNode(4)->GetType(), 7);
        EXPECT_EQ(static_cast<CVornDeviceData*>(online.table.FindNode(4)->GetData())->presets.factoryCount, 2);
        for (int id : {6, 8, 10}) EXPECT_NE(dynamic_cast<CMerixDeviceData*>(online.table.FindNode(id)->GetData()), nullptr);
        for (auto [id, type, inputs] : {std::tuple{8, 33, 2}, std::tuple{10, 34, 1}}) {
            auto* data = static_cast<CVornDeviceData*>(online.table.FindNode(id)->GetData());
            EXPECT_EQ(online.table.FindNode(id)->GetType(), type);
            EXPECT_EQ(data->inputCount, inputs);
            EXPECT_EQ(data->presets.factoryCount, 3);
            EXPECT_EQ(data->GetPresetEntryText(1).ToStdString(), type == 33 ? " 2-F-INFRASUB" : " 2-F-LONG THROW");
        }

        std::vector<wxThreadEvent> results;
        online.controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });
        for (const auto& w : {std::tuple{4, 0x1107, 4, 45, 1}, std::tuple{8, 0x1102, 0, 317, 4}}) {
            const auto [id, page, reg, value, size] = w;
            const size_t before = results.size();
            ASSERT_TRUE(online.manager.WriteParameter(id, page, reg, value, size, 0));
            ASSERT_TRUE(online.Run([&, id = id] { return !ResultsOf(results, before, id).empty(); }, 5));
            for (int code : ResultsOf(results, before, id)) EXPECT_EQ(code, kWriteEqual) << id;
            EXPECT_TRUE(online.table.FindNode(id)->IsConnected());
        }
    }
}

// The three amplifiers (a WM5.1, a WM6.2, a WM6.1), played from their normal templates: found,
// named, read whole and equal to what they hold, and still connected after a write each echoes.
TEST(DiscoveryEndToEnd, AmplifiersAreFoundReadAndStayConnected) {
    InitSockets();
    RegisterLoudspeakerNodeRows();

    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ScratchLog log;
    const struct { int id, type, channels; const char* name; } amps[] = {
        {3, 70, 2, "AMP MONITOR "}, {5, 71, 4, "AMP MAIN    "}, {7, 72, 4, "AMP FILL    "}};
    DevsimProcess sim(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(),
                                          {"3:WM5.1,name=AMP MONITOR", "5:WM6.2,name=AMP MAIN", "7:WM6.1,name=AMP FILL"}),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());

    Online online(daemon);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    ASSERT_TRUE(ScanUntilRead(online, log, {3, 5, 7}, "vscpd :event name list"))
        << "added " << online.frame.added.size();
    EXPECT_EQ(online.frame.added, (std::vector<int>{3, 5, 7}));
    for (const auto& a : amps) {
        SCOPED_TRACE(a.id);
        CDeviceNode* node = online.table.FindNode(a.id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetType(), a.type);
        auto* data = dynamic_cast<CKabdspDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->inputCount, a.channels);
        EXPECT_EQ(data->outputCount, a.channels);
        EXPECT_EQ(data->config.name.GetName().ToStdString(), a.name);
        const struct { int command, size; void (CDeviceData::*pack)(uint8_t*, int) const; } dumps[] = {
            {33, CKabdspDeviceData::kConfigDataSize, &CDeviceData::PackConfig},
            {34, CKabdspDeviceData::kPresetDataSize, &CDeviceData::PackPreset}};
        for (const auto& d : dumps) {
            const Bytes held = ReadFromDevice(daemon.Port(), daemon.file.login, a.id, d.command, d.size);
            Bytes packed(size_t(d.size), 0);
            (data->*d.pack)(packed.data(), d.size);
            EXPECT_EQ(Hex(packed), Hex(held)) << "dump " << d.command;
        }
        const Bytes names = ReadFromDevice(daemon.Port(), daemon.file.login, a.id, 35, CKabdspDeviceData::kNamesSize);
        ASSERT_EQ(int(names.size()), CKabdspDeviceData::kNamesSize);
        for (int r = 0; r < CKabdspprst::kEntries; ++r)
            EXPECT_EQ(Bytes(data->presets.entries[r].name, data->presets.entries[r].name + 12),
                      Bytes(names.begin() + r * 16, names.begin() + r * 16 + 12))
                << "name " << r;
    }

    // The group (limits 0..0 in the templates) and the bridge mode of pair 1-2 are held as sent.
    std::vector<wxThreadEvent> results;
    online.controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
        results.push_back(e);
        e.Skip();
    });
    const struct { int id, page, reg, value; } writes[] = {{3, 1, 26, 7}, {5, 2, 14, 2}, {7, 1, 26, 7}};
    for (const auto& w : writes) {
        const size_t before = results.size();
        ASSERT_TRUE(online.manager.WriteParameter(w.id, w.page, w.reg, w.value, 1, 0));
        ASSERT_TRUE(online.Run([&] { return !ResultsOf(results, before, w.id).empty(); }, 5));
        for (int code : ResultsOf(results, before, w.id)) EXPECT_EQ(code, kWriteEqual) << w.id;
    }
    for (const auto& a : amps) EXPECT_TRUE(online.table.FindNode(a.id)->IsConnected()) << a.id;
}
