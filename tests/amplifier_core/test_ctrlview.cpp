// SPDX-License-Identifier: MIT
// The amplifier control panel and properties dialog without windows: the view by node flags,
// device data and options; which notifications refresh what; the MUTE targets; the routing
// picture; the mode and ganging effects of the dialog.
#include <gtest/gtest.h>
#include <memory>
#include "amplifier/core/ctrlview.h"
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/node/devicenode.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kabcore;
using Calls = std::vector<std::string>;

namespace {

// Tests the panel and dialog logic as plain functions: a node is set up, a view or access record
// is computed from node, traits and options, and its fields are compared. For changes, the calls
// logged by the fake host's communication are compared in order along with the device data. A view
// is a snapshot, so a test asks for a new one after each change to the node.
class AmplifierViewTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;

    void SetUp() override {
        RegisterAmplifierNodeRows();
        DeviceTypeTable::Fill(DeviceTypeDefaults, kDeviceTypeDefaultsCount);
    }
    // Registrations are shared by the whole process, so they are removed before another test can
    // meet them.
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    // A connected real amplifier or a virtual one, unlocked at full access.
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false, int id = 3) {
        // Starts from the most permissive state, so that a test only has to take away the right it
        // is about. A virtual node is left unconnected.
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, id);
        node->SetConnected(!isVirtual);
        if (CKabdspDeviceData* data = AmplifierData(*node)) {
            data->SetAccessLevel(3);
            data->SetLocked(false);
            data->SetId(id);
            data->SetPresetType(3);
        }
        return node;
    }
    // Type 70 gets the two-channel row and any other type the four-channel one.
    static const PanelTraits& Traits(int type) { return *TraitsOf(type == 70 ? FrameKind::Kab7710 : FrameKind::Kab7730); }
    // The options are read from the fixture's host, so a change to them shows in the next call.
    PanelView View(CDeviceNode& node) { return ViewOf(node, Traits(node.GetType()), host.options); }
};

TEST_F(AmplifierViewTest, TwinRowsTellTheModelsApart) {
    const PanelTraits& two = *TraitsOf(FrameKind::Kab7710);
    const PanelTraits& four = *TraitsOf(FrameKind::Kab7730);
    // A frame kind that is no amplifier has no row, so callers have to expect null.
    EXPECT_EQ(TraitsOf(FrameKind::Tq51), nullptr);
    EXPECT_EQ(two.pairs, 1);
    EXPECT_EQ(four.pairs, 2);
    EXPECT_EQ(two.panelId, 10442);
    EXPECT_EQ(four.panelId, 10452);
    EXPECT_EQ(two.colourElement, 5);
    EXPECT_EQ(four.colourElement, 6);
    EXPECT_STREQ(two.protLabel, "Prot");
    EXPECT_STREQ(four.protLabel, "Prot.");
    EXPECT_EQ(two.dialog.dialog, 10579);
    EXPECT_EQ(four.dialog.dialog, 10528);
    // Index 1 is the second pair, which only the four-channel dialog has.
    EXPECT_EQ(four.dialog.mode[1], 10534);
    EXPECT_EQ(four.outputMuteIds[3], 10599);
}

TEST_F(AmplifierViewTest, TitleByIdLockAndAccessLevel) {
    struct Case {
        int id;
        bool locked;
        int level;
        const char* title;
    } cases[] = {
        {3, false, 0, "ID3:WM5.1"},
        {4, false, 0, "ID4:WM5.1"},
        {3, true, 0, "ID3:WM5.1 - TOTAL LOCKED"},
        {3, true, 1, "ID3:WM5.1 - PRESET LOCKED"},
        {3, true, 2, "ID3:WM5.1 - PARTIAL LOCKED"},
        {3, true, 3, "ID3:WM5.1 - "},
    };
    for (const Case& c : cases) {
        auto node = Node(70, false, c.id);
        CKabdspDeviceData& d = *AmplifierData(*node);
        // Node() leaves the device unlocked at level 3, so both are overwritten here. The level
        // shows in the title only while locked, and level 3 then leaves the dash with nothing
        // behind it.
        d.SetLocked(c.locked);
        d.SetAccessLevel(c.level);
        EXPECT_EQ(View(*node).title, c.title) << c.level;
    }
}

