// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <iterator>
#include <wx/mstream.h>
#include "model/families/presets.h"
#include "tests/support/bytes.h"

// ---- preset entries

TEST(SinglePrst, NameRecordGivesNameProtectionAndType) {
    // The low byte of the word holds two nibbles: bits 0-3 are the protection and bits 4-7 the
    // type. For 0xB3 that gives protection 3 and type 11.
    struct Case { uint32_t word; int protection; int type; };
    const Case cases[] = {
        {0x000000B3u, 3, 11},
        {0x00000000u, 0, 0},
        {0x000000FFu, 15, 15},
        {0xFFFFFF29u, 9, 2},  // bits above 7 are not used
        {0x000000A0u, 0, 10},
    };
    for (const Case& c : cases) {
        // A name record is 16 bytes: twelve characters with no terminator, then the packed word in
        // little-endian order.
        const Bytes rec = Cat({Bytes{'U', 's', 'e', 'r', ' ', 'O', 'n', 'e', ' ', ' ', ' ', ' '}, LE32(c.word)});
        CSinglePrst p;
        p.SetFromNameRecord(rec.data());
        EXPECT_EQ(p.protection, c.protection) << std::hex << c.word;
        EXPECT_EQ(p.type, c.type) << std::hex << c.word;
        // The trailing spaces belong to the name; reading it back does not trim the padding.
        EXPECT_EQ(p.GetName(), "User One    ");
    }
}

// A name is either stored whole, padded with spaces to twelve characters, or not stored at all. A
// text that is too long is never cut, so thirteen characters leave the old name standing.
TEST(SinglePrst, SetNamePadsShortTextsAndRefusesLongOnes) {
    struct Case { wxString text; const char* want; };
    const Case cases[] = {
        {"abc", "abc         "},
        {"", "            "},
        {"exactly12chr", "exactly12chr"},
        {"thirteen char", "Old name    "},  // longer than 12: unchanged
    };
    for (const Case& c : cases) {
        // The preset starts with a recognisable name so that a refused text can be told from one
        // that was stored.
        CSinglePrst p("Old name    ", 0, 3);
        p.SetName(c.text);
        EXPECT_EQ(p.GetName(), c.want) << c.text;
    }
    CSinglePrst p;
    // The two UTF-8 bytes C3 A9 are the single character U+00E9, so it takes one slot of the name
    // and the padding begins right after it, at index 4.
    p.SetName(wxString::FromUTF8("Caf\xC3\xA9"));  // one byte per character, Latin-1
    EXPECT_EQ(p.name[3], 0xE9);
    EXPECT_EQ(p.name[4], ' ');
}

