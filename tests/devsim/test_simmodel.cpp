// SPDX-License-Identifier: MIT
// A simulated loudspeaker: the application's own templates and device data behind the bus.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include "devsim/simoptions.h"
#include "maps/nodefactory_rows.h"
#include "model/families/vorndata.h"
#include "model/files/binstream.h"
#include "model/node/nodefactory.h"
#include "simfixture.h"
#include "tests/support/bytes.h"

namespace {

// The data a node of the type gets in the application, as the device holds it.
std::unique_ptr<CVornDeviceData> NodeDataOf(int type, int id) {
    // The rows are registered on each call, ahead of CreateData, so a test can ask for node data
    // without any setup of its own.
    RegisterLoudspeakerNodeRows();
    // The cast gives null when the factory returns nothing or an object that is not a
    // CVornDeviceData. The tests below dereference the result unchecked, so a type passed here
    // must have such data; they use types 0 and 3.
    std::unique_ptr<CVornDeviceData> d(dynamic_cast<CVornDeviceData*>(NodeFactory::CreateData(type, false)));
    if (d) {
        d->SetVirtual(false);
        d->SetType(type);
        d->SetId(id);
    }
    return d;
}

// Reads a little-endian word: the bytes 34 12 00 00 give 0x1234. Each byte is widened to uint32_t
// before its shift, so a top byte of 0x80 or more does not shift into the sign bit of an int.
// There is no range check; b must hold at least at + 4 bytes.
uint32_t WordOf(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(SimSpeaker, LoudspeakersWithTemplatesArePlayable) {
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}) {
        EXPECT_TRUE(IsPlayableType(type)) << type;
        // An ASSERT, because the next line dereferences a model of the same type.
        ASSERT_TRUE(CreateModel(type, 9)) << type;
        EXPECT_EQ(CreateModel(type, 9)->DeviceType(), type);
    }
    EXPECT_FALSE(IsPlayableType(-1));
    EXPECT_FALSE(IsPlayableType(512));
    EXPECT_FALSE(CreateModel(600, 1));
}

TEST(SimSpeaker, ConfigurationReadIsEightFramesOfTheDataOwnPack) {
    for (int type : {0, 3}) {
        Played s(type);
        // The request names node 5, block 33 and, in its last two bytes, the length with the high
        // byte first. 40 bytes at 5 a frame make 8 frames.
        auto frames = s.Send(Request(39, {5, 33, 0, 0, 40}));
        ASSERT_EQ(frames.size(), 8u);
        Bytes block;
        // The first three data bytes of a frame are not block content, so joining the rest in
        // order of arrival rebuilds the block.
        for (auto& f : frames) block.insert(block.end(), f.ev.data.begin() + 3, f.ev.data.end());
        Bytes expected(40);
        NodeDataOf(type, 5)->PackConfig(expected.data(), 40);
        EXPECT_EQ(Hex(block), Hex(expected));
        EXPECT_EQ(block[24], type) << "device type in byte 24";
        // Id 5 stands in the word as 0x5000; the shift and the mask leave out the fields on both
        // sides of it.
        EXPECT_EQ((WordOf(block, 36) >> 12) & 0xFF, 5u) << "node id in bits 12-19 of the word at 36";
    }
}

TEST(SimSpeaker, PresetAndNameReadsHaveTheirSizes) {
    Played s;
    auto frames = s.Send(Request(39, {5, 34, 0, 0x02, 0x48}));
    // The length 0x02, 0x48 is 0x0248 = 584. 116 frames would carry 580 bytes, so a 117th is
    // needed.
    ASSERT_EQ(frames.size(), 117u);  // 584 bytes, 5 a frame
    Bytes block;
    for (auto& f : frames) block.insert(block.end(), f.ev.data.begin() + 3, f.ev.data.end());
    Bytes expected(584);
    std::unique_ptr<CVornDeviceData> fresh = NodeDataOf(0, 5);
    // A fresh unit names its current preset as its table names location 0.
    fresh->presetName.SetText(reinterpret_cast<const char*>(fresh->presets.Entry(0)->name));
    fresh->PackPreset(expected.data(), 584);
    expected.push_back(0);  // the last frame carries 4 bytes and a filler
    EXPECT_EQ(Hex(block), Hex(expected));
    // A satellite has one input: the second input's share is empty.
    EXPECT_EQ(Hex(Bytes(block.begin() + 180, block.begin() + 344)), Hex(Bytes(164, 0)));

    // Lengths round up to whole frames: 256 / 5 needs 52 and 48 / 5 needs 10.
    EXPECT_EQ(s.Send(Request(39, {5, 35, 0, 1, 0})).size(), 52u);   // 256 bytes
    EXPECT_EQ(s.Send(Request(39, {5, 36, 0, 0, 48})).size(), 10u);  // 48 bytes
    EXPECT_TRUE(s.Send(Request(39, {5, 47, 0, 0, 16})).empty()) << "no utility block";
}

