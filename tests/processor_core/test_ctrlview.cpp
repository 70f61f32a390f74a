// SPDX-License-Identifier: MIT
// The processor control panel without windows: the view by node flags, device data and options;
// which notifications refresh what; the MUTE write; the routing picture.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "model/texts.h"
#include "processor/core/ctrlview.h"
#include "tests/model/node/nodefakes.h"

using namespace tqcore;

namespace {

// Checks the control panel's logic as plain data: ViewOf turns a node's flags, device data and
// options into a PanelView, ForParameter and the tag functions choose a refresh, WriteMute and
// SwitchLiveData write to the device, and PictureOf computes the routing lines. The tests build a
// node with Node(), set its data directly and compare the returned values, so no window is needed.
// Device writes end as strings in the log of the shared fake host. The row registrations are
// shared state as well: SetUp makes them before a node is built and TearDown clears them.
class ProcessorViewTest : public ::testing::Test {
protected:
    // Nodes keep working with this host's address, so it has to outlive them; the tests hold their
    // nodes as locals, which go before the fixture does.
    nodefakes::FakeHost host;

    void SetUp() override {
        // The rows come before the first node, because a node gets its processor data through
        // them.
        RegisterProcessorNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    }
    // The registrations are static and would otherwise carry over into the next test.
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    // A connected real processor or a virtual one, unlocked at the level an open unit reports.
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false, int id = 5) {
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, id);
        node->SetConnected(!isVirtual);
        // Null for a node without processor data, so the lock and rights are set for processors
        // alone.
        if (CTqDeviceData* data = ProcessorData(*node)) {
            data->SetAccessLevel(3);
            data->SetLocked(false);
            data->SetId(id);
        }
        return node;
    }
    // TraitsOf returns null for a kind that is not a processor; the two kinds named here both have
    // a row, so the result may be dereferenced. Any type other than 64 is taken as a Tq53.
    static const PanelTraits& Traits(int type) { return *TraitsOf(type == 64 ? FrameKind::Tq51 : FrameKind::Tq53); }
    PanelView View(CDeviceNode& node) { return ViewOf(node, Traits(node.GetType()), host.options); }
};

TEST_F(ProcessorViewTest, TwinRowsTellTheModelsApart) {
    const PanelTraits& t51 = *TraitsOf(FrameKind::Tq51);
    const PanelTraits& t53 = *TraitsOf(FrameKind::Tq53);
    EXPECT_EQ(TraitsOf(FrameKind::VornSat), nullptr);
    EXPECT_EQ(t51.outputs, 4);
    EXPECT_EQ(t53.outputs, 6);
    EXPECT_EQ(t51.panelId, 18000);
    EXPECT_EQ(t53.panelId, 10259);
    // The ids are listed by channel, inputs first, and are neither consecutive nor ascending:
    // 18010 stands before 18009. A button's id therefore has to be looked up here and cannot be
    // computed from the channel.
    EXPECT_EQ(std::vector<int>(t51.muteIds, t51.muteIds + 6),
              (std::vector<int>{18005, 18006, 18010, 18009, 18011, 18019}));
    EXPECT_EQ(std::vector<int>(t53.muteIds, t53.muteIds + 8),
              (std::vector<int>{10264, 10265, 10266, 10267, 10268, 10269, 10270, 10362}));
    EXPECT_EQ(t51.colourElement, 5);
    EXPECT_EQ(t53.colourElement, 6);
    EXPECT_EQ(wxSize(t51.displayWidth, t51.displayHeight), wxSize(150, 70));
    EXPECT_EQ(wxSize(t53.displayWidth, t53.displayHeight), wxSize(150, 80));
}

