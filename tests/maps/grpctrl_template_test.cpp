// SPDX-License-Identifier: MIT
// The group controller's default data: its dump against the transcribed table, and what a
// node of type 260 is built with.
#include <gtest/gtest.h>
#include "maps/grpctrl_template.h"
#include "maps/nodefactory_rows.h"
#include "maps/registry.h"
#include "model/families/presets.h"
#include "model/node/devicenode.h"
#include "tests/maps/dump_util.h"
#include "tests/model/node/nodefakes.h"

using namespace dumptest;

// Checks the group controller's default data at both ends: the registered template against a
// golden dump, then the data a new node of type 260 gets from it. Diff matches lines by path and
// fields by name, so order does not matter, and a failure prints each difference as old -> new.
TEST(GroupControllerTemplate, DumpEqualsTheTranscribedTable) {
    const std::string golden = ReadGolden("DeviceTemplate260");
    ASSERT_FALSE(golden.empty());
    const tmpl::TemplateEntry* e = tmpl::FindTemplate("DeviceTemplate260");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->deviceType, 260);
    EXPECT_EQ(Diff(golden, tmpl::Dump(*e)), std::vector<std::string>{});
    std::vector<std::string> problems;
    grpctrl_template::Build(&problems);
    EXPECT_TRUE(problems.empty());
}

// The options are set before the node is made, because its data is built in the constructor. Level
// 0 runs with advanced mode off, level 3 with it on, and both must give the same defaults.
TEST(GroupControllerTemplate, NewControllerNodeStartsFromTheTemplateInEitherTier) {
    RegisterLoudspeakerNodeRows();
    nodefakes::FakeHost host;
    for (int level : {0, 3}) {
        host.options.advanced = level > 0;
        host.options.advancedLevel = level;
        CDeviceNode node(&host, true, 260, 260);
        auto* d = dynamic_cast<GrpCtrlDeviceData*>(node.GetData());
        ASSERT_NE(d, nullptr) << level;
        // Ten letters and two spaces: the name keeps its 12-character width.
        EXPECT_EQ(d->GetDeviceName(), "Controller  ");
        EXPECT_EQ(d->GetAccessLevel(), 0);
        EXPECT_EQ(d->level.level.value, 150);
        EXPECT_EQ(d->level.level.global.max, 180);
        EXPECT_EQ(d->level.mute.vscp.page, 0x100);
        EXPECT_EQ(d->level.mute.vscp.reg, 2);
        EXPECT_EQ(d->recalledPreset, -1);
        EXPECT_EQ(d->GetRecalledPresetText(), "N.A.");
        for (int32_t w : d->members) EXPECT_EQ(w, 0);
        // A copy of its own: changing it leaves the template alone.
        d->level.level.value = 3;
        EXPECT_EQ(grpctrl_template::Template().level.level.value, 150);
    }
}
