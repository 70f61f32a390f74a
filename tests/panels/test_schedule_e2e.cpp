// The SPL manager on a TQ510 played by the simulator: a program renamed and an entry changed in
// the editors land in the device's scheduler, and a later read of its utility data returns them.
#include "tests/panels/panel_fixture.h"

#include <chrono>
#include <thread>
#include "comm/commmanager.h"
#include "maps/nodefactory_rows.h"
#include "model/nodefactory.h"
#include "model/nodetable.h"
#include "model/tqdata.h"
#include "panels/ase_panels.h"
#include "tests/comm/online_rig.h"

using namespace commtest;
using dumprig::OnlineHost;

TEST_F(PanelTest, ScheduleEditsLandInASimulatedProcessorsScheduler) {
    InitSockets();
    ScratchLog log;
    Daemon daemon;
    ASSERT_NE(daemon.Port(), 0);
    SimulatorProcess sim(daemon.Port(), daemon.file.Path(), {"5:64"});
    ASSERT_TRUE(sim.WaitFor("connected to")) << sim.Output();
    RegisterProcessorNodeRows();
    {
        AppComMng manager;
        OnlineHost host(manager);
        DeviceNodeTable devices;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        CDeviceNode* node = devices.InsertNode(&host, 5, true, false, false, 64);
        ASSERT_NE(node, nullptr);
        auto* data = dynamic_cast<CTqDeviceData*>(node->GetData());
        ASSERT_NE(data, nullptr);
        CommControllers controllers;
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        manager.Attach(&devices, &controllers, &host);
        ASSERT_EQ(controllers.StartControllers(&devices, -1, nullptr), CommControllers::kAllStarted);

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
            const dumprig::Bytes utility = onlinerig::ReadFromDevice(daemon.Port(), daemon.file.login, 5,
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
        controllers.DeleteControllers();
    }
    NodeFactory::ClearRegistrations();
}
