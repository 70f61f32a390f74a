// SPDX-License-Identifier: MIT
// The processor input channels of both type-65 tiers against their transcription, the tier
// difference, the register map of each block and the override layer on every field.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "maps/overrides.h"
#include "maps/registry.h"
#include "maps/tq_inputs.h"
#include "maps/tq_templates.h"
#include "model/blocks/bands.h"
#include "tests/maps/dump_util.h"

using namespace dumptest;

namespace {

const char* const kInputTemplates[2] = {"DeviceTemplate65", "DeviceTemplate65Adv"};

std::string InputLines(const std::string& dump) { return Subtree(dump, "in[0]") + Subtree(dump, "in[1]"); }

struct ParamAt {
    std::string path;
    CBaseData* p;
};

class InputCollect : public tmpl::Visitor {
public:
    std::vector<ParamAt> params;
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string& path, CBaseData& p) override { params.push_back({path, &p}); }
    void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t*, int32_t, bool) override {}
    void Other(const std::string&, const std::string&) override {}
};

std::string DumpInput(const CTqinputch& in, const std::string& path) {
    tmpl::Dumper d;
    tq_walk::Walk(d, const_cast<CTqinputch&>(in), path);
    return d.out;
}

class TqInputs : public ::testing::TestWithParam<int> {};

TEST_P(TqInputs, InputLinesEqualTheTranscription) {
    const tmpl::TemplateEntry* e = tmpl::FindTemplate(kInputTemplates[GetParam()]);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->family, "tq");
    EXPECT_EQ(e->deviceType, 65);
    EXPECT_EQ(e->tier, GetParam());
    const auto golden = Lines(InputLines(ReadGolden(kInputTemplates[GetParam()])));
    const auto built = Lines(InputLines(tmpl::Dump(*e)));
    ASSERT_EQ(golden.size(), 2 * 289u) << "two inputs of 289 lines each in the transcription";
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(built[i], golden[i]) << "line " << i + 1;
}

// Every parameter with an address of its own is set by a write to it through the channel; a parameter sharing its
// address (the graphic-equaliser band type, frequency and active flag on register 0) is not.
TEST_P(TqInputs, EveryParameterWithItsOwnAddressIsSetByAWriteToIt) {
    const CTqDeviceData& t = tq_templates::Get(GetParam());
    for (int ch = 0; ch < 2; ++ch) {
        const std::string root = "in[" + std::to_string(ch) + "]";
        InputCollect c;
        tq_walk::Walk(c, const_cast<CTqinputch&>(t.inputs[ch]), root);
        std::map<std::pair<int, int>, int> owners;
        for (const auto& pa : c.params) ++owners[{pa.p->vscp.page, pa.p->vscp.reg}];
        const std::string before = DumpInput(t.inputs[ch], root);
        int checked = 0;
        for (const auto& pa : c.params) {
            const CBaseData& p = *pa.p;
            if (owners[{p.vscp.page, p.vscp.reg}] != 1 || p.vscp.page == 0) continue;
            const int32_t nv = (p.value + 1) & 0xFF;
            CTqinputch copy(t.inputs[ch]);
            WriteEvent w(p.vscp.page, p.vscp.reg, p.vscp.size, nv);
            copy.ApplyWrite(&w.ev);
            const std::vector<std::string> want = {pa.path + " value " + std::to_string(p.value) + " -> " +
                                                   std::to_string(nv)};
            EXPECT_EQ(Diff(before, DumpInput(copy, root)), want);
            ++checked;
        }
        // All but the 84 band parameters on the geq's register 0 and the block type itself.
        EXPECT_EQ(checked, 234 - 85 - 2 * 6) << "the default bands 6 and 7 have no address";
    }
}

INSTANTIATE_TEST_SUITE_P(BothTiers, TqInputs, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(kInputTemplates[info.param]); });

TEST(TqTemplates, TiersDifferInExactlyThreeMeterValues) {
    EXPECT_TRUE(tq_templates::BuildProblems().empty());
    const auto d = Diff(tmpl::Dump(*tmpl::FindTemplate(kInputTemplates[0])), tmpl::Dump(*tmpl::FindTemplate(kInputTemplates[1])));
    EXPECT_EQ(d, (std::vector<std::string>{"in[0].deq.band[2].vumB.v1 value 1 -> 0",
                                           "in[0].deq.band[2].vumB.v2 value 0 -> 1",
                                           "in[1].deq.band[1].vumB.v2 value 0 -> 1"}));
}

