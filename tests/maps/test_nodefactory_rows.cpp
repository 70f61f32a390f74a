// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "maps/nodefactory_rows.h"
#include "maps/vorn_satellite.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"

namespace {

using namespace nodefakes;

// The saved form without the name blocks, whose words carry random filler.
Bytes Saved(const CVornDeviceData& d) {
    wxMemoryOutputStream out;
    d.config.Save(out);
    // Only channels below the counts are written, so unused ones play no part in a comparison; the
    // subwoofer test saves outputs[1] by itself for that reason.
    for (int i = 0; i < d.inputCount; ++i) d.inputs[i].Save(out);
    for (int i = 0; i < d.outputCount; ++i) d.outputs[i].Save(out);
    d.presetState.Save(out);
    d.presetType.Save(out);
    Bytes b = StreamBytes(out);
    // The preset name goes in as its kChars plain characters, so a wrong name still breaks
    // equality while the filler stays out.
    b.insert(b.end(), d.presetName.text, d.presetName.text + CBaseName::kChars);
    return b;
}

Bytes ExpectedCopy(const CVornDeviceData& tmpl, bool isVirtual, int type) {
    CVornDeviceData d(tmpl);
    d.SetVirtual(isVirtual);
    d.SetType(type);
    return Saved(d);
}

// gtest builds a new fixture for every test, so each gets a fresh host, but the rows are
// registered again each time; registering must stand being repeated in one process.
struct RowsTest : ::testing::Test {
    FakeHost host;
    RowsTest() { RegisterLoudspeakerNodeRows(); }
};

TEST_F(RowsTest, SatelliteTypesCopyTheirOwnTemplate) {
    struct { int type; const CVornDeviceData& (*tmpl)(); } cases[] = {
        {0, DeviceTemplate00}, {1, DeviceTemplate01}, {2, DeviceTemplate02}, {3, DeviceTemplate03}};
    for (auto c : cases) {
        CDeviceNode node(&host, false, c.type, 7);
        auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
        ASSERT_NE(data, nullptr) << c.type;
        CVornDeviceData expected(c.tmpl());
        // The node's own flag, type and id are put on the template copy, so anything else the node
        // changed shows up as a difference.
        expected.SetVirtual(false);
        expected.SetType(c.type);
        expected.SetId(7);
        EXPECT_EQ(Saved(*data), Saved(expected)) << c.type;
    }
}

TEST_F(RowsTest, LoudspeakerTypesCopyTheirPairsTemplate) {
    // Types 5 and 6 share the pairs of 4 and 7; only the type register tells them apart.
    struct { int type; const CVornDeviceData& (*normal)(); const CVornDeviceData& (*adv)(); } cases[] = {
        {4, DeviceTemplate04, DeviceTemplate04Adv}, {5, DeviceTemplate04, DeviceTemplate04Adv},
        {6, DeviceTemplate07, DeviceTemplate07Adv}, {7, DeviceTemplate07, DeviceTemplate07Adv},
        {8, DeviceTemplate08, DeviceTemplate08Adv}, {9, DeviceTemplate09, DeviceTemplate09Adv}};
    for (auto c : cases)
        for (int level : {1, 2}) {
            // Advanced stays on in both passes, so the level alone decides: 1 expects the normal
            // template, 2 the advanced one.
            host.options.advanced = 1;
            host.options.advancedLevel = level;
            CDeviceNode node(&host, false, c.type, 9);
            auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
            ASSERT_NE(data, nullptr) << c.type;
            CVornDeviceData expected(level == 2 ? c.adv() : c.normal());
            expected.SetVirtual(false);
            expected.SetType(c.type);
            expected.SetId(9);
            EXPECT_EQ(Saved(*data), Saved(expected)) << c.type << " level " << level;
            // Type 5 starts from DeviceTemplate04 but must hold 5 here, not 4. Comparing with
            // expected alone cannot show this, since expected got its number through SetType.
            EXPECT_EQ(data->config.param[0].value, c.type);  // register 24
        }
}

TEST_F(RowsTest, MerixNodeCopiesItsTemplateAsMerixData) {
    // The upcast makes the dynamic_cast test the object's runtime type, whatever type the function
    // returns.
    EXPECT_NE(dynamic_cast<const CMerixDeviceData*>(static_cast<const CVornDeviceData*>(&DeviceTemplate32Adv())),
              nullptr);
    // Neither level selects the advanced template: 0 and 3 both expect DeviceTemplate32, although
    // the advanced option is on.
    for (int level : {0, 3}) {
        host.options.advanced = 1;
        host.options.advancedLevel = level;
        CDeviceNode node(&host, false, 32, 40);
        auto* data = dynamic_cast<CMerixDeviceData*>(node.GetData());
        ASSERT_NE(data, nullptr) << level;
        // Keeps just the CVornDeviceData part of the template, which is all that Saved reads.
        CVornDeviceData expected(DeviceTemplate32());
        expected.SetVirtual(false);
        expected.SetType(32);
        expected.SetId(40);
        EXPECT_EQ(Saved(*data), Saved(expected)) << level;
        EXPECT_EQ(data->config.param[0].value, 32);
    }
    // A type without a row of its own still takes type 0's satellite data, not a Merix copy.
    CDeviceNode other(&host, false, 20, 1);
    EXPECT_EQ(dynamic_cast<CMerixDeviceData*>(other.GetData()), nullptr);
}

TEST_F(RowsTest, SubwooferNodeRepeatsItsInputAndLeavesOutputTwoDefault) {
    CDeviceNode node(&host, true, 7, 3);
    auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->inputCount, 2);
    EXPECT_EQ(data->outputCount, 1);
    wxMemoryOutputStream a, b, def, out2;
    data->inputs[0].Save(a);
    data->inputs[1].Save(b);
    EXPECT_EQ(StreamBytes(a), StreamBytes(b));
    EXPECT_EQ(data->inputs[1].level.level.vscp.page, 0x100);
    EXPECT_EQ(data->inputs[1].level.level.vscp.reg, 1);
    // With an outputCount of 1, outputs[1] is past the end of the used channels, so a freshly
    // constructed channel is the reference for it.
    CVornoutputch().Save(def);
    data->outputs[1].Save(out2);
    EXPECT_EQ(StreamBytes(out2), StreamBytes(def));
    EXPECT_EQ(data->outputs[1].level.gain.vscp.page, 0);
    // The template keeps its own values whatever the node does.
    data->inputs[1].level.level.value = 1;
    // Reading 1 instead of 150 would mean the node shares the template object, and its writes
    // would leak into every later copy.
    EXPECT_EQ(DeviceTemplate07().inputs[1].level.level.value, 150);
}

TEST_F(RowsTest, UnknownTypeTakesTypeZerosTemplatesAndCostsNothing) {
    // If both templates saved alike, the loop below could not tell which one the node took.
    ASSERT_NE(Saved(DeviceTemplate00()), Saved(DeviceTemplate00Adv()));
    for (bool advanced : {false, true}) {
        host.options.advanced = advanced ? 1 : 0;
        // The level is 2 in both passes, so the first also shows that it is ignored while advanced
        // is off.
        host.options.advancedLevel = 2;
        CDeviceNode node(&host, true, 20, 255);
        auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetType(), 20);
        EXPECT_EQ(Saved(*data), ExpectedCopy(advanced ? DeviceTemplate00Adv() : DeviceTemplate00(), true, 20));
        EXPECT_EQ(node.GetFrameCost(), 0);
        host.budget = 254;
        EXPECT_TRUE(node.CreateControlFrame());
        // Stops the test before back() is called on an empty container, which is undefined.
        ASSERT_FALSE(host.builtFrames.empty());
        EXPECT_EQ(host.builtFrames.back().kind, FrameKind::VornSat);
        EXPECT_EQ(host.builtFrames.back().windowId, 21000);
    }
}

}  // namespace