TEST_F(ProcessorViewTest, DisplayLinesOfBothModels) {
    // On a virtual unit the models format the preset line differently. A Tq51 keeps a blank where
    // the star would be (" 1 -"), while a Tq53 closes the gap (" 1-"). Preset state 1 sets the
    // star.
    struct Case {
        int type;
        bool isVirtual;
        int presetState;
        bool splmOn;
        int scene;
        const char* preset;
        const char* splm;
        bool groupShown;
    } cases[] = {
        {64, true, 1, false, 0, " 1*-MYPRESET", "Not Active", false},
        {64, true, 0, false, 0, " 1 -MYPRESET", "Not Active", false},
        {65, true, 1, true, 1, " 1*-MYPRESET", "2-SCENE TWO", true},
        {65, true, 0, true, 0, " 1-MYPRESET", "1-SCENE ONE", true},
        // A scene number outside the four scenes: the number, no name.
        {65, true, 0, true, 7, " 1-MYPRESET", "8-", true},
        {65, true, 0, true, -1, " 1-MYPRESET", "0-", true},
    };
    for (const Case& c : cases) {
        auto node = Node(c.type, c.isVirtual);
        CTqDeviceData& d = *ProcessorData(*node);
        d.presets.SetCurrentPresetIndex(0);
        // The blank inside the name is dropped on the display: "MY PRESET" appears as "MYPRESET".
        // Index 0 set above appears as number 1.
        d.SetPresetName("MY PRESET");
        d.SetPresetState(c.presetState);
        d.config.name.SetName("Hall");
        d.utility.schedule.on.value = c.splmOn ? 1 : 0;
        // The number shown is the value plus one, even for values that name no scene: 7 gives "8-"
        // and -1 gives "0-". The name is looked up only within the four scenes.
        d.utility.schedule.selectedScene.value = c.scene;
        d.utility.schedule.scenes[0].name.SetName("SCENE ONE");
        d.utility.schedule.scenes[1].name.SetName("SCENE TWO");
        const PanelView v = View(*node);
        const wxString what = wxString::Format("type %d state %d scene %d", c.type, c.presetState, c.scene);
        EXPECT_EQ(v.lines.preset, c.preset) << what;
        // Scene names are filled with spaces, which are cut here so that the table can hold the
        // bare text.
        EXPECT_EQ(TrailingSpacesTrimmed(v.lines.splm), c.splm) << what;
        EXPECT_EQ(v.lines.name, d.config.GetDeviceName()) << what;
        // A Tq51 has no group row, so its group text has to stay empty.
        EXPECT_EQ(v.lines.group, c.groupShown ? node->GetGroupLabel() : wxString()) << what;
        EXPECT_FALSE(v.boot);
    }
}

TEST_F(ProcessorViewTest, RealDeviceShowsItsStatusTextAndBootLeavesTheLines) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    d.SetPresetName("LIVE");
    d.SetPresetState(1);
    // A connected unit shows the device's own status text, not the line composed for virtual
    // units.
    EXPECT_EQ(View(*node).lines.preset, d.GetPresetStatusText());
    // The same node with its names still set, so the empty lines below come from boot mode and not
    // from missing data.
    node->SetBootMode(true);
    const PanelView v = View(*node);
    EXPECT_TRUE(v.boot);
    EXPECT_TRUE(v.lines.name.empty() && v.lines.preset.empty() && v.lines.splm.empty());
    EXPECT_FALSE(v.setup.enabled);
    EXPECT_FALSE(v.recall.enabled);
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(v.mutes[c].enabled) << c;
}

TEST_F(ProcessorViewTest, TitleNamesTheLock) {
    // The access level matters for the title only while the unit is locked: level 1 unlocked gives
    // the plain title. Level 3 with the lock has no word of its own and leaves the dash with
    // nothing after it.
    struct Case {
        bool locked;
        int level;
        const char* title;
    } cases[] = {
        {false, 1, "ID5:TQ510"},
        {true, 0, "ID5:TQ510 - TOTAL LOCKED"},
        {true, 1, "ID5:TQ510 - PRESET LOCKED"},
        {true, 2, "ID5:TQ510 - PARTIAL LOCKED"},
        {true, 3, "ID5:TQ510 - "},
    };
    for (const Case& c : cases) {
        auto node = Node(64);
        ProcessorData(*node)->SetLocked(c.locked);
        ProcessorData(*node)->SetAccessLevel(c.level);
        EXPECT_EQ(View(*node).title, c.title) << c.level;
    }
}

