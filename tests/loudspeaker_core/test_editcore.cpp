// SPDX-License-Identifier: MIT
// The loudspeaker edit dialogs without windows: pages by options, the live-data writes as pages
// are shown and left, where a parameter refresh goes and what each page event refreshes.
#include <gtest/gtest.h>
#include <memory>
#include "loudspeaker/core/editcore.h"
#include "maps/nodefactory_rows.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

using namespace lscore;

namespace {

// The pointer is dereferenced unchecked, so only kinds with an edit dialog may be passed. Later
// tests compare the address of this result, which works because each kind has one traits object.
const EditTraits& Of(FrameKind kind) { return *EditTraitsOf(kind); }

// A count below pageCount gives the pages left after the options have cut the end. A larger count
// would read past the pages of the kind.
std::vector<std::string> Titles(const EditTraits& t, int count) {
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) titles.push_back(PageTitle(t.pages[i]));
    return titles;
}

// Both settings are filled in separately, so a test can set level 3 with the advanced mode off and
// see that the level is then ignored.
COptions Advanced(bool on, int level) {
    COptions o;
    o.advanced = on ? 1 : 0;
    o.advancedLevel = level;
    return o;
}

TEST(EditPages, EachDialogKeepsItsPagesInOrderAndTheOptionsCutFromTheEnd) {
    struct Case {
        FrameKind kind;
        std::vector<std::string> titles;
        // These are page counts for the advanced mode off, on with a level below 3, and on with
        // level 3.
        int off, onBelow3, level3;
    } cases[] = {
        {FrameKind::VornSat,
         {"In/Out", "PEQ", "DEQ", "Setup", "Global", "Out Low", "Out High", "Development R&D"}, 5, 7, 8},
        {FrameKind::MerixSat,
         {"In/Out", "PEQ", "Setup", "Global", "DEQ", "Out Low", "Out High", "Development R&D"}, 3, 7, 8},
        {FrameKind::VornSub, {"In/Out", "PEQ", "DEQ", "Setup", "Global", "Out Low", "Development R&D"}, 5, 6, 7},
        {FrameKind::MerixSub, {"In/Out", "PEQ", "Setup", "Global", "DEQ", "Out Low", "Development R&D"}, 3, 6, 7},
    };
    // A count says how many pages stay, counted from the front, so the page order decides what is
    // lost. With the mode off, VornSat keeps five pages up to Global, but MerixSat keeps three and
    // also loses Global and DEQ, which come later in its order.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const EditTraits& t = Of(c.kind);
        EXPECT_EQ(Titles(t, t.pageCount), c.titles);
        // Level 3 is tried here too: with the mode off it must not bring back any page.
        for (int level = 0; level <= 3; ++level) EXPECT_EQ(PagesByAccess(t, Advanced(false, level)), c.off) << level;
        for (int level = 0; level <= 2; ++level)
            EXPECT_EQ(PagesByAccess(t, Advanced(true, level)), c.onBelow3) << level;
        // Level 3 counts only with the advanced mode on.
        EXPECT_EQ(PagesByAccess(t, Advanced(true, 3)), c.level3);
    }
    EXPECT_EQ(Titles(Of(FrameKind::MerixSat), 3), (std::vector<std::string>{"In/Out", "PEQ", "Setup"}));
    EXPECT_EQ(EditTraitsOf(FrameKind::Tq51), nullptr);
}

