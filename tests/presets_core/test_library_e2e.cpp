// A library made from preset files and uploaded into a simulated VORN-P01 behind the real
// daemon: afterwards the device's own preset table holds the library's names and kinds, and
// location 0 is the current preset.
#include <gtest/gtest.h>
#include "maps/nodefactory_rows.h"
#include "model/files/vendors.h"
#include "model/node/devicetypes.h"
#include "presets/core/library_core.h"
#include "tests/comm/online_rig.h"
#include "tests/presets_core/library_files.h"
#include "tests/support/devsim_process.h"
#include "tests/support/fake_services.h"

namespace {

struct NoView : libcore::IUploadView {
    std::vector<std::string> statuses;
    void Status(const wxString& t) override { statuses.push_back(t.ToStdString()); }
    void Gauge(int, int) override {}
};

}  // namespace

TEST(LibraryEndToEnd, AnUploadedLibraryIsWhatTheDeviceHolds) {
    commtest::InitSockets();
    RegisterLoudspeakerNodeRows();
    DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    FakeServices services;
    commtest::Daemon daemon;
    ASSERT_NE(daemon.Port(), 0) << daemon.process.Stderr();
    commtest::ScratchLog log;
    DevsimProcess sim(DevsimProcess::Args(daemon.Port(), daemon.file.Path(), CurrentVendorId(), {"1:VORN-P01,access=1"}));
    ASSERT_TRUE(sim.Running());

    onlinerig::Online online(daemon);
    ASSERT_EQ(online.started, CommControllers::kAllStarted);
    online.nodeHost.vendor = CurrentVendorId();
    // The dump writes return once the device answered: the host's yields only deliver what came.
    online.nodeHost.onYield = [&] {
        online.loop.DispatchTimeout(0);
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
    };
    online.controllers.StartScan();
    auto read = [&] { return log.Count("ID1 - vscpd :event factory name list") >= 1 && online.frame.closed == 1; };
    ASSERT_TRUE(online.Run(read, 30));
    CDeviceNode* node = online.table.FindNode(1);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->IsConnected());

    // Three factory presets and a user one, made into a library and read back.
    libtest::TempFolder dir;
    auto lib = std::make_unique<LibData>();
    const char* names[] = {"HALL", "CLUB", "STAGE", "MY SHOW"};
    for (int i = 0; i < 4; ++i)
        lib->AddEntry(i < 3 ? 13 : 3, libtest::SavePreset(dir / wxString::Format("s%d.zcf", i), 0, "X", 3), names[i]);
    auto made = std::make_unique<LibData>();
    ASSERT_TRUE(libcore::MakeLibrary(*lib, 0, libcore::LimitsOf(0), dir / "Tour.zlb", 0, *made));
    auto back = std::make_unique<LibData>();
    ASSERT_TRUE(libcore::ReadLibraryFile(dir / "Tour.zlb", *back));

    NoView view;
    libcore::LibraryUploader uploader;
    EXPECT_TRUE(uploader.Run(*node, *back, dir / "Tour.zlb", view)) << services.LastMessage();
    EXPECT_EQ(view.statuses.back(), "Download Library completed!");

    sim.Mark();
    ASSERT_TRUE(sim.Command("names 1"));
    for (const char* line : {"0 \"HALL        \" 0 13", "1 \"CLUB        \" 0 13", "2 \"STAGE       \" 0 13",
                             "3 \"MY SHOW     \" 1 3"})
        EXPECT_TRUE(sim.WaitFor(line)) << line << "\n" << sim.Output();
    ASSERT_TRUE(sim.Command("get 1 1 45"));
    EXPECT_TRUE(sim.WaitFor("node 1: page 0x0001 register 45 holds 0 ")) << sim.SinceMark();
}
