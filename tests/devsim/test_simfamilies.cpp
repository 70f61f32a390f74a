// The families the simulator plays beside the loudspeakers: processors, and the types without
// data (43, 56). What a device reads back is checked through the
// same data class the application unpacks it with.
#include <gtest/gtest.h>
#include <cstring>
#include <ctime>
#include <memory>
#include "devsim/simcontrol.h"
#include "model/binstream.h"
#include "model/tqdata.h"
#include "simfixture.h"
#include "tests/support/bytes.h"

namespace {

constexpr int kId = 9;

std::unique_ptr<CTqDeviceData> Processor(int type) {
    return std::unique_ptr<CTqDeviceData>(static_cast<CTqDeviceData*>(PlayedData(type).release()));
}

// What the device holds, read back through the dumps into a processor data of the type.
std::unique_ptr<CTqDeviceData> Readback(Played& p, int type) {
    auto d = Processor(type);
    const Bytes cfg = p.Read(33, CTqDeviceData::kConfigDataSize);
    const Bytes preset = p.Read(34, CTqDeviceData::kPresetDataSize);
    const Bytes util = p.Read(47, CTqDeviceData::kUtilityDataSize);
    EXPECT_EQ(int(cfg.size()), CTqDeviceData::kConfigDataSize);
    EXPECT_EQ(int(preset.size()), CTqDeviceData::kPresetDataSize);
    EXPECT_EQ(int(util.size()), CTqDeviceData::kUtilityDataSize);
    if (cfg.size() == size_t(CTqDeviceData::kConfigDataSize)) d->UnpackConfig(cfg.data(), int(cfg.size()));
    if (preset.size() == size_t(CTqDeviceData::kPresetDataSize)) d->UnpackPreset(preset.data(), int(preset.size()));
    if (util.size() == size_t(CTqDeviceData::kUtilityDataSize)) d->UnpackUtility(util.data(), int(util.size()));
    return d;
}

Bytes Write(int page, int reg, Bytes value) {
    Bytes w{uint8_t(kId), uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
    w.insert(w.end(), value.begin(), value.end());
    return w;
}

Bytes Name12(const char* text) {
    Bytes b(12, ' ');
    std::memcpy(b.data(), text, std::min<size_t>(12, std::strlen(text)));
    return b;
}

}  // namespace

TEST(SimProcessor, DumpsHaveTheProcessorSizesAndItsOwnData) {
    for (int type : {64, 65}) {
        SCOPED_TRACE(type);
        Played p(type, kId);
        auto expected = Processor(type);
        expected->SetVirtual(false);
        expected->SetType(type);
        expected->SetId(kId);
        expected->config.SetValue(CTqconfig::kRelease, 13);

        EXPECT_EQ(p.Send(Request(39, {kId, 33, 0, 0, 40})).size(), 8u);
        Bytes cfg(40);
        expected->PackConfig(cfg.data(), 40);
        const Bytes got = p.Read(33, 40);
        EXPECT_EQ(Hex(got), Hex(cfg));
        EXPECT_EQ(got[24], type);
        EXPECT_EQ(got[25], 13) << "processors report release 13";
        EXPECT_EQ(got[36], kId);

        Bytes preset(1600);
        expected->PackPreset(preset.data(), 1600);
        EXPECT_EQ(Hex(p.Read(34, 1600)), Hex(preset));
        if (type == 64)
            EXPECT_EQ(Hex(Bytes(preset.begin() + 1248, preset.begin() + 1552)), Hex(Bytes(304, 0)))
                << "outputs 5 and 6 of a four-output model are empty";

        EXPECT_EQ(p.Send(Request(39, {kId, 35, 0, 0x05, 0x00})).size(), 256u) << "80 name records in 5-byte frames";
        const Bytes names = p.Read(35, 1280);
        for (int i = 0; i < CTqprst::kEntries; ++i) {
            const CSinglePrst& e = expected->presets.entries[i];
            EXPECT_EQ(Hex(Bytes(names.begin() + 16 * i, names.begin() + 16 * i + 12)), Hex(Bytes(e.name, e.name + 12)));
            EXPECT_EQ(names[16 * i + 12], uint8_t(e.protection | e.type << 4)) << i;
        }
        EXPECT_EQ(names[12], 0xB0) << "entry 0: protection 0, type 11";

        Bytes util(860);
        expected->PackUtility(util.data(), 860);
        EXPECT_EQ(Hex(p.Read(47, 860)), Hex(util));
        EXPECT_TRUE(p.Send(Request(39, {kId, 36, 0, 0, 48})).empty()) << "no factory names";
        EXPECT_TRUE(expected->IsFirmwareSupported());
    }
}

TEST(SimProcessor, WritesAreHeldAndTemperatureAndRoutingMirrored) {
    Played p(65, kId);
    struct Case {
        int page, reg;
        Bytes value;
    } writes[] = {
        {0x0001, 41, {77}},     // temperature into every delay
        {0x0001, 42, {1}},      // its unit
        {0x0001, 32, {3}},      // input routing into both inputs
        {0x1301, 0, {2}},       // output 3 routing: the data ignores it, the device holds it
        {0x0100, 0, {0x2A}},    // input A gain
        {0x0001, 25, {20}},     // the release is the device's own
    };
    for (const Case& c : writes) {
        Bytes echo{uint8_t(c.page >> 8), uint8_t(c.page), uint8_t(c.reg)};
        echo.insert(echo.end(), c.value.begin(), c.value.end());
        EXPECT_EQ(Hex(p.Echo(Write(c.page, c.reg, c.value))), Hex(echo)) << c.page << " " << c.reg;
    }
    auto d = Readback(p, 65);
    EXPECT_EQ(d->config.Value(CTqconfig::kTemperature), 77);
    EXPECT_EQ(d->config.Value(CTqconfig::kRelease), 13);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d->inputs[i].delay.temp.value, 77) << i;
        EXPECT_EQ(d->inputs[i].delay.tempUnit.value, 1) << i;
        EXPECT_EQ(d->inputs[i].routing.source.value, 3) << i;
    }
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(d->outputs[m].delay.temp.value, 77) << m;
        EXPECT_EQ(d->outputs[m].delay.tempUnit.value, 1) << m;
        EXPECT_EQ(d->outputs[m].routing.source.value, m == 2 ? 2 : Processor(65)->outputs[m].routing.source.value);
    }
    EXPECT_EQ(d->inputs[0].level.gain.value, 0x2A);
    // An output name word on the routing's page is not taken for a routing.
    p.Echo(Write(0x1301, 0, {'A', 'B', 'C', 'D'}));
    EXPECT_EQ(Readback(p, 65)->outputs[2].routing.source.value, 2);
}

