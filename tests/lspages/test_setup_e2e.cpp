// SPDX-License-Identifier: MIT
// The Setup page against the real daemon and simulator on a free port: a supply the unit
// reports reaches its status text, "Check" makes the unit identify itself, and a typed
// temperature reaches the configuration and every delay the unit has.
#include "tests/lspages/lspage_fixture.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "loudspeaker/layout_pages.h"
#include "loudspeaker/properties_page.h"
#include "model/files/vendors.h"
#include "panels/environment_panel.h"
#include "tests/comm/online_rig.h"
#include "tests/panels/simulated_device.h"
#include "widgets/zwxbutton.h"

namespace {

// The test's stand-in for the edit dialog: it hands the node's refreshes to the page.
class PageHost : public nodefakes::FakeDialog {
public:
    // Not owned. It has to be set before this object becomes a node's dialog, as UpdateParameter
    // goes straight through it.
    LsLayoutPage* page = nullptr;
    void UpdateParameter(int id, int a, int b, int c) override { page->UpdateParameter(id, a, b, c); }
};

class SetupE2eTest : public LsPageTest {
protected:
    PageHost pageHost;

    // The page on the simulated unit, as the edit dialog shows it while the unit's frame is open.
    LsLayoutPage* Open(SimulatedDevice& dev, bool satellite) {
        auto* data = dynamic_cast<CVornDeviceData*>(dev.node->GetData());
        LsLayoutPage* page = satellite ? static_cast<LsLayoutPage*>(new Vornsatlayoutpanel(host, dev.node, data))
                                       : new Vornsublayoutpanel(host, dev.node, data);
        pageHost.node = dev.node;
        pageHost.log = &dev.host.log;
        pageHost.page = page;
        dev.host.dialog = &pageHost;
        dev.node->CreateControlFrame();
        return page;
    }
    static bool Pump(SimulatedDevice& dev, const std::function<bool()>& done) {
        return commtest::PumpUntil(dev.controllers.m_pRdWr, done);
    }
};

// Found by discovery, so that the unit's reports come back through the receiving node.
TEST_F(SetupE2eTest, SupplyTheSatelliteReportsShowsOnThePage) {
    commtest::InitSockets();
    // The rows are registered ahead of the scan that finds the unit, and stay in NodeFactory until
    // the last line of the test clears them.
    RegisterLoudspeakerNodeRows();
    commtest::Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    std::vector<std::string> args = DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), {"4:0"});
    args.insert(args.begin(), "-v");   // logs what the unit is told
    DevsimProcess sim(args);
    onlinerig::Online online(daemon, false);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    online.controllers.StartScan();
    DeviceNodeTable& table = online.table;
    dumprig::OnlineHost& nodeHost = online.nodeHost;
    dumprig::FakeDiscoveryHost& discovery = online.frame;
    // Polls instead of blocking, because the condition comes true through events that this same
    // thread has to process. The final done() counts a success that arrives just as the time runs
    // out.
    auto run = [](const std::function<bool()>& done, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return done();
    };
    ASSERT_TRUE(run([&] { return discovery.closed == 1 && table.FindNode(4); }, 30)) << sim.Output();
    CDeviceNode* node = table.FindNode(4);
    auto* data = dynamic_cast<CVornDeviceData*>(node->GetData());
    auto* page = new Vornsatlayoutpanel(host, node, data);
    pageHost.node = node;
    pageHost.log = &nodeHost.log;
    pageHost.page = page;
    nodeHost.dialog = &pageHost;
    ASSERT_TRUE(node->CreateControlFrame());
    wxStaticText* supply = page->GetProperties()->StatusText(Vorngeneralpropertiespanel::kSupply);

    // The simulator has to confirm that live data is on before the value is changed, so that the
    // change falls in a time when the unit is reporting.
    node->SetLiveDataFlag5(true);
    ASSERT_TRUE(sim.WaitFor("node 4: live data 54 on")) << sim.Output();
    // The arguments are node, page, register and value. The change is made in the unit, not in the
    // node's data, so the label can follow only if the report travels back through the node and
    // pageHost to the page.
    sim.Command("set 4 1 34 15");
    EXPECT_TRUE(run([&] { return supply->GetLabel() == " 125%"; }, 5)) << supply->GetLabel() << sim.Output();
    // The dialog is taken off before the page goes, so that a late refresh cannot reach a deleted
    // window.
    nodeHost.dialog = nullptr;
    page->Destroy();
    NodeFactory::ClearRegistrations();
}