TEST(SimSpeaker, NameRecordsCarryProtectionAndType) {
    Played s;
    auto data = NodeDataOf(0, 5);
    const Bytes factory = s.Read(36, 48);
    // Block 36 is 48 bytes, three records of 16: 12 characters of name, one byte of protection and
    // type, three zero bytes.
    for (int i = 0; i < 3; ++i) {
        const CSinglePrst& e = data->presets.entries[i];
        EXPECT_EQ(0, std::memcmp(&factory[size_t(i) * 16], e.name, 12)) << i;
        // Protection sits in the low four bits and type in the high four, so protection 0 with
        // type 3 gives 0x30.
        EXPECT_EQ(factory[size_t(i) * 16 + 12], uint8_t(e.protection | e.type << 4)) << i;
        EXPECT_EQ(Hex(Bytes(factory.begin() + i * 16 + 13, factory.begin() + i * 16 + 16)), "00 00 00");
    }
    // The factory entries of the templates: protection 0, type 3.
    EXPECT_EQ(factory[12], 0x30);
}

TEST(SimSpeaker, RegisterEchoHoldsTheWrittenValue) {
    Played s;
    // The echo drops the node id and repeats the rest: the page in two bytes, high byte first, the
    // register, then the value at the width it was written.
    EXPECT_EQ(Hex(s.Echo({5, 1, 2, 7, 0x12, 0x34})), "01 02 07 12 34");
    // Group, page 1 register 26: the configuration dump shows it at once.
    EXPECT_EQ(Hex(s.Echo({5, 0, 1, 26, 7})), "00 01 1A 07");
    // The group takes the low six bits of byte 26. The value 32 tested next is 0x20 and needs the
    // sixth bit, so a narrower mask would lose it.
    EXPECT_EQ(s.Read(33, 40)[26] & 0x3F, 7);
    EXPECT_EQ(Hex(s.Echo({5, 0, 1, 26, 32})), "00 01 1A 20");
    EXPECT_EQ(s.Read(33, 40)[26] & 0x3F, 32);
    // Input 1 gain (page 0x0100 register 0) goes into the preset: the level word at offset 20.
    const Bytes before = s.Read(34, 584);
    s.Echo({5, 1, 0, 0, 77});
    EXPECT_NE(Hex(s.Read(34, 584)), Hex(before));
}

TEST(SimSpeaker, NameRegistersChangeTheNameAtTheThirdWord) {
    Played s;
    const Bytes before = s.Read(33, 40);
    // Four characters a register, the first in the least significant byte.
    s.Echo({5, 0, 1, 0, 'D', 'C', 'B', 'A'});
    // Register numbers advance by four, the characters in one word. The value goes out high byte
    // first, so the letters are listed backwards: 'H', 'G', 'F', 'E' puts 'E' in the lowest byte
    // and reads as "EFGH".
    s.Echo({5, 0, 1, 4, 'H', 'G', 'F', 'E'});
    const Bytes middle = s.Read(33, 40);
    // The first two words are held back and the old name stays whole; the write to register 8
    // makes all twelve characters visible together.
    EXPECT_EQ(Hex(Bytes(middle.begin(), middle.begin() + 12)), Hex(Bytes(before.begin(), before.begin() + 12)));
    s.Echo({5, 0, 1, 8, 'L', 'K', 'J', 'I'});
    const Bytes after = s.Read(33, 40);
    EXPECT_EQ(std::string(after.begin(), after.begin() + 12), "ABCDEFGHIJKL");
}

