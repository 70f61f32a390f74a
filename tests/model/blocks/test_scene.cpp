// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "model/blocks/scene.h"
#include "model/files/binstream.h"
#include "tests/model/blocks/blocktest.h"

namespace {

// Checks a schedule block, its four scenes and their sixteen entries in two forms: the packed
// image, where fields share 32-bit words with bits that must survive, and the saved file, which
// holds whole parameters. Many tests take a block from TemplateSchedule, change a few values, pack
// or save it, and read the result into a second block. Entry sets the seven values of one entry
// without applying limits, so a test can pass numbers wider than a field. Clock values and limits
// are in the file but not in the image, and an entry's index is in neither.
CSingleScene Entry(int day, int hour, int minute, int channel, int parameter, int value, int enable) {
    CSingleScene e;
    e.day.value = day;
    e.hour.value = hour;
    e.minute.value = minute;
    e.channel.value = channel;
    e.parameter.value = parameter;
    e.value.value = value;
    e.enable.value = enable;
    return e;
}

// The schedule as the processor templates build it, limits included: the manager's
// switch allows 0..8 and the selected program only 0..1 although there are four.
CAse TemplateSchedule() {
    CGlobalInfo g(1, 1, 1, 3, 0, 0);
    CGraphInfo gi(0, 257, 0, 0);
    const CBaseData on = Param(0xFA0D, 0, 1, 0, 0, 8, 3);
    const CBaseData sel = Param(0xFA0D, 1, 1, 0, 0, 1, 3);
    const CBaseData clock = Param(0xFA0D, 1, 1, 0, 0, 8, 3);
    CSingleScene entries[16];
    // Only the day gets template rules here. The indexes are all still 0; the numbering 0 to 15
    // comes from the copies made on the way into the CAse.
    for (auto& e : entries) e.day = Param(0xFA0D, 0, 1, 0, 0, 8, 3);
    CVscpInfo nameAt(0, 0, 4);
    CGlobalInfo nameRules(1, 1, 1, 3, 0, 0);
    const CBaseName name(&nameAt, &nameRules, "Program     ", 12);
    CScene scenes[4];
    for (int s = 0; s < 4; ++s) {
        // Scene 0 has a program limit of 4 where the other three have 8.
        const CBaseData prog = Param(0xFA0D, 0, 1, s, 0, s == 0 ? 4 : 8, 3);
        const CBaseData act = Param(0xFA0D, 0, 1, s == 0 ? 1 : 0, 0, 1, 3);
        scenes[s] = CScene(&g, &gi, &name, &prog, &act, entries);
    }
    // Everything passed by pointer is a local that ends with this function, so the block has to
    // hold copies for the returned value to be usable.
    return CAse(&g, &gi, &on, &sel, &clock, &clock, &clock, &clock, &clock, scenes);
}

}  // namespace

TEST(SceneEntryPack, DocumentedWords) {
    uint32_t w[2] = {0, 0};
    Entry(7, 23, 59, 255, 255, 255, 1).PackWords(w);
    // 7 | 23<<3 gives 0xBF, 59<<8 adds 0x3B00, and channel and parameter at 255 fill bits 14 to
    // 29.
    EXPECT_EQ(w[0], 0x3FFFFBBFu);
    EXPECT_EQ(w[1], 0x000001FFu);

    CSingleScene u;
    u.UnpackWords(w);
    EXPECT_EQ(u.day.value, 7);
    EXPECT_EQ(u.hour.value, 23);
    EXPECT_EQ(u.minute.value, 59);
    EXPECT_EQ(u.channel.value, 255);
    EXPECT_EQ(u.parameter.value, 255);
    EXPECT_EQ(u.value.value, 255);
    EXPECT_EQ(u.enable.value, 1);
}

