// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include "model/families/vornconfig.h"
#include "tests/model/blocks/blocktest.h"
#include "tests/model/families/vornfixture.h"

namespace {

// Register number for each parameter index, in table order. Index and register don't rise
// together: index 10 is register 37 and index 13 is register 34, and registers 38 and 46 have no
// entry. Tests that mix indexes and register numbers depend on this mapping.
const int kRegs[23] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35, 36, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};

CVornconfig MakeConfig() { return vornfix::Config(); }

// Fills parameters from index 0 upward; a shorter list leaves the remaining ones as they were.
// There is no bounds check, so the list must not hold more values than c.param does.
void SetValues(CVornconfig& c, std::initializer_list<int32_t> v) {
    int i = 0;
    for (int32_t x : v) c.param[i++].value = x;
}

Bytes Packed(const CVornconfig& c) {
    // The buffer holds 12 name bytes, 12 password bytes and four 32-bit words. The 0xEE fill makes
    // any byte that PackConfig fails to write show up in a comparison, which a zero fill would
    // hide.
    Bytes b(40, 0xEE);
    c.PackConfig(b.data());
    return b;
}

}  // namespace

TEST(VornConfig, ConstructorAndCopyTakeEveryMember) {
    CVornconfig c = MakeConfig();
    EXPECT_EQ(c.graph.channel, 256);
    EXPECT_EQ(c.global.level, 2);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(c.param[i].vscp.reg, kRegs[i]) << i;
    // Index 20 is register 45, whose value takes two bytes; the write and match tests below depend
    // on that size.
    EXPECT_EQ(c.param[20].vscp.size, 2);
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    CVornconfig d(c);
    // Changing the copy and then checking the source shows that the parameters and the name are
    // held separately by each object.
    d.param[3].value = 7;
    d.name.SetName("OTHER");
    EXPECT_EQ(c.param[3].value, 0);
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    EXPECT_EQ(d.param[22].vscp.reg, 48);
}

