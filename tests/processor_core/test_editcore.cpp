// SPDX-License-Identifier: MIT
// The processor edit dialogs without windows: the pages and their tabs, the live-data writes as
// pages are shown and left, the tabs' gang images, and where refreshes, meter blocks and the
// pages' change events go.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/blocks/ganging.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "processor/core/editcore.h"
#include "tests/model/node/nodefakes.h"

using namespace tqcore;
using editcore::Act;
using P = EditPage;

namespace {

// Checks the edit dialogs' decisions as plain data, so no window is needed. The traits of the two
// models fix which pages exist and where, and the later tests reuse the same page names. Live data
// goes through a fake host whose log shows each register write in order. Refreshes and page events
// come back as lists of steps, compared whole, so an extra, missing or misplaced step fails. The
// last tests take the input and output pages one level deeper, to the parts a refresh touches and
// the labels they show.
const EditTraits& T51() { return *EditTraitsOf(FrameKind::Tq51); }
const EditTraits& T53() { return *EditTraitsOf(FrameKind::Tq53); }

std::vector<std::string> Tabs(const EditTraits& t, int count) {
    std::vector<std::string> tabs;
    for (int i = 0; i < count; ++i) tabs.push_back(TabTitle(t, i).ToStdString());
    return tabs;
}

// Switch and level are set independently, so a case can hold level 3 with advanced mode off and
// show that the level alone unlocks nothing.
COptions Advanced(bool on, int level) {
    COptions o;
    o.advanced = on ? 1 : 0;
    o.advancedLevel = level;
    return o;
}

TEST(TqEditPages, TwinRowsAndTheTabsInOrderWithRAndDOnlyAtLevel3) {
    EXPECT_EQ(T51().dialogId, 15300);
    EXPECT_EQ(T53().dialogId, 10256);
    EXPECT_STREQ(T51().caption, "TQ510 Edit");
    EXPECT_STREQ(T53().caption, "TQ530 Edit");
    EXPECT_EQ(T51().areaId, 15301);
    EXPECT_EQ(T53().areaId, 10257);
    EXPECT_EQ(T51().notebookId, 15302);
    EXPECT_EQ(T53().notebookId, 10258);
    EXPECT_EQ(EditTraitsForType(64), &T51());
    EXPECT_EQ(EditTraitsForType(65), &T53());
    EXPECT_EQ(EditTraitsForType(66), nullptr);
    EXPECT_EQ(EditTraitsOf(FrameKind::VornSat), nullptr);

    // These eight tabs open both dialogs. With four outputs and five closing tabs the Tq51 has 17
    // pages; two more outputs make it 19 for the Tq53 and move its closing tabs up by two.
    const std::vector<std::string> head = {"In", "Out", "GEQA", "GEQB", "PEQA", "PEQB", "DEQA", "DEQB"};
    std::vector<std::string> tq51 = head, tq53 = head;
    for (const char* o : {"Out1", "Out2", "Out3", "Out4"}) tq51.push_back(o), tq53.push_back(o);
    for (const char* o : {"Out5", "Out6"}) tq53.push_back(o);
    for (const char* o : {"Global", "RTA", "SPLM", "Setup", "R&D"}) tq51.push_back(o), tq53.push_back(o);
    EXPECT_EQ(Tabs(T51(), T51().pageCount), tq51);
    EXPECT_EQ(Tabs(T53(), T53().pageCount), tq53);
    // Index 17 is one past the Tq51's last tab, and the title is empty instead of a read beyond
    // the table.
    EXPECT_EQ(TabTitle(T51(), 17), "");

    // "R&D" is the last tab, so withholding it only shortens the count: 17 becomes 16 and 19
    // becomes 18. Advanced mode must be on and the level must be 3; either one alone is not
    // enough.
    struct Case {
        bool on;
        int level;
        int tq51, tq53;
    } cases[] = {{false, 3, 16, 18}, {true, 2, 16, 18}, {true, 0, 16, 18}, {true, 3, 17, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(PagesByAccess(T51(), Advanced(c.on, c.level)), c.tq51) << c.on << c.level;
        EXPECT_EQ(PagesByAccess(T53(), Advanced(c.on, c.level)), c.tq53) << c.on << c.level;
    }
    // The same position means different pages. On the Tq51 the outputs end at 11 and Setup is 15;
    // on the Tq53 they end at 13 and 15 is already RTA. Code that keeps an index must go through
    // the traits of its own model.
    EXPECT_EQ(PageAt(T51(), 15), P::Setup);
    EXPECT_EQ(PageAt(T53(), 15), P::Rta);
    // A page the model lacks has index -1, so callers must check before using it as a tab
    // position.
    EXPECT_EQ(IndexOf(T51(), P::Out5), -1);
    EXPECT_EQ(IndexOf(T53(), P::Out6), 13);
    EXPECT_EQ(ChannelCode(P::DeqB), 1);
    // Outputs do not continue the input numbering: Out6 is 133, the same number the OUTCHNAME
    // event carries for it further down.
    EXPECT_EQ(ChannelCode(P::Out6), 133);
    EXPECT_EQ(ChannelCode(P::Splm), kNoChannel);
}

// ---- live data

class TqEditLiveData : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    void SetUp() override { RegisterProcessorNodeRows(); }
    // Registrations are shared by the whole process, so they are removed after each test to keep
    // them out of the next one.
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    // The node's id is 5, which the expected strings of W() repeat; change both together. It is
    // connected in either mode, so boot mode is the only difference for the test that expects
    // silence.
    std::unique_ptr<CDeviceNode> Node(int type, bool boot = false) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 5);
        node->SetConnected(true);
        node->SetBootMode(boot);
        return node;
    }
    // Returned by reference so that a test can clear the log between steps and compare only what
    // the next step wrote.
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    // Must match the fake host's log text exactly, as the tests compare whole strings.
    static std::string W(int reg, int v) { return nodefakes::Fmt("WriteControlRegister 5 %d %d", reg, v); }
};