TEST(SceneEntryPack, WideValuesLoseHighBitsForeignBitsStay) {
    uint32_t w[2] = {0xC0000000u, 0xFFFFFC00u};
    // Each nonzero argument is one past its field's largest number. Hour 32 needs a sixth bit
    // where the field has five; unmasked, 32<<3 would set bit 8, the lowest bit of the minute.
    Entry(8, 32, 64, 256, 0, 256, 4).PackWords(w);
    EXPECT_EQ(w[0], 0xC0000000u);  // every field's bits cleared, bits 30-31 kept
    EXPECT_EQ(w[1], 0xFFFFFC00u);

    uint32_t z[2] = {0, 0};
    // Small, different values show each field's shift. Enable 2 lands on bit 9, so the field is
    // two bits wide and not a single flag.
    Entry(1, 2, 3, 4, 5, 6, 2).PackWords(z);
    EXPECT_EQ(z[0], 1u | (2u << 3) | (3u << 8) | (4u << 14) | (5u << 22));
    EXPECT_EQ(z[1], 6u | (2u << 8));
}

TEST(ScenePack, ImageLayoutKeepsUnownedBytes) {
    CAse a = TemplateSchedule();
    CScene& s = a.scenes[1];
    s.program.value = 3;
    s.active.value = 1;
    // The last entry starts at 52 + 15*8 = 172 and ends exactly at byte 180, the end of the image.
    s.entries[15] = Entry(7, 23, 59, 255, 255, 255, 1);
    uint8_t img[180];
    // With a nonzero fill, a gap byte that packing cleared or overwrote would show.
    std::fill(img, img + 180, 0xAA);
    s.PackWords(img);
    EXPECT_EQ(Hex(Bytes(img, img + 12)), "50 72 6F 67 72 61 6D 20 20 20 20 20");  // "Program     "
    EXPECT_EQ(Bytes(img + 12, img + 48), Bytes(36, 0xAA));
    EXPECT_EQ(Hex(Bytes(img + 48, img + 52)), "A3 AA AA AA");  // program 3, active bit 5
    // entry 15: the fields over 0xAAAAAAAA words; bits 30-31 and 10-31 keep the buffer's
    EXPECT_EQ(Hex(Bytes(img + 172, img + 180)), "BF FB FF BF FF A9 AA AA");
    // entry 0 is all zero: only its fields cleared
    EXPECT_EQ(Hex(Bytes(img + 52, img + 60)), "00 00 00 80 00 A8 AA AA");
}

TEST(ScenePack, UnpackTakesNameFlagsAndEntriesIgnoresGap) {
    uint8_t img[180] = {};
    const char name[] = "Evening show";
    // Twelve characters fill the name field completely, so the terminating zero is not copied.
    std::copy(name, name + 12, img);
    std::fill(img + 12, img + 48, 0x77);
    zbin::SetWordAt(img + 48, 0xFFFFFFC5u);  // program 5, active 0
    // Entry 3 sits at 52 + 3*8 = 76. Its neighbours stay zero, so a wrong stride would show in
    // entry 2.
    zbin::SetWordAt(img + 52 + 8 * 3, 0x3FFFFBBFu);
    zbin::SetWordAt(img + 56 + 8 * 3, 0x000001FFu);

    CScene s;
    // Starts at 1 so that the 0 read below can only come from the image.
    s.active.value = 1;
    s.UnpackWords(img);
    EXPECT_EQ(s.GetName(), "Evening show");
    EXPECT_EQ(s.program.value, 5);
    EXPECT_EQ(s.active.value, 0);
    EXPECT_EQ(s.entries[3].minute.value, 59);
    EXPECT_EQ(s.entries[3].enable.value, 1);
    EXPECT_EQ(s.entries[2].minute.value, 0);
}

TEST(SchedulePack, ManagerWordAndScenePositions) {
    CAse a = TemplateSchedule();
    a.on.value = 1;
    a.selectedScene.value = 3;
    a.hour.value = 13;  // the clock is not packed
    a.scenes[2].program.value = 9;
    // One manager word and four scene images: 4 + 4*180 = 724.
    uint8_t img[724];
    std::fill(img, img + 724, 0);
    zbin::SetWordAt(img, 0xFFFFFFF0u);
    a.PackWords(img);
    // The switch is bit 0 and the selection starts at bit 1: 1 | 3<<1 = 7, with bits 4 to 31 kept.
    EXPECT_EQ(zbin::WordAt(img), 0xFFFFFFF7u);
    // Scene 2 starts after the manager word and two scenes of 180 bytes.
    EXPECT_EQ(img[4 + 360], 'P');
    EXPECT_EQ(zbin::WordAt(img + 4 + 360 + 48), 9u);

    CAse u = TemplateSchedule();
    u.hour.value = 13;
    u.UnpackWords(img);
    EXPECT_EQ(u.on.value, 1);
    EXPECT_EQ(u.selectedScene.value, 3);  // beyond the template maximum of 1: kept
    EXPECT_EQ(u.scenes[2].program.value, 9);
    EXPECT_EQ(u.hour.value, 13);
}

