// SPDX-License-Identifier: MIT
// A PEQ handle dragged on the input-EQ page of simulated loudspeakers of both shapes: the real
// daemon and simulator on a free port, the real controllers; the band's frequency reaches the
// device, which holds it, and the page's total curve follows.
#include "tests/lspages/lspage_fixture.h"

#include "loudspeaker/graph_pages.h"
#include "tests/panels/simulated_device.h"

TEST_F(LsPageTest, PeqHandleDragReachesSimulatedSatelliteAndSubwoofer) {
    env.frequencyDrag = true;
    struct Case {
        int id, type;
        bool satellite;
    } cases[] = {{4, 0, true}, {5, 33, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SimulatedDevice dev(c.id, c.type);
        ASSERT_TRUE(dev.Started()) << dev.Output();
        auto* data = dynamic_cast<CVornDeviceData*>(dev.node->GetData());
        ASSERT_NE(data, nullptr);
        Voice(*data, c.satellite);
        LsInputEqPage* page = c.satellite ? static_cast<LsInputEqPage*>(new VornsatIneqpanel(host, dev.node, data))
                                          : new VornsubIneqpanel(host, dev.node, data);
        EqGraphPanel* graph = page->GetGraph();
        const CParEq& band = data->inputs[0].staticEq.bands[0];
        ASSERT_EQ(band.frequency.vscp.page, 0x108);
        ASSERT_EQ(band.frequency.vscp.reg, 3);
        const zwxPointList before = graph->TotalMagnitude();

        PlotEvent(graph, true, 0, "FREQ", 1000);
        Pump();
        EXPECT_EQ(band.frequency.value, 120);
        EXPECT_TRUE(dev.Holds(0x108, 3, "78")) << dev.Output();
        EXPECT_TRUE(dev.Reads(0x108, 3, "120 (78)")) << dev.Output();
        EXPECT_TRUE(dev.EchoedEqual(1));
        EXPECT_TRUE(dev.node->IsConnected());
        EXPECT_NE(graph->TotalMagnitude()[100].y, before[100].y) << "the total follows the band";
        EXPECT_NEAR(Core(graph).handles[0].x, 1000.0, 1e-6);
        page->Destroy();
        Pump();
    }
}
