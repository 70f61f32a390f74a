// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/node/devicetypes.h"
#include "model/node/nodetable.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"
#include "tests/support/fake_services.h"

namespace {

using namespace nodefakes;

// Drives CDeviceNode through fakes and reads the effects back from text logs: host.log holds what
// reached the tree, frames and dialogs, host.comm.log what was handed to the communication side,
// and factory.log what the node asked of its data object. A test builds a node on the fixture's
// host, sets the state it needs through the node or straight in its FakeData, calls one entry and
// compares the logs. The fixture's host, options and logs are shared by the rows of a table-driven
// test, so logs are cleared before the step under test. DownloadTest adds a temporary preset file
// and plays the ends of queued transfers by hand, one at a time.
struct NodeTest : ::testing::Test {
    FakeServices services;
    FakeHost host;
    // These are the types with a registered data creator. A type the node factory does not know,
    // such as 20, still gets data, because its row falls back to the creator of type 0.
    FakeFactory factory{0, 64, 70, 260};
    // The type table is reached through static calls, so it is shared state and has to be filled
    // before a node asks it for a type name, as the titles do.
    NodeTest() { DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount); }
    // The cast is unchecked: it holds only for nodes whose data came from a creator that makes
    // FakeData. A node without data yields null here, so tests that dereference the result use
    // types that get data.
    FakeData* DataOf(CDeviceNode& n) { return static_cast<FakeData*>(n.GetData()); }
    // `dlg` is the host's open edit dialog, of `node`, logging with the host.
    void OpenDialog(FakeDialog& dlg, CDeviceNode& node) {
        // Nothing here takes ownership. The dialogs are locals of the tests, so a test that opens
        // one sets host.dialog back to null before the dialog goes out of scope; otherwise the
        // host, which lives longer, would keep a dangling pointer.
        dlg.node = &node;
        dlg.log = &host.log;
        host.dialog = &dlg;
    }
};

// ---------------------------------------------------------------- factory

TEST_F(NodeTest, SetGroupAbove32StoresNoGroup) {
    CDeviceNode node(&host, true, 0, 1);
    // Groups run from 0 to 32, and 0 means no group. 32 is stored as it is, while 33 and 1000 are
    // not clamped to 32 but stored as 0.
    struct { int in, stored; } cases[] = {{33, 0}, {32, 32}, {1, 1}, {0, 0}, {1000, 0}};
    for (auto c : cases) {
        node.SetGroup(c.in);
        // Both the data's field and the getter are checked, because a node with data keeps its
        // group there and not in itself.
        EXPECT_EQ(DataOf(node)->group, c.stored) << c.in;
        EXPECT_EQ(node.GetGroup(), c.stored) << c.in;
    }
}

// The last three rows, 20, -1 and 44, pin the fallback: an unknown type gets the satellite frame
// of type 0, but at cost 0. Types 43 and 56 have a frame without data, and 66 has neither.
TEST_F(NodeTest, FactoryRowsByType) {
    // longMsg picks the longer of the two refusal texts that the budget test compares. data says
    // whether the row names a template to create data from.
    struct Row { int type; FrameKind kind; int windowId, w, h; bool longMsg; int cost; bool data; };
    const Row rows[] = {
        {0, FrameKind::VornSat, 21000, 185, 310, true, 1, true},
        {5, FrameKind::VornSat, 21000, 185, 310, true, 1, true},
        {6, FrameKind::VornSub, 21100, 185, 200, false, 1, true},
        {9, FrameKind::VornSub, 21100, 185, 200, false, 1, true},
        {32, FrameKind::MerixSat, 10399, 185, 310, true, 1, true},
        {42, FrameKind::MerixSat, 10399, 185, 310, true, 1, true},
        {33, FrameKind::MerixSub, 10403, 185, 200, false, 1, true},
        {43, FrameKind::MerixSub, 10403, 185, 200, false, 1, false},
        {56, FrameKind::MerixSub, 10403, 185, 200, false, 1, false},
        {64, FrameKind::Tq51, 21001, 310, 180, false, 1, true},
        {65, FrameKind::Tq53, 21002, 310, 180, false, 1, true},
        {66, FrameKind::None, 0, 0, 0, false, 0, false},
        {70, FrameKind::Kab7710, 10440, 310, 180, false, 1, true},
        {72, FrameKind::Kab7730, 10440, 310, 180, false, 1, true},
        {260, FrameKind::GrpCtrl, 21003, 180, 320, false, 1, true},
        {20, FrameKind::VornSat, 21000, 185, 310, true, 0, true},
        {-1, FrameKind::VornSat, 21000, 185, 310, true, 0, true},
        {44, FrameKind::VornSat, 21000, 185, 310, true, 0, true},
    };
    for (const Row& r : rows) {
        const NodeFactoryRow row = NodeFactory::RowOf(r.type);
        EXPECT_EQ(row.frame.kind, r.kind) << r.type;
        EXPECT_EQ(row.frame.windowId, r.windowId) << r.type;
        EXPECT_EQ(row.frame.width, r.w) << r.type;
        EXPECT_EQ(row.frame.height, r.h) << r.type;
        EXPECT_EQ(row.frame.longBudgetMessage, r.longMsg) << r.type;
        EXPECT_EQ(row.cost, r.cost) << r.type;
        // A negative templateType is how a row says that its type has no data.
        EXPECT_EQ(row.templateType >= 0, r.data) << r.type;
    }
}

TEST_F(NodeTest, TypesWithoutDataGetNoneEvenWhenACreatorIsRegistered) {
    // Creators are registered for exactly the types that must get no data, so a null result shows
    // that the factory row decides and not the lack of a creator.
    FakeFactory more{43, 56, 66};
    for (int type : {43, 56, 66}) {
        CDeviceNode node(&host, true, type, 1);
        EXPECT_EQ(node.GetData(), nullptr) << type;
        EXPECT_EQ(node.GetPrint(), nullptr) << type;
        // Every path through the data is guarded.
        node.SetGroup(4);
        // With no data to hold it, the group is kept by the node itself and still reads back as 4.
        EXPECT_EQ(node.GetGroup(), 4);
        // This call and the next two have no result to compare; the check is that they return
        // normally on a node without data.
        node.SendParameter(1, 2, 3, 1, 0, 0);
        node.OnConfigReceived(nullptr, 0);
        node.RecallPreset(1, 0);
        // The device name comes from the data, so without data the title stops after the dash.
        EXPECT_EQ(node.GetTitle(""), wxString::Format("ID1:%s-", DeviceTypeTable::GetName(type)));
    }
    EXPECT_TRUE(more.created.empty());
    CDeviceNode none(&host, true, 66, 2);
    // The node is virtual, so its connection is not what stops the frame: type 66 has no frame
    // kind to build.
    EXPECT_EQ(none.GetFrameCost(), 0);
    EXPECT_FALSE(none.CreateControlFrame());
    EXPECT_TRUE(host.builtFrames.empty());
}

TEST_F(NodeTest, UnknownTypeGetsLoudspeakerDataOfTypeZeroAndACostFreeSatelliteFrame) {
    CDeviceNode node(&host, true, 20, 4);
    ASSERT_EQ(factory.created.size(), 1u);
    // The creator is asked for type 0, the fallback template, and the node's real type 20 is put
    // into the data afterwards, which the check on the data's type shows.
    EXPECT_EQ(factory.created[0].first, 0);
    ASSERT_NE(node.GetData(), nullptr);
    EXPECT_EQ(DataOf(node)->type, 20);
    EXPECT_EQ(node.GetFrameCost(), 0);
    // At 254 a frame of cost 1 is refused. This one costs 0, so it opens and leaves the count at
    // 254.
    host.budget = 254;
    EXPECT_TRUE(node.CreateControlFrame());
    ASSERT_EQ(host.builtFrames.size(), 1u);
    EXPECT_EQ(host.builtFrames[0].kind, FrameKind::VornSat);
    EXPECT_EQ(host.budget, 254);
}