TEST_F(ProcessorViewTest, LedsFollowTheStateRecordOfARealDeviceOnly) {
    // Control word: signal of input A (bit 0), clip of input B (bit 3), signal of output 4
    // (bit 10), limit of output 6 (bit 15).
    const uint32_t word = 1u << 0 | 1u << 3 | 1u << 10 | 1u << 15;
    // All three cases get the same word. The model decides which bytes have an LED, and the
    // virtual flag decides whether the LEDs are live at all.
    struct Case {
        int type;
        bool isVirtual;
        std::vector<int> lit;
    } cases[] = {
        {64, false, {0, 3, 7}},   // the Tq51 has no output 6: byte 15 is unused
        {65, false, {0, 3, 7, 15}},
        {65, true, {}},
    };
    for (const Case& c : cases) {
        auto node = Node(c.type, c.isVirtual);
        ProcessorData(*node)->ApplyControlData(&word, 1);
        const PanelView v = View(*node);
        EXPECT_EQ(v.ledsLive, !c.isVirtual);
        std::vector<int> lit;
        // Two inputs plus the outputs: six channels on a Tq51, so the clip byte of channel 7, byte
        // 15, is not visited there.
        const int channels = kInputs + Traits(c.type).outputs;
        for (int ch = 0; ch < channels; ++ch) {
            for (int byte : {SignalByte(ch), ClipByte(ch)})
                if (v.ledsLive && v.leds[byte].on) lit.push_back(byte);
            // Signal LEDs have colour type 1 and clip LEDs 3, lit or not; on a virtual unit both
            // are 0.
            EXPECT_EQ(v.leds[SignalByte(ch)].colourType, c.isVirtual ? 0 : 1);
            EXPECT_EQ(v.leds[ClipByte(ch)].colourType, c.isVirtual ? 0 : 3);
        }
        // The loop meets the bytes by channel, signal and clip together (channel 5 gives 7 and
        // 13), so they are sorted before the comparison.
        std::sort(lit.begin(), lit.end());
        EXPECT_EQ(lit, c.lit) << c.type << " " << c.isVirtual;
    }
    EXPECT_EQ(SignalByte(5), 7);
    EXPECT_EQ(ClipByte(5), 13);
}

TEST_F(ProcessorViewTest, ButtonsFollowLockRightsBootAndVirtual) {
    // Three things work separately. The lock changes the labels of Edit, Setup and Recall but
    // leaves them enabled, and only disables MUTE. The level takes away MUTE and Recall. Boot mode
    // disables everything except Edit.
    struct Case {
        const char* what;
        int type;
        bool isVirtual, boot, editable;
        int level;
        bool lastMuteEdit;
        // expected
        const char* label;
        // recallKept is expected in one case alone: a Tq53 at level 3 whose output 6 mute may not
        // be edited. The same missing right at level 0 does not set it.
        bool muteEnabled, setup, recall, recallKept;
    } cases[] = {
        {"open Tq51", 64, false, false, true, 3, true, "MUTE", true, true, true, false},
        {"locked Tq51: MUTE only disabled", 64, false, false, false, 3, true, "MUTE", false, true, true, false},
        {"Tq51 level 0", 64, false, false, true, 0, true, "MUTE", false, true, false, false},
        {"open Tq53", 65, false, false, true, 3, true, "MUTE", true, true, true, false},
        {"Tq53 output 6 mute not editable", 65, false, false, true, 3, false, "MUTE", true, true, true, true},
        {"Tq53 level 0", 65, false, false, true, 0, false, "MUTE", false, true, false, false},
        {"boot", 65, false, true, true, 3, true, "MUTE", false, false, false, false},
        {"virtual", 64, true, false, true, 3, true, "MUTE", true, true, false, false},
    };
    for (const Case& c : cases) {
        auto node = Node(c.type, c.isVirtual);
        node->SetBootMode(c.boot);
        node->SetEditable(c.editable);
        CTqDeviceData& d = *ProcessorData(*node);
        d.SetAccessLevel(c.level);
        // Index of the last output, 3 on a Tq51 and 5 on a Tq53; its MUTE is therefore channel 5
        // or 7.
        const int last = Traits(c.type).outputs - 1;
        d.outputs[last].level.mute.global.edit = c.lastMuteEdit ? 1 : 0;
        // Mutes that need level 1 only: level 0 refuses them.
        for (CTqinputch& in : d.inputs) in.level.mute.global.level = 1;
        for (CTqoutputch& out : d.outputs) out.level.mute.global.level = 1;
        const PanelView v = View(*node);
        // Null stands for the ordinary texts; a node that is not editable shows "Lock" on all
        // three buttons.
        const char* buttons = c.editable ? nullptr : "Lock";
        EXPECT_EQ(v.edit.label, buttons ? buttons : "Edit") << c.what;
        EXPECT_EQ(v.setup.label, buttons ? buttons : "Setup") << c.what;
        EXPECT_EQ(v.recall.label, buttons ? buttons : "Recall") << c.what;
        EXPECT_TRUE(v.edit.enabled) << c.what;
        EXPECT_EQ(v.setup.enabled, c.setup) << c.what;
        EXPECT_EQ(v.recall.enabled, c.recall) << c.what;
        EXPECT_EQ(v.recallKept, c.recallKept) << c.what;
        EXPECT_EQ(v.mutes[0].label, c.label) << c.what;
        EXPECT_EQ(v.mutes[0].enabled, c.muteEnabled) << c.what;
        // The last output's MUTE needs its own edit right on top of what enables the others, so
        // one channel can be disabled while channel 0 stays enabled.
        EXPECT_EQ(v.mutes[kInputs + last].enabled, c.muteEnabled && c.lastMuteEdit) << c.what;
    }
}

