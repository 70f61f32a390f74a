// SPDX-License-Identifier: MIT
// The families the simulator plays beside the loudspeakers: processors, amplifiers, and the
// types without data (43, 56). What a device reads back is checked through the
// same data class the application unpacks it with.
#include <gtest/gtest.h>
#include <cstring>
#include <ctime>
#include <memory>
#include "devsim/simcontrol.h"
#include "maps/kab_templates.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/binstream.h"
#include "model/node/nodefactory.h"
#include "simfixture.h"
#include "tests/support/bytes.h"

namespace {

// Plays simulated devices of several types and checks what they report after register writes,
// block writes, stores, recalls and control commands. Most tests build one played device, act on
// it, then fetch its dumps and unpack them into a new data object, so a check covers both the
// device's state and the byte layout. The control tests instead put several devices on a small
// bus, where each event reaches each device and text commands question them. Expected values come
// from fresh data of the same type. The node id below goes into both the device and the frames
// sent to it, and the two must agree for a device to answer.
constexpr int kId = 9;

// A fresh unit names its current preset as its table names location 0.
template <class Data>
void NamedAsTable(Data& d) {
    // Entry(0) is dereferenced without a check, so the data must already have a table with a
    // location 0. Expected data need this step before they are packed, or the name at the start of
    // the preset dump would differ.
    d.presetName.SetText(reinterpret_cast<const char*>(d.presets.Entry(0)->name));
}

std::unique_ptr<CTqDeviceData> Processor(int type) {
    // Ownership moves from the base pointer to the derived one. The cast is unchecked, so the type
    // must be one whose played data really are CTqDeviceData; the callers here pass 64 or 65.
    return std::unique_ptr<CTqDeviceData>(static_cast<CTqDeviceData*>(PlayedData(type).release()));
}

// What the device holds, read back through the dumps into device data of the type.
template <class Data = CTqDeviceData>
std::unique_ptr<Data> Readback(Played& p, int type) {
    // Starts from default data of the type, which also supply the block sizes asked for below. The
    // cast is unchecked, so Data has to match the type number the caller gives.
    std::unique_ptr<Data> d(static_cast<Data*>(PlayedData(type).release()));
    // A wrong length is reported without stopping the test. The resize then cuts the block or
    // fills it with zeros to the expected size, so the unpackers below can read the full length
    // even after a failed read.
    auto read = [&](int command, int size) {
        Bytes b = p.Read(command, size);
        EXPECT_EQ(int(b.size()), size) << command;
        b.resize(size_t(size));
        return b;
    };
    // Command 33 dumps the configuration and 34 the running preset. Both are read before either is
    // unpacked, and the sizes come from the data class rather than from the device.
    const Bytes cfg = read(33, d->GetConfigDataSize()), preset = read(34, d->GetPresetDataSize());
    d->UnpackConfig(cfg.data(), int(cfg.size()));
    d->UnpackPreset(preset.data(), int(preset.size()));
    // A type whose utility size is 0 has no such block, and command 47 is not sent to it. The
    // amplifiers, for example, answer that command with nothing.
    if (const int us = d->GetUtilityDataSize()) {
        const Bytes util = read(47, us);
        d->UnpackUtility(util.data(), us);
    }
    return d;
}

// Builds the payload of a register write: node id, page with its high byte first, register, then
// the value bytes. Write(0x1301, 0, {2}) gives 09 13 01 00 02.
Bytes Write(int page, int reg, Bytes value) {
    Bytes w{uint8_t(kId), uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
    w.insert(w.end(), value.begin(), value.end());
    return w;
}

// Names travel as exactly 12 bytes, filled up with spaces and without a closing zero. A longer
// text is cut at 12, so "FILL LEFT" becomes nine letters and three spaces.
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
        // PlayedData gives the bare data of the type. What a live unit adds has to be set by hand
        // before packing: not virtual, its type and id, its release and the name of its current
        // preset. Leaving one out can make the byte comparison below fail.
        expected->SetVirtual(false);
        expected->SetType(type);
        expected->SetId(kId);
        expected->config.SetValue(CTqconfig::kRelease, 13);
        NamedAsTable(*expected);

        // The last two bytes of the request are the length, high byte first. Frames carry five
        // data bytes each, so 40 bytes arrive in 8 frames.
        EXPECT_EQ(p.Send(Request(39, {kId, 33, 0, 0, 40})).size(), 8u);
        Bytes cfg(40);
        expected->PackConfig(cfg.data(), 40);
        const Bytes got = p.Read(33, 40);
        EXPECT_EQ(Hex(got), Hex(cfg));
        // These offsets are checked on their own although the whole block was compared: bytes 24,
        // 25 and 36 hold type, release and node id, and an error shared by the packer and the
        // simulator would otherwise pass unseen.
        EXPECT_EQ(got[24], type);
        EXPECT_EQ(got[25], 13) << "processors report release 13";
        EXPECT_EQ(got[36], kId);

        Bytes preset(1600);
        expected->PackPreset(preset.data(), 1600);
        EXPECT_EQ(Hex(p.Read(34, 1600)), Hex(preset));
        // The block keeps its 1600 bytes for both models. The two absent outputs take 152 bytes
        // each, 304 in total from offset 1248, and must be zero rather than left out.
        if (type == 64) {
            EXPECT_EQ(Hex(Bytes(preset.begin() + 1248, preset.begin() + 1552)), Hex(Bytes(304, 0)))
                << "outputs 5 and 6 of a four-output model are empty";
        }

        // 0x0500 is 1280 bytes, which is 80 records of 16, and 1280 / 5 gives the 256 frames.
        EXPECT_EQ(p.Send(Request(39, {kId, 35, 0, 0x05, 0x00})).size(), 256u) << "80 name records in 5-byte frames";
        const Bytes names = p.Read(35, 1280);
        for (int i = 0; i < CTqprst::kEntries; ++i) {
            const CSinglePrst& e = expected->presets.entries[i];
            EXPECT_EQ(Hex(Bytes(names.begin() + 16 * i, names.begin() + 16 * i + 12)), Hex(Bytes(e.name, e.name + 12)));
            // Byte 12 of a record packs two fields: protection in the low four bits and type in
            // the high four. For entry 0 that is 0 | 11 << 4 = 0xB0.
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
    // Each row is one register write. The high byte of a page selects the channel: 0x01 is input
    // A, 0x11 output 1 and 0x13 output 3, while page 0x0001 belongs to the whole device.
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
    // The echo is the write without its leading node id, so output 3's routing comes back as 13 01
    // 00 02. The release write is echoed like the others, although its value is not taken over.
    for (const Case& c : writes) {
        Bytes echo{uint8_t(c.page >> 8), uint8_t(c.page), uint8_t(c.reg)};
        echo.insert(echo.end(), c.value.begin(), c.value.end());
        EXPECT_EQ(Hex(p.Echo(Write(c.page, c.reg, c.value))), Hex(echo)) << c.page << " " << c.reg;
    }
    auto d = Readback(p, 65);
    EXPECT_EQ(d->config.Value(CTqconfig::kTemperature), 77);
    // 20 was written and echoed, yet the configuration still says 13.
    EXPECT_EQ(d->config.Value(CTqconfig::kRelease), 13);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d->inputs[i].delay.temp.value, 77) << i;
        EXPECT_EQ(d->inputs[i].delay.tempUnit.value, 1) << i;
        EXPECT_EQ(d->inputs[i].routing.source.value, 3) << i;
    }
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(d->outputs[m].delay.temp.value, 77) << m;
        EXPECT_EQ(d->outputs[m].delay.tempUnit.value, 1) << m;
        // The write to page 0x1301 may change index 2 alone. The other outputs are compared with
        // fresh data of the type, which also shows that the input routing on page 0x0001 does not
        // spread to the outputs.
        EXPECT_EQ(d->outputs[m].routing.source.value, m == 2 ? 2 : Processor(65)->outputs[m].routing.source.value);
    }
    EXPECT_EQ(d->inputs[0].level.gain.value, 0x2A);
    // An output name word on the routing's page is not taken for a routing.
    p.Echo(Write(0x1301, 0, {'A', 'B', 'C', 'D'}));
    // Page and register are the same as for the routing, so the length of the value is what tells
    // them apart: one byte is a routing, four bytes are part of a name. The 2 written earlier must
    // survive.
    EXPECT_EQ(Readback(p, 65)->outputs[2].routing.source.value, 2);
}