// Registers that hold no parameter change nothing: compressor 6, the three inside the delay,
// the static equaliser's 44, the dynamic equaliser's 10, 27, 44 and 53, the graphic equaliser
// above 30. (The static equaliser's 30..41 reach its empty band slots by the block's own map.)
TEST(TqTemplates, WritesToRegistersWithoutAParameterChangeNothing) {
    const CTqinputch& in = tq_templates::Get(0).inputs[1];
    const std::string before = DumpInput(in, "in[1]");
    const std::vector<std::pair<int, int>> empty = {{0x20B, 6},  {0x202, 1},  {0x202, 2},  {0x202, 3},
                                                    {0x208, 44}, {0x208, 60},
                                                    {0x209, 10}, {0x209, 27}, {0x209, 44}, {0x209, 53},
                                                    {0x20A, 31}, {0x200, 4},  {0x203, 3}};
    for (const auto& [page, reg] : empty) {
        CTqinputch copy(in);
        WriteEvent w(page, reg, 1, 99);
        copy.ApplyWrite(&w.ev);
        EXPECT_EQ(DumpInput(copy, "in[1]"), before) << "page " << page << " register " << reg;
    }
}

// A record for register 0 of the graphic equaliser meets the block type first (limits 0..2),
// never a band frequency (2..29) or active flag (0..1).
TEST(TqTemplates, GraphicEqualiserRegisterZeroReachesTheBlockType) {
    for (int ch = 0; ch < 2; ++ch) {
        const CGeq28& geq = tq_templates::Get(0).inputs[ch].geq;
        for (const auto& [sent, kept] : std::vector<std::pair<int, int>>{{30, 2}, {1, 1}, {0, 0}}) {
            uint8_t record[8] = {uint8_t(ch + 1), 0x0A, 0, 1, uint8_t(sent)};
            EXPECT_TRUE(geq.MatchRegister(record));
            EXPECT_EQ(record[4], kept) << "sent " << sent;
        }
        uint8_t gain[8] = {uint8_t(ch + 1), 0x0A, 30, 1, 200};  // band 27's gain, limits 16..136
        EXPECT_TRUE(geq.MatchRegister(gain));
        EXPECT_EQ(gain[4], 136);
    }
}

// Each parameter once, no member reached twice; the block counts of the tables.
TEST(TqTemplates, WalkerReachesEveryParameterOnce) {
    InputCollect c;
    CTqDeviceData& t = const_cast<CTqDeviceData&>(tq_templates::Get(1));
    for (int ch = 0; ch < 2; ++ch) tq_walk::Walk(c, t.inputs[ch], "in[" + std::to_string(ch) + "]");
    std::set<const CBaseData*> seen;
    std::map<std::string, int> perBlock;
    for (const auto& pa : c.params) {
        EXPECT_TRUE(seen.insert(pa.p).second) << pa.path;
        const std::string block = pa.path.substr(0, pa.path.find('.', 6));
        ++perBlock[block];
    }
    EXPECT_EQ(c.params.size(), 2 * 234u);
    for (const char* in : {"in[0]", "in[1]"}) {
        const std::string p = in;
        EXPECT_EQ(perBlock[p + ".geq"], 115);
        EXPECT_EQ(perBlock[p + ".deq"], 50);
        EXPECT_EQ(perBlock[p + ".seq"], 2 + 7 * 6);
        EXPECT_EQ(perBlock[p + ".comp"], 11);
    }
}

// Values outside their limits survive copying: the fixed gain, limiter and bypass flags and
// every second meter value keep their values with limits 0..0.
TEST(TqTemplates, CopiesKeepValuesOutsideTheirLimits) {
    const CTqinputch& in = tq_templates::Get(0).inputs[0];
    const CTqinputch copy(in);
    EXPECT_EQ(DumpInput(copy, "in[0]"), DumpInput(in, "in[0]"));
    EXPECT_EQ(copy.level.gain.value, 150);
    EXPECT_EQ(copy.comp.limit.value, 1);
    EXPECT_EQ(copy.comp.on.value, 1);
    EXPECT_EQ(copy.comp.meter.value1.value, 1);
    EXPECT_EQ(copy.level.gain.global.max, 0);
}

