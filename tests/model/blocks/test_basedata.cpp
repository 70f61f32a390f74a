// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "model/blocks/basedata.h"
#include "tests/support/bytes.h"

// Checks how a parameter value is stored, loaded and matched against 8-byte register records. A
// saved value is 47 little-endian bytes: six 32-bit address fields, three flag bytes, four 32-bit
// limit fields, then the value. Register records are big-endian instead: two page bytes, register,
// size, and up to four data bytes. Save and Load work on wxWidgets memory streams, while
// MatchRegister and the parse and pack helpers work on plain byte arrays, so results are compared
// as hex text.
TEST(BaseData, DefaultSavesFortySevenBytes) {
    CBaseData p;
    wxMemoryOutputStream out;
    p.Save(out);
    Bytes expect(24, 0);
    expect.insert(expect.end(), {1, 1, 1});
    expect.insert(expect.end(), 20, 0);
    EXPECT_EQ(Hex(StreamBytes(out)), Hex(expect));
}

// Nonzero fields, two of them negative, show both order and byte order: 300 is stored as 2C 01 00
// 00 and -5 as FB FF FF FF.
TEST(BaseData, SaveLayoutOfEveryField) {
    CVscpInfo v(0x1108, 6, 2, 7, 8, 9);
    CGlobalInfo g(0, 1, 0, 13, 300, -5, 100);
    CBaseData p(&v, &g, -2);
    wxMemoryOutputStream out;
    p.Save(out);
    EXPECT_EQ(Hex(StreamBytes(out)),
              "08 11 00 00 06 00 00 00 02 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00 "
              "00 01 00 0D 00 00 00 2C 01 00 00 FB FF FF FF 64 00 00 00 "
              "FE FF FF FF");
}

TEST(BaseData, LoadKeepsOwnAddressAndLimitsTakesValueUnclamped) {
    // page 0x0203 reg 4 size 1, rules 1 1 1 level 1 max 10 min 0, value 500
    const Bytes file = Cat({LE32(0x0203), LE32(4), LE32(1), LE32(0), LE32(0), LE32(0), {1, 1, 1}, LE32(1), LE32(10),
                            LE32(0), LE32(0), LE32(500)});
    ASSERT_EQ(file.size(), 47u);
    CVscpInfo v(0x1100, 1, 1);
    CGlobalInfo g(1, 0, 0, 9, 160, 20);
    // The file differs from this object in page, register, show, level and limits, so a field
    // wrongly taken from the file would show. The value 500 lies above both the file's maximum of
    // 10 and the object's 160, which proves that Load does not clamp.
    CBaseData p(&v, &g, 30);
    wxMemoryInputStream in(file.data(), file.size());
    ASSERT_TRUE(p.Load(in));
    EXPECT_EQ(p.value, 500);
    EXPECT_EQ(p.vscp.page, 0x1100);
    EXPECT_EQ(p.vscp.reg, 1);
    EXPECT_EQ(p.global.show, 0);
    EXPECT_EQ(p.global.level, 9);
    EXPECT_EQ(p.global.max, 160);
    EXPECT_EQ(p.global.min, 20);

    // One byte less than a full record must be refused.
    wxMemoryInputStream shortIn(file.data(), 46);
    EXPECT_FALSE(p.Load(shortIn));
    EXPECT_EQ(p.value, 500);
}

// Loaded on their own, these records do take their fields from the stream, unlike the same limits
// inside CBaseData::Load, which keeps its own.
TEST(BaseData, RecordsAloneTakeEveryField) {
    const Bytes rules = Cat({{0, 1, 0}, LE32(13), LE32(150), LE32(1), LE32(100)});
    CGlobalInfo g;
    wxMemoryInputStream in(rules.data(), rules.size());
    ASSERT_TRUE(g.Load(in));
    EXPECT_EQ(g.isVirtual, 0);
    EXPECT_EQ(g.edit, 0);
    EXPECT_EQ(g.level, 13);
    EXPECT_EQ(g.max, 150);
    EXPECT_EQ(g.min, 1);
    EXPECT_EQ(g.spare, 100);

    const Bytes place = Cat({LE32(0), LE32(133), LE32(6), LE32(27)});
    CGraphInfo gi;
    wxMemoryInputStream pin(place.data(), place.size());
    ASSERT_TRUE(gi.Load(pin));
    EXPECT_EQ(gi.channel, 133);
    EXPECT_EQ(gi.stage, 6);
    EXPECT_EQ(gi.band, 27);
}