TEST(SimProcessor, GraphicEqFlatAndTypeReachEveryBand) {
    Played p(64, kId);
    // Register 3 + n holds the gain of band n. Each band of input B gets a different value first,
    // so a flat command that missed a band would leave something other than 76 there.
    for (int n = 0; n < CGeq28::kBands; ++n) p.Echo(Write(0x020A, 3 + n, {uint8_t(90 + n)}));
    // Input A gets a value of its own in band 5, to show later that flattening B and setting A's
    // type leave A's gains alone.
    p.Echo(Write(0x010A, 3 + 5, {120}));
    p.Echo(Write(0x020A, 2, {76}));  // input B flat
    p.Echo(Write(0x010A, 0, {2}));   // input A type
    auto d = Readback(p, 64);
    for (int n = 0; n < CGeq28::kBands; ++n) {
        EXPECT_EQ(d->inputs[1].geq.bands[n].gain.value, 76) << n;
        EXPECT_EQ(d->inputs[0].geq.bands[n].type.value, 2) << n;
        // The type went to page 0x010A, which is input A, so the bands of B must still have the
        // type they started with.
        EXPECT_EQ(d->inputs[1].geq.bands[n].type.value, Processor(64)->inputs[1].geq.bands[n].type.value) << n;
    }
    EXPECT_EQ(d->inputs[0].geq.bands[5].gain.value, 120) << "A keeps its bands";
    p.Echo(Write(0xFA0C, 1, {5}));  // the analyser's microphone gain
    EXPECT_EQ(Readback(p, 64)->utility.rta.micGain.value, 5);
}