TEST(SceneCopy, AssignNumbersEntriesEntryCopyKeepsIndex) {
    CSingleScene zeros[16];
    // The five template pointers may be null; the entry array is the only source given.
    CScene built(nullptr, nullptr, nullptr, nullptr, nullptr, zeros);
    for (const auto& e : built.entries) EXPECT_EQ(e.index, 0);  // the template constructor keeps the array's

    // Copying a scene numbers its entries by position, whatever indexes the source held.
    CScene copy(built);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(copy.entries[i].index, i);

    CSingleScene e = Entry(1, 2, 3, 4, 5, 6, 1);
    // A lone entry has no position to be numbered by, so its copy must carry the index along.
    e.index = 9;
    CSingleScene ec(e);
    EXPECT_EQ(ec.index, 9);

    const CAse a = TemplateSchedule();
    for (const auto& s : a.scenes) EXPECT_EQ(s.entries[15].index, 15);
}

TEST(SceneFile, SizesAndRoundTrip) {
    // A head of 35 bytes and seven parameters of 47: 35 + 329 = 364.
    EXPECT_EQ(Saved(CSingleScene()).size(), 364u);
    // Head 35, name 95, two parameters 94 and sixteen entries 5824.
    EXPECT_EQ(Saved(CScene()).size(), 6048u);
    // Head 35, seven parameters 329 and four scenes of 6048.
    EXPECT_EQ(Saved(CAse()).size(), 24556u);

    CAse a = TemplateSchedule();
    a.on.value = 1;
    a.selectedScene.value = 2;
    a.year.value = 126;
    a.scenes[3].name.SetName("Late night");
    a.scenes[3].entries[7] = Entry(6, 22, 30, 3, 4, 200, 1);
    const Bytes b = Saved(a);
    EXPECT_EQ(b.size(), 24556u);

    CAse back = TemplateSchedule();
    ASSERT_TRUE(LoadFrom(back, b));
    EXPECT_EQ(back.on.value, 1);
    EXPECT_EQ(back.selectedScene.value, 2);
    EXPECT_EQ(back.year.value, 126);
    // SetName pads the ten characters with blanks to the full twelve.
    EXPECT_EQ(back.scenes[3].GetName(), "Late night  ");
    EXPECT_EQ(back.scenes[3].entries[7].value.value, 200);
    EXPECT_EQ(back.scenes[3].entries[7].hour.value, 22);
    EXPECT_EQ(back.scenes[3].entries[7].index, 7);
}

TEST(SceneFile, EntryBytesAreHeadThenSevenParameters) {
    CSingleScene e = Entry(1, 2, 3, 4, 5, 6, 1);
    e.index = 5;  // not filed
    // A graph unlike the default shows that the head is written from the entry's own data.
    e.graph = CGraphInfo(0, 257, 2, 0);
    EXPECT_EQ(Hex(Saved(e)), Hex(Cat({HeadBytes(e.global, e.graph), ParamBytes(e.day), ParamBytes(e.hour),
                                      ParamBytes(e.minute), ParamBytes(e.channel), ParamBytes(e.parameter),
                                      ParamBytes(e.value), ParamBytes(e.enable)})));
}

// The templates give the selected program a maximum of 1 and the switch 8; a file that
// selects program 3 must not come back as 1.
TEST(SceneFile, LoadNeverClampsToTemplateLimits) {
    CAse src;
    src.selectedScene.value = 3;
    src.on.value = 1;
    src.scenes[1].program.value = 3;
    src.scenes[1].active.value = 1;
    src.scenes[0].entries[0].day.value = 7;

    // The target has tighter limits than some values in the file, so clamping on load would change
    // the selection from 3 to 1.
    CAse to = TemplateSchedule();
    ASSERT_TRUE(LoadFrom(to, Saved(src)));
    EXPECT_EQ(to.selectedScene.value, 3);
    EXPECT_EQ(to.selectedScene.global.max, 1);  // the template's limit stays as data
    EXPECT_EQ(to.on.global.max, 8);
    EXPECT_EQ(to.scenes[1].program.value, 3);
    EXPECT_EQ(to.scenes[0].entries[0].day.value, 7);
}

