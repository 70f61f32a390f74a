// SPDX-License-Identifier: MIT
// A library made from preset files and uploaded into a simulated VORN-P01 behind the real
// daemon: afterwards the device's own preset table holds the library's names and kinds, and
// location 0 is the current preset.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include "maps/nodefactory_rows.h"
#include "model/files/vendors.h"
#include "model/node/devicetypes.h"
#include "presets/core/library_core.h"
#include "tests/comm/online_rig.h"
#include "tests/presets_core/library_files.h"
#include "tests/support/devsim_process.h"
#include "tests/support/fake_services.h"

namespace {

// Paces the upload by the clock, as the dialog's timer does; RunDue runs a step that is due.
struct NoView : libcore::IUploadView {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> statuses;
    std::function<void()> step;
    Clock::time_point due;
    bool ended = false;
    void Status(const wxString& t) override { statuses.push_back(t.ToStdString()); }
    void Gauge(int, int) override {}
    void After(int ms, std::function<void()> s) override {
        step = std::move(s);
        due = Clock::now() + std::chrono::milliseconds(ms);
    }
    void Ended(bool) override { ended = true; }
    void RunDue() {
        if (!step || Clock::now() < due) return;
        std::function<void()> s = std::move(step);
        step = nullptr;
        s();
    }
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
    ASSERT_TRUE(uploader.Start(*node, *back, dir / "Tour.zlb", view));
    // Four presets with their pauses, the recall and the closing pauses: about 16 s.
    ASSERT_TRUE(online.Run([&] { view.RunDue(); return view.ended; }, 90)) << view.statuses.back();
    EXPECT_TRUE(uploader.Succeeded()) << services.LastMessage();
    EXPECT_EQ(view.statuses.back(), "Download Library completed!");

    sim.Mark();
    ASSERT_TRUE(sim.Command("names 1"));
    for (const char* line : {"0 \"HALL        \" 0 13", "1 \"CLUB        \" 0 13", "2 \"STAGE       \" 0 13",
                             "3 \"MY SHOW     \" 1 3"})
        EXPECT_TRUE(sim.WaitFor(line)) << line << "\n" << sim.Output();
    ASSERT_TRUE(sim.Command("get 1 1 45"));
    EXPECT_TRUE(sim.WaitFor("node 1: page 0x0001 register 45 holds 0 ")) << sim.SinceMark();
}