TEST(SimProcessor, GangingWritesCopyEachGangsFirstChannel) {
    Played p(65, kId);
    p.Echo(Write(0x0100, 0, {0x33}));   // input A gain
    p.Echo(Write(0x1100, 0, {0x44}));   // output 1 gain
    p.Echo(Write(0x1301, 0, {5}));      // output 3 routing, which a gang keeps
    // Lays out the 16-byte ganging block: a word that is 0 for inputs and 1 for outputs, a word
    // that switches ganging on, then one mask byte per channel with a bit for each member. Mask
    // 0x05 is binary 101, which joins channels 1 and 3; masks not given stay 0.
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
    // Masks 0x03 for both inputs join A and B, and with the enable word now 1 input B takes A's
    // gain of 0x33.
    p.WriteBlock(48, gang(0, 1, {0x03, 0x03}));
    // Outputs 1 and 3 both carry mask 0x05 and form one gang; 0x02, 0x08, 0x10 and 0x20 name just
    // the channel itself, so those outputs stay single.
    p.WriteBlock(48, gang(1, 1, {0x05, 0x02, 0x05, 0x08, 0x10, 0x20}));
    auto d = Readback(p, 65);
    EXPECT_EQ(d->inputs[1].level.gain.value, 0x33);
    EXPECT_EQ(d->inputs[1].GetName(), "INPUT B     ") << "names stay";
    // Output 3 takes the level of output 1 but keeps the routing of 5 it was given before, so a
    // gang copy must leave out both the name and the routing. Output 2 lies between them and must
    // not be touched.
    EXPECT_EQ(d->outputs[2].level.gain.value, 0x44);
    EXPECT_EQ(d->outputs[2].routing.source.value, 5);
    EXPECT_NE(d->outputs[1].level.gain.value, 0x44);
    EXPECT_EQ(d->inputGanging.enable.value, 1);
    EXPECT_EQ(d->outputGanging.masks[0].value, 0x05);
}

TEST(SimProcessor, ChannelNamesScenesAndTheUtilityBlock) {
    Played p(65, kId);
    // Two words of four bytes, 12 name bytes and one zero byte make up the 21. Direction 0 is an
    // input and 1 an output, and channels count from 0, so (1, 2) is output 3.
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
    // The third byte is the scene index, counted from 0, and the 12 name bytes follow directly, 15
    // bytes in all.
    Bytes scene{0, 0, 3};
    const Bytes sn = Name12("EVENING");
    scene.insert(scene.end(), sn.begin(), sn.end());
    p.WriteBlock(44, scene);
    // Scene 2, entry 5: day 3, hour 21, minute 30, channel 4, parameter 2, value 200, enable 1,
    // cut as the dump controller cuts the two words.
    const uint32_t w0 = 3u | 21u << 3 | 30u << 8 | 4u << 14 | 2u << 17 | 200u << 19, w1 = 1;
    // The cuts do not follow the field borders. Bits 14-21 hold channel 4, parameter 2 and the low
    // three bits of the value: 4 + 16 + 0 = 20. The next byte has the rest of the value, 200 >> 3
    // = 25. The block is thus 2, 5, 3, 21, 30, 20, 25, 1, 0.
    p.WriteBlock(45, {2, 5, uint8_t(w0 & 7), uint8_t((w0 >> 3) & 0x1F), uint8_t((w0 >> 8) & 0x3F),
                      uint8_t((w0 >> 14) & 0xFF), uint8_t((w0 >> 22) & 0xFF), uint8_t(w1 & 0xFF),
                      uint8_t((w1 >> 8) & 3)});
    auto d = Readback(p, 65);
    EXPECT_EQ(d->outputs[2].GetName(), "FILL LEFT   ");
    EXPECT_EQ(d->inputs[1].GetName(), "PLAYBACK    ");
    EXPECT_EQ(d->utility.schedule.scenes[3].GetName(), "EVENING     ");
    uint32_t back[2] = {};
    d->utility.schedule.scenes[2].entries[5].PackWords(back);
    // Packing the entry again must give the same two words, which shows that the fields cut across
    // bytes were joined without losing a bit.
    EXPECT_EQ(back[0], w0);
    EXPECT_EQ(back[1], w1);

    // A utility block written is read back as written.
    Bytes util = p.Read(47, 860);
    util[852] = 0x15;   // mute block 1
    // The exclusive-or flips one bit, so the block sent surely differs from the one held. Were the
    // write ignored, the comparison below would fail.
    util[0] ^= 0x01;    // the analyser's first word
    p.WriteBlock(46, util);
    EXPECT_EQ(Hex(p.Read(47, 860)), Hex(util));
}