TEST(SimSpeaker, ConfigurationWriteKeepsTheDeviceIdentity) {
    Played s;
    Bytes cfg = s.Read(33, 40);
    std::memcpy(cfg.data(), "Front fill  ", 12);
    cfg[24] = 2;                          // another type
    // The top two bits of the byte are not part of the group and are kept as read.
    cfg[26] = uint8_t((cfg[26] & 0xC0) | 12);  // group 12
    // Clears bits 12-19 and puts 77 there (0x4D000), leaving the rest of the word as read, so the
    // id is the sole change in it.
    zbin::SetWordAt(cfg.data() + 36, (WordOf(cfg, 36) & ~(0xFFu << 12)) | (77u << 12));  // another id
    s.WriteBlock(39, cfg);
    const Bytes back = s.Read(33, 40);
    EXPECT_EQ(std::string(back.begin(), back.begin() + 12), "Front fill  ");
    EXPECT_EQ(back[26] & 0x3F, 12);
    // Name and group were taken from the written block, but type and node id still have the values
    // the unit started with.
    EXPECT_EQ(back[24], 0);
    EXPECT_EQ((WordOf(back, 36) >> 12) & 0xFF, 5u);
}

TEST(SimSpeaker, StoreRecallAndResetOfThePresetMemory) {
    Played s;
    auto data = NodeDataOf(0, 5);
    // Factory entries come first in the table, so their count is also the location of the first
    // user preset.
    const int factory = data->presets.GetFactoryPresetCount();
    const Bytes original = s.Read(34, 584);
    // Change the preset, store it as the first user preset.
    Bytes changed = original;
    std::memcpy(changed.data(), "Changed     ", 12);
    // Flipping a bit makes the byte differ from the original whatever its value, which the recall
    // check at the end relies on.
    changed[20] ^= 0x01;  // a bit of input 1's level word
    changed.resize(584);
    s.WriteBlock(40, changed);
    s.Store(factory, "My preset   ");
    const Bytes names = s.Read(35, 256);
    EXPECT_EQ(std::string(names.begin(), names.begin() + 12), "My preset   ");
    EXPECT_EQ(names[12], 0x01 | (3 << 4)) << "protection 1, the stored preset's own kind 3";
    Bytes cfg = s.Read(33, 40);
    // The low ten bits hold the location and the two bits above them the user-preset flag.
    EXPECT_EQ(WordOf(cfg, 36) & 0x3FF, uint32_t(factory)) << "current location";
    EXPECT_EQ((WordOf(cfg, 36) >> 10) & 0x3, 1u) << "user-preset flag";

    // Recall factory preset 0: the model's own preset under the table's name.
    Bytes recalled;
    // In a recall the last request byte is the location, so the length 0x0248 travels in the extra
    // pairs for 3 and 4 instead.
    for (auto& f : s.Send(Request(39, {5, 37, 0, 0, 0}, {{3, 0x02}, {4, 0x48}})))
        recalled.insert(recalled.end(), f.ev.data.begin() + 3, f.ev.data.end());
    // 117 frames carry 585 bytes; the cut drops the filler.
    recalled.resize(584);
    EXPECT_EQ(0, std::memcmp(recalled.data(), data->presets.entries[0].name, 12));
    // The comparison starts behind the name, which comes from the table. It includes byte 20, so
    // the bit flipped earlier must be gone.
    EXPECT_EQ(Hex(Bytes(recalled.begin() + 16, recalled.end())), Hex(Bytes(original.begin() + 16, original.begin() + 584)));
    cfg = s.Read(33, 40);
    // The mask spans location and flag together: location 0, and no longer a user preset.
    EXPECT_EQ(WordOf(cfg, 36) & 0xFFF, 0u);

    // Recall the stored one: the change comes back.
    recalled.clear();
    for (auto& f : s.Send(Request(39, {5, 37, 0, 0, uint8_t(factory)}, {{3, 0x02}, {4, 0x48}})))
        recalled.insert(recalled.end(), f.ev.data.begin() + 3, f.ev.data.end());
    recalled.resize(584);
    EXPECT_EQ(recalled[20], changed[20]);

    // Outside the table: no answer.
    const int total = factory + data->presets.GetUserPresetCount();
    // Locations count from 0, so the total is the first one past the end.
    EXPECT_TRUE(s.Send(Request(39, {5, 37, 0, 0, uint8_t(total)}, {{3, 0x02}, {4, 0x48}})).empty());

    // Page 0 register 10 resets the preset memory.
    s.Echo({5, 0, 0, 10, 255});
    Bytes expectedNames(256, 0);
    for (int i = 0; i < 16; ++i) {
        // User entries follow the factory ones. The reset must bring back the template's 16
        // records, replacing "My preset" in the first.
        const CSinglePrst& e = data->presets.entries[factory + i];
        std::memcpy(&expectedNames[size_t(i) * 16], e.name, 12);
        expectedNames[size_t(i) * 16 + 12] = uint8_t(e.protection | e.type << 4);
    }
    EXPECT_EQ(Hex(s.Read(35, 256)), Hex(expectedNames));
}

