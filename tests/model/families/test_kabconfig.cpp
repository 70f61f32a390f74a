// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include <wx/mstream.h>
#include "model/files/binstream.h"
#include "tests/model/blocks/channeltest.h"
#include "tests/model/families/kabfixture.h"

namespace {

using kabfix::Config;
using kabfix::Input;
using kabfix::Output;
using Write = WriteEvent;

// The buffer starts as 0xEE so that a byte or bit that PackConfig fails to write shows up in the
// expected hex. Unnamed bits must therefore be written as 0, not skipped.
Bytes ConfigDump(const CKabdspconfig& c) {
    Bytes b(CKabdspconfig::kDumpSize, 0xEE);
    c.PackConfig(b.data());
    return b;
}

}  // namespace

// ---------------------------------------------------------------- configuration

TEST(KabConfig, DumpWordsAsTheDeviceKeepsThem) {
    // Name and password take twelve bytes each, then come four little-endian words with the
    // parameters in index order. The sample values differ enough that a shifted field changes the
    // hex.
    CKabdspconfig c = Config();
    c.name.SetName("AMP RACK 1");
    std::memcpy(c.pwd.pwd, "SECRET12ABCD", 12);
    // index: value; the words below were worked out by hand from the field table.
    const int32_t values[CKabdspconfig::kParams] = {70, 10, 5, 3, 1, 9, 2, 5, 3, 1, 0xA, 7,
                                                    1,  1,  2, 4, 0xC, 300, 1, 33, 3, 327, 2, 0xAB};
    for (int i = 0; i < CKabdspconfig::kParams; ++i) c.param[i].value = values[i];
    const Bytes d = ConfigDump(c);
    EXPECT_EQ(Hex(Slice(d, 0, 12)), Hex(Bytes({'A', 'M', 'P', ' ', 'R', 'A', 'C', 'K', ' ', '1', ' ', ' '})));
    EXPECT_EQ(Hex(Slice(d, 12, 12)), Hex(Bytes({'S', 'E', 'C', 'R', 'E', 'T', '1', '2', 'A', 'B', 'C', 'D'})));
    // The first word is 70 | 10 << 8 | 5 << 16 | 3 << 22 | 1 << 28, which gives 46 0A C5 10. The
    // last is 327 | 2 << 10 | 0xAB << 12 = 0x000AB947, stored as 47 B9 0A 00.
    EXPECT_EQ(Hex(Slice(d, 24, 16)), "46 0A C5 10 69 97 DE 02 C4 2C 0B 07 47 B9 0A 00");

    CKabdspconfig back = Config();
    back.UnpackConfig(d.data());
    for (int i = 0; i < CKabdspconfig::kParams; ++i) EXPECT_EQ(back.param[i].value, values[i]) << i;
    EXPECT_EQ(back.GetDeviceName(), "AMP RACK 1  ");
    EXPECT_EQ(back.GetPassword(), "SECRET12ABCD");

    // Values wider than their field are cut; unnamed bits stay 0.
    CKabdspconfig wide = Config();
    // With -1 all bits of a value are set, so the dump shows the width of the fields: the first
    // word comes out as 0x1FFFFFFF, leaving its top three bits unnamed and 0.
    for (auto& p : wide.param) p.value = -1;
    const Bytes w = ConfigDump(wide);
    EXPECT_EQ(Hex(Slice(w, 24, 16)), "FF FF FF 1F FF FF FF 03 FF FF FF 07 FF FF 0F 00");
}

// The group is the low six bits of byte 26, and the upper two belong to the next field: 0xC7 &
// 0x3F gives 7. Of what the six bits can hold, 32 is the highest group; 33 and 40 are read as 0.
TEST(KabConfig, GroupFieldAboveThirtyTwoNamesNoGroup) {
    const struct { uint8_t byte26; int32_t group; } cases[] = {{40, 0}, {32, 32}, {33, 0}, {0xC7, 7}};
    for (const auto& c : cases) {
        Bytes d(40, 0);
        d[26] = c.byte26;
        CKabdspconfig cfg = Config();
        cfg.UnpackConfig(d.data());
        EXPECT_EQ(cfg.Value(CKabdspconfig::kGroup), c.group) << int(c.byte26);
    }
}

