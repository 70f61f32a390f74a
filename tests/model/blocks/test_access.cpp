// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/access.h"
#include "model/blocks/basedata.h"
#include "model/files/options.h"

// Checks how the option settings and a parameter's rule record decide whether its control is shown
// and whether it can be edited. The device access level counts only while advanced mode is off,
// and the advanced level only while it is on. Further tests cover a missing record, the
// factory-level check, the unrestricted range and the preset kinds that may be edited.
TEST(ControlAccess, Table) {
    struct Case {
        uint8_t advanced;
        int32_t advancedLevel, accessLevel;
        uint8_t show, edit;
        int32_t level;
        bool shown, editable;
    };
    // With advanced mode off, editing needs both bytes set and a parameter level no higher than
    // the access level: level 2 passes at access 2 and fails at access 1. A hidden parameter is
    // then not editable either, whereas at advanced levels 0 and 1 it can be hidden and still
    // editable. The thresholds are inclusive, so 5 passes at level 1 and 9 does not.
    const Case cases[] = {
        // advanced mode off: the device access level decides
        {0, 3, 2, 1, 1, 2, true, true},
        {0, 3, 1, 1, 1, 2, true, false},
        {0, 0, 5, 1, 1, 2, true, true},
        {0, 0, 9, 0, 1, 0, false, false},
        {0, 0, 9, 1, 0, 0, true, false},
        {0, 0, 0, 1, 1, -1, true, true},
        {0, 0, -5, 1, 1, 0, true, false},
        // level 0: the bytes alone
        {1, 0, 0, 1, 0, 0, true, false},
        {1, 0, 0, 0, 1, 13, false, true},
        {1, 0, 0, 1, 1, 13, true, true},
        // level 1: threshold 5, edit byte ignored
        {1, 1, 13, 1, 1, 9, true, false},
        {1, 1, 0, 1, 1, 5, true, true},
        {1, 1, 0, 1, 0, 1, true, true},
        {1, 1, 0, 0, 1, 1, false, true},
        // level 2: always shown, threshold 9
        {1, 2, 0, 0, 0, 9, true, true},
        {1, 2, 13, 1, 1, 13, true, false},
        // level 3: everything
        {1, 3, 0, 0, 0, 13, true, true},
        // unknown levels hide everything
        {1, 4, 13, 1, 1, 0, false, false},
        {1, -1, 13, 1, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        COptions o;
        o.advanced = c.advanced;
        o.advancedLevel = c.advancedLevel;
        const CGlobalInfo info(1, c.show, c.edit, c.level, 0, 0);
        // Both results start as the opposite of what is expected, so a call that leaves one of
        // them unwritten fails the case.
        bool shown = !c.shown, editable = !c.editable;
        GetControlAccess(shown, editable, o, c.accessLevel, &info);
        const std::string at = "adv " + std::to_string(c.advanced) + "/" + std::to_string(c.advancedLevel) +
                               " access " + std::to_string(c.accessLevel) + " show " + std::to_string(c.show) +
                               " edit " + std::to_string(c.edit) + " level " + std::to_string(c.level);
        EXPECT_EQ(shown, c.shown) << at;
        EXPECT_EQ(editable, c.editable) << at;
    }
}

TEST(ControlAccess, MissingRecordGivesNeither) {
    COptions o;
    o.advanced = 1;
    o.advancedLevel = 3;
    // Starting from true shows that a null record makes the call write false to both, even at the
    // level that otherwise opens everything.
    bool shown = true, editable = true;
    GetControlAccess(shown, editable, o, 13, nullptr);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(editable);
}

TEST(ControlAccess, FactoryLevel) {
    // Only levels 2 and 3 with advanced mode on count. Level 4 does not, so the check is not a
    // plain "2 or more".
    const struct { uint8_t adv; int32_t level; bool factory; } cases[] = {
        {1, 2, true}, {1, 3, true}, {1, 1, false}, {1, 0, false}, {1, 4, false}, {0, 2, false}, {0, 3, false}};
    for (const auto& c : cases) {
        COptions o;
        o.advanced = c.adv;
        o.advancedLevel = c.level;
        EXPECT_EQ(IsFactoryLevelOrAbove(o), c.factory) << int(c.adv) << "/" << c.level;
    }
}

TEST(ControlAccess, UnrestrictedRangeAndEditablePresetKinds) {
    COptions o;
    o.advanced = 1;
    o.advancedLevel = 3;
    EXPECT_FALSE(HasUnrestrictedRange(o));
    // Kinds 3, 11 and 12 are editable without any options. The other kinds tried here need options
    // that are passed in and stand at a factory level: kind 9 passes at level 2 and fails at 1 and
    // 4.
    const struct { int32_t kind; uint8_t adv; int32_t level; bool withOptions, editable; } cases[] = {
        {3, 0, 0, false, true},   {11, 0, 0, false, true},  {12, 0, 0, false, true},
        {9, 0, 0, false, false},  {0, 0, 0, false, false},  {-3, 0, 0, false, false},
        {9, 1, 2, true, true},    {9, 1, 3, true, true},    {0, 1, 3, true, true},
        {9, 1, 1, true, false},   {9, 1, 4, true, false},   {9, 0, 3, true, false},
        {9, 1, 3, false, false},  // a factory level does not count unless the options are given
        {12, 0, 0, true, true},
    };
    for (const auto& c : cases) {
        COptions opt;
        opt.advanced = c.adv;
        opt.advancedLevel = c.level;
        EXPECT_EQ(IsEditablePresetKind(c.kind, c.withOptions ? &opt : nullptr), c.editable)
            << c.kind << " " << int(c.adv) << "/" << c.level << " " << c.withOptions;
    }
}
