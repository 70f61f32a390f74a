// SPDX-License-Identifier: MIT
// The loudspeaker control panel and properties dialog without windows: the view by node flags,
// device data and options; which notifications refresh what; the mute, name and group writes.
#include "tests/loudspeaker_core/speaker_fixture.h"

using namespace lscore;

namespace {

// The helpers take a node through the same chain as the panel: its type picks a registered row,
// the row's frame kind picks the traits, and the traits shape the view. The base fixture registers
// those rows before each test, so a node built here always has a row to look up.
class CtrlViewTest : public SpeakerNodeTest {
protected:
    // The pointer from TraitsOf is dereferenced without a check, so pass only nodes whose frame
    // kind has panel traits. Tq51 is a kind that has none.
    static const PanelTraits& Traits(const CDeviceNode& node) {
        return *TraitsOf(NodeFactory::RowOf(node.GetType()).frame.kind);
    }
    // The options come from the recording host, so a test that needs other options changes
    // host.options before it calls this.
    PanelView View(CDeviceNode& node) { return ViewOf(node, Traits(node), host.options); }
    // Only the first ledCount entries of the LED table are read, because a kind may use fewer
    // entries than another.
    static std::vector<wxString> LedLabels(const PanelTraits& t) {
        std::vector<wxString> labels;
        for (int i = 0; i < t.ledCount; ++i) labels.push_back(t.leds[i].label);
        return labels;
    }
};

TEST_F(CtrlViewTest, EachKindShowsOnlyTheFlagsItsUnitReports) {
    struct Case {
        FrameKind kind;
        // The element number differs for each of the four kinds, so a row copied from one kind to
        // another without changing it fails here.
        int colourElement;
        // The list is in LED order, not in flag order. The VornSub list starts 0, 2, 1, 3 because
        // its LEDs run left signal, left clip, right signal, right clip: the left pair reads flags
        // 0 and 2, the right pair flags 1 and 3.
        std::vector<int> flags;
    } cases[] = {
        {FrameKind::VornSat, 3, {0, 2, 4, 5, 6, 7}},
        {FrameKind::MerixSat, 8, {0, 2, 4, 5, 6, 7}},
        {FrameKind::VornSub, 4, {0, 2, 1, 3, 4, 6, 7}},
        {FrameKind::MerixSub, 9, {0, 2, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        const PanelTraits* t = TraitsOf(c.kind);
        // The loop below reads through this pointer, so a missing table has to end the test here.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->colourElement, c.colourElement);
        std::vector<int> flags;
        for (int i = 0; i < t->ledCount; ++i) flags.push_back(t->leds[i].flag);
        EXPECT_EQ(flags, c.flags) << int(c.kind);
    }
    // A kind without a loudspeaker panel gives null, which callers have to check before they use
    // the traits.
    EXPECT_EQ(TraitsOf(FrameKind::Tq51), nullptr);
    EXPECT_EQ(LedLabels(*TraitsOf(FrameKind::VornSub)),
              (std::vector<wxString>{"Signal L", "Clip/Lim", "Signal R", "Clip/Lim", "Out limit", "RMS", "Over Temp."}));
}

TEST_F(CtrlViewTest, RealSatelliteShowsItsTextsFlagsAndMute) {
    auto node = Node(1);
    auto* data = SpeakerData(*node);
    ASSERT_NE(data, nullptr);
    data->config.name.SetName("Stage Left");
    data->config.SetValue(CVornconfig::kGroup, 0);
    // The mute button reads the level of the first input, and the value 1 means muted.
    data->inputs[0].level.mute.value = 1;
    // Status byte 0b1010'0101: flags 0, 2, 5 and 7.
    const uint32_t status = 0xA5u << 16;
    // The flags lie in bits 16 to 23 of the first state word, so the word handed over is
    // 0x00A50000.
    data->ApplyStateData(&status, 1);

    const PanelView v = View(*node);
    // Names have a fixed width of 12 characters. "Stage Left" has 10, so two spaces are added, and
    // a comparison with the bare name would fail.
    EXPECT_EQ(v.name, "Stage Left  ");
    // Group 0 reads "No Group" on the panel, while the choice list of the properties dialog calls
    // the same group "Not Assigned Group".
    EXPECT_EQ(v.group, "No Group");
    EXPECT_EQ(v.preset, data->GetPresetStatusText());
    std::vector<int> on, types;
    for (const LedView& led : v.leds) {
        on.push_back(led.on);
        types.push_back(led.colourType);
        EXPECT_TRUE(led.shown);
    }
    // The LEDs of this kind read flags 0, 2, 4, 5, 6 and 7 in that order. With flags 0, 2, 5 and 7
    // set, that gives on, on, off, on, off, on.
    EXPECT_EQ(on, (std::vector<int>{1, 1, 0, 1, 0, 1}));
    // A dark LED of a real unit keeps its colour type: the third and fifth LEDs are off here and
    // still carry 3 and 2. Type 0 is what a virtual unit's LEDs get.
    EXPECT_EQ(types, (std::vector<int>{1, 3, 3, 3, 2, 3}));
    EXPECT_EQ(v.mute.label, "MUTE");
    EXPECT_TRUE(v.mute.pressed && v.mute.enabled && v.mute.shown);
    EXPECT_EQ(v.shownMuted, 1);
    EXPECT_EQ(v.edit.label, "Edit");
    EXPECT_TRUE(v.edit.enabled);
    EXPECT_TRUE(v.ledsLive && v.muteLive);
}

TEST_F(CtrlViewTest, FlagsAndStatesChangeWhatTheButtonsAndLinesShow) {
    struct Case {
        const char* what;
        bool isVirtual, boot, editable;
        int muteValue;
        // expected
        bool texts, muteEnabled, mutePressed;
        const char* muteLabel;
        const char* editLabel;
    } cases[] = {
        {"editable", false, false, true, 0, true, true, false, "MUTE", "Edit"},
        {"muted", false, false, true, 1, true, true, true, "MUTE", "Edit"},
        {"mute value 2 shows released", false, false, true, 2, true, true, false, "MUTE", "Edit"},
        {"locked", false, false, false, 1, true, false, true, "MUTE", "Lock"},
        {"boot mode", false, true, true, 0, false, false, false, "MUTE", "Edit"},
        {"virtual", true, false, true, 1, true, false, false, "virtual", "Edit"},
    };
    for (const Case& c : cases) {
        auto node = Node(7, c.isVirtual);
        node->SetBootMode(c.boot);
        node->SetEditable(c.editable);
        // Only the value 1 shows as pressed. The row with value 2 guards against a test for "not
        // zero".
        SpeakerData(*node)->inputs[0].level.mute.value = c.muteValue;
        // All eight flags are set, so an LED that stays dark below does so because of the unit's
        // kind and not for lack of a flag.
        const uint32_t status = 0xFFu << 16;
        SpeakerData(*node)->ApplyStateData(&status, 1);
        const PanelView v = View(*node);
        // Boot mode blanks the three texts, while a virtual unit keeps them because they come from
        // its stored data.
        EXPECT_EQ(!v.name.empty(), c.texts) << c.what;
        EXPECT_EQ(!v.group.empty(), c.texts) << c.what;
        EXPECT_EQ(!v.preset.empty(), c.texts) << c.what;
        EXPECT_EQ(v.mute.enabled, c.muteEnabled) << c.what;
        // The virtual row stores mute value 1 and still expects a released button, since there is
        // no real unit whose mute could be shown.
        EXPECT_EQ(v.mute.pressed, c.mutePressed) << c.what;
        EXPECT_EQ(v.mute.label, c.muteLabel) << c.what;
        EXPECT_EQ(v.edit.label, c.editLabel) << c.what;
        // A virtual unit's LEDs stay dark in their built look whatever it reports.
        for (const LedView& led : v.leds) {
            // Boot mode does not darken the LEDs. In that row the texts are empty and mute is
            // disabled, yet the reported flags still light.
            EXPECT_EQ(led.on, !c.isVirtual) << c.what;
            if (c.isVirtual) {
                EXPECT_EQ(led.colourType, 0) << c.what;
            }
        }
        // Being live depends on the virtual flag alone: a locked unit or one in boot mode still
        // has its mute display followed.
        EXPECT_EQ(v.muteLive, !c.isVirtual) << c.what;
    }
}

TEST_F(CtrlViewTest, AccessRulesHideMuteAndType40HidesTwoLeds) {
    auto node = Node(1);
    // The show rule belongs to the mute value itself. Clearing it removes the button from the view
    // instead of just disabling it.
    SpeakerData(*node)->inputs[0].level.mute.global.show = 0;
    EXPECT_FALSE(View(*node).mute.shown);

    // Both kinds of node are tried because the hidden LEDs follow from the type, not from what the
    // unit reports.
    for (bool isVirtual : {false, true}) {
        auto merix = Node(40, isVirtual);
        const PanelView v = View(*merix);
        int shown = 0;
        // The flag adds 0 or 1, so the sum counts the visible LEDs: six in the table less the two
        // hidden ones leaves 4.
        for (const LedView& led : v.leds) shown += led.shown;
        EXPECT_EQ(shown, 4) << isVirtual;
        EXPECT_FALSE(v.leds[4].shown);
        EXPECT_FALSE(v.leds[5].shown);
    }
    // Type 42 opens the same edit dialog as type 40 but shows all its LEDs, so the hiding must not
    // spread to the whole kind.
    auto other = Node(42);
    for (const LedView& led : View(*other).leds) EXPECT_TRUE(led.shown);
}

TEST_F(CtrlViewTest, UnitWithoutDataShowsNothingAndRefusesEdits) {
    // Both types have a row and panel traits but no speaker data, so the panel can be built for
    // them and has to cope with the null data pointer.
    for (int type : {43, 56}) {
        auto node = Node(type);
        ASSERT_EQ(SpeakerData(*node), nullptr);
        const PanelView v = View(*node);
        EXPECT_TRUE(v.name.empty() && v.group.empty() && v.preset.empty());
        for (const LedView& led : v.leds) EXPECT_FALSE(led.on);
        EXPECT_FALSE(v.mute.enabled);
        EXPECT_FALSE(v.edit.enabled);
        // An accepted click on a released button would return 1. Getting the shown 0 back means
        // that the click was refused.
        EXPECT_EQ(ClickMute(*node, Traits(*node), 0), 0);
        // This call returns nothing, so only the empty log below shows that no write went out.
        ApplyGroup(*node, 3);
        EXPECT_EQ(ApplyName(*node, "x"), wxString());
        EXPECT_TRUE(host.comm.log.calls.empty());
        EXPECT_FALSE(PropertiesAccessOf(*node, host.options).name.shown);
    }
}

TEST_F(CtrlViewTest, NotificationsRefreshWhatTheyConcern) {
    const PanelTraits& sat = *TraitsOf(FrameKind::VornSat);
    const PanelTraits& sub = *TraitsOf(FrameKind::MerixSub);
    struct Case {
        // The two page numbers are the high and low parts of the page used in writes: group is
        // written to page 1, register 26, and appears here as 0, 1, 26, and mute is written to
        // page 256, register 2, and appears as 1, 0, 2. A 256 in these columns stands for every
        // value, so 0, 1, 256 includes the group and gives a full refresh.
        int pageHigh, pageLow, reg;
        Refresh satellite, subwoofer;
    } cases[] = {
        {0, 1, 26, Refresh::Full, Refresh::Full},
        {0, 1, 34, Refresh::Full, Refresh::None},
        {0, 1, 256, Refresh::Full, Refresh::Full},
        {0, 2, 12, Refresh::None, Refresh::None},
        {1, 0, 2, Refresh::Mute, Refresh::Mute},
        {1, 0, 1, Refresh::None, Refresh::None},
        {2, 0, 2, Refresh::None, Refresh::None},
        {256, 256, 256, Refresh::Full, Refresh::Full},
        {0x10, 0, 2, Refresh::None, Refresh::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForParameter(sat, c.pageHigh, c.pageLow, c.reg), c.satellite) << c.pageHigh << " " << c.pageLow << " " << c.reg;
        EXPECT_EQ(ForParameter(sub, c.pageHigh, c.pageLow, c.reg), c.subwoofer) << c.pageHigh << " " << c.pageLow << " " << c.reg;
    }
    // The tag that means mute depends on the kind: INLEVEL for this satellite, LEVEL for this
    // subwoofer. The other tag causes a full refresh, so swapping the two would still refresh
    // something and is easy to miss.
    EXPECT_EQ(ForEditTag(sat, "INLEVEL"), Refresh::Mute);
    EXPECT_EQ(ForEditTag(sat, "LEVEL"), Refresh::Full);
    EXPECT_EQ(ForEditTag(sub, "LEVEL"), Refresh::Mute);
    EXPECT_EQ(ForEditTag(sub, "INLEVEL"), Refresh::Full);
    EXPECT_EQ(ForDeviceTag("STATECTRL"), Refresh::Leds);
    EXPECT_EQ(ForDeviceTag("LEVEL"), Refresh::None);
}

TEST_F(CtrlViewTest, MuteSetsEveryMuteInputOfAnEditableUnitOnlyAndWritesEachRegisterOnce) {
    struct Case {
        int type;
        bool editable;
        // This is the state the button shows before the click. The new value is its opposite, so 0
        // writes 1 and 1 writes 0.
        int shown;
        std::vector<std::string> writes;
        int after;
    } cases[] = {
        {1, true, 0, {"WriteParameter 3 256 2 1 1 1"}, 1},
        {1, true, 1, {"WriteParameter 3 256 2 0 1 1"}, 0},
        // A subwoofer's two inputs share the mute register: both take the value, one write.
        {7, true, 0, {"WriteParameter 3 256 2 1 1 1"}, 1},
        {33, true, 1, {"WriteParameter 3 256 2 0 1 1"}, 0},
        {32, true, 0, {"WriteParameter 3 256 2 1 1 1"}, 1},
        {1, false, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // The log lives in the host, which all rows share. Without this, the writes of one row
        // would be compared with those of the next.
        host.comm.log.calls.clear();
        auto node = Node(c.type);
        node->SetEditable(c.editable);
        auto* data = SpeakerData(*node);
        EXPECT_EQ(ClickMute(*node, Traits(*node), c.shown), c.after) << c.type;
        EXPECT_EQ(host.comm.log.calls, c.writes) << c.type;
        if (c.editable) {
            EXPECT_EQ(data->inputs[0].level.mute.value, c.after);
            // The log holds a single write for both inputs, so the stored value of the second
            // input has to be checked on its own.
            if (Traits(*node).muteInputs == 2) {
                EXPECT_EQ(data->inputs[1].level.mute.value, c.after) << c.type;
            }
            // A processing change marks the preset edited.
            EXPECT_EQ(data->GetPresetState(), 1);
        }
    }
}

TEST_F(CtrlViewTest, GroupListNamesEachGroupAsTheGroupListsDo) {
    CGroupArray groups;
    groups.SetName(5, "Delays");
    const std::vector<wxString> items = FillGroupChoice(groups);
    // Entry 0 stands for no group and entries 1 to 32 for the groups, so the index in the list is
    // the group number with no offset.
    ASSERT_EQ(items.size(), 33u);
    EXPECT_EQ(items[0], "Not Assigned Group");
    EXPECT_EQ(items[1], "Group 1");
    EXPECT_EQ(items[5], "Group 5: Delays");
    EXPECT_EQ(items[32], "Group 32");
    for (int g : {0, 17, 32}) EXPECT_EQ(GroupSelection(g), g);
    // Numbers outside 0 to 32 give -1, which wxWidgets choice controls take as no selection.
    for (int g : {-1, 33, 200}) EXPECT_EQ(GroupSelection(g), -1);
}

TEST_F(CtrlViewTest, GroupAndNameEditsReachTheDevice) {
    auto node = Node(1);
    auto* data = SpeakerData(*node);
    data->SetPresetState(1);
    ApplyGroup(*node, 12);
    // The group has to reach both the node and the configuration, because the panel text is made
    // from the stored value.
    EXPECT_EQ(node->GetGroup(), 12);
    EXPECT_EQ(data->config.Value(CVornconfig::kGroup), 12);
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{"WriteParameter 3 1 26 12 1 1"}));

    host.comm.log.calls.clear();
    EXPECT_EQ(ApplyName(*node, "Front Fill"), "Front Fill  ");
    // The name goes out with a command of its own and not as a parameter write, so the log has one
    // entry of another form.
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{"SendDeviceName 3"}));
    // The text is cut after 12 characters, spaces included. The return value is what was really
    // stored, which can differ from what was typed.
    EXPECT_EQ(ApplyName(*node, "A name far too long"), "A name far t");
}

TEST_F(CtrlViewTest, PropertiesAccessFollowsBootModeAndTheRules) {
    auto node = Node(1);
    PropertiesAccess a = PropertiesAccessOf(*node, host.options);
    EXPECT_TRUE(a.name.shown && a.name.enabled && a.group.shown && a.group.enabled);
    node->SetBootMode(true);
    a = PropertiesAccessOf(*node, host.options);
    EXPECT_TRUE(a.name.shown && a.group.shown);
    EXPECT_FALSE(a.name.enabled || a.group.enabled);
    // Boot mode has to end first. Otherwise it would disable the name by itself, and the edit rule
    // below would prove nothing.
    node->SetBootMode(false);
    // The two rules differ: no show right hides the group, while no edit right leaves the name
    // visible but disabled.
    SpeakerData(*node)->config.param[CVornconfig::kGroup].global.show = 0;
    SpeakerData(*node)->config.name.global.edit = 0;
    a = PropertiesAccessOf(*node, host.options);
    EXPECT_FALSE(a.group.shown);
    EXPECT_TRUE(a.name.shown);
    EXPECT_FALSE(a.name.enabled);
}

}  // namespace
