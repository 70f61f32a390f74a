// SPDX-License-Identifier: MIT
// The shared block walkers reach every parameter and text of a block once, under its own path,
// with the counts of the documented blocks.
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include "maps/tq_walk.h"
#include "maps/walk.h"
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/ganging.h"
#include "model/blocks/scene.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/tqconfig.h"

namespace {

// Runs the block walkers over default-built blocks with a visitor that tallies what it is handed,
// then compares the tallies with fixed numbers. Parameters, texts and other items are counted
// apart, while the addresses of parameters and texts and the paths of all calls go into sets, so a
// second arrival of either raises one shared repeat count. Nothing resets these tallies, so each
// walk needs a fresh visitor. A second test sets values in a schedule and searches its text dump
// for the exact lines.
class Count : public tmpl::Visitor {
public:
    std::set<const void*> members;
    std::set<std::string> paths;
    int params = 0, texts = 0, others = 0, repeats = 0;
    void Block(const std::string& path, CGlobalInfo&, CGraphInfo&, int32_t) override { Path(path); }
    void Param(const std::string& path, CBaseData& p) override {
        ++params;
        Member(&p);
        Path(path);
    }
    void Text(const std::string& path, CVscpInfo& v, CGlobalInfo&, uint8_t*, int32_t, bool) override {
        ++texts;
        Member(&v);
        Path(path);
    }
    void Other(const std::string& path, const std::string&) override {
        ++others;
        Path(path);
    }

private:
    // The second part of what insert returns is false when the entry was already there, so the
    // negation adds 1 for a repeat and 0 for a first arrival.
    void Member(const void* m) { repeats += !members.insert(m).second; }
    void Path(const std::string& p) { repeats += !paths.insert(p).second; }
};

TEST(SharedWalkers, EveryMemberOnceWithTheDocumentedCounts) {
    struct Case {
        const char* block;
        // The walks capture the blocks above by reference, so those blocks have to stay in scope
        // until the loop over the cases ends.
        std::function<void(tmpl::Visitor&)> walk;
        int params;
        int texts;
        int others;
    };
    CGeq28 geq;
    CDynamicEq deq;
    CStaticEq seq;
    CAse schedule;
    CRta rta;
    CGanging gang;
    CMute mute;
    CTqinputch in;
    CTqoutputch out;
    CTqconfig config;
    CTqprst presets;
    CTqUtility util;
    // Processor rows are sums of block rows: for the input 4 + 1 + 3 + 11 + 115 + 44 + 50 + 6 =
    // 234. A parameter added to one block therefore changes each processor row that contains it
    // too.
    const Case cases[] = {
        {"graphic equaliser", [&](tmpl::Visitor& v) { tmpl::Walk(v, geq, "geq"); }, 115, 0, 0},
        {"dynamic equaliser", [&](tmpl::Visitor& v) { tmpl::Walk(v, deq, "deq"); }, 50, 0, 0},
        {"static equaliser", [&](tmpl::Visitor& v) { tmpl::Walk(v, seq, "seq"); }, 2 + 7 * 6, 0, 0},
        // 7 + 4 programs of a name, number, active flag and 16 events of 7; 64 event numbers.
        {"schedule", [&](tmpl::Visitor& v) { tmpl::Walk(v, schedule, "util.ase"); }, 463, 4, 64},
        {"analyser", [&](tmpl::Visitor& v) { tmpl::Walk(v, rta, "util.rta"); }, 65, 0, 0},
        {"ganging", [&](tmpl::Visitor& v) { tmpl::Walk(v, gang, "gang.ref"); }, 10, 0, 0},
        {"mute", [&](tmpl::Visitor& v) { tmpl::Walk(v, mute, "util.mute1"); }, 9, 0, 0},
        // level 4, routing 1, meter 3, compressor 8 + 3, graphic 115, static 44, dynamic 50, delay 6
        {"processor input", [&](tmpl::Visitor& v) { tq_walk::Walk(v, in, "in[1]"); }, 234, 1, 0},
        // routing 1, delay 6, crossover 2 + 2 x 3, static 44, level 4, meter 3, compressor 7 + 3
        {"processor output", [&](tmpl::Visitor& v) { tq_walk::Walk(v, out, "out[5]"); }, 76, 1, 0},
        {"processor configuration", [&](tmpl::Visitor& v) { tq_walk::Walk(v, config, "config"); }, 21, 2, 0},
        {"processor presets", [&](tmpl::Visitor& v) { tq_walk::Walk(v, presets, "presets"); }, 0, 0, 81},
        // analyser 65, schedule 463 and 4 names, two mutes of 9, two gangings of 10
        {"processor utility", [&](tmpl::Visitor& v) { tq_walk::Walk(v, util, "util"); }, 566, 4, 64},
    };
    for (const Case& c : cases) {
        Count n;
        c.walk(n);
        EXPECT_EQ(n.params, c.params) << c.block;
        EXPECT_EQ(n.texts, c.texts) << c.block;
        EXPECT_EQ(n.others, c.others) << c.block;
        EXPECT_EQ(n.repeats, 0) << c.block << ": a member or path reached twice";
    }
}

TEST(SharedWalkers, SchedulePathsAndEventNumbers) {
    CAse schedule;
    schedule.scenes[3].entries[15].index = 15;
    schedule.scenes[3].entries[15].day.value = 6;
    const std::string d = tmpl::Dump(schedule, "util.ase");
    // The line breaks at both ends make the match cover a whole line, so a value such as 150 or a
    // longer path would not pass.
    EXPECT_NE(d.find("\nutil.ase.scene[3].entry[15].number value=15\n"), std::string::npos);
    EXPECT_NE(d.find("\nutil.ase.scene[3].entry[15].Day page="), std::string::npos);
    // This match runs across a line break: the Day line must end in 6 and the Hour line of the
    // same entry must come directly after it.
    EXPECT_NE(d.find(" value=6\nutil.ase.scene[3].entry[15].Hour "), std::string::npos);
    EXPECT_NE(d.find("\nutil.ase.scene[0].name page="), std::string::npos);
}

}  // namespace