TEST_F(TqEditLiveData, EachPageSwitchesItsOwnStreamAndTheCloseBoxAllInOrder) {
    auto node = Node(65);
    EditLiveData live(*node);
    // Opening: page 1 selected, then page 0.
    live.Leaving(P::In);
    // The old page is left before the new one is entered, so the first stream is switched off
    // before the second goes on. Swapping the calls would reverse the logged pairs.
    live.Entered(P::Out);
    live.Leaving(P::Out);
    live.Entered(P::In);
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(7, 1), W(7, 0), W(1, 1)}));
    // DeqA and DeqB share register 4, yet moving between them still writes 0 and then 1. Pages
    // without a stream, such as PeqA or Setup, write nothing on their side of the move, so Splm to
    // Global leaves just the 0.
    struct Case {
        P from, to;
        std::vector<std::string> writes;
    } cases[] = {
        {P::DeqA, P::DeqB, {W(4, 0), W(4, 1)}},
        {P::In, P::Rta, {W(1, 0), W(8, 1)}},
        {P::Rta, P::Splm, {W(8, 0), W(11, 1)}},
        {P::Splm, P::Global, {W(11, 0)}},
        {P::PeqA, P::GeqB, {}},
        {P::Out3, P::Setup, {}},
    };
    for (const Case& c : cases) {
        writes().clear();
        live.Leaving(c.from);
        live.Entered(c.to);
        EXPECT_EQ(writes(), c.writes) << int(c.from) << " -> " << int(c.to);
    }
    writes().clear();
    // The last case ended on Setup, which has no stream, and still 0 goes to the five registers:
    // AllOff does not depend on which page was open.
    live.AllOff();
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(7, 0), W(4, 0), W(8, 0), W(11, 0)}));
}

TEST_F(TqEditLiveData, BootModeWritesNothing) {
    auto node = Node(64, true);
    EditLiveData live(*node);
    live.Entered(P::In);
    live.Leaving(P::In);
    live.Entered(P::Splm);
    // The log is checked once after entering, leaving and AllOff, so a write from any of these
    // calls fails the test.
    live.AllOff();
    EXPECT_TRUE(writes().empty());
}

