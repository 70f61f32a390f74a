// A delay typed into a satellite's delay panel, end to end: the real daemon and simulator on a
// free port, the real controllers and communication manager; the simulated device takes the
// value and its echo comes back equal.
#include "tests/panels/panel_fixture.h"

#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrlrdwr.h"
#include "maps/nodefactory_rows.h"
#include "model/nodefactory.h"
#include "model/nodetable.h"
#include "model/tqdata.h"
#include "model/vorndata.h"
#include "tests/comm/dump_rig.h"

using namespace commtest;
using dumprig::OnlineHost;

TEST_F(PanelTest, DelayPanelEditReachesASimulatedSatelliteAndIsEchoedEqual) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {"4:1"});
    ASSERT_TRUE(sim.WaitFor("connected to")) << sim.Output();
    RegisterLoudspeakerNodeRows();
    {
        AppComMng manager;
        OnlineHost host(manager);
        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        CDeviceNode* node = devices.InsertNode(&host, 4, true, false, false, 1);
        ASSERT_NE(node, nullptr);
        auto* data = dynamic_cast<CVornDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        CommControllers controllers;
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        manager.Attach(&devices, &controllers, &host);
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);
        std::vector<wxThreadEvent> results;
        controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });

        CDelay& block = data->inputs[0].delay;
        block.delayUnit.value = 1;  // milliseconds
        auto* panel = new DelayPanel(frame, wxID_ANY, &block, node, data->GetAccessLevel());
        panel->UpdateControls();
        TypeEnter(panel, 20251, "2.5");  // 240 samples at 96 kHz
        EXPECT_EQ(Text(panel, 20251), "2.500 ms");
        ASSERT_EQ(block.delay.value, 240);

        const CBaseData& d = block.delay;
        const std::string written = nodefakes::Fmt("node 4: write page %d register %d: 00 00 00 F0, holds 00 00 00 F0",
                                                   d.vscp.page, d.vscp.reg);
        EXPECT_TRUE(sim.WaitFor(written)) << sim.Output();
        ASSERT_TRUE(PumpUntil(controllers.m_pRdWr, [&] { return !results.empty(); }));
        EXPECT_EQ(results[0].GetInt(), kWriteEqual);
        EXPECT_EQ(results[0].GetExtraLong(), 4L);
        EXPECT_TRUE(node->IsConnected());
        EXPECT_EQ(log.Count("OnWriteRegEvent::AutoDisconnect"), 0);
        panel->Destroy();
        controllers.DeleteControllers();
    }
    NodeFactory::ClearRegistrations();
}

// A TQ510 played by the simulator, inputs A and B ganged in the node's data: one edit in the
// panel of input A writes both inputs' delays, and the device echoes both equal.
TEST_F(PanelTest, GangedDelayEditOnASimulatedProcessorReachesBothInputs) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {"5:64"});
    ASSERT_TRUE(sim.WaitFor("connected to")) << sim.Output();
    RegisterProcessorNodeRows();
    panelcore::SetGangedChannelsResolver(nullptr);  // the processors' own view
    {
        AppComMng manager;
        OnlineHost host(manager);
        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        CDeviceNode* node = devices.InsertNode(&host, 5, true, false, false, 64);
        ASSERT_NE(node, nullptr);
        auto* data = dynamic_cast<CTqDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        data->inputGanging.SetGanged(0, 1, true);
        data->inputGanging.SetGanged(1, 0, true);
        CommControllers controllers;
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        manager.Attach(&devices, &controllers, &host);
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);
        std::vector<wxThreadEvent> results;
        controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [&](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });

        CDelay& a = data->inputs[0].delay;
        a.delayUnit.value = 1;  // milliseconds
        auto* panel = new DelaySmallPanel(frame, wxID_ANY, &a, node, data->GetAccessLevel());
        TypeEnter(panel, 10055, "5");  // 240 samples at 48 kHz
        EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_SMALL_CHANGED, 0}, {EVT_DELAY_SMALL_CHANGED, 1}}));
        for (int i = 0; i < 2; ++i) {
            const CBaseData& d = data->inputs[i].delay.delay;
            EXPECT_EQ(d.value, 240);
            EXPECT_TRUE(sim.WaitFor(nodefakes::Fmt("node 5: write page %d register %d: 00 00 00 F0, holds 00 00 00 F0",
                                                   d.vscp.page, d.vscp.reg)))
                << sim.Output();
        }
        ASSERT_TRUE(PumpUntil(controllers.m_pRdWr, [&] { return results.size() == 2; }));
        for (const wxThreadEvent& r : results) {
            EXPECT_EQ(r.GetInt(), kWriteEqual);
            EXPECT_EQ(r.GetExtraLong(), 5L);
        }
        EXPECT_TRUE(node->IsConnected());
        panel->Destroy();
        controllers.DeleteControllers();
    }
    NodeFactory::ClearRegistrations();
}
