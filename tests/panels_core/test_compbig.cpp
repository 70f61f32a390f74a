// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "maps/nodefactory_rows.h"
#include "model/blocks/dynblocks.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "panels/core/compbigcore.h"
#include "tests/panels_core/processor_rig.h"
#include "tests/support/fake_panel_env.h"

using namespace panelcore;
using rig::Write;

namespace {

// A TQ530 from its template (id 7); its inputs' big compressors hold the template's limits.
class CompBigTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    CTqDeviceData* data = nullptr;
    // Filled by the callback from Core(), in the order the core writes, so a test can compare a
    // whole sequence of edits at once.
    std::vector<std::pair<std::string, int32_t>> writes;  // member name, value

    void SetUp() override {
        // Must come before the node is made, since its processor data is built from these rows;
        // type 65 is the TQ530.
        RegisterProcessorNodeRows();
        node = std::make_unique<CDeviceNode>(&host, false, 65, 7);
        node->SetConnected(true);
        data = dynamic_cast<CTqDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    CCompbig& In(int i) { return data->inputs[i].comp; }
    // A core over input A whose writes are only recorded (stored into the block as well).
    CompBigCore Core() {
        // The core names a parameter by member pointer, not by address. The callback stores the
        // value in input A and then looks up a readable name, so a failed comparison shows
        // "release" instead of a pointer. It holds the fixture and not the core, so returning the
        // core by value is harmless.
        CompBigCore c([this](CBaseData CCompbig::*param, int32_t v) {
            static const std::pair<CBaseData CCompbig::*, const char*> names[] = {
                {&CCompbig::attack, "attack"}, {&CCompbig::release, "release"}, {&CCompbig::limit, "limit"},
                {&CCompbig::ratio, "ratio"},   {&CCompbig::knee, "knee"},       {&CCompbig::threshold, "threshold"},
                {&CCompbig::gain, "gain"},     {&CCompbig::on, "on"}};
            (In(0).*param).value = v;
            for (const auto& [member, name] : names)
                if (member == param) writes.push_back({name, v});
        });
        c.Bind(&In(0));
        // The core works on steps it has read from the block, so values set directly in the block
        // count only after a Reload.
        c.Reload();
        return c;
    }
    std::string W(const CBaseData& p, int32_t value) const {
        return Write(7, p.vscp.page, p.vscp.reg, value, p.vscp.size);
    }
};

using NamedWrites = std::vector<std::pair<std::string, int32_t>>;

// Threshold steps are 0.2 dB with 0 dB at 115, so 65 is (65 - 115) / 5 = -10.0 dB; gain has the
// same step with 0 dB at 30. Attack and release start at 1 ms and 0.01 s for step 0. Ratio and
// knee come from lists, and a step outside the list gives an empty text.
TEST(CompBigTexts, ShownAndTypedValues) {
    const struct { CompField f; int32_t step; const char* shown; } texts[] = {
        {CompField::Threshold, 65, "-10.0 dB"}, {CompField::Threshold, 220, "+21.0 dB"},
        {CompField::Threshold, 45, "-14.0 dB"}, {CompField::Attack, 99, "100 ms"},
        {CompField::Release, 29, "0.30 s"},     {CompField::Gain, 0, "-6.0 dB"},
        {CompField::Gain, 60, "+6.0 dB"},       {CompField::Ratio, 13, "10.0:1"},
        {CompField::Ratio, 15, ""},             {CompField::Ratio, 0, "1.0:1"},             {CompField::Knee, 2, "Soft2"},
        {CompField::Knee, 3, ""},               {CompField::Knee, -1, ""},
    };
    for (const auto& c : texts) EXPECT_EQ(CompText(c.f, c.step), c.shown) << c.step;
    // Parsing doesn't clamp: "+30" gives 30 * 5 + 115 = 265, beyond the highest step of 220, and
    // limiting it is left to Commit. A decimal comma, a number too large for a double and a typed
    // ratio are refused.
    const struct { CompField f; const char* typed; bool ok; int32_t step; } typed[] = {
        {CompField::Threshold, "-10 dB", true, 65}, {CompField::Threshold, "+30", true, 265},
        {CompField::Release, "0.3 s", true, 29},    {CompField::Attack, "100 ms", true, 99},
        {CompField::Gain, "-1.2dB", true, 24},      {CompField::Gain, "1e999", false, 0},
        {CompField::Threshold, "1,5", false, 0},    {CompField::Ratio, "2", false, 0},
    };
    for (const auto& c : typed) {
        int32_t step = -99;
        EXPECT_EQ(ParseComp(c.f, c.typed, step), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(step, c.step) << c.typed;
        }
    }
}

TEST_F(CompBigTest, EditsClampAndKeepTheReleaseAtFiveTimesTheAttack) {
    // The limiter is switched off and both times set to their shortest before Core() reads the
    // block, so the list of writes at the end doesn't depend on the template's values.
    In(0).limit.value = 0;
    In(0).attack.value = 0;
    In(0).release.value = 0;
    CompBigCore c = Core();
    EXPECT_TRUE(c.Commit(CompField::Threshold, "-10 dB"));
    EXPECT_TRUE(c.Commit(CompField::Threshold, "+30"));
    // The 265 that "+30" asks for has been cut to the parameter's limit.
    EXPECT_EQ(c.Step(CompField::Threshold), 220);
    EXPECT_FALSE(c.Commit(CompField::Threshold, "loud"));
    // 1 and 2 ms ask for 0.01 s at least: even the shortest release stands.
    for (const char* attack : {"1", "2"}) {
        EXPECT_TRUE(c.Commit(CompField::Attack, attack));
        EXPECT_FALSE(c.EnforceMinimumRelease()) << attack;
    }
    EXPECT_TRUE(c.Commit(CompField::Release, "0.3 s"));
    EXPECT_TRUE(c.Commit(CompField::Attack, "100 ms"));
    // Five times 100 ms is 0.50 s, more than the 0.30 s just set, so the release is raised to step
    // 49 and sent as a write of its own.
    EXPECT_TRUE(c.EnforceMinimumRelease());
    EXPECT_EQ(CompText(CompField::Release, c.Step(CompField::Release)), "0.50 s");
    // Knee and gain beyond their range take the limit; ratio steps stop at its end.
    In(0).ratio.value = 14;
    c.Reload();
    // Step 14 is the last ratio. Stepping up from there still counts as an edit and sends 14 once
    // more, as the list below expects.
    EXPECT_TRUE(c.Stepped(CompField::Ratio, +1));
    EXPECT_TRUE(c.Commit(CompField::Gain, "+9"));
    // The refused "loud" and the two release checks that changed nothing leave no entry here.
    EXPECT_EQ(writes, (NamedWrites{{"threshold", 65}, {"threshold", 220}, {"attack", 0}, {"attack", 1}, {"release", 29},
                              {"attack", 99}, {"release", 49}, {"ratio", 14}, {"gain", 60}}));
}

TEST_F(CompBigTest, LimiterHoldsRatioKneeAndGainAndTheOnSwitchFlips) {
    In(0).limit.value = 1;
    // These values differ from the ones a limiter shows, so the checks can tell shown values from
    // stored ones.
    In(0).ratio.value = 3;
    In(0).knee.value = 2;
    In(0).gain.value = 10;
    In(0).on.value = 0;
    CompBigCore c = Core();
    EXPECT_TRUE(c.Limiter());
    EXPECT_EQ(CompText(CompField::Ratio, c.Step(CompField::Ratio)), "20.0:1");
    EXPECT_EQ(c.Step(CompField::Knee), 0);
    EXPECT_EQ(CompText(CompField::Gain, c.Step(CompField::Gain)), "+0.0 dB");
    // With the limiter on, the gain's range ends at its held step, 30, which is 0 dB.
    EXPECT_EQ(c.SpinRange(CompField::Gain).max, 30);
    EXPECT_EQ(In(0).ratio.value, 3) << "shown, not written";
    EXPECT_FALSE(c.Stepped(CompField::Ratio, -1));
    EXPECT_FALSE(c.Stepped(CompField::Knee, +1));
    EXPECT_FALSE(c.Commit(CompField::Gain, "3"));
    EXPECT_TRUE(writes.empty());

    // Switching the limiter off also writes the held ratio 14, knee 0 and gain 30 into the block.
    // The earlier 3, 2 and 10 are not brought back, and the next knee step therefore goes from 0
    // to 1.
    c.SetLimiter(false);
    EXPECT_EQ(c.SpinRange(CompField::Ratio).min, 0);
    EXPECT_TRUE(c.Stepped(CompField::Knee, +1));
    c.ToggleOn();
    c.ToggleOn();
    EXPECT_EQ(writes, (NamedWrites{{"limit", 0}, {"ratio", 14}, {"knee", 0}, {"gain", 30}, {"knee", 1}, {"on", 1},
                              {"on", 0}}));
}

TEST_F(CompBigTest, GangedWriteReachesEveryGangedInputAndAlwaysTheOwn) {
    // Each input has its own mask, so a gang has to be set from both sides.
    data->inputGanging.SetGanged(0, 1, true);
    data->inputGanging.SetGanged(1, 0, true);
    std::vector<int> written;
    auto record = [&](int i) { written.push_back(i); };
    WriteGangedCompbig(node.get(), In(0), &CCompbig::threshold, 65, record);
    EXPECT_EQ(written, (std::vector<int>{0, 1}));
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{W(In(0).threshold, 65), W(In(1).threshold, 65)}));
    EXPECT_EQ(In(1).threshold.value, 65);

    // Input B's mask without its own bit (as a device or file may send it): B still written.
    data->inputGanging.SetGanged(1, 1, false);
    host.comm.log.calls.clear();
    written.clear();
    WriteGangedCompbig(node.get(), In(1), &CCompbig::knee, 2, record);
    // A is reached through B's mask, and B because the block being edited is written in any case.
    EXPECT_EQ(written, (std::vector<int>{0, 1}));
    EXPECT_EQ(In(1).knee.value, 2);

    // Ganging off: the own block alone, no report.
    data->inputGanging.enable.value = 0;
    host.comm.log.calls.clear();
    written.clear();
    WriteGangedCompbig(node.get(), In(1), &CCompbig::gain, 40, record);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{W(In(1).gain, 40)}));
    EXPECT_EQ(In(0).gain.value, 30);
}