TEST(SinglePrst, ConstructionAndCopying) {
    CSinglePrst zero;
    // A default preset holds zero bytes, not spaces, so it differs from one whose name was set to
    // an empty text.
    for (uint8_t b : zero.name) EXPECT_EQ(b, 0);
    EXPECT_EQ(zero.protection, 0);
    EXPECT_EQ(zero.type, 0);

    // Exactly twelve bytes of the name are taken.
    CSinglePrst p("ABCDEFGHIJKLMNOP", 1, 10);
    EXPECT_EQ(p.GetName(), "ABCDEFGHIJKL");
    CSinglePrst q(p);
    EXPECT_EQ(q.GetName(), "ABCDEFGHIJKL");
    EXPECT_EQ(q.protection, 1);
    EXPECT_EQ(q.type, 10);
    CSinglePrst r;
    r = p;
    EXPECT_EQ(r.GetName(), "ABCDEFGHIJKL");
    EXPECT_EQ(r.type, 10);

    // Exactly twelve bytes with no terminating zero, so SetNameBytes has to work by the fixed
    // length and not look for the end of a string.
    const uint8_t raw[12] = {'F', 'L', 'A', 'T', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    r.SetNameBytes(raw);
    EXPECT_EQ(r.GetName(), "FLAT        ");
}

TEST(SinglePrst, TypeLabelsAndLetters) {
    struct Case { int type; const char* label; const char* letter; };
    // The letter is not simply the first character of the label: type 13 has label "F " but letter
    // "U". Types without a label, including negative ones, give an empty label and still fall back
    // to "U".
    const Case cases[] = {
        {3, "U ", "U"}, {9, "P ", "P"}, {10, "F ", "F"}, {11, "D ", "D"},
        {12, "FO", "F"}, {13, "F ", "U"}, {0, "", "U"}, {-1, "", "U"}, {15, "", "U"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresetTypeLabel(c.type), c.label) << c.type;
        EXPECT_EQ(PresetTypeLetter(c.type), c.letter) << c.type;
    }
}

// ---- group controller

namespace {

// Six words, 24 bytes; only the first three vary in these tests.
Bytes Vscp(int32_t page, int32_t reg, int32_t size) {
    return Cat({LE32(page), LE32(reg), LE32(size), LE32(0), LE32(0), LE32(0)});
}
// Three flag bytes followed by four words, 19 bytes with no padding between them. The order is
// level, maximum, minimum.
Bytes Global(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t max, int32_t min) {
    return Cat({Bytes{virt, show, edit}, LE32(level), LE32(max), LE32(min), LE32(0)});
}
Bytes Graph(int32_t channel) { return Cat({LE32(0), LE32(channel), LE32(0), LE32(0)}); }
Bytes PresetParam(const Bytes& vscp, const Bytes& global, int32_t value) { return Cat({vscp, global, LE32(value)}); }

// Characters are stored one per word, shifted by 0x5B; the word's bits 8-14 are filler.
Bytes NameRecord(const char* text12) {
    Bytes b = Cat({Vscp(2, 0, 4), Global(1, 1, 1, 2, 0, 0)});
    for (int i = 0; i < 12; ++i) {
        // The inner cast keeps the sum in one byte, so the shift wraps modulo 256 and the upper
        // three bytes of the word stay zero. For example 'S' is 0x53 and is stored as 0xAE.
        Bytes w = LE32(uint8_t(uint8_t(text12[i]) + 0x5B));
        b.insert(b.end(), w.begin(), w.end());
    }
    // The character count follows the characters, which makes the whole name record 24 + 19 + 48 +
    // 4 = 95 bytes.
    return Cat({b, LE32(12)});
}

// The sum is the virtual byte, type, id and the name's two leading blocks, which puts the first
// character word at offset 52.
constexpr size_t kNameWords = 1 + 4 + 4 + 24 + 19;  // where the name's character words start
// 9 bytes up to the id, 95 for the name, 47 for access, 1 for the lock, 223 for the level block, 1
// for the flag, 4 for the preset and 128 for the 32 members.
constexpr size_t kRecordSize = 508;

// Clears the filler bits of the name words so records can be compared.
Bytes Unfilled(Bytes b) {
    // The second byte of each word is cleared whole, bit 15 included, so a test that cares about
    // that bit must look at the unmasked record. The size check lets shorter buffers pass through.
    for (size_t k = 0; k < 12 && kNameWords + 4 * k + 1 < b.size(); ++k) b[kNameWords + 4 * k + 1] = 0;
    return b;
}

// The template values: virtual, type 260, id 255, "Controller  ", access on page 1 register 29,
// level block on page 0x100.
GrpCtrlDeviceData Template() {
    const CVscpInfo nv(2, 0, 4);
    const CGlobalInfo ng(1, 1, 1, 2, 0, 0);
    const CBaseName name(&nv, &ng, "Controller  ", 12);
    const CVscpInfo av(1, 29, 1);
    const CGlobalInfo ag(1, 1, 1, 13, 3, 0);
    const CBaseData access(&av, &ag, 0);
    const CGlobalInfo lg(1, 1, 1, 1, 0, 0);
    const CGraphInfo lgi(0, 256, 0, 0);
    const CVscpInfo v0(0x100, 0, 1), v1(0x100, 1, 1), v2(0x100, 2, 1), v3(0x100, 3, 1);
    const CGlobalInfo g0(1, 1, 0, 2, 150, 0), g1(1, 1, 1, 2, 180, 0), g2(1, 1, 1, 1, 1, 0), g3(1, 1, 1, 2, 1, 0);
    const CBaseData gain(&v0, &g0, 150), level(&v1, &g1, 150), mute(&v2, &g2, 0), pol(&v3, &g3, 0);
    const CLevel lvl(&lg, &lgi, &gain, &level, &mute, &pol);
    const int32_t members[32] = {};
    // These limits and the graph below are deliberately not zero, so that a test can tell whether
    // the constructor took them over.
    const CGlobalInfo limits(1, 1, 1, 2, 0, 0);
    const CGraphInfo graph(0, 256, 0, 0);
    return GrpCtrlDeviceData(&limits, &graph, 1, 260, 255, &name, &access, 0, &lvl, 0, -1, members);
}

// The record of Template() after: virtual byte 0, id 261, access 2, locked, level 120, muted,
// flag 1, preset 5 recalled (4), groups 1 and 32 driven.
Bytes ChangedRecord() {
    // Only the first and last of the 32 words are set, which catches a loop that starts late or
    // stops early.
    Bytes members;
    for (int n = 0; n < 32; ++n) {
        Bytes w = LE32(n == 0 || n == 31 ? 1 : 0);
        members.insert(members.end(), w.begin(), w.end());
    }
    // The record is put together by hand in stream order and not through Save, so Save and Load
    // are each checked against an independent layout. The blocks inside keep their own virtual
    // flag at 1 although the leading byte is 0.
    return Cat({
        Bytes{0}, LE32(260), LE32(261),
        NameRecord("Stage left  "),
        PresetParam(Vscp(1, 29, 1), Global(1, 1, 1, 13, 3, 0), 2),
        Bytes{1},
        Global(1, 1, 1, 1, 0, 0), Graph(256),
        PresetParam(Vscp(0x100, 0, 1), Global(1, 1, 0, 2, 150, 0), 150),
        PresetParam(Vscp(0x100, 1, 1), Global(1, 1, 1, 2, 180, 0), 120),
        PresetParam(Vscp(0x100, 2, 1), Global(1, 1, 1, 1, 1, 0), 1),
        PresetParam(Vscp(0x100, 3, 1), Global(1, 1, 1, 2, 1, 0), 0),
        Bytes{1}, LE32(4), members,
    });
}

Bytes Saved(const GrpCtrlDeviceData& d) {
    wxMemoryOutputStream os;
    d.Save(os);
    return StreamBytes(os);
}

// The object counterpart of ChangedRecord(): the two must be changed together. The virtual field
// is assigned directly because SetVirtual(false) would also clear the flags in the name, access
// and level blocks, and the saved bytes would no longer match.
GrpCtrlDeviceData Changed() {
    GrpCtrlDeviceData d = Template();
    d.isVirtual = 0;  // the blocks' own flags stay as the template has them
    d.id = 261;
    d.name.SetText("Stage left  ");
    d.accessLevel.value = 2;
    d.lock = 1;
    d.level.level.value = 120;
    d.level.mute.value = 1;
    d.flag = 1;
    d.recalledPreset = 4;
    d.members[0] = 1;
    d.members[31] = 1;
    return d;
}

}  // namespace

TEST(GrpCtrlData, DefaultsAndIdentity) {
    GrpCtrlDeviceData d;
    EXPECT_TRUE(d.IsVirtual());
    EXPECT_EQ(d.GetType(), 260);
    EXPECT_EQ(d.GetId(), 255);
    EXPECT_EQ(d.recalledPreset, -1);
    EXPECT_EQ(d.flag, 0);
    for (int32_t m : d.members) EXPECT_EQ(m, 0);
    EXPECT_FALSE(d.SupportsLock());
    EXPECT_FALSE(d.IsLocked());
    EXPECT_FALSE(d.IsFirmwareSupported());

    GrpCtrlDeviceData t = Template();
    EXPECT_EQ(t.GetDeviceName(), "Controller  ");
    t.SetId(263);
    // Any number is accepted as a type; 999 is stored as given.
    t.SetType(999);
    t.SetAccessLevel(2);
    t.lock = 1;
    EXPECT_EQ(t.GetId(), 263);
    EXPECT_EQ(t.GetType(), 999);
    EXPECT_EQ(t.GetAccessLevel(), 2);
    EXPECT_EQ(t.accessLevel.value, 2);
    EXPECT_TRUE(t.IsLocked());
    t.SetLocked(false);  // not the controller's: the node never sends a lock to it
    EXPECT_TRUE(t.IsLocked());
}

// The stored index counts from zero and the text from one, so index 4 reads "5". The default of -1
// means no preset was recalled.
TEST(GrpCtrlData, RecalledPresetText) {
    GrpCtrlDeviceData d;
    EXPECT_EQ(d.GetRecalledPresetText(), "N.A.");
    d.recalledPreset = 0;
    EXPECT_EQ(d.GetRecalledPresetText(), "1");
    d.recalledPreset = 4;
    EXPECT_EQ(d.GetRecalledPresetText(), "5");
}

// The template starts with these flags at 1, so clearing and then setting them shows that the call
// passes both values down to the nested blocks.
TEST(GrpCtrlData, SetVirtualReachesNameAccessAndLevel) {
    GrpCtrlDeviceData d = Template();
    d.SetVirtual(false);
    EXPECT_FALSE(d.IsVirtual());
    EXPECT_EQ(d.name.global.isVirtual, 0);
    EXPECT_EQ(d.accessLevel.global.isVirtual, 0);
    EXPECT_EQ(d.level.global.isVirtual, 0);
    EXPECT_EQ(d.level.level.global.isVirtual, 0);
    EXPECT_EQ(d.level.mute.global.isVirtual, 0);
    d.SetVirtual(true);
    EXPECT_EQ(d.level.level.global.isVirtual, 1);
    EXPECT_EQ(d.name.global.isVirtual, 1);
}

TEST(GrpCtrlData, CopiesTakeEverythingButLimitsAndGraph) {
    GrpCtrlDeviceData src = Changed();
    // Both fields would be 0 in the source anyway, so they are given other values first; otherwise
    // the zeros in the copy would prove nothing.
    src.global.level = 7;
    src.graph.channel = 99;
    const GrpCtrlDeviceData copy(src);
    EXPECT_EQ(copy.global.level, 0);
    EXPECT_EQ(copy.graph.channel, 0);
    // The device's own limits and graph are not part of the saved record, so the bytes agree even
    // though those two fields differ between source and copy.
    EXPECT_EQ(Unfilled(Saved(copy)), Unfilled(Saved(src)));
    // The full constructor ignores its limits and graph arguments too.
    EXPECT_EQ(Template().global.level, 0);
    EXPECT_EQ(Template().graph.channel, 0);
}

TEST(GrpCtrlData, SaveWritesTheRecordFieldByField) {
    const Bytes got = Saved(Changed());
    const Bytes want = ChangedRecord();
    // The handmade record is checked first, so a mistake in the helpers shows up before Save is
    // blamed.
    ASSERT_EQ(want.size(), kRecordSize);
    ASSERT_EQ(got.size(), kRecordSize);
    EXPECT_EQ(Hex(Unfilled(got)), Hex(Unfilled(want)));
    // The filler never reaches the character byte or the upper half of a name word.
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(got[kNameWords + 4 * k], want[kNameWords + 4 * k]);
        EXPECT_EQ(got[kNameWords + 4 * k + 2], 0);
        EXPECT_EQ(got[kNameWords + 4 * k + 3], 0);
        // Bit 15 must stay clear, and this can only be seen here because Unfilled() wipes the
        // whole byte.
        EXPECT_EQ(got[kNameWords + 4 * k + 1] & 0x80, 0);
    }
}