TEST(KabConfig, SharedConfigTakesOnlyLockAccessAndSettings) {
    Bytes d(40, 0xFF);
    CKabdspconfig c = Config();
    // The parameters are zeroed and the dump is all ones, so a parameter that is not 0 afterwards
    // was taken from the dump. Only the indices from kLock to 20, both included, may change.
    for (auto& p : c.param) p.value = 0;
    c.UnpackSharedConfig(d.data());
    for (int i = 0; i < CKabdspconfig::kParams; ++i) {
        const bool shared = i >= CKabdspconfig::kLock && i <= 20;
        EXPECT_EQ(c.param[i].value != 0, shared) << i;
    }
    // The dump's name bytes are 0xFF, so the old name shows that shared data leaves the device's
    // own name alone.
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
}

// A value of two bytes has its high byte first: 0x01, 0x47 is 327. The preset location holds ten
// bits, so 0xFFFF ends as 1023, and a single byte is taken as the whole value. Registers with
// index -1 must change nothing.
TEST(KabConfig, WritesByRegister) {
    // register, value bytes; which parameter changes to what (-1: none)
    const struct { int reg; std::vector<uint8_t> value; int index; int32_t expect; } cases[] = {
        {24, {72}, CKabdspconfig::kType, 72},
        {26, {12}, CKabdspconfig::kGroup, 12},
        {34, {2}, CKabdspconfig::kSupply, 2},
        {37, {1}, CKabdspconfig::kOverload34, 1},  // never the average protection
        {44, {3}, 20, 3},
        {45, {0x01, 0x47}, CKabdspconfig::kPresetLocation, 327},
        {45, {0xFF, 0xFF}, CKabdspconfig::kPresetLocation, 1023},
        {45, {5}, CKabdspconfig::kPresetLocation, 5},
        {47, {2}, CKabdspconfig::kPresetStatus, 2},
        {48, {200}, CKabdspconfig::kId, 200},
        {25, {11}, -1, 0},
        {38, {1}, -1, 0},
        {46, {1}, -1, 0},
        {49, {1}, -1, 0},
        {120, {1}, -1, 0},
    };
    for (const auto& c : cases) {
        CKabdspconfig cfg = Config();
        CKabdspconfig before = Config();
        Write w(0x0001, c.reg, c.value);
        cfg.ApplyWrite(w.get());
        for (int i = 0; i < CKabdspconfig::kParams; ++i) {
            // All parameters are compared, not just the target, so a write that also touches a
            // neighbour fails. This matters for register 37, which two parameters share.
            const int32_t want = i == c.index ? c.expect : before.param[i].value;
            EXPECT_EQ(cfg.param[i].value, want) << "register " << c.reg << ", parameter " << i;
        }
    }
}

// Within a word the characters arrive in reverse: P, M, A, blank stands for " AMP". The words are
// collected, and the name changes only when the one at register 8 arrives, so a half-received name
// is not seen. The password uses registers 12, 16 and 20 with the same byte order.
TEST(KabConfig, NameAndPasswordArriveAsThreeWords) {
    CKabdspconfig c = Config();
    Write n0(1, 0, {'P', 'M', 'A', ' '}), n1(1, 4, {'T', 'F', 'E', 'L'}), n2(1, 8, {' ', ' ', ' ', ' '});
    c.ApplyWrite(n0.get());
    c.ApplyWrite(n1.get());
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");  // not before the last word
    c.ApplyWrite(n2.get());
    EXPECT_EQ(c.GetDeviceName(), " AMPLEFT    ");
    Write p0(1, 12, {'4', '3', '2', '1'}), p1(1, 16, {'8', '7', '6', '5'}), p2(1, 20, {'C', 'B', 'A', '9'});
    c.ApplyWrite(p0.get());
    c.ApplyWrite(p1.get());
    c.ApplyWrite(p2.get());
    EXPECT_EQ(c.GetPassword(), "123456789ABC");
    // A short name word changes nothing.
    Write shortWord(1, 8, {'X'});
    // Register 8 is the one that completes a name, so a word of one byte there must not set off
    // the change.
    c.ApplyWrite(shortWord.get());
    EXPECT_EQ(c.GetDeviceName(), " AMPLEFT    ");
}