TEST(BaseData, MatchRegisterCases) {
    struct Case {
        const char* name;
        int32_t page, reg, size, min, max;
        Bytes record;   // 8 bytes in
        bool match;
        Bytes after;    // 8 bytes out
    };
    // A match needs equal page, register and size, with the page compared in its low 16 bits and
    // the register in its low 8, so 0x31108 matches 0x1108. On a match the record's value is
    // clamped in place. Two bytes are read unsigned: 80 00 is 32768 and becomes 1000 (03 E8), with
    // AA BB behind it untouched. Limits of zero and zero still clamp, so 99 becomes 0.
    const Case cases[] = {
        {"one byte clamped to max", 0x1106, 2, 1, 0, 40, {0x11, 0x06, 0x02, 0x01, 200, 0, 0, 0}, true,
         {0x11, 0x06, 0x02, 0x01, 40, 0, 0, 0}},
        {"four bytes at min stays", 0x1102, 0, 4, -100, 100, {0x11, 0x02, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x9C}, true,
         {0x11, 0x02, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x9C}},
        {"four bytes below min", 0x1102, 0, 4, -100, 100, {0x11, 0x02, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x00}, true,
         {0x11, 0x02, 0x00, 0x04, 0xFF, 0xFF, 0xFF, 0x9C}},
        {"size differs", 0x1108, 6, 2, 0, 255, {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}, false,
         {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}},
        {"register differs", 0x1108, 6, 1, 0, 255, {0x11, 0x08, 0x07, 0x01, 7, 0, 0, 0}, false,
         {0x11, 0x08, 0x07, 0x01, 7, 0, 0, 0}},
        {"page high byte differs", 0x1108, 6, 1, 0, 255, {0x12, 0x08, 0x06, 0x01, 7, 0, 0, 0}, false,
         {0x12, 0x08, 0x06, 0x01, 7, 0, 0, 0}},
        {"limits both zero", 0x0003, 5, 1, 0, 0, {0x00, 0x03, 0x05, 0x01, 99, 0, 0, 0}, true,
         {0x00, 0x03, 0x05, 0x01, 0, 0, 0, 0}},
        {"page above 16 bits", 0x31108, 6, 1, 0, 255, {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}, true,
         {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}},
        {"register above 8 bits", 0x1108, 0x106, 1, 0, 255, {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}, true,
         {0x11, 0x08, 0x06, 0x01, 7, 0, 0, 0}},
        {"max below min: min wins", 0x1108, 6, 1, 50, 10, {0x11, 0x08, 0x06, 0x01, 30, 0, 0, 0}, true,
         {0x11, 0x08, 0x06, 0x01, 50, 0, 0, 0}},
        {"two bytes high value", 0x1108, 6, 2, 0, 1000, {0x11, 0x08, 0x06, 0x02, 0x80, 0x00, 0xAA, 0xBB}, true,
         {0x11, 0x08, 0x06, 0x02, 0x03, 0xE8, 0xAA, 0xBB}},
    };
    for (const Case& c : cases) {
        CVscpInfo v(c.page, c.reg, c.size);
        CGlobalInfo g(1, 1, 1, 1, c.max, c.min);
        const CBaseData p(&v, &g, 12);
        Bytes rec = c.record;
        EXPECT_EQ(p.MatchRegister(rec.data()), c.match) << c.name;
        EXPECT_EQ(Hex(rec), Hex(c.after)) << c.name;
        // The clamped result goes to the record alone; the parameter keeps its 12.
        EXPECT_EQ(p.value, 12) << c.name;
    }
}

TEST(BaseData, RegisterRecordParseAndPack) {
    const uint8_t rec[8] = {0x01, 0x02, 0x0D, 0x02, 0x12, 0x34, 0, 0};
    int32_t page, reg, value, size;
    ParseRegisterRecord(page, reg, value, size, rec);
    EXPECT_EQ(page, 0x0102);
    EXPECT_EQ(reg, 13);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(value, 0x1234);
    uint8_t out[8];
    PackRegisterRecord(page, reg, value, size, out);
    // A size of 2 fills six bytes, and out was not initialised, so the last two are left out of
    // the comparison.
    EXPECT_EQ(Hex(Bytes(out, out + 6)), "01 02 0D 02 12 34");

    const uint8_t four[8] = {0xFA, 0x0C, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0x9C};
    ParseRegisterRecord(page, reg, value, size, four);
    EXPECT_EQ(page, 0xFA0C);
    // Four data bytes are read as a signed number, while the page FA 0C stays positive.
    EXPECT_EQ(value, -100);
    PackRegisterRecord(page, reg, value, size, out);
    EXPECT_EQ(Hex(Bytes(out, out + 8)), "FA 0C 03 04 FF FF FF 9C");

    const uint8_t none[8] = {0x00, 0x01, 0x02, 0x00, 0x55, 0x55, 0x55, 0x55};
    // With a size of 0 the 0x55 bytes are ignored and the value is 0.
    ParseRegisterRecord(page, reg, value, size, none);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(size, 0);

    // An oversize count never reads or writes past the eight bytes.
    const uint8_t big[8] = {0x00, 0x01, 0x02, 0xFF, 0x01, 0x02, 0x03, 0x04};
    ParseRegisterRecord(page, reg, value, size, big);
    EXPECT_EQ(size, 255);
    EXPECT_EQ(value, 0x01020304);
}

TEST(BaseData, CreatableByName) {
    for (const char* name : {"CVscpInfo", "CGlobalInfo", "CGraphInfo", "CBaseData", "CBaseName", "CBasePwd"}) {
        // wxWidgets returns null for a name not in its class table, so each class has to be
        // registered under exactly this name. The caller owns the object.
        wxObject* o = wxCreateDynamicObject(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_STREQ(o->GetClassInfo()->GetClassName(), wxString(name).wc_str()) << name;
        delete o;
    }
}