TEST(VornConfig, PackConfigLayout) {
    CVornconfig c = MakeConfig();
    c.name.SetName("ABCDEFGHIJKL");
    std::memcpy(c.pwd.pwd, "mnopqrstuvwx", 12);
    // The low bits hold the earlier fields. In the first word, 0x10830A05, byte 0 is 5, byte 1 is
    // 10, byte 2 is 0x83 (3 in the low six bits, 2 in the top two) and bit 28 is the 1 of index 4.
    // In the last word, 0x0002A52C, bits 0-9 give 0x12C = 300, bits 10-11 give 1 and bits 12-19
    // give 0x2A = 42.
    SetValues(c, {5, 10, 3, 2, 1, 9, 1, 5, 3, 2, 3, 15, 1, 2, 7, 8, 50, 1, 33, 3, 300, 1, 42});
    const Bytes expected = Cat({Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'},
                                Bytes{'m', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x'},
                                LE32(0x10830A05u), LE32(0x017CE759u), LE32(0x070A3287u), LE32(0x0002A52Cu)});
    EXPECT_EQ(Hex(Packed(c)), Hex(expected));
}

// Sets a single parameter to a value wider than its field, packs, and checks all four words. The
// target word must hold just the masked bits and the other three must be zero, so a spill into a
// neighbouring field or word is caught.
TEST(VornConfig, PackMasksEachValueToItsField) {
    // Every field at all ones except one overflowing value must not reach its neighbours.
    struct Case { int index; int32_t value; int word; uint32_t bits; };
    // Expected bits are the value cut to the field width, then shifted to its place. For index 16,
    // 600 is 512 + 88, so nine bits keep 88, and the field starts at bit 8 of the word at byte 32.
    const Case cases[] = {
        {4, 3, 24, 1u << 28},             // lock is one bit
        {2, 0x7F, 24, 0x3Fu << 16},       // group six bits
        {16, 600, 32, 88u << 8},          // temperature nine bits
        {20, 0x7FF, 36, 0x3FFu},          // preset location ten bits
        {22, 0x1FF, 36, 0xFFu << 12},     // node id eight bits
        {13, 7, 28, 3u << 23},            // register 34 two bits in the dump
    };
    for (const Case& k : cases) {
        CVornconfig c = MakeConfig();
        // The fixture starts index 16 at 50, which would put 50 << 8 into the word at byte 32 and
        // break the zero checks, so everything is cleared first.
        for (auto& p : c.param) p.value = 0;
        c.param[k.index].value = k.value;
        Bytes b = Packed(c);
        for (int w = 24; w < 40; w += 4) {
            // The packed words are little-endian; building them byte by byte keeps the check
            // independent of the host's byte order.
            uint32_t got = uint32_t(b[w]) | uint32_t(b[w + 1]) << 8 | uint32_t(b[w + 2]) << 16 | uint32_t(b[w + 3]) << 24;
            EXPECT_EQ(got, w == k.word ? k.bits : 0u) << "index " << k.index << " word " << w;
        }
    }
}

TEST(VornConfig, UnpackReadsFieldsAndRefusesGroupsAbove32) {
    CVornconfig c = MakeConfig();
    Bytes b = Cat({Bytes(12, 'N'), Bytes(12, 'P'), LE32(0x10830A05u), LE32(0x017CE759u), LE32(0x070A3287u),
                   LE32(0x0002A52Cu)});
    c.UnpackConfig(b.data());
    // The same 23 values as in the layout test, so packing and unpacking are held to one bit
    // layout from both directions.
    const int32_t want[23] = {5, 10, 3, 2, 1, 9, 1, 5, 3, 2, 3, 15, 1, 2, 7, 8, 50, 1, 33, 3, 300, 1, 42};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(c.param[i].value, want[i]) << i;
    EXPECT_EQ(c.GetDeviceName(), "NNNNNNNNNNNN");
    EXPECT_EQ(0, std::memcmp(c.pwd.pwd, "PPPPPPPPPPPP", 12));

    struct Case { uint8_t byte26; int32_t group, zone; };
    // Byte 26 carries the group in its low six bits and the zone in its top two. Group 32 is the
    // highest accepted; 33 and 40 give 0. For 0xC7 the low bits give group 7 and the top bits give
    // zone 3.
    const Case cases[] = {{40, 0, 0}, {32, 32, 0}, {33, 0, 0}, {0, 0, 0}, {0xC0 | 7, 7, 3}};
    for (const Case& k : cases) {
        Bytes d(40, 0);
        d[26] = k.byte26;
        // The same object is unpacked again for each case, so a refused group must be written as
        // 0. Leaving the field alone would keep the 3 from the unpack above, or the 32 from the
        // second case, and fail.
        c.UnpackConfig(d.data());
        EXPECT_EQ(c.param[2].value, k.group) << int(k.byte26);
        EXPECT_EQ(c.param[3].value, k.zone) << int(k.byte26);
    }
}

TEST(VornConfig, PackUnpackRoundTripKeepsMaskedValues) {
    CVornconfig c = MakeConfig();
    // Many of these values are wider than their fields, so the trip loses their high bits: 1100 at
    // index 20 comes back as 76 from ten bits, 17 at index 5 as 1 from four bits, and 256 at index
    // 22 as 0 from eight bits.
    SetValues(c, {300, 7, 20, 70, 2, 17, 5, 9, 8, 4, 16, 17, 2, 4, 16, 17, 600, 4, 64, 4, 1100, 4, 256});
    Bytes b = Packed(c);
    CVornconfig d = MakeConfig();
    d.UnpackConfig(b.data());
    const int32_t want[23] = {300 & 0xFF, 7, 20, 70 & 0x3F, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 88, 0, 0, 0,
                              1100 & 0x3FF, 0, 0};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(d.param[i].value, want[i]) << i;
}

TEST(VornConfig, SharedConfigTakesOnlyLockToRegister44) {
    CVornconfig src = MakeConfig();
    // Every value here fits its field, so packing loses nothing and the shared range can be
    // compared with src directly.
    SetValues(src, {9, 11, 12, 13, 1, 5, 1, 2, 3, 1, 4, 5, 1, 2, 6, 7, 80, 1, 30, 2, 200, 1, 77});
    src.name.SetName("SOURCE");
    std::memcpy(src.pwd.pwd, "zzzzzzzzzzzz", 12);
    Bytes b = Packed(src);

    CVornconfig c = MakeConfig();
    // The parameters outside the shared range get values that differ from the source's, such as 5
    // against 200 at index 20, so an unwanted copy of any of them would be seen.
    SetValues(c, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 6});
    c.UnpackSharedConfig(b.data());
    for (int i = 0; i < 23; ++i) {
        // Indexes 4 to 19 are registers 28 to 44. Those before and after the range, along with the
        // name and password, must keep what the target had.
        const bool shared = i >= 4 && i <= 19;
        EXPECT_EQ(c.param[i].value, shared ? src.param[i].value : (i < 4 ? i + 1 : (i == 20 ? 5 : (i == 22 ? 6 : 0))))
            << i;
    }
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    EXPECT_EQ(c.GetPassword(), "            ");
}

TEST(VornConfig, StatusWordFields) {
    CVornconfig c = MakeConfig();
    // bits 0-3 = 0xA, 4-7 = 0x5, 8 = 1, 9-10 = 3, and noise above
    c.ApplyStatusWord(0xFFFFF800u | 0x5A | (1u << 8) | (3u << 9));
    EXPECT_EQ(c.param[CVornconfig::kSupply].value, 0xA);
    EXPECT_EQ(c.param[CVornconfig::kAmpTemperature].value, 5);
    EXPECT_EQ(c.param[CVornconfig::kOverload].value, 1);
    EXPECT_EQ(c.param[CVornconfig::kAvgProtection].value, 3);
    EXPECT_EQ(c.param[13].vscp.reg, 34);
}

