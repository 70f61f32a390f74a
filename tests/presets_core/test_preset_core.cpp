// SPDX-License-Identifier: MIT
// The preset kinds, the preset bar's lines and rights, the recall and store lists, and what a
// recall or a store does to a loudspeaker's data.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/nodefactory.h"
#include "presets/core/preset_core.h"

using namespace presetcore;

namespace {

// The advanced flag is held as 1 or 0 and counts apart from advancedLevel, so a case can give
// level 3 with the flag off. The lock level falls back to 3 for cases that don't turn on it.
COptions PresetAccess(bool advanced, int advancedLevel, int lockLevel = 3) {
    COptions o;
    o.advanced = advanced ? 1 : 0;
    o.advancedLevel = advancedLevel;
    o.lockLevel = lockLevel;
    return o;
}

// Traits written out by hand, so the Vorn tests can put the Kab rules to the same book that
// VornTraits() is put to. A difference in the result then comes from the family's rules and not
// from other data.
FamilyTraits Kab() { return {Family::Kab, 280, 300, 3, false}; }

// A type-3 unit's data as a real node gets it, with a table to list: factory locations first.
class VornBookTest : public ::testing::Test {
protected:
    std::unique_ptr<CVornDeviceData> data;
    std::unique_ptr<PresetBook> book;