TEST_F(AmplifierViewTest, IdentityLinesByBootAndVirtual) {
    auto node = Node(72, true);
    CKabdspDeviceData& d = *AmplifierData(*node);
    d.SetPresetName("MY PRESET");
    d.SetPresetState(1);
    d.config.name.SetName("Stage L");
    PanelView v = View(*node);
    // A virtual amplifier builds the line from its own data: the star marks preset state 1, and
    // the space in the name is dropped.
    EXPECT_EQ(v.preset, " 1*-MYPRESET");
    // Names are filled up with spaces to twelve characters: seven letters and five spaces.
    EXPECT_EQ(v.name, "Stage L     ");
    d.SetPresetState(0);
    EXPECT_EQ(View(*node).preset, " 1-MYPRESET");

    auto real = Node(72);
    EXPECT_EQ(View(*real).preset, AmplifierData(*real)->GetPresetStatusText());
    real->SetBootMode(true);
    // In boot mode the name gives way to a fixed text, and the preset and group lines are empty.
    v = View(*real);
    EXPECT_EQ(v.name, "BOOTMODE");
    EXPECT_EQ(v.preset, "");
    EXPECT_EQ(v.group, "");
}

TEST_F(AmplifierViewTest, ButtonsByEditableBootVirtualAndRights) {
    struct Case {
        bool isVirtual, boot, editable;
        bool advanced;
        int level;
        const char* label;
        bool setup, recall, mutesEnabled;
    } cases[] = {
        {false, false, true, true, 3, "Edit", true, true, true},
        {false, false, false, true, 3, "Lock", true, true, false},
        {false, true, true, true, 3, "Edit", false, false, false},
        {true, false, true, true, 3, "Edit", true, false, true},
        // Access level 0 with advanced off does not grant the level-1 recall record.
        {false, false, true, false, 0, "Edit", true, false, false},
    };
    for (const Case& c : cases) {
        auto node = Node(70, c.isVirtual);
        node->SetBootMode(c.boot);
        node->SetEditable(c.editable);
        // The options belong to the host, which the cases share, so each case writes them anew.
        host.options.advanced = c.advanced ? 1 : 0;
        host.options.advancedLevel = 3;
        AmplifierData(*node)->SetAccessLevel(c.level);
        const PanelView v = View(*node);
        EXPECT_EQ(v.edit.label, c.label);
        // A node that is not editable changes the labels to Lock but leaves the buttons enabled;
        // only the mutes are switched off.
        EXPECT_EQ(v.setup.label, c.editable ? "Setup" : "Lock");
        EXPECT_EQ(v.recall.label, c.editable ? "Recall" : "Lock");
        EXPECT_TRUE(v.edit.enabled);
        // Boot mode disables setup, recall and mutes, while a virtual node loses only recall.
        EXPECT_EQ(v.setup.enabled, c.setup) << c.boot;
        EXPECT_EQ(v.recall.enabled, c.recall) << c.isVirtual << c.boot << c.level;
        EXPECT_EQ(v.mutes[0].enabled, c.mutesEnabled) << c.editable << c.boot;
    }
}