TEST(SceneFile, BadFilesRefusedAndBlockUnchanged) {
    CAse a = TemplateSchedule();
    a.scenes[2].entries[4].minute.value = 45;
    const Bytes b = Saved(a);

    CAse keep = TemplateSchedule();
    // Only the very last byte is missing, so nearly everything can be read before the load fails.
    // The minute must still be 0, which means values read so far may not reach the block early.
    EXPECT_FALSE(LoadFrom(keep, Bytes(b.begin(), b.end() - 1)));
    EXPECT_EQ(keep.scenes[2].entries[4].minute.value, 0);

    // Name length of scene 0 beyond twelve characters.
    Bytes bad = b;
    // Skips the manager's head and seven parameters, then scene 0's head and the first 91 bytes of
    // its name record: 35 + 329 + 35 + 91 = 490. The length is the record's last four bytes, low
    // byte first.
    const size_t lengthAt = 35 + 7 * 47 + 35 + 91;
    ASSERT_EQ(Hex(Bytes(bad.begin() + lengthAt, bad.begin() + lengthAt + 4)), "0C 00 00 00");
    bad[lengthAt] = 13;
    // A name unlike the file's shows whether the refused load touched it.
    keep.scenes[0].name.SetName("Kept");
    EXPECT_FALSE(LoadFrom(keep, bad));
    EXPECT_EQ(keep.scenes[2].entries[4].minute.value, 0);
    EXPECT_EQ(keep.scenes[0].GetName(), "Kept        ");
    EXPECT_EQ(keep.scenes[0].name.length, 12);
}

// A name shorter than twelve in the file replaces every character of the one loaded over.
TEST(SceneFile, ShortNameFromFileLeavesNoStaleCharacters) {
    CVscpInfo at(0, 0, 4);
    const CBaseName shortName(&at, nullptr, "Eve  ", 5);
    CAse src = TemplateSchedule();
    src.scenes[1].name = shortName;
    src.scenes[1].name.text[7] = 0xE9;  // characters past the length still belong to the file
    const Bytes file = Saved(src);

    CAse a = TemplateSchedule();
    // Twelve characters fill the whole text, so copying just the five from the file would leave
    // "program" behind them.
    a.scenes[1].name.SetName("Long program");
    ASSERT_TRUE(LoadFrom(a, file));
    EXPECT_EQ(a.scenes[1].name.length, 5);
    EXPECT_EQ(0, std::memcmp(a.scenes[1].name.text, src.scenes[1].name.text, 12));

    // The same check for a scene loaded on its own, not as part of a schedule.
    CScene s = TemplateSchedule().scenes[0];
    s.name.SetName("Long program");
    ASSERT_TRUE(LoadFrom(s, Saved(src.scenes[1])));
    EXPECT_EQ(0, std::memcmp(s.name.text, src.scenes[1].name.text, 12));
}

TEST(SceneCopy, SetVirtualReachesNameAndEntries) {
    CAse a = TemplateSchedule();
    // The flag is stored separately in each block, name and parameter, so the call has to pass
    // down through all levels; the last scene and last entry show that the loops reach their ends.
    a.SetVirtual(0);
    EXPECT_EQ(a.global.isVirtual, 0);
    EXPECT_EQ(a.year.global.isVirtual, 0);
    EXPECT_EQ(a.scenes[3].global.isVirtual, 0);
    EXPECT_EQ(a.scenes[3].name.global.isVirtual, 0);
    EXPECT_EQ(a.scenes[3].active.global.isVirtual, 0);
    EXPECT_EQ(a.scenes[3].entries[15].enable.global.isVirtual, 0);
    EXPECT_EQ(a.scenes[3].entries[15].global.isVirtual, 0);
}
