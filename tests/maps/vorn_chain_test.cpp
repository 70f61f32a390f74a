// SPDX-License-Identifier: MIT
// The satellite channel builders against the transcribed dumps, and register writes against
// every parameter's address.
#include <gtest/gtest.h>
#include <set>
#include "maps/vorn_build.h"
#include "maps/vorn_walk.h"
#include "tests/maps/dump_util.h"

using namespace dumptest;

namespace {

// Builds single input and output channels with vorn_build and compares them, as text dumps from
// vorn_walk, with the recorded templates and with copies of themselves. CheckWrites collects the
// parameters of a channel, writes to one of them on a fresh copy and diffs the dumps;
// ExpectNoChange does the opposite for registers where no parameter starts. The remaining tests
// look at defaults outside their limits and at copies that must not share data. Dump lines start
// with the path root that is passed in, so both sides of a comparison need the same root.
const char* const kChainTemplates[8] = {"DeviceTemplate00", "DeviceTemplate00Adv", "DeviceTemplate01",
                               "DeviceTemplate01Adv", "DeviceTemplate02", "DeviceTemplate02Adv",
                               "DeviceTemplate03", "DeviceTemplate03Adv"};

// Holds the parameter by value, so the old value in an expected line is the one from before any
// write.
struct ParamInfo {
    std::string path;
    CBaseData p;
};

class ChainCollect : public vorn_walk::Visitor {
public:
    std::vector<ParamInfo> params;
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string& path, CBaseData& p) override { params.push_back({path, p}); }
    void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t*, int32_t, bool) override {}
    void Other(const std::string&, const std::string&) override {}
};

// Writes one changed value to each parameter's page and register and checks that the dump
// changes in that parameter's value and nowhere else. Parameters in `ignored` must not change.
template <class Ch>
void CheckWrites(const Ch& base, const std::string& root, const std::set<std::string>& ignored) {
    ChainCollect c;
    // Walk takes a non-const channel, hence the cast; this visitor only reads.
    vorn_walk::Walk(c, const_cast<Ch&>(base), root);
    const std::string before = vorn_walk::Dump(base, root);
    int checked = 0;
    for (const auto& pi : c.params) {
        if (pi.p.vscp.page == 0) continue;  // no device register (empty band slots, crossover own parameters)
        const int size = pi.p.vscp.size;
        int32_t nv = pi.p.value + 1;
        // A one-byte value wraps as it would on the wire: 255 becomes 0, not 256. Larger sizes
        // just take the next number.
        if (size == 1) nv &= 0xFF;
        // Each write gets its own copy, so the diff shows this write alone and not the sum of the
        // earlier ones.
        Ch copy(base);
        WriteEvent w(pi.p.vscp.page, pi.p.vscp.reg, size, nv);
        copy.ApplyWrite(&w.ev);
        const auto d = Diff(before, vorn_walk::Dump(copy, root));
        if (ignored.count(pi.path)) {
            // The message is evaluated only when the check fails, so d.front() is reached only if
            // d has an element.
            EXPECT_TRUE(d.empty()) << pi.path << " changed by its own write: " << d.front();
            continue;
        }
        const std::vector<std::string> want = {pi.path + " value " + std::to_string(pi.p.value) + " -> " +
                                               std::to_string(nv)};
        EXPECT_EQ(d, want) << "write of page " << pi.p.vscp.page << " register " << pi.p.vscp.reg;
        ++checked;
    }
    // Without this, a walk that found no parameter with a device page would pass without testing
    // anything.
    EXPECT_GT(checked, 0);
}

}  // namespace

TEST(SatelliteChain, InputChainEqualsEveryTranscribedTemplate) {
    const std::string built = vorn_walk::Dump(vorn_build::BuildInput(2), "in[0]");
    for (const char* name : kChainTemplates) {
        const std::string golden = Subtree(ReadGolden(name), "in[0]");
        ASSERT_FALSE(golden.empty()) << name;
        EXPECT_EQ(Diff(golden, built), std::vector<std::string>{}) << name;
    }
}

