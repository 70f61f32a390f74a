// SPDX-License-Identifier: MIT
// The Setup page's channel names, routing selectors, signal-path grid and refresh filter, and
// the writes of the "Setup Properties " dialog that share them.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "processor/core/ctrlview.h"
#include "processor/core/layoutcore.h"
#include "tests/model/node/nodefakes.h"

using namespace tqcore;
using panelcore::NameRow;
using panelcore::NameRowAccess;
using panelcore::NameRowsToRefresh;
using panelcore::NameAccess;

namespace {

// Two kinds of logic are tested. The name and selector functions work on a device node whose
// FakeHost logs each communication call as text, so a test can check both what was stored in the
// node's data and what was sent. The access, refresh and signal-path functions return plain
// results that are compared field by field. Node types must be registered before a node is made,
// and the registrations are cleared after each test.
class TqLayoutCoreTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterProcessorNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    std::unique_ptr<CDeviceNode> Node(int type) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 3);
        node->SetConnected(true);
        // Clearing comes last, so that calls made while the node is built and connected do not
        // count in a test's log.
        host.comm.log.calls.clear();
        return node;
    }
    const std::vector<std::string>& Calls() { return host.comm.log.calls; }
};

const NameRow& RowOf(const char* label) {
    for (const NameRow& r : TqNameRows())
        if (wxString(r.label) == label) return r;
    // A label that matches no row stops the test with that label as the message, so a typing error
    // cannot pass for a wrong result.
    throw std::runtime_error(label);
}

// Returns the text the field should show after the commit, which can differ from what was typed.
wxString Commit(CDeviceNode& node, CTqDeviceData& d, const char* label, const wxString& text) {
    return panelcore::CommitChannelName(node, TqRowName(d, RowOf(label)), RowOf(label), text);
}

TEST_F(TqLayoutCoreTest, NameRefreshReachesTheRowsOfItsCodeOnly) {
    // Codes 17 to 22 lead to rows 2 to 7, that is code minus 15, and type 64 ends at row 5, so 21
    // and 22 reach nothing there. Code 256 stands for all rows the type has. The last number must
    // also fit: 1 and 256 refresh, 0 and 2 do not.
    struct Case { int type, code, what; std::vector<int> rows; } cases[] = {
        {65, 1, 1, {0}}, {65, 2, 256, {1}}, {65, 17, 1, {2}}, {64, 20, 1, {5}},
        {65, 21, 1, {6}}, {65, 22, 1, {7}}, {64, 21, 1, {}}, {64, 22, 256, {}},
        {65, 256, 256, {0, 1, 2, 3, 4, 5, 6, 7}}, {64, 256, 256, {0, 1, 2, 3, 4, 5}},
        {65, 256, 2, {}}, {65, 17, 0, {}}, {65, 3, 1, {}}, {65, 16, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameRowsToRefresh(TqNameRows(), c.type, c.code, c.what), c.rows) << c.type << " " << c.code;
}

TEST_F(TqLayoutCoreTest, TakenOverNameIsStoredPaddedSentAndShownTrimmed) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    const NameRow& out1 = RowOf("Out 1");
    EXPECT_EQ(out1.keyword, wxString("OUTCHNAME"));
    EXPECT_EQ(out1.code, 128);
    EXPECT_EQ(panelcore::CommitChannelName(*node, TqRowName(d, out1), out1, "Lower1"), "Lower1");
    // Six characters typed, six blanks added: the stored name is 12 characters long.
    EXPECT_EQ(d.outputs[0].name.GetName(), "Lower1      ");
    // After the device id 3 comes 0 for an input or 1 for an output, then the index from zero: Out
    // 1 is "1 0", In B is "0 1" and Out 6 is "1 5".
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SendChannelName 3 1 0"}));
    EXPECT_EQ(d.GetPresetState(), 1);
    // A longer text keeps its first 12 characters; blanks only show as an empty field; an inner
    // blank stays.
    EXPECT_EQ(Commit(*node, d, "In B", "abcdefghijklmn"), "abcdefghijkl");
    EXPECT_EQ(Commit(*node, d, "Out 6", "      "), "");
    EXPECT_EQ(Commit(*node, d, "In A", "Kick  In "), "Kick  In");
    // All four commits were sent, the one with only blanks included.
    EXPECT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[1], "SendChannelName 3 0 1");
    EXPECT_EQ(Calls()[2], "SendChannelName 3 1 5");
}

