// SPDX-License-Identifier: MIT
// The status texts of an amplifier's Setup page: supply by type, clamped steps, offline,
// the id line, the overload pair and its colours.
#include <gtest/gtest.h>
#include <memory>
#include "amplifier/core/ctrlview.h"
#include "amplifier/core/setupcore.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kabcore;

namespace {

// The limit texts contain ≤ and ≥, so the literals are decoded explicitly as UTF-8 and do not
// depend on the locale.
wxString U(const char* s) { return wxString::FromUTF8(s); }

// The readings are steps into a scale, not volts or degrees: supply step 12 reads 260V on type 70
// but 110% on type 71. Steps beyond either end take the end's text, so temperature 99 reads 120
// just as 15 does, and -1 reads 20 just as 0 does.
TEST(AmplifierStatus, ReadingsFollowTheTypeAndClampTheStep) {
    struct Case {
        int type;
        bool online;
        int32_t supply, temperature;
        const char* supplyText;
        const char* temperatureText;
    } cases[] = {
        {70, true, 12, 7, "260V", " 50"},   {71, true, 12, 7, " 110%", " 50"}, {70, true, -3, 0, "≤65V", " 20"},
        {71, true, -3, -1, " 43%", " 20"},  {71, true, 20, 15, " 125%", " 120"}, {70, true, 20, 99, "≥310V", " 120"},
        {70, false, 12, 7, "---", "---"},   {71, false, 12, 7, "---", "---"},
    };
    for (const Case& c : cases) {
        StatusSource s;
        s.type = c.type;
        s.online = c.online;
        s.supply = c.supply;
        s.temperature = c.temperature;
        const SetupStatus st = StatusOf(s);
        EXPECT_EQ(st.supply.text, U(c.supplyText)) << c.type << " " << c.supply;
        EXPECT_EQ(st.temperature.text, U(c.temperatureText)) << c.type << " " << c.temperature;
        // Offline counts too: the dashes replace the old reading instead of leaving it on the
        // page.
        EXPECT_FALSE(st.supply.keep);
    }
    EXPECT_EQ(SupplyLabel(70), "Input Voltage Supply:");
    EXPECT_EQ(SupplyLabel(71), "Input Voltage Supply (Nominal Value %):");
}

TEST(AmplifierStatus, IdLineAndOverloadPair) {
    StatusSource s;
    s.id = 7;
    // The id is padded to two places, and the virtual form wraps the same padded text.
    EXPECT_EQ(StatusOf(s).id, " 7");
    s.isVirtual = true;
    EXPECT_EQ(StatusOf(s).id, "Virtual Device ( 7)");

    // Only 0 and 1 are accepted as overload values. With 2 or -1 in either pair the text is kept
    // and no alarm is raised, even though the other pair reads a valid 0.
    struct Case {
        int32_t pair12, pair34;
        const char* text;   // nullptr: left as it was
        bool alarm;
    } cases[] = {
        {0, 0, "Normal", false},       {1, 0, "OVERLOAD 1-2", true}, {0, 1, "OVERLOAD 3-4", true},
        {1, 1, "OVERLOAD ALL", true},  {2, 0, nullptr, false},       {0, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        s.overload12 = c.pair12;
        s.overload34 = c.pair34;
        const StatusText t = StatusOf(s).overload;
        EXPECT_EQ(t.keep, c.text == nullptr) << c.pair12 << c.pair34;
        // A kept text has nothing to compare, and a null pointer must not reach the comparison.
        if (c.text) { EXPECT_EQ(t.text, c.text); }
        EXPECT_EQ(t.alarm, c.alarm) << c.pair12 << c.pair34;
    }
}

class AmplifierStatusNode : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterAmplifierNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
};

// Register 37 holds the power protection and the 3-4 overload; the text reads the overload.
TEST_F(AmplifierStatusNode, ChannelsThreeAndFourReadTheirOwnMember) {
    CDeviceNode node(&host, false, 70, 3);
    CKabdspDeviceData& d = *AmplifierData(node);
    // The two members are set to opposite values and then swapped, so reading the wrong one would
    // fail both halves of the test.
    d.config.SetValue(CKabdspconfig::kAvgProtection, 1);
    d.config.SetValue(CKabdspconfig::kOverload34, 0);
    d.config.SetValue(CKabdspconfig::kSupply, 12);
    EXPECT_EQ(StatusOf(StatusSourceOf(node, true)).overload.text, "Normal");
    d.config.SetValue(CKabdspconfig::kAvgProtection, 0);
    d.config.SetValue(CKabdspconfig::kOverload34, 1);
    const SetupStatus st = StatusOf(StatusSourceOf(node, true));
    EXPECT_EQ(st.overload.text, "OVERLOAD 3-4");
    EXPECT_EQ(st.supply.text, "260V");
    // The node still holds supply step 12; the online argument alone turns the reading into
    // dashes.
    EXPECT_EQ(StatusOf(StatusSourceOf(node, false)).supply.text, "---");
}

}  // namespace
