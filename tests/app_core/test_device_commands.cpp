// SPDX-License-Identifier: MIT
// The decisions of the device and group commands: which device or group a command acts on,
// which family dialogs a type opens, the models a user may add, the device-choice rows and
// their sorting, and when the network warnings are due.
#include <gtest/gtest.h>
#include "app/core/device_commands.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/grouparray.h"
#include "model/node/nodetable.h"

using namespace zcmd;

namespace {

// Checks the rules behind the device and group commands by calling them directly with hand-made
// nodes, tree picks and rows. Several tests run one loop over a table of inputs and expected
// results. The addable models come from a type table that outlives a single test, so the fixture
// fills it with the defaults before each one; this also undoes the changed table that the test of
// addable models leaves behind.
class DeviceCommands : public ::testing::Test {
protected:
    void SetUp() override { DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount); }
};

// A selected tree item counts only when its kind is among those the command accepts; node and
// group then come from the item. Otherwise the active frame's device is tried, if the rule admits
// it, with the group stored in that device. When both fail, the source is None, the node null and
// the group 0.
TEST_F(DeviceCommands, TargetRuleTakesTheTreeItemThenTheActiveFrame) {
    CDeviceNode speaker(nullptr, true, 0, 1);
    CDeviceNode inGroup(nullptr, true, 0, 2);
    // Group 7 differs from the 5 of the group item, so the first row shows that the fallback reads
    // the group from the frame's device.
    inGroup.SetGroup(7);
    CDeviceNode controller(nullptr, true, 260, 260);
    const TreePick none;
    const TreePick groupItem{true, kGroupItem, 5, nullptr};
    // The item says group 3 while the speaker itself is given no group. The third row therefore
    // expects 3, taken from the item, and the fifth expects 0, taken from the device.
    const TreePick speakerItem{true, kSpeakerItem, 3, &speaker};
    const TreePick controllerItem{true, kControllerItem, 0, &controller};

    const struct {
        const char* what;
        TreePick pick;
        unsigned kinds;
        CDeviceNode* active;
        // Narrows which active frame may serve as the fallback: NotController turns down a
        // controller's frame, ControllerOnly a speaker's.
        ActiveRule rule;
        Target::Source source;
        CDeviceNode* node;
        int group;
    } rows[] = {
        {"group item does not open a panel: the active frame", groupItem, kFrameItems, &inGroup, ActiveRule::Any,
         Target::ActiveFrame, &inGroup, 7},
        {"group item opens its group", groupItem, kGroupCommandItems, &inGroup, ActiveRule::Any, Target::Tree, nullptr, 5},
        {"device item gives its node and filed group", speakerItem, kGroupCommandItems, nullptr, ActiveRule::Any,
         Target::Tree, &speaker, 3},
        {"nothing selected, no frame", none, kFrameItems, nullptr, ActiveRule::Any, Target::None, nullptr, 0},
        {"nothing selected: the frame", none, kFrameItems, &speaker, ActiveRule::Any, Target::ActiveFrame, &speaker, 0},
        {"group tool ignores controller items", controllerItem, kGroupToolItems, nullptr, ActiveRule::Any, Target::None,
         nullptr, 0},
        {"remove virtual: a controller frame does not count", controllerItem, kDeviceItems, &controller,
         ActiveRule::NotController, Target::None, nullptr, 0},
        {"remove group control: a device item falls back, a device frame does not count", speakerItem,
         kControllerItems, &speaker, ActiveRule::ControllerOnly, Target::None, nullptr, 0},
        {"remove group control: the controller's frame", speakerItem, kControllerItems, &controller,
         ActiveRule::ControllerOnly, Target::ActiveFrame, &controller, 0},
        {"the root never qualifies", TreePick{false, kRootItem, 0, nullptr}, 0xFFu, nullptr, ActiveRule::Any,
         Target::None, nullptr, 0},
    };
    for (const auto& r : rows) {
        const Target t = ChooseTarget(r.pick, r.kinds, r.active, r.rule);
        EXPECT_EQ(t.source, r.source) << r.what;
        EXPECT_EQ(t.node, r.node) << r.what;
        EXPECT_EQ(t.group, r.group) << r.what;
    }
}