TEST_F(AmplifierViewTest, PairModeTextsAndBridgedSecondChannel) {
    struct Case {
        int pair, mode;
        const char* text;
        const char* label;
        bool bridged;
    } cases[] = {
        {0, 0, "STE", "1", false}, {0, 1, "PAR", "1", false}, {0, 2, "BRI", "B", true},
        {0, 7, "STE", "", false},  {1, 0, "STE", "3", false}, {1, 2, "BRI", "B", true},
    };
    for (const Case& c : cases) {
        auto node = Node(72);
        // Mode 7 stands for a value without an entry: the text falls back to STE, but the output
        // label stays empty.
        AmplifierData(*node)->SetPairMode(c.pair, c.mode);
        const PanelView v = View(*node);
        const PairView& p = v.pairs[c.pair];
        EXPECT_EQ(p.modeText, c.text) << c.mode;
        EXPECT_EQ(p.firstOutLabel, c.label) << c.mode;
        EXPECT_EQ(p.bridged, c.bridged);
        // Channels count from 0 across the pairs, so pair 1 has channels 2 and 3 and its second
        // one is 2 * 1 + 1 = 3.
        const int second = 2 * c.pair + 1;
        EXPECT_EQ(v.mutes[second].shown, !c.bridged) << "input mute";
        // The mutes lie in one array, inputs first and outputs from kMaxChannels on. Bridging
        // hides the second channel in both halves.
        EXPECT_EQ(v.mutes[kMaxChannels + second].shown, !c.bridged) << "output mute";
        EXPECT_TRUE(v.mutes[second - 1].shown);
        EXPECT_TRUE(v.pairs[1 - c.pair].modeText == "STE");
    }
    // The two-channel model has no second pair and no mutes for channels 3 and 4.
    auto two = Node(70);
    const PanelView v = View(*two);
    EXPECT_TRUE(v.mutes[0].shown);
    EXPECT_FALSE(v.mutes[2].shown);
    EXPECT_FALSE(v.mutes[kMaxChannels + 2].shown);
}

TEST_F(AmplifierViewTest, SignalAndProtectionLedsFromTheDeviceWords) {
    struct Case {
        uint32_t control;
        int channel, state;
    } cases[] = {
        {0x0, 0, 1},
        {0x1, 0, 2},
        {0x2, 0, 1},            // a warning without signal
        {0x3, 0, 4},
        {0x1 | 0x200, 0, 4},    // warning B of channel 1 (bit 9)
        {0x1 | 0x100, 0, 2},    // bit 8 means nothing here
        {0x40 | 0x8000, 3, 4},  // channel 4: signal bit 6, warning B bit 15
        {0x40, 3, 2},
    };
    for (const Case& c : cases) {
        auto node = Node(72);
        CKabdspDeviceData& d = *AmplifierData(*node);
        d.ApplyControlData(&c.control, 1);
        // Each channel has its signal bit at 2 * channel and warning B at 2 * channel + 9, so
        // channel index 3 uses bits 6 and 15. State 1 is idle, 2 is signal and 4 is signal with a
        // warning; a warning alone stays 1.
        EXPECT_EQ(View(*node).signal[c.channel], c.state) << std::hex << c.control;
    }
    auto node = Node(72);
    // Protection is reported per pair, so one bit lights two channels.
    const uint32_t state = 1u << 17;   // channels 3 and 4
    AmplifierData(*node)->ApplyStateData(&state, 1);
    const PanelView v = View(*node);
    EXPECT_FALSE(v.protection[0]);
    EXPECT_FALSE(v.protection[1]);
    EXPECT_TRUE(v.protection[2]);
    EXPECT_TRUE(v.protection[3]);

    auto virt = Node(72, true);
    const uint32_t all = 0xFFFF;
    AmplifierData(*virt)->ApplyControlData(&all, 1);
    const PanelView g = View(*virt);
    EXPECT_FALSE(g.ledsLive);
    // State 0 is a dark LED and differs from 1, a live channel without signal. A virtual node
    // stays at 0 even with these sixteen bits set.
    EXPECT_EQ(g.signal[0], 0);
}