TEST(SimSpeaker, ParameterChangedOnTheDeviceIsReportedWithItsWidth) {
    Played s;
    Outbox out;
    // Register 45 (current preset location) is two bytes wide.
    ASSERT_TRUE(s.device.ChangeParameter(0x0001, 45, 2, kT0, out));
    auto sent = Drain(out);
    ASSERT_EQ(sent.size(), 1u);
    // One zero byte, the page, register 0x2D = 45, then the value in two bytes. Register 26 below
    // is one byte wide, so its report is a byte shorter.
    EXPECT_EQ(Hex(sent[0].ev.data), "00 00 01 2D 00 02");
    ASSERT_TRUE(s.device.ChangeParameter(0x0001, 26, 12, kT0, out));
    EXPECT_EQ(Hex(Drain(out).at(0).ev.data), "00 00 01 1A 0C");
    EXPECT_EQ(s.Read(33, 40)[26] & 0x3F, 12);
    EXPECT_FALSE(s.device.ChangeParameter(0x0001, 38, 1, kT0, out)) << "register 38 is no parameter";
}

TEST(SimSpeaker, MainMetersMoveAndCarryTheGain) {
    Played s;
    const std::vector<uint32_t> a = s.device.Model().LiveWords(50, 0.0);
    const std::vector<uint32_t> b = s.device.Model().LiveWords(50, 0.7);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NE(a, b);
    auto data = NodeDataOf(0, 5);
    // The input gain sits in bits 10-17 of the second word. Masking the expected value lets a
    // negative gain match its eight-bit form: -6 would be 0xFA.
    EXPECT_EQ((a[1] >> 10) & 0xFF, uint32_t(data->inputs[0].level.gain.value & 0xFF));
    EXPECT_EQ(s.device.Model().LiveWords(54, 0.0).size(), 1u);
}

// ---- command line

TEST(SimOptionsTest, DeviceChoices) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::pair<int, int>> devices;
        std::string name = std::string();   // of every device
    } cases[] = {
        {"5:0", true, {{5, 0}}},
        {"7-9:VORN-P02", true, {{7, 1}, {8, 1}, {9, 1}}},
        {"12:vorn-p05", true, {{12, 3}}},
        {"256:0", false, {}},
        {"9-7:0", false, {}},
        {"5", false, {}},
        {"5:600", false, {}},
        {"5:NOSUCH", false, {}},
        {"-1:0", false, {}},
        {"5:0,name=Main Left", true, {{5, 0}}, "Main Left"},
        {"5:VORN-P02 , name=Delay Tower1", true, {{5, 1}}, "Delay Tower1"},
        {"7-8:1,name=Fill", true, {{7, 1}, {8, 1}}, "Fill"},
        {"5:0,name=Delay Tower 1", false, {}},   // 13 characters
        {"5:0,name=", false, {}},
        {"5:0,name=Bühne", false, {}},
        {"5:0,colour=red", false, {}},
        {"5:0,", false, {}},
        {"5:0,Main Left", false, {}},
    };
    // A range yields one device per id, all sharing type and name, and a model name matches in
    // either case. "Bühne" is below the 12-character limit, so it is refused for its letter and
    // not its length.
    for (const Case& c : cases) {
        std::vector<DeviceChoice> out;
        std::string error;
        EXPECT_EQ(ParseDeviceChoice(c.text, out, error), c.ok) << c.text << " " << error;
        std::vector<std::pair<int, int>> got;
        for (auto& d : out) {
            got.emplace_back(d.id, d.type);
            EXPECT_EQ(d.name, c.name) << c.text;
        }
        // The failing rows list no devices, so a refused text must also leave the output empty.
        EXPECT_EQ(got, c.devices) << c.text;
    }
}