// The same type can open one dialog and not another: 64 gives Tq51 for Edit but None for Reset.
// The row with -1 checks that a code below the first type, 0, also ends in None.
TEST_F(DeviceCommands, DialogsByDeviceType) {
    const struct { DeviceDialog dialog; int type; FrameKind kind; } rows[] = {
        {DeviceDialog::Edit, 0, FrameKind::VornSat},      {DeviceDialog::Edit, 5, FrameKind::VornSat},
        {DeviceDialog::Edit, 6, FrameKind::VornSub},      {DeviceDialog::Edit, 42, FrameKind::MerixSat},
        {DeviceDialog::Edit, 41, FrameKind::MerixSub},    {DeviceDialog::Edit, 64, FrameKind::Tq51},
        {DeviceDialog::Edit, 65, FrameKind::Tq53},        {DeviceDialog::Edit, 70, FrameKind::Kab7710},
        {DeviceDialog::Edit, 72, FrameKind::Kab7730},     {DeviceDialog::Properties, 33, FrameKind::MerixSub},
        {DeviceDialog::Properties, 71, FrameKind::Kab7730}, {DeviceDialog::Reset, 9, FrameKind::VornSub},
        {DeviceDialog::Reset, 70, FrameKind::Kab7710},
        // No device data: a frame, no dialog.
        {DeviceDialog::Edit, 43, FrameKind::None},        {DeviceDialog::Properties, 56, FrameKind::None},
        {DeviceDialog::Reset, 43, FrameKind::None},
        // Processors have no memory reset; unknown types, type 66 and controllers no dialog.
        {DeviceDialog::Reset, 64, FrameKind::None},       {DeviceDialog::Reset, 65, FrameKind::None},
        {DeviceDialog::Edit, 20, FrameKind::None},        {DeviceDialog::Edit, 66, FrameKind::None},
        {DeviceDialog::Properties, 260, FrameKind::None}, {DeviceDialog::Edit, -1, FrameKind::None},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DialogKindOf(r.dialog, r.type), r.kind) << int(r.dialog) << " type " << r.type;
}

TEST_F(DeviceCommands, AddableModelsInTheirFixedOrderEnabledOnly) {
    const std::vector<wxString> expected = {"VORN-P01", "VORN-P02", "VORN-P03", "VORN-P05", "VORN-P06", "VORN-P04",
                                            "VORN-P07", "VORN-P08", "MX-A02",   "MX-A03",   "MX-A01",   "LF-W02",
                                            "LF-W03",   "LF-W06",   "LF-W05",   "LF-W04",   "LF-W01",   "KX-01",
                                            "TQ510",    "TQ530",    "WM5.1",    "WM6.2",    "WM6.1"};
    EXPECT_EQ(AddableModelNames(), expected);
    const std::vector<int> types = AddableModelTypes();
    ASSERT_EQ(types.size(), expected.size());
    EXPECT_EQ(types.front(), 0);
    EXPECT_EQ(types[10], 40) << "the order is fixed, not by code";
    EXPECT_EQ(types.back(), 72);

    // A table that enables the group controller and disables type 1.
    std::vector<DeviceTypeEntry> entries(DeviceTypeDefaults, DeviceTypeDefaults + kDeviceTypeDefaultsCount);
    // One type goes in and one comes out, so the size stays at 23 and cannot show the change by
    // itself. The two element checks do: without type 1, type 2 stands at index 1, and 260 takes
    // the last place from 72.
    for (DeviceTypeEntry& e : entries) {
        if (e.type == 260) e.enabled = true;
        if (e.type == 1) e.enabled = false;
    }
    DeviceTypeTable::Fill(entries.data(), int(entries.size()));
    const std::vector<int> changed = AddableModelTypes();
    EXPECT_EQ(changed.size(), expected.size());
    EXPECT_EQ(changed[1], 2);
    EXPECT_EQ(changed.back(), 260);
}