    void SetUp() override {
        // The rows must be registered before CreateData is asked for type 3. The cast yields null
        // for data of another family, and the assertion stops the set-up before anything is
        // written through it.
        RegisterLoudspeakerNodeRows();
        data.reset(dynamic_cast<CVornDeviceData*>(NodeFactory::CreateData(3, false)));
        ASSERT_TRUE(data);
        data->SetVirtual(false);
        // Two factory locations and four user ones make the six entries filled below: locations 0
        // and 1 are factory, 2 to 5 user.
        data->presets.factoryCount = 2;
        data->presets.userCount = 4;
        // SetNameBytes gets a pointer and no length, so each literal is padded with blanks to the
        // full twelve bytes of a name.
        const char* names[] = {"FACTORY A   ", "FACTORY B   ", "SHOW        ", "SPEECH      ", "            ", "BAND        "};
        // At lock level 1 only state 2 brings a user location's name into the recall list. BAND
        // with state 1 is listed there by its number alone, just as SHOW with state 0 is.
        const int states[] = {2, 2, 0, 2, 0, 1};
        for (int n = 0; n < 6; ++n) {
            CSinglePrst* e = data->presets.Entry(n);
            e->SetNameBytes(reinterpret_cast<const uint8_t*>(names[n]));
            e->protection = states[n];
            // The kind table gives kind 13 the letter U, yet these two locations are expected to
            // list as F on a Vorn. Their letter therefore can't come from KindOf alone.
            e->type = n < 2 ? 13 : 3;
        }
        // The book works on the fixture's own data: tests change one and read the other. It is
        // declared after the data, so it is destroyed first.
        book = NewVornBook(*data);
        ASSERT_TRUE(book);
    }
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    // Joins location and text, as in "3:Preset  4-U-SPEECH", so that one comparison checks the
    // order, the location behind each row and its text, which counts from 1.
    static std::vector<std::string> Texts(const std::vector<Row>& rows) {
        std::vector<std::string> t;
        for (const Row& r : rows) t.push_back(std::to_string(r.location) + ":" + r.text.ToStdString());
        return t;
    }
};

TEST(PresetKinds, LettersChoiceItemsAndStoreRulesFollowTheKindTable) {
    // Kind 13 is where the families part: it has no choice item on a Kab (-1) and item 2 on a
    // Vorn. Codes 7 and 0 stand for kinds without an entry of their own: letter U, no item, not
    // editable, but accepted for storing and stored unchanged. Of the others, 10 is stored as 9,
    // and 11 and 12 as 3.
    struct {
        int code;
        const char* letter;
        int kabItem, vornItem;
        bool editable, accepted;
        int stored;
    } cases[] = {
        {3, "U", 4, 4, true, true, 3},     {9, "P", 3, 3, false, true, 9},   {10, "F", 2, 2, false, false, 9},
        {11, "D", 1, 1, true, false, 3},   {12, "F", 0, 0, true, false, 3},  {13, "U", -1, 2, false, false, 13},
        {7, "U", -1, -1, false, true, 7},  {0, "U", -1, -1, false, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(KindOf(c.code).letter, c.letter) << c.code;
        EXPECT_EQ(ChoiceItemOfKind(c.code, false), c.kabItem) << c.code;
        EXPECT_EQ(ChoiceItemOfKind(c.code, true), c.vornItem) << c.code;
        EXPECT_EQ(KindOf(c.code).editable, c.editable) << c.code;
        EXPECT_EQ(KindOf(c.code).storeAccepted, c.accepted) << c.code;
        EXPECT_EQ(StoredKind(c.code), c.stored) << c.code;
    }
    // Position in these arrays is the position in the choice. The way back isn't an exact inverse:
    // a Vorn's kind 13 shows item 2, but item 2 read back gives kind 10.
    const char* items[] = {"FO", "D ", "F ", "P ", "U "};
    const int kinds[] = {12, 11, 10, 9, 3};
    // The bound comes from kKindChoiceItems while both arrays hold five entries, so a further item
    // needs an entry in each.
    for (int i = 0; i < kKindChoiceItems; ++i) {
        EXPECT_STREQ(KindChoiceItem(i), items[i]);
        EXPECT_EQ(KindOfChoiceItem(i), kinds[i]);
    }
    // Positions just outside the list at both ends give -1, which is no kind; -1 is also what a wx
    // choice reports with nothing selected.
    EXPECT_EQ(KindOfChoiceItem(-1), -1);
    EXPECT_EQ(KindOfChoiceItem(5), -1);
}

// The arguments are virtual, online, answering and boot mode, and the first that decides wins:
// virtual before all else, then offline, then boot mode, then not answering. A unit in boot mode
// that has gone offline thus reads OFFLINE.
TEST(PresetBarLines, ConnectionAndLinkTexts) {
    EXPECT_EQ(ConnectionText(true, true), "Virtual device");
    EXPECT_EQ(ConnectionText(false, true), "Connection Status: ONLINE");
    EXPECT_EQ(ConnectionText(false, false), "Connection Status: OFFLINE");
    EXPECT_EQ(ConnectionText(false, true, false), "Connection Status: NOT ANSWERING");
    // A unit whose loader runs, as its frame and the tree show it, whether it beats or not.
    EXPECT_EQ(ConnectionText(false, true, true, true), "Connection Status: BOOT MODE");
    EXPECT_EQ(ConnectionText(false, true, false, true), "Connection Status: BOOT MODE");
    EXPECT_EQ(ConnectionText(false, false, true, true), "Connection Status: OFFLINE");
    EXPECT_EQ(ConnectionText(true, true, true, true), "Virtual device");
    EXPECT_EQ(LinkText(false, 0), "Link Not Active,  Not Assigned Group");
    EXPECT_EQ(LinkText(true, 2), "Link Active,  Group 2");
    EXPECT_EQ(LinkText(true, 32), "Link Active,  Group 32");
}

TEST(PresetBarRights, RecallNeedsLevelOneStoreLevelTwoAndVirtualDevicesNeither) {
    // Advanced mode by itself gives recall and store, even with access 0. The kind choice needs
    // advanced mode and level 3 together: level 3 with the flag off gives nothing. A virtual node
    // loses recall and store but keeps the kind choice.
    struct {
        bool advanced;
        int advancedLevel, access;
        bool virtualNode, recall, store, kind;
    } cases[] = {
        {false, 0, 0, false, false, false, false}, {false, 0, 1, false, true, false, false},
        {false, 0, 2, false, true, true, false},   {false, 3, 3, false, true, true, false},
        {true, 0, 0, false, true, true, false},    {true, 2, 0, false, true, true, false},
        {true, 3, 0, false, true, true, true},     {true, 3, 3, true, false, false, true},
        {false, 0, 3, true, false, false, false},
    };
    for (const auto& c : cases) {
        const presetcore::Rights r = PageRights(PresetAccess(c.advanced, c.advancedLevel), c.access, c.virtualNode);
        EXPECT_EQ(r.recall, c.recall) << c.advanced << c.advancedLevel << c.access << c.virtualNode;
        EXPECT_EQ(r.store, c.store) << c.advanced << c.advancedLevel << c.access << c.virtualNode;
        EXPECT_EQ(r.kindChoice, c.kind) << c.advanced << c.advancedLevel << c.access << c.virtualNode;
    }
}

TEST(PresetRules, RecallAndStoreStates) {
    // One ground is enough for a recall: the first argument true, a state of 2, or a third
    // argument of 2. With none of these, states 0 and 1 are refused.
    EXPECT_TRUE(MayRecall(true, 0, 0));
    EXPECT_TRUE(MayRecall(false, 2, 0));
    EXPECT_TRUE(MayRecall(false, 1, 2));
    EXPECT_FALSE(MayRecall(false, 1, 1));
    EXPECT_FALSE(MayRecall(false, 0, 0));
    // States 1 and 2 are both stored as 2. State 0 becomes 2 just for the kinds 9, 10 and 12 and
    // stays 0 for 3, 11 and 13. A state outside 0 to 2, such as 3 or -1, ends as 0 even with kind
    // 9.
    struct { int state, kind, stored; } cases[] = {
        {1, 3, 2}, {2, 3, 2}, {0, 9, 2}, {0, 10, 2}, {0, 12, 2}, {0, 3, 0}, {0, 11, 0}, {0, 13, 0}, {3, 9, 0}, {-1, 9, 0}};
    for (auto c : cases) EXPECT_EQ(StoredState(c.state, c.kind), c.stored) << c.state << "/" << c.kind;
}

TEST(PresetRules, NamesKeepTheLowByteOfTwelveCharactersPaddedWithBlanks) {
    struct { wxString in; const char* out; } cases[] = {
        {"ABC", "ABC         "}, {"TWELVE CHARS", "TWELVE CHARS"}, {"THIRTEEN CHRS", "THIRTEEN CHR"},
        {wxString::FromUTF8("\xC3\xA9t\xC4\x81"), "\xE9t\x01         "}, {"", "            "}};
    for (const auto& c : cases) {
        // The twelve bytes carry no terminating zero, so both strings are built with an explicit
        // length. Of each character the low byte is kept: U+00E9 gives E9, and U+0101 gives 01,
        // which is no longer a letter.
        uint8_t out[12];
        NameBytes(c.in, out);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 12), std::string(c.out, 12)) << c.in;
    }
}

