// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "model/blocks/dynblocks.h"
#include "panels/core/limitercore.h"
#include "tests/panels_core/eq_rig.h"
#include "tests/support/fake_panel_env.h"

using namespace panelcore;
using Writes = std::vector<std::string>;

namespace {

// A loudspeaker compressor block: attack 0, release 1, ratio 2, limiter 3, threshold 4, trim 5.
CComp MakeComp(int32_t attack, int32_t release, int32_t threshold = 220, int32_t limiter = 1, int32_t ratio = 0) {
    const CGlobalInfo g(0, 1, 1, 0, 0, 0);
    const CGraphInfo gi(0, 128, 3, 0);
    // In each parameter the second argument is the index that later shows up in the log, the last
    // one the starting value and the two before it the range, such as 45 to 220 for the threshold.
    const CBaseData a = rig::Param(0x8006, 0, 1, 0, 99, attack), r = rig::Param(0x8006, 1, 1, 0, 99, release),
                    ra = rig::Param(0x8006, 2, 1, 0, 14, ratio), mt = rig::Param(0x8006, 4, 1, 45, 220, threshold),
                    t = rig::Param(0x8006, 5, 1, 0, 45, 45), l = rig::Param(0x8006, 3, 1, 0, 0, limiter),
                    u = rig::Param(0x8006, 6, 1, 0, 0, 0);
    const CVum m;
    // The constructor takes threshold and trim before the limiter switch, so its order is not that
    // of the indices: 0, 1, 2, 4, 5, 3, 6.
    return CComp(&g, &gi, &a, &r, &ra, &mt, &t, &l, &u, &m);
}

}  // namespace

TEST(LimiterTexts, ConversionsAndTexts) {
    EXPECT_EQ(LimText(LimField::Threshold, 190), "-6.0 dB");
    EXPECT_EQ(LimText(LimField::Threshold, 220), "+0.0 dB");
    EXPECT_EQ(LimText(LimField::Threshold, 45), "-35.0 dB");
    EXPECT_EQ(LimText(LimField::Trim, 0), "-9.0 dB");
    EXPECT_EQ(LimText(LimField::Attack, 19), " 20 ms");
    EXPECT_EQ(LimText(LimField::Release, 9), "0.10 s");
    EXPECT_EQ(RatioText(14, false), "20.0:1");
    EXPECT_EQ(RatioText(3, true), "limiter");
    EXPECT_EQ(RatioText(20, false), "");
    // A threshold step is 0.2 dB with zero at 220, so -6 dB is 220 - 30 = 190. ParseLim does not
    // clamp: 5 dB gives 245, beyond the block's 220. A unit without a number is refused.
    const struct { LimField f; const char* typed; bool ok; int32_t step; } cases[] = {
        {LimField::Threshold, "-6 dB", true, 190}, {LimField::Threshold, "5", true, 245},
        {LimField::Trim, "-9", true, 0},          {LimField::Attack, "20 ms", true, 19},
        {LimField::Release, "0.10 s", true, 9},   {LimField::Release, "s", false, 0},
    };
    for (const auto& c : cases) {
        int32_t step = -99;
        EXPECT_EQ(ParseLim(c.f, c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }
    // The minimum release: five times the attack, compared in the devices' single precision.
    const struct { int32_t attack, release; bool raises; int32_t raised; } minimum[] = {
        {19, 5, true, 9}, {19, 10, false, 0},
        // 0.10 s in single precision lies just below 5 x 20 ms: written again unchanged.
        {19, 9, true, 9},
        {0, 0, false, 0}, {1, 0, false, 0}, {9, 4, true, 4}, {99, 40, true, 49},
    };
    // A release step is 10 ms starting at 10 ms. An attack of 100 ms, step 99, needs 0.50 s, so
    // release 40 is raised to 49; attack step 1 needs just 10 ms, which release 0 meets.
    for (const auto& c : minimum) {
        int32_t raised = -1;
        EXPECT_EQ(MinimumRelease(c.attack, c.release, 5.0, raised), c.raises) << c.attack << " " << c.release;
        if (c.raises) {
            EXPECT_EQ(raised, c.raised) << c.attack << " " << c.release;
        }
    }
}

TEST(Limiter, SwitchRatioAndReleaseWrites) {
    FakePanelEnv env;
    rig::SendLog log;
    CComp comp = MakeComp(0, 2, 220, 1, 3);
    // The braces hold what the core shows before it has read the block: threshold 200, ratio 14,
    // limiting on.
    LimiterCore core(log.Fn(), {200, 14, true});
    core.Bind(&comp);
    EXPECT_EQ(core.Step(LimField::Threshold), 200) << "the starting step until a refresh";
    core.Reload();
    EXPECT_EQ(core.Ratio(), 14) << "limiting shows ratio 14 whatever the block holds";
    // The ratio is fixed while limiting, so the step is refused and nothing is sent.
    EXPECT_FALSE(core.StepRatio(+1));
    EXPECT_TRUE(core.Commit(LimField::Threshold, "-6 dB"));
    // Step 245 is clamped to 220 before it is sent.
    EXPECT_TRUE(core.Commit(LimField::Threshold, "5"));
    EXPECT_FALSE(core.Commit(LimField::Attack, "abc"));
    EXPECT_TRUE(core.Commit(LimField::Attack, "20"));
    // Committing the attack does not touch the release; the caller has to ask for the minimum,
    // here 5 x 20 ms.
    EXPECT_TRUE(core.EnforceMinimumRelease());
    EXPECT_TRUE(core.EnforceMinimumRelease()) << "0.10 s still compares below 0.1 s";
    // Each switch change sends the ratio after the switch. The step down to 13 is lost when
    // limiting returns and 14 is sent again.
    core.SetLimiter(false);
    EXPECT_TRUE(core.StepRatio(-1));
    core.SetLimiter(true);
    EXPECT_EQ(log.writes, (Writes{"4=190", "4=220", "0=19", "1=9", "1=9", "3=0", "2=14", "2=13", "3=1", "2=14"}));
}
