// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <climits>
#include <set>
#include "model/node/devicetypes.h"

namespace {

// SetUp runs before each TEST_F, so a test picked alone through a filter still finds a filled
// table and does not depend on the order of the others.
class DeviceTypeTableTest : public ::testing::Test {
protected:
    // The application fills the table once at start; filling again with the same source
    // changes nothing, so every test may do it.
    void SetUp() override { DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount); }
};

TEST_F(DeviceTypeTableTest, OnlyTheSlotsOfKnownCodesAreFilled) {
    std::set<int> filled;
    for (int c = 0; c <= 9; ++c) filled.insert(c);
    for (int c = 32; c <= 43; ++c) filled.insert(c);
    for (int c : {56, 64, 65, 66, 70, 71, 72, 260}) filled.insert(c);
    // The three lists give 10 + 12 + 8 codes. A set swallows a code listed twice, so the size is
    // checked before the set is trusted to describe the slots.
    ASSERT_EQ(filled.size(), 30u);
    for (int i = 0; i < DeviceTypeTable::kSlots; ++i) {
        SCOPED_TRACE(i);
        if (filled.count(i)) {
            EXPECT_FALSE(DeviceTypeTable::GetName(i).empty());
            // A filled slot sits at the index equal to its own code, so looking up type i must
            // give i back.
            EXPECT_EQ(DeviceTypeTable::IndexOfType(i), i);
        } else {
            EXPECT_TRUE(DeviceTypeTable::GetName(i).empty());
            EXPECT_FALSE(DeviceTypeTable::IsEnabled(i));
        }
    }
}

TEST_F(DeviceTypeTableTest, Lookups) {
    // Empty slots hold type 0 too, so type 0 has to resolve to slot 0 and not to one of them.
    EXPECT_EQ(DeviceTypeTable::IndexOfType(0), 0);
    // 20 lies within the slots but belongs to no known code; -1 and 600 lie outside them. All give
    // the same -1.
    EXPECT_EQ(DeviceTypeTable::IndexOfType(20), -1);
    EXPECT_EQ(DeviceTypeTable::IndexOfType(-1), -1);
    EXPECT_EQ(DeviceTypeTable::IndexOfType(600), -1);
    EXPECT_EQ(DeviceTypeTable::IndexOfType(260), 260);

    struct NameCase { const char* name; int type; };
    // The result is the type stored in the matching slot, not the slot's index: the empty name
    // matches slot 10 yet gives 0. Only -1 means that nothing matched.
    const NameCase names[] = {
        {"NotUsed", 5},  // first of three
        {"", 0},         // the first empty slot (10) holds type 0
        {"Group Control", 260},
        {"WM6.2", 71},
        {"FENK-W01", 56},
        {"VORN-P04", 7},
        {"wm6.2", -1},  // case counts
        {"TQ510 ", -1},  // blanks count
        {"Nobody", -1},
    };
    for (const NameCase& c : names) EXPECT_EQ(DeviceTypeTable::FindTypeByName(c.name), c.type) << c.name;

    EXPECT_EQ(DeviceTypeTable::GetName(260), "Group Control");
    EXPECT_EQ(DeviceTypeTable::GetName(70), "WM5.1");
    EXPECT_EQ(DeviceTypeTable::GetName(42), "FENK-M02");
    EXPECT_EQ(DeviceTypeTable::GetName(20), "");
    for (int bad : {-1, 512, INT_MIN, INT_MAX}) EXPECT_EQ(DeviceTypeTable::GetName(bad), "") << bad;
}

TEST_F(DeviceTypeTableTest, EnabledFlags) {
    struct Case { int index; bool enabled; };
    // Having a name does not imply being enabled: 42 and 260 are named in the table but disabled.
    // Indices outside the slots read as disabled.
    const Case cases[] = {{0, true},   {5, false},  {6, false},  {9, true},   {41, true},
                          {42, false}, {43, false}, {56, false}, {64, true},  {65, true},
                          {66, false}, {70, true},  {72, true},  {260, false}, {-1, false},
                          {512, false}};
    for (const Case& c : cases) EXPECT_EQ(DeviceTypeTable::IsEnabled(c.index), c.enabled) << c.index;
    EXPECT_EQ(DeviceTypeTable::FirstEnabledType(), 0);
}

TEST_F(DeviceTypeTableTest, FillDropsCodesOutsideTheSlots) {
    // The entries are enabled and named, so their codes alone can be the reason they are dropped.
    // The table is static and outlives the test; a valid code here could change what later tests
    // find.
    const DeviceTypeEntry outside[] = {{512, true, "Too High"}, {-1, true, "Negative"}, {100000, true, "Far"}};
    DeviceTypeTable::Fill(outside, 3);
    EXPECT_EQ(DeviceTypeTable::FindTypeByName("Too High"), -1);
    EXPECT_EQ(DeviceTypeTable::FindTypeByName("Negative"), -1);
    EXPECT_EQ(DeviceTypeTable::FindTypeByName("Far"), -1);
    EXPECT_EQ(DeviceTypeTable::IndexOfType(512), -1);
}

}  // namespace
