// SPDX-License-Identifier: MIT
// The channel strips' rules shared by amplifiers and processors: typed levels to steps and their
// clamp, the threshold read against its top, and the amplifier pair write on a templated WM6.2.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/blocks/dynblocks.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "panels/core/ganging.h"
#include "panels/core/limitercore.h"
#include "panels/core/stripcore.h"
#include "tests/model/node/nodefakes.h"

using namespace panelcore;

namespace {

constexpr int32_t kUnchanged = -999;  // the text does not read

// Takes typed text down the strip's own path, first ParseStripLevel to a raw step and then
// ClampStripLevel into the parameter's range. The refusal value lies below every range in the
// table, so a refused text can't pass for a clamped one.
int32_t Typed(StripLevel q, const char* text, const Range& param) {
    int32_t raw = 0;
    if (!ParseStripLevel(q, text, raw)) return kUnchanged;
    return ClampStripLevel(q, raw, param);
}

// A step is 0.2 dB. Input level and gain count from -30 dB, so a gain of "3" becomes (3 + 30) * 5
// = 165, while the trim counts from -6 dB, so "1" becomes (1 + 6) * 5 = 35. A gain of "15" gives
// 225, which the narrow range cuts to 200. Numbers that don't fit a double, such as 1e400, are
// refused rather than clamped, and so is "inf".
TEST(StripLevelRules, TypedTextsBecomeClampedStepsWithTheLimitFormBeyondTheFullRange) {
    const Range inParam{0, 180}, gainParam{0, 225}, trimParam{0, 60}, narrow{10, 200};
    struct Case {
        StripLevel q;
        const char* text;
        Range param;
        int32_t want;
    } cases[] = {
        {StripLevel::InputLevel, "-30", inParam, 0},
        {StripLevel::InputLevel, "-30dB", inParam, 0},
        {StripLevel::InputLevel, " - 30 DB", inParam, 0},
        {StripLevel::InputLevel, "+6", inParam, 180},
        {StripLevel::InputLevel, "7", inParam, 180},
        {StripLevel::InputLevel, "-31", {5, 180}, 5},
        {StripLevel::InputLevel, "abc", inParam, kUnchanged},
        {StripLevel::InputLevel, "", inParam, kUnchanged},
        {StripLevel::Gain, "3", gainParam, 165},
        {StripLevel::Gain, "+3 dB", gainParam, 165},
        {StripLevel::Gain, " 3 DB", gainParam, 165},
        {StripLevel::Gain, "15", gainParam, 225},
        // Within the full range the parameter range clamps; beyond it the parameter's limit.
        {StripLevel::Gain, "15", narrow, 200},
        {StripLevel::Gain, "16", narrow, 200},
        {StripLevel::Gain, "-31", narrow, 10},
        // Too large for an int step: read as far beyond the range, not wrapped.
        {StripLevel::Gain, "1e12", narrow, 200},
        {StripLevel::Gain, "-1e300", narrow, 10},
        {StripLevel::Gain, "1e400", narrow, kUnchanged},
        {StripLevel::Gain, "inf", narrow, kUnchanged},
        {StripLevel::Trim, "-7", {3, 60}, 3},
        {StripLevel::Trim, "1", trimParam, 35},
        {StripLevel::Trim, "7", {0, 50}, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Typed(c.q, c.text, c.param), c.want) << int(c.q) << " '" << c.text << "'";
    // The way back from step to text uses the same scales as the table above: trim step 35 is 35 /
    // 5 - 6 = +1.0 dB.
    EXPECT_EQ(StripLevelText(StripLevel::Trim, 35), "+1.0 dB");
    EXPECT_EQ(StripLevelText(StripLevel::Gain, 165), "+3.0 dB");
    EXPECT_EQ(StripLevelText(StripLevel::InputLevel, 0), "-30.0 dB");
    EXPECT_EQ(PairModeText(1), "PARALLEL");
    EXPECT_EQ(PairModeText(2), "BRIDGE");
    // Only modes 1 and 2 have names of their own; 0 and a value outside the known modes, such as
    // 7, both read as stereo.
    EXPECT_EQ(PairModeText(0), "STEREO");
    EXPECT_EQ(PairModeText(7), "STEREO");
}

// The analog gain is looked up by step and isn't evenly spaced: step 15 is -10 dB, 16 is -9.0 dB
// and 60 is already -0.2 dB. Step 61 is the last with a text, and its leading space is part of it.
// Steps on either side of the table give an empty text instead of the nearest entry.
TEST(StripInputRules, TheAnalogGainTableAndWhatAGainReportRefreshes) {
    struct Case {
        int32_t step;
        const char* text;
    } cases[] = {{0, "-inf"}, {15, "-10dB"}, {16, "-9.0dB"}, {60, "-0.2dB"}, {61, " 0.0dB"},
                 {62, ""},    {-1, ""},      {150, ""}};
    for (const Case& c : cases) EXPECT_EQ(AnalogGainText(c.step), c.text) << c.step;
    // Only the level block's register 0 is its gain; the compressor's is the attack.
    EXPECT_TRUE(GainOnlyRefresh(0, 0));
    // The kind and register are compared whole. 256 would equal 0 if cut to its low byte, so those
    // pairs make sure that neither argument is narrowed on the way.
    for (auto [kind, reg] : {std::pair{6, 0}, {0, 1}, {256, 0}, {256, 256}, {2, 0}})
        EXPECT_FALSE(GainOnlyRefresh(kind, reg)) << kind << " " << reg;
}

// The relative form counts 0.2 dB steps down from the top given as second argument: (45 - 104) / 5
// = -11.8 dB. The absolute form of the same step counts from the strip base instead and reads
// -14.0 dB.
TEST(StripThresholdForms, TheRelativeThresholdReadsZeroAtItsTopAndTypedValuesCountFromThere) {
    EXPECT_EQ(RelativeThresholdText(104, 104), "+0.0 dB");
    EXPECT_EQ(RelativeThresholdText(45, 104), "-11.8 dB");
    EXPECT_EQ(RelativeThresholdText(220, 220), "+0.0 dB");
    EXPECT_EQ(LimText(LimField::Threshold, 45, kStripThresholdBase), "-14.0 dB");

    // Only the limits that the core reads here are filled in. The top of 104 in maxThreshold is
    // the zero point of the relative threshold, and its bottom of 45 is the lowest step a typed
    // value can reach.
    CComp comp;
    comp.maxThreshold.global.min = 45;
    comp.maxThreshold.global.max = 104;
    comp.attack.global.max = comp.release.global.max = 99;
    comp.threshold.global.max = 45;
    std::vector<std::pair<const CBaseData*, int32_t>> sent;
    // The core reports a write as a parameter and a value. This callback only notes them and
    // leaves the block as it is, so the steps checked below don't depend on the callback storing
    // anything.
    LimiterCore core([&](CBaseData& p, int32_t v) { sent.emplace_back(&p, v); }, LimiterStart{200, 14, true});
    core.SetThresholdBase(kStripThresholdBase);
    core.SetThresholdRelative(true);
    core.Bind(&comp);
    // Typed values count from the top: "-5" is 104 - 25 = 79. "+2" would be 114 and stops at 104,
    // "-30" would be -46 and stops at 45, and "-11.8" lands exactly on 45.
    struct Case {
        const char* text;
        int32_t want;
    } cases[] = {{"-5", 79}, {"+2", 104}, {"-30", 45}, {"0 dB", 104}, {"-11.8", 45}};
    for (const Case& c : cases) {
        sent.clear();
        ASSERT_TRUE(core.Commit(LimField::Threshold, c.text)) << c.text;
        EXPECT_EQ(core.Step(LimField::Threshold), c.want) << c.text;
        ASSERT_EQ(sent.size(), 1u);
        // In this mode the threshold field edits maxThreshold, not the block's threshold
        // parameter.
        EXPECT_EQ(sent[0].first, &comp.maxThreshold);
        EXPECT_EQ(sent[0].second, c.want);
    }
    EXPECT_EQ(core.Text(LimField::Threshold, 79), "-5.0 dB");
    sent.clear();
    // Text that doesn't read must be refused before anything is sent.
    EXPECT_FALSE(core.Commit(LimField::Threshold, "loud"));
    EXPECT_TRUE(sent.empty());

    // Attack 20 ms raises a release below 0.1 s to 0.10 s.
    ASSERT_TRUE(core.Commit(LimField::Attack, "20 ms"));
    // Attack steps are 1 ms each, starting at 1 ms for step 0, so 20 ms is step 19. Release steps
    // are 0.01 s each, starting at 0.01 s, so 0.10 s is step 9.
    EXPECT_EQ(core.Step(LimField::Attack), 19);
    ASSERT_TRUE(core.EnforceMinimumRelease());
    EXPECT_EQ(core.Step(LimField::Release), 9);
    EXPECT_EQ(core.Text(LimField::Release), "0.10 s");
}

// ---- the pair write

class PairWriteTest : public ::testing::Test {
protected:
    // Declared before the node, which keeps a pointer to it, so that the host is destroyed after
    // the node.
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    // Borrowed from the node and valid only as long as the node lives.
    CKabdspDeviceData* data = nullptr;
    std::vector<int> events;

    void SetUp() override {
        // The rows have to be registered before the node is made, or type 71 would have no
        // amplifier data to give it. The ASSERT_NE below stops the test if the data is of another
        // class.
        RegisterAmplifierNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
        node = std::make_unique<CDeviceNode>(&host, false, 71, 5);
        node->SetConnected(true);
        data = dynamic_cast<CKabdspDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        // Both pairs start as ungangued stereo, whatever the template holds, so each test switches
        // on only the joins it is about.
        for (int pair : {0, 1}) {
            data->SetPairMode(pair, 0);
            data->SetPairGang(pair, 0, 0);
            data->SetPairGang(pair, 1, 0);
        }
    }
    // Registrations are shared by the whole test program and would otherwise reach the next test.
    // The node is still alive at this point; it goes with the fixture afterwards.
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    std::function<void(int)> Record() {
        return [this](int i) { events.push_back(i); };
    }
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    // Builds the expected log line from the parameter's own page, register and size, so the tests
    // don't repeat the template's addresses. The leading 5 is the node id given in SetUp.
    static std::string Sent(const CBaseData& p, int32_t v, int link = 1) {
        return nodefakes::Fmt("WriteParameter 5 %d %d %d %d %d", p.vscp.page, p.vscp.reg, v, p.vscp.size, link);
    }
};

// The index counts along the whole side, not within the pair, so input 3 is index 3 of pair 1.
// Outputs start at 128. 4 and 132 are one past the last channel of each side, and 256 must not
// wrap round to input 0.
TEST_F(PairWriteTest, ChannelsMapToTheirPairAndIndexWithinTheSide) {
    struct Case {
        int channel, pair;
        bool outputs;
        int index;
    } cases[] = {{0, 0, false, 0}, {1, 0, false, 1},  {2, 1, false, 2},   {3, 1, false, 3}, {128, 0, true, 0},
                 {129, 0, true, 1}, {130, 1, true, 2}, {131, 1, true, 3}, {4, -1, false, -1}, {132, -1, false, -1},
                 {256, -1, false, -1}};
    for (const Case& c : cases) {
        const AmpChannel a = AmpChannelOf(c.channel);
        EXPECT_EQ(a.pair, c.pair) << c.channel;
        if (c.pair < 0) continue;
        EXPECT_EQ(a.outputs, c.outputs) << c.channel;
        EXPECT_EQ(a.index, c.index) << c.channel;
    }
}

TEST_F(PairWriteTest, AGangedOrBridgedPairWritesFirstThenSecondWithAnEventEach) {
    struct Case {
        const char* what;
        bool outputs;
        int own, pair, mode, inGang, outGang;
        PairJoin join;
        std::vector<int> want;  // channels written, in order; empty: the own one alone
    } cases[] = {
        {"input gang, from input 1", false, 0, 0, 0, 1, 0, PairJoin::GangOrBridge, {0, 1}},
        {"input gang, from input 2", false, 1, 0, 0, 1, 0, PairJoin::GangOrBridge, {0, 1}},
        {"bridge, input 4", false, 3, 1, 2, 0, 0, PairJoin::GangOrBridge, {2, 3}},
        {"parallel is no join", false, 0, 0, 1, 0, 0, PairJoin::GangOrBridge, {}},
        {"the output gang leaves inputs alone", false, 0, 0, 0, 0, 1, PairJoin::GangOrBridge, {}},
        {"the input gang leaves outputs alone", true, 1, 0, 0, 1, 0, PairJoin::GangOrBridge, {}},
        {"output gang, output 4", true, 3, 1, 0, 0, 1, PairJoin::GangOrBridge, {2, 3}},
        {"mute: gang alone is no join", true, 0, 0, 0, 0, 1, PairJoin::BridgeOnly, {}},
        {"mute: bridge joins", true, 1, 0, 2, 0, 0, PairJoin::BridgeOnly, {0, 1}},
    };
    for (const Case& c : cases) {
        // Earlier cases leave mutes at 1 in the blocks. Without this reset the check that an
        // unjoined partner stays at 0 would fail.
        for (int i = 0; i < CKabdspDeviceData::kChannels; ++i) data->inputs[i].level.mute.value = 0;
        for (int i = 0; i < CKabdspDeviceData::kChannels; ++i) data->outputs[i].level.mute.value = 0;
        data->SetPairMode(c.pair, c.mode);
        data->SetPairGang(c.pair, 0, c.inGang);
        data->SetPairGang(c.pair, 1, c.outGang);
        auto levelOf = [&](int i) -> CLevel& { return c.outputs ? data->outputs[i].level : data->inputs[i].level; };
        writes().clear();
        events.clear();
        // No channel number is passed: the write finds the pair and the partner from the block
        // itself, which is why levelOf returns a reference into the device data and not a copy.
        const bool joined = WritePairLevel(node.get(), levelOf(c.own), &CLevel::mute, 1, c.join, Record());
        std::vector<std::string> want;
        for (int i : c.want) want.push_back(Sent(levelOf(i).mute, 1));
        // Without a join there is still one write, for the own channel, but no event.
        if (c.want.empty()) want.push_back(Sent(levelOf(c.own).mute, 1));
        EXPECT_EQ(writes(), want) << c.what;
        EXPECT_EQ(events, c.want) << c.what;
        EXPECT_EQ(joined, !c.want.empty()) << c.what;
        // Flipping the lowest bit gives the other half of a pair: 0 and 1, 2 and 3.
        const int partner = c.own ^ 1;
        EXPECT_EQ(levelOf(partner).mute.value, c.want.empty() ? 0 : 1) << c.what;
    }
}

TEST_F(PairWriteTest, CompressorsAndDelaysFollowTheGangWithTheirOwnLink) {
    data->SetPairGang(0, 1, 1);
    CComp& comp = data->outputs[1].comp;
    // Started from output 2, yet output 1 is written first: the order follows the channel numbers,
    // not the caller. The link argument of 0 appears in both writes, whereas the delay writes
    // below take no such argument and go out with link 1.
    EXPECT_TRUE(WritePairComp(node.get(), comp, &CComp::attack, 9, 0, Record()));
    EXPECT_EQ(writes(), (std::vector<std::string>{Sent(data->outputs[0].comp.attack, 9, 0), Sent(comp.attack, 9, 0)}));
    EXPECT_EQ(events, (std::vector<int>{0, 1}));

    writes().clear();
    events.clear();
    data->SetPairMode(1, 2);
    CDelay& delay = data->inputs[2].delay;
    EXPECT_TRUE(WritePairDelay(node.get(), delay, &CDelay::delay, 480, Record()));
    EXPECT_EQ(writes(), (std::vector<std::string>{Sent(delay.delay, 480), Sent(data->inputs[3].delay.delay, 480)}));
    EXPECT_EQ(events, (std::vector<int>{2, 3}));

    // Back to stereo: the own block alone, no event.
    data->SetPairMode(1, 0);
    writes().clear();
    events.clear();
    EXPECT_FALSE(WritePairDelay(node.get(), data->outputs[2].delay, &CDelay::delay, 96, Record()));
    EXPECT_EQ(writes(), std::vector<std::string>{Sent(data->outputs[2].delay.delay, 96)});
    EXPECT_TRUE(events.empty());
    // The partner must keep its old delay, which shows that leaving bridge mode really separates
    // the pair.
    EXPECT_NE(data->outputs[3].delay.delay.value, 96);
}

}  // namespace