TEST_F(AmplifierViewTest, NotificationsRefreshWhatTheyTouch) {
    struct Case {
        int id, high, low, reg;
        Refresh refresh;
    } cases[] = {
        {256, 9, 9, 9, Refresh::Full},   {3, 0, 5, 1, Refresh::Full},    {3, 250, 0, 0, Refresh::Full},
        {3, 1, 0, 2, Refresh::Mute},     {3, 4, 0, 2, Refresh::Mute},    {3, 2, 2, 0, Refresh::None},
        {3, 1, 0, 3, Refresh::None},     {3, 17, 0, 2, Refresh::Full},   {3, 20, 2, 1, Refresh::Full},
        {3, 18, 1, 0, Refresh::None},    {3, 5, 0, 2, Refresh::None},    {3, 21, 0, 2, Refresh::None},
        {3, 256, 0, 0, Refresh::None},   {3, 251, 0, 0, Refresh::None},
    };
    // High and low are the two bytes of an address: 512 in a mute write is 2 * 256 + 0, input
    // channel 2. High 1 to 4 are inputs, where register 2 renews only the mutes; 17 to 20 are
    // outputs and renew the whole panel. The neighbours 5 and 21 belong to no channel and give
    // nothing.
    for (const Case& c : cases)
        EXPECT_EQ(ForParameter(c.id, c.high, c.low, c.reg), c.refresh) << c.id << " " << c.high << " " << c.low;
    // The edit tags follow the same split: an input level touches the mutes, an output level the
    // full view.
    EXPECT_EQ(ForEditTag("LEVEL"), Refresh::Mute);
    EXPECT_EQ(ForEditTag("OUTLEVEL"), Refresh::Full);
    EXPECT_EQ(ForDeviceTag("STATECTRL"), Refresh::Leds);
}

TEST_F(AmplifierViewTest, MuteWritesFollowGangingAndBridging) {
    struct Case {
        int mode, inGang, control;
        Calls writes;
    } cases[] = {
        {0, 0, 1, {"WriteParameter 3 512 2 1 1 1"}},
        {0, 1, 1, {"WriteParameter 3 256 2 1 1 1", "WriteParameter 3 512 2 1 1 1"}},
        {2, 0, 0, {"WriteParameter 3 256 2 1 1 1", "WriteParameter 3 512 2 1 1 1"}},
        // The output gang does not couple the output mutes; bridging does.
        {0, 1, 5, {"WriteParameter 3 4608 2 1 1 1"}},
        {2, 1, 5, {"WriteParameter 3 4352 2 1 1 1", "WriteParameter 3 4608 2 1 1 1"}},
    };
    for (const Case& c : cases) {
        auto node = Node(70);
        CKabdspDeviceData& d = *AmplifierData(*node);
        d.SetPairMode(0, c.mode);
        d.SetPairGang(0, 0, c.inGang);
        // The output gang is on in each case, so the single write for control 5 in stereo shows
        // that it has no say.
        d.SetPairGang(0, 1, 1);
        host.comm.log.calls.clear();
        // Controls 0 to 3 are input mutes and 4 to 7 output mutes. Control 5 is thus output
        // channel 2, at address (16 + 2) * 256 = 4608.
        EXPECT_TRUE(WriteMute(*node, Traits(70), c.control, true));
        EXPECT_EQ(host.comm.log.calls, c.writes) << c.mode << " " << c.control;
    }
    // Pair 3-4 of the four-channel model, ganged inputs.
    auto four = Node(72);
    AmplifierData(*four)->SetPairGang(1, 0, 1);
    host.comm.log.calls.clear();
    EXPECT_TRUE(WriteMute(*four, Traits(72), 3, true));
    // Channel 4 was operated, yet channel 3 is written first: a coupled pair goes out in channel
    // order.
    EXPECT_EQ(host.comm.log.calls, (Calls{"WriteParameter 3 768 2 1 1 1", "WriteParameter 3 1024 2 1 1 1"}));

    auto locked = Node(70);
    locked->SetEditable(false);
    host.comm.log.calls.clear();
    EXPECT_FALSE(WriteMute(*locked, Traits(70), 0, true));
    // The traits set the limit and not the node: this node has a third channel, but the
    // two-channel row does not.
    EXPECT_FALSE(WriteMute(*four, Traits(70), 2, true)) << "no channel 3 on the two-channel model";
    EXPECT_TRUE(host.comm.log.calls.empty());
    // A refused mute must leave the stored cell alone as well, or the panel would show a state the
    // device does not have.
    EXPECT_EQ(AmplifierData(*locked)->inputs[0].level.mute.value, 0);
}