TEST(EditPages, TypesOpenTheirDialogAndTypesWithoutDataNone) {
    struct Case {
        int type;
        // The expected value is the traits object itself, so two kinds with equal contents would
        // still be told apart.
        const EditTraits* traits;
    } cases[] = {
        {0, &Of(FrameKind::VornSat)},   {5, &Of(FrameKind::VornSat)},   {6, &Of(FrameKind::VornSub)},
        {9, &Of(FrameKind::VornSub)},   {32, &Of(FrameKind::MerixSat)}, {40, &Of(FrameKind::MerixSat)},
        {42, &Of(FrameKind::MerixSat)}, {33, &Of(FrameKind::MerixSub)}, {41, &Of(FrameKind::MerixSub)},
        {43, nullptr},                  {56, nullptr},                  {10, nullptr},
        {31, nullptr},                  {64, nullptr},                  {-1, nullptr},
    };
    // Types 10, 31, 64 and -1 check that a number next to or outside the known types gives null
    // and is not taken for a neighbour. Types 43 and 56 give null because they have no speaker
    // data to edit.
    for (const Case& c : cases) EXPECT_EQ(EditTraitsForType(c.type), c.traits) << c.type;
    EXPECT_STREQ(Of(FrameKind::MerixSat).caption, "Sat Edit");
    EXPECT_STREQ(Of(FrameKind::VornSub).caption, "Sub Edit");
}

// The nodes have id 3, which is why each expected write starts with that number.
class EditLiveData : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    // The rows have to be registered before a node is built. They are shared by the whole program,
    // so TearDown clears them for the next test.
    void SetUp() override { RegisterLoudspeakerNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }
    std::unique_ptr<CDeviceNode> Node(int type, bool boot = false) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 3);
        node->SetConnected(true);
        node->SetBootMode(boot);
        return node;
    }
    // A reference to the host's own log is returned, so clearing it through this call really
    // empties the recording.
    std::vector<std::string>& writes() { return host.comm.log.calls; }
    // Builds the text the fake records for one stream switch: register, then 1 for on or 0 for
    // off.
    static std::string W(int reg, int v) { return nodefakes::Fmt("WriteControlRegister 3 %d %d", reg, v); }
    // What the dialog does when it opens: page 1 shown, then page 0.
    static void Open(LiveData& live, const EditTraits& t) {
        // The first page is left before it was ever entered, so its streams are switched off at
        // the start whatever state the unit was in.
        live.Leaving(t.pages[0]);
        live.Entered(t.pages[1]);
        live.Leaving(t.pages[1]);
        live.Entered(t.pages[0]);
    }
};

TEST_F(EditLiveData, OpeningEndsWithTheInOutStreamsOnAndEachPageSwitchesItsOwn) {
    auto vorn = Node(3);
    LiveData vornLive(*vorn, Of(FrameKind::VornSat));
    Open(vornLive, Of(FrameKind::VornSat));
    // The PEQ page shown in between has no stream of its own, so nothing lies between switching
    // register 1 off and on again.
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(1, 1)}));

    writes().clear();
    auto merix = Node(33);
    LiveData live(*merix, Of(FrameKind::MerixSub));
    Open(live, Of(FrameKind::MerixSub));
    // On this kind the In/Out page uses two streams, registers 1 and 5, where VornSat uses
    // register 1 alone.
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(5, 0), W(1, 1), W(5, 1)}));

    struct Case {
        // The rows form one walk through the dialog: each starts on the page where the previous
        // one ended, and all use the same object. A new row in the middle has to keep that chain.
        Page from, to;
        std::vector<std::string> writes;
    } cases[] = {
        {Page::InOut, Page::Deq, {W(1, 0), W(5, 0), W(4, 1)}},
        {Page::Deq, Page::Setup, {W(4, 0), W(5, 1)}},
        {Page::Setup, Page::Global, {W(5, 0)}},
        {Page::Global, Page::OutLow, {}},
        {Page::OutLow, Page::Development, {}},
        {Page::Development, Page::InOut, {W(1, 1), W(5, 1)}},
    };
    for (const Case& c : cases) {
        writes().clear();
        // Leaving has to come before Entered because pages share registers. In/Out and Setup both
        // use register 5, so in the other order the page just left would switch off the stream
        // that the new page needs.
        live.Leaving(c.from);
        live.Entered(c.to);
        EXPECT_EQ(writes(), c.writes) << PageTitle(c.from) << " -> " << PageTitle(c.to);
    }
    writes().clear();
    live.AllOff();
    // All three registers are switched off without looking at their state. The walk ended on
    // In/Out, so register 4 was already off and is written all the same.
    EXPECT_EQ(writes(), (std::vector<std::string>{W(1, 0), W(4, 0), W(5, 0)}));
}