TEST_F(NodeTest, AdvancedTemplateOnlyAtFactoryLevel) {
    // Two conditions must both hold: the advanced option is on, and the level is 2 or 3. Level 4
    // with the option on does not count, so this is not a plain "at least 2" test.
    struct { uint8_t advanced; int level; bool expect; } cases[] = {
        {0, 3, false}, {1, 1, false}, {1, 2, true}, {1, 3, true}, {1, 4, false}};
    for (auto c : cases) {
        host.options.advanced = c.advanced;
        host.options.advancedLevel = c.level;
        // The list of created data grows with each node, so it is emptied to make entry 0 the one
        // of this row.
        factory.created.clear();
        CDeviceNode node(&host, false, 64, 9);
        ASSERT_EQ(factory.created.size(), 1u);
        EXPECT_EQ(factory.created[0].second, c.expect) << int(c.advanced) << " " << c.level;
    }
}

TEST_F(NodeTest, VirtualFlagAndTypeGoIntoTheCopyExceptForTheGroupController) {
    {
        // The node lives in a block of its own, so it is destroyed before the log is emptied and
        // cannot write to it during the second half.
        CDeviceNode node(&host, false, 70, 9);
        EXPECT_TRUE(factory.log.Has("SetVirtual 0"));
        EXPECT_TRUE(factory.log.Has("SetType 70"));
        EXPECT_EQ(DataOf(node)->id, 9);
    }
    factory.log.calls.clear();
    CDeviceNode gc(&host, false, 260, 260);
    // Data must exist for the empty log to mean anything: the group controller has its copy, but
    // neither the virtual flag nor the type is written to it.
    ASSERT_NE(gc.GetData(), nullptr);
    EXPECT_TRUE(factory.log.calls.empty());
}

// ---------------------------------------------------------------- control frame and budget

TEST_F(NodeTest, BudgetRefusesAtTheLimitWithTheFramesOwnText) {
    // Type 0 costs 1: at 253 it opens and brings the count to 254, at 254 it is refused. Type 20
    // costs 0 and opens even at 300, so the limit only binds frames that cost something. Types 0
    // and 6 differ in the refusal text.
    struct { int type; int budget; bool opens; const char* text; } cases[] = {
        {0, 254, false,
         "Too many Control Panels already Open! \n To control more devices use Large System View mode."},
        {6, 254, false, "Too many Control Panels already Open!."},
        {0, 253, true, nullptr},
        {20, 254, true, nullptr},
        {20, 300, true, nullptr},
    };
    for (auto c : cases) {
        services.messages.clear();
        host.budget = c.budget;
        CDeviceNode node(&host, true, c.type, 1);
        EXPECT_EQ(node.CreateControlFrame(), c.opens) << c.type << " " << c.budget;
        EXPECT_EQ(node.IsFrameOpen(), c.opens);
        if (c.text) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].text, c.text);
            EXPECT_EQ(services.messages[0].caption, "Open Control Interface");
            EXPECT_EQ(services.messages[0].icon, IServices::IconError);
            // A refusal must not take a share, or the count would creep up with each failed try.
            EXPECT_EQ(host.budget, c.budget);
        } else {
            EXPECT_TRUE(services.messages.empty());
            // The count rises by the frame's own cost: 253 becomes 254 for type 0, and 300 stays
            // 300 for type 20.
            EXPECT_EQ(host.budget, c.budget + node.GetFrameCost());
        }
    }
}

TEST_F(NodeTest, NeitherVirtualNorConnectedOpensNoFrame) {
    CDeviceNode node(&host, false, 0, 1);
    EXPECT_FALSE(node.CreateControlFrame());
    // The node is not virtual, so the connection alone makes the difference between this try and
    // the one before it.
    node.SetConnected(true);
    EXPECT_TRUE(node.CreateControlFrame());
    // Opening sets two flags: one for open now, one for was open. They part ways later, when a
    // desktop record is loaded and only the second is restored.
    EXPECT_TRUE(node.GetFrameOpenFlag());
    EXPECT_TRUE(node.GetFrameWasOpen());
}

TEST_F(NodeTest, BudgetIsReturnedOnceWhenADisconnectedFrameIsClosed) {
    host.budget = 10;
    CDeviceNode node(&host, false, 0, 5);
    node.SetConnected(true);
    ASSERT_TRUE(node.CreateControlFrame());
    // The frame takes its share of 1 on opening, from 10 to 11. The share goes back at the
    // disconnect although the frame stays, so the later close must not subtract again, which would
    // give 9.
    EXPECT_EQ(host.budget, 11);
    node.ForceDisconnect();
    EXPECT_EQ(host.budget, 10);
    EXPECT_TRUE(node.IsFrameOpen());   // the frame stays, its controls disabled
    EXPECT_TRUE(host.log.Has("frame EnableControls 0"));
    // The last number is the force flag: a disconnect asks with 0, while closing the control frame
    // asks with 1.
    EXPECT_TRUE(host.log.Has("CloseEditDialog 5 0"));
    node.CloseControlFrame();
    EXPECT_EQ(host.budget, 10);
    EXPECT_FALSE(node.IsFrameOpen());
    // A deliberate close also clears the was-open flag, so the node is no longer noted as one
    // whose frame had been open.
    EXPECT_FALSE(node.GetFrameWasOpen());
}

TEST_F(NodeTest, FrameClosedByItsOwnBoxReturnsItsShare) {
    host.budget = 10;
    CDeviceNode node(&host, true, 0, 5);
    ASSERT_TRUE(node.CreateControlFrame());
    // The frame goes away without a call to the node, which must learn of it from the frame's
    // destruction. If it kept its pointer, the CloseControlFrame below would touch a deleted
    // object or give the share back a second time.
    delete host.lastFrame;   // the user's close box
    EXPECT_EQ(host.budget, 10);
    EXPECT_FALSE(node.IsFrameOpen());
    node.CloseControlFrame();
    EXPECT_EQ(host.budget, 10);
}

TEST_F(NodeTest, CloseControlFrameClosesDialogsForcedAndTheFrame) {
    host.budget = 3;
    CDeviceNode node(&host, true, 0, 8);
    ASSERT_TRUE(node.CreateControlFrame());
    node.CloseControlFrame();
    EXPECT_TRUE(host.log.Has("CloseEditDialog 8 1"));
    EXPECT_TRUE(host.log.Has("CloseModifyDialog 8"));
    EXPECT_TRUE(host.log.Has("frame CloseFrame"));
    EXPECT_EQ(host.budget, 3);
    EXPECT_FALSE(node.GetFrameOpenFlag());
}

// In each row the frame is asked once. A frame that refuses, or that agrees but does not destroy
// itself, is then destroyed by the node; a frame that went away while being asked must not be
// destroyed again.
TEST_F(NodeTest, DestructorAsksOnceThenDestroysARefusingFrame) {
    struct { bool accept, selfDestroy; int destroyNow; } cases[] = {
        {false, false, 1}, {true, false, 1}, {true, true, 0}};
    for (auto c : cases) {
        host.log.calls.clear();
        host.budget = 0;
        // Held by pointer so that the destructor runs at the reset and its effects can be read
        // from the log while the host is still there.
        auto node = std::make_unique<CDeviceNode>(&host, true, 0, 1);
        ASSERT_TRUE(node->CreateControlFrame());
        // The frame's answers can only be set once it exists, since the host's lastFrame is the
        // one just built by CreateControlFrame.
        host.lastFrame->acceptDestroy = c.accept;
        host.lastFrame->destroyOnAsk = c.selfDestroy;
        node.reset();
        EXPECT_EQ(host.log.CountOf("frame AskDestroy"), 1);
        EXPECT_EQ(host.log.CountOf("frame DestroyNow"), c.destroyNow);
        EXPECT_EQ(host.budget, 0);
    }
}

// ---------------------------------------------------------------- parameter writes