TEST_F(VornBookTest, RecallListDependsOnLockLevelAndVirtualNode) {
    // Lock level 1: locations never stored show their number only.
    EXPECT_EQ(Texts(RecallRows(VornTraits(), *book, false, 1)),
              (std::vector<std::string>{"0:Preset  1-F-FACTORY A", "1:Preset  2-F-FACTORY B", "2:Preset  3",
                                        "3:Preset  4-U-SPEECH", "4:Preset  5", "5:Preset  6"}));
    // Lock level 2 lifts the limit to stored locations: SHOW has state 0 and now lists with its
    // name.
    EXPECT_EQ(Texts(RecallRows(VornTraits(), *book, false, 2))[2], "2:Preset  3-U-SHOW");
    // A virtual unit lists its factory locations, and only from lock level 2.
    EXPECT_TRUE(RecallRows(VornTraits(), *book, true, 1).empty());
    EXPECT_EQ(Texts(RecallRows(VornTraits(), *book, true, 2)),
              (std::vector<std::string>{"0:Preset  1-F-FACTORY A", "1:Preset  2-F-FACTORY B"}));
    // Kab and Tq list the factory kinds of a virtual device.
    data->presets.Entry(4)->type = 11;
    // Under Kab's rule the kind decides and not the place in the table. Location 4 was just given
    // kind 11 and is the one row, while locations 0 and 1 with kind 13 drop out. It is listed even
    // at lock level 0, unlike on a virtual Vorn.
    const std::vector<Row> kab = RecallRows(Kab(), *book, true, 0);
    ASSERT_EQ(kab.size(), 1u);
    EXPECT_EQ(kab[0].location, 4);
    // Once rows are left out, a row number and a location differ: location 4 sits in row 0, and
    // location 0 has no row, hence -1.
    EXPECT_EQ(RowOfLocation(kab, 4), 0);
    EXPECT_EQ(RowOfLocation(kab, 0), -1);
    // The store list keeps all six locations, factory ones included; turning those down is left to
    // StoreRefused.
    EXPECT_EQ(StoreRows(*book).size(), 6u);
}

