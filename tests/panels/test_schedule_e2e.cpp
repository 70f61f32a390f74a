// SPDX-License-Identifier: MIT
// The SPL manager on a TQ510 played by the simulator: a program renamed and an entry changed in
// the editors land in the device's scheduler, and a later read of its utility data returns them.
#include "tests/panels/panel_fixture.h"

#include <chrono>
#include <thread>
#include "model/families/tqdata.h"
#include "panels/ase_panels.h"
#include "tests/panels/simulated_device.h"

TEST_F(PanelTest, ScheduleEditsLandInASimulatedProcessorsScheduler) {
    SimulatedDevice dev(5, 64);
    ASSERT_TRUE(dev.Started()) << dev.Output();
    {
        CDeviceNode* node = dev.node;
        auto* data = dynamic_cast<CTqDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        CAse& schedule = data->utility.schedule;
        auto* p = new AsePanel(frame, wxID_ANY, &schedule, node, data->GetAccessLevel(), data->outputCount);
        ScenePanel* second = p->Editor(1);
        TypeEnter(second, ScenePanel::ID_NAME, "Matinee");
        SingleScenePanel* row = second->Row(3);
        TypeEnter(row, SingleScenePanel::ID_HOUR, "14");
        TypeEnter(row, SingleScenePanel::ID_MINUTE, "30");
        ASSERT_EQ(schedule.scenes[1].entries[3].hour.value, 14);

        // The device's own utility data, read past the controllers, until it holds both.
        CTqDeviceData read(*data);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool landed = false;
        while (!landed && std::chrono::steady_clock::now() < deadline) {
            const dumprig::Bytes utility = onlinerig::ReadFromDevice(dev.daemon.Port(), dev.daemon.file.login, 5,
                                                                     47, CTqDeviceData::kUtilityDataSize);
            if (int(utility.size()) == CTqDeviceData::kUtilityDataSize) {
                read.UnpackUtility(utility.data(), int(utility.size()));
                const CSingleScene& e = read.utility.schedule.scenes[1].entries[3];
                landed = read.utility.schedule.scenes[1].GetName() == "Matinee     " && e.hour.value == 14 &&
                         e.minute.value == 30;
            }
            if (!landed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(landed) << "name '" << read.utility.schedule.scenes[1].GetName() << "', entry "
                            << read.utility.schedule.scenes[1].entries[3].hour.value << ":"
                            << read.utility.schedule.scenes[1].entries[3].minute.value;
        EXPECT_TRUE(node->IsConnected());
        p->Destroy();
    }
}