TEST(SimProcessor, GangingWritesCopyEachGangsFirstChannel) {
    Played p(65, kId);
    p.Echo(Write(0x0100, 0, {0x33}));   // input A gain
    p.Echo(Write(0x1100, 0, {0x44}));   // output 1 gain
    p.Echo(Write(0x1301, 0, {5}));      // output 3 routing, which a gang keeps
    auto gang = [](uint32_t carried, uint32_t enable, std::vector<uint8_t> masks) {
        Bytes b(16, 0);
        zbin::SetWordAt(b.data(), carried);
        zbin::SetWordAt(b.data() + 4, enable);
        for (size_t i = 0; i < masks.size(); ++i) b[8 + i] = masks[i];
        return b;
    };
    // Switched off, nothing is copied.
    p.WriteBlock(48, gang(0, 0, {0x03, 0x03}));
    EXPECT_NE(Readback(p, 65)->inputs[1].level.gain.value, 0x33);
    p.WriteBlock(48, gang(0, 1, {0x03, 0x03}));
    p.WriteBlock(48, gang(1, 1, {0x05, 0x02, 0x05, 0x08, 0x10, 0x20}));
    auto d = Readback(p, 65);
    EXPECT_EQ(d->inputs[1].level.gain.value, 0x33);
    EXPECT_EQ(d->inputs[1].GetName(), "INPUT B     ") << "names stay";
    EXPECT_EQ(d->outputs[2].level.gain.value, 0x44);
    EXPECT_EQ(d->outputs[2].routing.source.value, 5);
    EXPECT_NE(d->outputs[1].level.gain.value, 0x44);
    EXPECT_EQ(d->inputGanging.enable.value, 1);
    EXPECT_EQ(d->outputGanging.masks[0].value, 0x05);
}

