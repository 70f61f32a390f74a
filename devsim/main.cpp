// SPDX-License-Identifier: MIT
// devsim: simulated devices behind the VSCP daemon, for trying the application without
// hardware and for testing it.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <wx/init.h>
#include <wx/socket.h>
#include "devsim/simbus.h"
#include "devsim/simdevice.h"
#include "devsim/simoptions.h"
#include "model/node/devicetypes.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "devsim: cannot initialise\n");
        return 1;
    }
    SimOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "devsim: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.listTypes) {
        for (int type : PlayableTypes()) {
            std::string name = "type " + std::to_string(type);
            for (const DeviceTypeEntry& e : DeviceTypeDefaults)
                if (e.type == type && e.name) name = e.name;
            std::printf("%3d  %s\n", type, name.c_str());
        }
        return 0;
    }
    if (options.devices.empty()) {
        std::fprintf(stderr, "devsim: no devices given\n\n%s", UsageText().c_str());
        return 2;
    }
    if (!ResolveLogin(options, error)) {
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
        return 2;
    }
    if (options.havePassword)
        std::fprintf(stderr, "devsim: warning: a password on the command line is visible to other users\n");

    std::vector<std::unique_ptr<SimDevice>> devices;
    for (const DeviceChoice& choice : options.devices) {
        std::unique_ptr<SimModel> model = CreateModel(choice.type, choice.id);
        // Named as the application names a device: the name block, blank-padded.
        if (model && !choice.name.empty()) {
            Bytes name(12, ' ');
            std::copy(choice.name.begin(), choice.name.end(), name.begin());
            model->WriteBlock(kDumpWriteName, name);
        }
        // Group and access level: configuration registers 26 and 29, as the application writes them.
        if (model && choice.group >= 0) model->WriteRegister(0x0001, 26, Bytes{uint8_t(choice.group)});
        if (model && choice.access >= 0) model->WriteRegister(0x0001, 29, Bytes{uint8_t(choice.access)});
        devices.push_back(std::make_unique<SimDevice>(choice.id, options.vendorId, std::move(model)));
    }

    wxSocketBase::Initialize();
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Started in the background of a shell, reading the terminal must not stop us: the
    // read fails instead and the control channel is closed.
    signal(SIGTTIN, SIG_IGN);

    int rc;
    {
        SimBus bus(options, std::move(devices));
        rc = bus.Run(g_stop);
    }
    wxSocketBase::Shutdown();
    return rc;
}
