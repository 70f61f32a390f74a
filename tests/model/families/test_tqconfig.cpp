// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include <wx/mstream.h>
#include "model/files/binstream.h"
#include "tests/model/blocks/channeltest.h"
#include "tests/model/blocks/skiptest.h"
#include "tests/model/families/tqfixture.h"

namespace {

using tqfix::Config;
using tqfix::Input;
using tqfix::Output;

// Checks the Tq family's configuration, reported state, channels, preset table and utility block
// against exact byte offsets and bit positions. Most tests start from a fixture object, set a few
// fields, pack them and compare the bytes with literals or with the blocks packed one by one, then
// unpack into a second object and pack again. Register writes go in through ApplyWrite, which
// stores values, while MatchRegister tests an eight-byte record and may clamp its value byte in
// place. File tests load a saved stream whole and then one byte short, which must leave the target
// as it was.
Bytes ConfigDump(const CTqconfig& c) {
    // The 0xEE fill exposes any byte PackConfig does not write; with a zero fill such a byte would
    // pass for a packed zero.
    Bytes b(CTqconfig::kDumpSize, 0xEE);
    c.PackConfig(b.data());
    return b;
}

using Write = WriteEvent;

}  // namespace

// ---------------------------------------------------------------- configuration

TEST(TqConfig, DumpFieldsSitWhereTheDeviceKeepsThem) {
    // parameter, value, the dump word offset, and the word it must produce there
    const struct { int index; int32_t value; int word; uint32_t expect; } cases[] = {
        {0, 65, 24, 65},            {1, 13, 24, 13u << 8},          {2, 31, 24, 31u << 16},
        {3, 5, 24, 5u << 22},       {4, 1, 24, 1u << 28},           {5, 9, 28, 9},
        {6, 3, 28, 3u << 4},        {7, 2, 28, 2u << 6},            {8, 5, 28, 5u << 8},
        {9, 3, 28, 3u << 11},       {10, 15, 28, 15u << 13},        {11, 9, 28, 9u << 17},
        {12, 0x1FF, 28, 0x1FFu << 21}, {13, 1, 28, 1u << 30},       {14, 12, 32, 12},
        {15, 3, 32, 3u << 4},       {16, 2, 32, 2u << 6},           {17, 63, 32, 63u << 8},
        {18, 79, 32, 79u << 14},    {19, 3, 32, 3u << 24},          {20, 0x1FE, 36, 0xFE},  // low 8 bits only
    };
    // One parameter at a time is set and the rest are zero, so a stray bit in any of the four
    // words shows a wrong shift or an overlap. With parameter 3 at 5, word 24 must read 5 << 22
    // and words 28, 32 and 36 must read 0.
    for (const auto& c : cases) {
        CTqconfig cfg = Config();
        // The fixture's own values have to go first, or they would add bits to the words that are
        // expected to be zero.
        for (auto& p : cfg.param) p.value = 0;
        cfg.param[c.index].value = c.value;
        const Bytes b = ConfigDump(cfg);
        for (int w = 24; w < 40; w += 4)
            EXPECT_EQ(zbin::WordAt(&b[size_t(w)]), w == c.word ? c.expect : 0u) << "parameter " << c.index << " word " << w;
        CTqconfig back = Config();
        back.UnpackConfig(b.data());
        // Parameter 20 cannot come back: 0x1FE is packed as its low byte 0xFE, so the ninth bit is
        // lost in the dump.
        if (c.index != 20) { EXPECT_EQ(back.param[c.index].value, c.value) << c.index; }
    }
    CTqconfig cfg = Config();
    cfg.name.SetName("STAGE LEFT");
    cfg.pwd.pwd[0] = 0xE9;
    const Bytes b = ConfigDump(cfg);
    // The name fills 12 bytes padded with spaces and without a terminator: "STAGE LEFT" has ten
    // characters, so two spaces follow.
    EXPECT_EQ(Hex(Slice(b, 0, 12)), Hex(Bytes({'S', 'T', 'A', 'G', 'E', ' ', 'L', 'E', 'F', 'T', ' ', ' '})));
    // The password starts right behind the name at byte 12, and a byte above 0x7F passes through
    // unchanged.
    EXPECT_EQ(b[12], 0xE9);
    // Byte 37 lies above the single byte kept of parameter 20. It must be written as zero, not
    // left at the 0xEE fill.
    EXPECT_EQ(b[37], 0);
}

