// SPDX-License-Identifier: MIT
// The eight satellite templates: whole dumps against the transcribed ones, the documented
// differences between templates as exact diffs, the choice of template per node, fresh copies
// and register writes to every parameter.
#include <gtest/gtest.h>
#include <set>
#include <wx/mstream.h>
#include "maps/vorn_satellite.h"
#include "maps/vorn_walk.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/nodefactory.h"
#include "tests/maps/dump_util.h"

using namespace dumptest;
using vorn_satellite::Template;

namespace {

using Lines_ = std::vector<std::string>;

// Checks complete satellite device data by turning it into text, one line per record, and
// comparing the texts. The parameterised tests run over the templates by index, and the others
// cover the differences between templates, the choice by type and options, the factory, copies,
// saving and loading, register writes and clamping. The templates are shared objects, so tests
// that change something do it on a copy, and several dump the template again afterwards to show
// that it stayed as it was. The factory can create data only after the creators have been
// registered.
std::string DumpOf(const CVornDeviceData& d) { return vorn_walk::Dump(d); }

// The order of the arguments matters: a supplies the left side of "old -> new" and b the right
// side.
Lines_ DiffOf(const CVornDeviceData& a, const CVornDeviceData& b) { return Diff(DumpOf(a), DumpOf(b)); }

// Diff lines outside the outputs.
Lines_ OutsideOutputs(const Lines_& d) {
    Lines_ r;
    // Keeps the order of the remaining lines, so the result can be compared with an ordered list.
    for (const auto& l : d)
        if (l.compare(0, 4, "out[") != 0) r.push_back(l);
    return r;
}

}  // namespace

class SatelliteTemplate : public ::testing::TestWithParam<int> {};

TEST_P(SatelliteTemplate, DumpEqualsTheTranscribedTables) {
    const int i = GetParam();
    const std::string golden = ReadGolden(vorn_satellite::TemplateName(i));
    ASSERT_FALSE(golden.empty());
    const std::string dump = DumpOf(Template(i));
    // The diff comes first because it names the fields that differ, while the string comparison
    // below can only show two whole dumps.
    EXPECT_EQ(Diff(golden, dump), Lines_{});
    EXPECT_EQ(dump, golden);  // order of the lines too
}

