// SPDX-License-Identifier: MIT
// A compressor threshold typed into input A of a simulated TQ530, inputs A and B ganged: the real
// daemon and simulator on a free port, the real controllers; both inputs take the value and echo
// it equal.
#include "tests/panels/panel_fixture.h"

#include "panels/compbig_panels.h"
#include "tests/panels/simulated_device.h"

TEST_F(PanelTest, GangedCompressorThresholdReachesBothInputsOfASimulatedTq530) {
    SimulatedDevice dev(6, 65);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    CTqDeviceData* data = dev.GangInputsAAndB();
    ASSERT_NE(data, nullptr);

    auto* panel = new CompBigPanel(frame, wxID_ANY, &data->inputs[0].comp, dev.node, data->GetAccessLevel());
    TypeEnter(panel, kCompThreshold, "-10 dB");
    EXPECT_EQ(Text(panel, kCompThreshold), "-10.0 dB");
    for (int i = 0; i < 2; ++i) {
        const CBaseData& t = data->inputs[i].comp.threshold;
        EXPECT_EQ(t.value, 65) << i;
        EXPECT_TRUE(dev.Holds(t.vscp.page, t.vscp.reg, "41")) << dev.Output();
        EXPECT_TRUE(dev.Reads(t.vscp.page, t.vscp.reg, "65 (41)")) << dev.Output();
    }
    EXPECT_NE(data->inputs[0].comp.threshold.vscp.page, data->inputs[1].comp.threshold.vscp.page);
    EXPECT_TRUE(dev.EchoedEqual(2));
    EXPECT_TRUE(dev.node->IsConnected());
    panel->Destroy();
}