TEST_F(ProcessorViewTest, MutePressedByValueAndHiddenByRights) {
    auto node = Node(65);
    CTqDeviceData& d = *ProcessorData(*node);
    d.inputs[1].level.mute.value = 1;
    // A value other than 1 does not count as muted: with 2 the button of output 3 stays up.
    d.outputs[2].level.mute.value = 2;
    // The show flag hides the button altogether, while a missing edit right only disables it.
    d.outputs[5].level.mute.global.show = 0;
    const PanelView v = View(*node);
    std::vector<int> pressed, shown;
    for (int c = 0; c < 8; ++c) {
        pressed.push_back(v.mutes[c].pressed);
        shown.push_back(v.mutes[c].shown);
    }
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0}));
    // A Tq51 has no MUTE for outputs 5 and 6.
    const PanelView v51 = View(*Node(64));
    EXPECT_TRUE(v51.mutes[5].shown);
    EXPECT_FALSE(v51.mutes[6].shown || v51.mutes[7].shown);
}

TEST_F(ProcessorViewTest, NotificationsRefreshWhatTheyConcern) {
    const PanelTraits& t51 = *TraitsOf(FrameKind::Tq51);
    const PanelTraits& t53 = *TraitsOf(FrameKind::Tq53);
    const int own = 5;
    // An id of 256 asks for a full refresh. For the unit's own id the high page decides: 1 and 2
    // are the inputs, 17 and up the outputs, ending at 20 on a Tq51 and 22 on a Tq53. Within such
    // a page, low page 0 with register 2 concerns MUTE and low page 1 with register 0 the routing,
    // so pages 21 and 22 refresh nothing on a Tq51.
    struct Case {
        int id, pageHigh, pageLow, reg;
        Refresh tq51, tq53;
    } cases[] = {
        {256, 17, 0, 1, Refresh::Full, Refresh::Full},
        {own, 0, 0, 9, Refresh::Full, Refresh::Full},
        {own, 250, 13, 2, Refresh::Full, Refresh::Full},
        {own, 256, 256, 256, Refresh::None, Refresh::None},
        {own, 2, 1, 0, Refresh::Routing, Refresh::Routing},
        {own, 19, 0, 2, Refresh::Mute, Refresh::Mute},
        {own, 19, 0, 1, Refresh::None, Refresh::None},
        {own, 1, 8, 2, Refresh::None, Refresh::None},
        {own, 20, 1, 0, Refresh::Routing, Refresh::Routing},
        {own, 21, 0, 2, Refresh::None, Refresh::Mute},
        {own, 22, 1, 0, Refresh::None, Refresh::Routing},
        {own, 23, 0, 2, Refresh::None, Refresh::None},
        {own, 3, 0, 2, Refresh::None, Refresh::None},
        {own, 1, 0, 2, Refresh::Mute, Refresh::Mute},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForParameter(t51, c.id, c.pageHigh, c.pageLow, c.reg), c.tq51)
            << c.id << " " << c.pageHigh << " " << c.pageLow << " " << c.reg;
        EXPECT_EQ(ForParameter(t53, c.id, c.pageHigh, c.pageLow, c.reg), c.tq53)
            << c.id << " " << c.pageHigh << " " << c.pageLow << " " << c.reg;
    }
    EXPECT_EQ(ForEditTag("LEVEL"), Refresh::Mute);
    EXPECT_EQ(ForEditTag("INLEVEL"), Refresh::Full);
    // Edit tags and device tags are read by separate functions, and one text can mean different
    // things: LEVEL refreshes the MUTE buttons as an edit tag and nothing as a device tag.
    EXPECT_EQ(ForDeviceTag("STATECTRL"), Refresh::Leds);
    EXPECT_EQ(ForDeviceTag("LEVEL"), Refresh::None);
}

