// SPDX-License-Identifier: MIT
// The amplifier edit dialogs without windows: the traits rows and tabs, the live-data writes as
// pages are shown and left, and where refreshes, meter blocks and the pages' events go.
#include <gtest/gtest.h>
#include <memory>
#include "amplifier/core/editcore.h"
#include "maps/nodefactory_rows.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace kabcore;
using editcore::Act;

namespace {

using KP = EditPage;

// KU builds an expected update step through editcore::UpdateOf, so the page and its four arguments
// stay in the order that function takes them; in the calls below the first argument is the node
// address or 256.
EditStep KU(KP p, int a, int b, int c, int d) { return editcore::UpdateOf(p, a, b, c, d); }
// The page falls back to Input for acts that name no page of their own, such as Title or
// PresetPanel.
EditStep KA(Act act, KP p = KP::Input) { return EditStep(act, p); }
// Sets the tag alone and leaves the rest of the step as its constructor made it.
EditStep KTag(Act act, const char* tag) {
    EditStep s(act);
    s.tag = tag;
    return s;
}

TEST(KabEditPages, RowsPerTypeAndTheTabsWithRAndDOnlyAtLevel3) {
    struct Row {
        int type;
        FrameKind kind;
        int id;
        const char* caption;
        int channels;
    } rows[] = {{70, FrameKind::Kab7710, 10574, "KAB7710 Edit", 2},
                {71, FrameKind::Kab7730, 10538, "KAB7730 Edit", 4},
                {72, FrameKind::Kab7730, 10538, "KAB5530 Edit", 4}};
    // The area and notebook ids follow from the dialog id, so 10538 must come with 10539 and
    // 10540. The ASSERT ends the test before a missing row could be dereferenced.
    for (const Row& r : rows) {
        const EditTraits* t = EditTraitsForType(r.type);
        ASSERT_NE(t, nullptr) << r.type;
        EXPECT_EQ(t->kind, r.kind);
        EXPECT_EQ(t->dialogId, r.id);
        EXPECT_EQ(t->areaId, r.id + 1);
        EXPECT_EQ(t->notebookId, r.id + 2);
        EXPECT_STREQ(t->caption, r.caption);
        EXPECT_EQ(t->channels, r.channels);
    }
    // 69 and 73 are the direct neighbours of the known range. An unknown type gives a null
    // pointer, which callers have to check for.
    for (int type : {64, 65, 69, 73, 0}) EXPECT_EQ(EditTraitsForType(type), nullptr) << type;

    // The loop runs one step past the last tab on purpose: index 8 must give an empty title, not a
    // crash or a repeated one.
    std::vector<std::string> tabs;
    for (int i = 0; i <= kEditPages; ++i) tabs.push_back(TabTitle(i).ToStdString());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Input", "Output", "In EQ", "Out EQ", "Out DEQ", "Global", "Setup",
                                              "R&D", ""}));
    // 7 is the last valid index. Past either end the answer is None and is not clamped to the
    // nearest page.
    EXPECT_EQ(PageAt(7), KP::Development);
    EXPECT_EQ(PageAt(8), KP::None);
    EXPECT_EQ(PageAt(-1), KP::None);

    struct Access {
        bool on;
        int level;
        int pages;
    } cases[] = {{false, 3, 7}, {true, 2, 7}, {true, 1, 7}, {true, 3, 8}};
    // The eighth page needs both conditions: level 3 with advanced mode off still gives 7, and so
    // does advanced mode at level 2.
    for (const Access& c : cases) {
        COptions o;
        o.advanced = c.on ? 1 : 0;
        o.advancedLevel = c.level;
        EXPECT_EQ(PagesByAccess(o), c.pages) << c.on << c.level;
    }
}

// The node rows are registered globally, so TearDown clears them to keep one test from leaking
// into the next. The host is a fixture member and so outlives the nodes, which hold a pointer to
// it.
class KabEditLiveData : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterAmplifierNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    // Node number 5 is the one W() expects in its log lines, so the two have to change together.
    std::unique_ptr<CDeviceNode> Node(int type, bool boot = false) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 5);
        node->SetConnected(true);
        node->SetBootMode(boot);
        return node;
    }
    // Returns a reference to the fake's own log, so clear() in a test really empties the record.
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    static std::string W(int reg, int v) { return nodefakes::Fmt("WriteControlRegister 5 %d %d", reg, v); }
};

