// SPDX-License-Identifier: MIT
// One device played by the simulator on a daemon of the test's own, with the application's
// controllers, manager and node table: a panel on the node's data talks to the device for real.
#pragma once
#include <memory>
#include <vector>
#include "comm/commevents.h"
#include "comm/commmanager.h"
#include "comm/ctrlrdwr.h"
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "model/node/nodetable.h"
#include "panels/core/ganging.h"
#include "tests/comm/online_rig.h"

class SimulatedDevice {
public:
    commtest::ScratchLog log;
    commtest::Daemon daemon;
    std::unique_ptr<commtest::SimulatorProcess> sim;
    AppComMng manager;
    dumprig::OnlineHost host{manager};
    DeviceNodeTable devices;
    CommControllers controllers;
    CDeviceNode* node = nullptr;
    std::vector<wxThreadEvent> results;  // register-write results, in order

    // Node `id` of `type`; Started() tells whether all of it runs.
    SimulatedDevice(int id, int type) {
        commtest::InitSockets();
        RegisterLoudspeakerNodeRows();
        RegisterProcessorNodeRows();
        if (daemon.Port() == 0) return;
        sim = std::make_unique<commtest::SimulatorProcess>(daemon.Port(), daemon.file.Path(),
                                                           std::vector<std::string>{nodefakes::Fmt("%d:%d", id, type)});
        if (!sim->WaitFor("connected to")) return;
        devices.SetMaximum(DeviceNodeTable::kLastDeviceId);
        node = devices.InsertNode(&host, id, true, false, false, type);
        DaemonEndpoint endpoint;
        endpoint.port = daemon.Port();
        endpoint.login = daemon.file.login;
        controllers.SetEndpoint(endpoint);
        manager.Attach(&devices, &controllers, &host);
        if (controllers.StartControllers(&devices, -1, nullptr) != CommControllers::kAllStarted) return;
        controllers.m_pRdWr->Bind(EVT_REGISTER_WRITE_RESULT, [this](wxThreadEvent& e) {
            results.push_back(e);
            e.Skip();
        });
        m_started = node != nullptr;
    }
    ~SimulatedDevice() {
        controllers.DeleteControllers();
        NodeFactory::ClearRegistrations();
    }
    bool Started() const { return m_started; }
    std::string Output() { return sim ? sim->Output() : std::string(); }
    // The simulator's line for a write of `hex` bytes ("00 00 00 F0") that the device now holds.
    bool Holds(int page, int reg, const std::string& hex) {
        return sim && sim->WaitFor(nodefakes::Fmt("node %d: write page %d register %d: %s, holds %s", node->GetId(), page,
                                                  reg, hex.c_str(), hex.c_str()));
    }
    // What the device holds at an address, as the simulator's "get" prints it: "120 (78)".
    bool Reads(int page, int reg, const std::string& value) {
        return sim && sim->Command(nodefakes::Fmt("get %d %d %d", node->GetId(), page, reg)) &&
               sim->WaitFor(nodefakes::Fmt("node %d: page 0x%04X register %d holds %s", node->GetId(), page, reg,
                                           value.c_str()));
    }
    bool WaitForResults(size_t n) {
        return commtest::PumpUntil(controllers.m_pRdWr, [&] { return results.size() >= n; });
    }
    // `n` write results came, each an equal echo from this device.
    bool EchoedEqual(size_t n) {
        if (!WaitForResults(n)) return false;
        for (const wxThreadEvent& r : results)
            if (r.GetInt() != kWriteEqual || r.GetExtraLong() != node->GetId()) return false;
        return true;
    }
    // A processor's data with inputs A and B ganged, ganging resolved as the processors do.
    CTqDeviceData* GangInputsAAndB() {
        panelcore::SetGangedChannelsResolver(nullptr);
        auto* data = dynamic_cast<CTqDeviceData*>(node->GetData());
        if (!data) return nullptr;
        data->inputGanging.SetGanged(0, 1, true);
        data->inputGanging.SetGanged(1, 0, true);
        return data;
    }

private:
    bool m_started = false;
};