TEST(SimProcessor, EightyLocationsStoredRecalledAndReset) {
    Played p(65, kId);
    // The gain marks the running preset, so the later recall of location 79 can prove that Store
    // kept the settings and not just the name.
    p.Echo(Write(0x0100, 0, {0x51}));
    p.Store(79, "LAST SLOT   ");
    Bytes names = p.Read(35, 1280);
    EXPECT_EQ(std::string(names.begin() + 79 * 16, names.begin() + 79 * 16 + 12), "LAST SLOT   ");
    // The low four bits of the record's flag byte are the protection, and a store sets them to 1.
    EXPECT_EQ(names[79 * 16 + 12] & 0x0F, 1) << "stored entries are protected";

    // Recalling another location replaces the running preset, which clears the marked gain.
    // Without this step the check after recalling 79 would pass even if nothing had been stored.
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
    // Locations run from 0 to 79, so 80 is the first one outside and must bring no data at all.
    EXPECT_TRUE(p.Recall(80, 1600).empty()) << "outside the table";

    // The value 255 in register 10 of page 0 resets the memory: the stored name at location 79
    // gives way to the model's own, and the device goes back to location 0.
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
    // Each row is a stream and the number of 32-bit words it sends. A count of 0 means that the
    // processor does not have that stream.
    const struct {
        int type;
        size_t words;
    } streams[] = {{50, 1}, {53, 2}, {54, 0}, {55, 2}, {56, 2}, {57, 1}, {58, 1}, {51, 0}};
    for (const auto& s : streams) EXPECT_EQ(m65.LiveWords(s.type, 1.0).size(), s.words) << s.type;
    // A four-output model has no meters in bits 20-29; a six-output one moves them.
    bool moved = false;
    // The six-output model needs to show a nonzero meter just once in the three seconds, since a
    // meter may rest at zero at one moment. The four-output model must be zero there at each step.
    for (double t = 0; t < 3; t += 0.2) {
        for (uint32_t w : m64.LiveWords(55, t)) EXPECT_EQ(w >> 20, 0u) << t;
        moved = moved || (m65.LiveWords(55, t)[0] >> 20) != 0;
    }
    EXPECT_TRUE(moved);
    // The analyser: lines 0-11, 12-23, 24-30 in turn; the last part has seven values.
    const int selectors[] = {0, 1, 2, 0};
    // The low two bits of the first word say which part is sent, and the part changes every 0.2 s
    // and starts again after the third. With seven values in the last part, nothing may stand
    // above bit 4 of its second word.
    for (int i = 0; i < 4; ++i) {
        const auto w = m65.LiveWords(56, 0.2 * i);
        EXPECT_EQ(int(w[0] & 3), selectors[i]) << i;
        if (selectors[i] == 2) { EXPECT_EQ(w[1] >> 5, 0u); }
    }
    // The dialog data carry the host's clock: hour, minute, day, month from 0, year from 1900.
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The day starts at bit 11, the month at bit 17 and the year at bit 21. The fields use the
    // counting of std::tm, so they compare without conversion: 2025 is held as 125.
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
    // The command takes a node id and a release. 300 is refused because the release is reported in
    // one byte, and a missing number is refused too.
    EXPECT_TRUE(RunControl(devices, "release 9 12", kT0, out).ok);
    EXPECT_FALSE(RunControl(devices, "release 9 300", kT0, out).ok);
    EXPECT_FALSE(RunControl(devices, "release 9", kT0, out).ok);
    EXPECT_TRUE(RunControl(devices, "release 10 3", kT0, out).ok);
    // Byte 25 of the configuration is the release, for the processor and the loudspeaker type
    // alike.
    EXPECT_EQ(devices[0]->Model().ReadBlock(33)[25], 12);
    EXPECT_EQ(devices[1]->Model().ReadBlock(33)[25], 3);
    EXPECT_NE(RunControl(devices, "list", kT0, out).reply.find("release 12"), std::string::npos);
    // A written configuration does not change it.
    Bytes cfg = devices[0]->Model().ReadBlock(33);
    cfg[25] = 20;
    // Command 39 writes the whole configuration block, here with release 20 in it; the device must
    // keep the 12 set by the control command.
    devices[0]->Model().WriteBlock(39, cfg);
    auto d = Processor(65);
    const Bytes back = devices[0]->Model().ReadBlock(33);
    d->UnpackConfig(back.data(), int(back.size()));
    EXPECT_EQ(d->config.Value(CTqconfig::kRelease), 12);
    // The processor data accept release 13, as the dump test shows, but not 12, so the command can
    // be used to play a unit with unsupported firmware.
    EXPECT_FALSE(d->IsFirmwareSupported());
}

TEST(SimBareTypes, HeartbeatsAndPageZeroRegistersOnly) {
    for (int type : {43, 56}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(IsPlayableType(type));
        Played p(type, kId);
        // The first byte of the heartbeat data is the device type, which is how these units can be
        // told apart although they have no dumps.
        EXPECT_EQ(p.device.HeartbeatData()[0], type);
        EXPECT_EQ(Hex(p.Echo(Write(0x0000, 1, {1}))), "00 00 01 01");
        // Register 1 of page 0 switches the live data, and the device does keep that state; the
        // end of the test shows that nothing follows from it.
        EXPECT_TRUE(p.device.LiveOn(1));
        EXPECT_TRUE(p.Echo(Write(0x0001, 26, {3})).empty()) << "no page 1";
        EXPECT_TRUE(p.Send(Request(39, {kId, 33, 0, 0, 40})).empty()) << "no dumps";
        EXPECT_TRUE(p.Send(Request(12, {kId, 16, 0, 0, 0, 0, 0, 0})).empty()) << "no boot loader";
        Outbox out;
        p.device.Tick(At(1500), out);
        // Class 20 is the information class of VSCP, which heartbeats belong to, so a live data
        // event would show up here as another class.
        for (auto& s : Drain(out)) EXPECT_EQ(s.ev.vscpClass, 20) << "live data switched on sends nothing";
    }
}

namespace {

// A fresh copy of the type's normal template.
std::unique_ptr<CKabdspDeviceData> Amplifier(int type) {
    // The template is copied so that setting id, type and name in a test leaves the shared one as
    // it was. A type without a template gives null, which the caller has to check.
    const CKabdspDeviceData* t = kab_templates::ForDevice(type, false);
    return t ? std::make_unique<CKabdspDeviceData>(*t) : nullptr;
}

}  // namespace

