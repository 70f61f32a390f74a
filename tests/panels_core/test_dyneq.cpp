// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "panels/core/dyneqcore.h"
#include "tests/panels_core/eq_rig.h"
#include "tests/support/fake_panel_env.h"

using namespace panelcore;
using Writes = std::vector<std::string>;

TEST(DynEqTexts, ThresholdBandwidthAndTimePresets) {
    // A step is 0.2 dB and step 0 is -23 dB, so 120 gives -23 + 24 = +1.0 dB. Parsing does the
    // reverse without a clamp: -30 dB comes out as step -35, and keeping it in range is left to
    // the row.
    EXPECT_EQ(ThresholdText(120), "+1.0 dB");
    EXPECT_EQ(ThresholdText(0), "-23.0 dB");
    EXPECT_EQ(ThresholdText(220), "+21.0 dB");
    const struct { const char* typed; bool ok; int32_t step; } thresholds[] = {
        {"0 dB", true, 115}, {"+21", true, 220}, {"-30dB", true, -35}, {"dB", false, 0}, {"inf", false, 0},
    };
    for (const auto& c : thresholds) {
        int32_t step = -99;
        EXPECT_EQ(ParseThreshold(c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }

    // Type 0 follows the mode argument, 1 for octaves and 0 for Q. Types 1 and 2 show the fixed
    // 2.35 (Q) at step 19 in either mode, and type 1 refuses that same text when typed.
    EXPECT_EQ(DynBandwidthText(0, 1, 19), "1.00 oct");
    EXPECT_EQ(DynBandwidthText(0, 0, 19), "1.41 (Q)");
    EXPECT_EQ(DynBandwidthText(1, 0, 19), "2.35 (Q)");
    EXPECT_EQ(DynBandwidthText(2, 1, 19), "2.35 (Q)");
    EXPECT_EQ(DynBandwidthText(3, 0, 19), "") << "a type with no name";
    int32_t step = -99;
    EXPECT_TRUE(ParseDynBandwidth("1.00", 0, 1, step));
    EXPECT_EQ(step, 19);
    EXPECT_TRUE(ParseDynBandwidth("1.41", 0, 0, step));
    EXPECT_EQ(step, 19);
    EXPECT_FALSE(ParseDynBandwidth("2.35", 1, 0, step));
    EXPECT_FALSE(ParseDynBandwidth("0", 0, 0, step));

    // An attack value maps to the first preset whose time is not below it. Preset 3 stands for 19,
    // so 19 still gives 3 while 20 moves on to 4. Negative values fall to preset 0, and preset
    // numbers outside the list give time 0.
    const struct { int32_t attack; int preset; } presets[] = {
        {-5, 0}, {0, 0}, {1, 1}, {3, 1}, {5, 2}, {7, 2}, {19, 3}, {20, 4}, {39, 4}, {79, 5}, {80, 6}, {99, 6},
    };
    for (const auto& c : presets) EXPECT_EQ(TimePresetFromAttack(c.attack), c.preset) << c.attack;
    EXPECT_EQ(TimeOfPreset(3), 19);
    EXPECT_EQ(TimeOfPreset(7), 0);
    EXPECT_EQ(TimeOfPreset(-1), 0);
    EXPECT_TRUE(DynFlagsOfType(0).bandwidth);
    EXPECT_FALSE(DynFlagsOfType(1).bandwidth);
    EXPECT_TRUE(DynFlagsOfType(3).type) << "a real type stays choosable";
}

// A row bound to one band, with its sends recorded as "register=value". The log is declared before
// the row because the row is built from the log's send function, and the band is a member so that
// the row's pointer to it stays valid for the whole test.
class DynRow : public ::testing::Test {
protected:
    FakePanelEnv env;
    rig::SendLog log;
    CDynEq band = rig::MakeDynBand(0, 1, 0, 120, 5, 50);  // registers 17..26
    DynEqRow row{log.Fn()};
    void SetUp() override { row.Bind(&band); }
};

TEST_F(DynRow, EditsClampAndSendInOrder) {
    // The preset comes from the attack of 5 alone; the release of 50 matches no part of it.
    EXPECT_EQ(row.Preset(), 2);
    EXPECT_EQ(row.Commit(DynField::Gain, "-20", 0), "GAIN");
    EXPECT_EQ(row.Text(DynField::Gain, 0), "-15.0 dB");
    EXPECT_EQ(row.Commit(DynField::Threshold, "0 dB", 0), "THRESH");
    // The text is refused, so the keyword is returned but the log gets no entry for it.
    EXPECT_EQ(row.Commit(DynField::Frequency, "1 kHz", 0), "FREQ");
    // The row works on steps it has loaded, so a change made directly to the record needs a Reload
    // before the next edit. The step up from 210 then stays at 210 and is sent again.
    band.frequency.value = 210;
    row.Reload();
    EXPECT_EQ(row.Stepped(DynField::Frequency, +1), "FREQ");
    EXPECT_EQ(row.Commit(DynField::Bandwidth, "-200000000 oct", 1), "BAND") << "the narrowest";
    EXPECT_EQ(row.ChooseType(1), "TYPE");
    EXPECT_EQ(row.Commit(DynField::Bandwidth, "1.0", 1), "BAND") << "a shelf takes no typed width";
    EXPECT_EQ(row.ChooseTime(3), "TIME");
    EXPECT_EQ(row.SetInverse(1), "INV");
    EXPECT_EQ(row.SetSide(3), "SIDE");
    EXPECT_EQ(row.SetOn(false), "BYPASS");
    // Gain -20 dB stops at step 1, which is -15.0 dB, and side 3 becomes 1. Choosing a type sends
    // the type first and then default gain 76 and bandwidth 19; a time preset writes the same 19
    // to attack and release.
    EXPECT_EQ(log.writes, (Writes{"18=1", "23=115", "20=210", "19=0", "17=1", "18=76", "19=19", "21=19", "22=19", "25=1",
                                  "24=1", "26=0"}));
}

TEST_F(DynRow, DragsFollowTheFlagsAndTheType) {
    // A frequency drag carries Hz, so 1000 becomes step 120. A gain drag carries dB relative to
    // the present gain: 3 dB is 15 steps, from 76 to 91. A shape drag counts bandwidth steps,
    // depends on the gain drag flag, and does nothing for type 1.
    const struct { int32_t type; const char* keyword; long value; bool freqDrag, gainDrag; const char* posted; Writes writes; } cases[] = {
        {0, "FREQ", 1000, true, false, "FREQ", {"20=120"}},
        {0, "FREQ", -1, true, true, "", {}},
        {0, "GAIN", 3, false, true, "GAIN", {"18=91"}},
        {0, "GAIN", 3, true, false, "", {}},
        {0, "BANDSHAPE", -3, true, true, "BAND", {"19=16"}},
        {1, "BANDSHAPE", 2, true, true, "", {}},
        {0, "BANDSHAPE", 2, true, false, "", {}},
    };
    for (const auto& c : cases) {
        // A drag changes the band, so every case starts from a new one.
        band = rig::MakeDynBand(0, 1, c.type, 100);
        row.Bind(&band);
        log.writes.clear();
        EXPECT_EQ(row.Drag(c.keyword, c.value, c.freqDrag, c.gainDrag), c.posted) << c.type << " " << c.keyword;
        EXPECT_EQ(log.writes, c.writes) << c.type << " " << c.keyword;
    }
}

TEST_F(DynRow, CopiesFromAndToOtherBands) {
    CDynEq source = rig::MakeDynBand(1, 1, 5, 230, 120, 7, 250);
    source.inverse.value = 4;
    EXPECT_EQ(row.CopyBandFrom(source), "SETDEFAULT");
    // Values outside the target's limits are clamped on the way: frequency 230 to 210, threshold
    // 250 to 220, type 5 to 2, attack 120 to 99, inverse 4 to 1. Attack and release are taken over
    // separately here, and the on state goes last.
    EXPECT_EQ(log.writes, (Writes{"20=210", "18=76", "19=19", "23=220", "17=2", "21=99", "22=7", "25=1", "24=0",
                                  "26=1"}));

    band = rig::MakeDynBand(0, 1, 1, 100, 5, 50, 90);
    row.Bind(&band);
    // TIME sends the preset's time, not the stored pair: attack 5 is preset 2, so both registers
    // get 7. ATK and REL send the raw 5 and 50. SETDEFAULT uses the preset's time as well, unlike
    // CopyBandFrom.
    const struct { const char* keyword; bool copies; Writes writes; } cases[] = {
        {"TIME", true, {"21=7", "22=7"}},
        {"ATK", true, {"21=5"}},
        {"REL", true, {"22=50"}},
        {"TYPE", true, {"17=1"}},  // no reset of gain and bandwidth on the target
        {"THRESH", true, {"23=90"}},
        {"SETDEFAULT", true, {"20=100", "18=76", "19=19", "17=1", "23=90", "25=0", "24=0", "21=7", "22=7", "26=1"}},
        {"SETFOCUS", false, {}},
        {"unknown", false, {}},
    };
    for (const auto& c : cases) {
        CDynEq target = rig::MakeDynBand(1, 1);
        log.writes.clear();
        EXPECT_EQ(row.CopyParameterTo(target, c.keyword), c.copies) << c.keyword;
        EXPECT_EQ(log.writes, c.writes) << c.keyword;
    }
}