TEST_F(NodeTest, SendParameterPresetStateAndNotification) {
    // State 1 holds: from 1, kinds 0, 2 and 3 leave it at 1 and no window is told. From 0, kinds 0
    // and 1 lead to 1, while 2, 3 and 7 lead to 0. The windows are told in those cases even when
    // the state was 0 and stays 0.
    struct { int from, kind, to; bool notified; } cases[] = {
        {0, 0, 1, true}, {0, 1, 1, true}, {0, 2, 0, true}, {0, 3, 0, true}, {0, 7, 0, true},
        {2, 2, 0, true}, {1, 0, 1, false}, {1, 2, 1, false}, {1, 3, 1, false},
    };
    for (auto c : cases) {
        FakeDialog dlg;
        CDeviceNode node(&host, true, 0, 12);
        OpenDialog(dlg, node);
        ASSERT_TRUE(node.CreateControlFrame());
        // Opening the frame writes to the log too, so it is emptied here and what follows comes
        // from the write alone.
        host.log.calls.clear();
        host.comm.log.calls.clear();
        // The starting state is set in the data directly, since the node's own writes could not
        // produce each of them.
        DataOf(node)->presetState = c.from;
        EXPECT_TRUE(node.SendParameter(0x0104, 22, 0x1234, 2, c.kind, 1));
        EXPECT_EQ(DataOf(node)->presetState, c.to) << c.from << "/" << c.kind;
        EXPECT_EQ(host.log.Has("frame OnDataModified"), c.notified) << c.from << "/" << c.kind;
        EXPECT_EQ(host.log.Has("dialog RefreshPresetPanel"), c.notified) << c.from << "/" << c.kind;
        EXPECT_TRUE(node.IsModified());
        ASSERT_EQ(host.comm.log.calls.size(), 1u);
        // The log is decimal: 0x0104 reads 260 and 0x1234 reads 4660. The kind is not passed on;
        // it only steers the preset state. The write is handed over although the node is virtual.
        EXPECT_EQ(host.comm.log.calls[0], "WriteParameter 12 260 22 4660 2 1");
        // The dialog is a local of this loop pass, so the host must let go of it before the pass
        // ends.
        host.dialog = nullptr;
    }
}

TEST_F(NodeTest, NameAndSceneSendsOnlyWhenConnectedButAlwaysMarkModified) {
    // Names are fixed fields of 12 bytes, filled up with blanks and without a closing zero.
    const uint8_t name[12] = {'L', 'e', 'f', 't', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (bool connected : {false, true}) {
        host.comm.log.calls.clear();
        CDeviceNode node(&host, false, 0, 3);
        node.SetConnected(connected);
        node.SendChannelName(1, 2, name);
        // The change is made in the data even with the unit away, so the node counts as modified
        // and the preset state becomes 1 whether or not anything was sent.
        EXPECT_TRUE(node.IsModified());
        EXPECT_EQ(DataOf(node)->presetState, 1);
        node.SendDeviceName(name);
        node.SendSceneName(name, 2);
        EXPECT_EQ(host.comm.log.Has("SendChannelName 3 1 2"), connected);
        EXPECT_EQ(host.comm.log.Has("SendDeviceName 3"), connected);
        EXPECT_EQ(host.comm.log.Has("SendSceneName 3 2"), connected);
    }
}

TEST_F(NodeTest, StorePresetClearsModifiedAndRecallTakesTheDataSize) {
    CDeviceNode node(&host, false, 0, 3);
    // Set first so that the store has something to clear; a node that was never modified would
    // pass the check without it.
    node.SetModified(true);
    const uint8_t name[12] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'};
    node.StorePreset(4, name, 1);
    EXPECT_FALSE(node.IsModified());
    node.RecallPreset(4, 0);
    node.Identify();
    node.SetLiveDataFlag11(true);
    // The whole list is compared, which pins the order and rules out extra commands. The 321 in
    // the recall was not given by the caller: the node takes it from its data. Live data flag 11
    // becomes control register 11 with the value 1.
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{"StorePreset 3 4 'ABCDEFGHIJKL' 1",
                                                             "RecallPreset 3 4 321 0", "Identify 3",
                                                             "WriteControlRegister 3 11 1"}));
}

// ---------------------------------------------------------------- rights

TEST_F(NodeTest, WriteAndPresetRights) {
    // Writing needs the host's vendor, and then either an editable node or the advanced option at
    // level 1. Advanced level 2 also grants presets to a node that is not editable and has access
    // 0. The level counts only with the option on, as the last row shows. The first row shows that
    // the vendor blocks writing but not presets.
    struct { bool sameVendor; uint8_t adv; int level; bool editable; int access; bool write, presets; } cases[] = {
        {false, 1, 3, true, 5, false, true},
        {true, 0, 0, true, 0, true, false},
        {true, 0, 0, true, 1, true, true},
        {true, 0, 0, false, 1, false, false},
        {true, 1, 1, false, 0, true, false},
        {true, 1, 2, false, 0, true, true},
        {true, 0, 2, false, 3, false, false},
    };
    for (auto c : cases) {
        host.options.advanced = c.adv;
        host.options.advancedLevel = c.level;
        CDeviceNode node(&host, false, 0, 3);
        // A node starts with the host's vendor id, so adding 1 is enough to make it a foreign one.
        if (!c.sameVendor) node.SetVendorId(host.vendor + 1);
        node.SetEditable(c.editable);
        DataOf(node)->accessLevel = c.access;
        EXPECT_EQ(node.CanWriteData(), c.write) << &c - cases;
        EXPECT_EQ(node.CanLoadPresets(), c.presets) << &c - cases;
    }
}

TEST_F(NodeTest, UpdateEditableByLockAndPassword) {
    // An unlocked unit of the host's vendor is editable whatever its password. A locked one is
    // editable only if the user has a lock set and the passwords match; in the second row they
    // match, but without a user lock that does not help. A foreign unit is not editable even when
    // unlocked.
    struct { bool sameVendor; uint8_t userLock; bool locked; const char* pwd; bool editable; } cases[] = {
        {true, 0, false, "secret", true}, {true, 0, true, "secret", false},
        {true, 1, false, "other", true},  {true, 1, true, "secret", true},
        {true, 1, true, "other", false},  {false, 0, false, "secret", false},
    };
    for (auto c : cases) {
        host.options.lock = c.userLock;
        host.options.SetPassword(0, "secret");
        CDeviceNode node(&host, false, 0, 3);
        if (!c.sameVendor) node.SetVendorId(host.vendor + 1);
        DataOf(node)->locked = c.locked;
        // The password goes through a scratch COptions so that it gets the same 12-byte form as
        // the host's own; the raw text copied into the data could differ in its filling.
        COptions tmp;
        tmp.SetPassword(0, c.pwd);
        std::memcpy(DataOf(node)->pwd, tmp.password, 12);
        node.UpdateEditable();
        EXPECT_EQ(node.IsEditable(), c.editable) << &c - cases;
    }
}

