// SPDX-License-Identifier: MIT
// The id line and the digital input trim of a processor's Setup page.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "processor/core/ctrlview.h"
#include "processor/core/setupcore.h"
#include "tests/model/node/nodefakes.h"

using namespace tqcore;

namespace {

// The tests build a processor node in memory, call the setup functions on it and check the text or
// entry they return, the value left in the node's data and the calls logged by the fake host. Node
// rows are registered before each test, since nodes are made from them, and cleared afterwards. A
// virtual node is left unconnected, and the log is emptied before a test gets its node.
class ProcessorSetupTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterProcessorNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false) {
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, 3);
        node->SetConnected(!isVirtual);
        ProcessorData(*node)->SetId(3);
        host.comm.log.calls.clear();
        return node;
    }
};

TEST_F(ProcessorSetupTest, IdLineOfRealAndVirtualDevices) {
    // The id is padded to two places, hence the blank before the 3.
    EXPECT_EQ(IdText(*Node(65)), " 3");
    EXPECT_EQ(IdText(*Node(65, true)), "Virtual Device ( 3)");
}

TEST_F(ProcessorSetupTest, TrimListAndSelectionBothWays) {
    const std::vector<wxString> items = TrimChoices();
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items.front(), "+6dB");
    EXPECT_EQ(items.back(), "-22dB");
    // The entry is 15 minus the value: 12 gives 3 and 1 gives 14. Entries go down by 2dB each, so
    // entry 3 is 6 - 3 * 2 = 0dB. Values outside 1..15 select nothing.
    struct Case { int32_t value; int entry; const char* shown; } cases[] = {
        {15, 0, "+6dB"}, {12, 3, " 0dB"}, {11, 4, "-2dB"}, {1, 14, "-22dB"},
        {0, -1, nullptr}, {16, -1, nullptr}, {-1, -1, nullptr}, {63, -1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimSelection(c.value), c.entry) << c.value;
        // Entry -1 turned into size_t would index far beyond the list, so only cases with a text
        // look one up.
        if (c.shown) { EXPECT_EQ(items[size_t(c.entry)], c.shown) << c.value; }
    }
    EXPECT_TRUE(HasTrimRow(65));
    EXPECT_FALSE(HasTrimRow(64));
}

TEST_F(ProcessorSetupTest, ChosenTrimIsWrittenToRegister43AsAPresetChange) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    d.SetPresetState(2);   // a recalled preset: a kind-2 write leaves it unmodified
    ApplyTrim(*node, 4);   // "-2dB"
    // Entry 4 is sent as the device's value 15 - 4 = 11, not as the entry itself.
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{"WriteParameter 3 1 43 11 1 1"}));
    EXPECT_EQ(d.config.param[CTqconfig::kInputTrim].value, 11);
    EXPECT_EQ(d.GetPresetState(), 0);
    // No entry chosen, or none that exists: nothing stored or sent.
    host.comm.log.calls.clear();
    ApplyTrim(*node, -1);
    // The list has 15 entries, so 15 is the first index past its end.
    ApplyTrim(*node, 15);
    EXPECT_TRUE(host.comm.log.calls.empty());
    EXPECT_EQ(d.config.param[CTqconfig::kInputTrim].value, 11);
}

}  // namespace
