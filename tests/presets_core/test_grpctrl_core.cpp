// SPDX-License-Identifier: MIT
// The group controller's level arithmetic, its records and what reaches which group.
#include <gtest/gtest.h>
#include <cmath>
#include "maps/grpctrl_template.h"
#include "maps/nodefactory_rows.h"
#include "model/families/presets.h"
#include "model/files/options.h"
#include "model/node/nodetable.h"
#include "presets/core/grpctrl_core.h"
#include "tests/model/node/nodefakes.h"
#include "tests/presets_core/sent_writes.h"

using namespace grpcore;

// One count is 0.2 dB with 150 as the zero point, so 135 gives (135 - 150) * 0.2 = -3.0 dB and 149
// gives -0.2 dB. The sign is written for zero and positive levels too.
TEST(GroupLevelText, FormatsStepsOfATenthDecibel) {
    struct { int32_t v; const char* text; } cases[] = {
        {150, "+0.0 dB"}, {135, "-3.0 dB"}, {0, "-30.0 dB"}, {180, "+6.0 dB"}, {149, "-0.2 dB"}, {151, "+0.2 dB"}};
    for (auto c : cases) EXPECT_EQ(FormatLevel(c.v), c.text) << c.v;
}

TEST(GroupLevelText, ParsesTypedLevels) {
    struct { const char* text; bool ok; int32_t v; } cases[] = {
        {"-3 dB", true, 135}, {"-3db", true, 135}, {" - 3 dB", true, 135}, {"-3 DB", true, 135},
        {"0", true, 150}, {"+6", true, 180}, {"-0.2", true, 149}, {"+0.2", true, 151},
        // Held to the user range in floating point before the conversion.
        {"+10", true, 180}, {"-40 dB", true, 0}, {"1e300", true, 180}, {"-1e300", true, 0},
        {"", false, 0}, {"dB", false, 0}, {"loud", false, 0}, {"inf", false, 0}, {"nan", false, 0},
        {"-3 dB dB", false, 0}, {"0x10", false, 0}, {"3,5", false, 0}};
    for (auto c : cases) {
        // -7 is outside the level range, so the second check shows that a refused text leaves the
        // output variable untouched.
        int32_t v = -7;
        EXPECT_EQ(ParseLevel(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.v : -7) << c.text;
    }
}

// The parameter's own 10..160 is narrower than the 0..180 that typed levels are held to. Thus 170
// is a possible user level but still ends at 160, and 5 ends at 10.
TEST(GroupLevelText, ClampPutsValuesPastTheUserRangeOnTheParametersLimits) {
    CBaseData p;
    p.global.min = 10;
    p.global.max = 160;
    const COptions o;
    struct { int32_t in, out; } cases[] = {{181, 160}, {170, 160}, {-1, 10}, {5, 10}, {100, 100}};
    for (auto c : cases) EXPECT_EQ(ClampLevel(c.in, p, o), c.out) << c.in;
}

// The data value is the fifth byte, and the third byte tells level (1) from mute (2). The recall
// record is four bytes with the preset number high byte first, so 0x1234 ends in 0x12, 0x34.
TEST(GroupRecords, LevelMuteAndRecallRecordsFollowTheData) {
    GrpCtrlDeviceData d(grpctrl_template::Template());
    uint8_t r[8];
    d.level.level.value = 135;
    ParameterRecord(d.level.level, r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 5), (std::vector<uint8_t>{0x01, 0x00, 0x01, 0x01, 135}));
    d.level.mute.value = 1;
    ParameterRecord(d.level.mute, r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 5), (std::vector<uint8_t>{0x01, 0x00, 0x02, 0x01, 1}));
    RecallRecord(4, r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 4), (std::vector<uint8_t>{0x25, 0x00, 0x00, 0x04}));
    RecallRecord(0x1234, r);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 4), (std::vector<uint8_t>{0x25, 0x00, 0x12, 0x34}));
}

// The start number is the recalled preset plus one, held to 1..80: 4 gives 5, and -1 gives 1.
// INT32_MAX must give 80, so adding one before limiting would overflow.
TEST(GroupRecords, RecallDialogStartsWithinItsRange) {
    struct { int32_t recalled; int start; } cases[] = {{-1, 1}, {0, 1}, {4, 5}, {79, 80}, {200, 80}, {-50, 1},
                                                       {INT32_MAX, 80}, {INT32_MIN, 1}};
    for (auto c : cases) EXPECT_EQ(RecallStartNumber(c.recalled), c.start) << c.recalled;
}

namespace {

using namespace nodefakes;

// Devices 1..4 in groups 2, 5, 2 and 3; device 4 is also in group 5 of nobody. Every member may
// write data and load presets unless said otherwise.
struct GroupRig : ::testing::Test {
    FakeHost host;
    DeviceNodeTable devices;
    GrpCtrlDeviceData data{grpctrl_template::Template()};
    bool link = true;
    // Both callbacks read the rig when they are called, so a test can change link or the options
    // after construction. The control is declared after the data and devices it refers to and is
    // therefore destroyed before them.
    LevelControl control{data, &devices, [this] { return link; }, [this]() -> const COptions& { return host.options; }};

