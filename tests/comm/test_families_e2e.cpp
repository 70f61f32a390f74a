// SPDX-License-Identifier: MIT
// Processors and amplifiers end to end: the daemon, the
// simulator, and the communication layer with the same node creators.
// Discovery, the whole read, an echoed write, blocks written and read back equal, writes the
// device mirrors into other blocks, a refused release, and the boot loader's offer.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include "comm/commevents.h"
#include "comm/ctrldump.h"
#include "comm/ctrlrdwr.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/vendors.h"
#include "tests/comm/online_rig.h"
#include "tests/support/bytes.h"

using namespace commtest;
using namespace dumprig;
using namespace onlinerig;

namespace {

struct Family {
    const char* device;   // as the simulator takes it
    int id;
    int type;
    int nameBytes;
    int image1Blocks, image2Blocks;   // the boot loader's offer
    const char* lastRead;             // the log line of the last read of the whole data
    // The 12-character names of the name dump as the node holds them.
    std::function<Bytes(const CDeviceData&)> names;
    // A parameter the device changes itself when the temperature (page 1 register 41) is written.
    std::function<int(const CDeviceData&)> delayTemperature;
    // The routing of inputs 1 and 2 the device sets for a pair mode (page 2 register 14);
    // empty for a family without pairs.
    std::function<std::pair<int, int>(const CDeviceData&)> pairSources;
};

Bytes Names(const CSinglePrst* entries, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), entries[i].name, entries[i].name + 12);
    return b;
}

Bytes NamesOfDump(const Bytes& dump) {
    Bytes b;
    for (size_t at = 0; at + 16 <= dump.size(); at += 16) b.insert(b.end(), dump.begin() + long(at), dump.begin() + long(at) + 12);
    return b;
}

const CTqDeviceData& Tq(const CDeviceData& d) { return static_cast<const CTqDeviceData&>(d); }
const CKabdspDeviceData& Kab(const CDeviceData& d) { return static_cast<const CKabdspDeviceData&>(d); }

const Family kFamilies[] = {
    {"3:64", 3, 64, CTqDeviceData::kNamesSize, 1024, 1024, "vscpd :event utility",
     [](const CDeviceData& d) { return Names(Tq(d).presets.entries, CTqprst::kEntries); },
     [](const CDeviceData& d) { return int(Tq(d).outputs[Tq(d).outputCount - 1].delay.temp.value); }, nullptr},
    {"4:65", 4, 65, CTqDeviceData::kNamesSize, 1024, 1024, "vscpd :event utility",
     [](const CDeviceData& d) { return Names(Tq(d).presets.entries, CTqprst::kEntries); },
     [](const CDeviceData& d) { return int(Tq(d).outputs[Tq(d).outputCount - 1].delay.temp.value); }, nullptr},
    {"5:71", 5, 71, CKabdspDeviceData::kNamesSize, 512, 1024, "vscpd :event name list",
     [](const CDeviceData& d) { return Names(Kab(d).presets.entries, CKabdspprst::kEntries); },
     [](const CDeviceData& d) { return int(Kab(d).outputs[Kab(d).outputCount - 1].delay.temp.value); },
     [](const CDeviceData& d) {
         return std::make_pair(int(Kab(d).inputs[0].routing.source.value), int(Kab(d).inputs[1].routing.source.value));
     }},
};

Bytes Pack(const CDeviceData& d, int size, void (CDeviceData::*pack)(uint8_t*, int) const) {
    Bytes b(size_t(size), 0);
    (d.*pack)(b.data(), size);
    return b;
}

}  // namespace