TEST_F(DeviceCommands, RowsOfTheDeviceChoiceTable) {
    CGroupArray groups;
    groups.SetName(3, "Stage");
    // Type 43 carries no device data: its name cell stays empty.
    CDeviceNode bare(nullptr, true, 43, 12);
    bare.SetGroup(3);
    const NodeRow row = MakeNodeRow(bare, groups);
    EXPECT_EQ(row.id, 12);
    const wxString cells[] = {"ID12", "FENK-M01", "Close", "", "Stage"};
    for (int c = 0; c < NodeRow::kColumns; ++c) EXPECT_EQ(row.cells[c], cells[c]) << c;
    // The optional predicate decides the third cell: without one the row reads Close, and one that
    // returns true gives Open.
    EXPECT_EQ(MakeNodeRow(bare, groups, [](const CDeviceNode&) { return true; }).cells[2], "Open");

    DeviceNodeTable table;
    table.SetMaximum(254);
    // No id is passed here; the nodes get 1, 2 and 3 in the order added, which the id checks below
    // rely on.
    for (int type : {0, 64, 70}) table.AddNode(nullptr, true, type);
    const std::vector<NodeRow> rows = MakeNodeRows(table, groups);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[2].cells[0], "ID3");
    EXPECT_EQ(rows[1].cells[1], "TQ510");
    EXPECT_EQ(rows[2].cells[4], "NoGroup") << "entry 0 of the group table";
}

TEST_F(DeviceCommands, SortingComparesTextsByCharacterCode) {
    auto rowsOf = [](std::initializer_list<const char*> ids) {
        std::vector<NodeRow> rows;
        int n = 0;
        for (const char* id : ids) {
            NodeRow r;
            r.id = ++n;
            r.cells[0] = id;
            r.cells[3] = "same";
            rows.push_back(r);
        }
        return rows;
    };
    auto order = [](const std::vector<NodeRow>& rows) {
        std::vector<int> ids;
        for (const NodeRow& r : rows) ids.push_back(r.id);
        return ids;
    };
    std::vector<NodeRow> rows = rowsOf({"ID9", "ID10", "ID1", "id2", "ID100"});
    // Texts are compared character by character, not as numbers: ID10 goes before ID9 because '1'
    // is less than '9', and ID1 before ID10 because it is a prefix. The lower-case id2 comes last,
    // as 'i' has a higher code than 'I'.
    SortRows(rows, 0, true);
    EXPECT_EQ(order(rows), (std::vector<int>{3, 2, 5, 1, 4})) << "ID1 < ID10 < ID100 < ID9 < id2";
    SortRows(rows, 0, false);
    EXPECT_EQ(order(rows), (std::vector<int>{4, 1, 5, 2, 3}));
    // Equal texts keep their order.
    SortRows(rows, 3, true);
    // The rows still stand as the descending sort left them; a sort that settled ties by id would
    // give 1, 2, 3, 4, 5 instead.
    EXPECT_EQ(order(rows), (std::vector<int>{4, 1, 5, 2, 3}));

    SortState sort;
    EXPECT_FALSE(sort.ascending);
    EXPECT_EQ(sort.column, -1);
    // Clicking the current column flips the direction, and another column starts ascending. The
    // fourth click tells the two apart: going from 0, ascending, to 2 stays ascending, where a
    // plain flip would give descending.
    const struct { int click; bool ascending; } clicks[] = {{0, true}, {0, false}, {0, true}, {2, true}, {2, false}, {0, true}};
    for (const auto& c : clicks) {
        sort.Click(c.click);
        EXPECT_EQ(sort.column, c.click);
        EXPECT_EQ(sort.ascending, c.ascending);
    }
}

TEST_F(DeviceCommands, WhenTheNetworkWarningsAreDue) {
    // The first row meets all four conditions and each later row breaks just one, so each is shown
    // to be needed. One device is too few, two are enough.
    const struct { bool online, link; size_t devices; bool edit, due; } edit[] = {
        {true, true, 2, true, true},   {false, true, 2, true, false}, {true, false, 2, true, false},
        {true, true, 1, true, false},  {true, true, 2, false, false},
    };
    for (const auto& r : edit)
        EXPECT_EQ(EditCloseWarningDue(r.online, r.link, r.devices, r.edit), r.due)
            << r.online << r.link << r.devices << r.edit;
    EXPECT_TRUE(MultiDeviceWarningApplies(true, 2));
    EXPECT_FALSE(MultiDeviceWarningApplies(true, 1));
    EXPECT_FALSE(MultiDeviceWarningApplies(false, 5));
}

}  // namespace