    GroupRig() {
        RegisterLoudspeakerNodeRows();
        host.vendor = 0;
        devices.SetMaximum(254);
        Add(1, 2, 1);
        Add(2, 5, 1);
        Add(3, 2, 1);
        Add(4, 3, 1);
        Add(5, 2, 0);  // may not load presets: left out
    }
    void Add(int id, int group, int access) {
        CDeviceNode* n = devices.InsertNode(&host, id, true, false, false, 0);
        // A fatal assertion returns from Add alone; the constructor goes on with the next device.
        ASSERT_NE(n, nullptr);
        n->SetGroup(group);
        n->GetData()->SetAccessLevel(access);
        n->UpdateEditable();
    }
    // Taking the writes also empties the record, so each call returns what was sent since the one
    // before.
    std::vector<std::string> Sent() { return TakeSentWrites(host.comm); }
};

TEST_F(GroupRig, LevelAndMuteReachTheAssignedGroupsInAscendingOrder) {
    // Word k of members stands for group k + 1. Group 5 is ticked first here, yet the writes go to
    // group 2 (devices 1 and 3) before group 5 (device 2). Device 5 is in group 2 too, but its
    // access level 0 keeps it out.
    data.members[4] = 1;  // group 5
    data.members[1] = 1;  // group 2
    control.SetLevel(135);
    EXPECT_EQ(data.level.level.value, 135);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:256:1:135", "3:256:1:135", "2:256:1:135"}));
    control.SetMute(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"1:256:2:1", "3:256:2:1", "2:256:2:1"}));
    EXPECT_TRUE(control.Muted());
}

// While the link is off the setters store their values and send nothing. Sync later sends the
// stored values, mute before level, although the level was set first.
TEST_F(GroupRig, SyncSendsMuteThenLevel) {
    data.members[2] = 1;  // group 3: device 4
    link = false;
    control.SetLevel(120);
    control.SetMute(true);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    link = true;
    control.Sync();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"4:256:2:1", "4:256:1:120"}));
}

// Both reasons for silence are covered: first no group is ticked while the link is on, then group
// 2 is ticked while the link is off. The recalled preset number is stored in either case.
TEST_F(GroupRig, NothingAssignedOrLinkOffChangesOnlyTheController) {
    control.SetLevel(100);
    control.SetMute(true);
    control.Sync();
    control.SetPreset(4);
    EXPECT_EQ(data.recalledPreset, 4);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    data.members[1] = 1;
    link = false;
    control.SetPreset(7);
    EXPECT_EQ(data.recalledPreset, 7);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(GroupRig, RecallGoesToEveryMemberThenTheyReadBack) {
    data.members[1] = 1;
    std::vector<std::string> busy;
    control.SetPreset(4, [&](bool begin) { busy.push_back(begin ? "begin" : "end"); });
    EXPECT_EQ(data.recalledPreset, 4);
    // Both recalls must come before any read-back. The number of read-back calls is left open, so
    // the size check asks for at least two and protects the indexing below.
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "1:recall:4");
    EXPECT_EQ(sent[1], "3:recall:4");
    EXPECT_EQ(busy, (std::vector<std::string>{"begin", "end"}));
    // No preset: nothing goes out.
    busy.clear();
    control.SetPreset(-1, [&](bool) { busy.push_back("x"); });
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(busy.empty());
}

TEST(GroupAssignments, EveryWordFollowsItsBox) {
    GrpCtrlDeviceData d;
    d.members[0] = 1;
    d.members[31] = 7;  // a stray value from a file is rewritten too
    bool ticked[32] = {};
    ticked[3] = ticked[30] = true;
    // The function takes 32 flags and writes exactly 0 or 1 to each word, clearing old assignments
    // as well as setting new ones.
    SetAssignments(d, ticked);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(d.members[k], (k == 3 || k == 30) ? 1 : 0) << k;
}

TEST(GroupRights, ControlsFollowTheirLimitsAndTheAccessLevel) {
    GrpCtrlDeviceData d(grpctrl_template::Template());
    COptions o;
    // Level 1 opens mute and recall, and level 2 adds the fader and the name. The group boxes have
    // no column of their own because they follow the name's right.
    struct { int access; bool level, mute, name, recall; } cases[] = {
        {0, false, false, false, false}, {1, false, true, false, true}, {2, true, true, true, true}};
    for (auto c : cases) {
        const Rights r = RightsOf(d, c.access, o);
        EXPECT_TRUE(r.level.shown && r.mute.shown && r.name.shown && r.recall.shown && r.groups.shown);
        EXPECT_EQ(r.level.editable, c.level) << c.access;
        EXPECT_EQ(r.mute.editable, c.mute) << c.access;
        EXPECT_EQ(r.name.editable, c.name) << c.access;
        EXPECT_EQ(r.groups.editable, c.name) << c.access;
        EXPECT_EQ(r.recall.editable, c.recall) << c.access;
    }
    // A hidden level parameter hides fader and field; RECALL is never hidden.
    d.level.level.global.show = 0;
    EXPECT_FALSE(RightsOf(d, 2, o).level.shown);
    EXPECT_TRUE(RightsOf(d, 2, o).recall.shown);
}

}  // namespace
