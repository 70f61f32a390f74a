// SPDX-License-Identifier: MIT
// An amplifier's Setup page without a window: the rows of its two name boxes, their rights and
// what a typed name becomes, and the routing picture's points and drawing per pair mode.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "amplifier/core/ctrlview.h"
#include "amplifier/core/layoutcore.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kabcore;
using panelcore::NameAccess;
using panelcore::NameRow;
using panelcore::NameRowAccess;

namespace {

// Registrations in NodeFactory outlive a single test, so they are made before each test and
// cleared after it. The host is a member because nodes are given its address; a node local to a
// test body is gone before the fixture and its host are.
class KabLayoutCoreTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterAmplifierNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    // Builds a connected unit with id 6. The call log is emptied last, so that Calls() holds just
    // what the test itself sends and can be compared as a whole.
    std::unique_ptr<CDeviceNode> Node(int type) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 6);
        node->SetConnected(true);
        host.comm.log.calls.clear();
        return node;
    }
    const std::vector<std::string>& Calls() { return host.comm.log.calls; }
};

TEST_F(KabLayoutCoreTest, RowsOfBothSidesShareIdsAndCaptionsAndCarryTheirCodes) {
    for (int side : {0, 1}) {
        const std::vector<NameRow>& rows = KabNameRows(side);
        ASSERT_EQ(rows.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const NameRow& r = rows[size_t(k)];
            // The trace number reads as side and row: 12 is the output side's third row.
            SCOPED_TRACE(side * 10 + k);
            EXPECT_EQ(r.id, 10524 + k);
            EXPECT_EQ(wxString(r.label), wxString::Format("Ch %d", k + 1));
            // Ids repeat on both sides, so the code is what tells the sides apart: the third
            // output row has id 10526 like the third input row, but code 1 * 128 + 2 = 130 instead
            // of 2.
            EXPECT_EQ(r.code, side * 128 + k);
            EXPECT_EQ(wxString(r.keyword), side ? "OUTCHNAME" : "INCHNAME");
            // Inputs refresh on 1 to 4 and outputs on 17 to 20, so the two ranges never overlap.
            EXPECT_EQ(r.refreshCode, side ? 17 + k : 1 + k);
            EXPECT_EQ(r.output, side == 1);
            // Rows 3 and 4 belong to the four-channel types only.
            for (int type : {70, 71, 72}) EXPECT_EQ(panelcore::RowExists(r, type), k < 2 || type != 70) << type;
        }
    }
}

TEST_F(KabLayoutCoreTest, RowRightsInBootModeAndOnTheTwoChannelModel) {
    // Here row counts from 0, so row 2 is the third name box. On type 70 rows 2 and 3 show nothing
    // even when shown and editable are both set, because the row does not exist there.
    struct Case {
        int side, row;
        bool shown, editable, boot;
        int type;
        NameRowAccess want;
    } cases[] = {
        // Both sides alike: in boot mode the field is disabled and the labels of rows 1-2 go.
        {0, 0, true, true, true, 71, {true, false, false}},
        {1, 1, true, true, true, 70, {true, false, false}},
        {0, 2, true, true, true, 71, {true, false, true}},
        {1, 3, true, true, true, 72, {true, false, true}},
        {0, 2, true, true, false, 70, {false, false, false}},
        {1, 3, true, true, false, 70, {false, false, false}},
        {1, 0, true, false, false, 70, {true, false, true}},
        {0, 1, false, true, false, 71, {false, false, false}},
        {1, 2, false, true, false, 71, {false, false, false}},
        {1, 2, true, true, false, 71, {true, true, true}},
    };
    for (const Case& c : cases) {
        const NameRowAccess a = NameAccess(KabNameRows(c.side)[size_t(c.row)], c.shown, c.editable, c.boot, c.type);
        SCOPED_TRACE(testing::Message() << c.side << " " << c.row << " " << c.boot << " " << c.type);
        EXPECT_EQ(a.fieldShown, c.want.fieldShown);
        EXPECT_EQ(a.fieldEnabled, c.want.fieldEnabled);
        EXPECT_EQ(a.labelShown, c.want.labelShown);
    }
}

// Names are stored at a fixed 12 characters but returned without the padding. "Balcony1" has 8, so
// four spaces are added in the store; "Thirteen chrs" has 13, so its last letter is dropped in
// both places.
TEST_F(KabLayoutCoreTest, TypedNameIsPaddedOrCutStoredInItsOwnChannelAndSent) {
    auto node = Node(71);
    CKabdspDeviceData& d = *AmplifierData(*node);
    const NameRow& out3 = KabNameRows(1)[2];
    EXPECT_EQ(panelcore::CommitChannelName(*node, KabRowName(d, out3), out3, "Balcony1"), "Balcony1");
    EXPECT_EQ(d.outputs[2].name.GetName(), "Balcony1    ");
    const NameRow& in1 = KabNameRows(0)[0];
    EXPECT_EQ(panelcore::CommitChannelName(*node, KabRowName(d, in1), in1, "Thirteen chrs"), "Thirteen chr");
    EXPECT_EQ(d.inputs[0].name.GetName(), "Thirteen chr");
    // Input 1 and output 1 share a row id, so a name stored by id alone could land on the wrong
    // side.
    EXPECT_NE(d.outputs[0].name.GetName(), "Thirteen chr");
    // The numbers are the unit's id, the side (1 for outputs) and the channel counted from 0.
    // Comparing the whole list also proves that each commit sends exactly once and in order.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SendChannelName 6 1 2", "SendChannelName 6 0 0"}));
    // Each row is governed by its own side's limits record.
    EXPECT_EQ(&KabRowName(d, in1).global, &d.inputs[0].name.global);
    // Addresses are compared rather than values, since two separate records with equal limits
    // would pass a comparison by value.
    EXPECT_EQ(&KabRowName(d, out3).global, &d.outputs[2].name.global);
}