TEST_F(EditLiveData, BootModeWritesNothing) {
    // Type 32 normally has streams on both In/Out and Setup, so the empty log at the end comes
    // from boot mode and not from pages that write nothing.
    auto node = Node(32, true);
    LiveData live(*node, Of(FrameKind::MerixSat));
    Open(live, Of(FrameKind::MerixSat));
    live.Leaving(Page::InOut);
    live.Entered(Page::Setup);
    live.AllOff();
    // One check at the end is enough, since the log is never cleared in this test and would hold a
    // write from any of the calls above.
    EXPECT_TRUE(writes().empty());
}

// ---- refresh routing

Step U(Page p, int a, int b, int c, int d) { return UpdateOf(p, a, b, c, d); }
// Arguments and tag keep their defaults, which is what a step without a target carries. A routed
// step with a stray argument then differs from it.
Step A(Act act) { return Step{act}; }

// Used only in failure messages, to make a list of steps readable. The page title is printed even
// for steps that have no page of their own.
std::string Describe(const std::vector<Step>& steps) {
    std::string s;
    for (const Step& st : steps)
        s += nodefakes::Fmt("[%d %s %d,%d,%d,%d %s] ", int(st.act), PageTitle(st.page), st.args[0], st.args[1],
                            st.args[2], st.args[3], st.tag.ToStdString().c_str());
    return s;
}