TEST_F(NodeTest, SendAccessOptionsByKind) {
    host.options.lock = 1;
    host.options.lockLevel = 2;
    host.options.SetPassword(0, "PASSWORD1234");
    // Register 28 carries the lock and 29 the lock level, here 1 and 2. Kinds 0 and 1 send both
    // and then the password, kind 2 only the level, kind 3 only the password. Kinds outside 0 to 3
    // send nothing.
    struct { int kind; std::vector<std::string> sent; } cases[] = {
        {0, {"WriteRegister 3 0 1 28 1 1", "WriteRegister 3 0 1 29 2 1", "SendPassword 3 'PASSWORD1234'"}},
        {1, {"WriteRegister 3 0 1 28 1 1", "WriteRegister 3 0 1 29 2 1", "SendPassword 3 'PASSWORD1234'"}},
        {2, {"WriteRegister 3 0 1 29 2 1"}},
        {3, {"SendPassword 3 'PASSWORD1234'"}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        host.comm.log.calls.clear();
        CDeviceNode node(&host, false, 0, 3);
        node.SendAccessOptions(c.kind);
        EXPECT_EQ(host.comm.log.calls, c.sent) << c.kind;
    }
    host.comm.log.calls.clear();
    CDeviceNode node(&host, false, 0, 3);
    // A unit without lock support gets no write at all, not even for kind 0, which otherwise sends
    // everything.
    DataOf(node)->supportsLock = false;
    node.SendAccessOptions(0);
    EXPECT_TRUE(host.comm.log.calls.empty());
    EXPECT_TRUE(DataOf(node)->locked);   // the data takes the options all the same
}

// A configuration read (kind 1) never takes a lock off a unit, whatever mode the program is in:
// only the user's own removal (kind 0) does. Everything else goes as before.
TEST_F(NodeTest, OnlyTheUsersRemovalUnlocksAUnit) {
    // The case that matters is a locked unit with a user who has no lock: kinds 1 and 2 leave it
    // locked, and only kind 0 writes the 0. With a user lock, or with the unit already unlocked,
    // kind 1 writes the user's value as usual. The advanced option changes none of this.
    struct { uint8_t adv; uint8_t userLock; bool unitLocked; int kind; const char* lockSent; bool lockedAfter; } cases[] = {
        {1, 0, true, 1, nullptr, true},
        {0, 0, true, 1, nullptr, true},
        {1, 0, true, 2, nullptr, true},
        {1, 0, true, 0, "WriteRegister 3 0 1 28 0 1", false},
        {0, 0, true, 0, "WriteRegister 3 0 1 28 0 1", false},
        {1, 1, true, 1, "WriteRegister 3 0 1 28 1 1", true},
        {1, 0, false, 1, "WriteRegister 3 0 1 28 0 1", false},
        {0, 0, false, 1, "WriteRegister 3 0 1 28 0 1", false},
    };
    for (const auto& c : cases) {
        // The row is bound by reference, so this difference is its index, and a failure names the
        // row.
        SCOPED_TRACE(&c - cases);
        host.options.advanced = c.adv;
        host.options.advancedLevel = c.adv ? 3 : 0;
        host.options.lock = c.userLock;
        CDeviceNode node(&host, false, 0, 3);
        DataOf(node)->locked = c.unitLocked;
        host.comm.log.calls.clear();
        node.UpdateAccess(c.kind);
        if (c.lockSent) {
            EXPECT_TRUE(host.comm.log.Has(c.lockSent));
        } else {
            // The whole log must be empty: when the lock is held back, the level and the password
            // are held back with it.
            EXPECT_TRUE(host.comm.log.calls.empty());
        }
        EXPECT_EQ(DataOf(node)->locked, c.lockedAfter);
        // The node stays editable in two ways: the unit ended unlocked, or it is locked under the
        // user's own lock, as in the row with userLock 1.
        EXPECT_EQ(node.IsEditable(), !c.lockedAfter || c.userLock);
    }
}

// ---------------------------------------------------------------- received data

// A failed echo shows the node offline and leaves it to the supervision's next tick, which
// takes it offline through ForceDisconnect with the edit-close warning.
TEST_F(NodeTest, AutoDisconnectLeavesConnectedForTheSupervision) {
    CDeviceNode node(&host, false, 0, 6);
    node.OnConnected();
    // A count other than 0, so that the reset to 0 can be seen.
    node.SetHeartbeats(4);
    node.AutoDisconnect();
    // The tick count is pushed to 10 while the node still says connected. ForceDisconnect below is
    // what clears both, setting the ticks back to 0.
    EXPECT_EQ(node.GetTicks(), 10);
    EXPECT_EQ(node.GetHeartbeats(), 0);
    EXPECT_TRUE(node.IsConnected());
    // The tree item is redrawn at once, so the user sees the change before the connection state
    // itself follows.
    EXPECT_TRUE(host.log.Has("RenameTreeItem 6 ''"));
    EXPECT_FALSE(host.log.Has("ShowEditCloseWarning"));
    node.ForceDisconnect();
    EXPECT_FALSE(node.IsConnected());
    EXPECT_EQ(node.GetTicks(), 0);
    EXPECT_TRUE(host.log.Has("ShowEditCloseWarning"));
}

TEST_F(NodeTest, OnConnectedEnablesAnOpenFrame) {
    CDeviceNode node(&host, true, 0, 6);
    ASSERT_TRUE(node.CreateControlFrame());
    // Both counters get values other than 0 first, so that the zeros below are the work of
    // OnConnected.
    node.SetTicks(7);
    node.SetHeartbeats(2);
    node.OnConnected();
    EXPECT_TRUE(node.IsConnected());
    EXPECT_EQ(node.GetTicks(), 0);
    EXPECT_EQ(node.GetHeartbeats(), 0);
    EXPECT_TRUE(host.log.Has("frame EnableControls 1"));
}

// A unit shown gone (no heartbeat, a change not confirmed) or in its loader: what it last
// reported goes, its frame's lamps are told, and its state and control words light nothing until
// it is back.
TEST_F(NodeTest, AUnitShownGoneOrInItsLoaderLightsNoLampUntilItIsBack) {
    // Each row is one way of losing the unit, and the body is the same for all, so the three must
    // have the same effect on the data and the lamps.
    const struct {
        const char* cause;
        std::function<void(CDeviceNode&)> go;
    } cases[] = {
        {"no heartbeat", [](CDeviceNode& n) { n.ForceDisconnect("no heartbeat"); }},
        {"change not confirmed", [](CDeviceNode& n) { n.AutoDisconnect(); }},
        {"boot mode", [](CDeviceNode& n) { n.EnterBootMode(); }},
    };
    // The first word has its low 16 bits set, so it would light lamps if it got through.
    const uint32_t w[2] = {0xFFFF, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        CDeviceNode node(&host, false, 0, 6);
        node.OnConnected();
        ASSERT_TRUE(node.CreateControlFrame());
        factory.log.calls.clear();
        host.log.calls.clear();
        c.go(node);
        EXPECT_TRUE(factory.log.Has("ForgetReportedState"));
        EXPECT_TRUE(host.log.Has("frame OnDeviceCommand STATECTRL"));
        factory.log.calls.clear();
        node.ApplyStateData(w, 2);
        node.ApplyControlData(w, 2);
        // After AutoDisconnect the node still counts as connected, so that flag alone cannot be
        // what holds the words back; the state of being shown gone has to be kept apart from it.
        EXPECT_FALSE(factory.log.Has("ApplyStateData 2"));
        EXPECT_FALSE(factory.log.Has("ApplyControlData 2"));
        // Called in all the rows, also where the loader was never entered. There it must change
        // nothing, and OnConnected then lets the words through again.
        node.LeaveBootMode();
        node.OnConnected();
        node.ApplyStateData(w, 2);
        node.ApplyControlData(w, 2);
        EXPECT_TRUE(factory.log.Has("ApplyStateData 2"));
        EXPECT_TRUE(factory.log.Has("ApplyControlData 2"));
    }
}

TEST_F(NodeTest, ReceivedDataReachesTheDataThenTheWindows) {
    using Entry = void (CDeviceNode::*)(const uint32_t*, int);
    using RecordEntry = void (CDeviceNode::*)(const uint8_t*, int);
    // Each row ties one entry of the node to the call its data must see and to one line a window
    // must log. The 2 in the data call is the word count passed through unchanged.
    struct WordCase { Entry fn; const char* dataCall; const char* window; };
    const WordCase words[] = {
        {&CDeviceNode::ApplyStateData, "ApplyStateData 2", "frame OnDeviceCommand STATECTRL"},
        {&CDeviceNode::ApplyControlData, "ApplyControlData 2", "frame RefreshStateLeds"},
        {&CDeviceNode::ApplyDialogData, "ApplyDialogData 2", "dialog RefreshSplManager"},
        {&CDeviceNode::OnMainMeters, "ApplyMainMeters 2", "dialog RefreshPage MAIN"},
        {&CDeviceNode::OnDynEqMeters, "ApplyDynEqMeters 2", "dialog RefreshPage DYNEQ"},
        {&CDeviceNode::OnOutputMeters, "ApplyOutputMeters 2", "dialog RefreshPage OUT"},
        {&CDeviceNode::OnRtaData, "ApplyRtaData 2", "dialog RefreshPage RTA"},
        {&CDeviceNode::OnConfigStatus, "ApplyConfigStatus 2", "frame UpdateParameter 256 0 1 34"},
    };
    struct RecordCase { RecordEntry fn; const char* dataCall; bool treeLabel; };
    // Records come as bytes, here 40 of them. The preset names are the one record that does not
    // redraw the tree item.
    const RecordCase records[] = {
        {&CDeviceNode::OnConfigReceived, "UnpackConfig 40", true},
        {&CDeviceNode::OnPresetReceived, "UnpackPreset 40", true},
        {&CDeviceNode::OnFactoryPresetNamesReceived, "UnpackFactoryPresetNames 40", true},
        {&CDeviceNode::OnUtilityReceived, "UnpackUtility 40", true},
        {&CDeviceNode::OnPresetNamesReceived, "UnpackPresetNames 40", false},
    };
    FakeDialog dlg;
    CDeviceNode node(&host, true, 0, 6);
    OpenDialog(dlg, node);
    ASSERT_TRUE(node.CreateControlFrame());
    const uint32_t w[2] = {1, 2};
    for (const auto& c : words) {
        host.log.calls.clear();
        factory.log.calls.clear();
        (node.*c.fn)(w, 2);
        EXPECT_TRUE(factory.log.Has(c.dataCall)) << c.dataCall;
        EXPECT_TRUE(host.log.Has(c.window)) << c.dataCall;
        // Words do not count as heartbeats: after all eight the count is still 0. Records do, each
        // adding one.
        EXPECT_EQ(node.GetHeartbeats(), 0) << c.dataCall;
    }
    const uint8_t rec[40] = {};
    // Not reset inside the loop, because the same node takes all the records and its count runs on
    // from 1 to 5.
    int beats = 0;
    for (const auto& c : records) {
        host.log.calls.clear();
        factory.log.calls.clear();
        (node.*c.fn)(rec, 40);
        EXPECT_TRUE(factory.log.Has(c.dataCall)) << c.dataCall;
        EXPECT_EQ(node.GetHeartbeats(), ++beats) << c.dataCall;
        EXPECT_EQ(host.log.Has("RenameTreeItem 6 ''"), c.treeLabel) << c.dataCall;
        // A busy cursor raised while a record is taken in must be released again before the entry
        // returns.
        EXPECT_EQ(services.busy, 0);
    }
    // Without a frame nothing reaches the windows, the data still takes the words.
    node.CloseControlFrame();
    host.log.calls.clear();
    factory.log.calls.clear();
    node.OnMainMeters(w, 2);
    EXPECT_TRUE(factory.log.Has("ApplyMainMeters 2"));
    EXPECT_TRUE(host.log.calls.empty());
    host.dialog = nullptr;
}

TEST_F(NodeTest, RefreshRegister) {
    FakeDialog dlg;
    CDeviceNode node(&host, false, 0, 6);
    node.SetConnected(true);
    OpenDialog(dlg, node);

    node.RefreshRegister(256, 1, 2, 3);   // no frame: nothing
    EXPECT_TRUE(host.log.calls.empty());
    ASSERT_TRUE(node.CreateControlFrame());

    // Node 6 ignores id 7, but takes 256 as well as its own id. Usually the numbers go on to frame
    // and dialog as they are. In the third row, 250, 13, 2 under id 256 has the tree item redrawn,
    // a full refresh sent as 256 throughout, and preset and configuration requested again.
    // Register 3 under the node's own id does none of that.
    struct { int id, ph, pl, reg; std::vector<std::string> seen; bool reread; } cases[] = {
        {7, 0, 1, 34, {}, false},
        {6, 0, 1, 34, {"frame UpdateParameter 6 0 1 34", "dialog UpdateParameter 6 0 1 34"}, false},
        {256, 250, 13, 2,
         {"RenameTreeItem 6 ''", "frame UpdateParameter 256 256 256 256", "dialog UpdateParameter 256 256 256 256"},
         true},
        {6, 250, 13, 3, {"frame UpdateParameter 6 250 13 3", "dialog UpdateParameter 6 250 13 3"}, false},
    };
    for (const auto& c : cases) {
        host.log.calls.clear();
        factory.log.calls.clear();
        node.RefreshRegister(c.id, c.ph, c.pl, c.reg);
        // Comparing the whole list also fixes the order: tree item, then frame, then dialog.
        EXPECT_EQ(host.log.calls, c.seen) << c.id << " " << c.reg;
        EXPECT_EQ(factory.log.Has("RequestPresetAndConfig 6"), c.reread) << c.id << " " << c.reg;
    }
    // Another node's dialog is not refreshed.
    CDeviceNode other(&host, true, 0, 9);
    dlg.node = &other;
    host.log.calls.clear();
    // A status without words is accepted. The node's own frame is still refreshed, while the
    // dialog, now another node's, logs nothing.
    node.OnConfigStatus(nullptr, 0);
    EXPECT_EQ(host.log.calls, std::vector<std::string>{"frame UpdateParameter 256 0 1 34"});
    host.dialog = nullptr;
}

// A register is pending from its first write on its way to its last one's end; the frame and
// the node's edit dialog hear only of those two moments. A unit found again starts with none.
TEST_F(NodeTest, WritesOnTheirWayAreKeptPerRegisterAndTold) {
    FakeDialog dlg;
    CDeviceNode node(&host, false, 0, 6);
    node.SetConnected(true);
    OpenDialog(dlg, node);
    ASSERT_TRUE(node.CreateControlFrame());
    // Frame first, then dialog; the same two lines mark the start and the end, so they carry the
    // register but not the new state, which is asked through IsWritePending.
    const std::vector<std::string> told = {"frame OnWritePending 17 0 2", "dialog OnWritePending 17 0 2"};
    // Writes are counted per register. For register 2 the count goes 1, 2, 1, 0, and the windows
    // are told at the first 1 and at the 0. The last row ends a write that never began: the count
    // must not fall below 0, or the next write would not show as pending.
    struct {
        const char* step;
        bool begin;
        int reg;
        bool pending2, pending3;
        bool tells;
    } steps[] = {
        {"first write of 2", true, 2, true, false, true},
        {"second write of 2", true, 2, true, false, false},
        {"a write of 3", true, 3, true, true, false},
        {"2's first ends", false, 2, true, true, false},
        {"2's second ends", false, 2, false, true, true},
        {"2 ends once more", false, 2, false, true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        host.log.calls.clear();
        if (s.begin) node.BeginRegisterWrite(17, 0, s.reg);
        else node.EndRegisterWrite(17, 0, s.reg);
        // Begin and end take the page as two numbers, while the query takes them joined: 17 * 256
        // + 0 = 4352.
        EXPECT_EQ(node.IsWritePending(17 * 256, 2), s.pending2);
        EXPECT_EQ(node.IsWritePending(17 * 256, 3), s.pending3);
        // The same register on another page has its own count and must stay untouched.
        EXPECT_FALSE(node.IsWritePending(18 * 256, 2));
        if (s.reg == 2) EXPECT_EQ(host.log.calls, s.tells ? told : std::vector<std::string>{});
        else EXPECT_EQ(host.log.CountOf("frame OnWritePending 17 0 3"), 1);
    }
    // Register 3's write has no end yet. Losing the unit and finding it again drops the count,
    // since an end for it may not come any more and it would stay pending for good.
    node.AutoDisconnect();
    node.OnConnected();
    EXPECT_FALSE(node.IsWritePending(17 * 256, 3));
    host.dialog = nullptr;
}

// A configuration read of a family whose dump holds the supply narrowly switches on the unit's
// status words until the first one arrives, and leaves them as a window wants them.
TEST_F(NodeTest, AConfigurationReadTakesOneStatusWord) {
    const uint32_t word[1] = {0xC};
    // Without the narrow supply the same steps run and neither switch may be written, so both
    // values of the flag use one body.
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow);
        CDeviceNode node(&host, false, 0, 6);
        node.SetConnected(true);
        DataOf(node)->statusNarrow = narrow;
        host.comm.log.calls.clear();
        // An empty configuration record is enough to start this; the node does not need any bytes
        // for it.
        node.OnConfigReceived(nullptr, 0);
        // Status words are switched by control register 5: 1 turns them on, and 0 turns them off
        // once a word has arrived.
        EXPECT_EQ(host.comm.log.Has("WriteControlRegister 6 5 1"), narrow);
        host.comm.log.calls.clear();
        node.OnConfigStatus(word, 1);
        EXPECT_EQ(host.comm.log.Has("WriteControlRegister 6 5 0"), narrow);
        // Only the first word ends it.
        host.comm.log.calls.clear();
        node.OnConfigStatus(word, 1);
        EXPECT_TRUE(host.comm.log.calls.empty());
    }

    // A page that shows the status keeps it on; once the page has gone, the word ends it.
    CDeviceNode node(&host, false, 0, 6);
    node.SetConnected(true);
    DataOf(node)->statusNarrow = true;
    // This stands for a page that wants the status words. It has to be on before the read, so that
    // the word that arrives does not switch them off under the page.
    node.SetLiveDataFlag5(true);
    node.OnConfigReceived(nullptr, 0);
    host.comm.log.calls.clear();
    node.OnConfigStatus(word, 1);
    EXPECT_TRUE(host.comm.log.calls.empty());
    // The word before has used up the wait of the first read, so a second read is needed to start
    // a new one.
    node.OnConfigReceived(nullptr, 0);
    // The page goes while the read still waits for its word. The log is emptied afterwards, so the
    // one write checked below is caused by the word and not by this call.
    node.SetLiveDataFlag5(false);
    host.comm.log.calls.clear();
    node.OnConfigStatus(word, 1);
    EXPECT_EQ(host.comm.log.calls, std::vector<std::string>{"WriteControlRegister 6 5 0"});
}

