// SPDX-License-Identifier: MIT
// The decisions of the data-file commands and of the device print dialog: which types a file
// may create or reach, what a load sends, the proposed file name, the devices a linked load
// reaches, and the device position the print options get while the list changes.
#include <gtest/gtest.h>
#include "app/core/file_commands.h"
#include "model/node/devicenode.h"
#include "model/node/nodetable.h"

using namespace zfilecmd;

TEST(FileCommands, TypeRulesOfLoadingSendingAndExporting) {
    const struct {
        int type;
        bool deviceList;
        NewNodeList created;
        bool access;
        bool presetOnly;
        bool exports;
    } cases[] = {
        {0, true, NewNodeList::Devices, true, false, true},
        {9, true, NewNodeList::Devices, true, false, true},
        {10, false, NewNodeList::None, false, false, false},
        {31, false, NewNodeList::None, false, false, false},
        {32, true, NewNodeList::Devices, true, false, true},
        {42, true, NewNodeList::Devices, true, false, true},
        // Listed, but without data for a whole file or a text export.
        {43, true, NewNodeList::None, true, false, false},
        {56, true, NewNodeList::None, true, false, false},
        {66, true, NewNodeList::None, false, false, false},
        {64, true, NewNodeList::Devices, true, true, false},
        {65, true, NewNodeList::Devices, true, true, false},
        {70, true, NewNodeList::Devices, true, true, false},
        {72, true, NewNodeList::Devices, true, true, false},
        {73, false, NewNodeList::None, false, false, false},
        {260, false, NewNodeList::GroupControls, false, false, false},
        {-1, false, NewNodeList::None, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(IsDeviceListType(c.type), c.deviceList);
        EXPECT_EQ(NewNodeListOf(c.type), c.created);
        EXPECT_EQ(TakesAccessAfterLoad(c.type), c.access);
        EXPECT_EQ(SendsPresetOnly(c.type), c.presetOnly);
        EXPECT_EQ(ExportsPresetText(c.type), c.exports);
    }
}

TEST(FileCommands, SaveProposesThePresetNameOrMyconfig) {
    const struct {
        const char* preset;
        const char* proposed;
    } cases[] = {
        {"", "myconfig.zcf"},
        {"            ", "myconfig.zcf"},
        {"Main Hall   ", "Main Hall.zcf"},
        {"Stage L", "Stage L.zcf"},
        // A name from the device never becomes a path.
        {"../etc/x", ".._etc_x.zcf"},
        {"a\\b", "a_b.zcf"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultDataFileName(c.preset), wxString(c.proposed)) << c.preset;
}

TEST(FileCommands, LinkedLoadReachesTheOtherDevicesOfANonZeroGroupNotInBootMode) {
    DeviceNodeTable devices;
    devices.SetMaximum(254);
    struct Dev {
        int id, group;
        bool boot;
    };
    for (const Dev& d : {Dev{1, 3, false}, Dev{2, 3, false}, Dev{3, 0, false}, Dev{4, 3, true}, Dev{5, 5, false},
                         Dev{6, 3, false}, Dev{7, 0, false}})
        devices.InsertNode(nullptr, d.id, true, false, d.boot, 0)->SetGroup(d.group);
    EXPECT_EQ(GroupLinkTargets(devices, *devices.FindNode(2)), (std::vector<int>{1, 6}));
    EXPECT_EQ(GroupLinkTargets(devices, *devices.FindNode(5)), std::vector<int>());
    // Group 0 is no group: devices 3 and 7 are not linked to each other.
    EXPECT_EQ(GroupLinkTargets(devices, *devices.FindNode(3)), std::vector<int>());
}

TEST(PrintChoice, LinesKeepTheirDeviceWhileDiscoveryInsertsNodes) {
    DeviceNodeTable devices;
    devices.SetMaximum(254);
    for (int id : {4, 8, 12}) devices.InsertNode(nullptr, id, true, false, false, 0);
    zprint::PrintDialogState state;
    state.lineIds = {4, 8, 12};
    state.selectedLine = 1;   // device 8
    state.dataSelection = 2;
    state.globalGraphic = false;
    zprint::PrintChoice out;
    zprint::WriteChoice(state, devices, out);
    EXPECT_TRUE(out.printEnabled);
    EXPECT_EQ(out.devicePosition, 1);
    EXPECT_EQ(out.dataSelection, 2);
    EXPECT_FALSE(out.globalGraphic);

    // Found while the dialog is open, in front of device 8.
    devices.InsertNode(nullptr, 2, true, false, false, 0);
    devices.InsertNode(nullptr, 6, true, false, false, 0);
    zprint::WriteChoice(state, devices, out);
    EXPECT_EQ(out.devicePosition, 3);
    EXPECT_EQ(devices.GetNodeAt(size_t(out.devicePosition))->GetId(), 8);

    // The chosen device went away: nothing to print, and its count stays as shown.
    devices.RemoveNode(8);
    zprint::WriteChoice(state, devices, out);
    EXPECT_FALSE(out.printEnabled);
    EXPECT_EQ(zprint::CountPages(state, devices), -1);
    state.allDevices = true;
    zprint::WriteChoice(state, devices, out);
    EXPECT_TRUE(out.printEnabled);
    EXPECT_TRUE(out.allDevices);
}

TEST(PrintChoice, NoDeviceNothingToPrint) {
    DeviceNodeTable devices;
    devices.SetMaximum(254);
    zprint::PrintDialogState state;
    zprint::PrintChoice out;
    out.printEnabled = true;
    zprint::WriteChoice(state, devices, out);
    EXPECT_FALSE(out.printEnabled);
    EXPECT_EQ(out.devicePosition, 0);
    EXPECT_EQ(zprint::CountPages(state, devices), 0);
}