TEST_F(TqLayoutCoreTest, NameRowsInBootModeAndOnTheFourOutputModel) {
    // After the row come the three conditions and the type, then the expected field shown, field
    // enabled and label shown. Boot mode locks the field but leaves it visible, and it takes away
    // the label of Out 1 while In A and Out 5 keep theirs. When a field may not be shown, In B
    // still keeps its label but Out 6 loses it. Out 5 disappears completely on type 64.
    struct Case { const char* row; bool shown, editable, boot; int type; NameRowAccess want; } cases[] = {
        {"In A", true, true, true, 65, {true, false, true}},
        {"Out 1", true, true, true, 65, {true, false, false}},
        {"Out 4", true, true, false, 64, {true, true, true}},
        {"Out 5", true, true, true, 65, {true, false, true}},
        {"Out 5", true, true, false, 64, {false, false, false}},
        {"Out 6", false, true, false, 65, {false, false, false}},
        {"In B", false, true, false, 65, {false, false, true}},
        {"Out 2", true, false, false, 65, {true, false, true}},
    };
    for (const Case& c : cases) {
        const NameRowAccess a = NameAccess(RowOf(c.row), c.shown, c.editable, c.boot, c.type);
        EXPECT_EQ(a.fieldShown, c.want.fieldShown) << c.row;
        EXPECT_EQ(a.fieldEnabled, c.want.fieldEnabled) << c.row;
        EXPECT_EQ(a.labelShown, c.want.labelShown) << c.row;
    }
}

TEST_F(TqLayoutCoreTest, StoredValueWithoutAnItemSelectsNothingAndIsKept) {
    // The second argument is the number of items, so a value is its own entry from 0 to count - 1
    // and gives -1, no selection, anywhere else.
    EXPECT_EQ(SourceSelection(2, 3), 2);
    EXPECT_EQ(SourceSelection(3, 3), -1);
    EXPECT_EQ(SourceSelection(-1, 3), -1);
    EXPECT_EQ(SourceSelection(1, 2), 1);
    EXPECT_EQ(SourceSelection(2, 2), -1);  // analog + digital has no item
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    // Both stored values have no item in their selector. The setters below must leave them alone,
    // or merely showing the page could change the device.
    d.outputs[1].routing.source.value = 7;
    d.config.param[CTqconfig::kInputRouting].value = 2;
    SetOutputRouting(*node, 1, -1);
    // Entry 3 is one past the last of the three output sources, as entry 2 is for the two meter
    // points.
    SetOutputRouting(*node, 1, 3);
    SetInputSource(*node, -1);
    SetMeterPoint(*node, 2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(d.outputs[1].routing.source.value, 7);
    EXPECT_EQ(d.config.param[CTqconfig::kInputRouting].value, 2);
}

TEST_F(TqLayoutCoreTest, ChosenSourcesAreStoredAndSentAlone) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    SetInputSource(*node, 1);
    EXPECT_EQ(d.inputs[0].routing.source.value, 1);
    EXPECT_EQ(d.inputs[1].routing.source.value, 1);
    // One choice changes both inputs in the model but goes out as one write. The logged numbers
    // start with device id, page, register, value and size.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"WriteParameter 3 1 32 1 1 1"}));
    host.comm.log.calls.clear();
    SetOutputRouting(*node, 2, 2);
    SetMeterPoint(*node, 0);
    EXPECT_EQ(d.outputs[2].routing.source.value, 2);
    ASSERT_EQ(Calls().size(), 2u);
    const CBaseData& src = d.outputs[2].routing.source;
    // The expected text is built from the parameter's own address, so this check holds wherever
    // the output's source is placed.
    EXPECT_EQ(Calls()[0], wxString::Format("WriteParameter 3 %d %d 2 %d 1", src.vscp.page, src.vscp.reg,
                                           src.vscp.size).ToStdString());
    EXPECT_EQ(Calls()[1], "WriteParameter 3 1 50 0 1 1");
    EXPECT_EQ(MeterPointSelection(d), 0);
    d.config.param[7].value = 3;
    // Unlike the sources, a stored 3 does not clear the selection: it shows as entry 1.
    EXPECT_EQ(MeterPointSelection(d), 1);
}

TEST_F(TqLayoutCoreTest, ProtectedPresetsDisableRoutingButNotTheInputSourceOfThePanel) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    COptions user;
    user.advanced = 0;
    COptions factory;
    factory.advanced = 1;
    factory.advancedLevel = 2;
    const int32_t level = 100;
    // Under both preset kinds the output routing stays visible but locked, even for the advanced
    // options. The input source stays open to both users in the panel, while in the dialog it
    // follows the options, as the meter point does.
    for (int kind : {9, 10}) {
        d.SetPresetType(kind);
        for (const COptions* o : {&user, &factory}) {
            const SelectorAccess out = OutputRoutingAccess(*o, level, d, 0);
            EXPECT_TRUE(out.shown) << kind;
            EXPECT_FALSE(out.enabled) << kind;
            EXPECT_TRUE(InputSourceAccess(*o, level, d, RoutingHost::Panel).enabled) << kind;
        }
        EXPECT_FALSE(InputSourceAccess(user, level, d, RoutingHost::Dialog).enabled) << kind;
        EXPECT_TRUE(InputSourceAccess(factory, level, d, RoutingHost::Dialog).enabled) << kind;
        EXPECT_FALSE(MeterPointAccess(user, level, d).enabled) << kind;
        EXPECT_TRUE(MeterPointAccess(factory, level, d).enabled) << kind;
    }
    // With a preset of kind 3 the same plain user may change the routing and the meter point, so
    // the locks above come from the preset kind and not from the user.
    d.SetPresetType(3);
    EXPECT_TRUE(OutputRoutingAccess(user, level, d, 5).enabled);
    EXPECT_TRUE(MeterPointAccess(user, level, d).enabled);
    // Each selector follows its own output's limits.
    d.outputs[0].routing.global.show = 0;
    EXPECT_FALSE(OutputRoutingAccess(user, level, d, 0).shown);
    EXPECT_TRUE(OutputRoutingAccess(user, level, d, 3).shown);
}