TEST_F(NodeTest, GroupRecordAndCommandNeedBothRights) {
    const uint8_t rec[8] = {0, 1, 17, 1, 5, 0, 0, 0};
    for (bool rights : {false, true}) {
        factory.log.calls.clear();
        CDeviceNode node(&host, false, 0, 6);
        node.SetConnected(true);
        node.SetEditable(rights);
        // The access level is sufficient in both passes, so the edit right alone decides the
        // outcome.
        DataOf(node)->accessLevel = 1;
        node.ApplyGroupRecord(rec);
        node.OnGroupCommand(2);
        node.OnGroupCommand(1);
        // The third byte of the record, 17, is the register the data gets to see.
        EXPECT_EQ(factory.log.Has("OnRegisterRecord 17"), rights);
        // Both commands are sent, but only one of the two leads to a new read, hence 1 and not 2.
        EXPECT_EQ(factory.log.CountOf("RequestPresetAndConfig 6"), rights ? 1 : 0);
    }
}

// A recall that finds the unit away is not sent, then or later: the user is told, and told again
// once the unit is back and read on another preset, unless it came back in another group.
TEST_F(NodeTest, AGroupRecallMissedWhileAwayIsToldNotReplayed) {
    // The fourth byte holds the preset, 3. The last row comes back with that same location and is
    // therefore not told again.
    const uint8_t recall[8] = {0x25, 0, 0, 3, 0, 0, 0, 0};
    const uint8_t config[4] = {};
    struct Case {
        const char* what;
        bool bootMode;
        int groupOnReturn;
        int locationOnReturn;
        bool toldBack;
    } cases[] = {
        {"offline", false, 4, 1, true},
        {"in boot mode", true, 4, 1, true},
        {"back in another group", false, 5, 1, false},
        {"back on the group's preset", false, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDeviceNode node(&host, false, 0, 6);
        // The node has both rights, so the recall can only be missed because the unit is away.
        node.SetEditable(true);
        DataOf(node)->accessLevel = 1;
        node.SetGroup(4);
        // A unit in its loader is connected and still cannot take a recall; the offline rows are
        // not connected and not in the loader. One flag sets both states.
        node.SetConnected(c.bootMode);
        node.SetBootMode(c.bootMode);
        factory.log.calls.clear();
        host.comm.log.calls.clear();
        host.told.clear();
        node.ApplyGroupRecord(recall);
        EXPECT_FALSE(factory.log.Has("OnRegisterRecord 0"));
        ASSERT_EQ(host.told.size(), 1u);
        // In boot mode the node gives no device name, so the title ends at the dash, just as in
        // the test of the titles.
        EXPECT_EQ(host.told[0], "ID6:" + node.GetTypeName().ToStdString() + "-" +
                                    (c.bootMode ? "" : "Dev") + " away: missed group preset 4");

        node.SetBootMode(false);
        node.SetConnected(true);
        node.SetGroup(c.groupOnReturn);
        DataOf(node)->presetLocation = c.locationOnReturn;
        // The unit counts as back only when its data has been read again, so the read is started
        // here and the configuration that follows completes it.
        node.RequestAllData(true);
        node.OnConfigReceived(config, sizeof config);
        // The second configuration shows that the missed recall is forgotten after the first: the
        // list stays at 2 messages and does not grow to 3.
        node.OnConfigReceived(config, sizeof config);
        EXPECT_FALSE(factory.log.Has("OnRegisterRecord 0")) << "replayed";
        EXPECT_EQ(factory.log.CountOf("RequestPresetAndConfig 6"), 0);
        // rfind with position 0 can only match at the start, so this is a test for the prefix: 0
        // means the call is a recall.
        for (const std::string& call : host.comm.log.calls) EXPECT_NE(call.rfind("RecallPreset", 0), 0u) << call;
        EXPECT_EQ(host.told.size(), c.toldBack ? 2u : 1u);
        // The size check above does not stop the test, so it is repeated here before the second
        // entry is read.
        if (c.toldBack && host.told.size() == 2u) {
            EXPECT_NE(host.told[1].find(" back: it missed group preset 4"), std::string::npos) << host.told[1];
        }
    }
}

// ---------------------------------------------------------------- texts

TEST_F(NodeTest, Titles) {
    CDeviceNode node(&host, false, 70, 7);
    // With an empty text the title ends in the device name; a given text takes its place.
    EXPECT_EQ(node.GetTitle(""), "ID7:WM5.1-Dev");
    EXPECT_EQ(node.GetTitle("Edit"), "ID7:WM5.1-Edit");
    node.SetBootMode(true);
    // In boot mode the name is left out although the data still exists.
    EXPECT_EQ(node.GetTitle(""), "ID7:WM5.1-");
    EXPECT_EQ(node.GetDeviceName(), "");
    CDeviceNode gc(&host, false, 260, 260);
    gc.SetBootMode(true);
    EXPECT_EQ(gc.GetTitle(wxString()), "ID260:Group Control-");
}

TEST_F(NodeTest, StateLockAndGroupTexts) {
    CDeviceNode node(&host, false, 0, 7);
    EXPECT_EQ(node.GetStateText(), "Not Connected");
    node.SetConnected(true);
    EXPECT_EQ(node.GetStateText(), "Connected");
    node.SetBootMode(true);
    // Boot mode wins over connected: both flags are set at this point.
    EXPECT_EQ(node.GetStateText(), "Boot Mode");
    // The label is empty in boot mode, which is not the same as the "No Group" shown for group 0
    // once the mode is left.
    EXPECT_EQ(node.GetGroupLabel(), "");
    node.SetBootMode(false);
    EXPECT_EQ(CDeviceNode(&host, true, 0, 1).GetStateText(), "Virtual Device");
    EXPECT_EQ(node.GetLockText(), "Editable");
    node.SetEditable(false);
    EXPECT_EQ(node.GetLockText(), "Locked");
    EXPECT_EQ(node.GetIdText(), "ID7");

    EXPECT_EQ(node.GetGroupLabel(), "No Group");
    host.groups.names[3] = "Stage";
    host.groups.changed[3] = 0;
    DataOf(node)->group = 3;   // the group is read from the data
    EXPECT_EQ(node.GetGroupLabel(), "Stage");
    host.groups.changed[3] = 1;
    // The changed flag does not alter the name but puts the group's number in front of it, with a
    // blank before the single digit.
    EXPECT_EQ(node.GetGroupLabel(), " 3- Stage");
}

// ---------------------------------------------------------------- desktop record

const Bytes kRecord = {
    0x00,                    // virtual
    0x46, 0x00, 0x00, 0x00,  // type 70
    0x03, 0x00, 0x00, 0x00,  // vendor 3
    0x01,                    // frame open
    0x01,                    // frame was open
    0x00,                    // reserved
    0x01,                    // editable
    0x01,                    // modified
    0x12, 0x00, 0x00, 0x00,  // id 18
    0x05, 0x00, 0x00, 0x00,  // group 5
    0x02, 0x00, 0x00, 0x00,  // zone 2
    0x64, 0x00, 0x00, 0x00,  // x 100
    0xFF, 0xFF, 0xFF, 0xFF,  // y -1
    0x01,                    // connected
    0x00,                    // boot mode
    0x01,                    // updating
    0x28, 0x00, 0x00, 0x00,  // magnitude range 40
    0x01, 0x00, 0x00, 0x00,  // phase plot 1
    0x01, 0x00, 0x01,        // input EQs, output EQs, output gains
};

TEST_F(NodeTest, DesktopRecordLayout) {
    NoDataFor none{70};   // a node without data keeps the group itself
    CDeviceNode node(&host, false, 70, 18);
    node.SetGroup(5);
    node.SetZone(2);
    node.SetPanelPosition(100, -1);
    node.SetConnected(true);
    node.SetUpdating(true);
    node.SetModified(true);
    // Sets the open flag and the was-open flag without building a frame, which gives the two 01
    // bytes in the record.
    node.MarkFrameOpen(true);
    // Only four of the settings are set; the output EQs keep their default, which is the 00
    // between the two last 01 bytes.
    NodeGraphSettings g;
    g.magnitudeRange = 40;
    g.phasePlot = 1;
    g.inputEqs = 1;
    g.outputGains = 1;
    node.SetGraphSettings(g);
    wxMemoryOutputStream out;
    node.SaveDesktop(out);
    // The fields add up to 48 bytes. The size is checked first because the loader refuses a record
    // that is shorter than this constant.
    ASSERT_EQ(kRecord.size(), CDeviceNode::kDesktopRecordSize);
    EXPECT_EQ(Hex(StreamBytes(out)), Hex(kRecord));
    // No frame stands behind the flag, so it is taken back before the node is destroyed.
    node.MarkFrameOpen(false);
}

TEST_F(NodeTest, DesktopRecordNeverRestoresTheFrameOpenFlag) {
    // Built without a host: loading and saving a record must work from the node's own fields.
    CDeviceNode node;
    wxMemoryInputStream in(kRecord.data(), kRecord.size());
    ASSERT_TRUE(node.LoadDesktop(in));
    EXPECT_FALSE(node.GetFrameOpenFlag());
    EXPECT_TRUE(node.GetFrameWasOpen());
    EXPECT_EQ(node.GetType(), 70);
    EXPECT_EQ(node.GetId(), 18);
    EXPECT_EQ(node.GetStoredGroup(), 5);
    EXPECT_EQ(node.GetPanelY(), -1);
    EXPECT_EQ(node.GetGraphSettings().magnitudeRange, 40);
    wxMemoryOutputStream out;
    node.SaveDesktop(out);
    Bytes expect = kRecord;
    // Byte 9 follows the virtual flag and two 4-byte numbers, 1 + 4 + 4, and is the frame-open
    // flag. It comes back as 0, while byte 10, the was-open flag, keeps its 1. All other bytes
    // must survive the round trip.
    expect[9] = 0;
    EXPECT_EQ(Hex(StreamBytes(out)), Hex(expect));
}

TEST_F(NodeTest, ShortDesktopRecordIsRefusedAndChangesNothing) {
    CDeviceNode node;
    // 47 of the 48 bytes are there, so the early fields could be read. The node must still show
    // its defaults, id 255, type 0 and virtual, where the record says 18, 70 and not virtual; the
    // fields are therefore taken over only after the whole record is in.
    wxMemoryInputStream in(kRecord.data(), kRecord.size() - 1);
    EXPECT_FALSE(node.LoadDesktop(in));
    EXPECT_EQ(node.GetId(), 255);
    EXPECT_EQ(node.GetType(), 0);
    EXPECT_TRUE(node.IsVirtual());
}

// ---------------------------------------------------------------- preset download

struct DownloadTest : NodeTest {
    wxString path;
    DownloadTest() {
        path = wxFileName::CreateTempFileName("zendal-dl");
        wxFileOutputStream out(path);
        const Bytes header = Cat({LE32(0x010DBB11), LE32(20), LE32(20303)});
        out.Write(header.data(), header.size());
    }
    ~DownloadTest() override { wxRemoveFile(path); }
};

// The data, then the store, are queued at once; the outcome comes with the store's end.
TEST_F(DownloadTest, SendsAndStoresUnderTheFilesPresetNameAndTellsTheStoresEnd) {
    // The fixture's factory has no creator for 20, so one is added for the range from 20 to 20.
    RegisterDeviceDataCreator(20, 20, [](int) -> CDeviceData* { return new FakeData(nullptr); });
    CDeviceNode node(&host, false, 20, 11);
    node.SetConnected(true);
    // Level 1 is needed to get past the check that otherwise refuses with the "Device Locked!"
    // message.
    DataOf(node)->accessLevel = 1;
    std::vector<bool> told;
    EXPECT_TRUE(node.DownloadPresetFile(7, path, [&](bool ok) { told.push_back(ok); }));
    EXPECT_TRUE(factory.log.Has("LoadPreset -1 010DBB11 20303"));
    EXPECT_TRUE(factory.log.Has("SendConfigAndPreset 11"));
    EXPECT_EQ(host.comm.log.calls, std::vector<std::string>{"StorePreset 11 7 'Concert Hall' 0"});
    // The order matters: the store is queued last, so its end means that configuration and preset
    // have gone before it.
    const std::deque<std::pair<int, int>> queued = {
        {11, kTransferWriteConfig}, {11, kTransferWritePreset}, {11, kTransferStorePreset}};
    EXPECT_EQ(host.comm.transfers, queued);
    EXPECT_EQ(services.busy, 0) << "no busy cursor while the unit takes it";
    // Another of the unit's transfers ends in between: not this download's.
    node.OnTransferEnded(34, false);
    // Ends are delivered by node id, so an id other than 11 finds no one.
    auto find = [&](int id) { return id == 11 ? &node : nullptr; };
    EXPECT_TRUE(EndOldestTransfer(host.comm, find));
    EXPECT_TRUE(EndOldestTransfer(host.comm, find));
    EXPECT_TRUE(told.empty()) << "told before the store ended";
    EXPECT_TRUE(EndOldestTransfer(host.comm, find));
    EXPECT_EQ(told, std::vector<bool>{true});
    node.OnTransferEnded(kTransferStorePreset, true);   // a late echo tells no one twice
    EXPECT_EQ(told, std::vector<bool>{true});
}

// The first failed transfer ends the download; the unit gives up what was queued behind it.
TEST_F(DownloadTest, AFailedTransferEndsTheDownloadOnce) {
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        host.comm.transfers.clear();
        CDeviceNode node(&host, false, 20, 11);
        node.SetConnected(true);
        DataOf(node)->accessLevel = 1;
        std::vector<bool> told;
        ASSERT_TRUE(node.DownloadPresetFile(7, path, [&](bool ok) { told.push_back(ok); }));
        auto find = [&](int) { return &node; };
        // The last argument is the success of that transfer. With failing at 1, the first succeeds
        // and the second and third fail; the outcome is still one single false.
        for (int i = 0; i < 3; ++i) EndOldestTransfer(host.comm, find, i < failing);
        EXPECT_EQ(told, std::vector<bool>{false});
    }
}