// Two parameters sit on register 37. ApplyWrite gives the value to the overload, but MatchRegister
// stops at the first one, the average protection. The limits 15 and 1 differ so that the clamped
// value shows which was used: 200 becomes 15.
TEST(KabConfig, MatchRegisterFindsTheFirstOfRegister37AndClamps) {
    CKabdspconfig c = Config();
    c.param[CKabdspconfig::kAvgProtection].global.max = 15;
    c.param[CKabdspconfig::kOverload34].global.max = 1;
    uint8_t r37[8] = {0x00, 0x01, 37, 1, 200, 0, 0, 0};
    ASSERT_TRUE(c.MatchRegister(r37));
    EXPECT_EQ(r37[4], 15);  // the average protection's limit, not the overload's
    // The size byte has to agree with the register: two bytes for the one-byte register 37 is no
    // match, and the record stays as it was.
    uint8_t wrongSize[8] = {0x00, 0x01, 37, 2, 0, 1, 0, 0};
    EXPECT_FALSE(c.MatchRegister(wrongSize));
    EXPECT_EQ(Hex(Bytes(wrongSize, wrongSize + 8)), "00 01 25 02 00 01 00 00");
    // 0x07FF is 2047, above the ten-bit limit, and is written back into the record as 1023, or 03
    // FF, high byte first.
    uint8_t loc[8] = {0x00, 0x01, 45, 2, 0x07, 0xFF, 0, 0};
    ASSERT_TRUE(c.MatchRegister(loc));
    EXPECT_EQ(Hex(Bytes(loc, loc + 6)), "00 01 2D 02 03 FF");
}