TEST(VornConfig, NameAndPasswordChangeOnlyOnTheirLastWord) {
    CVornconfig c = MakeConfig();
    // Characters travel first-in-least-significant-byte; the event carries the word most significant first.
    WriteEvent w0(0x0001, 0, {'D', 'C', 'B', 'A'});
    WriteEvent w4(0x0001, 4, {'H', 'G', 'F', 'E'});
    WriteEvent w8(0x0001, 8, {' ', ' ', 'J', 'I'});
    c.ApplyWrite(w0.get());
    c.ApplyWrite(w4.get());
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    // The write to register 8 commits the name; the two before it are held back, so a
    // half-received name is never shown.
    c.ApplyWrite(w8.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCDEFGHIJ  ");
    // A newer register 4 word wins over the older one.
    WriteEvent w4b(0x0001, 4, {'4', '3', '2', '1'});
    c.ApplyWrite(w4b.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCDEFGHIJ  ");
    // Held words survive a commit. Register 0 is not sent again, yet its "ABCD" is joined with the
    // new "1234" when register 8 arrives.
    c.ApplyWrite(w8.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCD1234IJ  ");

    // The password follows the same scheme at registers 12, 16 and 20, with 20 as the committing
    // word. Its words must not disturb the name, which is checked at the end.
    WriteEvent p12(0x0001, 12, {'d', 'c', 'b', 'a'});
    WriteEvent p16(0x0001, 16, {'h', 'g', 'f', 'e'});
    WriteEvent p20(0x0001, 20, {'l', 'k', 'j', 'i'});
    c.ApplyWrite(p12.get());
    c.ApplyWrite(p16.get());
    EXPECT_EQ(c.GetPassword(), "            ");
    c.ApplyWrite(p20.get());
    EXPECT_EQ(c.GetPassword(), "abcdefghijkl");
    EXPECT_EQ(c.GetDeviceName(), "ABCD1234IJ  ");
}

TEST(VornConfig, ApplyWriteRegisterMap) {
    struct Case { int reg; std::vector<uint8_t> value; int index; int32_t want; };
    // Two-byte values are read most significant byte first: 0x01, 0x2C is 300. For 0xFC, 0x05 the
    // ten-bit mask leaves 5 of 0xFC05. Registers 34 and 37 check that the parameter is found
    // through the register table, landing at indexes 13 and 10.
    const Case cases[] = {
        {24, {7}, 0, 7},
        {26, {200}, 2, 200},            // reported values are not clamped
        {34, {3}, 13, 3},
        {37, {2}, 10, 2},
        {44, {1}, 19, 1},
        {45, {0x01, 0x2C}, 20, 300},    // both bytes
        {45, {0xFC, 0x05}, 20, 0x005},  // masked to ten bits
        {47, {1}, 21, 1},
        {48, {99}, 22, 99},
    };
    for (const Case& k : cases) {
        CVornconfig c = MakeConfig();
        WriteEvent ev(0x0001, k.reg, k.value);
        c.ApplyWrite(ev.get());
        // Every parameter is checked, not just the target, so a write that also lands elsewhere
        // fails. Index 16 starts at 50 in the fixture and the rest at 0.
        for (int i = 0; i < 23; ++i)
            EXPECT_EQ(c.param[i].value, i == k.index ? k.want : (i == 16 ? 50 : 0)) << "reg " << k.reg << " index " << i;
    }
    // Registers without a parameter of their own (and the release) change nothing.
    for (int reg : {25, 38, 46, 49, 200}) {
        CVornconfig c = MakeConfig();
        WriteEvent ev(0x0001, reg, {9, 9});
        c.ApplyWrite(ev.get());
        for (int i = 0; i < 23; ++i) EXPECT_EQ(c.param[i].value, i == 16 ? 50 : 0) << "reg " << reg;
    }
}

TEST(VornConfig, MatchRegisterClampsAgainstParameters) {
    CVornconfig c = MakeConfig();
    // The record is two bytes of class, then register, size and up to four value bytes.
    // MatchRegister edits the value in place: 200 for register 29 is cut to its maximum of 100.
    uint8_t rec[8] = {0x00, 0x01, 29, 1, 200, 0, 0, 0};
    EXPECT_TRUE(c.MatchRegister(rec));
    EXPECT_EQ(rec[4], 100);
    // The value is 0x0500 = 1280, above the ten-bit limit of 1023, so both bytes are rewritten as
    // 0x03FF.
    uint8_t loc[8] = {0x00, 0x01, 45, 2, 0x05, 0x00, 0, 0};
    EXPECT_TRUE(c.MatchRegister(loc));
    EXPECT_EQ(loc[4], 0x03);
    EXPECT_EQ(loc[5], 0xFF);
    // The name registers and a wrong size are not parameters.
    uint8_t name[8] = {0x00, 0x01, 0, 4, 1, 2, 3, 4};
    uint8_t size[8] = {0x00, 0x01, 45, 1, 9, 0, 0, 0};
    EXPECT_FALSE(c.MatchRegister(name));
    EXPECT_FALSE(c.MatchRegister(size));
    EXPECT_EQ(name[7], 4);
}

// Saves a 35-byte head and 15 parameters of 47 bytes each, 740 bytes in all. Indexes 1 to 5 and 20
// to 22, the name and the password stay out of the file, so loading keeps the target's own values
// for them.
TEST(VornConfig, FileFormCarriesHeadAndParameters0And6To19) {
    CVornconfig c = MakeConfig();
    for (int i = 0; i < 23; ++i) c.param[i].value = 100 + i;
    Bytes b = Saved(c);
    Bytes expected = HeadBytes(c.global, c.graph);
    for (int i : {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) expected = Cat({expected, ParamBytes(c.param[i])});
    ASSERT_EQ(b.size(), 35u + 15u * 47u);
    EXPECT_EQ(Hex(b), Hex(expected));

    CVornconfig d = MakeConfig();
    d.name.SetName("KEEP");
    d.global.level = 9;
    ASSERT_TRUE(LoadFrom(d, b));
    for (int i = 0; i < 23; ++i) EXPECT_EQ(d.param[i].value, (i == 0 || (i >= 6 && i <= 19)) ? 100 + i : (i == 16 ? 50 : 0)) << i;
    EXPECT_EQ(d.global.level, 2);
    EXPECT_EQ(d.GetDeviceName(), "KEEP        ");

    // A short file changes nothing.
    CVornconfig e = MakeConfig();
    e.global.level = 9;
    // Just the last byte is missing, so the head is complete in the cut data. The level must stay
    // at 9 all the same, which means nothing may be assigned until the whole file has been read.
    Bytes cut(b.begin(), b.end() - 1);
    EXPECT_FALSE(LoadFrom(e, cut));
    EXPECT_EQ(e.global.level, 9);
    EXPECT_EQ(e.param[0].value, 0);
}

// The flag is held separately by the config, the name, the password and each parameter, so
// SetVirtual has to pass it down to all of them.
TEST(VornConfig, SetVirtualReachesNameAndPassword) {
    CVornconfig c = MakeConfig();
    c.SetVirtual(0);
    EXPECT_EQ(c.global.isVirtual, 0);
    EXPECT_EQ(c.name.global.isVirtual, 0);
    EXPECT_EQ(c.pwd.global.isVirtual, 0);
    for (const auto& p : c.param) EXPECT_EQ(p.global.isVirtual, 0);
}

TEST(VornCtrlData, StateWordFields) {
    CVornCtrlData s;
    EXPECT_EQ(s.GetStatusCode(), 0);
    // flags 1..8 from bits 16..23 = 0xA5, bit 8 set, status 6 in bits 13-15
    const uint32_t w = (0xA5u << 16) | (1u << 8) | (6u << 13) | 0xFF000000u;
    EXPECT_EQ(s.ApplyStateWord(w), 1);
    // 0xA5 is 1010 0101 in binary; read from the lowest bit up it gives 1, 0, 1, 0, 0, 1, 0, 1, so
    // flag 0 is bit 16 of the word.
    const uint8_t want[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.flag[i], want[i]) << i;
    EXPECT_EQ(s.GetStatusCode(), 6);
    // A later word replaces the earlier state completely: flags and status go back to 0 and are
    // not latched.
    EXPECT_EQ(s.ApplyStateWord(0), 0);
    EXPECT_EQ(s.flag[0], 0);
    EXPECT_EQ(s.GetStatusCode(), 0);
}

// ---- channels

namespace {

template <size_t N>
std::vector<uint32_t> Words(const uint32_t (&w)[N]) { return std::vector<uint32_t>(w, w + N); }

}  // namespace

TEST(VornChannels, InputPackWordsOffsets) {
    CVorninputch in = vornfix::Input();
    in.routing.source.value = 5;
    in.level.gain.value = 0x12;
    in.meter.value0.value = 7;
    in.comp.attack.value = 9;
    in.comp.threshold.value = 0x21;
    in.comp.meter.value0.value = 3;
    in.dynEq.param1.value = 3;
    in.dynEq.bands[2].frequency.value = 0x55;
    in.staticEq.param1.value = 5;
    in.staticEq.bands[6].type.value = 4;
    in.delay.delay.value = 0x01020304;
    in.delay.maxDelay.value = 0x0A0B0C0D;
    // A word's index is its byte offset divided by four. A dynamic EQ band takes four words after
    // one leading word, so band 2 is at 10 + 1 + 2 * 4 = 19. A static EQ band takes two, so band 6
    // is at 23 + 1 + 6 * 2 = 36.
    uint32_t w[CVorninputch::kWords] = {};
    in.PackWords(w);
    uint32_t want[41] = {};
    want[0] = 5;             // routing, byte 0
    want[1] = 0x12;          // level, byte 4
    want[2] = 7;             // meter, byte 8
    want[3] = 9;             // compressor, bytes 12..23
    want[4] = 0x21;
    want[5] = 3;
    // bytes 24..39 stay reserved
    want[10] = 3;            // dynamic EQ, bytes 40..91; band 2 starts at its word 9
    want[19] = 0x55;
    want[23] = 5;            // static EQ, bytes 92..151; band 6 starts at its word 13
    want[36] = 4;
    want[38] = 0x01020304;   // delay, bytes 152..163
    want[39] = 50 << 3;      // the fixture's temperature
    want[40] = 0x0A0B0C0D;
    EXPECT_EQ(Words(w), Words(want));

    // Unpacking the image elsewhere gives the values back; the reserved words are not read.
    for (int i = 6; i < 10; ++i) w[i] = 0xFFFFFFFFu;
    CVorninputch back = vornfix::Input();
    back.UnpackWords(w);
    EXPECT_EQ(back.routing.source.value, 5);
    EXPECT_EQ(back.comp.threshold.value, 0x21);
    EXPECT_EQ(back.comp.meter.value0.value, 3);
    EXPECT_EQ(back.dynEq.param1.value, 3);
    EXPECT_EQ(back.dynEq.bands[2].frequency.value, 0x55);
    EXPECT_EQ(back.staticEq.bands[6].type.value, 4);
    EXPECT_EQ(back.delay.maxDelay.value, 0x0A0B0C0D);
    EXPECT_EQ(back.staticEq.param2.value, 0);
}

TEST(VornChannels, OutputPackWordsOffsets) {
    CVornoutputch out = vornfix::Output(1);
    out.routing.source.value = 1;
    out.delay.delay.value = 0x11223344;
    out.delay.maxDelay.value = 7;
    out.xover.param1.value = 9;  // never packed
    out.xover.cells[0].type.value = 2;
    out.xover.cells[0].frequency.value = 3;
    out.xover.cells[1].bypass.value = 1;
    out.staticEq.param2.value = 2;
    out.staticEq.bands[6].type.value = 1;
    out.level.level.value = 0x40;
    out.meter.value0.value = 31;
    out.comp.thresholdUnit.value = 3;
    // The output image orders its blocks differently from the input image: delay and crossover
    // come before the static EQ, and level and meter follow it. Several fields share a word, as in
    // cell 0, where type 2 and frequency 3 << 5 combine to 0x62.
    uint32_t w[CVornoutputch::kWords] = {};
    out.PackWords(w);
    uint32_t want[26] = {};
    want[0] = 1;                 // routing
    want[1] = 0x11223344;        // delay, bytes 4..15
    want[2] = 50 << 3;           // the fixture's temperature
    want[3] = 7;
    want[4] = 2 | (3 << 5);      // cell 0, byte 16
    want[5] = 1 << 13;           // cell 1, byte 20
    want[6] = 2 << 4;            // static EQ, bytes 24..83
    want[19] = 1;
    want[21] = 0x40 << 8;        // level, byte 84
    want[22] = 31;               // meter, byte 88
    want[24] = 3 << 9;           // compressor, bytes 92..103
    EXPECT_EQ(Words(w), Words(want));

    CVornoutputch back = vornfix::Output(1);
    back.UnpackWords(w);
    EXPECT_EQ(back.xover.cells[0].frequency.value, 3);
    EXPECT_EQ(back.xover.cells[1].bypass.value, 1);
    // The 9 set in the source has no place in the image, so the target keeps its own 0.
    EXPECT_EQ(back.xover.param1.value, 0);
    EXPECT_EQ(back.level.level.value, 0x40);
    EXPECT_EQ(back.comp.thresholdUnit.value, 3);
    EXPECT_EQ(back.delay.delay.value, 0x11223344);
}

TEST(VornChannels, InputLoadKeepsGainAndLevelHead) {
    CVorninputch src = vornfix::Input();
    src.level.gain.value = 10;
    src.level.level.value = 20;
    src.level.mute.value = 1;
    src.level.pol.value = 1;
    src.routing.source.value = 2;
    src.delay.temp.value = 70;
    src.global.level = 5;
    Bytes file = Saved(src);
    // The file order is not the packed word order: level comes before routing, and the static EQ
    // before the dynamic EQ.
    EXPECT_EQ(Hex(file), Hex(Cat({HeadBytes(src.global, src.graph), Saved(src.level), Saved(src.routing),
                                  Saved(src.meter), Saved(src.comp), Saved(src.staticEq), Saved(src.dynEq),
                                  Saved(src.delay)})));

    CVorninputch in = vornfix::Input();
    // The file holds gain 10, but an input load keeps the target's own gain and the head of its
    // level block, while the level, mute and polarity values are taken over.
    in.level.gain.value = 99;
    in.level.global.level = 7;
    ASSERT_TRUE(LoadFrom(in, file));
    EXPECT_EQ(in.level.gain.value, 99);
    EXPECT_EQ(in.level.global.level, 7);
    EXPECT_EQ(in.level.level.value, 20);
    EXPECT_EQ(in.level.mute.value, 1);
    EXPECT_EQ(in.level.pol.value, 1);
    EXPECT_EQ(in.routing.source.value, 2);
    EXPECT_EQ(in.delay.temp.value, 70);
    EXPECT_EQ(in.global.level, 5);

    CVorninputch cut = vornfix::Input();
    Bytes before = Saved(cut);
    // The cut falls in the last block, the delay. Comparing the whole saved form before and after
    // shows that none of the earlier blocks were changed by the failed load.
    EXPECT_FALSE(LoadFrom(cut, Bytes(file.begin(), file.end() - 4)));
    EXPECT_EQ(Hex(Saved(cut)), Hex(before));
}

TEST(VornChannels, OutputFileFormTakesEveryBlockWhole) {
    CVornoutputch src = vornfix::Output(2);
    src.level.gain.value = 33;
    src.xover.cells[1].frequency.value = 44;
    src.comp.ratio.value = 5;
    Bytes file = Saved(src);
    EXPECT_EQ(Hex(file), Hex(Cat({HeadBytes(src.global, src.graph), Saved(src.routing), Saved(src.delay),
                                  Saved(src.xover), Saved(src.staticEq), Saved(src.level), Saved(src.meter),
                                  Saved(src.comp)})));
    CVornoutputch out = vornfix::Output(2);
    ASSERT_TRUE(LoadFrom(out, file));
    // Unlike an input, an output does take its gain from the file.
    EXPECT_EQ(out.level.gain.value, 33);
    EXPECT_EQ(out.xover.cells[1].frequency.value, 44);
    EXPECT_EQ(out.comp.ratio.value, 5);
    CVornoutputch cut = vornfix::Output(2);
    EXPECT_FALSE(LoadFrom(cut, Bytes(file.begin(), file.end() - 1)));
    EXPECT_EQ(cut.level.gain.value, 0);
}

// The low digit of the event class picks the block: 0 level, 1 routing, 2 delay, 3 meter, 6
// compressor, 7 crossover, 8 static EQ, 9 dynamic EQ. Inputs use classes from 0x0100 and output 1
// from 0x1100.
TEST(VornChannels, ApplyWriteByPageKind) {
    struct Case { int k, reg; std::vector<uint8_t> v; bool input; };
    const Case cases[] = {
        {0, 1, {77}, true}, {1, 0, {3}, true}, {2, 5, {60}, true}, {3, 0, {9}, true}, {6, 5, {88}, true},
        {8, 42, {4}, true}, {9, 51, {2}, true},
        {0, 2, {1}, false}, {2, 4, {1}, false}, {3, 1, {2}, false}, {6, 0, {12}, false}, {7, 4, {99}, false},
        {8, 43, {1}, false},
    };
    for (const Case& c : cases) {
        if (c.input) {
            CVorninputch in = vornfix::Input();
            WriteEvent ev(0x100 + c.k, c.reg, c.v);
            in.ApplyWrite(ev.get());
            // Indexed by the page kind k, so the order matters and the zeros just hold the places
            // of kinds that no input case uses.
            const int32_t got[] = {in.level.level.value, in.routing.source.value, in.delay.temp.value,
                                   in.meter.value0.value, 0, 0, in.comp.threshold.value, 0,
                                   in.staticEq.param1.value, in.dynEq.param1.value};
            EXPECT_EQ(got[c.k], c.v[0]) << "input k " << c.k;
        } else {
            CVornoutputch out = vornfix::Output(1);
            WriteEvent ev(0x1100 + c.k, c.reg, c.v);
            out.ApplyWrite(ev.get());
            const int32_t got[] = {out.level.mute.value, 0, out.delay.delayUnit.value, out.meter.value1.value, 0, 0,
                                   out.comp.attack.value, out.xover.cells[1].frequency.value,
                                   out.staticEq.param2.value};
            EXPECT_EQ(got[c.k], c.v[0]) << "output k " << c.k;
        }
    }
    // Page kinds without a block, and the output routing, change nothing.
    for (int k : {4, 5, 7, 10}) {
        CVorninputch in = vornfix::Input();
        Bytes before = Saved(in);
        WriteEvent ev(0x100 + k, 0, {1});
        in.ApplyWrite(ev.get());
        EXPECT_EQ(Hex(Saved(in)), Hex(before)) << "input k " << k;
    }
    for (int k : {1, 4, 5, 9}) {
        CVornoutputch out = vornfix::Output(1);
        Bytes before = Saved(out);
        WriteEvent ev(0x1100 + k, 0, {1});
        out.ApplyWrite(ev.get());
        EXPECT_EQ(Hex(Saved(out)), Hex(before)) << "output k " << k;
    }
}

TEST(VornChannels, MatchRegisterSkipsMeters) {
    CVorninputch in = vornfix::Input();
    uint8_t gain[8] = {0x01, 0x00, 0, 1, 250, 0, 0, 0};
    EXPECT_TRUE(in.MatchRegister(gain));
    EXPECT_EQ(gain[4], 200);
    // Four-byte values are clamped as a whole, most significant byte first: 0x00020000 = 131072
    // becomes 100000 = 0x000186A0.
    uint8_t delay[8] = {0x01, 0x02, 0, 4, 0x00, 0x02, 0x00, 0x00};  // 131072 > 100000
    EXPECT_TRUE(in.MatchRegister(delay));
    EXPECT_EQ(Hex(Bytes(delay + 4, delay + 8)), "00 01 86 A0");
    uint8_t meter[8] = {0x01, 0x03, 0, 1, 40, 0, 0, 0};
    EXPECT_FALSE(in.MatchRegister(meter));
    // Register 7 of the compressor page belongs to the meter nested inside that block, so refusing
    // the meter page alone would not be enough.
    uint8_t compMeter[8] = {0x01, 0x06, 7, 1, 40, 0, 0, 0};
    EXPECT_FALSE(in.MatchRegister(compMeter));

    CVornoutputch out = vornfix::Output(2);
    // Output routing can be matched and clamped here, from 9 to 6, even though ApplyWrite ignores
    // incoming events for the same page.
    uint8_t routing[8] = {0x12, 0x01, 0, 1, 9, 0, 0, 0};
    EXPECT_TRUE(out.MatchRegister(routing));
    EXPECT_EQ(routing[4], 6);
    uint8_t cell[8] = {0x12, 0x07, 4, 1, 0xFF, 0, 0, 0};
    EXPECT_TRUE(out.MatchRegister(cell));
    uint8_t outMeter[8] = {0x12, 0x03, 0, 1, 1, 0, 0, 0};
    EXPECT_FALSE(out.MatchRegister(outMeter));
    // Class 0x1100 belongs to output 1, so output 2 must not claim it.
    uint8_t otherOutput[8] = {0x11, 0x00, 0, 1, 1, 0, 0, 0};
    EXPECT_FALSE(out.MatchRegister(otherOutput));
}

TEST(VornChannels, SetVirtualReachesEveryBlock) {
    CVorninputch in = vornfix::Input();
    in.SetVirtual(0);
    EXPECT_EQ(in.global.isVirtual, 0);
    EXPECT_EQ(in.level.gain.global.isVirtual, 0);
    EXPECT_EQ(in.comp.meter.value2.global.isVirtual, 0);
    EXPECT_EQ(in.dynEq.param1.global.isVirtual, 0);
    EXPECT_EQ(in.delay.maxDelay.global.isVirtual, 0);
    CVornoutputch out = vornfix::Output(1);
    out.SetVirtual(0);
    EXPECT_EQ(out.xover.cells[1].bypass.global.isVirtual, 0);
    EXPECT_EQ(out.meter.value0.global.isVirtual, 0);
    EXPECT_EQ(out.routing.source.global.isVirtual, 0);
}

// ---- preset table

namespace {

// Builds a full table of 32 entries whose names are blank-padded to 12 characters. Entry 0 has its
// own name and type, so a test can tell whether it was overwritten.
CVornprst MakeTable(int factory, int user) {
    CSinglePrst e[32];
    for (int i = 0; i < 32; ++i) e[i] = CSinglePrst("default     ", 0, 0);
    e[0] = CSinglePrst("Flat        ", 0, 3);
    return CVornprst(factory, user, 0, e);
}

// Builds a 16-byte record: 12 name characters, one byte with protection in the low four bits and
// type in the high four, and three filler bytes. The 0xFF filler must not influence the result.
Bytes NameRecord(const char* name12, uint8_t byte12) {
    Bytes r(name12, name12 + 12);
    r.push_back(byte12);
    r.push_back(0xFF);  // bytes 13..15 carry nothing
    r.push_back(0xFF);
    r.push_back(0xFF);
    return r;
}

}  // namespace

TEST(VornPresetTable, MatchRecallLocations) {
    CVornprst t = MakeTable(2, 16);
    struct Case { Bytes rec; int code; bool match; };
    // With 2 factory and 16 user presets, locations 0 to 17 are valid. The location has two bytes,
    // so 0x0100 must be refused as 256 and not taken for 0 from its low byte.
    const Case cases[] = {
        {{0x25, 0x00, 0x00, 0x00}, 0x2500, true},
        {{0x25, 0x00, 0x00, 17}, 0x2500, true},
        {{0x25, 0x00, 0x00, 18}, 0x2500, false},
        {{0x25, 0x00, 0x01, 0x00}, 0x2500, false},  // location 256
        {{0x25, 0x01, 0x00, 0x00}, 0x2500, false},
        {{0x26, 0x00, 0x00, 0x00}, 0x2500, false},
        {{0xFF, 0xFF, 0x00, 0x00}, -1, false},       // a code that is no page never matches
        {{0x01, 0x00, 0x00, 0x01}, 1, false},
    };
    for (const Case& c : cases) {
        Bytes rec = c.rec;
        rec.resize(8, 0);
        EXPECT_EQ(t.MatchRecall(rec.data(), c.code), c.match) << Hex(c.rec) << " code " << c.code;
    }
    // Counts that add up beyond the table stop at its end.
    CVornprst big = MakeTable(20, 20);
    uint8_t at31[8] = {0x25, 0x00, 0x00, 31, 0, 0, 0, 0};
    uint8_t at32[8] = {0x25, 0x00, 0x00, 32, 0, 0, 0, 0};
    EXPECT_TRUE(big.MatchRecall(at31, 0x2500));
    EXPECT_FALSE(big.MatchRecall(at32, 0x2500));
}

TEST(VornPresetTable, NameListsFillTheirEntries) {
    CVornprst t = MakeTable(2, 16);
    Bytes users;
    for (int r = 0; r < 16; ++r) {
        char name[13];
        snprintf(name, sizeof name, "USER %02d     ", r);
        // User names start right after the factory entries, so record r goes to entry 2 + r.
        // Record 1 carries 0xB3, which entry 3 must show as protection 3 and type 11.
        users = Cat({users, NameRecord(name, uint8_t(r == 1 ? 0xB3 : 0x31))});
    }
    ASSERT_EQ(users.size(), 256u);
    t.UnpackUserNames(users.data(), int(users.size()));
    EXPECT_EQ(t.entries[0].GetName(), "Flat        ");
    EXPECT_EQ(t.entries[1].GetName(), "default     ");
    EXPECT_EQ(t.entries[2].GetName(), "USER 00     ");
    EXPECT_EQ(t.entries[2].protection, 1);
    EXPECT_EQ(t.entries[2].type, 3);
    EXPECT_EQ(t.entries[3].protection, 3);
    EXPECT_EQ(t.entries[3].type, 11);
    EXPECT_EQ(t.entries[17].GetName(), "USER 15     ");
    EXPECT_EQ(t.entries[18].GetName(), "default     ");

    Bytes factory = Cat({NameRecord("Flat 2      ", 0x30), NameRecord("HPF         ", 0x30),
                         NameRecord("NOT USED    ", 0x30)});
    t.UnpackFactoryNames(factory.data(), int(factory.size()));
    EXPECT_EQ(t.entries[0].GetName(), "Flat 2      ");
    EXPECT_EQ(t.entries[1].GetName(), "HPF         ");
    EXPECT_EQ(t.entries[2].GetName(), "USER 00     ");  // the third record is for three-factory models

    // Counts from a template that overrun the table or the dump stop at their ends.
    CVornprst big = MakeTable(24, 16);
    big.UnpackUserNames(users.data(), int(users.size()));
    EXPECT_EQ(big.entries[31].GetName(), "USER 07     ");
    CVornprst shortDump = MakeTable(2, 16);
    // 40 bytes are two records of 16 and 8 bytes over. The partial third record is skipped, so
    // entry 4 keeps its name.
    shortDump.UnpackUserNames(users.data(), 40);  // two whole records
    EXPECT_EQ(shortDump.entries[3].GetName(), "USER 01     ");
    EXPECT_EQ(shortDump.entries[4].GetName(), "default     ");
}

TEST(VornPresetTable, AssignCopiesCountsAndEntries) {
    CVornprst t = MakeTable(3, 16);
    t.SetCurrentPresetIndex(7);
    t.entries[31].SetName("LAST");
    CVornprst c(t);
    EXPECT_EQ(c.GetFactoryPresetCount(), 3);
    EXPECT_EQ(c.GetUserPresetCount(), 16);
    EXPECT_EQ(c.GetCurrentPresetIndex(), 7);
    EXPECT_EQ(c.entries[31].GetName(), "LAST        ");
    EXPECT_EQ(c.entries[0].type, 3);
    // Valid indexes run from 0 to 31; outside that range Entry returns null, so callers have to
    // check the result.
    EXPECT_EQ(c.Entry(32), nullptr);
    EXPECT_EQ(c.Entry(-1), nullptr);
    CVornprst empty;
    EXPECT_EQ(empty.GetFactoryPresetCount(), 0);
    EXPECT_EQ(empty.entries[5].name[0], 0);
}