TEST_F(SetupE2eTest, CheckMakesTheSatelliteIdentifyItself) {
    SimulatedDevice dev(4, 0);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    LsLayoutPage* page = Open(dev, true);
    wxCommandEvent click(wxEVT_BUTTON, Vorngeneralpropertiespanel::ID_IDENTIFY);
    page->GetProperties()->IdentifyButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(dev.sim->WaitFor("node 4: identify")) << dev.Output();
    // The log line shows that the request arrived, the unit's own count that it came once; the
    // comma keeps "identified 1" from matching 10 or 12.
    dev.sim->Command("list");
    EXPECT_TRUE(dev.sim->WaitFor("identified 1,")) << dev.Output();
    dev.host.dialog = nullptr;
}

// Type 0 runs with the satellite page and type 7 with the subwoofer page. One Enter has to reach
// the configuration parameter, the first input's delay and the delay of each output in use.
TEST_F(SetupE2eTest, TypedTemperatureReachesEveryDelayOfEachKind) {
    for (const auto& [type, satellite] : {std::pair<int, bool>{0, true}, {7, false}}) {
        SimulatedDevice dev(4, type);
        ASSERT_TRUE(dev.Started()) << dev.Output();
        LsLayoutPage* page = Open(dev, satellite);
        auto* data = dynamic_cast<CVornDeviceData*>(dev.node->GetData());
        zwxValueField* field = page->GetProperties()->Environment()->TemperatureField();
        field->SetValue("25");
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        field->GetEventHandler()->ProcessEvent(enter);

        // 25 °C is register value 55 (0x37).
        const CBaseData& config = data->config.param[CVornconfig::kTemperature];
        EXPECT_TRUE(dev.Holds(config.vscp.page, config.vscp.reg, "37")) << type << dev.Output();
        EXPECT_TRUE(dev.Holds(data->inputs[0].delay.temp.vscp.page, data->inputs[0].delay.temp.vscp.reg, "37"));
        for (int k = 0; k < data->outputCount; ++k)
            EXPECT_TRUE(dev.Holds(data->outputs[k].delay.temp.vscp.page, data->outputs[k].delay.temp.vscp.reg, "37"))
                << type << " output " << k << dev.Output();
        // What the unit holds now, its own copies in its delays included.
        std::vector<std::pair<int, int>> held = {{config.vscp.page, config.vscp.reg}};
        // Looks at both inputs and both outputs whatever outputCount says; a delay whose
        // temperature has page 0 is left out, as there is no register to ask for.
        for (const CDelay* delay : {&data->inputs[0].delay, &data->inputs[1].delay, &data->outputs[0].delay,
                                    &data->outputs[1].delay})
            if (delay->temp.vscp.page != 0) held.push_back({delay->temp.vscp.page, delay->temp.vscp.reg});
        for (const auto& [page, reg] : held) {
            // The question gives page and register in decimal, the answer has the page in
            // hexadecimal and the value both ways: 55 is 0x37.
            dev.sim->Command(nodefakes::Fmt("get 4 %d %d", page, reg));
            EXPECT_TRUE(dev.sim->WaitFor(nodefakes::Fmt("node 4: page 0x%04X register %d holds 55 (37)", page, reg)))
                << type << dev.Output();
        }
        // One write for the configuration, one for the first input's delay and one per output: a
        // unit with two outputs gives 4.
        const size_t writes = 2 + size_t(data->outputCount);
        ASSERT_TRUE(dev.WaitForResults(writes)) << type;
        for (const wxThreadEvent& r : dev.results) EXPECT_EQ(r.GetInt(), kWriteEqual) << type;
        EXPECT_TRUE(dev.node->IsConnected());
        // pageHost outlives this round's device and page, so it is detached before either goes;
        // the next round fills it anew.
        dev.host.dialog = nullptr;
        page->Destroy();
    }
}

}  // namespace