TEST_F(CompBigTest, TransferCurveOfThresholdRatioKneeAndLimiter) {
    // A copy, so the many settings below don't touch the device data.
    CCompbig b = In(0);
    CompCurve curve;
    // A range needs its lower end below its upper end; an empty or reversed one is refused.
    EXPECT_FALSE(curve.SetValueRange(5, 5));
    EXPECT_FALSE(curve.SetValueRange(5, -5));
    ASSERT_TRUE(curve.SetValueRange(-20, 20));
    b.limit.value = 0;
    b.threshold.value = 115;  // 0 dB
    b.ratio.value = 5;        // 2.0:1
    b.knee.value = 0;
    curve.ComputeCurve(b);
    EXPECT_DOUBLE_EQ(curve.InputAt(0), -20.0);
    EXPECT_DOUBLE_EQ(curve.InputAt(1), -19.2);
    // The 40 dB range is split into 50 steps of 0.8 dB, so the last point lies one step short of
    // the upper end.
    EXPECT_DOUBLE_EQ(curve.InputAt(kCurvePoints - 1), 19.2);

    // Over -20 .. +30 the inputs fall on whole dB: input -20 + i at point i.
    ASSERT_TRUE(curve.SetValueRange(-20, 30));
    // A 2:1 ratio over 0 dB turns 10 into 5. Knee 2 bends the curve from 5 dB below the threshold
    // to 5 dB above it, which gives -0.625 at the threshold itself. The limiter holds the output
    // at its threshold, 140 being +5 dB, and ignores ratio and knee. Ratio steps outside the list
    // count as its nearest end: 40 acts as 20:1 and -3 as 1:1.
    const struct { int32_t limit, threshold, ratio, knee; double in, out; } cases[] = {
        {0, 115, 5, 0, 10, 5},       {0, 115, 5, 0, -10, -10},   {0, 115, 5, 0, 0, 0},
        {0, 115, 5, 2, 0, -0.625},   {0, 115, 5, 2, -5, -5},     {0, 115, 5, 2, -6, -6},
        {0, 115, 5, 2, 5, 2.5},      {0, 115, 5, 1, 2, 0.9875},  {0, 115, 5, 7, 10, 5},
        {1, 140, 0, 2, 5, 5},        {1, 140, 0, 2, 6, 5},       {1, 140, 9, 0, 29, 5},
        {1, 140, 0, 2, 4, 4},        {0, 115, 14, 0, 20, 1},     {0, 115, 40, 0, 20, 1},
        {0, 115, -3, 0, 20, 20},     {0, 165, 9, 0, 20, 12.5},
    };
    for (const auto& c : cases) {
        b.limit.value = c.limit;
        b.threshold.value = c.threshold;
        b.ratio.value = c.ratio;
        b.knee.value = c.knee;
        curve.ComputeCurve(b);
        const int i = int(c.in) + 20;
        // Makes sure that the point really lies at the case's input before its output is judged.
        ASSERT_DOUBLE_EQ(curve.InputAt(i), c.in);
        EXPECT_NEAR(curve.OutputAt(i), c.out, 1e-6) << c.limit << " " << c.threshold << " " << c.ratio << " "
                                                    << c.knee << " at " << c.in;
    }
    // Any value tested other than 0 counts as on, 5 as well as 1.
    for (const auto& [on, green] : {std::pair<int32_t, int>{1, 80}, {0, 200}, {5, 80}}) {
        const RgbColour c = CurveColour(on);
        EXPECT_EQ(std::vector<int>({c.red, c.green, c.blue}), std::vector<int>({0, green, 0})) << on;
    }
}

