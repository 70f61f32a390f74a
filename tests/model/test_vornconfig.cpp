/*
 * Checks how a CVornconfig moves its name, password and 23 parameters in and out of a 40-byte
 * packed block, single register writes, a status word and a saved file. MakeConfig supplies the
 * starting object, SetValues fills its parameters by index, and Packed returns the block to
 * compare or to unpack into a second object. An index into param is not a register number; kRegs
 * links the two. The last test covers a separate state word decoded by CVornCtrlData.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "model/vornconfig.h"
#include "tests/model/blocktest.h"

namespace {

// The register held at each parameter index. The order is not numeric: index 10 holds register 37
// and index 13 holds 34, while 38 and 46 have no entry. Expectations that use a bare index depend
// on this order.
const int kRegs[23] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35, 36, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};

// A configuration on page 1 whose parameters have the limits 0..max[i].
CVornconfig MakeConfig() {
    CGlobalInfo g(1, 1, 1, 2, 0, 0);
    CGraphInfo gi(0, 256, 0, 0);
    // The name starts at register 0 and the password at 12. Twelve characters in four-byte words
    // make registers 0, 4 and 8 for the name and 12, 16 and 20 for the password.
    CVscpInfo nv(1, 0, 4), pv(1, 12, 4);
    CGlobalInfo ng(1, 1, 1, 2, 0, 0);
    CBaseName name(&nv, &ng, "VIRTUAL     ", 12);
    CBasePwd pwd(&pv, &ng, "            ", 12);
    CBaseData p[23];
    // Register 45 is the only one two bytes wide, with a limit of 1023; the others are one byte
    // with a limit of 100. The clamping test relies on both limits.
    for (int i = 0; i < 23; ++i) p[i] = Param(1, kRegs[i], kRegs[i] == 45 ? 2 : 1, 0, 0, kRegs[i] == 45 ? 1023 : 100);
    // Index 16 starts at 50 while the rest start at 0, so checks for untouched parameters have to
    // expect 50 there.
    p[16].value = 50;
    return CVornconfig(&g, &gi, &name, &pwd, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9],
                       &p[10], &p[11], &p[12], &p[13], &p[14], &p[15], &p[16], &p[17], &p[18], &p[19], &p[20], &p[21],
                       &p[22]);
}

// Fills from index 0 in list order. A shorter list leaves the later parameters as they were, and a
// list may hold at most 23 values.
void SetValues(CVornconfig& c, std::initializer_list<int32_t> v) {
    int i = 0;
    for (int32_t x : v) c.param[i++].value = x;
}

Bytes Packed(const CVornconfig& c) {
    // The block is prefilled with 0xEE, so a byte that PackConfig did not write shows up in a
    // comparison instead of passing as zero.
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
    EXPECT_EQ(c.param[20].vscp.size, 2);
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    // The copy must own its values and name: the changes made to d below may not show in c.
    CVornconfig d(c);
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
    SetValues(c, {5, 10, 3, 2, 1, 9, 1, 5, 3, 2, 3, 15, 1, 2, 7, 8, 50, 1, 33, 3, 300, 1, 42});
    // The words are little-endian. The first is 5 | 10<<8 | 3<<16 | 2<<22 | 1<<28 = 0x10830A05,
    // from indices 0 to 4. The last is 300 | 1<<10 | 42<<12 = 0x2A52C, from indices 20 to 22.
    const Bytes expected = Cat({Bytes{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'},
                                Bytes{'m', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x'},
                                LE32(0x10830A05u), LE32(0x017CE759u), LE32(0x070A3287u), LE32(0x0002A52Cu)});
    EXPECT_EQ(Hex(Packed(c)), Hex(expected));
}

TEST(VornConfig, PackMasksEachValueToItsField) {
    // Every field at all ones except one overflowing value must not reach its neighbours.
    struct Case { int index; int32_t value; int word; uint32_t bits; };
    // Each value is wider than its field, and bits holds what must remain. For index 16, 600 in
    // nine bits leaves 600 - 512 = 88, placed at bit 8 of the word at byte 32.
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
        for (auto& p : c.param) p.value = 0;
        c.param[k.index].value = k.value;
        Bytes b = Packed(c);
        // All four words are checked, not just the target, so a bit spilling into another word
        // fails as well.
        for (int w = 24; w < 40; w += 4) {
            uint32_t got = uint32_t(b[w]) | uint32_t(b[w + 1]) << 8 | uint32_t(b[w + 2]) << 16 | uint32_t(b[w + 3]) << 24;
            EXPECT_EQ(got, w == k.word ? k.bits : 0u) << "index " << k.index << " word " << w;
        }
    }
}

TEST(VornConfig, UnpackReadsFieldsAndRefusesGroupsAbove32) {
    CVornconfig c = MakeConfig();
    // These are the words that the packing test expects, so unpacking them must give back the
    // values that test started from.
    Bytes b = Cat({Bytes(12, 'N'), Bytes(12, 'P'), LE32(0x10830A05u), LE32(0x017CE759u), LE32(0x070A3287u),
                   LE32(0x0002A52Cu)});
    c.UnpackConfig(b.data());
    const int32_t want[23] = {5, 10, 3, 2, 1, 9, 1, 5, 3, 2, 3, 15, 1, 2, 7, 8, 50, 1, 33, 3, 300, 1, 42};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(c.param[i].value, want[i]) << i;
    EXPECT_EQ(c.GetDeviceName(), "NNNNNNNNNNNN");
    EXPECT_EQ(0, std::memcmp(c.pwd.pwd, "PPPPPPPPPPPP", 12));

    struct Case { uint8_t byte26; int32_t group, zone; };
    // Byte 26 holds the group in its low six bits and the lowest two bits of the zone above them.
    // 32 is the highest group taken. Because c is reused, the 33 that follows 32 shows that a
    // refused group becomes 0 and does not keep its earlier value.
    const Case cases[] = {{40, 0, 0}, {32, 32, 0}, {33, 0, 0}, {0, 0, 0}, {0xC0 | 7, 7, 3}};
    for (const Case& k : cases) {
        Bytes d(40, 0);
        d[26] = k.byte26;
        c.UnpackConfig(d.data());
        EXPECT_EQ(c.param[2].value, k.group) << int(k.byte26);
        EXPECT_EQ(c.param[3].value, k.zone) << int(k.byte26);
    }
}

TEST(VornConfig, PackUnpackRoundTripKeepsMaskedValues) {
    CVornconfig c = MakeConfig();
    SetValues(c, {300, 7, 20, 70, 2, 17, 5, 9, 8, 4, 16, 17, 2, 4, 16, 17, 600, 4, 64, 4, 1100, 4, 256});
    Bytes b = Packed(c);
    CVornconfig d = MakeConfig();
    d.UnpackConfig(b.data());
    // Values too wide for their field lose their high bits and are not limited to the maximum: 70
    // in six bits gives 6, 17 in four bits gives 1, and 4 in two bits gives 0. The 7 and 20 fit
    // and return whole.
    const int32_t want[23] = {300 & 0xFF, 7, 20, 70 & 0x3F, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 88, 0, 0, 0,
                              1100 & 0x3FF, 0, 0};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(d.param[i].value, want[i]) << i;
}

TEST(VornConfig, SharedConfigTakesOnlyLockToRegister44) {
    CVornconfig src = MakeConfig();
    SetValues(src, {9, 11, 12, 13, 1, 5, 1, 2, 3, 1, 4, 5, 1, 2, 6, 7, 80, 1, 30, 2, 200, 1, 77});
    src.name.SetName("SOURCE");
    std::memcpy(src.pwd.pwd, "zzzzzzzzzzzz", 12);
    Bytes b = Packed(src);

    CVornconfig c = MakeConfig();
    SetValues(c, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 6});
    c.UnpackSharedConfig(b.data());
    for (int i = 0; i < 23; ++i) {
        // Indices 4 to 19 are registers 28 to 44. Those outside must keep the values set in c,
        // which all differ from the source's, so a wrongly copied one is noticed.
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
    // The bits above each field are set, so a mask that is too wide fails: five bits for
    // kAmpTemperature would read 0x15, and three bits for kAvgProtection would read 7.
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
    // The words for registers 0 and 4 are held back until register 8 arrives, so a half-changed
    // name is never visible here.
    c.ApplyWrite(w0.get());
    c.ApplyWrite(w4.get());
    EXPECT_EQ(c.GetDeviceName(), "VIRTUAL     ");
    c.ApplyWrite(w8.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCDEFGHIJ  ");
    // A newer register 4 word wins over the older one.
    WriteEvent w4b(0x0001, 4, {'4', '3', '2', '1'});
    c.ApplyWrite(w4b.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCDEFGHIJ  ");
    // Sending register 8 again takes the words last held: "ABCD" from the first round and the
    // newer "1234", followed by "IJ  ".
    c.ApplyWrite(w8.get());
    EXPECT_EQ(c.GetDeviceName(), "ABCD1234IJ  ");

    // The password commits on register 20 in the same way, and its held words must not mix with
    // those of the name.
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
    // A two-byte value arrives high byte first: 0x01, 0x2C is 256 + 44 = 300. For 0xFC, 0x05 the
    // six top bits are dropped, which leaves 5.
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
    // A record holds the page high byte first, then the register, the size and the data from byte
    // 4. MatchRegister corrects the data in place, here from 200 down to the limit of 100.
    uint8_t rec[8] = {0x00, 0x01, 29, 1, 200, 0, 0, 0};
    EXPECT_TRUE(c.MatchRegister(rec));
    EXPECT_EQ(rec[4], 100);
    // 0x0500 is 1280, above the limit of 1023, so the two bytes become 0x03FF, high byte first.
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

TEST(VornConfig, FileFormCarriesHeadAndParameters0And6To19) {
    CVornconfig c = MakeConfig();
    // Each parameter gets a value of its own, so one saved in the wrong place changes the bytes.
    for (int i = 0; i < 23; ++i) c.param[i].value = 100 + i;
    Bytes b = Saved(c);
    Bytes expected = HeadBytes(c.global, c.graph);
    for (int i : {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) expected = Cat({expected, ParamBytes(c.param[i])});
    // The head takes 35 bytes and each of the 15 stored parameters 47, or 740 in total.
    ASSERT_EQ(b.size(), 35u + 15u * 47u);
    EXPECT_EQ(Hex(b), Hex(expected));

    CVornconfig d = MakeConfig();
    // The name is not in the file and must survive loading, while the level is part of the head
    // and must return to 2.
    d.name.SetName("KEEP");
    d.global.level = 9;
    ASSERT_TRUE(LoadFrom(d, b));
    for (int i = 0; i < 23; ++i) EXPECT_EQ(d.param[i].value, (i == 0 || (i >= 6 && i <= 19)) ? 100 + i : (i == 16 ? 50 : 0)) << i;
    EXPECT_EQ(d.global.level, 2);
    EXPECT_EQ(d.GetDeviceName(), "KEEP        ");

    // A short file changes nothing.
    CVornconfig e = MakeConfig();
    e.global.level = 9;
    // With one byte missing the whole head is still there, yet the level stays 9: nothing is
    // applied unless everything can be read.
    Bytes cut(b.begin(), b.end() - 1);
    EXPECT_FALSE(LoadFrom(e, cut));
    EXPECT_EQ(e.global.level, 9);
    EXPECT_EQ(e.param[0].value, 0);
}

TEST(VornConfig, SetVirtualReachesNameAndPassword) {
    CVornconfig c = MakeConfig();
    // The name, the password and each parameter carry their own global record, so the flag has to
    // be set in every one of them.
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
    const uint8_t want[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.flag[i], want[i]) << i;
    EXPECT_EQ(s.GetStatusCode(), 6);
    EXPECT_EQ(s.ApplyStateWord(0), 0);
    EXPECT_EQ(s.flag[0], 0);
    EXPECT_EQ(s.GetStatusCode(), 0);
}
