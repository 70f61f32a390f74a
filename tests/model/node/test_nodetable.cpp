// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <vector>
#include "model/node/nodetable.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/fake_services.h"

namespace {

using namespace nodefakes;

// Members are destroyed in reverse order, so the table goes first and its nodes can still reach
// the host when they give their frames back. The maximum of 254 is set before a test adds its
// first node.
struct TableTest : ::testing::Test {
    FakeServices services;
    FakeHost host;
    DeviceNodeTable table;
    TableTest() { table.SetMaximum(254); }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (size_t i = 0; i < table.GetSize(); ++i) ids.push_back(table.GetNodeAt(i)->GetId());
        return ids;
    }
    // Gives -1 when the table refuses the node, which keeps a null pointer from being followed.
    int AddId(int type = 0) {
        CDeviceNode* n = table.AddNode(&host, true, type);
        return n ? n->GetId() : -1;
    }
};

TEST_F(TableTest, FirstIdsAndLastPlusOne) {
    // Type 260 numbers its nodes from 260 upwards, so it gets a table of its own and leaves the
    // numbering from 1 below undisturbed.
    DeviceNodeTable gc;
    gc.SetMaximum(254);
    EXPECT_EQ(gc.AddNode(&host, true, 260)->GetId(), 260);
    EXPECT_EQ(gc.AddNode(&host, true, 260)->GetId(), 261);

    EXPECT_EQ(AddId(), 1);
    EXPECT_EQ(AddId(), 2);
    EXPECT_EQ(AddId(), 3);
    table.RemoveNode(1);
    EXPECT_EQ(AddId(), 4);   // lower free ids are not reused while last + 1 is a device id
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3, 4}));
}

TEST_F(TableTest, NumberingStartsAgainWhenEmptiedOneByOne) {
    AddId();
    AddId();
    // The table is emptied through RemoveNode here, not DeleteAll; with no last node left to count
    // from, the next id is 1 again.
    table.RemoveNode(1);
    table.RemoveNode(2);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(AddId(), 1);
}

TEST_F(TableTest, NextIdFollowsADiscoveredLastNode) {
    table.InsertNode(&host, 40, true, false, false, 0);
    EXPECT_EQ(AddId(), 41);
}

TEST_F(TableTest, LastPlusOneNeverReachesTheWildcardOrTheControllerRange) {
    // Last + 1 is used while it is at most 255. After 255 the search goes back to the lowest free
    // id: with 1, 2, 4 and 255 present it gives 3, the gap before 4.
    struct { std::vector<int> present; int next; } cases[] = {
        {{254}, 255},
        {{255}, 1},
        {{1, 2, 255}, 3},
        {{1, 2, 4, 255}, 3},
    };
    for (const auto& c : cases) {
        table.DeleteAll();
        for (int id : c.present) table.InsertNode(&host, id, true, false, false, 0);
        EXPECT_EQ(AddId(), c.next) << c.present.back();
    }
}

TEST_F(TableTest, InsertKeepsIdOrderAndGoesBeforeAnEqualId) {
    CDeviceNode* n3 = table.InsertNode(&host, 3, true, false, false, 0);
    CDeviceNode* n9 = table.InsertNode(&host, 9, true, false, false, 0);
    CDeviceNode* n7 = table.InsertNode(&host, 7, true, false, false, 0);
    // A second node with id 7 is accepted, not merged with the first. Its flags differ from those
    // of n7, so the checks below can tell which of the two is which.
    CDeviceNode* again = table.InsertNode(&host, 7, false, false, true, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 7, 7, 9}));
    EXPECT_EQ(table.GetNodeAt(0), n3);
    EXPECT_EQ(table.GetNodeAt(1), again);
    EXPECT_EQ(table.GetNodeAt(2), n7);
    EXPECT_EQ(table.GetNodeAt(3), n9);
    EXPECT_EQ(table.GetNodeAt(4), nullptr);
    EXPECT_EQ(table.GetLastNode(), n9);
    EXPECT_TRUE(n7->IsConnected());
    EXPECT_FALSE(again->IsConnected());
    EXPECT_TRUE(again->IsBootMode());
    // Of two nodes with the same id the lookup returns the one in front, which is the one inserted
    // last.
    EXPECT_EQ(table.FindNode(7), again);
    // An id above all present ones gives the position one past the end, here the size 4.
    EXPECT_EQ(table.FindInsertPosition(100), 4u);
    EXPECT_EQ(table.GetCount(), 4);
}

TEST_F(TableTest, FullTableGivesNoNode) {
    for (int i = 0; i < 254; ++i) ASSERT_NE(table.AddNode(&host, true, 0), nullptr) << i;
    EXPECT_FALSE(table.CanAdd());
    EXPECT_EQ(table.AddNode(&host, true, 0), nullptr);
    // Inserting with a given id obeys the same maximum as adding with the next free id.
    EXPECT_EQ(table.InsertNode(&host, 5, true, false, false, 0), nullptr);
    EXPECT_EQ(table.GetCount(), 254);
    EXPECT_EQ(table.GetSize(), 254u);
}

