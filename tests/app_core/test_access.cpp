// SPDX-License-Identifier: MIT
// The user lock and advanced mode without windows: the lock state machine through set, level
// changes, password change and removal; how typed passwords and codes compare; what follows
// the advanced-mode question; what the "Secure Lock" page shows for each state; and the preset
// protection mapping.
#include <gtest/gtest.h>
#include "app/core/access.h"
#include "model/files/options.h"

using namespace zaccess;

namespace {

COptions Unlocked() { return COptions::BuiltInDefaults(); }

wxString Blanks() { return wxString(' ', 12); }

}  // namespace

TEST(LockStateMachine, SetChangeLevelsChangePasswordAndRemove) {
    COptions o = Unlocked();
    ASSERT_EQ(o.lock, 0);
    ASSERT_EQ(o.lockLevel, 3);

    // Any entry sets the lock: level 2, the entry padded as password.
    EXPECT_EQ(ApplyLockEntry(o, "stage"), LockChange::Set);
    EXPECT_EQ(o.lock, 1);
    EXPECT_EQ(o.lockLevel, 2);
    EXPECT_EQ(o.GetPassword(0), "stage       ");
    EXPECT_EQ(PropagationKind(false, true), 1);

    // Level changes need the password, typed with or without the padding.
    EXPECT_FALSE(LevelChangeAccepted(o, "stag"));
    EXPECT_FALSE(LevelChangeAccepted(o, "Stage"));
    EXPECT_TRUE(LevelChangeAccepted(o, "stage"));
    EXPECT_TRUE(LevelChangeAccepted(o, "stage       "));

    // Changing the password: the old one first; flag and level stay.
    EXPECT_FALSE(ChangeUserPassword(o, "wrong", "other"));
    EXPECT_EQ(o.GetPassword(0), "stage       ");
    EXPECT_TRUE(ChangeUserPassword(o, "stage", "front-of-house"));
    EXPECT_EQ(o.GetPassword(0), "front-of-hou");   // the field holds twelve characters at most
    EXPECT_EQ(o.lock, 1);
    EXPECT_EQ(o.lockLevel, 2);

    // A wrong entry leaves the lock on and everything as it was.
    const COptions before = o;
    EXPECT_EQ(ApplyLockEntry(o, "stage"), LockChange::Wrong);
    EXPECT_EQ(o.lock, before.lock);
    EXPECT_EQ(o.lockLevel, before.lockLevel);
    EXPECT_EQ(o.GetPassword(0), before.GetPassword(0));

    // The right one removes it: level 3, blank password; told to the devices with kind 0.
    EXPECT_EQ(ApplyLockEntry(o, "front-of-hou"), LockChange::Removed);
    EXPECT_EQ(o.lock, 0);
    EXPECT_EQ(o.lockLevel, 3);
    EXPECT_EQ(o.GetPassword(0), Blanks());
    EXPECT_EQ(PropagationKind(true, false), 0);

    // Without a lock no level change is accepted, not even with the blank password.
    EXPECT_FALSE(LevelChangeAccepted(o, Blanks()));
    EXPECT_FALSE(LevelChangeAccepted(o, ""));
}

TEST(LockStateMachine, AnEmptyNewPasswordBecomesBlanksAndStillOpensTheLock) {
    COptions o = Unlocked();
    EXPECT_EQ(ApplyLockEntry(o, "abc"), LockChange::Set);
    EXPECT_TRUE(ChangeUserPassword(o, "abc", ""));
    EXPECT_EQ(o.GetPassword(0), Blanks());
    EXPECT_TRUE(LevelChangeAccepted(o, ""));
    EXPECT_EQ(ApplyLockEntry(o, ""), LockChange::Removed);
}

TEST(LockStateMachine, PasswordsBeyondAsciiMatchAsStored) {
    COptions o = Unlocked();
    const wxString typed = wxString::FromUTF8("b\xc3\xbchne");   // "bühne": its ü fits a byte
    ASSERT_EQ(ApplyLockEntry(o, typed), LockChange::Set);
    EXPECT_TRUE(LevelChangeAccepted(o, typed));
    EXPECT_FALSE(LevelChangeAccepted(o, "buhne"));
    EXPECT_EQ(StoredForm(typed), o.GetPassword(0));
}

TEST(LockStateMachine, LevelShadowRestoresTheAcceptedLevelOnCancel) {
    LevelShadow shadow(2);
    shadow.Select(0);
    EXPECT_EQ(shadow.Selected(), 0);
    EXPECT_EQ(shadow.Conclude(false), 2);
    EXPECT_EQ(shadow.Selected(), 2);
    shadow.Select(1);
    EXPECT_EQ(shadow.Conclude(true), 1);
    shadow.Select(0);
    EXPECT_EQ(shadow.Conclude(false), 1);
}

