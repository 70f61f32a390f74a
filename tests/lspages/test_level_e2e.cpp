// SPDX-License-Identifier: MIT
// The high-pass frequency typed on the "In/Out" page of a satellite played by the simulator, on
// a daemon of the test's own: the device echoes the step equal and holds it.
#include "tests/lspages/lspage_fixture.h"

#include <wx/textctrl.h>
#include "comm/commevents.h"
#include "loudspeaker/level_pages.h"
#include "tests/panels/simulated_device.h"

TEST_F(LsPageTest, HighPassFrequencyFromTheLevelPageReachesASimulatedSatellite) {
    SimulatedDevice dev(6, 3);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    auto* data = dynamic_cast<CVornDeviceData*>(dev.node->GetData());
    ASSERT_NE(data, nullptr);
    auto* page = new Vornsatlevelpanel(host, dev.node, data);
    auto* field = dynamic_cast<zwxValueField*>(page->FindWindow(10282));
    ASSERT_NE(field, nullptr);
    field->SetValue("100 Hz");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10282);
    field->GetEventHandler()->ProcessEvent(enter);

    const CBaseData& f = data->outputs[0].xover.cells[0].frequency;
    EXPECT_EQ(f.value, 54);
    EXPECT_EQ(f.vscp.page, 0x1107);
    EXPECT_EQ(f.vscp.reg, 1);
    ASSERT_TRUE(dev.WaitForResults(1));
    EXPECT_EQ(dev.results[0].GetInt(), kWriteEqual);
    EXPECT_EQ(dev.results[0].GetExtraLong(), 6L);
    // Read back from the device, not from its log.
    ASSERT_TRUE(dev.sim->Command("get 6 0x1107 1"));
    EXPECT_TRUE(dev.sim->WaitFor("node 6: page 0x1107 register 1 holds 54 (36)")) << dev.Output();
    page->Destroy();
}