// An older file gives the probe no name: the preset is stored under its own name, never "error".
TEST_F(DownloadTest, OlderFileIsStoredUnderThePresetsOwnName) {
    {
        // Writes over the fixture's file with a header of only two words. The block closes the
        // stream before the download opens the file.
        wxFileOutputStream out(path);
        const Bytes header = Cat({LE32(0x010CAA11), LE32(20)});
        out.Write(header.data(), header.size());
    }
    RegisterDeviceDataCreator(20, 20, [](int) -> CDeviceData* { return new FakeData(nullptr); });
    CDeviceNode node(&host, false, 20, 11);
    node.SetConnected(true);
    DataOf(node)->accessLevel = 1;
    DataOf(node)->presetName = "Old Hall";
    // No callback is given: the outcome is optional, and the result only says that the download
    // was queued.
    EXPECT_TRUE(node.DownloadPresetFile(3, path));
    // "Old Hall" has 8 characters and is filled up with 4 blanks to the 12 of a name field.
    EXPECT_EQ(host.comm.log.calls, std::vector<std::string>{"StorePreset 11 3 'Old Hall    ' 0"});
}

TEST_F(DownloadTest, RefusesWithoutSendingWhenNothingCanReachTheDevice) {
    // An offline host, an unconnected node and a node in boot mode are refused silently. Only the
    // missing access right is explained to the user.
    struct { bool online, connected, boot; int access; bool message; } cases[] = {
        {false, true, false, 1, false},
        {true, false, false, 1, false},
        {true, true, true, 1, false},
        {true, true, false, 0, true},
    };
    for (auto c : cases) {
        services.messages.clear();
        host.comm.log.calls.clear();
        host.online = c.online;
        CDeviceNode node(&host, false, 20, 11);
        node.SetConnected(c.connected);
        node.SetBootMode(c.boot);
        DataOf(node)->accessLevel = c.access;
        bool told = false;
        EXPECT_FALSE(node.DownloadPresetFile(7, path, [&](bool) { told = true; }));
        EXPECT_FALSE(told) << "a refusal is told by the result alone";
        EXPECT_TRUE(host.comm.log.calls.empty());
        EXPECT_FALSE(factory.log.Has("SendConfigAndPreset 11"));
        ASSERT_EQ(services.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(services.messages[0].text, "Preset Files can't be load! Device Locked!");
            EXPECT_EQ(services.messages[0].caption, "Open Data File interface");
        }
    }
}

