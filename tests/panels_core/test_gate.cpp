// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/dynblocks.h"
#include "panels/core/gatecore.h"
#include "tests/panels_core/eq_rig.h"
#include "tests/support/fake_panel_env.h"

using namespace panelcore;
using Writes = std::vector<std::string>;

using rig::MakeGate;

// Checks the gate's conversions between steps and texts on their own, then a bound GateCore whose
// writes a log records as index=value strings. GateText and ParseGate must undo each other over
// the full range of every field. Commit takes typed text and Stepped moves by steps; both end in
// the same log, and a release left below ten times the attack is raised within the same call.
TEST(GateTexts, ShownAndTyped) {
    EXPECT_EQ(GateText(GateField::Threshold, 0), "-60.0dBu");
    EXPECT_EQ(GateText(GateField::Threshold, 80), "+20.0dBu");
    EXPECT_EQ(GateText(GateField::Attack, 99), "100ms");
    EXPECT_EQ(GateText(GateField::Attack, 0), "  1ms");
    EXPECT_EQ(GateText(GateField::Release, 10), "0.20s");
    EXPECT_EQ(GateText(GateField::Release, 48), "4.00s");
    EXPECT_EQ(GateText(GateField::Release, 4), "0.05s");
    EXPECT_EQ(GateText(GateField::Range, 80), "+0.0dB");
    // A space before the number is accepted, one before the unit is not. ParseGate does not clamp:
    // 30 gives step 90, ten beyond the threshold's 80. From step 10, 0.20 s, the release counts
    // 0.10 s per step, and 0.15 goes up to step 10.
    const struct { GateField f; const char* typed; bool ok; int32_t step; } cases[] = {
        {GateField::Threshold, "-10dBu", true, 50}, {GateField::Threshold, "-10", true, 50},
        {GateField::Threshold, "-10 dBu", false, 0}, {GateField::Threshold, " -10", true, 50},
        {GateField::Threshold, "30", true, 90},     {GateField::Release, "0.15", true, 10},
        {GateField::Release, "0.05", true, 4},      {GateField::Release, "0.20s", true, 10},
        {GateField::Release, "4.00s", true, 48},    {GateField::Attack, "100ms", true, 99},
        {GateField::Range, "-80dB", true, 0},       {GateField::Range, "nan", false, 0},
        {GateField::Range, "", false, 0},           {GateField::Attack, "1 0", false, 0},
    };
    for (const auto& c : cases) {
        int32_t step = -99;
        EXPECT_EQ(ParseGate(c.f, c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }
    // Every shown text reads back to its step.
    for (GateField f : {GateField::Threshold, GateField::Attack, GateField::Release, GateField::Range})
        for (int32_t s = GateFullRange(f).min; s <= GateFullRange(f).max; ++s) {
            int32_t back = -1;
            EXPECT_TRUE(ParseGate(f, GateText(f, s), back)) << GateText(f, s);
            EXPECT_EQ(back, s) << GateText(f, s);
        }
}

TEST(Gate, ReleaseStaysTenTimesTheAttack) {
    FakePanelEnv env;
    rig::SendLog log;
    CNoise gate = MakeGate(0, 5);
    GateCore core(log.Fn());
    core.Bind(&gate);
    // Commit clamps what the parser leaves open, so 30 dBu is sent as 80 and still counts as
    // accepted.
    EXPECT_TRUE(core.Commit(GateField::Threshold, "30"));
    EXPECT_EQ(core.Step(GateField::Threshold), 80);
    EXPECT_FALSE(core.Commit(GateField::Threshold, "-10 dBu"));
    EXPECT_TRUE(core.Commit(GateField::Attack, "1ms"));  // 1 ms: the release never moves
    EXPECT_TRUE(core.Stepped(GateField::Attack, +1));     // 2 ms: 0.02 s is the least release
    EXPECT_EQ(log.writes, (Writes{"2=80", "0=0", "0=1"}));

    log.writes.clear();
    // 100 ms asks for 1.00 s of release: 0.20 s at step 10 plus eight steps of 0.10 s is step 18.
    EXPECT_TRUE(core.Commit(GateField::Attack, "100"));
    EXPECT_EQ(log.writes, (Writes{"0=99", "1=18"}));
    log.writes.clear();
    // Step 17 is 0.90 s, too short for 100 ms, but it is sent before the correction follows.
    EXPECT_TRUE(core.Stepped(GateField::Release, -1));
    EXPECT_EQ(log.writes, (Writes{"1=17", "1=18"})) << "raised back at once";
    EXPECT_EQ(GateText(GateField::Release, core.Step(GateField::Release)), "1.00s");
    log.writes.clear();
    core.SetOn(true);
    EXPECT_TRUE(core.Commit(GateField::Range, "-80dB"));
    EXPECT_EQ(log.writes, (Writes{"4=1", "3=0"}));
}