TEST_F(ProcessorViewTest, MuteWritesTheChannelsLevelPageOfAnEditableNodeOnly) {
    struct Case {
        // Channels 0 and 1 are the inputs on pages 256 and 512. From channel 2 on, output n has
        // page (16 + n) * 256, so channel 4, output 3, gives 19 * 256 = 4864.
        int type, channel;
        bool editable, muted;
        std::vector<std::string> writes;
    } cases[] = {
        {64, 0, true, true, {"WriteParameter 5 256 2 1 1 1"}},
        {64, 1, true, true, {"WriteParameter 5 512 2 1 1 1"}},
        {65, 4, true, true, {"WriteParameter 5 4864 2 1 1 1"}},   // output 3: page 0x1300
        {65, 7, true, false, {"WriteParameter 5 5632 2 0 1 1"}},  // output 6: page 0x1600
        {64, 6, true, true, {}},                                  // no output 5 on a Tq51
        {65, 2, false, true, {}},
    };
    for (const Case& c : cases) {
        // The host is shared by all cases, so the writes of the case before have to go first.
        host.comm.log.calls.clear();
        auto node = Node(c.type);
        node->SetEditable(c.editable);
        CTqDeviceData& d = *ProcessorData(*node);
        const bool written = WriteMute(*node, Traits(c.type), c.channel, c.muted);
        EXPECT_EQ(written, !c.writes.empty()) << c.type << " " << c.channel;
        EXPECT_EQ(host.comm.log.calls, c.writes) << c.type << " " << c.channel;
        // A refused write must not change the stored value either, or the view would show a mute
        // the device never received.
        if (c.channel < 8 && c.writes.empty()) {
            // The output array is longer than a Tq51's four outputs, so channel 6 can be read here
            // as outputs[4] although the model refuses it.
            const CLevel& level = c.channel < 2 ? d.inputs[c.channel].level : d.outputs[c.channel - 2].level;
            EXPECT_EQ(level.mute.value, 0) << "unchanged";
        }
    }
}

TEST_F(ProcessorViewTest, LiveDataNeverTouchedInBootMode) {
    auto node = Node(64);
    SwitchLiveData(*node, true);
    SwitchLiveData(*node, false);
    node->SetBootMode(true);
    // Adds no third entry to the log, which is compared as a whole below.
    SwitchLiveData(*node, true);
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{"WriteControlRegister 5 9 1", "WriteControlRegister 5 9 0"}));
}

// ---- the routing picture

TEST_F(ProcessorViewTest, RoutingPictureOfTheTq51) {
    auto node = Node(64);
    CTqDeviceData& d = *ProcessorData(*node);
    const int routing[] = {0, 1, 2, 3};
    for (int n = 0; n < 4; ++n) d.outputs[n].routing.source.value = routing[n];
    const RoutingPicture p = PictureOf(Traits(64), d, 100, 100);
    // a = 10, b = 11.
    for (int i = 0; i < 3; ++i) {
        // The three buses stand a apart from x 40 and run from 2b = 22 down to 8b = 88, the
        // heights of the first and the last output.
        EXPECT_EQ(p.buses[i].from, (Point{40 + 10 * i, 22}));
        EXPECT_EQ(p.buses[i].to, (Point{40 + 10 * i, 88}));
    }
    EXPECT_EQ(p.inputs[0].from, (Point{30, 33}));
    EXPECT_EQ(p.inputs[0].to, (Point{40, 33}));
    // Each input line ends at its own bus, so the second stops at x 50 and the third at x 60, at
    // heights 5b = 55 and 7b = 77.
    EXPECT_EQ(p.inputs[1].to, (Point{50, 55}));
    EXPECT_EQ(p.inputs[2].to, (Point{60, 77}));
    ASSERT_EQ(p.outputs.size(), 4u);
    // The order of the buses is not that of the source values: 0 starts at x 40, 1 at 60 and 2 at
    // 50.
    const int startX[] = {40, 60, 50, 50};   // routing 3 starts where output 3 did
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(p.outputs[n].from, (Point{startX[n], 22 * (n + 1)})) << n;
        EXPECT_EQ(p.outputs[n].to, (Point{70, 22 * (n + 1)})) << n;
    }
    EXPECT_EQ(p.inputLabels[1], "A+B");
    // The labels keep two pixels from the lines: input texts end at 28, before the lines' start at
    // 30, and output texts begin at 72, after their end at 70.
    EXPECT_EQ(p.inputLabelRight, 28);
    EXPECT_EQ(p.outputLabelLeft, 72);
    // A Tq51 passes the given text through unchanged; the input source plays no part in its
    // caption.
    EXPECT_EQ(CaptionOf(Traits(64), d, "device routing"), "device routing");
}