// The override layer reaches every field of a parameter, a text and a block; a row naming no
// member, or a field the member lacks, changes nothing and is reported.
TEST(Overrides, EveryFieldOfParametersTextsAndBlocks) {
    using tmpl::Field;
    struct Case {
        const char* path;
        Field field;
        int32_t value;
        const char* diff;  // null: a reported problem and no change
    };
    const Case cases[] = {
        {"in[1].delay.Dly", Field::Page, 5, "in[1].delay.Dly page 0x0202 -> 0x0005"},
        {"in[1].delay.Dly", Field::Register, 9, "in[1].delay.Dly reg 0 -> 9"},
        {"in[1].delay.Dly", Field::Size, 2, "in[1].delay.Dly size 4 -> 2"},
        {"in[1].level.Gain", Field::Show, 0, "in[1].level.Gain show 1 -> 0"},
        {"in[1].level.Gain", Field::Edit, 1, "in[1].level.Gain edit 0 -> 1"},
        {"in[1].level.Mute", Field::Level, 3, "in[1].level.Mute level 1 -> 3"},
        {"in[1].comp.Thresh", Field::Min, 0, "in[1].comp.Thresh min 45 -> 0"},
        {"in[1].comp.Thresh", Field::Max, 200, "in[1].comp.Thresh max 220 -> 200"},
        {"in[1].comp.Atk", Field::Spare, 100, "in[1].comp.Atk spare 0 -> 100"},
        {"in[1].geq.band[27].Gain", Field::Value, 90, "in[1].geq.band[27].Gain value 76 -> 90"},
        {"in[1].name", Field::Level, 3, "in[1].name level 2 -> 3"},
        {"in[1].name", Field::Register, 4, "in[1].name reg 0 -> 4"},
        {"in[1].seq", Field::Level, 3, "in[1].seq level 2 -> 3"},
        {"in[1].seq", Field::Show, 0, "in[1].seq show 1 -> 0"},
        {"in[1].deq.band[2]", Field::Stage, 7, "in[1].deq.band[2] graph 0,1,5,2 -> 0,1,7,2"},
        {"in[1].deq.band[2].vumA", Field::Channel, 3, "in[1].deq.band[2].vumA graph 0,1,5,0 -> 0,3,5,0"},
        {"in[1].geq.band[4]", Field::Band, 9, "in[1].geq.band[4] graph 0,1,4,4 -> 0,1,4,9"},
        {"in[1].nothing", Field::Value, 1, nullptr},
        {"in[1].seq", Field::Value, 1, nullptr},
        {"in[1].seq", Field::Page, 1, nullptr},
        {"in[1].level.Gain", Field::Stage, 1, nullptr},
        {"in[1].name", Field::Value, 1, nullptr},
    };
    const CTqinputch base = tq_inputs::Build(1);
    const std::string before = DumpInput(base, "in[1]");
    for (const Case& c : cases) {
        CTqinputch in(base);
        const tmpl::OverrideRow row{c.path, c.field, c.value};
        std::vector<std::string> problems;
        tmpl::ApplyOverrides([&in](tmpl::Visitor& v) { tq_walk::Walk(v, in, "in[1]"); }, "T", &row, 1, &problems);
        const auto d = Diff(before, DumpInput(in, "in[1]"));
        if (c.diff) {
            EXPECT_TRUE(problems.empty()) << c.path;
            EXPECT_EQ(d, std::vector<std::string>{c.diff});
        } else {
            EXPECT_EQ(problems.size(), 1u) << c.path;
            EXPECT_TRUE(d.empty()) << c.path;
        }
    }
}

// A template starts from its parent's differences: the advanced tier's three rows undo the
// normal tier's exceptions, not the tables' defaults.
TEST(Overrides, ChildTemplatesApplyTheirParentsRowsFirst) {
    const tmpl::OverrideRow parent[] = {{"in[0].level.Level", tmpl::Field::Value, 10},
                                        {"in[0].level.Pol", tmpl::Field::Value, 1}};
    const tmpl::OverrideRow child[] = {{"in[0].level.Level", tmpl::Field::Value, 20}};
    const tmpl::TemplateRow rows[2] = {{"P", -1, 65, 0, parent, 2}, {"C", 0, 65, 1, child, 1}};
    CTqinputch in = tq_inputs::Build(0);
    tmpl::ApplyTemplate([&in](tmpl::Visitor& v) { tq_walk::Walk(v, in, "in[0]"); }, rows, 1, nullptr);
    EXPECT_EQ(in.level.level.value, 20);
    EXPECT_EQ(in.level.pol.value, 1);
}

}  // namespace