TEST(CompCurveGeometry, LayoutPixelsAndClamping) {
    CompCurve curve;
    // The plot starts 4 pixels beyond the widest and tallest label and keeps the same margin on
    // the opposite side: 15 + 4 = 19, and 150 - 2 * 19 = 112 wide.
    curve.UpdateLayout(150, 150, 15, 8);  // the widest and tallest label
    EXPECT_EQ(curve.PlotX(), 19);
    EXPECT_EQ(curve.PlotY(), 12);
    EXPECT_EQ(curve.PlotWidth(), 112);
    EXPECT_EQ(curve.PlotHeight(), 126);
    // Pixel y grows downwards, so -20 dB lies at the bottom, 12 + 126 = 138. Fractions are cut off
    // the distance from the left and bottom edges: x = -19 is 2.8 pixels in and becomes 19 + 2 =
    // 21, and y = 5 is 78.75 up and becomes 138 - 78 = 60.
    const struct { double x, y; PixelPoint at; } points[] = {
        {-20, -20, {19, 138}}, {20, 20, {131, 12}}, {0, 0, {75, 75}}, {-19, 5, {21, 60}},
    };
    for (const auto& p : points) EXPECT_EQ(curve.ToPixels(p.x, p.y), p.at) << p.x << " " << p.y;
    double x = 25, y = -31;
    // Both coordinates are changed in place, each cut to the nearer end of the range.
    curve.ClampPoint(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, -20);
    curve.UpdateLayout(150, 150, 0, 0);
    EXPECT_EQ(curve.PlotX(), 4);

    // Drawing clamps the stored points: a limiter above the range lies on the top edge.
    CCompbig b;
    // The threshold lies above every input in the range, so the curve is the straight line and its
    // last point is (19.2, 19.2).
    b.threshold.value = 220;  // +21 dB
    b.limit.value = 0;
    curve.ComputeCurve(b);
    curve.UpdateLayout(150, 150, 0, 0);
    EXPECT_EQ(curve.CurvePixel(49), curve.ToPixels(19.2, 19.2));
    // The curve isn't computed again after this change. The stored points still belong to the old
    // range and have to be clamped when they are turned into pixels, or they would fall outside
    // the plot.
    ASSERT_TRUE(curve.SetValueRange(-10, 10));
    EXPECT_EQ(curve.CurvePixel(49), curve.ToPixels(10, 10)) << "old points clamped into the new range";
}

}  // namespace