TEST_F(ProcessorViewTest, RoutingPictureOfTheTq53FollowsRoutingAndSource) {
    // A source without a bus repeats the start of the output before it. In the second case output
    // 1 has none before it and starts at 0, output 3 (value 9) keeps the 60 of output 2, and
    // output 5 (value 3) keeps the 50 of output 4.
    struct Case {
        std::vector<int> routing;
        int source;
        std::vector<int> startX;
        const char* caption;
        const char* upper;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0, {40, 40, 40, 40, 40, 40}, "Analog input", "A"},
        {{3, 1, 9, 2, 3, 0}, 1, {0, 60, 60, 50, 50, 40}, "Digital input", "L"},
        {{2, 2, 2, 2, 2, 2}, 2, {50, 50, 50, 50, 50, 50}, "An+Dig input", "L"},
        {{1, 1, 1, 1, 1, 1}, 5, {60, 60, 60, 60, 60, 60}, "device routing", "L"},
    };
    for (const Case& c : cases) {
        auto node = Node(65);
        CTqDeviceData& d = *ProcessorData(*node);
        for (int n = 0; n < 6; ++n) d.outputs[n].routing.source.value = c.routing[n];
        d.config.SetValue(CTqconfig::kInputRouting, c.source);
        const RoutingPicture p = PictureOf(Traits(65), d, 100, 110);
        // a = 10, b = 5: buses 25..100, outputs every 15 from 25.
        EXPECT_EQ(p.buses[1].from, (Point{50, 25}));
        EXPECT_EQ(p.buses[1].to, (Point{50, 100}));
        EXPECT_EQ(p.inputs[0].from.y, 50);
        EXPECT_EQ(p.inputs[2].from.y, 80);
        ASSERT_EQ(p.outputs.size(), 6u);
        for (int n = 0; n < 6; ++n) {
            // The outputs are 15 apart from y 25, so the sixth lies at 25 + 5 * 15 = 100, level
            // with the lower end of the buses.
            EXPECT_EQ(p.outputs[n].from, (Point{c.startX[n], 25 + 15 * n})) << c.source << " " << n;
            EXPECT_EQ(p.outputs[n].to.x, 70);
        }
        // Sources 0 to 2 have captions of their own; an unknown one such as 5 falls back to the
        // text passed in.
        EXPECT_EQ(CaptionOf(Traits(65), d, "device routing"), c.caption);
        // The first input is labelled A for the analog source and L for the others, the unknown
        // source 5 included.
        EXPECT_EQ(p.inputLabels[0], c.upper);
    }
}

TEST_F(ProcessorViewTest, ANodeOfAnotherFamilyShowsNothingAndWritesNothing) {
    RegisterLoudspeakerNodeRows();
    // Built directly, because Node() is meant for the processor types; type 1 has data of another
    // family.
    auto node = std::make_unique<CDeviceNode>(&host, false, 1, 9);
    ASSERT_EQ(ProcessorData(*node), nullptr);
    const PanelView v = ViewOf(*node, *TraitsOf(FrameKind::Tq51), host.options);
    // Without processor data the view stays at its defaults: an empty title and hidden buttons,
    // with nothing read through the null pointer.
    EXPECT_TRUE(v.title.empty());
    for (const ButtonView& m : v.mutes) EXPECT_FALSE(m.shown);
    EXPECT_FALSE(WriteMute(*node, *TraitsOf(FrameKind::Tq51), 0, true));
}

}  // namespace