TEST_F(TqLayoutCoreTest, SignalPathGridOfBothModelsAt880By300) {
    // All positions are whole multiples of the units 22 and 15. The rows lie at 6, 10 and 14 units
    // down, and the outputs start at 4 units with 4 between them. Sources 0, 1 and 2 start their
    // lines at 21, 23 and 22 units across: 462, 506 and 484. The sum bus thus lies between the
    // other two.
    const SignalPathGeometry g4 = ComputeSignalPath(4, 880, 300, {0, 1, 2, 0}, 1);
    EXPECT_EQ(g4.ux, 22);
    EXPECT_EQ(g4.uy, 15);
    EXPECT_EQ(g4.rowA, 90);
    EXPECT_EQ(g4.rowSum, 150);
    EXPECT_EQ(g4.rowB, 210);
    EXPECT_EQ(g4.outputRows, (std::vector<int>{60, 120, 180, 240}));
    EXPECT_EQ(g4.outputStart, (std::vector<int>{462, 506, 484, 462}));
    EXPECT_EQ(g4.outputEnd, 792);
    EXPECT_EQ(wxString(g4.labels[1]), "A+B");  // the input source only names the TQ530's inputs
    const SignalPathGeometry g6 = ComputeSignalPath(6, 880, 300, {0, 0, 0, 0, 0, 0}, 0);
    // Six outputs need a finer grid: with a unit of 7 the outputs begin at 4 * 7 = 28 and follow
    // every 7 * 7 = 49, which puts the last at 273, still inside the height of 300.
    EXPECT_EQ(g6.uy, 7);
    EXPECT_EQ(g6.rowA, 105);
    EXPECT_EQ(g6.rowSum, 154);
    EXPECT_EQ(g6.rowB, 203);
    EXPECT_EQ(g6.outputRows, (std::vector<int>{28, 77, 126, 175, 224, 273}));
    EXPECT_EQ(wxString(g6.labels[0]), "A");
    for (int source : {1, 2}) {
        const SignalPathGeometry l = ComputeSignalPath(6, 880, 300, {0, 0, 0, 0, 0, 0}, source);
        // The three labels are joined for one comparison: "L", "L+R" and "R" read together as
        // "LL+RR".
        EXPECT_EQ(wxString(l.labels[0]) + l.labels[1] + l.labels[2], "LL+RR");
    }
}

TEST_F(TqLayoutCoreTest, OutputRoutedOutsideTheBusesGetsNoLine) {
    const SignalPathGeometry g = ComputeSignalPath(4, 880, 300, {0, 5, -1, 2}, 0);
    // Sources 5 and -1 match no bus, and a start of -1 marks such an output for PathLines to pass
    // over.
    EXPECT_EQ(g.outputStart, (std::vector<int>{462, -1, -1, 484}));
    const std::vector<PathLine> lines = PathLines(g);
    // Seven lines belong to the fixed part of the drawing and are there whatever the routing; one
    // more follows for each routed output. Skipped outputs leave no gap, so entry 8 is the fourth
    // output, at row 240.
    ASSERT_EQ(lines.size(), 7u + 2u);
    EXPECT_EQ(lines[7].from.y, 60);
    EXPECT_EQ(lines[8].from.y, 240);
    EXPECT_EQ(lines[8].from.x, 484);
    EXPECT_EQ(lines[8].to.x, 792);
    // The sum tap joins both input rows; the sum line ends on the A+B bus.
    EXPECT_EQ(lines[6].from.x, 418);
    EXPECT_EQ(lines[6].to.y, 210);
    EXPECT_EQ(lines[5].to.x, 484);
}

TEST_F(TqLayoutCoreTest, PageRefreshFilter) {
    // A full refresh needs all three codes at 256 and an id that is either the node's own 3 or
    // 256, so a single 5 among them stops it. The general part answers to 0, 1, 34 for the node's
    // own id only. The two results are not both set in any of these cases.
    struct Case { int id, a, b, c; bool all, general; } cases[] = {
        {3, 256, 256, 256, true, false},  {256, 256, 256, 256, true, false}, {4, 256, 256, 256, false, false},
        {3, 256, 256, 5, false, false},   {3, 0, 1, 34, false, true},        {4, 0, 1, 34, false, false},
        {3, 17, 2, 0, false, false},
    };
    for (const Case& c : cases) {
        const LayoutRefresh r = LayoutPageRefresh(3, c.id, c.a, c.b, c.c);
        EXPECT_EQ(r.all, c.all) << c.id << " " << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(r.general, c.general) << c.id << " " << c.a << " " << c.b << " " << c.c;
    }
}

}  // namespace
