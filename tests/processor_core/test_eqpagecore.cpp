// SPDX-License-Identifier: MIT
// The processor EQ and output pages without windows: which channels a ganged change reaches and
// in which order, the output page's title, its refresh filter, and the rights of one group of
// windows under a protected preset.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "model/blocks/ganging.h"
#include "model/files/options.h"
#include "processor/core/eqpagecore.h"

using namespace tqcore;

namespace {

CGanging Gangs(bool on, std::initializer_list<std::vector<int>> groups) {
    CGanging g;
    g.enable.value = on ? 1 : 0;
    for (int m = 0; m < 8; ++m) g.SetGangMask(m, 1 << m);
    for (const std::vector<int>& group : groups)
        for (int a : group)
            for (int b : group) g.SetGanged(a, b, true);
    return g;
}

TEST(TqEqPageCore, GangedCopiesGoToTheOtherMembersInRisingOrder) {
    struct Case {
        bool on;
        std::vector<int> gang;
        int count, own;
        std::vector<int> targets;
    } cases[] = {
        {true, {1, 3}, 6, 1, {3}},
        {true, {1, 3}, 6, 3, {1}},
        {true, {1, 3}, 6, 2, {}},          // not in the gang
        {false, {1, 3}, 6, 1, {}},         // ganging off
        {true, {5, 0, 2}, 6, 2, {0, 5}},   // rising, the own channel skipped
        {true, {5, 0, 2}, 4, 2, {0}},      // the Tq51 has four outputs
        {true, {0, 1}, 2, 0, {1}},         // inputs
    };
    for (const Case& c : cases) {
        const CGanging g = Gangs(c.on, {c.gang});
        EXPECT_EQ(GangedCopies(g, c.count, c.own), c.targets) << c.own << " of " << c.count;
    }
    // Only enable 1 puts ganging in effect.
    CGanging odd = Gangs(true, {{0, 1}});
    odd.enable.value = 2;
    EXPECT_TRUE(GangedCopies(odd, 2, 0).empty());
}

TEST(TqEqPageCore, TitleJoinsTheGangsNamesWithoutTrailingBlanks) {
    const std::vector<std::string> names = {"Main L      ", "Main R      ", "Sub         ", "Front Fill  "};
    auto nameOf = [&](int i) { return wxString(names[size_t(i)]); };
    EXPECT_EQ(OutPageTitle(Gangs(false, {{1, 3}}), 4, 1, nameOf), "Out: Main R") << "ganging off: the own name";
    EXPECT_EQ(OutPageTitle(Gangs(true, {}), 4, 2, nameOf), "Out: Sub");
    EXPECT_EQ(OutPageTitle(Gangs(true, {{3, 1, 0}}), 4, 3, nameOf), "Out: Main L + Main R + Front Fill");
    // A mask without the own bit names only the others.
    CGanging g = Gangs(true, {{1, 3}});
    g.SetGanged(1, 1, false);
    EXPECT_EQ(OutPageTitle(g, 4, 1, nameOf), "Out: Front Fill");
}

TEST(TqEqPageCore, RefreshFilterByPageLowForItsNode) {
    struct Case {
        int nodeId, pageLow;
        OutPart part;
    } cases[] = {
        {7, 8, OutPart::Eq},     {256, 8, OutPart::Eq}, {7, 7, OutPart::Xover},      {7, 0, OutPart::Level},
        {7, 2, OutPart::Delay},  {7, 256, OutPart::All}, {256, 256, OutPart::All},   {8, 8, OutPart::Nothing},
        {8, 2, OutPart::Nothing}, {8, 256, OutPart::Nothing}, {7, 9, OutPart::Nothing}, {7, 1, OutPart::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutPageRefreshOf(c.nodeId, 7, c.pageLow), c.part) << c.nodeId << "/" << c.pageLow;
}

TEST(TqEqPageCore, GroupRightsUnderAProtectedPreset) {
    using graphcore::GroupAccess;
    using graphcore::GroupState;
    struct Case {
        bool shown, editable, open, expert;
        GroupState state;
    } cases[] = {
        {false, true, true, true, {false, false}},  // the block's rights hide it whatever the preset
        {true, true, true, false, {true, true}},
        {true, false, true, false, {true, false}},
        {true, false, true, true, {true, false}},    // open: the block decides
        {true, false, false, true, {true, true}},    // protected, expert: editable all the same
        {true, true, false, false, {false, false}},  // protected: hidden
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupAccess(c.shown, c.editable, c.open, c.expert), c.state)
            << c.shown << c.editable << c.open << c.expert;

    COptions o;
    o.advanced = 1;
    o.advancedLevel = 1;
    EXPECT_FALSE(OutPageExpert(o));
    o.advancedLevel = 2;
    EXPECT_TRUE(OutPageExpert(o));
    o.advanced = 0;
    EXPECT_FALSE(OutPageExpert(o));
    // The blocks show for an editable kind, and for a protected one from the expert levels on.
    EXPECT_TRUE(OutputsShow(3, o));
    EXPECT_FALSE(OutputsShow(0, o));
    o.advanced = 1;
    EXPECT_TRUE(OutputsShow(0, o));
}

}  // namespace