TEST(TqConfig, UnpackTemperatureAndGroup) {
    Bytes b(40, 0);
    // Nine bits from bit 21 upwards, all set, give 511.
    zbin::SetWordAt(&b[28], 0x1FFu << 21);  // temperature index beyond any template limit
    CTqconfig cfg = Config();
    cfg.UnpackConfig(b.data());
    EXPECT_EQ(cfg.Value(CTqconfig::kTemperature), 511);
    // Unpacking does not clamp, so a dump read and packed again returns the same word even for a
    // value out of range.
    EXPECT_EQ(zbin::WordAt(&ConfigDump(cfg)[28]), 0x1FFu << 21);

    // Byte 26 is bits 16 to 23 of the little-endian word 24. The group takes the low six, because
    // parameter 3 begins at bit 22: 0xC5 & 0x3F is 5. What is left counts up to 32; 33 and 40 are
    // read as group 0.
    const struct { uint8_t byte26; int32_t group; } groups[] = {{40, 0}, {32, 32}, {33, 0}, {0, 0}, {0xC5, 5}};
    for (const auto& g : groups) {
        Bytes d(40, 0);
        d[26] = g.byte26;
        CTqconfig c = Config();
        c.UnpackConfig(d.data());
        EXPECT_EQ(c.Value(CTqconfig::kGroup), g.group) << int(g.byte26);
    }
}

TEST(TqConfig, SharedConfigTakesOnlyWhatLinkedDevicesShare) {
    CTqconfig src = Config();
    // With 1 in every parameter of the source, each one that is taken over reads 1 afterwards, and
    // the others are compared with a fresh fixture.
    for (auto& p : src.param) p.value = 1;
    src.name.SetName("OTHER");
    const Bytes b = ConfigDump(src);
    CTqconfig cfg = Config();
    cfg.UnpackSharedConfig(b.data());
    for (int i = 0; i < CTqconfig::kParams; ++i) {
        // Only these five indexes may follow a linked unit's dump. Taking more would overwrite
        // settings that belong to the single unit.
        const bool shared = i == 4 || i == 5 || i == 12 || i == 13 || i == 14;
        const int32_t before = Config().param[i].value;
        EXPECT_EQ(cfg.param[i].value, shared ? src.param[i].value : before) << i;
    }
    // The dump carries "OTHER" in its first 12 bytes, and the shared unpack must pass over it.
    EXPECT_EQ(cfg.GetDeviceName(), "VIRTUAL     ");
}

TEST(TqConfig, WritesByRegister) {
    // Each case gives the register, the value bytes as they arrive, the parameter index and the
    // stored result. Register 45 reads two bytes with the high one first and keeps ten bits: 0x01
    // 0x47 is 327, and 0xFF 0xFF becomes 1023. A single byte is taken as the value itself.
    const struct { int reg; std::vector<uint8_t> value; int index; int32_t expect; } cases[] = {
        {24, {65}, CTqconfig::kType, 65},
        {26, {7, 9}, CTqconfig::kGroup, 7},            // first value byte only
        {32, {4}, CTqconfig::kInputRouting, 4},
        {41, {200}, CTqconfig::kTemperature, 200},     // not clamped
        {49, {2}, 6, 2},
        {52, {3}, 15, 3},
        {45, {0x01, 0x47}, CTqconfig::kPresetLocation, 327},  // both bytes, ten bits
        {45, {0xFF, 0xFF}, CTqconfig::kPresetLocation, 1023},
        {45, {9}, CTqconfig::kPresetLocation, 9},
        {47, {1}, CTqconfig::kRegister47, 1},
        {48, {77}, CTqconfig::kId, 77},
    };
    for (const auto& c : cases) {
        CTqconfig cfg = Config();
        // Page 1 is the configuration's page; the register alone then picks the parameter.
        Write w(1, c.reg, c.value);
        cfg.ApplyWrite(w.get());
        EXPECT_EQ(cfg.param[c.index].value, c.expect) << "register " << c.reg;
    }
    // Registers without a parameter and the device's own release change nothing.
    for (int reg : {25, 30, 31, 34, 35, 36, 37, 38, 46, 53, 200}) {
        CTqconfig cfg = Config();
        Write w(1, reg, {9});
        cfg.ApplyWrite(w.get());
        // Comparing every parameter, not just a likely one, catches a write that lands on the
        // wrong index.
        for (int i = 0; i < CTqconfig::kParams; ++i)
            EXPECT_EQ(cfg.param[i].value, Config().param[i].value) << "register " << reg << " parameter " << i;
    }
}