TEST(EditRouting, ARefreshReachesOnlyTheShownPageThatShowsIt) {
    // A refresh for the dialog's own device always starts with the title, even when no page shows
    // the parameter.
    const Step title = A(Act::Title);
    struct Case {
        FrameKind kind;
        // A single parameter reaches a page only while that page is shown. Page 0, 1 with register
        // 34 updates Setup on VornSat but In/Out on MerixSat, so the target also depends on the
        // kind.
        Page shown;
        // The dialog belongs to device 3, and an id of 256 addresses every device. High numbers 17
        // and 18 lead to Out Low and Out High on a satellite. With 256 for both low and reg,
        // everything is refreshed, whichever page is shown and even if high names one channel.
        int id, high, low, reg;
        // The order counts. A refresh of everything runs through the pages in the order of the
        // kind's dialog, with the plot in the place of Global, and ends with the preset name.
        std::vector<Step> steps;
    } cases[] = {
        // Another device: not even the title.
        {FrameKind::VornSat, Page::InOut, 4, 1, 0, 1, {}},
        {FrameKind::VornSat, Page::Setup, 3, 0, 1, 34, {title, U(Page::Setup, 3, 0, 1, 34)}},
        {FrameKind::VornSat, Page::InOut, 3, 0, 1, 34, {title}},
        {FrameKind::MerixSat, Page::InOut, 3, 0, 1, 34, {title, U(Page::InOut, 3, 0, 1, 34)}},
        {FrameKind::MerixSub, Page::Setup, 256, 0, 1, 34, {title, U(Page::Setup, 256, 0, 1, 34)}},
        {FrameKind::VornSat, Page::InOut, 3, 1, 0, 1, {title, U(Page::InOut, 3, 1, 0, 1)}},
        {FrameKind::VornSat, Page::InOut, 3, 17, 6, 0, {title, U(Page::InOut, 3, 17, 6, 0)}},
        {FrameKind::VornSat, Page::Global, 3, 17, 3, 0, {title, A(Act::Plot)}},
        {FrameKind::VornSat, Page::Peq, 3, 1, 2, 0, {title}},
        {FrameKind::VornSat, Page::OutHigh, 3, 18, 7, 2, {title, U(Page::OutHigh, 3, 18, 7, 2)}},
        {FrameKind::VornSat, Page::OutLow, 3, 18, 7, 2, {title}},
        {FrameKind::VornSat, Page::Global, 3, 18, 7, 2, {title, A(Act::Plot)}},
        // A subwoofer's one output page takes the crossover of any channel.
        {FrameKind::VornSub, Page::OutLow, 3, 18, 7, 2, {title, U(Page::OutLow, 3, 18, 7, 2)}},
        {FrameKind::VornSat, Page::OutLow, 3, 17, 8, 5, {title, U(Page::OutLow, 3, 17, 8, 5)}},
        {FrameKind::VornSat, Page::Global, 3, 17, 8, 5, {title, A(Act::Plot)}},
        {FrameKind::VornSat, Page::Peq, 3, 1, 8, 5, {title, U(Page::Peq, 3, 1, 8, 5)}},
        {FrameKind::VornSat, Page::Peq, 3, 17, 8, 5, {title}},
        {FrameKind::VornSub, Page::OutHigh, 3, 18, 8, 5, {title}},
        {FrameKind::MerixSat, Page::Deq, 3, 1, 9, 4, {title, U(Page::Deq, 3, 1, 9, 4)}},
        {FrameKind::MerixSat, Page::InOut, 3, 1, 9, 4, {title}},
        {FrameKind::VornSat, Page::InOut, 3, 1, 12, 4, {title}},
        {FrameKind::VornSub, Page::Peq, 256, 256, 256, 256,
         {title, U(Page::InOut, 256, 256, 256, 256), U(Page::Peq, 256, 256, 256, 256),
          U(Page::Deq, 256, 256, 256, 256), U(Page::Setup, 256, 256, 256, 256), A(Act::Plot),
          U(Page::OutLow, 256, 256, 256, 256), U(Page::Development, 256, 256, 256, 256), A(Act::PresetName)}},
        {FrameKind::MerixSat, Page::Development, 3, 17, 256, 256,
         {title, U(Page::InOut, 3, 17, 256, 256), U(Page::Peq, 3, 17, 256, 256), U(Page::Setup, 3, 17, 256, 256),
          A(Act::Plot), U(Page::Deq, 3, 17, 256, 256), U(Page::OutLow, 3, 17, 256, 256),
          U(Page::OutHigh, 3, 17, 256, 256), U(Page::Development, 3, 17, 256, 256), A(Act::PresetName)}},
    };
    for (const Case& c : cases) {
        // The 3 is the id of the dialog's device, against which the id of each row is compared.
        const auto got = RouteRefresh(Of(c.kind), 3, c.shown, c.id, c.high, c.low, c.reg);
        EXPECT_EQ(got, c.steps) << int(c.kind) << " shown " << PageTitle(c.shown)
                                << nodefakes::Fmt(" (%d, %d, %d, %d): ", c.id, c.high, c.low, c.reg) << Describe(got);
    }
}