TEST_F(AmplifierViewTest, RoutingPictureByMode) {
    // The points lie on a grid of whole units. At 50 by 50 the unit is 6, so the upper left dot is
    // (1 * 6, 2 * 6) and the centre (4 * 6, 4 * 6).
    const Point ul{6, 12}, ll{6, 36}, ur{42, 12}, lr{42, 36}, c{24, 24};
    auto has = [](const std::vector<Point>& dots, Point p) {
        for (const Point& d : dots)
            if (d == p) return true;
        return false;
    };
    const RoutingPicture stereo = PictureOf(0, 50, 50);
    ASSERT_EQ(stereo.lines.size(), 2u);
    EXPECT_EQ(stereo.lines[0].from, ul);
    EXPECT_EQ(stereo.lines[0].to, ur);
    EXPECT_EQ(stereo.lines[1].from, ll);
    EXPECT_EQ(stereo.lines[1].to, lr);
    EXPECT_EQ(stereo.dots.size(), 4u);
    EXPECT_FALSE(has(stereo.dots, c));
    EXPECT_FALSE(stereo.plus);

    const RoutingPicture parallel = PictureOf(1, 50, 50);
    EXPECT_EQ(parallel.lines.size(), 6u);
    EXPECT_TRUE(parallel.plus);
    EXPECT_EQ(parallel.centre, c);
    for (Point p : {ul, ll, ur, lr, c}) EXPECT_TRUE(has(parallel.dots, p));
    // The two inner lines cross between x 18 and 30, which takes the path from the upper row to
    // the lower one.
    EXPECT_EQ(parallel.lines[2].from, (Point{18, 12}));
    EXPECT_EQ(parallel.lines[2].to, (Point{30, 36}));

    const RoutingPicture bridge = PictureOf(2, 50, 50);
    EXPECT_TRUE(bridge.plus);
    EXPECT_FALSE(has(bridge.dots, lr));
    // In bridge mode the second output carries nothing, so neither a dot nor a line end may lie at
    // the lower right.
    for (const Segment& s : bridge.lines) EXPECT_FALSE(s.to == lr || s.from == lr);
    EXPECT_EQ(bridge.lines[2].to, c) << "the upper path ends at the centre";
    EXPECT_EQ(bridge.lines[3].from, (Point{18, 36}));
    EXPECT_EQ(bridge.lines[3].to, (Point{30, 12}));

    // An unknown mode draws no lines and no plus, and keeps three dots without the lower right
    // one.
    const RoutingPicture other = PictureOf(7, 50, 50);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_FALSE(other.plus);
    EXPECT_EQ(other.dots, (std::vector<Point>{ul, ur, ll}));

    // The area is too small for one whole grid unit, so the coordinates come out as 0 and the dots
    // fall together at the origin.
    const RoutingPicture tiny = PictureOf(0, 15, 7);
    for (Point p : tiny.dots) EXPECT_EQ(p, (Point{0, 0}));
}

// ---- the properties dialog

TEST_F(AmplifierViewTest, ModeAndGroupValuesWithoutAnItemSelectNothing) {
    for (int m : {0, 1, 2}) EXPECT_EQ(ModeSelection(m), m);
    // The result -1 leaves a choice control without a selection, so a value outside the list is
    // not shown as some other mode.
    for (int m : {-1, 3, 15}) EXPECT_EQ(ModeSelection(m), -1);
    EXPECT_EQ(panelcore::GroupSelection(32), 32);
    EXPECT_EQ(panelcore::GroupSelection(63), -1);
}