TEST(TqConfig, NameAndPasswordArriveAsThreeWords) {
    CTqconfig cfg = Config();
    // Each word holds four characters in reverse, so G A T S is "STAG". The second gives "E LE"
    // and the third "FT  ", which together make "STAGE LEFT  ".
    const uint8_t words[3][4] = {{'G', 'A', 'T', 'S'}, {'E', 'L', ' ', 'E'}, {' ', ' ', 'T', 'F'}};  // most significant first
    for (int i = 0; i < 3; ++i) {
        // The name's words go to registers 0, 4 and 8. The write to register 8 makes the new name
        // visible, so no half-written name can be read before it.
        Write w(1, 4 * i, {words[i][0], words[i][1], words[i][2], words[i][3]});
        cfg.ApplyWrite(w.get());
        if (i < 2) { EXPECT_EQ(cfg.GetDeviceName(), "VIRTUAL     "); }  // held until the last word
    }
    EXPECT_EQ(cfg.GetDeviceName(), "STAGE LEFT  ");
    for (int i = 0; i < 3; ++i) {
        // The password follows at registers 12, 16 and 20 in the same reversed order: d c b a is
        // stored as "abcd".
        Write w(1, 12 + 4 * i, {'d', 'c', 'b', 'a'});
        cfg.ApplyWrite(w.get());
    }
    EXPECT_EQ(cfg.GetPassword(), "abcdabcdabcd");
    // Password words must not run into the name, although both arrive through the same kind of
    // write.
    EXPECT_EQ(cfg.GetDeviceName(), "STAGE LEFT  ");
}

TEST(TqConfig, MatchRegisterClampsAndFileKeepsItsParameters) {
    CTqconfig cfg = Config();
    // Bytes 0 and 1 are the page with the high byte first, byte 2 is the register and byte 4 the
    // value. Here 250 for the temperature is cut to 100 inside the record, whereas ApplyWrite
    // stored 200 in the same register unclamped.
    uint8_t rec[8] = {0, 1, 41, 1, 250, 0, 0, 0};
    EXPECT_TRUE(cfg.MatchRegister(rec));
    EXPECT_EQ(rec[4], 100);
    // Register 30 belongs to no parameter, so the record is refused and its value stays 5.
    uint8_t none[8] = {0, 1, 30, 1, 5, 0, 0, 0};
    EXPECT_FALSE(cfg.MatchRegister(none));
    EXPECT_EQ(none[4], 5);

    CTqconfig src = Config();
    // Values 40 + i differ for each index, so a parameter loaded into the wrong place is noticed.
    for (int i = 0; i < CTqconfig::kParams; ++i) src.param[i].value = 40 + i;
    wxMemoryOutputStream os;
    src.Save(os);
    // A 35-byte head and eight parameters make up the file; the eight are the indexes listed as
    // filed below.
    EXPECT_EQ(StreamBytes(os).size(), size_t(35 + 8 * CBaseData::kFileSize));
    const Bytes file = StreamBytes(os);
    CTqconfig dst = Config();
    dst.name.SetName("KEPT");
    ASSERT_TRUE(LoadFrom(dst, file));
    for (int i = 0; i < CTqconfig::kParams; ++i) {
        // Parameters outside this set are not in the file and must keep the values of the loading
        // object, as must its name.
        const bool filed = i == 0 || (i >= 6 && i <= 9) || (i >= 12 && i <= 14);
        EXPECT_EQ(dst.param[i].value, filed ? 40 + i : Config().param[i].value) << i;
    }
    EXPECT_EQ(dst.GetDeviceName(), "KEPT        ");
    CTqconfig keep = Config();
    EXPECT_FALSE(LoadFrom(keep, Bytes(file.begin(), file.end() - 1)));
    // The first filed parameter would be 40 had the short file been applied even in part.
    EXPECT_EQ(keep.param[0].value, 0);
}