// Nothing handed on is no download under way: false, nothing told, and a next one may start.
TEST_F(DownloadTest, DataTheManagerDoesNotTakeIsAFailureAtOnce) {
    CDeviceNode node(&host, false, 20, 11);
    node.SetConnected(true);
    DataOf(node)->accessLevel = 1;
    DataOf(node)->sends = false;
    bool told = false;
    // Here the data sends nothing, so no transfer could ever end and report. The result has to say
    // so at once.
    EXPECT_FALSE(node.DownloadPresetFile(7, path, [&](bool) { told = true; }));
    EXPECT_FALSE(told);
    EXPECT_TRUE(host.comm.log.calls.empty()) << "no store after data that never went";
    DataOf(node)->sends = true;
    // The same node can start now, which shows that the failed try left no download marked as
    // under way.
    EXPECT_TRUE(node.DownloadPresetFile(7, path));
    // One at a time: the ends of two could not be told apart.
    EXPECT_FALSE(node.DownloadPresetFile(8, path));
}

TEST_F(DownloadTest, NodeRemovedWhileTheUnitTakesItEndsInFailure) {
    DeviceNodeTable table;
    table.SetMaximum(254);
    CDeviceNode* node = table.InsertNode(&host, 11, true, false, false, 20);
    ASSERT_NE(node, nullptr);
    DataOf(*node)->accessLevel = 1;
    std::vector<bool> told;
    // The token is held apart from the node, so it can still be read after the node has gone.
    std::shared_ptr<const bool> alive = node->AliveToken();
    ASSERT_TRUE(node->DownloadPresetFile(7, path, [&](bool ok) {
        // The callback may act on the table or the node, so it is told only once the node no
        // longer counts as alive.
        EXPECT_FALSE(*alive) << "told while the node still lives";
        told.push_back(ok);
    }));
    table.RemoveNode(11);
    EXPECT_EQ(told, std::vector<bool>{false});
    // The ends that come later find no node.
    while (EndOldestTransfer(host.comm, [&](int id) { return table.FindNode(id); })) {
    }
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(DownloadTest, ProcessorsAndAmplifiersGetThePresetOnly) {
    struct { int type; const char* sent; } cases[] = {{64, "SendPreset 11"}, {70, "SendPreset 11"}};
    for (auto c : cases) {
        wxFileOutputStream out(path);
        const Bytes header = Cat({LE32(0x010DBB11), LE32(uint32_t(c.type)), LE32(20303)});
        out.Write(header.data(), header.size());
        // The stream lives to the end of the loop pass, so it is closed by hand; otherwise the
        // node could read a file not yet fully written.
        out.Close();
        factory.log.calls.clear();
        CDeviceNode node(&host, false, c.type, 11);
        node.SetConnected(true);
        DataOf(node)->accessLevel = 1;
        node.DownloadPresetFile(7, path);
        EXPECT_TRUE(factory.log.Has(c.sent)) << c.type;
        EXPECT_FALSE(factory.log.Has("SendConfigAndPreset 11")) << c.type;
    }
}

// ---------------------------------------------------------------- group link

TEST_F(NodeTest, AreDevicesLinked) {
    struct Case {
        const char* what;
        int srcType, srcGroup, otherId, otherType, otherGroup;
        bool otherBoot, otherEditable, linked;
    };
    // A link needs all of these: different ids, the other node not in boot mode and editable, the
    // same group other than 0, and types that go together. Types 2 and 5, 6 and 9, or 70 and 72
    // do; 5 and 6 or 64 and 65 do not, though 64 links with 64. A negative type does not pass for
    // type 0.
    const Case cases[] = {
        {"same id", 0, 3, 1, 0, 3, false, true, false},
        {"boot mode", 0, 3, 2, 0, 3, true, true, false},
        {"group 0", 0, 0, 2, 0, 0, false, true, false},
        {"other group", 0, 3, 2, 0, 4, false, true, false},
        {"incompatible 5/6", 5, 3, 2, 6, 3, false, true, false},
        {"incompatible 64/65", 64, 3, 2, 65, 3, false, true, false},
        {"pair 2/5", 2, 3, 2, 5, 3, false, true, true},
        {"pair 6/9", 6, 3, 2, 9, 3, false, true, true},
        {"pair 70/72", 70, 3, 2, 72, 3, false, true, true},
        {"equal 64", 64, 3, 2, 64, 3, false, true, true},
        {"not editable", 0, 3, 2, 1, 3, false, false, false},
        {"negative vs 0", -1, 3, 2, 0, 3, false, true, false},
    };
    NoDataFor none{0, 1, 2, 5, 6, 9, 64, 65, 70, 72};   // groups kept by the nodes themselves
    for (const Case& c : cases) {
        CDeviceNode src(&host, true, c.srcType, 1);
        CDeviceNode other(&host, true, c.otherType, c.otherId);
        // Groups are set after construction and through the nodes, which hold them because no data
        // exists for these types.
        src.SetGroup(c.srcGroup);
        other.SetGroup(c.otherGroup);
        other.SetBootMode(c.otherBoot);
        other.SetEditable(c.otherEditable);
        EXPECT_EQ(AreDevicesLinked(&src, &other), c.linked) << c.what;
    }
    CDeviceNode a(&host, true, 0, 1);
    // Null is accepted on either side and means not linked.
    EXPECT_FALSE(AreDevicesLinked(&a, nullptr));
    EXPECT_FALSE(AreDevicesLinked(nullptr, &a));
}

}  // namespace