TEST_F(KabEditLiveData, EachPageSwitchesItsOwnStreamAndTheCloseBoxAllInOrder) {
    auto node = Node(71);
    EditLiveData live(*node);
    struct Case {
        KP from, to;
        std::vector<std::string> writes;
    } cases[] = {
        {KP::Output, KP::Input, {W(7, 0), W(1, 1)}},
        {KP::Input, KP::OutDeq, {W(1, 0), W(4, 1)}},
        {KP::OutDeq, KP::Setup, {W(4, 0), W(5, 1)}},
        {KP::Setup, KP::Global, {W(5, 0)}},
        {KP::Global, KP::InEq, {}},
        {KP::OutEq, KP::Development, {}},
    };
    // Leaving comes before Entered, so the old stream's 0 is logged ahead of the new stream's 1:
    // Output to Input gives register 7 = 0, then 1 = 1. The cases share one object but don't form
    // a continuous walk, so the writes must follow from the page passed in and not from a
    // remembered one.
    for (const Case& c : cases) {
        writes().clear();
        live.Leaving(c.from);
        live.Entered(c.to);
        EXPECT_EQ(writes(), c.writes) << int(c.from) << " -> " << int(c.to);
    }
    writes().clear();
    // All four streams are switched off although the last page entered started none. The vector
    // comparison fixes the order 1, 7, 4, 5, which is not numeric.
    live.AllOff();
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(7, 0), W(4, 0), W(5, 0)}));
}

// Covers entering, leaving and closing, since a write from any one of them would show up in the
// log.
TEST_F(KabEditLiveData, BootModeWritesNothing) {
    auto node = Node(70, true);
    EditLiveData live(*node);
    live.Entered(KP::Input);
    live.Leaving(KP::Input);
    live.Entered(KP::Setup);
    live.AllOff();
    EXPECT_TRUE(writes().empty());
}

TEST(KabEditMeters, AMeterBlockReachesOnlyThePageOnViewThatShowsIt) {
    struct Case {
        KP shown;
        const char* tag;
        std::vector<KP> pages;
    } cases[] = {
        {KP::Input, "MAIN", {KP::Input}}, {KP::Input, "OUT", {}},      {KP::Output, "OUT", {KP::Output}},
        {KP::Output, "MAIN", {}},         {KP::OutDeq, "DYNEQ", {KP::OutDeq}}, {KP::OutEq, "DYNEQ", {}},
        {KP::Input, "RTA", {}},           {KP::None, "MAIN", {}},
    };
    // Both the page on view and the tag have to match: "OUT" gives nothing while Input is shown,
    // and "DYNEQ" reaches OutDeq but not OutEq.
    for (const Case& c : cases) EXPECT_EQ(MeterPages(c.shown, c.tag), c.pages) << int(c.shown) << c.tag;
}

TEST(KabEditRefresh, EachBlockKindReachesThePagesThatShowIt) {
    constexpr int id = 5;
    // The second argument is the dialog's own node and the third the address: 6 is neither node 5
    // nor the general 256 used below, so not even the title is refreshed.
    EXPECT_TRUE(RouteRefresh(8, id, 6, 1, 0, 3).empty());
    // A device-wide register: the Setup page only, unchanged arguments.
    EXPECT_EQ(RouteRefresh(8, id, id, 0, 1, 34), (std::vector<EditStep>{KA(Act::Title), KU(KP::Setup, id, 0, 1, 34)}));
    struct Case {
        int low;
        std::vector<KP> pages;
    } cases[] = {
        {0, {KP::Input, KP::Output, KP::Global, KP::Setup}}, {1, {KP::Input, KP::Output, KP::Global, KP::Setup}},
        {3, {KP::Input, KP::Output, KP::Global, KP::Setup}}, {6, {KP::Input, KP::Output, KP::Global, KP::Setup}},
        {2, {KP::Input, KP::Output, KP::OutEq}},             {4, {}},
        {5, {}},                                             {7, {KP::OutEq, KP::Global}},
        {8, {KP::InEq, KP::OutEq, KP::Global}},              {9, {KP::OutDeq}},
        {10, {}},                                            {12, {}},
    };
    // The title step comes first even where no page follows, as for 4 or 12. Global takes a full
    // refresh instead of the block arguments; so 7 gives Title, an update of OutEq with 256, 0x12,
    // 7, 7, then RefreshAll on Global.
    for (const Case& c : cases) {
        std::vector<EditStep> want = {KA(Act::Title)};
        for (KP p : c.pages) want.push_back(p == KP::Global ? KA(Act::RefreshAll, p) : KU(p, 256, 0x12, c.low, 7));
        EXPECT_EQ(RouteRefresh(7, id, 256, 0x12, c.low, 7), want) << c.low;
    }
    // Everything: every page in the dialog's order, then the preset bar; R&D only when present.
    std::vector<EditStep> all = {KA(Act::Title)};
    // OutDeq precedes OutEq here, the reverse of the tab order. The address stays node 5 while the
    // three block arguments are 256.
    for (KP p : {KP::Input, KP::Output, KP::InEq, KP::OutDeq, KP::OutEq})
        all.push_back(KU(p, id, 256, 256, 256));
    all.push_back(KA(Act::RefreshAll, KP::Global));
    all.push_back(KU(KP::Setup, id, 256, 256, 256));
    // The copy is taken before the Development step is added, so both lists share their start and
    // each still ends with the preset bar.
    std::vector<EditStep> seven = all;
    seven.push_back(KA(Act::PresetPanel));
    all.push_back(KU(KP::Development, id, 256, 256, 256));
    all.push_back(KA(Act::PresetPanel));
    EXPECT_EQ(RouteRefresh(7, id, id, 256, 256, 256), seven);
    EXPECT_EQ(RouteRefresh(8, id, id, 256, 256, 256), all);

    // The first refresh of a page is a single step, without the title or the preset bar.
    EXPECT_EQ(FirstRefresh(KP::OutEq), (std::vector<EditStep>{KU(KP::OutEq, 256, 256, 256, 256)}));
    EXPECT_EQ(FirstRefresh(KP::Global), (std::vector<EditStep>{KA(Act::RefreshAll, KP::Global)}));
}

