// SPDX-License-Identifier: MIT
#include "tests/panels/panel_fixture.h"

#include <wx/combobox.h>
#include <wx/stattext.h>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"

using rig::Write;

namespace {
const int kField = 20251, kSpin = 20252, kUnits = 20253;           // DelayPanel
const int kSmallField = 10055, kSmallSpin = 10060, kSmallUnits = 10061;
}  // namespace

TEST_F(PanelTest, DelayPanelOnASatelliteConvertsAt96kAndSendsItsEventEveryTime) {
    // At 96 kHz a millisecond is 96 samples, so the stored 96 samples with unit 1 must read "1.000
    // ms".
    CDelay block = rig::MakeDelay(0, 96, 1);
    auto* p = new DelayPanel(frame, wxID_ANY, &block, &satellite, 3);
    EXPECT_EQ(Text(p, kField), "") << "shows nothing until its page refreshes it";
    EXPECT_EQ(p->LabelText(), "In Delay:");
    p->UpdateControls(7, 256, 256, 256);
    EXPECT_EQ(Text(p, kField), "1.000 ms");
    EXPECT_EQ(Child<zwxComboBox>(p, kUnits)->GetSelection(), 1);
    EXPECT_EQ(Child<zwxComboBox>(p, kUnits)->GetCount(), 6u);

    // 1200 ms would be 115200 samples at 96 kHz; the value is held at 28800, and 28800 / 96 gives
    // the 300 ms shown.
    TypeEnter(p, kField, "1200 ms");  // far beyond the parameter's maximum
    EXPECT_EQ(block.delay.value, 28800);
    EXPECT_EQ(Text(p, kField), "300.000 ms");
    // Text that can't be parsed puts the last valid value back and writes nothing, yet its Enter
    // still counts among the three events below.
    TypeEnter(p, kField, "abc");
    EXPECT_EQ(Text(p, kField), "300.000 ms");
    Enter(p, kField);  // unchanged text: sent again
    EXPECT_EQ(satWrites(), (std::vector<std::string>{Write(9, 0x0002, 0, 28800, 4), Write(9, 0x0002, 0, 28800, 4)}));
    EXPECT_EQ(events.size(), 3u) << "after each Enter, parsed or not";

    events.clear();
    // Leaving the field with its text unchanged sends nothing, unlike Enter, which writes the same
    // value again.
    LeaveField(p, kField);
    EXPECT_TRUE(events.empty());
    // 0.01 ms is 0.96 samples and rounds to 1; taken as microseconds it would have rounded to 0.
    Type(p, kField, "0.01 us");  // read in the shown unit, milliseconds
    LeaveField(p, kField);
    EXPECT_EQ(block.delay.value, 1);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_CHANGED, 0}}));

    satWrites().clear();
    // Selecting an entry in code raises no choice event in wx, so the test sends one to run the
    // panel's handler.
    Child<zwxComboBox>(p, kUnits)->SetSelection(0);
    wxCommandEvent choose(wxEVT_COMBOBOX, kUnits);
    Child<zwxComboBox>(p, kUnits)->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(satWrites(), std::vector<std::string>{Write(9, 0x0002, 4, 0, 1)}) << "the unit register only";
    // The delay itself stays at 1 sample, which is 1 / 96000 s or about 10.4 us; only its display
    // changes with the unit.
    EXPECT_EQ(Text(p, kField), "10.4 us");
}

// The field shows a write of the delay on its way to the unit; one of the unit list's choice
// leaves it clear.
TEST_F(PanelTest, ADelayFieldShowsItsWriteOnItsWay) {
    CDelay block = rig::MakeDelay(0, 96, 1);
    auto* p = new DelayPanel(frame, wxID_ANY, &block, &satellite, 3);
    p->UpdateControls();
    EXPECT_EQ(UnconfirmedWhileWritten(p, satellite, block.delay, {kField}), std::vector<int>{kField});
    // The unit has its own register, 4, on the same page as the delay's register 0, so the field
    // has to match the register and not just the page.
    EXPECT_EQ(UnconfirmedWhileWritten(p, satellite, block.delayUnit, {kField}), std::vector<int>{});
}

TEST_F(PanelTest, DelayPanelLabelsAndAStoredUnitOutsideTheList) {
    // The unit list has six entries, 0 to 5, so a stored unit of 6 selects none of them and leaves
    // the field blank.
    CDelay out0 = rig::MakeDelay(128, 480, 6), out1 = rig::MakeDelay(129), other = rig::MakeDelay(130);
    auto* p = new DelayPanel(frame, wxID_ANY, &out0, &satellite, 3);
    EXPECT_EQ(p->LabelText(), "Out Low Delay:");
    EXPECT_EQ((new DelayPanel(frame, wxID_ANY, &out1, &satellite, 3))->LabelText(), "Out High Delay:");
    EXPECT_EQ((new DelayPanel(frame, wxID_ANY, &other, &satellite, 3))->LabelText(), "Delay:");
    p->UpdateControls();
    EXPECT_EQ(Child<zwxComboBox>(p, kUnits)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Text(p, kField), "");
    // With no valid unit the step does nothing: the single write expected below comes from the
    // typed 17.
    Spin(p, kSpin, true);
    TypeEnter(p, kField, "17");  // read as samples
    EXPECT_EQ(out0.delayUnit.value, 6) << "kept until the user chooses";
    EXPECT_EQ(out0.delay.value, 17);
    EXPECT_EQ(satWrites(), std::vector<std::string>{Write(9, 0x8002, 0, 17, 4)});
}