TEST(GrpCtrlData, LoadReadsEveryFieldAndRoundTrips) {
    const Bytes rec = ChangedRecord();
    GrpCtrlDeviceData d = Template();
    wxMemoryInputStream is(rec.data(), rec.size());
    ASSERT_EQ(d.Load(is, 0x010DBB11, 20303), 0);
    // Load must stop exactly at the end of the record, or whatever follows it in a stream would be
    // read from the wrong place.
    EXPECT_EQ(is.TellI(), wxFileOffset(kRecordSize));
    EXPECT_FALSE(d.IsVirtual());
    EXPECT_EQ(d.GetType(), 260);
    EXPECT_EQ(d.GetId(), 261);
    EXPECT_EQ(d.GetDeviceName(), "Stage left  ");
    EXPECT_EQ(d.GetAccessLevel(), 2);
    EXPECT_TRUE(d.IsLocked());
    EXPECT_EQ(d.level.level.value, 120);
    EXPECT_EQ(d.level.mute.value, 1);
    EXPECT_EQ(d.flag, 1);
    EXPECT_EQ(d.recalledPreset, 4);
    EXPECT_EQ(d.members[0], 1);
    EXPECT_EQ(d.members[1], 0);
    EXPECT_EQ(d.members[31], 1);
    EXPECT_EQ(Hex(Unfilled(Saved(d))), Hex(Unfilled(rec)));
}