TEST(FamiliesEndToEnd, FoundReadWrittenAndMirrored) {
    InitSockets();
    RegisterLoudspeakerNodeRows();
    RegisterProcessorNodeRows();
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    const uint16_t port = daemon.Port();
    const DaemonLogin& login = daemon.file.login;
    ScratchLog log;
    std::vector<std::string> devices;
    for (const Family& f : kFamilies) devices.push_back(f.device);
    DevsimProcess sim(DevsimProcess::Args(port, daemon.file.Path(), CurrentVendorId(), devices),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());

    Online online(daemon);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    std::vector<wxThreadEvent> writes;
    online.controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
        writes.push_back(e);
        e.Skip();
    });
    // Transfers ended, by unit: "command text".
    std::map<int, std::vector<std::string>> dumps;
    online.controllers.m_pDump->Bind(EVT_DUMP_RESULT, [&](wxThreadEvent& e) {
        dumps[e.GetInt()].push_back(std::to_string(e.GetExtraLong()) + " " + e.GetString().ToStdString());
        e.Skip();
    });
    // Until the unit's transfer of `command` has ended once more than `before` times.
    auto ended = [&](int id, int command, size_t before) {
        const std::string ok = std::to_string(command) + " OK";
        return online.Run([&] { return size_t(std::count(dumps[id].begin(), dumps[id].end(), ok)) > before; }, 10);
    };
    auto endedSoFar = [&](int id, int command) {
        return size_t(std::count(dumps[id].begin(), dumps[id].end(), std::to_string(command) + " OK"));
    };
    online.controllers.StartScan();
    auto allRead = [&] {
        for (const Family& f : kFamilies)
            if (LogCountFor(log, f.id, f.lastRead) < 1) return false;
        return online.frame.closed == 1;
    };
    ASSERT_TRUE(online.Run(allRead, 30)) << "added " << online.frame.added.size();

    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.device);
        CDeviceNode* node = online.table.FindNode(f.id);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->IsConnected());
        EXPECT_EQ(node->GetType(), f.type);
        CDeviceData* data = node->GetData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->IsFirmwareSupported());
        const int cs = data->GetConfigDataSize(), ps = data->GetPresetDataSize(), us = data->GetUtilityDataSize();
        auto expectSame = [&](const char* what) {
            EXPECT_EQ(Hex(ReadFromDevice(port, login, f.id, 33, cs)), Hex(Pack(*data, cs, &CDeviceData::PackConfig)))
                << what;
            EXPECT_EQ(Hex(ReadFromDevice(port, login, f.id, 34, ps)), Hex(Pack(*data, ps, &CDeviceData::PackPreset)))
                << what;
            if (us) {
                EXPECT_EQ(Hex(ReadFromDevice(port, login, f.id, 47, us)),
                          Hex(Pack(*data, us, &CDeviceData::PackUtility)))
                    << what;
            }
        };
        // The whole read: the node holds what the device holds.
        expectSame("read");
        EXPECT_EQ(NamesOfDump(ReadFromDevice(port, login, f.id, 35, f.nameBytes)), f.names(*data));

        // An echoed write.
        writes.clear();
        ASSERT_TRUE(online.manager.WriteParameter(f.id, 0x0100, 0, 0x21, 1, 0));
        // The unit before may still end a write of its own.
        auto own = [&] {
            return std::find_if(writes.begin(), writes.end(), [&](const wxThreadEvent& e) { return e.GetExtraLong() == f.id; });
        };
        ASSERT_TRUE(online.Run([&] { return own() != writes.end(); }, 5));
        EXPECT_EQ(own()->GetInt(), kWriteEqual);

        // Blocks changed here, written, and read back equal.
        const uint8_t gain[8] = {uint8_t(f.id), 0x11, 0x00, 0, 0x35};
        data->ApplyLinkedParameter(gain, f.id, nullptr);
        const uint8_t name[8] = {uint8_t(f.id), 0x00, 0x01, 8, 'R', 'T', 'S', 'E'};
        data->ApplyLinkedParameter(name, f.id, nullptr);
        const size_t presetsWritten = endedSoFar(f.id, kCmdWritePreset);
        node->SendConfigAndPreset();
        ASSERT_TRUE(ended(f.id, kCmdWritePreset, presetsWritten));
        if (us) {
            const size_t utilitiesRead = endedSoFar(f.id, kCmdReadUtility);
            const size_t utilitiesWritten = endedSoFar(f.id, kCmdWriteUtility);
            ASSERT_TRUE(online.manager.ReadUtility(f.id, us));
            ASSERT_TRUE(ended(f.id, kCmdReadUtility, utilitiesRead));
            Bytes util = Pack(*data, us, &CDeviceData::PackUtility);
            util[us - 4] ^= 0x03;   // the last block's first switches
            data->UnpackUtility(util.data(), us);
            data->SendUtility(f.id, &online.nodeHost);
            ASSERT_TRUE(ended(f.id, kCmdWriteUtility, utilitiesWritten));
        }
        expectSame("written");

        // The temperature goes into the delays on the device, a pair mode into the routing of
        // its inputs: the next read brings them.
        const int before = f.delayTemperature(*data);
        writes.clear();
        ASSERT_TRUE(online.manager.WriteParameter(f.id, 0x0001, 41, before + 7, 1, 0));
        if (f.pairSources) { ASSERT_TRUE(online.manager.WriteParameter(f.id, 0x0002, 14, 1, 1, 0)); }
        // At least its own results: the program may write to the unit meanwhile (another result).
        ASSERT_TRUE(online.Run([&] { return writes.size() >= (f.pairSources ? 2u : 1u); }, 5));
        if (f.pairSources) { EXPECT_NE(f.pairSources(*data), std::make_pair(2, 2)) << "not yet read"; }
        const int presets = LogCountFor(log, f.id, "vscpd :event preset");
        const int configs = LogCountFor(log, f.id, "vscpd :event config");
        node->RequestPresetAndConfig();
        ASSERT_TRUE(online.Run(
            [&] {
                return LogCountFor(log, f.id, "vscpd :event preset") > presets &&
                       LogCountFor(log, f.id, "vscpd :event config") > configs;
            },
            10));
        EXPECT_EQ(f.delayTemperature(*data), before + 7);
        if (f.pairSources) { EXPECT_EQ(f.pairSources(*data), std::make_pair(2, 2)) << "parallel"; }

        // A release the application does not support: the next configuration read disconnects.
        ASSERT_TRUE(sim.Command("release " + std::to_string(f.id) + " 9"));
        node->RequestPresetAndConfig();
        ASSERT_TRUE(online.Run(
            [&] { return LogCountFor(log, f.id, "ERROR :eventThreadMessage::CheckFrwRelease") == 1; }, 5));
        EXPECT_FALSE(node->IsConnected());

        // The boot loader offers its areas in 512-byte blocks.
        const auto ready = AskDevice(port, login, f.id, 12, {uint8_t(f.id), 16, 0, 0, 0, 0, 0, 0}, 13,
                                     [](const std::vector<Bytes>& got) { return !got.empty(); });
        ASSERT_EQ(ready.size(), 1u);
        ASSERT_EQ(ready[0].size(), 8u);
        EXPECT_EQ(ready[0][0] << 8 | ready[0][3], 512);
        EXPECT_EQ(ready[0][1] << 8 | ready[0][2], 512);
        EXPECT_EQ(ready[0][4] << 8 | ready[0][7], f.image1Blocks);
        EXPECT_EQ(ready[0][5] << 8 | ready[0][6], f.image2Blocks);
    }
}

