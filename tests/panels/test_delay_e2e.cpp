// SPDX-License-Identifier: MIT
// Delays typed into the delay panels, end to end: the real daemon and simulator on a free port,
// the real controllers and communication manager; the simulated device takes each value and its
// echo comes back equal.
#include "tests/panels/panel_fixture.h"

#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "tests/panels/simulated_device.h"

TEST_F(PanelTest, DelayPanelEditReachesASimulatedSatelliteAndIsEchoedEqual) {
    SimulatedDevice dev(4, 1);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    auto* data = dynamic_cast<CVornDeviceData*>(dev.node->GetData());
    ASSERT_NE(data, nullptr);

    CDelay& block = data->inputs[0].delay;
    block.delayUnit.value = 1;  // milliseconds
    auto* panel = new DelayPanel(frame, wxID_ANY, &block, dev.node, data->GetAccessLevel());
    panel->UpdateControls();
    TypeEnter(panel, 20251, "2.5");  // 240 samples at 96 kHz
    EXPECT_EQ(Text(panel, 20251), "2.500 ms");
    ASSERT_EQ(block.delay.value, 240);

    EXPECT_TRUE(dev.Holds(block.delay.vscp.page, block.delay.vscp.reg, "00 00 00 F0")) << dev.Output();
    ASSERT_TRUE(dev.WaitForResults(1));
    EXPECT_EQ(dev.results[0].GetInt(), kWriteEqual);
    EXPECT_EQ(dev.results[0].GetExtraLong(), 4L);
    EXPECT_TRUE(dev.node->IsConnected());
    EXPECT_EQ(dev.log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
    panel->Destroy();
}

// A TQ510 played by the simulator, inputs A and B ganged in the node's data: one edit in the
// panel of input A writes both inputs' delays, and the device echoes both equal.
TEST_F(PanelTest, GangedDelayEditOnASimulatedProcessorReachesBothInputs) {
    SimulatedDevice dev(5, 64);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    CTqDeviceData* data = dev.GangInputsAAndB();
    ASSERT_NE(data, nullptr);

    CDelay& a = data->inputs[0].delay;
    a.delayUnit.value = 1;  // milliseconds
    auto* panel = new DelaySmallPanel(frame, wxID_ANY, &a, dev.node, data->GetAccessLevel());
    TypeEnter(panel, 10055, "5");  // 240 samples at 48 kHz
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_SMALL_CHANGED, 0}, {EVT_DELAY_SMALL_CHANGED, 1}}));
    for (int i = 0; i < 2; ++i) {
        const CBaseData& d = data->inputs[i].delay.delay;
        EXPECT_EQ(d.value, 240);
        EXPECT_TRUE(dev.Holds(d.vscp.page, d.vscp.reg, "00 00 00 F0")) << dev.Output();
    }
    EXPECT_TRUE(dev.EchoedEqual(2));
    EXPECT_TRUE(dev.node->IsConnected());
    panel->Destroy();
}