TEST(SimOptionsTest, GroupAndAccessLevel) {
    // -1 stands for an option not given, which keeps it apart from an explicit group 0. The
    // accepted group limit is 32, while access 4 is refused.
    struct { const char* text; bool ok; int group, access; } cases[] = {
        {"1-2:VORN-P01,group=2,access=1", true, 2, 1}, {"5:0,group=32", true, 32, -1},
        {"5:0,access=3,name=Fill", true, -1, 3}, {"5:0,group=0", true, 0, -1},
        {"5:0,group=33", false, 0, 0}, {"5:0,access=4", false, 0, 0}, {"5:0,group=-1", false, 0, 0},
        {"5:0,group=", false, 0, 0}, {"5:0,access=high", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<DeviceChoice> out;
        std::string error;
        EXPECT_EQ(ParseDeviceChoice(c.text, out, error), c.ok) << c.text << " " << error;
        for (const DeviceChoice& d : out) {
            EXPECT_EQ(d.group, c.group) << c.text;
            EXPECT_EQ(d.access, c.access) << c.text;
        }
    }
}

TEST(SimOptionsTest, DeviceFile) {
    char path[] = "/tmp/devsim-list-XXXXXX";
    // mkstemp writes the final name into the array, so path cannot be a pointer to a literal.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Covers a comment line, a blank line, a trailing comment, leading blanks, and a colon, space
    // or tab between id and type.
    const std::string good = "# stage\n5 0\n\n7-8:VORN-P02   # side fills\n  12\tVORN-P05\n";
    ASSERT_EQ(write(fd, good.data(), good.size()), ssize_t(good.size()));
    close(fd);
    std::vector<DeviceChoice> out;
    std::string error;
    ASSERT_TRUE(ReadDeviceFile(path, out, error)) << error;
    std::vector<std::pair<int, int>> got;
    for (auto& d : out) got.emplace_back(d.id, d.type);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{5, 0}, {7, 1}, {8, 1}, {12, 3}}));

    // The unnamed stream truncates the file and closes at the end of the statement, so the text is
    // on disk before the next read.
    std::ofstream(path) << "5 0\n6 nosuch\n";
    out.clear();
    EXPECT_FALSE(ReadDeviceFile(path, out, error));
    // The message must point to the second line, where the unknown model stands.
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    std::remove(path);
    EXPECT_FALSE(ReadDeviceFile(path, out, error));
}

TEST(SimOptionsTest, CommandLineAndTwiceGivenIds) {
    const char* ok[] = {"devsim", "-p", "9700", "-V", "3", "5:0", "6-7:2"};
    SimOptions o;
    std::string error;
    // The cast drops const from string literals, so ParseOptions must not write to its arguments.
    ASSERT_TRUE(ParseOptions(7, const_cast<char**>(ok), o, error)) << error;
    EXPECT_EQ(o.port, 9700);
    EXPECT_EQ(o.vendorId, 3);
    // "5:0" gives one device and "6-7:2" two.
    EXPECT_EQ(o.devices.size(), 3u);

    // Id 5 is given alone and again inside the range 4-6.
    const char* twice[] = {"devsim", "5:0", "4-6:1"};
    SimOptions t;
    EXPECT_FALSE(ParseOptions(3, const_cast<char**>(twice), t, error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    const char* vendor[] = {"devsim", "-V", "8", "5:0"};
    SimOptions v;
    EXPECT_FALSE(ParseOptions(4, const_cast<char**>(vendor), v, error));
    // 70000 does not fit a 16-bit port number, whose highest value is 65535.
    const char* port[] = {"devsim", "-p", "70000", "5:0"};
    SimOptions p;
    EXPECT_FALSE(ParseOptions(4, const_cast<char**>(port), p, error));
}

}  // namespace