TEST_F(VornBookTest, RecallMakesTheLocationCurrentWithItsNameStateAndKind) {
    TakeRecalledLocation(*book, 3);
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 3);
    // The user flag follows from the factory count of 2: location 3 lies past it and gives 1,
    // while location 1 further down gives 0.
    EXPECT_EQ(data->config.Value(CVornconfig::kUserPreset), 1);
    EXPECT_EQ(data->presets.GetCurrentPresetIndex(), 3);
    EXPECT_EQ(data->GetPresetState(), 2);
    EXPECT_EQ(data->GetPresetType(), 3);
    // The status line counts from 1, right-aligned in two places, so location 3 reads " 4". The
    // place after the letter is a blank here and holds a '*' while the preset's state is 1. The
    // name's trailing blanks are dropped.
    EXPECT_EQ(book->StatusText(), " 4-U -SPEECH");
    // The two configuration registers that say it.
    EXPECT_EQ(CVornconfig::kRegisters[CVornconfig::kPresetLocation], 45);
    EXPECT_EQ(CVornconfig::kRegisters[CVornconfig::kUserPreset], 47);
    TakeRecalledLocation(*book, 1);
    EXPECT_EQ(data->config.Value(CVornconfig::kUserPreset), 0);
    EXPECT_EQ(book->StatusText(), " 2-F -FACTORY B");
    // A location outside the table changes nothing.
    TakeRecalledLocation(*book, 40);
    // The table ends at location 5, so the recall of 40 is ignored and the location recalled
    // before it, 1, stays current.
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 1);
}

TEST_F(VornBookTest, StoreTakesTheNameAndMapsStateAndKind) {
    // A Vorn refuses by location: 1 is below the factory count, 2 is the first user location.
    // Kab's rule below looks at the kind, where 13 is not accepted and 3 is.
    EXPECT_TRUE(StoreRefused(VornTraits(), *book, 1));
    EXPECT_FALSE(StoreRefused(VornTraits(), *book, 2));
    // Kab and Tq refuse by the location's kind instead.
    EXPECT_TRUE(StoreRefused(Kab(), *book, 0));
    EXPECT_FALSE(StoreRefused(Kab(), *book, 2));

    // The current preset's state and kind are what gets stored, mapped on the way: state 1 becomes
    // 2 and kind 10 becomes 9. The entry at location 4, which had state 0 and kind 3, must
    // therefore end with 2 and 9.
    data->SetPresetState(1);
    data->SetPresetType(10);
    EXPECT_EQ(book->StatusText().Find('*'), 4);
    uint8_t name[12];
    ASSERT_TRUE(TakeStoredLocation(*book, 4, "ABC", name));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name), 12), "ABC         ");
    EXPECT_EQ(std::memcmp(data->presets.Entry(4)->name, "ABC         ", 12), 0);
    EXPECT_EQ(data->presets.Entry(4)->protection, 2);
    EXPECT_EQ(data->presets.Entry(4)->type, 9);
    // The live data take the mapped kind too, so the bar and the table agree after a store.
    EXPECT_EQ(data->GetPresetType(), 9);
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 4);
    // Kind 9 has the letter P in the kind table, but a Vorn's user location still reads U. The '*'
    // has gone because the state is now 2.
    EXPECT_EQ(book->StatusText(), " 5-U -ABC");
    EXPECT_EQ(book->CurrentName(), "ABC");

    // An empty name stores nothing.
    EXPECT_FALSE(TakeStoredLocation(*book, 5, "", name));
    EXPECT_EQ(data->config.Value(CVornconfig::kPresetLocation), 4);
    EXPECT_EQ(std::memcmp(data->presets.Entry(5)->name, "BAND        ", 12), 0);
}

TEST(PresetBook, OtherFamiliesHaveNoLoudspeakerBook) {
    class Other : public CDeviceData {} other;
    EXPECT_EQ(NewVornBook(other), nullptr);
}