// ---- tab images

struct Gangs {
    CGanging in, out;
    // The masks start empty, without even the channel's own bit. An output with such a mask must
    // therefore fall back to its own image.
    Gangs() {
        in.enable.value = 0;
        out.enable.value = 0;
        for (int n = 0; n < 8; ++n) {
            in.SetGangMask(n, 0);
            out.SetGangMask(n, 0);
        }
    }
};

// The array is filled with a marker first, so an entry that UpdateTabImages leaves alone can be
// told from one it sets. It has room for each page kind, but only the model's own pages are
// returned.
std::vector<int> Images(const EditTraits& t, const Gangs& g, int start = -1) {
    int images[kEditPageKinds];
    std::fill(std::begin(images), std::end(images), start);
    UpdateTabImages(t, g.in, g.out, images);
    return std::vector<int>(images, images + t.pageCount);
}

TEST(TqEditTabs, InputBStandsOutOnlyWhenNotGangedToAAndOutputsTakeTheirGangLead) {
    Gangs g;
    // Input ganging off: all six input tabs image 0; output ganging off: output tabs unchanged.
    std::vector<int> off = Images(T53(), g, 9);
    // Positions 2 to 7 are GEQA to DEQB. They change from the marker 9 to 0 even with ganging off,
    // which clears a B image left from earlier.
    EXPECT_EQ(std::vector<int>(off.begin() + 2, off.begin() + 8), std::vector<int>(6, 0));
    // Positions 8 to 13 are the six outputs, and they keep the 9. Turning output ganging off does
    // not by itself reset their images here.
    EXPECT_EQ(std::vector<int>(off.begin() + 8, off.begin() + 14), std::vector<int>(6, 9));
    EXPECT_EQ(off[0], 9);

    g.in.enable.value = 1;
    std::vector<int> on = Images(T51(), g);
    // With ganging on but B not ganged to A, the tabs alternate: A pages 0, B pages 1.
    EXPECT_EQ(std::vector<int>(on.begin() + 2, on.begin() + 8), (std::vector<int>{0, 1, 0, 1, 0, 1}));
    g.in.SetGanged(1, 0, true);
    on = Images(T51(), g);
    EXPECT_EQ(std::vector<int>(on.begin() + 2, on.begin() + 8), std::vector<int>(6, 0));

    // Output 4's mask holds outputs 2 and 3: the image of output 2.
    g.out.enable.value = 1;
    // Only output 4 gets members in its mask here; outputs 2 and 3 are not given each other.
    g.out.SetGanged(3, 1, true);
    g.out.SetGanged(3, 2, true);
    std::vector<int> out = Images(T53(), g);
    // An unganged output has its zero-based number plus 2 as image, so outputs 1, 2 and 3 show 2,
    // 3 and 4. Output 4 takes the lowest member of its mask, output 2, and shows 3 instead of 5.
    EXPECT_EQ(std::vector<int>(out.begin() + 8, out.begin() + 14), (std::vector<int>{2, 3, 4, 3, 6, 7}));
    EXPECT_EQ(out[11], 3);
    // The Tq51's images end with its fourth output.
    EXPECT_EQ(Images(T51(), g)[12], -1);
}

// ---- meters and refreshes