TEST_F(PanelTest, DelaySmallPanelWritesGangedChannelsWithAnEventEach) {
    // Unit 3 shows metres. At 48 kHz the 10 m typed below become 1398 samples, about 140 samples
    // per metre.
    tq.inDelay[0].delayUnit.value = 3;
    tq.GangInputs(0, 1);
    auto* a = new DelaySmallPanel(frame, wxID_ANY, &tq.inDelay[0], &tq.node, 3);
    EXPECT_EQ(a->LabelText(), "In A Delay");
    EXPECT_EQ(a->GetSampleRate(), 48000);
    EXPECT_EQ(Text(a, kSmallField), "0.00 m") << "shown as soon as it is built";
    TypeEnter(a, kSmallField, "10");
    EXPECT_EQ(Text(a, kSmallField), "10.00 m");
    // The page's high byte is the channel, so the same value goes to input A at 0x0002 and then to
    // input B at 0x0102.
    EXPECT_EQ(tq.writes(), (std::vector<std::string>{Write(7, 0x0002, 0, 1398, 4), Write(7, 0x0102, 0, 1398, 4)}));
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_SMALL_CHANGED, 0}, {EVT_DELAY_SMALL_CHANGED, 1}}));

    tq.writes().clear();
    events.clear();
    // One step is 0.1 m: 10.1 m is 1412 samples, 14 more than before, and the ganged input
    // follows.
    Spin(a, kSmallSpin, true);
    EXPECT_EQ(tq.inDelay[0].delay.value, 1412);
    EXPECT_EQ(tq.inDelay[1].delay.value, 1412);

    tq.inGang.enable.value = 0;
    events.clear();
    TypeEnter(a, kSmallField, "abc");
    Spin(a, kSmallSpin, false);
    EXPECT_EQ(tq.inDelay[0].delay.value, 1398);
    EXPECT_EQ(tq.inDelay[1].delay.value, 1412);
    EXPECT_TRUE(events.empty()) << "no event with ganging off, none for a refused text";

    // Outputs don't follow the input ganging's switch: it is still off here, yet both edits send
    // their event with channel 2.
    auto* out = new DelaySmallPanel(frame, wxID_ANY, &tq.outDelay[2], &tq.node, 3);
    EXPECT_EQ(out->LabelText(), "Out 3 Delay");
    TypeEnter(out, kSmallField, "600 ms");
    EXPECT_EQ(Text(out, kSmallField), "600.000 ms");
    // The maximum is a sample count: 28800 samples are 600 ms at 48 kHz, so 1200 ms is cut to the
    // value already held, and the event is sent all the same.
    TypeEnter(out, kSmallField, "1200");
    EXPECT_EQ(tq.outDelay[2].delay.value, 28800);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_SMALL_CHANGED, 2}, {EVT_DELAY_SMALL_CHANGED, 2}}));
}

TEST_F(PanelTest, DelayAccessHidesOrDisablesPerParameter) {
    CDelay block = rig::MakeDelay(0, 96, 1);
    // The show flag decides visibility and the level decides enabling, each for its own
    // parameter's controls: the delay governs the field and its arrows, the unit only the list.
    block.delay.global.show = 0;
    block.delayUnit.global.level = 9;  // above the device's access level
    auto* p = new DelayPanel(frame, wxID_ANY, &block, &satellite, 3);
    EXPECT_FALSE(Child(p, kField)->IsShown());
    EXPECT_FALSE(ArrowsField(p, kSpin)->IsShown());
    EXPECT_TRUE(Child(p, kField)->IsEnabled()) << "a hidden control keeps its enabled state";
    EXPECT_TRUE(Child(p, kUnits)->IsShown());
    EXPECT_FALSE(Child(p, kUnits)->IsEnabled());
}

// A TQ530 from its template, inputs A and B ganged in its device data: an edit on input A
// writes both inputs, each followed by its event.
TEST_F(PanelTest, DelaySmallPanelOnATemplateProcessorWritesBothGangedInputs) {
    // The rows must be registered before the node is built, since its type 65 data comes from
    // them.
    RegisterProcessorNodeRows();
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 65, 12);
    node.SetConnected(true);
    auto* data = dynamic_cast<CTqDeviceData*>(node.GetData());
    ASSERT_NE(data, nullptr);
    // Ganging is set in both directions so that each input names the other as its partner.
    data->inputGanging.SetGanged(0, 1, true);
    data->inputGanging.SetGanged(1, 0, true);
    data->inputs[0].delay.delayUnit.value = 1;
    panelcore::SetGangedChannelsResolver(nullptr);  // the processors' own view, not the rig's
    auto* a = new DelaySmallPanel(frame, wxID_ANY, &data->inputs[0].delay, &node, data->GetAccessLevel());
    TypeEnter(a, kSmallField, "2.5");
    // 2.5 ms at 48 kHz is 120 samples.
    EXPECT_EQ(data->inputs[0].delay.delay.value, 120);
    EXPECT_EQ(data->inputs[1].delay.delay.value, 120);
    EXPECT_EQ(host.comm.log.calls.size(), 2u);
    EXPECT_EQ(events, (std::vector<Sent>{{EVT_DELAY_SMALL_CHANGED, 0}, {EVT_DELAY_SMALL_CHANGED, 1}}));
    // The panel points into the node's data, and the node is local to this test while the frame
    // lives until TearDown, so the panel has to go first.
    a->Destroy();
    NodeFactory::ClearRegistrations();
}