// ---------------------------------------------------------------- reported state

TEST(TqCtrlData, StateAndControlWords) {
    CTqCtrlData c;
    // Bit 8 alone gives the state, and any of bits 13 to 15 gives status 1. The word 0x1EFF has
    // every lower bit except bit 8 set and must yield 0 for both.
    const struct { uint32_t word; int32_t state, status; } states[] = {
        {0x100, 1, 0}, {0x2000, 0, 1}, {0x4000, 0, 1}, {0x8000, 0, 1}, {0x1EFF, 0, 0}, {0xFFFFFFFF, 1, 1},
    };
    // One object takes the words in turn, so each call also has to clear what the word before it
    // set.
    for (const auto& s : states) {
        EXPECT_EQ(c.ApplyStateWord(s.word), s.state) << std::hex << s.word;
        EXPECT_EQ(c.GetStatusCode(), s.status) << std::hex << s.word;
    }
    // Flag k (1-based) comes from this bit of the control word.
    const unsigned bitOfFlag[16] = {0, 2, 1, 3, 4, 6, 8, 10, 12, 14, 5, 7, 9, 11, 13, 15};
    for (int k = 0; k < 16; ++k) {
        // The upper half of the word is set throughout and must not reach a flag. For k = 1 the
        // low half is bit 2, so flag[1] alone becomes 1 and the flag of the previous round goes
        // back to 0.
        c.ApplyControlWord((1u << bitOfFlag[k]) | 0xFFFF0000u);
        for (int j = 0; j < 16; ++j) EXPECT_EQ(c.flag[j], j == k ? 1 : 0) << "flag " << k + 1 << " / " << j + 1;
    }
}

// ---------------------------------------------------------------- channels