TEST_F(TableTest, RemoveTwiceRemovesOnce) {
    AddId();
    AddId();
    table.RemoveNode(2);
    // The id is gone by now, so the second call must leave both the count and node 1 alone.
    table.RemoveNode(2);
    EXPECT_EQ(table.GetCount(), 1);
    table.RemoveNode(1);
    table.RemoveNode(1);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetSize(), 0u);
}

TEST_F(TableTest, NewNodesTakeTheAccessOptions) {
    host.options.advanced = 0;
    CDeviceNode* mine = table.AddNode(&host, true, 0);
    host.vendor = 5;   // a node made under another vendor record
    CDeviceNode* other = table.InsertNode(&host, 9, true, false, false, 0);
    host.vendor = 3;
    // Applying the options again while the host stands at vendor 3 must not make this node
    // editable.
    other->ApplyAccessOptions();
    EXPECT_TRUE(mine->IsEditable());
    EXPECT_FALSE(other->IsEditable());
}

TEST_F(TableTest, OpenAllKeepsTryingAfterARefusal) {
    for (int i = 0; i < 3; ++i) table.AddNode(&host, true, 0);
    table.InsertNode(&host, 50, false, false, false, 0);   // neither connected nor virtual
    // There is room for one more frame: the first node opens and takes the budget to 254, the next
    // two are refused with a message each. Node 50 adds neither a frame nor a message.
    host.budget = 253;
    table.OpenAllControlFrames();
    EXPECT_EQ(host.builtFrames.size(), 1u);
    EXPECT_EQ(services.messages.size(), 2u);   // each refused node shows its own message
    EXPECT_EQ(host.budget, 254);
    table.CloseAllControlFrames();
    EXPECT_EQ(host.budget, 253);
}

TEST_F(TableTest, OpenGroupStopsAtTheFirstRefusal) {
    NoDataFor none{0};
    // The nodes at positions 0, 1 and 3 are in group 4, the one at position 2 in group 5.
    for (int i = 0; i < 4; ++i) table.AddNode(&host, true, 0)->SetGroup(i == 2 ? 5 : 4);
    host.budget = 253;
    table.OpenGroupControlFrames(4);
    EXPECT_EQ(host.builtFrames.size(), 1u);
    // Position 1 is refused and ends the loop. Had position 3 been tried as well, there would be
    // two messages, as in the test for opening all frames.
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(table.GetNodeAt(0)->IsFrameOpen());

    host.budget = 0;
    table.OpenGroupControlFrames(4);
    EXPECT_TRUE(table.GetNodeAt(1)->IsFrameOpen());
    EXPECT_FALSE(table.GetNodeAt(2)->IsFrameOpen());
    EXPECT_TRUE(table.GetNodeAt(3)->IsFrameOpen());
    table.CloseGroupControlFrames(4);
    EXPECT_EQ(host.budget, 0);
    EXPECT_FALSE(table.GetNodeAt(3)->IsFrameOpen());
}

TEST_F(TableTest, GroupRecordsAndCommandsReachOnlyThatGroup) {
    // The factory has to exist before the nodes are added: the cast to FakeData below relies on it
    // having made their data.
    FakeFactory factory{0};
    for (int i = 0; i < 3; ++i) {
        CDeviceNode* n = table.AddNode(&host, false, 0);
        n->SetConnected(true);
        // Nodes 0 and 2 land in group 1 and node 1 in group 2, so a record for group 1 is logged
        // twice and a command for group 2 once.
        n->SetGroup(i == 1 ? 2 : 1);
        static_cast<FakeData*>(n->GetData())->accessLevel = 1;
    }
    const uint8_t rec[8] = {0, 1, 40, 1, 3, 0, 0, 0};
    table.ApplyGroupRecord(rec, 1);
    table.SendGroupCommand(2, 2);
    EXPECT_EQ(factory.log.CountOf("OnRegisterRecord 40"), 2);
    EXPECT_EQ(factory.log.calls.back(), "RequestPresetAndConfig 2");
    EXPECT_EQ(factory.log.CountOf("RequestPresetAndConfig 2"), 1);
}

TEST_F(TableTest, DestructionDeletesEveryNodeAndItsFrame) {
    {
        DeviceNodeTable t;
        t.SetMaximum(254);
        t.AddNode(&host, true, 0)->CreateControlFrame();
        t.AddNode(&host, true, 0);
        // Only the first node has a frame, so the budget counts 1 for two nodes. The host lives
        // outside the inner block and can be checked after the table is gone.
        EXPECT_EQ(host.budget, 1);
    }
    EXPECT_EQ(host.budget, 0);
    EXPECT_EQ(host.log.CountOf("frame AskDestroy"), 1);
}

}  // namespace