TEST(SimAmplifier, DumpsHaveTheAmplifierSizes) {
    for (int type : {70, 71, 72}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(IsPlayableType(type));
        Played p(type, kId);
        auto expected = Amplifier(type);
        ASSERT_NE(expected, nullptr);
        expected->SetVirtual(false);
        expected->SetType(type);
        expected->SetId(kId);
        NamedAsTable(*expected);
        Bytes cfg(40), preset(1396);
        expected->PackConfig(cfg.data(), 40);
        expected->PackPreset(preset.data(), 1396);
        const Bytes got = p.Read(33, 40);
        EXPECT_EQ(Hex(got), Hex(cfg));
        EXPECT_EQ(got[24], type);
        EXPECT_EQ(got[25], 10) << "amplifiers report release 10";
        EXPECT_EQ(Hex(p.Read(34, 1396)), Hex(preset));
        // The inputs take 144 bytes each from offset 16 and the outputs 200 each from 592, four of
        // both. On the two-channel model the last two of each are zero: 304 to 592 is 288 bytes
        // and 992 to 1392 is 400.
        if (type == 70) {
            EXPECT_EQ(Hex(Bytes(preset.begin() + 16 + 2 * 144, preset.begin() + 592)), Hex(Bytes(288, 0)));
            EXPECT_EQ(Hex(Bytes(preset.begin() + 592 + 2 * 200, preset.begin() + 1392)), Hex(Bytes(400, 0)));
        }
        // Seventeen name records from the first location: "DEFAULT" of type 11, then user ones.
        EXPECT_EQ(p.Send(Request(39, {kId, 35, 0, 1, 16})).size(), 55u);
        // 17 records of 16 bytes are 272, asked for above as the bytes 1 and 16. At five bytes a
        // frame that needs 55 frames, the last carrying two bytes.
        const Bytes names = p.Read(35, 272);
        EXPECT_EQ(std::string(names.begin(), names.begin() + 12), "DEFAULT     ");
        EXPECT_EQ(names[12], 0xB0);
        EXPECT_EQ(names[16 * 16 + 12], 0x00);
        EXPECT_TRUE(p.Send(Request(39, {kId, 36, 0, 0, 48})).empty());
        EXPECT_TRUE(p.Send(Request(39, {kId, 47, 0, 3, 92})).empty());
        // Seventeen locations are numbered 0 to 16, so 16 is the last that can be recalled and 17
        // gives nothing.
        EXPECT_TRUE(p.Recall(16, 1396).size() == 1396u);
        EXPECT_TRUE(p.Recall(17, 1396).empty());
    }
}

// One handler takes a channel-name block (command 43) for processors and amplifiers: side and
// channel as two little-endian words, then the 12 name bytes.
Bytes ChannelNameBlock(uint32_t side, uint32_t channel, const char* text) {
    Bytes b(21, 0);
    zbin::SetWordAt(b.data(), side);
    zbin::SetWordAt(b.data() + 4, channel);
    const Bytes n = Name12(text);
    std::copy(n.begin(), n.end(), b.begin() + 8);
    return b;
}

// Sends two names that have a place and two that do not, then compares with a reading taken
// beforehand. The count of outputs is used as a channel index one past the last. The block with
// side 2 goes last, so taking it for an input would overwrite "LECTERN" and be noticed.
template <class Data>
void ExpectChannelNamesLand(int type, int outputs) {
    Played p(type, kId);
    auto before = Readback<Data>(p, type);
    p.WriteBlock(43, ChannelNameBlock(1, 2, "BALCONY"));
    p.WriteBlock(43, ChannelNameBlock(0, 0, "LECTERN"));
    p.WriteBlock(43, ChannelNameBlock(1, uint32_t(outputs), "NOWHERE"));  // beyond the outputs
    p.WriteBlock(43, ChannelNameBlock(2, 0, "NO SIDE"));
    auto d = Readback<Data>(p, type);
    // On a two-output model channel index 2 does not exist, so "BALCONY" must be dropped as well
    // and the old name remain.
    EXPECT_EQ(d->outputs[2].GetName(), outputs > 2 ? "BALCONY     " : before->outputs[2].GetName());
    EXPECT_EQ(d->inputs[0].GetName(), "LECTERN     ");
    EXPECT_EQ(d->outputs[1].GetName(), before->outputs[1].GetName());
    EXPECT_EQ(d->inputs[1].GetName(), before->inputs[1].GetName());
    for (int k = 0; k < outputs; ++k) EXPECT_NE(d->outputs[k].GetName(), "NOWHERE     ") << k;
}

TEST(SimFamilies, ChannelNameWritesLandInTheirChannel) {
    for (int type : {70, 71, 72}) {
        SCOPED_TRACE(type);
        ExpectChannelNamesLand<CKabdspDeviceData>(type, type == 70 ? 2 : 4);
    }
    SCOPED_TRACE(65);
    ExpectChannelNamesLand<CTqDeviceData>(65, 6);
}

