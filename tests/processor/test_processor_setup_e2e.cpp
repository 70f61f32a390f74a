// SPDX-License-Identifier: MIT
// The processors' Setup page and "Setup Properties " dialog against the real daemon and
// simulator: routing, the digital input, name and group held by the devices, and applied
// output ganging leaving the device's channels as the program has them.
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include "model/families/tqdata.h"
#include "presets/ganging_panel.h"
#include "processor/ctrl_frame.h"
#include "processor/edit_dialog.h"
#include "processor/general_properties.h"
#include "processor/layout_page.h"
#include "processor/properties_dialog.h"
#include "processor/setup_panels.h"
#include "tests/app/family_fixture.h"
#include "tests/support/field_events.h"

using namespace kframe;

namespace {

// Starts the program online together with a simulator process, makes choices in the real dialogs
// and then asks the simulator what its units hold, so a value has to travel the whole way to
// count. StartUnits must finish before a node is looked up. Says and SimulatorSays check the
// unit's side, while PumpUntil waits for values coming back into the program's data.
class TqPropertiesOnlineTest : public FamilyOnlineE2E {
protected:
    void RegisterWindows() override { RegisterProcessorWindows(); }
    // Online, with the simulator playing `devices`, until every unit of `named` is found and named.
    void StartUnits(const std::vector<std::string>& devices, const std::vector<int>& named) {
        BuildOnline(0);
        frame->Show();
        // Going online yields the arguments the simulator is started with, so this order cannot be
        // turned round. An ASSERT in here only leaves this helper, which is why the tests wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        const std::vector<std::string> args = GoOnlineForSimulator(devices);
        ASSERT_FALSE(args.empty());
        sim = std::make_unique<DevsimProcess>(args, DevsimProcess::Capture);
        ASSERT_TRUE(DevicesFound(named.size(), named));
    }
    static std::string Held(int id, int page, int reg, int value) {
        char b[96];
        // For 5, 0x1201, 0 and 2 this gives "node 5: page 0x1201 register 0 holds 2 ". The closing
        // space ends the number, so 2 is not taken for the start of 20; in the full reply the
        // value follows once more in brackets.
        std::snprintf(b, sizeof b, "node %d: page 0x%04X register %d holds %d ", id, page, reg, value);
        return b;
    }
    bool Says(int id, int page, int reg, int value) {
        char command[48];
        std::snprintf(command, sizeof command, "get %d 0x%X %d", id, page, reg);
        return SimulatorSays(command, Held(id, page, reg, value));
    }
};

TEST_F(TqPropertiesOnlineTest, SetupPageChoicesOfBothModelsHeldByTheSimulatedUnits) {
    ASSERT_NO_FATAL_FAILURE(StartUnits({"5:64,name=Front Fill", "6:65,name=Main Hall"}, {5, 6}));
    struct Case { int id; const char* name; int group; } cases[] = {{5, "Delay Tower", 3}, {6, "Balcony", 12}};
    for (const Case& c : cases) {
        CDeviceNode* node = frame->Devices().FindNode(c.id);
        CTqDeviceData* data = tqcore::ProcessorData(*node);
        ASSERT_NE(data, nullptr);
        auto* dialog = dynamic_cast<ProcessorEditDialog*>(BuildProcessorEditDialog(frame, *node));
        ASSERT_NE(dialog, nullptr);
        dialog->Show();
        ASSERT_TRUE(dialog->SelectPage(tqcore::EditPage::Setup));
        auto* page = dynamic_cast<TqLayoutPage*>(dialog->GetPage(tqcore::EditPage::Setup));
        ASSERT_NE(page, nullptr);
        // Output 2 from the sum.
        ChooseItem(page->GetRouting()->OutputSelector(1), 2);
        EXPECT_TRUE(Says(c.id, 0x1201, 0, 2)) << sim->Output();
        // Name and group.
        TypeAndEnter(page->GetProperties()->NameField(), c.name);
        ChooseItem(page->GetProperties()->GroupChoice(), c.group);
        const std::string listed = "name \"" + std::string(c.name) + "\", group " + std::to_string(c.group);
        EXPECT_TRUE(SimulatorSays("list", listed)) << sim->Output();
        // The selector is null on the type 64 unit, which has no input source to choose, so this
        // part runs for unit 6 only.
        if (zwxComboBox* source = page->GetRouting()->InputSourceSelector()) {
            ChooseItem(source, 1);
            EXPECT_TRUE(Says(c.id, 1, 32, 1)) << sim->Output();
            // Read back from the unit: both inputs follow the digital input.
            data->inputs[0].routing.source.value = 0;
            data->inputs[1].routing.source.value = 0;
            // Both sources were just set to 0 in the program, so the 1 awaited below can only come
            // from the unit's answer.
            node->RequestPresetAndConfig();
            EXPECT_TRUE(PumpUntil([&] {
                return data->inputs[0].routing.source.value == 1 && data->inputs[1].routing.source.value == 1;
            }, 10));
        }
        dialog->Destroy();
        Pump();
    }
}

TEST_F(TqPropertiesOnlineTest, AppliedOutputGangingLeavesTheUnitsChannelsAsTheProgramHasThem) {
    options.advanced = 1;
    options.advancedLevel = 2;
    ASSERT_NO_FATAL_FAILURE(StartUnits({"6:65,name=Main Hall"}, {6}));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    CTqDeviceData* data = tqcore::ProcessorData(*hall);
    ASSERT_NE(data, nullptr);
    // References into the live data, so the checks further down read the values as they are after
    // each change.
    const CBaseData& level1 = data->outputs[0].level.level;
    const CBaseData& level3 = data->outputs[2].level.level;
    const CBaseData& delay3 = data->outputs[2].delay.delay;
    // Output 1 and output 3 apart, on the unit and in the program.
    const int32_t level = level1.value == 100 ? 90 : 100;
    // The level is 100, or 90 if output 1 already stands at 100, so the command always brings a
    // change. It is given to the unit and not to the program, and the next step waits until the
    // program has received it.
    ASSERT_TRUE(sim->Command("set 6 " + std::to_string(level1.vscp.page) + " " + std::to_string(level1.vscp.reg) +
                             " " + std::to_string(level)));
    ASSERT_TRUE(PumpUntil([&] { return level1.value == level; }, 10));
    // Output 3 must differ at this point, or finding it equal after Apply would prove nothing
    // about the copy.
    ASSERT_NE(level3.value, level);
    auto* dialog = dynamic_cast<TqPropertiesDialog*>(BuildPropertiesDialog(FrameKind::Tq53, frame, *hall));
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    dialog->Notebook()->SetSelection(1);
    Pump();
    dialog->GangingPanel(true)->OnCheck(0, 2, true);
    services.answers = {true};
    dialog->ApplyGanging(true);
    EXPECT_EQ(level3.value, level);
    EXPECT_TRUE(Says(6, level3.vscp.page, level3.vscp.reg, level3.value)) << sim->Output();
    // The level was set apart on purpose, but the delay is compared as well, so more than one
    // value of the ganged channel is checked on the unit.
    EXPECT_TRUE(Says(6, delay3.vscp.page, delay3.vscp.reg, delay3.value)) << sim->Output();
    dialog->Destroy();
    Pump();
}

TEST_F(TqPropertiesOnlineTest, RoutingAndInputSourceHeldByTheSimulatedUnit) {
    ASSERT_NO_FATAL_FAILURE(StartUnits({"6:65,name=Main Hall"}, {6}));
    CDeviceNode* hall = frame->Devices().FindNode(6);
    auto* dialog = dynamic_cast<TqPropertiesDialog*>(BuildPropertiesDialog(FrameKind::Tq53, frame, *hall));
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    ChooseItem(dialog->OutputSelector(0), 2);
    // Output 1 is held on page 0x1101 and output 2, in the first test, on page 0x1201. The reply
    // is compared here with its bracketed form included.
    EXPECT_TRUE(SimulatorSays("get 6 0x1101 0", "node 6: page 0x1101 register 0 holds 2 (02)")) << sim->Output();
    ChooseItem(dialog->InputSourceSelector(), 1);
    EXPECT_TRUE(SimulatorSays("get 6 1 32", "node 6: page 0x0001 register 32 holds 1 (01)")) << sim->Output();
    dialog->Destroy();
    Pump();
}

}  // namespace