TEST_P(SatelliteTemplate, DifferencesAllNameAParameter) {
    std::vector<std::string> problems;
    // The built data is dropped; the call is made for the list of problems it fills.
    vorn_satellite::Build(GetParam(), &problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Range leaves out its end value, so the indexes run from 0 to kTemplates - 1. The template name
// becomes the test's suffix, which gtest requires to be unique.
INSTANTIATE_TEST_SUITE_P(All, SatelliteTemplate, ::testing::Range(0, vorn_satellite::kTemplates),
                         [](const auto& info) { return std::string(vorn_satellite::TemplateName(info.param)); });

TEST(SatelliteTemplates, AccessorsAreTheSharedObjectsInOrder) {
    // Normal and advanced alternate, so for types 0 to 3 the index is twice the type plus one for
    // advanced: DeviceTemplate02Adv is 2 * 2 + 1 = 5.
    const CVornDeviceData* const all[8] = {&DeviceTemplate00(), &DeviceTemplate00Adv(), &DeviceTemplate01(),
                                           &DeviceTemplate01Adv(), &DeviceTemplate02(), &DeviceTemplate02Adv(),
                                           &DeviceTemplate03(), &DeviceTemplate03Adv()};
    // Addresses are compared, not contents: an accessor that returned an equal copy would fail.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(all[i], &Template(i)) << i;
    EXPECT_EQ(vorn_satellite::TemplateIndex("DeviceTemplate02Adv"), 5);
    // An unknown name gives -1, which callers must test before using it as an index.
    EXPECT_EQ(vorn_satellite::TemplateIndex("DeviceTemplate99"), -1);
    EXPECT_TRUE(vorn_satellite::BuildProblems().empty());
}

TEST(SatelliteTemplates, AdvancedDiffersFromNormalOnlyAsDocumented) {
    struct Case {
        const CVornDeviceData& normal;
        const CVornDeviceData& adv;
        Lines_ diff;
    };
    // The changes are not the same for every pair: 03 also changes a crossover value, 07 changes
    // only a gain, and 32 expects an empty list, so its two tiers must be identical.
    const Case cases[] = {
        {DeviceTemplate00(), DeviceTemplate00Adv(), {"out[0].xover.cell[0].Freq max 67 -> 220"}},
        {DeviceTemplate01(), DeviceTemplate01Adv(), {"out[0].xover.cell[0].Freq max 67 -> 220"}},
        {DeviceTemplate02(), DeviceTemplate02Adv(), {"out[0].xover.cell[0].Freq max 67 -> 220"}},
        {DeviceTemplate03(), DeviceTemplate03Adv(),
         {"out[0].xover.own2 value 0 -> 1", "out[0].xover.cell[0].Freq min 33 -> 0",
          "out[0].xover.cell[0].Freq max 67 -> 220"}},
        {DeviceTemplate04(), DeviceTemplate04Adv(),
         {"out[0].xover.cell[0].Freq min 18 -> 0", "out[0].xover.cell[0].Freq max 67 -> 220"}},
        {DeviceTemplate07(), DeviceTemplate07Adv(), {"out[0].level.Gain value 150 -> 0"}},
        {DeviceTemplate08(), DeviceTemplate08Adv(),
         {"out[0].xover.cell[1].Freq min 29 -> 0", "out[0].xover.cell[1].Freq max 80 -> 220"}},
        {DeviceTemplate09(), DeviceTemplate09Adv(),
         {"out[0].xover.cell[1].Freq min 29 -> 0", "out[0].xover.cell[1].Freq max 85 -> 220"}},
        {DeviceTemplate32(), DeviceTemplate32Adv(), {}},
    };
    // The whole list is compared, so an additional difference fails just as a missing one does.
    for (const auto& c : cases) EXPECT_EQ(DiffOf(c.normal, c.adv), c.diff);
}

TEST(SatelliteTemplates, ModelsDifferOnlyInOutputsAndPowerBypass) {
    // Input chain, configuration, presets and power protection agree, except the bypass of VORN-P05.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(OutsideOutputs(DiffOf(Template(0), Template(i))), Lines_{}) << i;
    // The values read 1 -> 0 because the 03 templates are the second argument of the diff.
    const Lines_ byp = {"pwr.Byp[0] value 1 -> 0", "pwr.Byp[1] value 1 -> 0"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(OutsideOutputs(DiffOf(Template(i), DeviceTemplate03())), byp) << i;
        EXPECT_EQ(OutsideOutputs(DiffOf(Template(i), DeviceTemplate03Adv())), byp) << i;
    }
}

TEST(SatelliteTemplates, VornP01AgainstVornP02) {
    // Each changed field has its own line, in dump order. The first crossover frequency takes two,
    // since its minimum and its value both go from 33 to 27; its maximum is not listed and must
    // therefore be equal in both models.
    const Lines_ want = {
        "out[0].xover.cell[0].Freq min 33 -> 27",
        "out[0].xover.cell[0].Freq value 33 -> 27",
        "out[0].xover.cell[1].Type value 10 -> 7",
        "out[0].xover.cell[1].Freq value 140 -> 131",
        "out[0].seq.band[0].Freq value 39 -> 40",
        "out[0].seq.band[0].Band value 14 -> 12",
        "out[0].seq.band[0].Gain value 86 -> 89",
        "out[0].seq.band[1].Freq value 68 -> 92",
        "out[0].seq.band[1].Band value 13 -> 33",
        "out[0].seq.band[1].Flat value 0 -> 1",
        "out[0].seq.band[2].Freq value 120 -> 114",
        "out[0].seq.band[2].Band value 19 -> 18",
        "out[0].seq.band[2].Gain value 76 -> 66",
        "out[0].seq.band[2].Flat value 1 -> 0",
        "out[0].seq.band[4].Flat value 0 -> 1",
        "out[1].delay.Dly value 10 -> 0",
        "out[1].xover.cell[0].Freq value 144 -> 132",
        "out[1].seq.band[0].Type value 0 -> 3",
        "out[1].seq.band[0].Freq value 161 -> 162",
        "out[1].seq.band[0].Band value 21 -> 52",
        "out[1].seq.band[0].Gain value 46 -> 16",
        "out[1].seq.band[0].Slope value 0 -> 12",
        "out[1].seq.band[1].Freq value 193 -> 204",
        "out[1].seq.band[1].Band value 21 -> 27",
        "out[1].seq.band[1].Gain value 91 -> 86",
        "out[1].seq.band[2].Freq value 173 -> 179",
        "out[1].seq.band[2].Band value 14 -> 27",
        "out[1].seq.band[2].Gain value 66 -> 81",
        "out[1].seq.band[3].Type value 10 -> 0",
        "out[1].seq.band[3].Freq value 160 -> 120",
        "out[1].seq.band[3].Band value 52 -> 19",
        "out[1].seq.band[3].Flat value 0 -> 1",
        "out[1].seq.band[4].Freq value 120 -> 162",
        "out[1].seq.band[4].Gain value 76 -> 61",
        "out[1].level.Pol value 1 -> 0",
        "out[1].comp.MaxThresh value 90 -> 100",
    };
    EXPECT_EQ(DiffOf(DeviceTemplate00(), DeviceTemplate01()), want);
}

TEST(SatelliteTemplates, NodeGetsTheTemplateOfItsTypeAndTier) {
    struct Case {
        int type;
        uint8_t advanced;
        int level;
        const CVornDeviceData& want;
    };
    // The advanced template needs both the advanced flag and a level of at least 2: {2, 1, 1} and
    // {2, 0, 3} both give the normal one. Types 4 and 5 share one pair and 6 and 7 another, while
    // 10, 17 and -1 fall back to the pair of type 0.
    const Case cases[] = {
        {2, 1, 3, DeviceTemplate02Adv()}, {2, 1, 2, DeviceTemplate02Adv()}, {2, 1, 1, DeviceTemplate02()},
        {2, 1, 0, DeviceTemplate02()},    {2, 0, 3, DeviceTemplate02()},    {0, 1, 2, DeviceTemplate00Adv()},
        {1, 0, 0, DeviceTemplate01()},    {3, 1, 3, DeviceTemplate03Adv()}, {3, 0, 2, DeviceTemplate03()},
        {17, 0, 0, DeviceTemplate00()},   {17, 1, 3, DeviceTemplate00Adv()}, {-1, 1, 1, DeviceTemplate00()},
        {4, 1, 2, DeviceTemplate04Adv()},  {5, 1, 3, DeviceTemplate04Adv()}, {5, 0, 3, DeviceTemplate04()},
        {6, 1, 2, DeviceTemplate07Adv()},  {6, 1, 1, DeviceTemplate07()},    {7, 0, 2, DeviceTemplate07()},
        {10, 1, 2, DeviceTemplate00Adv()},
    };
    for (const auto& c : cases) {
        COptions o;
        // Both options are set for each case, so a result never depends on the defaults of
        // COptions.
        o.advanced = c.advanced;
        o.advancedLevel = c.level;
        // Comparing addresses shows that the choice returns the shared template itself; making a
        // copy is left to the caller.
        EXPECT_EQ(&vorn_satellite::ForDevice(c.type, o), &c.want)
            << "type " << c.type << " mode " << int(c.advanced) << " level " << c.level;
    }
}

TEST(SatelliteTemplates, FactoryCreatesCopiesThroughTheRegisteredCreators) {
    // Has to come before CreateData, which finds the creators through this registration.
    vorn_satellite::RegisterNodeData();
    // The caller owns the created data, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<CDeviceData> d(NodeFactory::CreateData(2, true));
    auto* v = dynamic_cast<CVornDeviceData*>(d.get());
    ASSERT_NE(v, nullptr);
    // It must be a separate object: the unique_ptr will delete it, and the shared template has to
    // outlive that.
    EXPECT_NE(v, &DeviceTemplate02Adv());
    EXPECT_EQ(DumpOf(*v), DumpOf(DeviceTemplate02Adv()));
    std::unique_ptr<CDeviceData> other(NodeFactory::CreateData(17, false));
    // Stops the test on a failed cast, because the next line dereferences the same cast.
    ASSERT_NE(dynamic_cast<CVornDeviceData*>(other.get()), nullptr);
    EXPECT_EQ(DumpOf(*dynamic_cast<CVornDeviceData*>(other.get())), DumpOf(DeviceTemplate00()));
}

TEST(SatelliteTemplates, FreshCopyHasOneInputTwoOutputsAndADefaultSecondInput) {
    const CVornDeviceData copy(DeviceTemplate01());
    EXPECT_EQ(copy.inputCount, 1);
    EXPECT_EQ(copy.outputCount, 2);
    // The second slot exists although inputCount is 1. Both dumps get the path in[1], so only the
    // contents can make them differ.
    EXPECT_EQ(vorn_walk::Dump(copy.inputs[1], "in[1]"), vorn_walk::Dump(CVorninputch(), "in[1]"));
    EXPECT_EQ(DumpOf(copy), DumpOf(DeviceTemplate01()));
}

TEST(SatelliteTemplates, FreshCopyTakesTheNodesFlagAndTypeButTheTemplateStays) {
    const std::string before = DumpOf(DeviceTemplate02());
    CVornDeviceData copy(DeviceTemplate02());
    copy.SetVirtual(false);
    copy.SetType(2);
    // A change deep inside a channel, in addition to the flag and the type, would show in the
    // template's dump if the copy shared its channels.
    copy.inputs[0].level.level.value = 3;
    EXPECT_EQ(DumpOf(DeviceTemplate02()), before);
    EXPECT_EQ(copy.GetType(), 2);
    // Every record of the configuration, the used channels and the power protection takes the
    // flag; the page-2 parameters and the unused input slot keep the template's 1.
    for (const auto& l : Lines(DumpOf(copy))) {
        const Line p = Parse(l);
        // Stays empty when a line has no virt field, and then matches neither "0" nor "1", so a
        // record without the flag fails the check.
        std::string virt;
        for (const auto& [k, v] : p.fields)
            if (k == "virt") virt = v;
        // "presets" and "preset." are both seven characters long, so the last one separates the
        // preset table, skipped here, from the current-preset parameters, tested below.
        if (p.path == "device" || p.path.compare(0, 7, "presets") == 0) continue;
        const bool untouched = p.path.compare(0, 7, "preset.") == 0 || p.path.compare(0, 5, "in[1]") == 0;
        EXPECT_EQ(virt, untouched ? "1" : "0") << l;
    }
}

TEST(SatelliteTemplates, PresetTextsOfAFreshCopy) {
    const CVornDeviceData copy(DeviceTemplate03());
    EXPECT_EQ(copy.GetPresetStatusText(), " 1-F -" + std::string(12, '-'));
    // Entries are counted from 0 but shown from 1, right-aligned in two columns: index 0 gives "
    // 1" and index 31 gives "32".
    EXPECT_EQ(copy.GetPresetEntryText(0), " 1-F-Flat");
    EXPECT_EQ(copy.GetPresetEntryText(1), " 2-F-HPF");
    EXPECT_EQ(copy.GetPresetEntryText(2), " 3-F-Monitor");
    // The letter changes from F to U at index 3, after the three named entries.
    EXPECT_EQ(copy.GetPresetEntryText(3), " 4-U-default");
    EXPECT_EQ(copy.GetPresetEntryText(31), "32-U-default");
    EXPECT_EQ(copy.GetDeviceName(), "VIRTUAL");
    EXPECT_EQ(copy.GetPresetType(), 3);
}

TEST(SatelliteTemplates, DefaultsOutsideTheirLimitsSurviveCopyAndFile) {
    const CVornDeviceData& t = DeviceTemplate03Adv();
    CVornDeviceData copy(t);
    EXPECT_EQ(copy.inputs[0].comp.limiter.value, 1);
    EXPECT_EQ(copy.outputs[0].comp.limiter.value, 1);
    EXPECT_EQ(copy.outputs[0].xover.param2.value, 1);
    EXPECT_EQ(copy.pwrProtect.bypass[0].value, 0);  // below its minimum 1
    EXPECT_EQ(copy.config.param[CVornconfig::kRelease].value, 10);

    wxMemoryOutputStream os;
    copy.Save(os);
    CVornDeviceData other(t);
    // Two values are moved away from the template first. Otherwise the final comparison would hold
    // even if Load read nothing.
    other.inputs[0].comp.limiter.value = 0;
    other.outputs[0].xover.param2.value = 0;
    // The input stream takes what the output stream holds, so it must be made after Save.
    wxMemoryInputStream is(os);
    ASSERT_EQ(other.Load(is, 0, 0), 0);
    // The limiter has to come back as 1 although its maximum is 0, so loading may not clamp values
    // to their limits.
    EXPECT_EQ(DumpOf(other), DumpOf(t));
}

// A write reported for each parameter's page and register, through the device data's write
// path, changes that parameter's value and nothing else (the preset register also moves the
// table's current index; the temperature and its unit also reach every delay). Not taken by design: the outputs'
// routing (fixed by the model) and the firmware release (the device's own). Texts are written
// four characters a register and are not parameters of the dump.
TEST(SatelliteTemplates, EveryParameterIsSetByAWriteToItsAddress) {
    class Collect : public vorn_walk::Visitor {
    public:
        // Holds copies of the parameters, so the old values stay available whatever is written
        // later.
        std::vector<std::pair<std::string, CBaseData>> params;
        void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
        void Param(const std::string& path, CBaseData& p) override { params.push_back({path, p}); }
        void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t*, int32_t, bool) override {}
        void Other(const std::string&, const std::string&) override {}
    };
    // A path listed here must leave the entire dump unchanged, not just its own value.
    const std::set<std::string> notTaken = {"out[0].routing.Routing", "out[1].routing.Routing", "config.Release"};
    // Index 0 is DeviceTemplate00 and index 7 is DeviceTemplate03Adv, the two ends of the list.
    for (int t : {0, 7}) {
        const CVornDeviceData& base = Template(t);
        Collect c;
        vorn_walk::Walk(c, const_cast<CVornDeviceData&>(base));
        const std::string before = DumpOf(base);
        int written = 0;
        for (const auto& [path, p] : c.params) {
            if (p.vscp.page == 0) continue;  // no device register
            int32_t nv = p.value + 1;
            // One-byte values wrap from 255 to 0, so the expected text has to use the wrapped
            // number.
            if (p.vscp.size == 1) nv &= 0xFF;
            // Starts from the template again for every parameter, because before describes only
            // the unwritten state.
            CVornDeviceData copy(base);
            WriteEvent w(p.vscp.page, p.vscp.reg, p.vscp.size, nv);
            copy.ApplyLinkedParameter(w.data, 1, nullptr);
            const Lines_ d = Diff(before, DumpOf(copy));
            if (notTaken.count(path)) {
                EXPECT_EQ(d, Lines_{}) << path;
                continue;
            }
            // The lines are compared in order: the written parameter comes first, then whatever
            // follows from it.
            Lines_ want{path + " value " + std::to_string(p.value) + " -> " + std::to_string(nv)};
            // The preset table's current index follows the unit's preset register.
            if (path == "config.Preset") want.push_back("presets current " + std::to_string(p.value) + " -> " + std::to_string(nv));
            // The unit's temperature and its unit reach the delay of every channel in use.
            const bool temperature = path == "config.Temp", unit = path == "config.TempUnit";
            // With one input and two outputs, a temperature write adds three lines:
            // in[0].delay.Temp, out[0].delay.Temp and out[1].delay.Temp. They name the same old
            // value as the unit's parameter, so the delays must have agreed with it before the
            // write.
            if (temperature || unit) {
                const std::string change = std::string(temperature ? "Temp" : "TUnit") + " value " +
                                           std::to_string(p.value) + " -> " + std::to_string(nv);
                for (int i = 0; i < base.inputCount; ++i) want.push_back("in[" + std::to_string(i) + "].delay." + change);
                for (int o = 0; o < base.outputCount; ++o) want.push_back("out[" + std::to_string(o) + "].delay." + change);
            }
            EXPECT_EQ(d, want)
                << vorn_satellite::TemplateName(t) << " page " << p.vscp.page << " register " << p.vscp.reg;
            ++written;
        }
        // 106 of the input, 122 of the outputs, 22 of the configuration, 2 of page 2, 8 of page 3.
        EXPECT_EQ(written, 260);
    }
}

// Matching a register record is where the limits act: the record's value is clamped into the
// parameter's limits while the template keeps its value.
TEST(SatelliteTemplates, MatchingARegisterRecordClampsIntoTheTemplatesLimits) {
    struct Case {
        const CVornDeviceData& t;
        // value is what the record carries in, want is what must stand in its place after
        // matching.
        int page, reg, value, want;
    };
    // The same record meets different limits in the two tiers. A frequency of 100 becomes 67 in
    // the normal template but stays 100 in the advanced one, whose maximum is 220; a 0 is raised
    // to 33 in DeviceTemplate03 and kept in DeviceTemplate03Adv, whose minimum is 0.
    const Case cases[] = {
        {DeviceTemplate00(), 0x0106, 3, 1, 0},      // input Limiter, limits 0..0
        {DeviceTemplate00(), 0x1107, 1, 100, 67},   // output 1 cell 1 Freq, normal
        {DeviceTemplate00Adv(), 0x1107, 1, 100, 100},
        {DeviceTemplate03Adv(), 0x1107, 1, 0, 0},
        {DeviceTemplate03(), 0x1107, 1, 0, 33},
        {DeviceTemplate03(), 0x0003, 6, 0, 1},      // power-protection bypass, limits 1..1
        {DeviceTemplate01(), 0x0001, 25, 10, 0},    // firmware release, limits 0..0
        {DeviceTemplate02(), 0x1206, 4, 10, 45},    // output 2 MaxThresh, minimum 45
        {DeviceTemplate02(), 0x0109, 18, 200, 151}, // dynamic-EQ band 2 Gain
    };
    for (const auto& c : cases) {
        // The record holds the page as high and low byte, then register, size and value. Page
        // 0x1107, register 1 and value 100 give 0x11, 0x07, 1, 1, 100. It is built anew for each
        // case because matching overwrites the value.
        uint8_t rec[8] = {uint8_t(c.page >> 8), uint8_t(c.page), uint8_t(c.reg), 1, uint8_t(c.value), 0, 0, 0};
        const std::string before = DumpOf(c.t);
        // An out-of-range value still counts as a match: the result is true and the clamped number
        // is written back to byte 4.
        EXPECT_TRUE(c.t.MatchRegister(rec, CVornDeviceData::kRecallPage)) << c.page << "/" << c.reg;
        EXPECT_EQ(rec[4], c.want) << c.page << "/" << c.reg;
        EXPECT_EQ(DumpOf(c.t), before);
    }
}