TEST(SimProcessor, ChannelNamesScenesAndTheUtilityBlock) {
    Played p(65, kId);
    auto channelName = [](int dir, int ch, const char* text) {
        Bytes b(21, 0);
        zbin::SetWordAt(b.data(), uint32_t(dir));
        zbin::SetWordAt(b.data() + 4, uint32_t(ch));
        const Bytes n = Name12(text);
        std::copy(n.begin(), n.end(), b.begin() + 8);
        return b;
    };
    p.WriteBlock(43, channelName(1, 2, "FILL LEFT"));
    p.WriteBlock(43, channelName(0, 1, "PLAYBACK"));
    p.WriteBlock(43, channelName(1, 6, "NOWHERE"));   // beyond the outputs
    Bytes scene{0, 0, 3};
    const Bytes sn = Name12("EVENING");
    scene.insert(scene.end(), sn.begin(), sn.end());
    p.WriteBlock(44, scene);
    // Scene 2, entry 5: day 3, hour 21, minute 30, channel 4, parameter 2, value 200, enable 1,
    // cut as the dump controller cuts the two words.
    const uint32_t w0 = 3u | 21u << 3 | 30u << 8 | 4u << 14 | 2u << 17 | 200u << 19, w1 = 1;
    p.WriteBlock(45, {2, 5, uint8_t(w0 & 7), uint8_t((w0 >> 3) & 0x1F), uint8_t((w0 >> 8) & 0x3F),
                      uint8_t((w0 >> 14) & 0xFF), uint8_t((w0 >> 22) & 0xFF), uint8_t(w1 & 0xFF),
                      uint8_t((w1 >> 8) & 3)});
    auto d = Readback(p, 65);
    EXPECT_EQ(d->outputs[2].GetName(), "FILL LEFT   ");
    EXPECT_EQ(d->inputs[1].GetName(), "PLAYBACK    ");
    EXPECT_EQ(d->utility.schedule.scenes[3].GetName(), "EVENING     ");
    uint32_t back[2] = {};
    d->utility.schedule.scenes[2].entries[5].PackWords(back);
    EXPECT_EQ(back[0], w0);
    EXPECT_EQ(back[1], w1);

    // A utility block written is read back as written.
    Bytes util = p.Read(47, 860);
    util[852] = 0x15;   // mute block 1
    util[0] ^= 0x01;    // the analyser's first word
    p.WriteBlock(46, util);
    EXPECT_EQ(Hex(p.Read(47, 860)), Hex(util));
}

TEST(SimProcessor, EightyLocationsStoredRecalledAndReset) {
    Played p(65, kId);
    p.Echo(Write(0x0100, 0, {0x51}));
    p.Store(79, "LAST SLOT   ");
    Bytes names = p.Read(35, 1280);
    EXPECT_EQ(std::string(names.begin() + 79 * 16, names.begin() + 79 * 16 + 12), "LAST SLOT   ");
    EXPECT_EQ(names[79 * 16 + 12] & 0x0F, 1) << "stored entries are protected";

    const Bytes factory = p.Recall(1, 1600);
    ASSERT_EQ(factory.size(), 1600u);
    const auto original = Processor(65);
    const CSinglePrst& entry = original->presets.entries[1];
    EXPECT_EQ(Hex(Bytes(factory.begin(), factory.begin() + 12)), Hex(Bytes(entry.name, entry.name + 12)));
    auto d = Readback(p, 65);
    EXPECT_EQ(d->config.Value(CTqconfig::kPresetLocation), 1);
    EXPECT_EQ(d->GetPresetState(), 0);
    EXPECT_EQ(d->GetPresetType(), entry.type);
    EXPECT_NE(d->inputs[0].level.gain.value, 0x51) << "the model's own preset";

    const Bytes stored = p.Recall(79, 1600);
    ASSERT_EQ(stored.size(), 1600u);
    EXPECT_EQ(Readback(p, 65)->inputs[0].level.gain.value, 0x51);
    EXPECT_TRUE(p.Recall(80, 1600).empty()) << "outside the table";

    p.Echo(Write(0x0000, 10, {255}));
    names = p.Read(35, 1280);
    const CSinglePrst& last = original->presets.entries[79];
    EXPECT_EQ(Hex(Bytes(names.begin() + 79 * 16, names.begin() + 79 * 16 + 12)), Hex(Bytes(last.name, last.name + 12)));
    EXPECT_EQ(Readback(p, 65)->config.Value(CTqconfig::kPresetLocation), 0);
}