TEST(SatelliteChain, EveryInputParameterIsSetByAWriteToItsAddress) {
    // Nothing is ignored here: each input parameter off page 0 has to take its write.
    CheckWrites(vorn_build::BuildInput(2), "in[0]", {});
}

TEST(SatelliteChain, EveryOutputParameterIsSetByAWriteToItsAddress) {
    // The output's source is fixed by the model: its write is not taken.
    CheckWrites(vorn_build::BuildOutput(0, 0), "out[0]", {"out[0].routing.Routing"});
    // The ignored path must carry the same root as the walk, or the routing would be tested as an
    // ordinary parameter and fail.
    CheckWrites(vorn_build::BuildOutput(1, 0), "out[1]", {"out[1].routing.Routing"});
}

TEST(SatelliteChain, BuildingKeepsDefaultsOutsideTheirLimits) {
    const CVorninputch in = vorn_build::BuildInput(2);
    EXPECT_EQ(in.comp.limiter.value, 1);
    EXPECT_EQ(in.comp.limiter.global.max, 0);
    // Only matching a register record clamps: page 0x106 register 3, one byte, value 1.
    uint8_t rec[8] = {0x01, 0x06, 3, 1, 1, 0, 0, 0};
    // Matching rewrites the record, not the channel: byte 4, the value, goes from 1 to the maximum
    // 0 while the limiter keeps its 1.
    EXPECT_TRUE(in.comp.MatchRegister(rec));
    EXPECT_EQ(rec[4], 0);
    EXPECT_EQ(in.comp.limiter.value, 1);

    const CVornconfig cfg = vorn_build::BuildConfig();
    EXPECT_EQ(cfg.param[CVornconfig::kRelease].value, 10);
    EXPECT_EQ(cfg.param[CVornconfig::kRelease].global.max, 0);
    // The text is compared by length, seven letters and five padding spaces, so no terminator is
    // needed.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cfg.name.text), 12), "VIRTUAL     ");
}

TEST(SatelliteChain, ChannelCopiesShareNothingWithTheirSource) {
    const CVornoutputch o = vorn_build::BuildOutput(0, 0);
    const std::string before = vorn_walk::Dump(o, "out[0]");
    CVornoutputch c(o);
    c.xover.cells[0].frequency.value = 99;
    c.staticEq.bands[2].gain.global.max = 7;
    c.comp.meter.value0.value = 5;
    EXPECT_EQ(vorn_walk::Dump(o, "out[0]"), before);
    // One line for each of the three edits: a value in an array cell, a limit and a meter value.
    EXPECT_EQ(Diff(before, vorn_walk::Dump(c, "out[0]")).size(), 3u);
}

struct RegCase {
    int page;
    std::vector<int> regs;
};

void ExpectNoChange(const std::vector<RegCase>& cases) {
    const CVorninputch in = vorn_build::BuildInput(2);
    const std::string before = vorn_walk::Dump(in, "in[0]");
    for (const auto& c : cases)
        for (int reg : c.regs) {
            // A fresh copy per register keeps one stray change from showing up again under the
            // next register.
            CVorninputch copy(in);
            WriteEvent w(c.page, reg, 1, 77);
            copy.ApplyWrite(&w.ev);
            EXPECT_EQ(vorn_walk::Dump(copy, "in[0]"), before) << "page " << c.page << " register " << reg;
        }
}

// A write has to name the register where a parameter starts. One that lands on a later byte of a
// wider value must not alter part of it.
TEST(SatelliteChain, RegistersWithoutAParameterChangeNothing) {
    ExpectNoChange({
        {0x102, {1, 2, 3, 9, 10, 11}},  // inside the 4-byte delays
        {0x109, {10, 27, 44}},          // between a band's parameters and its meters
    });
}
