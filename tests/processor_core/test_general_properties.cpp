// SPDX-License-Identifier: MIT
// The processors' rules of the general properties block: which rows a TQ510 and a TQ530 get,
// what the boot loader and the rights allow, and selections from values without an entry.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "processor/core/ctrlview.h"
#include "processor/core/setupcore.h"
#include "tests/model/node/nodefakes.h"

using namespace panelcore;

namespace {

// Runs the shared properties functions with the processors' rules on nodes of types 64 and 65.
// Each test builds a node, sets its boot mode, access level or configuration, then asks which rows
// are shown and enabled or which entries are selected. The last test goes the other way and
// applies a name, group and zone. The fake host's log tells whether an operation reached the
// device, so reading can be proved free of writes.
class ProcessorPropertiesRules : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    const COptions options;   // a fresh start: advanced mode off
    void SetUp() override { RegisterProcessorNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    // A virtual node stays unconnected, a real one is connected. Level 3 is the starting point,
    // and tests that need less lower it afterwards. The log is cleared last, so it holds only what
    // the test itself causes.
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false) {
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, 3);
        node->SetConnected(!isVirtual);
        tqcore::ProcessorData(*node)->SetAccessLevel(3);
        host.comm.log.calls.clear();
        return node;
    }
    std::vector<std::string>& Writes() { return host.comm.log.calls; }
};

TEST_F(ProcessorPropertiesRules, RowsByModelWithTheStandardTemplates) {
    for (int type : {64, 65}) {
        // The node is destroyed at the end of this statement, so the result has to hold its own
        // values and not point into the node.
        const GeneralAccess a = GeneralAccessOf(*Node(type), tqcore::PropertiesRules(), options);
        EXPECT_TRUE(a.name.shown) << type;
        EXPECT_EQ(a.group.shown, type == 65) << type;
        EXPECT_EQ(a.trim.shown, type == 65) << type;
        EXPECT_EQ(a.trim.enabled, type == 65) << type;
        EXPECT_FALSE(a.zone.shown) << type;
        EXPECT_FALSE(a.identifyShown) << type;
    }
}

TEST_F(ProcessorPropertiesRules, FirmwareOnlyForARealDeviceInItsBootLoaderWithLevelTwo) {
    // Firmware needs three things together: a real device, boot mode and level 2 or higher.
    // Editing follows boot mode alone, so a virtual node outside it can be edited although it has
    // no firmware access.
    struct Case {
        bool isVirtual, boot;
        int level;
        bool firmware, editing;   // editing: name, trim and the environmental box
    } cases[] = {
        {false, true, 3, true, false},  {false, true, 2, true, false},  {false, true, 1, false, false},
        {false, false, 3, false, true}, {true, true, 3, false, false},  {true, false, 3, false, true},
    };
    for (const Case& c : cases) {
        auto node = Node(65, c.isVirtual);
        node->SetBootMode(c.boot);
        tqcore::ProcessorData(*node)->SetAccessLevel(c.level);
        const GeneralAccess a = GeneralAccessOf(*node, tqcore::PropertiesRules(), options);
        const std::string what = std::to_string(c.isVirtual) + std::to_string(c.boot) + std::to_string(c.level);
        EXPECT_EQ(a.firmware, c.firmware) << what;
        EXPECT_EQ(a.environment, !c.boot) << what;
        EXPECT_EQ(a.name.enabled, c.editing) << what;
        EXPECT_EQ(a.trim.enabled, c.editing) << what;
    }
}

TEST_F(ProcessorPropertiesRules, ValuesWithoutAnEntrySelectNothingAndStay) {
    auto node = Node(65);
    // A reference into the node's own data, so the values set here are the ones GeneralSelectionOf
    // reads.
    CTqDeviceData& d = *tqcore::ProcessorData(*node);
    d.config.name.SetName("Main  L");
    d.config.SetValue(CTqconfig::kGroup, 40);
    d.config.SetValue(CTqconfig::kZone, 20);
    // Both trims lack an entry. The selection must be -1 while the stored number stays as it was,
    // or merely opening the block would change the device's settings.
    for (int32_t trim : {0, 16}) {
        d.config.SetValue(CTqconfig::kInputTrim, trim);
        const GeneralSelection s = GeneralSelectionOf(*node, tqcore::PropertiesRules());
        EXPECT_EQ(s.name, "Main  L");   // trailing blanks go, inner ones stay
        EXPECT_EQ(s.group, -1);
        EXPECT_EQ(s.zone, -1);
        EXPECT_EQ(s.trim, -1) << trim;
        EXPECT_EQ(d.config.Value(CTqconfig::kInputTrim), trim);
    }
    EXPECT_EQ(d.config.Value(CTqconfig::kGroup), 40);
    EXPECT_EQ(d.config.Value(CTqconfig::kZone), 20);
    d.config.SetValue(CTqconfig::kInputTrim, 12);
    d.config.SetValue(CTqconfig::kGroup, 32);
    // The trim selection is an entry index and not the value: 12 selects entry 3. For the group,
    // 32 selects 32 itself.
    EXPECT_EQ(GeneralSelectionOf(*node, tqcore::PropertiesRules()).trim, 3);
    EXPECT_EQ(GeneralSelectionOf(*node, tqcore::PropertiesRules()).group, 32);
    // The TQ510 has no trim entry whatever it holds.
    EXPECT_EQ(GeneralSelectionOf(*Node(64), tqcore::PropertiesRules()).trim, -1);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(ProcessorPropertiesRules, NameGroupAndZoneWrites) {
    auto node = Node(65);
    CTqDeviceData& d = *tqcore::ProcessorData(*node);
    // A name holds twelve characters. The longer one is cut after the "l", and the function
    // returns what was really stored, without the padding.
    EXPECT_EQ(ApplyName(*node, tqcore::PropertiesRules(), "Front fill left"), "Front fill l");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.config.name.text), 12), "Front fill l");
    EXPECT_EQ(ApplyName(*node, tqcore::PropertiesRules(), "Sub"), "Sub");
    // The three letters are followed by nine blanks, which also overwrite the rest of the previous
    // name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.config.name.text), 12), "Sub         ");
    EXPECT_EQ(std::count(Writes().begin(), Writes().end(), "SendDeviceName 3"), 2);

    Writes().clear();
    ApplyGroup(*node, EnvFamily::kProcessor, 5);
    ApplyZone(*node, EnvFamily::kProcessor, 2);
    // With -1 nothing is written and the earlier choice is kept, as the final checks on 5 and 2
    // show.
    ApplyGroup(*node, EnvFamily::kProcessor, -1);   // nothing chosen
    ApplyZone(*node, EnvFamily::kProcessor, -1);
    // Keeps only entries that begin with WriteParameter, so other calls in the log do not disturb
    // the comparison.
    std::vector<std::string> writes;
    for (const std::string& w : Writes())
        if (w.rfind("WriteParameter", 0) == 0) writes.push_back(w);
    EXPECT_EQ(writes, (std::vector<std::string>{"WriteParameter 3 1 26 5 1 1", "WriteParameter 3 1 27 2 1 1"}));
    EXPECT_EQ(d.config.Value(CTqconfig::kGroup), 5);
    // The group is held twice, in the configuration and on the node, and ApplyGroup has to update
    // both.
    EXPECT_EQ(node->GetStoredGroup(), 5);
    EXPECT_EQ(d.config.Value(CTqconfig::kZone), 2);
}

}  // namespace
