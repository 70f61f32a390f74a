// SPDX-License-Identifier: MIT
// The amplifiers' rules of the general properties block: rights in and out of the boot loader,
// the name as shown, group writes and values without an entry.
#include <gtest/gtest.h>
#include <memory>
#include "amplifier/core/ctrlview.h"
#include "amplifier/core/setupcore.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace panelcore;

namespace {

// Registration in SetUp has to precede Node(), which relies on the amplifier data being there. The
// options keep their defaults throughout, so the access level set on the node is what varies
// between cases.
class AmplifierPropertiesRules : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    const COptions options;
    void SetUp() override { RegisterAmplifierNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    // Starts at access level 3, so a test that needs less lowers it afterwards. The log is cleared
    // last, which keeps anything written during the setup out of the test's own checks.
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false) {
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, 3);
        node->SetConnected(!isVirtual);
        kabcore::AmplifierData(*node)->SetAccessLevel(3);
        host.comm.log.calls.clear();
        return node;
    }
    std::vector<std::string>& Writes() { return host.comm.log.calls; }
};

TEST_F(AmplifierPropertiesRules, FirmwareInOrOutOfTheBootLoaderNeverVirtual) {
    struct Case {
        bool isVirtual, boot;
        int level;
        bool firmware;
    } cases[] = {
        {false, false, 3, true}, {false, true, 3, true},  {false, false, 2, true},
        {false, false, 1, false}, {true, false, 3, false}, {true, true, 3, false},
    };
    // Firmware needs a real node at level 2 or above and ignores boot mode; name and group need
    // the same level but a node out of the boot loader. A virtual node at level 3 therefore has
    // name and group enabled with firmware off.
    for (int type : {70, 71, 72})
        for (const Case& c : cases) {
            auto node = Node(type, c.isVirtual);
            node->SetBootMode(c.boot);
            kabcore::AmplifierData(*node)->SetAccessLevel(c.level);
            const GeneralAccess a = GeneralAccessOf(*node, kabcore::PropertiesRules(), options);
            const std::string what =
                std::to_string(type) + " " + std::to_string(c.isVirtual) + std::to_string(c.boot) + std::to_string(c.level);
            EXPECT_EQ(a.firmware, c.firmware) << what;
            // The boot loader takes name, group, the environmental box and "Check".
            EXPECT_EQ(a.environment, !c.boot) << what;
            EXPECT_EQ(a.name.enabled, !c.boot && c.level >= 2) << what;
            EXPECT_EQ(a.group.enabled, !c.boot && c.level >= 2) << what;
            EXPECT_TRUE(a.group.shown) << what;
            EXPECT_TRUE(a.identifyShown);
            EXPECT_FALSE(a.zone.shown);
            EXPECT_FALSE(a.trim.shown);
        }
}

TEST_F(AmplifierPropertiesRules, NamesShownWithTheirBlanksCollapsed) {
    auto node = Node(70);
    CKabdspDeviceData& d = *kabcore::AmplifierData(*node);
    // The returned text has its blanks collapsed, but the stored name keeps both and is padded to
    // 12 characters: four typed plus eight blanks.
    EXPECT_EQ(ApplyName(*node, kabcore::PropertiesRules(), "A  B"), "A B");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.config.name.text), 12), "A  B        ");
    // The cut to 12 characters comes before the collapsing. Collapsing first would give "Left
    // stage r" instead.
    EXPECT_EQ(ApplyName(*node, kabcore::PropertiesRules(), "Left  stage  rack"), "Left stage");   // "Left  stage " kept
    EXPECT_TRUE(host.comm.log.Has("SendDeviceName 3"));
    // Set directly in the data, to show that reading collapses as well. A leading blank survives,
    // unlike the trailing ones.
    d.config.name.SetName(" Amp   1");
    EXPECT_EQ(GeneralSelectionOf(*node, kabcore::PropertiesRules()).name, " Amp 1");
}

TEST_F(AmplifierPropertiesRules, GroupWritesAndValuesWithoutAnEntry) {
    auto node = Node(72);
    CKabdspDeviceData& d = *kabcore::AmplifierData(*node);
    // The templates give the group no maximum: what the device says is stored as it is.
    d.config.SetValue(CKabdspconfig::kGroup, 33);
    d.config.SetValue(CKabdspconfig::kZone, 63);
    // 33 and 63 have no entry to select, so both read as -1.
    GeneralSelection s = GeneralSelectionOf(*node, kabcore::PropertiesRules());
    EXPECT_EQ(s.group, -1);
    EXPECT_EQ(s.zone, -1);
    EXPECT_EQ(s.trim, -1);
    // Reading must not correct the device: the odd values stay stored and nothing is sent.
    EXPECT_EQ(d.config.Value(CKabdspconfig::kGroup), 33);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kZone), 63);
    EXPECT_TRUE(Writes().empty());

    // The log line holds node 3, and 5 is the new group. Reading the selection back shows that the
    // value was stored as well as sent, replacing the 33 that had no entry.
    ApplyGroup(*node, EnvFamily::kAmplifier, 5);
    EXPECT_TRUE(host.comm.log.Has("WriteParameter 3 1 26 5 1 1"));
    EXPECT_EQ(GeneralSelectionOf(*node, kabcore::PropertiesRules()).group, 5);
    // The zone takes the same path with its own number, 27 instead of 26.
    ApplyZone(*node, EnvFamily::kAmplifier, 16);
    EXPECT_TRUE(host.comm.log.Has("WriteParameter 3 1 27 16 1 1"));
    EXPECT_EQ(GeneralSelectionOf(*node, kabcore::PropertiesRules()).zone, 16);
}

}  // namespace
