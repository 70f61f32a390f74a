#include <gtest/gtest.h>
#include <wx/mstream.h>
#include "maps/nodefactory_rows.h"
#include "maps/vorn_satellite.h"
#include "model/devicenode.h"
#include "model/vorndata.h"
#include "tests/model/nodefakes.h"
#include "tests/support/bytes.h"

namespace {

using namespace nodefakes;

// The saved form without the name blocks, whose words carry random filler.
Bytes Saved(const CVornDeviceData& d) {
    wxMemoryOutputStream out;
    d.config.Save(out);
    for (int i = 0; i < d.inputCount; ++i) d.inputs[i].Save(out);
    for (int i = 0; i < d.outputCount; ++i) d.outputs[i].Save(out);
    d.presetState.Save(out);
    d.presetType.Save(out);
    Bytes b = StreamBytes(out);
    b.insert(b.end(), d.presetName.text, d.presetName.text + CBaseName::kChars);
    return b;
}

Bytes ExpectedCopy(const CVornDeviceData& tmpl, bool isVirtual, int type) {
    CVornDeviceData d(tmpl);
    d.SetVirtual(isVirtual);
    d.SetType(type);
    return Saved(d);
}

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
        expected.SetVirtual(false);
        expected.SetType(c.type);
        expected.SetId(7);
        EXPECT_EQ(Saved(*data), Saved(expected)) << c.type;
    }
}

TEST_F(RowsTest, UnknownTypeTakesTypeZerosTemplatesAndCostsNothing) {
    ASSERT_NE(Saved(DeviceTemplate00()), Saved(DeviceTemplate00Adv()));
    for (bool advanced : {false, true}) {
        host.options.advanced = advanced ? 1 : 0;
        host.options.advancedLevel = 2;
        CDeviceNode node(&host, true, 20, 255);
        auto* data = dynamic_cast<CVornDeviceData*>(node.GetData());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetType(), 20);
        EXPECT_EQ(Saved(*data), ExpectedCopy(advanced ? DeviceTemplate00Adv() : DeviceTemplate00(), true, 20));
        EXPECT_EQ(node.GetFrameCost(), 0);
        host.budget = 254;
        EXPECT_TRUE(node.CreateControlFrame());
        ASSERT_FALSE(host.builtFrames.empty());
        EXPECT_EQ(host.builtFrames.back().kind, FrameKind::VornSat);
        EXPECT_EQ(host.builtFrames.back().windowId, 21000);
    }
}

}  // namespace