TEST(SimAmplifier, PairModesAndGangsAreCarriedOutByTheDevice) {
    // On page 2, register 14 is the mode of pair 1-2, with 15 and 16 as its input and output gang;
    // 17 is the mode of pair 3-4 and 18 its input gang. In the expected results -1 means that a
    // routing stays as it was, or that the gang is not checked. Mode 2 switches both gangs on by
    // itself. The last row writes pair 3-4 on a two-channel model, where nothing may change.
    struct Case {
        int type;
        std::vector<std::pair<int, uint8_t>> writes;   // page 2 register, value
        int32_t sources[4];                             // input routing afterwards
        bool copiedIn12, copiedOut12, copiedIn34;       // partner took channel 1's (3's) values
        int32_t gangs12;                                // input and output gang of pair 1-2
    } cases[] = {
        {71, {{14, 0}, {17, 0}}, {0, 1, 3, 4}, false, false, false, 0},
        {71, {{14, 1}, {17, 1}}, {2, 2, 5, 5}, false, false, false, 0},
        {71, {{14, 2}}, {2, 2, -1, -1}, true, true, false, 1},
        {71, {{15, 1}}, {-1, -1, -1, -1}, true, false, false, -1},
        {71, {{16, 1}, {18, 1}}, {-1, -1, -1, -1}, false, true, true, -1},
        {71, {{15, 0}}, {-1, -1, -1, -1}, false, false, false, -1},
        {70, {{17, 2}, {18, 1}}, {-1, -1, -1, -1}, false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.writes) + " type " + std::to_string(c.type));
        Played p(c.type, kId);
        const auto before = Readback<CKabdspDeviceData>(p, c.type);
        // Channels 1 and 3 get values of their own first.
        p.Echo(Write(0x0100, 0, {0x31}));
        p.Echo(Write(0x1100, 0, {0x32}));
        p.Echo(Write(0x0300, 0, {0x33}));
        // Two page bytes, the register and one value byte make the four. The echo is expected for
        // the two-channel model too, even for the pair it does not have.
        for (const auto& w : c.writes) EXPECT_EQ(p.Echo(Write(0x0002, w.first, {w.second})).size(), 4u);
        auto d = Readback<CKabdspDeviceData>(p, c.type);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d->inputs[i].routing.source.value,
                      c.sources[i] >= 0 ? c.sources[i] : before->inputs[i].routing.source.value)
                << "input " << i + 1;
        // Both directions are checked at once: the partner must have the marked value when a copy
        // is expected and must not have it otherwise. Different values for 0x0100, 0x1100 and
        // 0x0300 show which channel a copy came from.
        EXPECT_EQ(d->inputs[1].level.gain.value == 0x31, c.copiedIn12);
        EXPECT_EQ(d->outputs[1].level.gain.value == 0x32, c.copiedOut12);
        EXPECT_EQ(d->inputs[3].level.gain.value == 0x33, c.copiedIn34);
        EXPECT_EQ(d->inputs[1].GetName(), before->inputs[1].GetName()) << "names stay";
        if (c.gangs12 >= 0) {
            EXPECT_EQ(d->GetPairGang(0, 0), c.gangs12);
            EXPECT_EQ(d->GetPairGang(0, 1), c.gangs12);
        }
    }
}

TEST(SimAmplifier, RegisterThirtySevenAndTheLiveData) {
    Played p71(71, kId), p70(70, kId);
    p71.Echo(Write(0x0001, 37, {1}));   // the overload of channels 3 and 4
    p71.Echo(Write(0x0001, 34, {2}));
    p71.Echo(Write(0x0001, 35, {9}));
    // Register 37 is held as bit 23 of the configuration word at offset 28.
    EXPECT_EQ(zbin::WordAt(p71.Read(33, 40).data() + 28) >> 23 & 1, 1u);
    SimModel& m71 = p71.device.Model();
    SimModel& m70 = p70.device.Model();
    // One word carries the three registers: 34 in the lowest bits, 35 from bit 4 and 37 at bit 9,
    // here 2 + 144 + 512 = 658.
    EXPECT_EQ(m71.LiveWords(54, 0), (std::vector<uint32_t>{2u | 9u << 4 | 1u << 9}));
    const struct {
        int type;
        size_t words;
    } streams[] = {{50, 2}, {53, 2}, {54, 1}, {55, 2}, {57, 1}, {56, 0}, {58, 0}};
    for (const auto& s : streams) EXPECT_EQ(m71.LiveWords(s.type, 1.0).size(), s.words) << s.type;
    // The low two bits name the output pair sent. The four-channel model alternates between 0 and
    // 1 every 0.2 s, while the fields of the channels a two-channel model lacks must stay zero.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(int(m71.LiveWords(53, 0.2 * i)[0] & 3), i % 2) << "outputs 1-2, then 3-4";
        EXPECT_EQ(int(m70.LiveWords(53, 0.2 * i)[0] & 3), 0) << "a two-channel model has one pair";
        EXPECT_EQ(m70.LiveWords(55, 0.2 * i)[0] >> 10 & 0x3FF, 0u);
        EXPECT_EQ(m70.LiveWords(55, 0.2 * i)[1], 0u);
    }
}

// A device holds what it is sent: page 2 and the group have limits 0..0 in the templates.
TEST(SimAmplifier, WritesOutsideTheTemplateLimitsAreHeld) {
    Played p(71, kId);
    EXPECT_EQ(Hex(p.Echo(Write(0x0002, 14, {2}))), "00 02 0E 02");
    EXPECT_EQ(Hex(p.Echo(Write(0x0001, 26, {7}))), "00 01 1A 07");
    const Bytes preset = p.Read(34, 1396);
    // The word after the last output, at offset 1392, holds the pair modes, with pair 1-2 in its
    // low four bits.
    EXPECT_EQ(zbin::WordAt(preset.data() + 1392) & 0xF, 2u) << "pair 1-2 bridged";
    // The group takes six bits from bit 16 of the word at offset 24, beside the type and release
    // in its two lower bytes.
    EXPECT_EQ(zbin::WordAt(p.Read(33, 40).data() + 24) >> 16 & 0x3F, 7u) << "group";
}