TEST_F(AmplifierViewTest, BridgeOnPairOneWritesInOrderAndCopiesTheFirstChannel) {
    auto node = Node(70);
    CKabdspDeviceData& d = *AmplifierData(*node);
    // These values are set on the first channel only, so finding them on the second one later
    // proves the copy.
    d.inputs[0].delay.delay.value = 77;
    d.outputs[0].level.gain.value = 55;
    host.comm.log.calls.clear();
    ApplyPairMode(*node, 0, 2);
    // Registers start at 14 + 3 * pair: 14 is the mode, 15 the input gang and 16 the output gang.
    // Bridging switches both gangs on after the mode, then reads preset and configuration back.
    EXPECT_EQ(host.comm.log.calls, (Calls{"WriteParameter 3 2 14 2 1 1", "WriteParameter 3 2 15 1 1 1",
                                          "WriteParameter 3 2 16 1 1 1", "ReadPreset 3 1396", "ReadConfig 3 40"}));
    EXPECT_EQ(d.inputs[0].routing.source.value, 2);
    EXPECT_EQ(d.inputs[1].routing.source.value, 2);
    EXPECT_EQ(d.inputs[1].delay.delay.value, 77);
    EXPECT_EQ(d.outputs[1].level.gain.value, 55);
    // State 1 marks the preset as edited, the same state that shows as a star in the panel.
    EXPECT_EQ(d.GetPresetState(), 1);
    const DialogAccess a = DialogAccessOf(*node, Traits(70), host.options);
    // A bridged pair is coupled anyway, so the dialog hides its gang choices.
    EXPECT_TRUE(a.pairs[0].gangsHidden);
}

TEST_F(AmplifierViewTest, StereoOnPairTwoRoutesInputsAndKeepsGanging) {
    auto node = Node(72);
    CKabdspDeviceData& d = *AmplifierData(*node);
    // Starts from a bridged pair with both gangs on, so the step back to stereo has something it
    // could wrongly clear.
    d.SetPairMode(1, 2);
    d.SetPairGang(1, 0, 1);
    d.SetPairGang(1, 1, 1);
    host.comm.log.calls.clear();
    ApplyPairMode(*node, 1, 0);
    // For pair 1 the mode register is 14 + 3 = 17. No gang register is written, which keeps the
    // ganging.
    EXPECT_EQ(host.comm.log.calls[0], "WriteParameter 3 2 17 0 1 1");
    EXPECT_EQ(host.comm.log.calls.size(), 3u) << "the mode, then preset and configuration";
    // Stereo gives each input its own source, 3 and 4; the parallel mode below sets both to 5.
    EXPECT_EQ(d.inputs[2].routing.source.value, 3);
    EXPECT_EQ(d.inputs[3].routing.source.value, 4);
    EXPECT_EQ(d.GetPairGang(1, 0), 1);
    EXPECT_EQ(d.GetPairGang(1, 1), 1);
    ApplyPairMode(*node, 1, 1);
    EXPECT_EQ(d.inputs[2].routing.source.value, 5);
    EXPECT_EQ(d.inputs[3].routing.source.value, 5);
}