TEST(AdvancedMode, TheCodeOfTheOwnLevelExactlyAsTyped) {
    COptions o = Unlocked();
    o.SetPassword(1, "super");
    o.SetPassword(2, "factory-2026");
    const struct { int level; const char* typed; bool opens; } cases[] = {
        {1, "super       ", true},
        {1, "super", false},             // stored with blanks: typed with them
        {1, "factory-2026", false},      // another level's code
        {2, "factory-2026", true},
        {2, "factory-2026 ", false},
        {3, "            ", false},      // a code never set opens nothing
        {0, "super       ", false},
    };
    for (const auto& c : cases) {
        o.advancedLevel = c.level;
        EXPECT_EQ(AdvancedCodeAccepted(o, c.typed), c.opens) << c.level << " '" << c.typed << "'";
    }
}

TEST(AdvancedMode, OnlyYesChangesTheFlag) {
    const struct { IServices::Answer answer; bool online; AdvancedStep step; } cases[] = {
        {IServices::AnswerYes, true, AdvancedStep::Rescan},
        {IServices::AnswerYes, false, AdvancedStep::ClearDevices},
        {IServices::AnswerNo, true, AdvancedStep::Keep},
        {IServices::AnswerNo, false, AdvancedStep::Keep},
        {IServices::AnswerCancel, true, AdvancedStep::Keep},
        {IServices::AnswerCancel, false, AdvancedStep::Keep},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfterAdvancedQuestion(c.answer, c.online), c.step) << int(c.answer) << " " << c.online;
}

TEST(SecurePage, AdvancedBoxBannersAndGraphGroupByLevelAndFlag) {
    const struct {
        int level, flag;
        bool boxShown, boxChecked, asBuilt;
        int banner;
        bool bannerEnabled, graphShown, graphEnabled;
    } cases[] = {
        {0, 0, false, false, false, 0, false, false, false},
        {0, 1, false, false, false, 0, false, false, false},   // the flag alone opens nothing
        {1, 0, true, false, false, 1, false, true, false},
        {1, 1, true, true, false, 1, true, true, true},
        {2, 0, true, false, false, 2, false, true, false},
        {3, 1, true, true, false, 3, true, true, true},
        {4, 1, false, false, true, 0, false, false, false},
        {-1, 1, false, false, true, 0, false, false, false},
    };
    for (const auto& c : cases) {
        COptions o = Unlocked();
        o.advancedLevel = c.level;
        o.advanced = uint8_t(c.flag);
        const AdvancedView v = AdvancedViewOf(o);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " flag " << c.flag);
        EXPECT_EQ(v.boxShown, c.boxShown);
        EXPECT_EQ(v.boxEnabled, c.boxShown);
        EXPECT_EQ(v.boxChecked, c.boxChecked);
        EXPECT_EQ(v.boxAsBuilt, c.asBuilt);
        EXPECT_EQ(v.banner, c.banner);
        EXPECT_EQ(v.bannerEnabled, c.bannerEnabled);
        EXPECT_EQ(GraphGroupShown(o), c.graphShown);
        EXPECT_EQ(GraphGroupEnabled(o), c.graphEnabled);
    }
}

TEST(SecurePage, LockLevelsAsTheRadioBoxAndTheStatusBarShowThem) {
    const struct { int lock, level, item; const char* status; bool described; } cases[] = {
        {1, 0, 0, " Total Lock Mode ", true},
        {1, 1, 1, " Preset Lock Mode ", true},
        {1, 2, 2, " Partial Lock Mode ", true},
        {1, 3, 2, " Full Edit Mode ", true},
        {1, 7, 2, " Advanced Lock Mode ", false},
        {0, 3, 2, " Lock Not Enabled ", true},
        {0, 0, 0, " Lock Not Enabled ", true},
    };
    for (const auto& c : cases) {
        COptions o = Unlocked();
        o.lock = uint8_t(c.lock);
        o.lockLevel = c.level;
        EXPECT_EQ(LockLevelItem(c.level), c.item) << c.level;
        EXPECT_EQ(LockStatusText(o), c.status) << c.lock << " " << c.level;
        EXPECT_EQ(LockLevel(c.level) != nullptr, c.described) << c.level;
    }
    EXPECT_EQ(wxString(LockLevel(3)->description).Find("full edit"), 12);
    EXPECT_EQ(LockLevel(3)->radioItem, nullptr);
}

TEST(PresetProtection, FullEditIsTypeThreeEverythingElseComesBackAsNine) {
    const struct { int type, choice, back; } cases[] = {
        {3, 0, 3}, {9, 1, 9}, {0, 1, 9}, {5, 1, 9}, {10, 1, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProtectionChoiceOf(c.type), c.choice) << c.type;
        EXPECT_EQ(PresetTypeOf(ProtectionChoiceOf(c.type)), c.back) << c.type;
    }
}

TEST(PresetProtection, FactoryKindsComeBackAsThirteenOthersAsUser) {
    const struct { int type, choice, back; } cases[] = {
        {10, 1, 13}, {12, 1, 13}, {13, 1, 13}, {9, 0, 3}, {3, 0, 3}, {11, 0, 3}, {0, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FactoryChoiceOf(c.type), c.choice) << c.type;
        EXPECT_EQ(FactoryTypeOf(FactoryChoiceOf(c.type)), c.back) << c.type;
    }
}