TEST(GrpCtrlData, ShortRecordIsRefusedAndChangesNothing) {
    const Bytes rec = ChangedRecord();
    // Cuts inside each field: virtual, type, id, name, access, lock, level, flag, preset, members.
    const size_t cuts[] = {0, 1, 5, 9, 60, 103, 104, 150, 151, 152, 300, 374, 375, 378, 379, 400, 507};
    for (size_t cut : cuts) {
        // A new object for each cut keeps one failure from spoiling the next comparison.
        GrpCtrlDeviceData d = Template();
        const Bytes before = Unfilled(Saved(d));
        wxMemoryInputStream is(rec.data(), cut);
        EXPECT_NE(d.Load(is, 0x010DBB11, 20303), 0) << cut;
        EXPECT_EQ(Hex(Unfilled(Saved(d))), Hex(before)) << cut;
        wxMemoryInputStream is2(rec.data(), cut);
        // The index is 1 because index 0 keeps the object as it is even when loading succeeds,
        // which would make the check below meaningless.
        EXPECT_NE(d.LoadPreset(is2, 1, 0x010DBB11, 20303), 0) << cut;
        EXPECT_EQ(Hex(Unfilled(Saved(d))), Hex(before)) << cut;
    }
}

TEST(GrpCtrlData, LoadPresetWithIndexZeroConsumesTheRecordAndKeepsEverything) {
    // The extra byte after the record shows that reading ends at 508 and does not simply run to
    // the end of the stream.
    const Bytes rec = Cat({ChangedRecord(), Bytes{0xEE}});
    GrpCtrlDeviceData d = Template();
    const Bytes before = Unfilled(Saved(d));
    wxMemoryInputStream is(rec.data(), rec.size());
    EXPECT_EQ(d.LoadPreset(is, 0, 0x010DBB11, 20303), 0);
    EXPECT_EQ(is.TellI(), wxFileOffset(kRecordSize));
    EXPECT_EQ(Hex(Unfilled(Saved(d))), Hex(before));
}