TEST(TqBook, ListsAndRecallsOverTheProcessorsTable) {
    RegisterProcessorNodeRows();
    std::unique_ptr<CTqDeviceData> data(dynamic_cast<CTqDeviceData*>(NodeFactory::CreateData(65, false)));
    ASSERT_TRUE(data);
    EXPECT_NE(NewTqBook(*data), nullptr);
    // Data of the wrong family give a null book instead of a failed cast further on, so a caller
    // has to test the result before using it.
    CVornDeviceData other;
    EXPECT_EQ(NewTqBook(other), nullptr);
    EXPECT_EQ(TqTraits().family, Family::Tq);
    EXPECT_EQ(TqTraits().listWidth, 280);
    // The store dialog: 320 x 300, the loudspeakers' 320 x 350.
    EXPECT_EQ(TqTraits().storeHeight, 300);
    EXPECT_EQ(KabTraits().storeHeight, 300);
    EXPECT_EQ(VornTraits().storeHeight, 350);

    data->SetVirtual(false);
    // A table of 80 locations with one name far down at 71 shows that neither the list nor the
    // recall stops at the smaller tables of the other families.
    data->presets.factoryCount = 2;
    data->presets.userCount = 78;
    for (int n = 0; n < 80; ++n) {
        CSinglePrst* e = data->presets.Entry(n);
        e->SetNameBytes(reinterpret_cast<const uint8_t*>(n == 71 ? "LATE SET    " : "            "));
        e->protection = n == 71 ? 2 : 0;
        e->type = n < 2 ? 10 : 3;
    }
    std::unique_ptr<PresetBook> book = NewTqBook(*data);
    const std::vector<Row> rows = RecallRows(TqTraits(), *book, false, 1);
    ASSERT_EQ(rows.size(), 80u);
    // The processor's rows keep the name's padding blanks, unlike a Vorn's rows and unlike the
    // status line checked below.
    EXPECT_EQ(rows[71].text, "Preset 72-U-LATE SET    ");
    EXPECT_EQ(rows[3].text, "Preset  4");
    // A virtual processor lists the factory kinds only.
    EXPECT_EQ(RecallRows(TqTraits(), *book, true, 3).size(), 2u);

    // The location lives in configuration register 45, beyond one byte's worth of bits there.
    TakeRecalledLocation(*book, 71);
    EXPECT_EQ(CTqconfig::kRegisters[CTqconfig::kPresetLocation], 45);
    EXPECT_EQ(data->config.Value(CTqconfig::kPresetLocation), 71);
    EXPECT_EQ(book->CurrentLocation(), 71);
    EXPECT_EQ(data->presets.GetCurrentPresetIndex(), 71);
    EXPECT_EQ(data->GetPresetState(), 2);
    EXPECT_EQ(data->GetPresetType(), 3);
    EXPECT_EQ(book->StatusText(), "72-U -LATE SET");
    NodeFactory::ClearRegistrations();
}

TEST(KabBook, ListsAndRecallsOverTheAmplifiersTable) {
    RegisterAmplifierNodeRows();
    std::unique_ptr<CKabdspDeviceData> data(dynamic_cast<CKabdspDeviceData*>(NodeFactory::CreateData(72, false)));
    ASSERT_TRUE(data);
    CTqDeviceData other;
    EXPECT_EQ(NewKabBook(other), nullptr);
    EXPECT_EQ(KabTraits().family, Family::Kab);
    EXPECT_EQ(KabTraits().listWidth, 280);

    data->SetVirtual(false);
    CSinglePrst* e = data->presets.Entry(9);
    e->SetNameBytes(reinterpret_cast<const uint8_t*>("HALL        "));
    e->type = 3;
    std::unique_ptr<PresetBook> book = NewKabBook(*data);
    ASSERT_TRUE(book);
    const std::vector<Row> rows = RecallRows(KabTraits(), *book, false, 2);
    ASSERT_EQ(rows.size(), 17u);
    // The expected text comes from the data's own entry text, which ties the list to that method;
    // the status line at the end is compared with GetPresetStatusText in the same way.
    EXPECT_EQ(rows[9].text, "Preset " + data->GetPresetEntryText(9));

    TakeRecalledLocation(*book, 9);
    EXPECT_EQ(CKabdspconfig::kRegisters[CKabdspconfig::kPresetLocation], 45);
    EXPECT_EQ(data->config.Value(CKabdspconfig::kPresetLocation), 9);
    EXPECT_EQ(data->presets.GetCurrentPresetIndex(), 9);
    EXPECT_EQ(book->CurrentName(), "HALL");
    EXPECT_EQ(book->StatusText(), data->GetPresetStatusText());
    NodeFactory::ClearRegistrations();
}

}  // namespace
