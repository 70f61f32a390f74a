// SPDX-License-Identifier: MIT
// The output strips' rules without windows: the gated groups, the source line, the threshold's
// base, the ratio label's bounds and the ganged limiter write of the processors' outputs.
#include <gtest/gtest.h>
#include <cmath>
#include "maps/nodefactory_rows.h"
#include "model/blocks/dynblocks.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "panels/core/ganging.h"
#include "panels/core/limitercore.h"
#include "panels/core/stripcore.h"
#include "tests/panels_core/processor_rig.h"

using namespace panelcore;

// Checks the rules behind an output strip by calling the panelcore functions directly. The first
// two tests cover which group is shown or enabled, and how device steps become text and typed text
// becomes steps. The last builds a processor node on a fake host and follows one limiter write
// from output 0 to the data of the ganged outputs, the callback and the log of sent writes. The
// node rows it registers are shared by the process, so it clears them at its end.
TEST(OutputStripRules, AGatedGroupNeedsAnOpenPresetOrExpertModeAndAnOpenPresetLeavesTheRights) {
    struct Case {
        bool shown, editable, open, expert;
        bool wantShown, wantEnabled;
    } cases[] = {
        {false, true, true, true, false, false},  {true, true, false, false, false, false},
        {true, false, true, false, true, false},  {true, true, true, false, true, true},
        {true, false, false, true, true, true},   {true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        // An open preset leaves enabling to the edit right, even in expert mode, as the last case
        // shows. Expert mode without an open preset enables the group although editable is false.
        const GroupView v = GatedGroup(c.shown, c.editable, c.open, c.expert);
        EXPECT_EQ(v.shown, c.wantShown) << c.shown << c.editable << c.open << c.expert;
        EXPECT_EQ(v.enabled, c.wantEnabled) << c.shown << c.editable << c.open << c.expert;
    }
    EXPECT_EQ(SourceText(0), "Input A");
    EXPECT_EQ(SourceText(2), "Input A+B");
    EXPECT_EQ(SourceText(3), "");
    EXPECT_EQ(SourceText(-1), "");
}

TEST(OutputStripRules, TheThresholdCountsFromItsBaseAndTheRatioLabelNeverReadsPastItsTable) {
    // A step is 0.2 dB. With the strip's base step 0 stands at -23 dB, so 200 gives -23 + 40 =
    // +17; with the default base the same step reads 21 dB lower.
    EXPECT_EQ(LimText(LimField::Threshold, 200, kStripThresholdBase), "+17.0 dB");
    EXPECT_EQ(LimText(LimField::Threshold, 45, kStripThresholdBase), "-14.0 dB");
    EXPECT_EQ(LimText(LimField::Threshold, 200), "-4.0 dB");
    int32_t step = 0;
    ASSERT_TRUE(ParseLim(LimField::Threshold, "+21 dB", step, kStripThresholdBase));
    EXPECT_EQ(step, 220);
    // Step 0 is a valid result here, so success has to be read from the return value and not from
    // the step.
    ASSERT_TRUE(ParseLim(LimField::Attack, "0.5", step));
    EXPECT_EQ(step, 0);
    // Beyond the int range the step lands just outside, so the clamp still sees it.
    ASSERT_TRUE(ParseLim(LimField::Threshold, "1e12", step, kStripThresholdBase));
    EXPECT_GT(step, 220);
    EXPECT_FALSE(ParseLim(LimField::Threshold, "inf", step, kStripThresholdBase));
    EXPECT_FALSE(ParseLim(LimField::Release, "nan", step));
    int32_t raised = 0;
    ASSERT_TRUE(MinimumRelease(99, 10, 5.0, raised));
    EXPECT_EQ(raised, 49);
    EXPECT_EQ(RatioText(14, false), "20.0:1");
    EXPECT_EQ(RatioText(0, true), "limiter");
    // A 5-bit device value past the table shows nothing.
    EXPECT_EQ(RatioText(31, false), "");
    // A negative index misses the table at its other end and gives the same empty text.
    EXPECT_EQ(RatioText(-1, false), "");
}

TEST(OutputStripRules, ALimiterWriteGoesToEveryGangedOutputOfTheTemplate) {
    RegisterProcessorNodeRows();
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 65, 7);
    node.SetConnected(true);
    auto* data = dynamic_cast<CTqDeviceData*>(node.GetData());
    ASSERT_NE(data, nullptr);
    data->outputGanging.enable.value = 1;
    // Output 1 stays out of the gang, so it can show that the write does not spill over.
    data->outputGanging.SetGanged(0, 2, true);
    std::vector<int> written;
    // The member pointer selects which field of the limiter block is written; the callback is told
    // the index of each output reached, the edited one included.
    WriteGangedComp(&node, data->outputs[0].comp, &CComp::attack, 20, [&](int i) { written.push_back(i); });
    EXPECT_EQ(written, (std::vector<int>{0, 2}));
    EXPECT_EQ(data->outputs[2].comp.attack.value, 20);
    EXPECT_NE(data->outputs[1].comp.attack.value, 20);
    const CBaseData& a = data->outputs[0].comp.attack;
    const CBaseData& c = data->outputs[2].comp.attack;
    // One write per output, the edited one first, each at the page and register of its own attack
    // value.
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{rig::Write(7, a.vscp.page, a.vscp.reg, 20, a.vscp.size),
                                                             rig::Write(7, c.vscp.page, c.vscp.reg, 20, c.vscp.size)}));
    // Ganging off: the own block only, nothing told.
    data->outputGanging.enable.value = 0;
    written.clear();
    WriteGangedComp(&node, data->outputs[0].comp, &CComp::attack, 30, [&](int i) { written.push_back(i); });
    EXPECT_TRUE(written.empty());
    // Still 20 from the ganged write; 30 here would mean the link was followed although ganging is
    // off.
    EXPECT_EQ(data->outputs[2].comp.attack.value, 20);
    EXPECT_EQ(data->outputs[0].comp.attack.value, 30);
    NodeFactory::ClearRegistrations();
}