// The expected numbers fit a grid with u = width / 44 and v = height / 16 in whole numbers: 880 /
// 44 = 20 and 300 / 16 = 18. A is then (3u, 2v) and C is (5u, 4v).
TEST(KabRouting, PointsOnTheFullSizePicture) {
    const RoutingPoints p = RoutingPointsOf(880, 300, 0);
    EXPECT_EQ(p.u, 20);
    EXPECT_EQ(p.v, 18);
    EXPECT_EQ(p.a, (Pt{60, 36}));
    EXPECT_EQ(p.e, (Pt{780, 36}));
    EXPECT_EQ(p.c, (Pt{100, 72}));
    EXPECT_EQ(p.i, (Pt{780, 108}));
    EXPECT_EQ(p.inputPicture[1], (Pt{140, 108}));
    EXPECT_EQ(p.outputPicture[0], (Pt{402, 36}));
    EXPECT_EQ(p.outputLabel[0], (Pt{800, 36}));
    // The second pair lies 8v + 1 lower; odd sizes truncate.
    const RoutingPoints q = RoutingPointsOf(880, 300, 1);
    // The offset is 8 * 18 + 1 = 145, which takes A from 36 to 181 and C from 72 to 217; x stays
    // the same.
    EXPECT_EQ(q.a, (Pt{60, 181}));
    EXPECT_EQ(q.c, (Pt{100, 217}));
    // One pixel short of a full grid step in both directions: u and v become 0 and the point falls
    // on the origin.
    EXPECT_EQ(RoutingPointsOf(43, 15, 0).a, (Pt{0, 0}));
    // 89 / 44 and 33 / 16 both truncate to 2, so C is (5 * 2, 4 * 2).
    EXPECT_EQ(RoutingPointsOf(89, 33, 0).c, (Pt{10, 8}));
}

// A set makes the comparison independent of drawing order; a text that occurs twice counts once.
std::set<std::string> Texts(const RoutingDrawing& d) {
    std::set<std::string> out;
    for (const Label& l : d.labels) out.insert(l.text);
    return out;
}
bool Has(const std::vector<Pt>& pts, Pt p) { return std::find(pts.begin(), pts.end(), p) != pts.end(); }

TEST(KabRouting, DrawingPerMode) {
    const RoutingPoints p = RoutingPointsOf(880, 300, 0);
    struct Case {
        int mode;
        size_t lines;
        bool dotAtC, dotAtI;
        size_t pictures;
        std::set<std::string> labels;
    } cases[] = {
        {0, 2, false, true, 2, {"IN1", "IN2", "OUT1", "OUT2"}},
        {1, 6, true, true, 2, {"IN1", "IN2", "OUT1", "OUT2"}},
        {2, 5, true, false, 1, {"IN1", "IN2", "BRIDGE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The list holds one mode per pair, so a single entry draws the first pair alone.
        const RoutingDrawing d = DrawRouting(880, 300, {c.mode});
        EXPECT_EQ(d.lines.size(), c.lines);
        EXPECT_EQ(Has(d.dots, p.c), c.dotAtC);
        EXPECT_EQ(Has(d.dots, p.i), c.dotAtI);
        for (Pt always : {p.a, p.e, p.f}) EXPECT_TRUE(Has(d.dots, always));
        // The cross goes with the dot at C: one in modes 1 and 2, none in stereo.
        EXPECT_EQ(d.crosses.size(), c.dotAtC ? 1u : 0u);
        EXPECT_EQ(d.inputPictures.size(), c.pictures);
        EXPECT_EQ(d.outputPictures.size(), c.pictures);
        EXPECT_EQ(Texts(d), c.labels);
    }
    // Stereo: each input straight to its output.
    const RoutingDrawing stereo = DrawRouting(880, 300, {0});
    // Relies on the first channel's line being drawn first.
    EXPECT_EQ(stereo.lines[0].from, p.a);
    EXPECT_EQ(stereo.lines[0].to, p.e);
    // Bridge: input 2 joins input 1's path at D; nothing leaves towards I.
    const RoutingDrawing bridge = DrawRouting(880, 300, {2});
    for (const Line& l : bridge.lines) EXPECT_FALSE(l.to == p.i || l.to == p.h);
    // BRIDGE has to be the last label added, and it takes the place where OUT1 stands in the other
    // modes.
    const Label& bridged = bridge.labels.back();
    EXPECT_EQ(std::string(bridged.text), "BRIDGE");
    EXPECT_EQ(bridged.at, p.outputLabel[0]);
}

TEST(KabRouting, SecondPairDrawnBelowWithItsOwnMode) {
    const RoutingDrawing d = DrawRouting(880, 300, {0, 2});
    EXPECT_EQ(Texts(d), (std::set<std::string>{"IN1", "IN2", "OUT1", "OUT2", "IN3", "IN4", "BRIDGE"}));
    // Two pictures from the stereo pair and one from the bridged pair.
    EXPECT_EQ(d.inputPictures.size(), 3u);
    ASSERT_EQ(d.crosses.size(), 1u);
    // Stereo draws no cross, so the only one belongs to the second pair and must use that pair's
    // shifted points.
    EXPECT_EQ(d.crosses[0], RoutingPointsOf(880, 300, 1).c);
    EXPECT_FALSE(Has(d.dots, RoutingPointsOf(880, 300, 1).i));
}

}  // namespace