// A configuration read queued before a recall is answered with the location the unit held
// then; the recall's answer, which comes after it, leaves the recalled preset current.
TEST(FamiliesEndToEnd, ARecallAnsweredAfterAConfigurationReadKeepsItsLocation) {
    struct Case {
        const char* device;
        int id;
        const char* lastRead;
        std::function<wxString(const CDeviceData&)> status;
    };
    const Case cases[] = {
        {"3:64", 3, "vscpd :event utility", [](const CDeviceData& d) { return Tq(d).GetPresetStatusText(); }},
        {"5:70", 5, "vscpd :event name list", [](const CDeviceData& d) { return Kab(d).GetPresetStatusText(); }},
        {"6:0", 6, "vscpd :event factory name list",
         [](const CDeviceData& d) { return static_cast<const CVornDeviceData&>(d).GetPresetStatusText(); }},
    };
    InitSockets();
    RegisterLoudspeakerNodeRows();
    RegisterProcessorNodeRows();
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    ScratchLog log;
    std::vector<std::string> devices;
    for (const Case& c : cases) devices.push_back(c.device);
    DevsimProcess sim(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), devices),
                      DevsimProcess::Discard);
    ASSERT_TRUE(sim.Running());
    Online online(daemon);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    std::map<int, int> recalls;
    online.controllers.m_pDump->Bind(EVT_DUMP_RESULT, [&](wxThreadEvent& e) {
        if (e.GetExtraLong() == kCmdRecallPreset && e.GetString() == "OK") ++recalls[e.GetInt()];
        e.Skip();
    });
    online.controllers.StartScan();
    auto allRead = [&] {
        for (const Case& c : cases)
            if (LogCountFor(log, c.id, c.lastRead) < 1) return false;
        return true;
    };
    ASSERT_TRUE(online.Run(allRead, 30)) << "added " << online.frame.added.size();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        CDeviceNode* node = online.table.FindNode(c.id);
        ASSERT_NE(node, nullptr);
        CDeviceData* data = node->GetData();
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->GetPresetLocation(), 0);
        node->RequestPresetAndConfig();
        node->SendPresetRecall(2, data->GetPresetDataSize(), 0);
        ASSERT_TRUE(online.Run([&] { return recalls[c.id] == 1; }, 20));
        EXPECT_EQ(data->GetPresetLocation(), 2);
        EXPECT_EQ(c.status(*data).Left(3).ToStdString(), " 3-");
    }
}
