// SPDX-License-Identifier: MIT
// The properties blocks against the real daemon and simulator on a free port, with a WM5.1, a
// WM6.2 and a TQ530 found by discovery: the status the amplifiers report with live stream 5 on,
// a typed temperature reaching register 41 and the delays, "Check", and the TQ530's trim.
#include "tests/properties/props_fixture.h"

#include <chrono>
#include <functional>
#include <wx/stattext.h>
#include "comm/commmanager.h"
#include "comm/ctrlrdwr.h"
#include "model/files/vendors.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"
#include "panels/environment_panel.h"
#include "tests/comm/dump_rig.h"
#include "tests/comm/online_rig.h"
#include "tests/support/devsim_process.h"
#include "tests/support/fake_panel_env.h"

using namespace props;

namespace {

bool RunUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return done();
}

class PropertiesE2eTest : public ::testing::Test {
protected:
    FakePanelEnv env;
    wxDialog* frame = nullptr;
    PageHost pageHost;
    void SetUp() override { frame = new wxDialog(nullptr, wxID_ANY, "setup", wxPoint(0, 0), wxSize(700, 500)); }
    void TearDown() override {
        frame->Destroy();
        Pump();
        NodeFactory::ClearRegistrations();
    }
};

TEST_F(PropertiesE2eTest, AmplifiersAndAProcessorOnTheSimulator) {
    commtest::InitSockets();
    RegisterProcessorNodeRows();
    RegisterAmplifierNodeRows();
    commtest::Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    std::vector<std::string> args =
        DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), {"1:70", "2:71", "3:65"});
    args.insert(args.begin(), "-v");   // logs what the devices are told
    DevsimProcess sim(args);
    onlinerig::Online online(daemon, false);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    online.controllers.StartScan();
    DeviceNodeTable& table = online.table;
    dumprig::OnlineHost& nodeHost = online.nodeHost;
    ASSERT_TRUE(
        RunUntil([&] { return online.frame.closed == 1 && table.FindNode(1) && table.FindNode(2) && table.FindNode(3); }, 40))
        << sim.Output();
    pageHost.log = &nodeHost.log;
    nodeHost.dialog = &pageHost;
    // The block of one device, as its Setup page shows it while its frame is open.
    auto open = [&](int id) {
        CDeviceNode* node = table.FindNode(id);
        GeneralPropertiesPanel* p = MakePanel(frame, *node, node->GetData()->GetAccessLevel());
        pageHost.node = node;
        pageHost.panel = p;
        EXPECT_TRUE(node->IsFrameOpen() || node->CreateControlFrame());
        return p;
    };

    // Supply step 12 on both amplifiers: the WM5.1 shows volts, the WM6.2 a percentage.
    for (const auto& step : {std::pair<int, const char*>{1, "260V"}, {2, " 110%"}}) {
        const int id = step.first;
        const char* shown = step.second;
        GeneralPropertiesPanel* p = open(id);
        wxStaticText* supply = p->StatusText(GeneralPropertiesPanel::kSupply);
        table.FindNode(id)->SetLiveDataFlag5(true);
        ASSERT_TRUE(sim.WaitFor(nodefakes::Fmt("node %d: live data 54 on", id))) << sim.Output();
        sim.Command(nodefakes::Fmt("set %d 1 34 12", id));
        EXPECT_TRUE(RunUntil([&] { return supply->GetLabel() == shown; }, 10)) << id << " " << supply->GetLabel();
    }
    // The WM6.2's channels 3-4 overload.
    GeneralPropertiesPanel* wm62 = pageHost.panel;
    wxStaticText* overload = wm62->StatusText(GeneralPropertiesPanel::kOverload);
    sim.Command("set 2 1 37 1");
    EXPECT_TRUE(RunUntil([&] { return overload->GetLabel() == "OVERLOAD 3-4"; }, 10)) << overload->GetLabel();
    EXPECT_EQ(overload->GetForegroundColour(), *wxRED);

    // 25 °C typed on the WM6.2: 55 in register 41 and in input 1's delay.
    zwxValueField* field = wm62->Environment()->TemperatureField();
    TypeEnter(field, "25");
    ASSERT_TRUE(sim.WaitFor("node 2: write page 1 register 41")) << sim.Output();
    sim.Command("get 2 1 41");
    EXPECT_TRUE(sim.WaitFor("node 2: page 0x0001 register 41 holds 55 (37)")) << sim.Output();
    sim.Command("get 2 0x0102 5");
    EXPECT_TRUE(sim.WaitFor("node 2: page 0x0102 register 5 holds 55 (37)")) << sim.Output();

    // "Check" on the WM6.2: it identifies itself.
    Click(wm62->IdentifyButton());
    EXPECT_TRUE(sim.WaitFor("node 2: identify")) << sim.Output();
    sim.Command("list");
    EXPECT_TRUE(sim.WaitFor("identified 1,")) << sim.Output();

    // "-2dB" on the TQ530.
    GeneralPropertiesPanel* tq = open(3);
    ASSERT_NE(tq->TrimChoice(), nullptr);
    ASSERT_TRUE(tq->TrimChoice()->IsShown());
    Choose(tq->TrimChoice(), tq->TrimChoice()->FindString("-2dB"));
    ASSERT_TRUE(sim.WaitFor("node 3: write page 1 register 43")) << sim.Output();
    sim.Command("get 3 1 43");
    EXPECT_TRUE(sim.WaitFor("node 3: page 0x0001 register 43 holds 11 (0B)")) << sim.Output();
    for (int id : {1, 2, 3}) EXPECT_TRUE(table.FindNode(id)->IsConnected()) << id;

    nodeHost.dialog = nullptr;
}

}  // namespace