TEST(TqEditMeters, AMeterBlockReachesOnlyThePageOnViewThatShowsIt) {
    // The page on view decides whether a block is used at all. DYNEQ then goes to both DEQ pages
    // although only DeqB is shown, while PeqA on view drops it. Tags are compared by case, so
    // "rta" reaches nothing.
    struct Case {
        P shown;
        const char* tag;
        std::vector<P> pages;
    } cases[] = {
        {P::In, "MAIN", {P::In}},          {P::In, "OUT", {}},
        {P::Out, "OUT", {P::Out}},         {P::Out, "MAIN", {}},
        {P::DeqB, "DYNEQ", {P::DeqA, P::DeqB}}, {P::PeqA, "DYNEQ", {}},
        {P::Rta, "RTA", {P::Rta}},         {P::Splm, "RTA", {}},
        {P::Rta, "rta", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MeterPages(c.shown, c.tag), c.pages) << int(c.shown) << c.tag;
}

// The four numbers are node id, page high, page low and register, in the order RouteRefresh takes
// them.
EditStep U(P p, int a, int b, int c, int d) { return editcore::UpdateOf(p, a, b, c, d); }
// The page defaults to In for acts that have no page of their own, such as Title.
EditStep A(Act act, P p = P::In) { return EditStep(act, p); }
EditStep Tag(Act act, const char* tag) {
    EditStep s(act);
    s.tag = tag;
    return s;
}

// Spells steps out as act, page, arguments and tag, for the failure messages only.
std::string Describe(const std::vector<EditStep>& steps) {
    std::string s;
    for (const EditStep& st : steps)
        s += nodefakes::Fmt("[%d p%d %d,%d,%d,%d %s] ", int(st.act), int(st.page), st.args[0], st.args[1], st.args[2],
                            st.args[3], st.tag.ToStdString().c_str());
    return s;
}

TEST(TqEditRouting, ARefreshReachesThePagesItsBlockKindListsShownOrNot) {
    const int id = 5;
    // The output pages follow in rising order; the count is the model's, 4 or 6, so a Tq51 case
    // also proves that no step goes to Out5 or Out6.
    auto outs = [](int count, int high, int low, int reg) {
        std::vector<EditStep> s;
        for (int m = 0; m < count; ++m) s.push_back(U(OutputPage(m), 5, high, low, reg));
        return s;
    };
    auto join = [](std::vector<EditStep> a, const std::vector<EditStep>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Page low selects the pages, and page high is mostly just passed on. Low 2 is the exception:
    // with high 0 it reaches Setup, with 0x12 the In, Out and output pages. Title comes first even
    // where no page follows, as for low 4, 13 and 14.
    struct Case {
        const EditTraits* t;
        int high, low;
        std::vector<EditStep> steps;
    } cases[] = {
        {&T51(), 0x11, 0, {A(Act::Title), U(P::In, id, 0x11, 0, 5), U(P::Out, id, 0x11, 0, 5), A(Act::Plot, P::Global),
                           U(P::Setup, id, 0x11, 0, 5)}},
        {&T53(), 1, 11, {A(Act::Title), U(P::In, id, 1, 11, 5), U(P::Out, id, 1, 11, 5), A(Act::Plot, P::Global),
                          U(P::Setup, id, 1, 11, 5)}},
        {&T51(), 0, 2, {A(Act::Title), U(P::Setup, id, 0, 2, 5)}},
        {&T51(), 0x12, 2, join({A(Act::Title), U(P::In, id, 0x12, 2, 5), U(P::Out, id, 0x12, 2, 5)},
                               outs(4, 0x12, 2, 5))},
        {&T53(), 0x12, 7, join(join({A(Act::Title)}, outs(6, 0x12, 7, 5)), {A(Act::Plot, P::Global)})},
        {&T51(), 1, 8, join(join({A(Act::Title), U(P::PeqA, id, 1, 8, 5), U(P::PeqB, id, 1, 8, 5)}, outs(4, 1, 8, 5)),
                            {A(Act::Plot, P::Global)})},
        {&T51(), 2, 9, {A(Act::Title), U(P::DeqA, id, 2, 9, 5), U(P::DeqB, id, 2, 9, 5)}},
        {&T51(), 1, 10, {A(Act::Title), A(Act::RefreshAll, P::GeqA), A(Act::RefreshAll, P::GeqB)}},
        {&T51(), 0xFA, 12, {A(Act::Title), U(P::Rta, id, 0xFA, 12, 5)}},
        {&T51(), 0xFA, 13, {A(Act::Title)}},
        {&T51(), 0xFA, 14, {A(Act::Title)}},
        {&T53(), 0xFA, 15, {A(Act::Title), A(Act::TabImages)}},
        {&T53(), 0xFA, 4, {A(Act::Title)}},
    };
    for (const Case& c : cases) {
        // One page fewer than the full count leaves "R&D" out. The first id is the dialog's node
        // and the second the one the refresh is for.
        const auto got = RouteRefresh(*c.t, c.t->pageCount - 1, id, id, c.high, c.low, 5);
        EXPECT_EQ(got, c.steps) << c.t->caption << " " << c.high << "/" << c.low << ": " << Describe(got);
    }
    // A refresh for node 6 gives the dialog of node 5 no steps at all, not even Title.
    EXPECT_TRUE(RouteRefresh(T51(), 16, id, 6, 1, 0, 0).empty());
    // Id 256 matches any node: low 9 gives Title, DeqA and DeqB, three steps.
    EXPECT_EQ(RouteRefresh(T51(), 16, id, 256, 1, 9, 0).size(), 3u);
}

TEST(TqEditRouting, ARefreshOfEverythingReachesEveryPresentPageInOrderThenTheBarAndTheTabs) {
    auto steps = RouteRefresh(T51(), 16, 5, 256, 256, 256, 256);
    // The pages come in tab order. The GEQ pages get RefreshAll, which carries no numbers, and
    // SPLM has no step.
    std::vector<EditStep> want = {A(Act::Title),
                                  U(P::In, 256, 256, 256, 256),
                                  U(P::Out, 256, 256, 256, 256),
                                  A(Act::RefreshAll, P::GeqA),
                                  A(Act::RefreshAll, P::GeqB),
                                  U(P::PeqA, 256, 256, 256, 256),
                                  U(P::PeqB, 256, 256, 256, 256),
                                  U(P::DeqA, 256, 256, 256, 256),
                                  U(P::DeqB, 256, 256, 256, 256)};
    for (int m = 0; m < 4; ++m) want.push_back(U(OutputPage(m), 256, 256, 256, 256));
    want.push_back(A(Act::Plot, P::Global));
    want.push_back(U(P::Rta, 256, 256, 256, 256));
    want.push_back(U(P::Setup, 256, 256, 256, 256));
    // The panel and the tab images come after the pages, and the comparison holds them to that
    // order.
    want.push_back(A(Act::PresetPanel));
    want.push_back(A(Act::TabImages));
    EXPECT_EQ(steps, want) << Describe(steps);
    // "R&D" takes no refresh even when present; the page low byte is always "all".
    EXPECT_EQ(RouteRefresh(T51(), 17, 5, 256, 256, 256, 256), want);
    // Step 0 is Title, so step 1 is the In page. High 3 and register 7 arrive unchanged beside the
    // low value 256.
    EXPECT_EQ(RouteRefresh(T53(), 18, 5, 5, 3, 256, 7)[1], U(P::In, 5, 3, 256, 7));

    // The first refresh concerns the one page named, with no Title before it. SPLM needs none and
    // returns an empty list.
    EXPECT_EQ(FirstRefresh(T53(), P::Out6), (std::vector<EditStep>{U(P::Out6, 256, 256, 256, 256)}));
    EXPECT_EQ(FirstRefresh(T51(), P::GeqB), (std::vector<EditStep>{A(Act::RefreshAll, P::GeqB)}));
    EXPECT_TRUE(FirstRefresh(T51(), P::Splm).empty());
}

TEST(TqEditRouting, PageEventsRelayTheirChangeToThePagesThatShowIt) {
    // Relayed changes leave node, high and register at 256 and narrow only page low: 0 after a
    // limiter level, 2 after a delay.
    auto outs = [](int count, int low) {
        std::vector<EditStep> s;
        for (int m = 0; m < count; ++m) s.push_back(U(OutputPage(m), 256, 256, low, 256));
        return s;
    };
    auto join = [](std::vector<EditStep> a, const std::vector<EditStep>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    EditStep bar = A(Act::PresetPanel);
    // The layout relay sends the panel a 0 here, whereas a refresh of everything leaves this
    // argument at its default.
    bar.args[2] = 0;
    struct Case {
        const EditTraits* t;
        EditEvent event;
        const char* tag;
        // Mostly a zero-based index. Outputs become page high 17 + n, so output index 2 gives 19
        // and delay index 3 gives 20. Channel names use the channel code instead: 133 gives 22,
        // while a plain 5 matches no output and only Names goes out. An index beyond the model's
        // channels yields no page step.
        int n;
        std::vector<EditStep> steps;
    } cases[] = {
        {&T51(), EditEvent::Level, "LEVEL", 0, {Tag(Act::FrameTag, "LEVEL")}},
        {&T51(), EditEvent::Level, "COMPBIG", 0, {}},
        {&T51(), EditEvent::Limiter, "OUTLEVEL", 0, join({Tag(Act::FrameTag, "LEVEL")}, outs(4, 0))},
        {&T53(), EditEvent::Limiter, "DELAY", 0, outs(6, 2)},
        {&T51(), EditEvent::Layout, "", 0, {A(Act::Title), A(Act::ControlFrame), bar}},
        {&T51(), EditEvent::Environment, "", 0,
         join({U(P::In, 256, 256, 256, 256), U(P::Out, 256, 256, 256, 256)}, outs(4, 2))},
        {&T51(), EditEvent::DynEq, "CHAINED_UPDATE", 1, {U(P::DeqB, 256, 256, 256, 256)}},
        {&T51(), EditEvent::DynEq, "CHAINED_UPDATE", 2, {}},
        {&T51(), EditEvent::DynEq, "FREQ", 0, {}},
        {&T51(), EditEvent::Ase, "SCENECHOOSE", 0, {A(Act::ControlFrame)}},
        {&T51(), EditEvent::Ase, "", 0, {A(Act::ControlFrame)}},
        {&T51(), EditEvent::Preset, "", 0, {A(Act::ControlFrame), A(Act::All)}},
        {&T53(), EditEvent::OutPage, "CHAINED_UPDATE", 5, {U(P::Out6, 256, 256, 256, 256)}},
        {&T51(), EditEvent::OutPage, "CHAINED_UPDATE", 5, {}},
        {&T51(), EditEvent::InEq, "CHAINED_UPDATE", 0, {U(P::PeqA, 256, 256, 256, 256)}},
        {&T51(), EditEvent::Geq, "CHAINED_UPDATE", 1, {A(Act::RefreshAll, P::GeqB)}},
        {&T51(), EditEvent::LittleOutput, "", 2, {Tag(Act::FrameTag, "LEVEL")}},
        {&T51(), EditEvent::LittleOutput, "OUTLEVEL", 2, {Tag(Act::FrameTag, "LEVEL"), U(P::Out, 256, 19, 0, 256)}},
        {&T51(), EditEvent::LittleOutput, "OUTLEVEL", 4, {Tag(Act::FrameTag, "LEVEL")}},
        {&T53(), EditEvent::Delay, "DELAY", 3, {U(P::Out, 256, 20, 2, 256)}},
        {&T51(), EditEvent::Delay, "DELAY", 5, {}},
        {&T51(), EditEvent::ChannelName, "INCHNAME", 1, {U(P::In, 256, 2, 1, 0)}},
        {&T51(), EditEvent::ChannelName, "INCHNAME", 2, {}},
        {&T53(), EditEvent::ChannelName, "OUTCHNAME", 133,
         {U(P::Out, 256, 22, 1, 0), A(Act::PageTitle, P::Out6), A(Act::Names, P::Global)}},
        {&T51(), EditEvent::ChannelName, "OUTCHNAME", 133, {A(Act::Names, P::Global)}},
        {&T51(), EditEvent::ChannelName, "OUTCHNAME", 5, {A(Act::Names, P::Global)}},
    };
    for (const Case& c : cases) {
        const auto got = RouteEvent(*c.t, c.event, c.tag, c.n);
        EXPECT_EQ(got, c.steps) << c.t->caption << " event " << int(c.event) << " " << c.tag << " " << c.n << ": "
                                << Describe(got);
    }
}

}  // namespace

// ---- pages

#include "processor/core/pagecore.h"

namespace {

TEST(TqPages, TheInputPageRefreshesItsEditorsByBlockOnBothInputsAndOnlyTheNamedLabel) {
    struct Case {
        int high, low;
        bool levels, comps, delays;
        // The label to redraw, counted from 1: 0 means none and 256 both. The three flags carry no
        // channel, so a block for input 1 refreshes the editors of both inputs.
        int names;
    } cases[] = {
        {1, 0, true, false, false, 0},   {2, 1, false, false, false, 2}, {3, 0, false, false, false, 0},
        {0, 0, false, false, false, 0},  {1, 3, false, false, false, 0}, {1, 6, false, true, false, 0},
        {1, 11, false, true, false, 0},  {2, 2, false, false, true, 0},  {257, 0, false, false, false, 0},
        {256, 7, true, true, true, 256},
    };
    for (const Case& c : cases) {
        const InRefresh r = InPageRefresh(c.high, c.low);
        EXPECT_EQ(r.levels, c.levels) << c.high << "/" << c.low;
        EXPECT_EQ(r.compressors, c.comps) << c.high << "/" << c.low;
        EXPECT_EQ(r.delays, c.delays) << c.high << "/" << c.low;
        EXPECT_EQ(r.names, c.names) << c.high << "/" << c.low;
    }
}

TEST(TqPages, TheOutputPageRefreshesOneColumnByBlockAndOnlyTheModelsOutputs) {
    struct Case {
        int outputs, id, high, low;
        // Zero-based columns, with -1 for none and 256 for all. The column is page high minus 17:
        // 21 is column 4, which exists with six outputs and is dropped with four. Another node's
        // id, 9 against 5, selects nothing.
        int strip, delay, names;
    } cases[] = {
        {4, 5, 19, 6, 2, -1, -1},   {4, 5, 19, 7, -1, -1, -1}, {4, 5, 21, 0, -1, -1, -1},
        {4, 5, 22, 2, -1, -1, -1},  {6, 5, 21, 0, 4, -1, -1},  {6, 5, 22, 2, -1, 5, -1},
        {6, 5, 17, 1, -1, -1, 0},   {6, 9, 17, 0, -1, -1, -1}, {6, 256, 17, 0, 0, -1, -1},
        {4, 5, 1, 0, -1, -1, -1},   {4, 5, 256, 3, 256, 256, 256},
    };
    for (const Case& c : cases) {
        const OutRefresh r = OutPageRefresh(c.outputs, 5, c.id, c.high, c.low);
        EXPECT_EQ(r.strip, c.strip) << c.outputs << " " << c.high << "/" << c.low;
        EXPECT_EQ(r.delay, c.delay) << c.outputs << " " << c.high << "/" << c.low;
        EXPECT_EQ(r.names, c.names) << c.outputs << " " << c.high << "/" << c.low;
        // Only a page high of 256 asks for a new layout; a single column never does.
        EXPECT_EQ(r.relayout, c.high == 256);
    }
}

TEST(TqPages, ChannelLabelsLoseTheTrailingBlanksOfTheWholeLabel) {
    EXPECT_EQ(InputLabel(0, "Choir       "), "A: Choir");
    // The trimming runs over prefix and name together, so an all-blank name also loses the blank
    // after the colon. Leading and inner blanks stay.
    EXPECT_EQ(InputLabel(1, "            "), "B:");
    EXPECT_EQ(InputLabel(1, " Lead  in   "), "B:  Lead  in");
    EXPECT_EQ(OutputLabel(2, "Fill  "), "3: Fill");
    // An index without an output gets no number but still keeps the colon and the name.
    EXPECT_EQ(OutputLabel(9, "x"), ": x");
}

}  // namespace