TEST_F(AmplifierViewTest, GangingCopiesOnlyWhenSwitchedOn) {
    struct Case {
        int pair, side, value;
        const char* write;
        bool copied;
    } cases[] = {
        {0, 1, 0, "WriteParameter 3 2 16 0 1 1", false},
        {0, 1, 1, "WriteParameter 3 2 16 1 1 1", true},
        {1, 0, 1, "WriteParameter 3 2 18 1 1 1", true},
        {1, 1, 1, "WriteParameter 3 2 19 1 1 1", true},
    };
    for (const Case& c : cases) {
        auto node = Node(72);
        CKabdspDeviceData& d = *AmplifierData(*node);
        // The second channel keeps its default, so equal values afterwards mean that they were
        // copied.
        d.inputs[2 * c.pair].delay.delay.value = 33;
        d.outputs[2 * c.pair].level.gain.value = 44;
        host.comm.log.calls.clear();
        ApplyPairGang(*node, c.pair, c.side, c.value);
        ASSERT_FALSE(host.comm.log.calls.empty());
        // The register is 15 + 3 * pair + side, with side 0 for inputs and 1 for outputs: pair 1,
        // side 1 gives 19. Only the first call is compared, so calls made by the copying do not
        // matter here.
        EXPECT_EQ(host.comm.log.calls[0], c.write);
        const bool copied = c.side == 0 ? d.inputs[2 * c.pair + 1].delay.delay.value == 33
                                        : d.outputs[2 * c.pair + 1].level.gain.value == 44;
        EXPECT_EQ(copied, c.copied) << c.pair << " " << c.side << " " << c.value;
    }
}

TEST_F(AmplifierViewTest, DialogAccessByPresetKindBootAndLevel) {
    struct Case {
        int presetType;
        bool boot, advanced;
        int level;
        bool mode, inGang, outGang, name;
    } cases[] = {
        {3, false, true, 3, true, true, true, true},
        {11, false, true, 3, true, true, true, true},
        {0, false, true, 3, false, false, false, true},
        {3, true, true, 3, true, true, true, false},
        {3, false, false, 2, false, true, false, true},
    };
    for (const Case& c : cases) {
        auto node = Node(72);
        CKabdspDeviceData& d = *AmplifierData(*node);
        d.SetPresetType(c.presetType);
        d.SetAccessLevel(c.level);
        node->SetBootMode(c.boot);
        // Advanced off with level 2 leaves only the input gang open, so the three controls do not
        // share one required right.
        host.options.advanced = c.advanced ? 1 : 0;
        host.options.advancedLevel = 3;
        const DialogAccess a = DialogAccessOf(*node, Traits(72), host.options);
        for (int p = 0; p < 2; ++p) {
            // Preset type 0 closes mode and gangs while 3 and 11 leave them open. Boot mode acts
            // the other way: it closes only name and group.
            EXPECT_EQ(a.pairs[p].mode.enabled, c.mode) << c.presetType << " " << c.level;
            EXPECT_EQ(a.pairs[p].inGang.enabled, c.inGang) << c.presetType << " " << c.level;
            EXPECT_EQ(a.pairs[p].outGang.enabled, c.outGang) << c.presetType << " " << c.level;
        }
        EXPECT_EQ(a.name.enabled, c.name);
        EXPECT_EQ(a.group.enabled, c.name);
        EXPECT_TRUE(a.name.shown);
    }
}

TEST_F(AmplifierViewTest, NameAndGroupAreStoredAndSent) {
    auto node = Node(70);
    CKabdspDeviceData& d = *AmplifierData(*node);
    host.comm.log.calls.clear();
    // The stored form is returned, filled up to twelve characters, so the caller can show what the
    // device will hold.
    EXPECT_EQ(ApplyName(*node, "Amp"), "Amp         ");
    EXPECT_EQ(d.config.GetDeviceName(), "Amp         ");
    ApplyGroup(*node, 0);
    // The name has a call of its own, while the group goes out as register 26 at address 1.
    EXPECT_EQ(host.comm.log.calls, (Calls{"SendDeviceName 3", "WriteParameter 3 1 26 0 1 1"}));
    EXPECT_EQ(d.GetPresetState(), 0) << "a group is not a preset edit";
    ApplyGroup(*node, 12);
    EXPECT_EQ(d.GetGroup(), 12);
    // -1 is what a choice without a selection gives; the group stored before has to survive it.
    ApplyGroup(*node, -1);
    EXPECT_EQ(d.GetGroup(), 12) << "nothing chosen";
}

}  // namespace