TEST(GrpCtrlData, LoadPresetTakesNameLevelPresetAndMembersOnly) {
    // Every index other than 0 is expected to act alike, negative ones included.
    for (int index : {1, -1, 7}) {
        const Bytes rec = ChangedRecord();
        GrpCtrlDeviceData d = Template();
        // 262 is neither the template's 255 nor the record's 261, so the check below can tell a
        // kept id from a loaded or reset one.
        d.id = 262;
        wxMemoryInputStream is(rec.data(), rec.size());
        ASSERT_EQ(d.LoadPreset(is, index, 0x010CAA11, -1), 0) << index;
        // taken over
        EXPECT_EQ(d.GetDeviceName(), "Stage left  ");
        EXPECT_EQ(d.level.level.value, 120);
        EXPECT_EQ(d.level.mute.value, 1);
        EXPECT_EQ(d.recalledPreset, 4);
        EXPECT_EQ(d.members[31], 1);
        // kept
        EXPECT_TRUE(d.IsVirtual());
        EXPECT_EQ(d.GetType(), 260);
        EXPECT_EQ(d.GetId(), 262);
        // The record carries access level 2, a set lock and flag 1, so the zeros here and below
        // can only be the object's own values.
        EXPECT_EQ(d.GetAccessLevel(), 0);
        EXPECT_FALSE(d.IsLocked());
        EXPECT_EQ(d.flag, 0);
    }
}