TEST(KabConfig, StatusWordAndFileForm) {
    CKabdspconfig c = Config();
    // Supply is the low four bits, temperature the next four, and bits 8 and 9 are the overloads
    // of outputs 1-2 and 3-4. 0x397 is 7 | 9 << 4 | 1 << 8 | 1 << 9. The average protection is not
    // part of this word and stays 0.
    c.ApplyStatusWord(0x00000397u);  // supply 7, temperature 9, both overloads
    EXPECT_EQ(c.Value(CKabdspconfig::kSupply), 7);
    EXPECT_EQ(c.Value(CKabdspconfig::kAmpTemperature), 9);
    EXPECT_EQ(c.Value(CKabdspconfig::kOverload12), 1);
    EXPECT_EQ(c.Value(CKabdspconfig::kOverload34), 1);
    EXPECT_EQ(c.Value(CKabdspconfig::kAvgProtection), 0);

    // File: head, then registers 24, 30..33, 37, 35, 36, 37, 34, 39..44 in that order.
    const Bytes f = Saved(c);
    Bytes expect = HeadBytes(c.global, c.graph);
    for (int i : {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        expect = Cat({expect, ParamBytes(c.param[i])});
    EXPECT_EQ(Hex(f), Hex(expect));

    // The source holds 9 in all parameters, so a 9 in the target came through the file. The file
    // has indices 0 and 6 to 20 only; the rest, and the device name, keep what the target had.
    CKabdspconfig src = Config();
    for (auto& p : src.param) p.value = 9;
    CKabdspconfig d = Config();
    d.name.SetName("MINE");
    ASSERT_TRUE(LoadFrom(d, Saved(src)));
    for (int i = 0; i < CKabdspconfig::kParams; ++i) {
        const bool inFile = i == 0 || (i >= 6 && i <= 20);
        EXPECT_EQ(d.param[i].value, inFile ? 9 : Config().param[i].value) << i;
    }
    EXPECT_EQ(d.GetDeviceName(), "MINE        ");
    CKabdspconfig e = Config();
    // One missing byte at the end is enough for the load to be refused.
    EXPECT_FALSE(LoadFrom(e, Bytes(f.begin(), f.end() - 1)));
    EXPECT_EQ(e.Value(CKabdspconfig::kType), 0);
}

// Bit 8 is the returned state, any of bits 13 to 15 raises the status code, and bits 16 and 17 set
// the flags of channels 1-2 and 3-4. In 0x1EFF all of bits 0 to 12 but bit 8 are set, and nothing
// reacts. One object takes all the words, so a word must clear what the one before it set.
TEST(KabCtrlData, StateAndControlWords) {
    CKabdspCtrlData c;
    const struct { uint32_t word; uint8_t state; int32_t status; uint8_t pair12, pair34; } states[] = {
        {0x4000, 0, 1, 0, 0},  {0x0100, 1, 0, 0, 0}, {0x10000, 0, 0, 1, 0}, {0x20000, 0, 0, 0, 1},
        {0x2000, 0, 1, 0, 0},  {0x8000, 0, 1, 0, 0}, {0x1EFF, 0, 0, 0, 0},  {0xFFFFFFFF, 1, 1, 1, 1},
    };
    for (const auto& s : states) {
        EXPECT_EQ(c.ApplyStateWord(s.word), s.state) << std::hex << s.word;
        EXPECT_EQ(c.GetStatusCode(), s.status) << std::hex << s.word;
        EXPECT_EQ(c.pairFlag[0], s.pair12);
        EXPECT_EQ(c.pairFlag[1], s.pair12);
        EXPECT_EQ(c.pairFlag[2], s.pair34);
        EXPECT_EQ(c.pairFlag[3], s.pair34);
    }
    // Group g of channel ch comes from this bit of the control word.
    for (int g = 0; g < 4; ++g)
        for (int ch = 0; ch < 4; ++ch) {
            // Groups 0 and 1 use the low byte, groups 2 and 3 the next, with two neighbouring bits
            // per channel. Group 3 of channel index 2 is 8 + 4 + 1 = bit 13. Each word has one bit
            // set, so the full scan below also proves that the previous flag was cleared.
            const unsigned bit = unsigned((g < 2 ? 0 : 8) + 2 * ch + (g % 2));
            c.ApplyControlWord(1u << bit);
            for (int g2 = 0; g2 < 4; ++g2)
                for (int c2 = 0; c2 < 4; ++c2)
                    EXPECT_EQ(c.flag[g2][c2], g2 == g && c2 == ch ? 1 : 0) << "bit " << bit;
        }
}

// ---------------------------------------------------------------- channels

TEST(KabInput, RecordLayout) {
    // A record is 144 bytes: the name in 12, then 36 zero bytes, then 24 words from offset 48. The
    // blocks take 1, 1, 1, 3, 15 and 3 words, which gives the offsets in the table. Each block
    // gets its own value so that swapped blocks differ.
    CKabdspinputch in = Input(1);
    in.name.SetName("VOX");
    in.routing.source.value = 3;
    in.level.level.value = 77;
    in.meter.value0.value = 9;
    in.comp.threshold.value = 33;
    in.staticEq.bands[4].gain.value = 100;
    in.delay.delay.value = 12345;
    const Bytes r = Record(in);
    ASSERT_EQ(r.size(), 144u);
    EXPECT_EQ(Hex(Slice(r, 0, 12)), Hex(Bytes({'V', 'O', 'X', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '})));
    EXPECT_EQ(Hex(Slice(r, 12, 36)), Hex(Bytes(36, 0)));
    const struct { size_t at; Bytes block; } blocks[] = {
        {48, BlockBytes(in.routing, 1)}, {52, BlockBytes(in.level, 1)},       {56, BlockBytes(in.meter, 1)},
        {60, BlockBytes(in.comp, 3)},    {72, BlockBytes(in.staticEq, 15)}, {132, BlockBytes(in.delay, 3)},
    };
    for (const auto& b : blocks) EXPECT_EQ(Hex(Slice(r, b.at, b.block.size())), Hex(b.block)) << "offset " << b.at;
    EXPECT_EQ(zbin::WordAt(&r[48]), 3u);

    // The record of input 1 goes into input 2. It carries values and the name but no addresses, so
    // the target keeps page 0x201 and still packs to the same bytes.
    CKabdspinputch back = Input(2);
    Unpack(back, r);
    EXPECT_EQ(back.GetName(), "VOX         ");
    EXPECT_EQ(back.delay.delay.value, 12345);
    EXPECT_EQ(back.name.vscp.page, 0x201);  // addresses stay
    EXPECT_EQ(Hex(Record(back)), Hex(r));
}

TEST(KabOutput, RecordLayout) {
    // An output record is 200 bytes. After the 48 bytes of name and zeros come 38 words: delay 3,
    // two crossover cells of 1, dynamic equaliser 13, static equaliser 15, level 1, meter 1 and
    // compressor 3.
    CKabdspoutputch out = Output(3);
    out.name.SetName("SUB LEFT");
    out.delay.delay.value = 999;
    out.xover.cells[0].frequency.value = 120;
    out.xover.cells[1].type.value = 7;
    out.dynEq.bands[1].gain.value = 44;
    out.staticEq.bands[0].gain.value = 50;
    out.level.gain.value = 88;
    out.meter.value0.value = 17;
    out.comp.ratio.value = 6;
    const Bytes r = Record(out);
    ASSERT_EQ(r.size(), 200u);
    EXPECT_EQ(Hex(Slice(r, 0, 12)), Hex(Bytes({'S', 'U', 'B', ' ', 'L', 'E', 'F', 'T', ' ', ' ', ' ', ' '})));
    EXPECT_EQ(Hex(Slice(r, 12, 36)), Hex(Bytes(36, 0)));
    // The crossover cells are packed one at a time, a word for each, and are compared at offsets
    // 60 and 64.
    uint32_t c0 = 0, c1 = 0;
    out.xover.PackCell(&c0, 0);
    out.xover.PackCell(&c1, 1);
    const struct { size_t at; Bytes block; } blocks[] = {
        {48, BlockBytes(out.delay, 3)},     {60, LE32(c0)},                   {64, LE32(c1)},
        {68, BlockBytes(out.dynEq, 13)},    {120, BlockBytes(out.staticEq, 15)}, {180, BlockBytes(out.level, 1)},
        {184, BlockBytes(out.meter, 1)},    {188, BlockBytes(out.comp, 3)},
    };
    for (const auto& b : blocks) EXPECT_EQ(Hex(Slice(r, b.at, b.block.size())), Hex(b.block)) << "offset " << b.at;

    CKabdspoutputch back = Output(1);
    Unpack(back, r);
    EXPECT_EQ(back.GetName(), "SUB LEFT    ");
    EXPECT_EQ(back.xover.cells[1].type.value, 7);
    EXPECT_EQ(Hex(Record(back)), Hex(r));
}

// The low byte of the page selects the block and the rest selects the channel: 0x206 is the
// compressor of input 2 and 0x1207 the crossover of output 2. Register numbers count within the
// page.
TEST(KabChannels, WritesByPageKind) {
    // page kind, register, value; the parameter that must take it
    CKabdspinputch in = Input(2);
    const struct { int kind, reg; uint8_t v; const CBaseData* target; } inCases[] = {
        {0, 1, 70, &in.level.level},   {1, 0, 2, &in.routing.source}, {2, 5, 30, &in.delay.temp},
        {3, 0, 12, &in.meter.value0},  {6, 2, 4, &in.comp.ratio},     {8, 42, 6, &in.staticEq.param1},
    };
    for (const auto& c : inCases) {
        Write w(0x200 + c.kind, c.reg, {c.v});
        in.ApplyWrite(w.get());
        EXPECT_EQ(c.target->value, c.v) << "input kind " << c.kind;
    }
    const Bytes before = Record(in);
    // These page kinds have no block in an input, 7 and 9 among them, which only outputs have. The
    // record before and after must be the same.
    for (int kind : {4, 5, 7, 9, 10, 11}) {
        Write w(0x200 + kind, 0, {1});
        in.ApplyWrite(w.get());
    }
    EXPECT_EQ(Hex(Record(in)), Hex(before));

    CKabdspoutputch out = Output(2);
    const struct { int kind, reg; uint8_t v; const CBaseData* target; } outCases[] = {
        {0, 0, 90, &out.level.gain},         {2, 5, 31, &out.delay.temp},
        {3, 0, 11, &out.meter.value0},       {6, 2, 5, &out.comp.ratio},
        {7, 1, 99, &out.xover.cells[0].frequency}, {8, 43, 2, &out.staticEq.param2},
        {9, 51, 3, &out.dynEq.param1},
    };
    for (const auto& c : outCases) {
        Write w(0x1200 + c.kind, c.reg, {c.v});
        out.ApplyWrite(w.get());
        EXPECT_EQ(c.target->value, c.v) << "output kind " << c.kind;
    }
}

// A record holds the page in two bytes, high byte first, then register, size and value. Readings
// cannot be set by a record, so the meter pages do not match, and neither does the compressor's
// meter register on a page that otherwise holds settings.
TEST(KabChannels, MatchRegisterSkipsMeters) {
    CKabdspinputch in = Input(1);
    CKabdspoutputch out = Output(1);
    const struct { Bytes rec; bool inMatch, outMatch; } cases[] = {
        {{0x01, 0x00, 1, 1, 250, 0, 0, 0}, true, false},   // input level, clamped below
        {{0x01, 0x01, 0, 1, 3, 0, 0, 0}, true, false},     // input routing
        {{0x01, 0x03, 0, 1, 3, 0, 0, 0}, false, false},    // input meter
        {{0x01, 0x06, 7, 1, 3, 0, 0, 0}, false, false},    // compressor meter
        {{0x11, 0x00, 0, 1, 3, 0, 0, 0}, false, true},     // output level
        {{0x11, 0x03, 0, 1, 3, 0, 0, 0}, false, false},    // output meter
        {{0x11, 0x09, 51, 1, 3, 0, 0, 0}, false, true},    // output dynamic equaliser
        {{0x11, 0x07, 1, 1, 3, 0, 0, 0}, false, true},     // crossover cell
    };
    for (const auto& c : cases) {
        // MatchRegister may rewrite the value while clamping, so the input and the output each get
        // their own copy of the record.
        Bytes a = c.rec, b = c.rec;
        EXPECT_EQ(in.MatchRegister(a.data()), c.inMatch) << Hex(c.rec);
        EXPECT_EQ(out.MatchRegister(b.data()), c.outMatch) << Hex(c.rec);
    }
    uint8_t level[8] = {0x01, 0x00, 1, 1, 250, 0, 0, 0};
    ASSERT_TRUE(in.MatchRegister(level));
    // 250 is above the level's limit of 120 and is cut in the record itself, which the caller can
    // then pass on.
    EXPECT_EQ(level[4], 120);
}

// The copy takes the values of the signal blocks, even the meter reading, but leaves the name, the
// input's routing and the addresses. Copied addresses would make later writes for input 2 go to
// the pages of input 1.
TEST(KabChannels, CopyBlocksKeepsNameAndRouting) {
    CKabdspinputch a = Input(1), b = Input(2);
    a.routing.source.value = 4;
    a.level.level.value = 55;
    a.meter.value0.value = 3;
    a.comp.ratio.value = 9;
    a.staticEq.bands[2].gain.value = 66;
    a.delay.delay.value = 4321;
    b.CopyBlocksFrom(a);
    EXPECT_EQ(b.GetName(), "INPUT 2     ");
    EXPECT_EQ(b.routing.source.value, 0);
    EXPECT_EQ(b.level.level.value, 55);
    EXPECT_EQ(b.meter.value0.value, 3);
    EXPECT_EQ(b.comp.ratio.value, 9);
    EXPECT_EQ(b.staticEq.bands[2].gain.value, 66);
    EXPECT_EQ(b.delay.delay.value, 4321);
    EXPECT_EQ(b.level.level.vscp.page, 0x200);  // addresses stay

    CKabdspoutputch o1 = Output(1), o2 = Output(2);
    o1.xover.cells[1].frequency.value = 80;
    o1.dynEq.bands[0].gain.value = 12;
    o1.comp.ratio.value = 4;
    o2.CopyBlocksFrom(o1);
    EXPECT_EQ(o2.GetName(), "OUTPUT 2    ");
    EXPECT_EQ(o2.xover.cells[1].frequency.value, 80);
    EXPECT_EQ(o2.dynEq.bands[0].gain.value, 12);
    EXPECT_EQ(o2.comp.ratio.value, 4);
    EXPECT_EQ(o2.comp.ratio.vscp.page, 0x1206);
}

TEST(KabChannels, FileRoundTripTakesTheWholeNameAndRefusesShortFiles) {
    CKabdspinputch src = Input(1);
    src.name = CBaseName(&src.name.vscp, &src.name.global, "AB", 2);
    src.comp.ratio.value = 7;
    CKabdspinputch d = Input(3);
    d.name.SetName("LONGER NAME1");
    ASSERT_TRUE(LoadFrom(d, Saved(src)));
    // The stored name is two characters long and replaces one of twelve. Comparing all twelve
    // bytes, not the name as text, proves that no tail of LONGER NAME1 is left.
    EXPECT_EQ(0, std::memcmp(d.name.text, src.name.text, 12));
    EXPECT_EQ(d.comp.ratio.value, 7);

    CKabdspoutputch o = Output(2);
    o.dynEq.bands[2].frequency.value = 50;
    const Bytes f = Saved(o);
    CKabdspoutputch e = Output(4);
    // Only the last byte is missing, so nearly everything can be read before the failure shows.
    // The name and the equaliser must still be the old ones, which means values may be taken over
    // only once the whole channel has been read.
    EXPECT_FALSE(LoadFrom(e, Bytes(f.begin(), f.end() - 1)));
    EXPECT_EQ(e.GetName(), "OUTPUT 4    ");
    EXPECT_EQ(e.dynEq.bands[2].frequency.value, 0);
    ASSERT_TRUE(LoadFrom(e, f));
    EXPECT_EQ(e.dynEq.bands[2].frequency.value, 50);
}

// The source text has its own block order: the static equaliser comes before the dynamic one,
// while the binary record has them the other way round.
TEST(KabChannels, CSourceOrder) {
    CKabdspoutputch o = Output(1);
    const std::string text = CSource(o);
    const size_t delay = text.find(CSource(o.delay)), cell0 = text.find(CSource(o.xover.cells[0]));
    const size_t dyn = text.find(CSource(o.dynEq)), stat = text.find(CSource(o.staticEq));
    ASSERT_NE(delay, std::string::npos);
    // A block that is not found gives npos, the largest size_t, and would pass the comparison with
    // stat below. It has to be ruled out first.
    ASSERT_NE(dyn, std::string::npos);
    EXPECT_LT(delay, cell0);
    EXPECT_LT(stat, dyn);
    EXPECT_NE(text.find(",\n\t\t\t\t{\n\t\t\t\t\t"), std::string::npos);
    EXPECT_NE(text.find("\n\t\t\t\t},\n\t\t\t\t"), std::string::npos);
    CKabdspinputch in = Input(1);
    const std::string it = CSource(in);
    EXPECT_LT(it.find(CSource(in.routing)), it.find(CSource(in.staticEq)));
    EXPECT_EQ(it.substr(it.size() - 1), "\n");
}

// ---------------------------------------------------------------- preset table

TEST(KabPresets, RecallLocationsAndNames) {
    // A recall is page 0x2500, register 0 and a location from 0 to 15; 16 is already outside. The
    // second argument must be the page code too: with -1 the same bytes do not match.
    CKabdspprst t = kabfix::Table();
    const struct { Bytes rec; int code; bool match; } cases[] = {
        {{0x25, 0x00, 0x00, 0x05}, 0x2500, true},  {{0x25, 0x00, 0x00, 0x10}, 0x2500, false},
        {{0x25, 0x00, 0x00, 0x0F}, 0x2500, true},  {{0x25, 0x01, 0x00, 0x05}, 0x2500, false},
        {{0x25, 0x00, 0x01, 0x05}, 0x2500, false}, {{0x25, 0x00, 0x00, 0x05}, -1, false},
    };
    for (const auto& c : cases) {
        Bytes r = c.rec;
        r.resize(8, 0);
        EXPECT_EQ(t.MatchRecall(r.data(), c.code), c.match) << Hex(c.rec);
    }

    // 17 records: factory then user entries, protection and type from byte 12.
    Bytes names;
    // There are 18 records for a table of 17 entries, so the last one must be ignored. In the word
    // after the name the low four bits are the protection and the next four the type: 0xB3 is
    // protection 3, type 11.
    for (int i = 0; i < 18; ++i) {
        char n[13];
        std::snprintf(n, sizeof n, "NAME %-7d", i);
        names.insert(names.end(), n, n + 12);
        const Bytes w = LE32(i == 0 ? 0xB3 : 0x31);
        names.insert(names.end(), w.begin(), w.end());
    }
    t.UnpackNames(names.data(), int(names.size()));
    EXPECT_EQ(t.entries[0].GetName(), "NAME 0      ");
    EXPECT_EQ(t.entries[0].type, 11);
    EXPECT_EQ(t.entries[0].protection, 3);
    EXPECT_EQ(t.entries[16].GetName(), "NAME 16     ");
    EXPECT_EQ(t.entries[16].type, 3);
    // Only whole records are taken.
    CKabdspprst u = kabfix::Table();
    // 47 bytes hold two whole records of 16 and most of a third; entry 2 therefore keeps its old
    // name.
    u.UnpackNames(names.data(), 16 * 3 - 1);
    EXPECT_EQ(u.entries[1].GetName(), "NAME 1      ");
    EXPECT_EQ(u.entries[2].GetName(), "DEFAULT     ");
}