TEST(SimProcessor, LiveDataOfTheProcessor) {
    Played p64(64, kId), p65(65, kId);
    SimModel& m64 = p64.device.Model();
    SimModel& m65 = p65.device.Model();
    const struct {
        int type;
        size_t words;
    } streams[] = {{50, 1}, {53, 2}, {54, 0}, {55, 2}, {56, 2}, {57, 1}, {58, 1}, {51, 0}};
    for (const auto& s : streams) EXPECT_EQ(m65.LiveWords(s.type, 1.0).size(), s.words) << s.type;
    // A four-output model has no meters in bits 20-29; a six-output one moves them.
    bool moved = false;
    for (double t = 0; t < 3; t += 0.2) {
        for (uint32_t w : m64.LiveWords(55, t)) EXPECT_EQ(w >> 20, 0u) << t;
        moved = moved || (m65.LiveWords(55, t)[0] >> 20) != 0;
    }
    EXPECT_TRUE(moved);
    // The analyser: lines 0-11, 12-23, 24-30 in turn; the last part has seven values.
    const int selectors[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        const auto w = m65.LiveWords(56, 0.2 * i);
        EXPECT_EQ(int(w[0] & 3), selectors[i]) << i;
        if (selectors[i] == 2) EXPECT_EQ(w[1] >> 5, 0u);
    }
    // The dialog data carry the host's clock: hour, minute, day, month from 0, year from 1900.
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const uint32_t clock = m65.LiveWords(58, 0)[0];
    EXPECT_EQ(int(clock >> 11 & 0x3F), tm.tm_mday);
    EXPECT_EQ(int(clock >> 17 & 0x0F), tm.tm_mon);
    EXPECT_EQ(int(clock >> 21 & 0xFF), tm.tm_year & 0xFF);
}

TEST(SimProcessor, ReleaseCommandSetsWhatTheDeviceReports) {
    std::vector<std::unique_ptr<SimDevice>> devices;
    devices.push_back(std::make_unique<SimDevice>(kId, 1, CreateModel(65, kId)));
    devices.push_back(std::make_unique<SimDevice>(kId + 1, 1, CreateModel(0, kId + 1)));
    Outbox out;
    EXPECT_TRUE(RunControl(devices, "release 9 12", kT0, out).ok);
    EXPECT_FALSE(RunControl(devices, "release 9 300", kT0, out).ok);
    EXPECT_FALSE(RunControl(devices, "release 9", kT0, out).ok);
    EXPECT_TRUE(RunControl(devices, "release 10 3", kT0, out).ok);
    EXPECT_EQ(devices[0]->Model().ReadBlock(33)[25], 12);
    EXPECT_EQ(devices[1]->Model().ReadBlock(33)[25], 3);
    EXPECT_NE(RunControl(devices, "list", kT0, out).reply.find("release 12"), std::string::npos);
    // A written configuration does not change it.
    Bytes cfg = devices[0]->Model().ReadBlock(33);
    cfg[25] = 20;
    devices[0]->Model().WriteBlock(39, cfg);
    auto d = Processor(65);
    const Bytes back = devices[0]->Model().ReadBlock(33);
    d->UnpackConfig(back.data(), int(back.size()));
    EXPECT_EQ(d->config.Value(CTqconfig::kRelease), 12);
    EXPECT_FALSE(d->IsFirmwareSupported());
}

TEST(SimBareTypes, HeartbeatsAndPageZeroRegistersOnly) {
    for (int type : {43, 56}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(IsPlayableType(type));
        Played p(type, kId);
        EXPECT_EQ(p.device.HeartbeatData()[0], type);
        EXPECT_EQ(Hex(p.Echo(Write(0x0000, 1, {1}))), "00 00 01 01");
        EXPECT_TRUE(p.device.LiveOn(1));
        EXPECT_TRUE(p.Echo(Write(0x0001, 26, {3})).empty()) << "no page 1";
        EXPECT_TRUE(p.Send(Request(39, {kId, 33, 0, 0, 40})).empty()) << "no dumps";
        EXPECT_TRUE(p.Send(Request(12, {kId, 16, 0, 0, 0, 0, 0, 0})).empty()) << "no boot loader";
        Outbox out;
        p.device.Tick(At(1500), out);
        for (auto& s : Drain(out)) EXPECT_EQ(s.ev.vscpClass, 20) << "live data switched on sends nothing";
    }
}
