// SPDX-License-Identifier: MIT
// The Merix templates of types 33 to 42: whole dumps against the transcribed ones, the
// documented differences between templates as exact diffs, the choice of template per node,
// and what register writes, records and status words do to a fresh copy.
#include <gtest/gtest.h>
#include <memory>
#include "maps/merix_templates.h"
#include "maps/nodefactory_rows.h"
#include "maps/vorn_walk.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/maps/dump_util.h"
#include "tests/model/node/nodefakes.h"

using namespace dumptest;
using merix_templates::Template;

namespace {

using Lines_ = std::vector<std::string>;

std::string DumpOf(const CVornDeviceData& d) { return vorn_walk::Dump(d); }
Lines_ DiffOf(const CVornDeviceData& a, const CVornDeviceData& b) { return Diff(DumpOf(a), DumpOf(b)); }

// The diff lines of `d` under one of the roots.
Lines_ Under(const Lines_& d, const std::vector<std::string>& roots) {
    // Keeps the order of the diff. A line is added once for each root it starts with, so the roots
    // passed in must not be prefixes of one another.
    Lines_ r;
    for (const auto& l : d)
        for (const auto& root : roots)
            if (l.compare(0, root.size(), root) == 0) r.push_back(l);
    return r;
}

// A register record [page, register, size, value] as MatchRegister reads and rewrites it.
struct Record {
    // Starts at zero, so the bytes behind a short value are defined. Four bytes remain after the
    // header, which limits the size to 4.
    uint8_t b[8] = {};
    // Page and value are stored high byte first. Page 0x0106 becomes 01 06, and the value 99 with
    // size 4 becomes 00 00 00 63. A size of 0 writes no value bytes.
    Record(int page, int reg, int size, int32_t value) {
        b[0] = uint8_t(page >> 8), b[1] = uint8_t(page), b[2] = uint8_t(reg), b[3] = uint8_t(size);
        for (int i = 0; i < size; ++i) b[4 + i] = uint8_t(uint32_t(value) >> (8 * (size - 1 - i)));
    }
    // Reads the value back in the same byte order, without sign extension below four bytes: a
    // one-byte DC gives 220, not a negative number. The size must be the one the record was built
    // with.
    int32_t Value(int size) const {
        int32_t v = 0;
        for (int i = 0; i < size; ++i) v = v << 8 | b[4 + i];
        return v;
    }
};

}  // namespace

// The test parameter is a template index from 0 to kTemplates - 1.
class MerixTemplate : public ::testing::TestWithParam<int> {};

TEST_P(MerixTemplate, DumpEqualsTheTranscribedTables) {
    const int i = GetParam();
    const std::string golden = ReadGolden(merix_templates::TemplateName(i));
    // An empty golden text has nothing to compare with, so the test stops here instead of listing
    // the whole dump as differences.
    ASSERT_FALSE(golden.empty());
    const std::string dump = DumpOf(Template(i));
    // The diff comes first because its failure message names the lines concerned; the comparison
    // of the whole strings is stricter but harder to read.
    EXPECT_EQ(Diff(golden, dump), Lines_{});
    EXPECT_EQ(dump, golden);  // order of the lines too
}