TEST(TqInput, RecordLayout) {
    CTqinputch in = Input(1);
    in.name.SetName("KICK");
    in.routing.source.value = 2;
    in.level.level.value = 77;
    in.meter.value0.value = 9;
    in.comp.threshold.value = 33;
    in.geq.bands[27].gain.value = 100;
    in.dynEq.bands[2].gain.value = 44;
    in.staticEq.bands[6].slope.value = 3;
    in.delay.delay.value = 12345;
    const Bytes r = Record(in);
    // The record is 78 words of four bytes.
    ASSERT_EQ(r.size(), 312u);
    EXPECT_EQ(Hex(Slice(r, 0, 12)), Hex(Bytes({'K', 'I', 'C', 'K', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '})));
    // Bytes 12 to 47, between the name and the first block, are zero.
    EXPECT_EQ(Hex(Slice(r, 12, 36)), Hex(Bytes(36, 0)));
    // The second argument of BlockBytes is the block's size in words, and the offsets follow from
    // it: 72 + 29 * 4 is 188, then 13 words lead to 240, 15 to 300, and 3 end the record at 312.
    const struct { size_t at; Bytes block; } blocks[] = {
        {48, BlockBytes(in.routing, 1)},  {52, BlockBytes(in.level, 1)},     {56, BlockBytes(in.meter, 1)},
        {60, BlockBytes(in.comp, 3)},     {72, BlockBytes(in.geq, 29)},      {188, BlockBytes(in.dynEq, 13)},
        {240, BlockBytes(in.staticEq, 15)}, {300, BlockBytes(in.delay, 3)},
    };
    for (const auto& b : blocks) EXPECT_EQ(Hex(Slice(r, b.at, b.block.size())), Hex(b.block)) << "offset " << b.at;

    // Unpacking into a different input shows what a record replaces and what stays with the
    // channel: values and name change, page 0x201 does not.
    CTqinputch back = Input(2);
    Unpack(back, r);
    EXPECT_EQ(back.GetName(), "KICK        ");  // renamed from the record
    EXPECT_EQ(back.delay.delay.value, 12345);
    EXPECT_EQ(back.geq.bands[27].gain.value, 100);
    EXPECT_EQ(back.name.vscp.page, 0x201);  // addresses stay
    EXPECT_EQ(Hex(Record(back)), Hex(r));
}

TEST(TqOutput, RecordLayout) {
    CTqoutputch out = Output(3);
    out.routing.source.value = 1;
    out.delay.delay.value = 999;
    out.xover.cells[0].frequency.value = 120;
    out.xover.cells[1].type.value = 7;
    out.staticEq.bands[0].gain.value = 50;
    out.level.gain.value = 88;
    out.meter.value0.value = 17;
    out.comp.ratio.value = 6;
    const Bytes r = Record(out);
    ASSERT_EQ(r.size(), 152u);
    EXPECT_EQ(Hex(Slice(r, 0, 12)), Hex(Bytes({'O', 'U', 'T', 'P', 'U', 'T', ' ', '3', ' ', ' ', ' ', ' '})));
    // The two crossover cells are packed one word each at 64 and 68, so they are compared cell by
    // cell instead of as one block.
    uint32_t c0 = 0, c1 = 0;
    out.xover.PackCell(&c0, 0);
    out.xover.PackCell(&c1, 1);
    // An output orders its blocks differently from an input: the delay comes right after the
    // routing and the compressor is last. Three words from 140 end the record at 152.
    const struct { size_t at; Bytes block; } blocks[] = {
        {48, BlockBytes(out.routing, 1)}, {52, BlockBytes(out.delay, 3)}, {64, LE32(c0)}, {68, LE32(c1)},
        {72, BlockBytes(out.staticEq, 15)}, {132, BlockBytes(out.level, 1)}, {136, BlockBytes(out.meter, 1)},
        {140, BlockBytes(out.comp, 3)},
    };
    for (const auto& b : blocks) EXPECT_EQ(Hex(Slice(r, b.at, b.block.size())), Hex(b.block)) << "offset " << b.at;
    CTqoutputch back = Output(4);
    Unpack(back, r);
    EXPECT_EQ(Hex(Record(back)), Hex(r));
}

// The processor's load checks its channels by passing over them before it reads them in place.
TEST(TqChannels, SkipAgreesWithLoad) {
    CTqinputch in = Input(1);
    // A name length below the full 12 has to pass the skip just as it passes the load.
    in.name.length = 5;
    ExpectSkipAgreesWithLoad(in);
    ExpectSkipAgreesWithLoad(Output(2));
}

TEST(TqChannels, WritesByPageKind) {
    // page low byte, register, what must change (by name) on an input
    CTqinputch in = Input(1);
    // The high byte of the page is the channel and the low byte the block, so 0x10A with register
    // 4 reaches band 1 of input 1's graphic equaliser.
    auto inWrite = [&](int page, int reg, uint8_t v) {
        Write w(page, reg, {v});
        in.ApplyWrite(w.get());
    };
    inWrite(0x100, 1, 61);
    EXPECT_EQ(in.level.level.value, 61);
    inWrite(0x101, 0, 3);
    EXPECT_EQ(in.routing.source.value, 3);
    inWrite(0x102, 5, 70);
    EXPECT_EQ(in.delay.temp.value, 70);
    inWrite(0x103, 0, 12);
    EXPECT_EQ(in.meter.value0.value, 12);
    inWrite(0x108, 42, 5);
    EXPECT_EQ(in.staticEq.param1.value, 5);
    inWrite(0x109, 51, 6);
    EXPECT_EQ(in.dynEq.param1.value, 6);
    inWrite(0x10A, 4, 90);
    EXPECT_EQ(in.geq.bands[1].gain.value, 90);
    inWrite(0x10B, 5, 40);
    EXPECT_EQ(in.comp.threshold.value, 40);
    const Bytes before = Record(in);
    // Kinds 6 and 7 are the compressor and crossover of an output. An input has no block there and
    // must ignore them like the unknown kinds.
    for (int kind : {4, 5, 6, 7, 12, 0xFF}) inWrite(0x100 + kind, 0, 99);
    EXPECT_EQ(Hex(Record(in)), Hex(before));

    CTqoutputch out = Output(1);
    // Output pages start at 0x1100 for output 1, with the block again in the low byte.
    auto outWrite = [&](int kind, int reg, std::vector<uint8_t> v) {
        Write w(0x1100 + kind, reg, v);
        out.ApplyWrite(w.get());
    };
    outWrite(1, 0, {5});  // routing: the model's own
    EXPECT_EQ(out.routing.source.value, 0);
    outWrite(0, 2, {1});
    EXPECT_EQ(out.level.mute.value, 1);
    outWrite(6, 2, {9});
    EXPECT_EQ(out.comp.ratio.value, 9);
    outWrite(7, 4, {200});
    EXPECT_EQ(out.xover.cells[1].frequency.value, 200);
    outWrite(8, 43, {2});
    EXPECT_EQ(out.staticEq.param2.value, 2);
    // The delay arrives as four bytes with the most significant first, so the 7 stands at the end.
    outWrite(2, 0, {0, 0, 0, 7});
    EXPECT_EQ(out.delay.delay.value, 7);
}

TEST(TqChannels, MatchRegisterOrderSkipsMetersAndNames) {
    CTqinputch in = Input(2);
    // Page 0x0200 is input 2's level block; register 1 is its level.
    uint8_t level[8] = {0x02, 0x00, 1, 1, 250, 0, 0, 0};
    EXPECT_TRUE(in.MatchRegister(level));
    EXPECT_EQ(level[4], 120);  // clamped to the level's maximum
    uint8_t meter[8] = {0x02, 0x03, 0, 1, 5, 0, 0, 0};
    EXPECT_FALSE(in.MatchRegister(meter));
    uint8_t geq[8] = {0x02, 0x0A, 10, 1, 200, 0, 0, 0};
    EXPECT_TRUE(in.MatchRegister(geq));
    EXPECT_EQ(geq[4], 151);
    // The same register on page 0x0100 belongs to input 1, so input 2 must not claim it.
    uint8_t otherInput[8] = {0x01, 0x00, 1, 1, 5, 0, 0, 0};
    EXPECT_FALSE(in.MatchRegister(otherInput));

    CTqoutputch out = Output(2);
    // Output routing is matched here and clamped from 9 to 6, although ApplyWrite on an output
    // ignores the same page.
    uint8_t routing[8] = {0x12, 0x01, 0, 1, 9, 0, 0, 0};
    EXPECT_TRUE(out.MatchRegister(routing));
    EXPECT_EQ(routing[4], 6);
    uint8_t outMeter[8] = {0x12, 0x03, 0, 1, 5, 0, 0, 0};
    EXPECT_FALSE(out.MatchRegister(outMeter));
}

TEST(TqChannels, CopyValuesKeepsNameAndOutputRouting) {
    CTqinputch a = Input(1), b = Input(2);
    a.routing.source.value = 4;
    a.geq.bands[3].gain.value = 140;
    a.meter.value0.value = 8;
    a.level.gain.value = 33;
    a.comp.on.value = 1;
    a.name.SetName("VOX");
    b.CopyValues(a);
    EXPECT_EQ(b.routing.source.value, 4);
    EXPECT_EQ(b.geq.bands[3].gain.value, 140);
    EXPECT_EQ(b.meter.value0.value, 8);
    EXPECT_EQ(b.level.gain.value, 33);
    EXPECT_EQ(b.comp.on.value, 1);
    EXPECT_EQ(b.GetName(), "INPUT B     ");
    // The copy keeps its own page 0x200. Had the source's address come along, later writes for
    // this input would name input 1.
    EXPECT_EQ(b.level.gain.vscp.page, 0x200);

    CTqoutputch o1 = Output(1), o2 = Output(2);
    o1.routing.source.value = 2;
    o1.xover.cells[0].frequency.value = 80;
    o1.comp.attack.value = 5;
    o1.meter.value0.value = 3;
    o1.name.SetName("SUB");
    // The target's routing of 1 differs from the source's 2, which shows that an output keeps its
    // own source when the rest is copied.
    o2.routing.source.value = 1;
    o2.CopyValues(o1);
    EXPECT_EQ(o2.routing.source.value, 1);
    EXPECT_EQ(o2.GetName(), "OUTPUT 2    ");
    EXPECT_EQ(o2.xover.cells[0].frequency.value, 80);
    EXPECT_EQ(o2.comp.attack.value, 5);
    EXPECT_EQ(o2.meter.value0.value, 3);
}

TEST(TqChannels, FileRoundTripTakesTheWholeNameAndRefusesShortFiles) {
    CTqinputch src = Input(1);
    // The name has length 3 here, so both the stored length and the 12 text bytes have to come
    // back from the file.
    src.name = CBaseName(&src.name.vscp, &src.name.global, "MIC", 3);
    src.level.gain.value = 21;  // unlike the loudspeakers, the gain is the preset's
    src.geq.bands[10].gain.value = 3;
    wxMemoryOutputStream os;
    src.Save(os);
    const Bytes file = StreamBytes(os);
    CTqinputch dst = Input(1);
    ASSERT_TRUE(LoadFrom(dst, file));
    EXPECT_EQ(dst.level.gain.value, 21);
    EXPECT_EQ(dst.geq.bands[10].gain.value, 3);
    EXPECT_EQ(dst.name.length, 3);
    EXPECT_EQ(0, std::memcmp(dst.name.text, src.name.text, 12));
    CTqinputch keep = Input(1);
    // A file one byte short fails even though the name and gain come early in it, so neither may
    // have been stored by then.
    EXPECT_FALSE(LoadFrom(keep, Bytes(file.begin(), file.end() - 1)));
    EXPECT_EQ(keep.GetName(), "INPUT A     ");
    EXPECT_EQ(keep.level.gain.value, 0);

    CTqoutputch o = Output(5);
    o.delay.delay.value = 4242;
    CTqoutputch o2 = Output(5);
    ASSERT_TRUE(LoadFrom(o2, Saved(o)));
    EXPECT_EQ(o2.delay.delay.value, 4242);
    EXPECT_EQ(Hex(Saved(o2)).size(), Hex(Saved(o)).size());
}

TEST(TqChannels, CSourceOrder) {
    const std::string t = "\t\t\t\t";
    CTqinputch in = Input(1);
    // The blocks are printed in the same order as in the packed record. The channel puts no comma
    // after the name, and the last block ends with a bare line break.
    EXPECT_EQ(CSource(in), CSource(in.name) + t + CSource(in.routing) + ",\n" + t + CSourceWith(in.level, 0) + ",\n" +
                               t + CSource(in.meter) + ",\n" + t + CSource(in.comp) + ",\n" + t + CSource(in.geq) +
                               ",\n" + t + CSource(in.dynEq) + ",\n" + t + CSource(in.staticEq) + ",\n" + t +
                               CSource(in.delay) + "\n");
    CTqoutputch out = Output(2);
    // The two crossover cells get braces of their own and one more tab, while the other blocks
    // stand at the channel's level.
    EXPECT_EQ(CSource(out), CSource(out.name) + t + CSource(out.routing) + ",\n" + t + CSource(out.delay) + ",\n" + t +
                                "{\n" + t + "\t" + CSource(out.xover.cells[0]) + ",\n" + t + "\t" +
                                CSource(out.xover.cells[1]) + "\n" + t + "},\n" + t + CSource(out.staticEq) + ",\n" +
                                t + CSourceWith(out.level, 0) + ",\n" + t + CSource(out.meter) + ",\n" + t +
                                CSourceWith(out.comp, false) + "\n");
}

// ---------------------------------------------------------------- preset table and utility

TEST(TqPresets, RecallLocationsAndNames) {
    CTqprst t = tqfix::Table();
    // A recall matches when bytes 0 and 1 equal the code, byte 2 is zero and byte 3 is a location
    // below 80. Code -1 matches no record.
    const struct { uint8_t b0, b1, b2, b3; int code; bool match; } cases[] = {
        {0x25, 0x00, 0, 79, 0x2500, true}, {0x25, 0x00, 0, 80, 0x2500, false}, {0x25, 0x00, 0, 0, 0x2500, true},
        {0x25, 0x00, 1, 0, 0x2500, false}, {0x25, 0x01, 0, 5, 0x2500, false},  {0x25, 0x00, 0, 5, -1, false},
    };
    for (const auto& c : cases) {
        const uint8_t rec[8] = {c.b0, c.b1, c.b2, c.b3, 0, 0, 0, 0};
        EXPECT_EQ(t.MatchRecall(rec, c.code), c.match) << int(c.b3) << " " << c.code;
    }
    // One record more than the table's 80 entries is supplied, to test the end of the table.
    Bytes names(81 * 16, 0);
    for (int r = 0; r < 81; ++r) {
        std::memcpy(&names[size_t(16 * r)], "USER        ", 12);
        names[size_t(16 * r + 4)] = uint8_t('0' + r % 10);
        // The high half of byte 12 is the type, so 0x31 gives type 3.
        names[size_t(16 * r + 12)] = 0x31;
    }
    t.factoryCount = 1;  // the user entries start after the factory ones; never past the table
    t.UnpackUserNames(names.data(), int(names.size()));
    EXPECT_EQ(t.entries[0].GetName(), "FLAT        ");
    EXPECT_EQ(t.entries[1].GetName(), "USER0       ");
    // With one factory entry, entry e takes record e - 1. Entry 79 therefore gets record 78 and
    // shows digit 8, and the last two records are dropped.
    EXPECT_EQ(t.entries[79].GetName(), "USER8       ");
    EXPECT_EQ(t.entries[79].type, 3);
    EXPECT_EQ(t.Entry(80), nullptr);
    EXPECT_EQ(t.Entry(-1), nullptr);
}

TEST(TqUtility, DumpLayoutAndFile) {
    CTqUtility u = tqfix::Utility();
    u.rta.micGain.value = 4;
    u.rta.lines[30].level.value = 17;
    u.schedule.on.value = 1;
    u.schedule.scenes[3].name.SetName("NIGHT");
    u.mute1.switches[8].value = 1;
    u.mute2.switches[0].value = 1;
    // The fill marks unwritten bytes: the second dump below starts from zeros, so the two could
    // not be equal if PackUtility left a byte out.
    Bytes d(CTqUtility::kDumpSize, 0xEE);
    u.PackUtility(d.data());
    // The dump is 128 bytes of analyser, 724 of schedule and one word for each mute block, 860 in
    // all. That leaves no room for the gangings.
    EXPECT_EQ(Hex(Slice(d, 0, 128)), Hex(BlockBytes(u.rta, 32)));
    Bytes image(CAse::kImageSize, 0);
    u.schedule.PackWords(image.data());
    EXPECT_EQ(Hex(Slice(d, 128, 724)), Hex(image));
    EXPECT_EQ(Hex(Slice(d, 852, 4)), Hex(BlockBytes(u.mute1, 1)));
    EXPECT_EQ(Hex(Slice(d, 856, 4)), Hex(BlockBytes(u.mute2, 1)));
    // Switch i is bit i of its word, here bit 8.
    EXPECT_EQ(zbin::WordAt(&d[852]), 1u << 8);

    CTqUtility back = tqfix::Utility();
    back.UnpackUtility(d.data());
    Bytes again(CTqUtility::kDumpSize, 0);
    back.PackUtility(again.data());
    EXPECT_EQ(Hex(again), Hex(d));
    EXPECT_EQ(back.schedule.scenes[3].GetName(), "NIGHT       ");

    // The file carries the gangings too; a short file changes nothing.
    u.gang1.SetGangMask(0, 3);
    const Bytes file = Saved(u);
    CTqUtility f = tqfix::Utility();
    ASSERT_TRUE(LoadFrom(f, file));
    EXPECT_EQ(f.gang1.GetGangMask(0), 3);
    EXPECT_EQ(f.rta.lines[30].level.value, 17);
    CTqUtility keep = tqfix::Utility();
    EXPECT_FALSE(LoadFrom(keep, Bytes(file.begin(), file.end() - 1)));
    // Mask 1 is the fixture's own; the file holds 3.
    EXPECT_EQ(keep.gang1.GetGangMask(0), 1);

    uint8_t rec[8] = {0xFA, 0x0C, 1, 1, 9, 0, 0, 0};
    // Page 0xFA0C, register 1 is the microphone gain, and 9 is clamped to 5. The mute page 0xFA10
    // below is not matched at all.
    EXPECT_TRUE(u.MatchRegister(rec));
    EXPECT_EQ(rec[4], 5);
    uint8_t mute[8] = {0xFA, 0x10, 0, 1, 1, 0, 0, 0};
    EXPECT_FALSE(u.MatchRegister(mute));
}