namespace {

// Owns the devices and one outbox shared by them. Their order in the vector is the order of the
// Add calls, which also decides how replies to "all" are lined up.
struct Bus {
    std::vector<std::unique_ptr<SimDevice>> devices;
    Outbox out;
    void Add(int id, int type) {
        // The id goes to both the device and its model, and it must be the same in both.
        devices.push_back(std::make_unique<SimDevice>(id, 1, CreateModel(type, id)));
        devices.back()->Start(kT0, std::chrono::milliseconds(0));
    }
    // Each device gets the event, as on a real bus, and the id in the data says whom it is for.
    // Answers are thrown away, since these tests look at the held state through control commands
    // instead.
    void Send(const SimEvent& e) {
        for (auto& d : devices) d->Handle(e, kT0, out);
        out.clear();
    }
    // Unlike Write above, this takes the node id as an argument, so that one test can address
    // several devices.
    void WriteRegister(int id, int page, int reg, Bytes value) {
        Bytes w{uint8_t(id), uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
        w.insert(w.end(), value.begin(), value.end());
        Send(Request(38, w));
    }
    ControlResult Run(const std::string& line) { return RunControl(devices, line, kT0, out); }
};

}  // namespace

TEST(SimControlGet, PrintsWhatTheDeviceDataHoldsAtTheAddress) {
    Bus bus;
    bus.Add(5, 0);
    bus.Add(kId, 65);
    bus.WriteRegister(5, 0x0100, 2, {1});      // input mute
    bus.WriteRegister(5, 0x0108, 3, {120});    // first PEQ band frequency
    bus.WriteRegister(kId, 0x0200, 2, {1});    // mute of the processor's second input
    bus.WriteRegister(kId, 0x0001, 26, {7});   // group
    bus.WriteRegister(5, 0x0000, 1, {1});      // main meters on
    // Changes the parameter at the device itself rather than by an event. The value has two bytes,
    // and the reply shows them high byte first: 01 02 is 258.
    ASSERT_TRUE(bus.devices[0]->ChangeParameter(0x0001, 45, 0x0102, kT0, bus.out));
    // A page may be given in decimal or hexadecimal, so 264 and 0x0108 are the same, and the reply
    // shows it with four hexadecimal digits. A value appears in decimal and then as bytes. Refused
    // are a missing register, an unknown node, a page above 16 bits and addresses that hold
    // nothing.
    struct Case {
        const char* line;
        const char* reply;  // null: refused
    } cases[] = {
        {"get 5 0x0100 2", "node 5: page 0x0100 register 2 holds 1 (01)\n"},
        {"get 5 264 3", "node 5: page 0x0108 register 3 holds 120 (78)\n"},
        {"get 9 0x200 2", "node 9: page 0x0200 register 2 holds 1 (01)\n"},
        {"get 9 0x100 2", "node 9: page 0x0100 register 2 holds 0 (00)\n"},
        {"get 9 1 26", "node 9: page 0x0001 register 26 holds 7 (07)\n"},
        {"get 5 1 45", "node 5: page 0x0001 register 45 holds 258 (01 02)\n"},
        {"get 5 0 1", "node 5: page 0x0000 register 1 holds 1 (01)\n"},
        {"get 9 0 1", "node 9: page 0x0000 register 1 holds 0 (00)\n"},
        {"get 5 0 6", nullptr},        // identify is an action, nothing held
        {"get 5 0x0100 200", nullptr},  // no parameter there
        {"get 5 0x2500 0", nullptr},   // recalls hold nothing
        {"get 5 0x0100", nullptr},
        {"get 7 0x0100 2", nullptr},
        {"get 5 0x10000 2", nullptr},
    };
    for (const Case& c : cases) {
        const ControlResult r = bus.Run(c.line);
        EXPECT_EQ(r.ok, c.reply != nullptr) << c.line << ": " << r.reply;
        if (c.reply) {
            EXPECT_EQ(r.reply, c.reply) << c.line;
        }
    }
    EXPECT_EQ(bus.Run("get all 0x0100 2").reply,
              "node 5: page 0x0100 register 2 holds 1 (01)\nnode 9: page 0x0100 register 2 holds 0 (00)\n");
}

TEST(SimControlGet, FollowsARecallRatherThanTheLastWrite) {
    Bus bus;
    bus.Add(5, 0);
    const std::string before = bus.Run("get 5 0x0108 3").reply;
    bus.WriteRegister(5, 0x0108, 3, {121});
    EXPECT_EQ(bus.Run("get 5 0x0108 3").reply, "node 5: page 0x0108 register 3 holds 121 (79)\n");
    // Recalls location 0, which replaces the running preset. The answer must go back to the value
    // noted at the start, so it has to come from the device data and not from a memory of past
    // writes.
    bus.Send(Request(39, {5, 37, 0, 0, 0}, {{3, 0x02}, {4, 0x48}}));
    EXPECT_EQ(bus.Run("get 5 0x0108 3").reply, before);
}

// Bridging pair 1-2 switches both its gangings on; `get` reads all three back.
TEST(SimControlGet, AnAmplifiersPairRegisters) {
    Bus bus;
    bus.Add(5, 70);
    bus.WriteRegister(5, 0x0002, 14, {2});
    EXPECT_EQ(bus.Run("get 5 2 14").reply, "node 5: page 0x0002 register 14 holds 2 (02)\n");
    EXPECT_EQ(bus.Run("get 5 2 15").reply, "node 5: page 0x0002 register 15 holds 1 (01)\n");
    EXPECT_EQ(bus.Run("get 5 2 16").reply, "node 5: page 0x0002 register 16 holds 1 (01)\n");
    // Register 20 of page 2 and page 3 as a whole have no parameter on this type, and get must
    // refuse them rather than answer 0.
    EXPECT_FALSE(bus.Run("get 5 2 20").ok);
    EXPECT_FALSE(bus.Run("get 5 3 14").ok);
}

namespace {
// Freshly started, and again after a memory reset, the device is on location 0 and names it as
// its table does.
template <class Data>
void ExpectLocationZerosName(int type) {
    SCOPED_TRACE(type);
    Played p(type, kId);
    std::unique_ptr<Data> original(static_cast<Data*>(PlayedData(type).release()));
    // The pointer leads into the table of the data object above, which therefore has to live as
    // long as the entry is used.
    const CSinglePrst* first = original->presets.Entry(0);
    ASSERT_NE(first, nullptr);
    const std::string named = Hex(Bytes(first->name, first->name + 12));
    auto fresh = Readback<Data>(p, type);
    EXPECT_EQ(Hex(Bytes(fresh->presetName.text, fresh->presetName.text + 12)), named) << "fresh";
    // Storing gives the running preset another name, so the check after the reset cannot pass just
    // because the name was still the fresh one.
    p.Store(5, "SHOW        ");
    p.Echo(Write(0x0000, 10, {255}));
    auto d = Readback<Data>(p, type);
    EXPECT_EQ(Hex(Bytes(d->presetName.text, d->presetName.text + 12)), named) << "after the reset";
}
}  // namespace

TEST(SimPresetName, AFreshOrResetUnitNamesLocationZeroAsItsTableDoes) {
    ExpectLocationZerosName<CVornDeviceData>(0);
    ExpectLocationZerosName<CVornDeviceData>(33);
    ExpectLocationZerosName<CTqDeviceData>(65);
    ExpectLocationZerosName<CKabdspDeviceData>(70);
}

TEST(SimControlList, NameGroupIdentifyAndMemoryResetCounts) {
    Bus bus;
    bus.Add(5, 33);
    bus.Add(kId, 43);
    // The name is filled with spaces to 12 bytes, which the four frames cut into bytes 0-2, 3-5,
    // 6-8 and 9-11. The list below shows it without the trailing spaces.
    Bytes block(12, ' ');
    std::memcpy(block.data(), "Front fill", 10);
    // The name as one dump write of command 41 in three-byte frames.
    for (int f = 0; f < 4; ++f)
        bus.Send(Request(40, {5, 41, 0, 0, uint8_t(f), block[size_t(3 * f)], block[size_t(3 * f + 1)], block[size_t(3 * f + 2)]},
                         {{3, 0}, {4, 4}}));
    bus.WriteRegister(5, 0x0001, 26, {12});
    // Only the value 255 counts as an identify, so the three writes to register 6 must give a
    // count of 2.
    bus.WriteRegister(5, 0x0000, 6, {255});
    bus.WriteRegister(5, 0x0000, 6, {255});
    bus.WriteRegister(5, 0x0000, 6, {3});  // not an identify
    bus.WriteRegister(5, 0x0000, 10, {255});
    bus.WriteRegister(kId, 0x0000, 10, {255});
    const std::string list = bus.Run("list").reply;
    EXPECT_NE(list.find("node 5: LF-W03 (type 33)"), std::string::npos) << list;
    EXPECT_NE(list.find("name \"Front fill\", group 12, identified 2, memory resets 1"), std::string::npos) << list;
    // Type 43 has no configuration to hold a name or group, so they are listed as empty and 0, yet
    // its memory reset is counted.
    EXPECT_NE(list.find("node 9: FENK-M01 (type 43), vendor 1, name \"\", group 0, identified 0, memory resets 1"),
              std::string::npos)
        << list;
}

// An upload sends a preset and stores it: the running preset then goes by the stored name, in a
// factory location as in a user one, and the table names the location so.
TEST(SimFamilies, AStoredPresetRunsUnderItsStoredName) {
    // Type 0 names its factory locations in dump 36 and its user locations in dump 35. Types 65
    // and 70 have no factory names to dump, so their whole table is read through 35.
    struct Case {
        int type;
        bool userLocation;
        int namesDump;  // the dump that names the location
    } cases[] = {{0, false, 36}, {0, true, 35}, {65, false, 35}, {70, false, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.userLocation ? " user" : " factory"));
        Played p(c.type, kId);
        std::unique_ptr<CDeviceData> d = PlayedData(c.type);
        int location = 0;
        // User locations follow the factory ones, so the number of factory presets is also the
        // first user location. The cast holds because the user row has type 0.
        if (c.userLocation) location = static_cast<CVornDeviceData&>(*d).presets.GetFactoryPresetCount();
        const int size = d->GetPresetDataSize();
        Bytes preset = p.Read(34, size);
        ASSERT_EQ(int(preset.size()), size);
        // The first 12 bytes of a preset block are its name. The block is sent with the new name
        // and then stored under it, in the order of an upload.
        std::memcpy(preset.data(), "PRESET-B    ", 12);
        p.WriteBlock(40, preset);
        p.Store(location, "PRESET-B    ");
        const Bytes running = p.Read(34, size);
        ASSERT_EQ(int(running.size()), size);
        EXPECT_EQ(std::string(running.begin(), running.begin() + 12), "PRESET-B    ");
        d->UnpackPreset(running.data(), size);
        EXPECT_EQ(d->GetPresetName().Trim(), "PRESET-B");
        // Dump 35 of type 0 starts at the first user location, so that location is record 0 there
        // although its number on the device is higher.
        const int first = c.userLocation ? 0 : location;
        const Bytes names = p.Read(c.namesDump, (first + 1) * 16);
        ASSERT_GE(names.size(), size_t(first + 1) * 16);
        EXPECT_EQ(std::string(names.begin() + first * 16, names.begin() + first * 16 + 12), "PRESET-B    ");
    }
}