TEST(EditRouting, PageEventsRefreshThePagesThatShowTheChange) {
    Step frameTag{Act::FrameTag};
    // The tag is passed on unchanged. It is the same tag that the control panel takes as a mute
    // change for this kind: INLEVEL for VornSat and LEVEL for MerixSub.
    frameTag.tag = "INLEVEL";
    Step subTag{Act::FrameTag};
    subTag.tag = "LEVEL";
    // The step for the preset panel carries a 0 as its third argument, which is set here so that
    // the whole step can be compared.
    Step bar{Act::PresetPanel};
    bar.args[2] = 0;
    // The kind decides how many steps an event makes. An output level change on a satellite
    // updates In/Out for channels 17 and 18, on a subwoofer for 17 alone. Likewise the crossover
    // tag updates two output pages on a satellite and one on a subwoofer.
    struct Case {
        FrameKind kind;
        PageEvent event;
        // The tag can cancel an event: an unknown one, an empty one for the output level, or
        // INLEVEL on a subwoofer gives no steps at all.
        const char* tag;
        std::vector<Step> steps;
    } cases[] = {
        {FrameKind::VornSat, PageEvent::Level, "INLEVEL", {frameTag}},
        {FrameKind::MerixSub, PageEvent::Level, "LEVEL", {subTag}},
        {FrameKind::MerixSub, PageEvent::Level, "INLEVEL", {}},
        {FrameKind::MerixSat,
         PageEvent::Level,
         "OUTLEVEL",
         {U(Page::OutLow, 256, 256, 0, 256), U(Page::OutHigh, 256, 256, 0, 256)}},
        {FrameKind::VornSub, PageEvent::Level, "OUTLEVEL", {U(Page::OutLow, 256, 256, 0, 256)}},
        {FrameKind::VornSat,
         PageEvent::Level,
         "XOVER",
         {U(Page::OutLow, 256, 256, 256, 256), U(Page::OutHigh, 256, 256, 256, 256)}},
        {FrameKind::MerixSub, PageEvent::Level, "XOVER", {U(Page::OutLow, 256, 256, 256, 256)}},
        {FrameKind::VornSat, PageEvent::Level, "OTHER", {}},
        {FrameKind::VornSub, PageEvent::Layout, "", {A(Act::Title), A(Act::ControlFrame), bar}},
        {FrameKind::MerixSat, PageEvent::Environment, "", {U(Page::InOut, 256, 256, 256, 256)}},
        {FrameKind::VornSat, PageEvent::Preset, "", {A(Act::ControlFrame), A(Act::All)}},
        {FrameKind::MerixSub, PageEvent::Xover, "FREQ", {U(Page::InOut, 256, 17, 7, 256)}},
        {FrameKind::VornSat,
         PageEvent::OutputLevel,
         "OUTLEVEL",
         {U(Page::InOut, 256, 17, 0, 256), U(Page::InOut, 256, 18, 0, 256)}},
        {FrameKind::VornSub, PageEvent::OutputLevel, "OUTLEVEL", {U(Page::InOut, 256, 17, 0, 256)}},
        {FrameKind::VornSub, PageEvent::OutputLevel, "", {}},
    };
    for (const Case& c : cases) {
        // The steps are compared as a sequence, so the control frame has to come before the
        // refresh of everything after a preset change.
        const auto got = RouteEvent(Of(c.kind), c.event, c.tag);
        EXPECT_EQ(got, c.steps) << int(c.kind) << " event " << int(c.event) << " " << c.tag << ": " << Describe(got);
    }
}

}  // namespace

// A page built late takes its share of a refresh of everything, and nothing for another page.
TEST(EditRouting, APageBuiltLateTakesItsShareOfARefreshOfEverything) {
    // One satellite and one subwoofer are used because their page lists differ in length and
    // order.
    for (FrameKind kind : {FrameKind::VornSat, FrameKind::MerixSub}) {
        const EditTraits& t = Of(kind);
        for (int i = 0; i < t.pageCount; ++i) {
            const Page page = t.pages[i];
            const std::vector<Step> steps = FirstRefresh(t, page);
            // Exactly one step is expected: the title and the preset name belong to the dialog and
            // not to the page. The check stops the test before steps[0] is read from an empty
            // list.
            ASSERT_EQ(steps.size(), 1u) << PageTitle(page);
            // The Global page is drawn by the plot step and takes no update with arguments, so it
            // is the one exception.
            if (page == Page::Global)
                EXPECT_EQ(steps[0].act, Act::Plot);
            else
                EXPECT_EQ(steps[0], UpdateOf(page, 256, 256, 256, 256)) << PageTitle(page);
        }
        // No page means no share, so a caller may ask without checking first.
        EXPECT_TRUE(FirstRefresh(t, Page::None).empty());
    }
    EXPECT_TRUE(FirstRefresh(Of(FrameKind::VornSub), Page::OutHigh).empty()) << "a subwoofer has no such page";
}