TEST(KabEditEvents, EachPageEventRefreshesWhatShowsTheSameBlock) {
    const EditTraits& two = *EditTraitsForType(70);
    const EditTraits& four = *EditTraitsForType(71);
    const EditStep level = KTag(Act::FrameTag, "LEVEL");
    // The layout event expects 0 in the preset bar's third argument, unlike the plain PresetPanel
    // step that closes a full refresh.
    EditStep bar = KA(Act::PresetPanel);
    bar.args[2] = 0;
    // Output blocks count from 17 and input blocks from 1: LittleOutput 3 gives 17 + 3 = 20, Delay
    // 1 gives 18, INCHNAME 3 gives 4. OUTCHNAME carries 128 on top of the channel, so 130 is
    // channel 2 and gives 0x13, or 19. On the two-channel model channel 2 doesn't exist, so that
    // name change gives no step.
    struct Case {
        const EditTraits* traits;
        EditEvent event;
        const char* tag;
        int n;
        std::vector<EditStep> steps;
    } cases[] = {
        {&two, EditEvent::InputPage, "INLEVEL", 0, {level}},
        {&two, EditEvent::InputPage, "LEVEL", 0, {level}},
        {&two, EditEvent::InputPage, "MUTE", 0, {}},
        {&four, EditEvent::OutputPage, "OUTLEVEL", 2, {level, KU(KP::OutEq, 256, 256, 0, 256)}},
        {&four, EditEvent::OutputPage, "DELAY", 2, {KU(KP::OutEq, 256, 256, 2, 256)}},
        {&four, EditEvent::OutputPage, "LEVEL", 2, {}},
        {&four, EditEvent::LittleOutput, "OUTLEVEL", 3, {level, KU(KP::Output, 256, 20, 0, 256)}},
        {&four, EditEvent::LittleOutput, "MUTE", 3, {level}},
        {&two, EditEvent::LittleOutput, "OUTLEVEL", 2, {level}},
        {&four, EditEvent::Delay, "DELAY", 1, {KU(KP::Output, 256, 18, 2, 256)}},
        {&four, EditEvent::Delay, "TIME", 1, {}},
        {&four, EditEvent::ChannelName, "OUTCHNAME", 130,
         {KU(KP::Output, 256, 0x13, 1, 0), KA(Act::Names, KP::OutEq)}},
        {&two, EditEvent::ChannelName, "OUTCHNAME", 130, {}},
        {&four, EditEvent::ChannelName, "INCHNAME", 3, {KU(KP::Input, 256, 4, 1, 0), KA(Act::Names, KP::InEq)}},
        {&two, EditEvent::ChannelName, "INCHNAME", 128, {}},
        {&two, EditEvent::Layout, "", 0, {KA(Act::Title), KA(Act::ControlFrame), bar}},
        {&two, EditEvent::Environment, "", 0,
         {KU(KP::Input, 256, 256, 256, 256), KU(KP::Output, 256, 256, 256, 256), KU(KP::OutEq, 256, 256, 2, 256)}},
        {&four, EditEvent::Preset, "", 0, {KA(Act::ControlFrame), KA(Act::All)}},
    };
    // Steps are compared in order, so a Preset event has to refresh the control frame before
    // everything else.
    for (const Case& c : cases)
        EXPECT_EQ(RouteEvent(*c.traits, c.event, c.tag, c.n), c.steps) << int(c.event) << " " << c.tag << c.n;
}

}  // namespace