TEST_P(MerixTemplate, DifferencesAllNameAParameter) {
    std::vector<std::string> problems;
    // Called for its problem list alone; the template it builds is dropped.
    merix_templates::Build(GetParam(), &problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The name generator labels each case with its template's name instead of a bare index. GoogleTest
// needs such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, MerixTemplate, ::testing::Range(0, merix_templates::kTemplates),
                         [](const auto& info) { return std::string(merix_templates::TemplateName(info.param)); });

// Type 33 takes the first two positions, base and Adv, so the index is not simply the type minus
// 33: type 34 is at 2 and type 42 at 10. A template added to the set needs its accessor here, as
// the loop runs to kTemplates.
TEST(MerixTemplates, AccessorsAreTheSharedMerixObjectsInOrder) {
    const CMerixDeviceData* const all[] = {&DeviceTemplate33(), &DeviceTemplate33Adv(), &DeviceTemplate34(),
                                           &DeviceTemplate35(), &DeviceTemplate36(),    &DeviceTemplate37(),
                                           &DeviceTemplate38(), &DeviceTemplate39(),    &DeviceTemplate40(),
                                           &DeviceTemplate41(), &DeviceTemplate42()};
    for (int i = 0; i < merix_templates::kTemplates; ++i) {
        EXPECT_EQ(all[i], &Template(i)) << i;
        EXPECT_TRUE(all[i]->IsKindOf(wxCLASSINFO(CMerixDeviceData))) << i;
    }
    EXPECT_TRUE(merix_templates::BuildProblems().empty());
}

TEST(MerixTemplates, TemplatesDifferOnlyAsDocumented) {
    const Lines_ hidden = {"in[0].comp.Atk show 1 -> 0", "in[0].comp.Rel show 1 -> 0", "in[0].comp.Ratio show 1 -> 0",
                           "in[0].comp.MaxThresh show 1 -> 0", "in[0].comp.Limiter show 1 -> 0"};
    Lines_ hiddenBoth = hidden;
    // Dropping the first five characters removes "in[0]", so "in[0].comp.Atk show 1 -> 0" becomes
    // the same line for in[1]. Type 41 hides the five controls on both inputs, type 40 on its
    // first alone.
    for (const auto& l : hidden) hiddenBoth.push_back("in[1]" + l.substr(5));
    // Holds references, so the comparison reads the shared templates themselves and not copies of
    // them.
    struct Case {
        const CMerixDeviceData& from;
        const CMerixDeviceData& to;
        Lines_ diff;
    };
    const Case cases[] = {
        {DeviceTemplate33(), DeviceTemplate33Adv(),
         {"in[0].deq.band[0].Atk value 7 -> 0", "in[0].deq.band[0].Rel value 7 -> 0",
          "in[1].deq.band[0].Atk value 7 -> 0", "in[1].deq.band[0].Rel value 7 -> 0"}},
        {DeviceTemplate33(), DeviceTemplate41(), hiddenBoth},
        {DeviceTemplate34(), DeviceTemplate40(), hidden},
    };
    for (const auto& c : cases) EXPECT_EQ(DiffOf(c.from, c.to), c.diff);
}

TEST(MerixTemplates, ConfigurationPresetPageAndPowerProtectionAgreeButForTypeFortyTwosNames) {
    const std::vector<std::string> roots = {"config", "preset.", "pwr"};
    // Starts at 1 because index 0 is type 33, the template the others are compared with.
    for (int i = 1; i < merix_templates::kTemplates; ++i) {
        Lines_ want;
        // Names appear in the dump at their full width of 12 characters, padded with spaces, so
        // the trailing blanks belong to the expected text.
        if (&Template(i) == &DeviceTemplate42())
            want = {"config.name text \"VIRTUAL     \" -> \"default     \"",
                    "preset.name text \"------------\" -> \"Single Unit \""};
        EXPECT_EQ(Under(DiffOf(DeviceTemplate33(), Template(i)), roots), want) << merix_templates::TemplateName(i);
    }
}

struct MerixNodes : ::testing::Test {
    nodefakes::FakeHost host;
    MerixNodes() { RegisterLoudspeakerNodeRows(); }
};

TEST_F(MerixNodes, EachTypeGetsItsTemplateAndTypeThirtyThreeItsTierAtCreation) {
    struct Case {
        int type;
        uint8_t advanced;
        int level;
        const CMerixDeviceData& want;
    };
    // Type 33 is the one type here whose template depends on the options: Adv when advanced is on
    // and the level is 2 or more. The other types are tried with various modes and levels and keep
    // their single template.
    const Case cases[] = {
        {33, 1, 2, DeviceTemplate33Adv()}, {33, 1, 3, DeviceTemplate33Adv()}, {33, 1, 1, DeviceTemplate33()},
        {33, 1, 0, DeviceTemplate33()},    {33, 0, 3, DeviceTemplate33()},    {34, 1, 3, DeviceTemplate34()},
        {35, 0, 0, DeviceTemplate35()},    {36, 1, 2, DeviceTemplate36()},    {37, 0, 0, DeviceTemplate37()},
        {38, 1, 3, DeviceTemplate38()},    {39, 0, 1, DeviceTemplate39()},    {40, 1, 2, DeviceTemplate40()},
        {41, 1, 3, DeviceTemplate41()},    {42, 0, 0, DeviceTemplate42()},    {42, 1, 3, DeviceTemplate42()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mode " << int(c.advanced) << " level " << c.level);
        // Taken before any node exists, so the check after the loop can show that creating nodes
        // and setting their type and id left the shared template untouched.
        const std::string before = DumpOf(c.want);
        host.options.advanced = c.advanced;
        host.options.advancedLevel = c.level;
        for (bool isVirtual : {false, true}) {
            CDeviceNode node(&host, isVirtual, c.type, 12);
            auto* data = dynamic_cast<CMerixDeviceData*>(node.GetData());
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->GetType(), c.type);  // register 24; the template keeps 0
            EXPECT_EQ(data->config.param[0].value, c.type);
            // The node's own flag and type over an exact copy.
            CVornDeviceData want(c.want);
            want.SetVirtual(isVirtual);
            want.SetType(c.type);
            want.SetId(12);
            EXPECT_EQ(DumpOf(*data), DumpOf(want));
            // A node keeps its data when the access level changes afterwards.
            host.options.advanced = 1 - c.advanced;
            // The dump is repeated with the advanced option flipped. For type 33 this would expose
            // data that still followed the options after creation.
            EXPECT_EQ(DumpOf(*data), DumpOf(want));
            // Puts the option back, because the second pass, for the virtual node, must be created
            // under the mode of this case.
            host.options.advanced = c.advanced;
        }
        EXPECT_EQ(DumpOf(c.want), before);
        EXPECT_EQ(c.want.config.param[0].value, 0);
    }
}

// Type 43 has no creator registered, so the factory returns null and the node exists without data.
// Code that takes a node's data has to allow for this.
TEST_F(MerixNodes, TypeFortyThreeHasNoDataAndNoPrintObject) {
    EXPECT_FALSE(NodeFactory::HasDataCreator(43));
    EXPECT_EQ(NodeFactory::CreateData(43, true), nullptr);
    CDeviceNode node(&host, true, 43, 5);
    EXPECT_EQ(node.GetData(), nullptr);
    EXPECT_EQ(node.GetPrint(), nullptr);
}

// Writes through the device data's write path and register records through its matching, on
// a fresh copy of a two-input and a one-input template.
TEST(MerixTemplates, WritesAndRecordsOnAFreshCopy) {
    struct Write {
        int page, reg, size;
        int32_t value;
        const char* changes;  // the one dump line that changes, or null
    };
    // The equaliser addresses follow from six registers a band: band 5 starts at 5 * 6 = 30 with
    // Type, and band 6 ends at 41 with Slope. Entries with null must leave the compared part of
    // the dump unchanged.
    const Write writes[] = {
        {0x0102, 0, 4, 57600, "in[0].delay.Dly value 0 -> 57600"},
        {0x0106, 3, 1, 1, "in[0].comp.Limiter value 0 -> 1"},
        {0x0103, 0, 1, 25, "in[0].vum.v1 value 0 -> 25"},
        {0x1102, 6, 1, 1, "out[0].delay.TUnit value 0 -> 1"},
        {0x0108, 42, 1, 3, "in[0].seq.own1 value 0 -> 3"},
        {0x0109, 51, 1, 3, "in[0].deq.own1 value 0 -> 3"},
        {0x0001, 45, 2, 70, "config.Preset value 0 -> 70"},
        {0x0102, 1, 1, 9, nullptr}, {0x0102, 2, 1, 9, nullptr}, {0x0102, 3, 1, 9, nullptr},
        {0x0102, 9, 1, 9, nullptr}, {0x0102, 10, 1, 9, nullptr}, {0x0102, 11, 1, 9, nullptr},
        // The static equaliser hands registers 30 to 41 to its unused slots 5 and 6, as the
        // equaliser block does in every family: the bands in use stay as they are.
        {0x0108, 30, 1, 9, "in[0].seq.band[5].Type value 0 -> 9"},
        {0x0108, 41, 1, 9, "in[0].seq.band[6].Slope value 0 -> 9"},
        {0x1101, 0, 1, 3, nullptr}, {0x0108, 44, 1, 9, nullptr}, {0x0109, 10, 1, 9, nullptr}, {0x0109, 27, 1, 9, nullptr},
        {0x0109, 44, 1, 9, nullptr}, {0x0109, 53, 1, 9, nullptr}, {0x1107, 6, 1, 9, nullptr},
    };
    for (const CMerixDeviceData* t : {&DeviceTemplate35(), &DeviceTemplate37()}) {
        const std::string before = DumpOf(*t);
        for (const Write& w : writes) {
            SCOPED_TRACE(testing::Message() << std::hex << w.page << std::dec << "/" << w.reg);
            // A new copy for each write, so that a diff shows the effect of that one write and not
            // what earlier entries left behind.
            CMerixDeviceData copy(*t);
            WriteEvent e(w.page, w.reg, w.size, w.value);
            copy.ApplyLinkedParameter(e.data, 1, nullptr);
            const Lines_ want = w.changes ? Lines_{w.changes} : Lines_{};
            // The second input of a two-input model shares the first's pages; which of the two a
            // write reaches is the device data's business, not the template's.
            EXPECT_EQ(Under(Diff(before, DumpOf(copy)), {"in[0]", "out", "config", "pwr", "preset"}), want);
        }
    }
    struct Match {
        int page, reg, size;
        int32_t value;
        bool matched;
        int32_t back;
    };
    // The last number is the value found in the record afterwards. Page 0x0106 register 4 keeps to
    // 45..220, so 30 comes back as 45 and 250 as 220. A record that is not matched, like the meter
    // on 0x0103, keeps its 25.
    const Match matches[] = {
        {0x0101, 0, 1, 3, true, 0},     {0x0106, 4, 1, 30, true, 45},  {0x0106, 4, 1, 250, true, 220},
        {0x0106, 3, 1, 1, true, 0},     {0x0106, 6, 1, 2, true, 0},    {0x0102, 7, 1, 4, true, 0},
        {0x0102, 8, 4, 99, true, 0},    {0x0103, 0, 1, 25, false, 25}, {0x1102, 4, 1, 9, true, 6},
        {0x1102, 6, 1, 5, true, 2},     {0x1101, 0, 1, 3, true, 0},    {0x1106, 4, 1, 30, true, 45},
        {0x1103, 0, 1, 25, false, 25},  {0x0003, 6, 1, 0, true, 1},    {0x0003, 4, 1, 0, true, 1},
        {0x0003, 0, 1, 200, true, 150}, {0x0001, 25, 1, 10, true, 0},
    };
    for (const CMerixDeviceData* t : {&DeviceTemplate33(), &DeviceTemplate34()}) {
        const std::string before = DumpOf(*t);
        for (const Match& m : matches) {
            SCOPED_TRACE(testing::Message() << std::hex << m.page << std::dec << "/" << m.reg);
            Record r(m.page, m.reg, m.size, m.value);
            EXPECT_EQ(t->MatchRegister(r.b, CVornDeviceData::kRecallPage), m.matched);
            // Read back for unmatched records too, which proves that a refused record is not
            // rewritten.
            EXPECT_EQ(r.Value(m.size), m.back);
        }
        // Matching corrects the record, not the device: after the whole series the template must
        // still give the dump it gave before.
        EXPECT_EQ(DumpOf(*t), before);
    }
}

TEST(MerixTemplates, GroupControllerRecallsOnlyFactoryAndUserLocations) {
    for (const CMerixDeviceData* t : {&DeviceTemplate36(), &DeviceTemplate42()})
        for (int n = 0; n < 32; ++n) {
            // On this page the location number goes into byte 3, where the other records carry
            // their size. The record is therefore built with size 0 and the byte set afterwards.
            // Locations 0 to 18 match, 19 to 31 are refused.
            Record r(0x2500, 0, 0, 0);
            r.b[3] = uint8_t(n);
            EXPECT_EQ(t->MatchRegister(r.b, CVornDeviceData::kRecallPage), n <= 18) << n;
        }
}

TEST(MerixTemplates, StatusWordAndPresetLabelOfAFreshCopy) {
    CMerixDeviceData copy(DeviceTemplate39());
    // One word feeds four separate readings. The temperature reading comes out as 2, so it takes
    // up more than a single bit of the word.
    const uint32_t status = 0x0321;
    copy.ApplyConfigStatus(&status, 1);
    EXPECT_EQ(copy.config.Value(CVornconfig::kSupply), 1);
    EXPECT_EQ(copy.config.Value(CVornconfig::kAmpTemperature), 2);
    EXPECT_EQ(copy.config.Value(CVornconfig::kOverload), 1);
    EXPECT_EQ(copy.config.Value(CVornconfig::kAvgProtection), 1);
    for (int i = 0; i < merix_templates::kTemplates; ++i) {
        CMerixDeviceData d(Template(i));
        // The label shows the preset name without its padding: the dump holds "Single Unit " with
        // a trailing blank, and the label ends at the "t". The twelve dashes of the other
        // templates fill the whole width.
        const std::string name = &Template(i) == &DeviceTemplate42() ? "Single Unit" : std::string(12, '-');
        EXPECT_EQ(d.GetPresetStatusText(), " 1-F -" + name) << i;
        d.SetPresetState(1);  // a preset parameter edited
        // The edited state changes a single character, the blank after the F, which becomes an
        // asterisk.
        EXPECT_EQ(d.GetPresetStatusText(), " 1-F*-" + name) << i;
    }
}
