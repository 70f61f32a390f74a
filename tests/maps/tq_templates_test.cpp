// SPDX-License-Identifier: MIT
// The complete processor templates of types 65 and 64: every dump against its transcription,
// the differences between tiers and models, the output register maps, the device-wide blocks,
// the node factory and the copies it makes.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include "maps/nodefactory_rows.h"
#include "maps/registry.h"
#include "maps/tq_templates.h"
#include "model/node/devicenode.h"
#include "tests/maps/dump_util.h"
#include "tests/maps/factory_node.h"
#include "tests/model/node/nodefakes.h"

using namespace dumptest;

namespace {

const char* const kTqTemplates[4] = {"DeviceTemplate65", "DeviceTemplate65Adv", "DeviceTemplate64Adv", "DeviceTemplate64"};

class TqCollect : public tmpl::Visitor {
public:
    std::vector<std::pair<std::string, CBaseData*>> params;
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string& path, CBaseData& p) override { params.push_back({path, &p}); }
    void Text(const std::string&, CVscpInfo&, CGlobalInfo&, uint8_t*, int32_t, bool) override {}
    void Other(const std::string&, const std::string&) override {}
};

std::string DumpData(const CTqDeviceData& d) {
    tmpl::Dumper du;
    tq_walk::Walk(du, const_cast<CTqDeviceData&>(d));
    return du.out;
}

std::string DumpOutput(const CTqoutputch& out, const std::string& path) {
    tmpl::Dumper d;
    tq_walk::Walk(d, const_cast<CTqoutputch&>(out), path);
    return d.out;
}

using TqNode = FactoryNode<CTqDeviceData>;

// What the factory must make of a template for a node.
std::string CopyDump(const CTqDeviceData& t, bool isVirtual, int type, int id) {
    CTqDeviceData d(t);
    d.SetVirtual(isVirtual);
    d.SetType(type);
    d.SetId(id);
    return DumpData(d);
}

class TqTemplate : public ::testing::TestWithParam<int> {};

TEST_P(TqTemplate, DumpEqualsTheTranscription) {
    const tmpl::TemplateEntry* e = tmpl::FindTemplate(kTqTemplates[GetParam()]);
    ASSERT_NE(e, nullptr);
    const auto golden = Lines(ReadGolden(kTqTemplates[GetParam()]));
    const auto built = Lines(tmpl::Dump(*e));
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(built[i], golden[i]) << "line " << i + 1;
}

// Every output parameter with an address of its own is set by a write to it through its
// channel: the registers of the tables are the ones the blocks answer to. The routing (the
// model's own) and the placeholders on page 0 take no write.
TEST_P(TqTemplate, EveryOutputParameterIsSetByAWriteToItsAddress) {
    const CTqDeviceData& t = tq_templates::Get(GetParam());
    for (int m = 0; m < t.outputCount; ++m) {
        const std::string root = "out[" + std::to_string(m) + "]";
        TqCollect c;
        tq_walk::Walk(c, const_cast<CTqoutputch&>(t.outputs[m]), root);
        std::map<std::pair<int, int>, int> owners;
        for (const auto& [path, p] : c.params) ++owners[{p->vscp.page, p->vscp.reg}];
        const std::string before = DumpOutput(t.outputs[m], root);
        int checked = 0;
        for (const auto& [path, p] : c.params) {
            if (p->vscp.page == 0 || path == root + ".routing.Routing") continue;
            ASSERT_EQ((owners[{p->vscp.page, p->vscp.reg}]), 1) << path;
            EXPECT_EQ(p->vscp.page >> 8, 0x10 + m + 1) << path;
            const int32_t nv = (p->value + 1) & 0xFF;
            CTqoutputch copy(t.outputs[m]);
            WriteEvent w(p->vscp.page, p->vscp.reg, p->vscp.size, nv);
            copy.ApplyWrite(&w.ev);
            EXPECT_EQ(Diff(before, DumpOutput(copy, root)),
                      std::vector<std::string>{path + " value " + std::to_string(p->value) + " -> " +
                                               std::to_string(nv)});
            ++checked;
        }
        // delay 6, crossover cells 6, static-EQ own 2 (unless placeholders) + bands 30, level 4,
        // meter 3, compressor 10
        EXPECT_EQ(checked, t.outputs[m].staticEq.param1.vscp.page ? 61 : 59) << root;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, TqTemplate, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(kTqTemplates[info.param]); });

TEST(TqTemplates, RegisteredInBuildOrderWithTypeAndTier) {
    EXPECT_TRUE(tq_templates::BuildProblems().empty());
    std::vector<std::string> names;
    for (const tmpl::TemplateEntry& e : tmpl::Templates())
        if (e.family == "tq") names.push_back(e.name + " " + std::to_string(e.deviceType) + " " +
                                              std::to_string(e.tier));
    EXPECT_EQ(names, (std::vector<std::string>{"DeviceTemplate65 65 0", "DeviceTemplate65Adv 65 1",
                                               "DeviceTemplate64Adv 64 1", "DeviceTemplate64 64 0"}));
    EXPECT_EQ(&DeviceTemplate65(), &tq_templates::Get(0));
    EXPECT_EQ(&DeviceTemplate65Adv(), &tq_templates::Get(1));
    EXPECT_EQ(&DeviceTemplate64Adv(), &tq_templates::Get(2));
    EXPECT_EQ(&DeviceTemplate64(), &tq_templates::Get(3));
}

// A fresh build equals the shared template, so nothing of one build leaks into the next.
TEST(TqTemplates, FreshBuildsEqualTheSharedTemplates) {
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> problems;
        const auto built = tq_templates::Build(i, &problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(DumpData(*built), DumpData(tq_templates::Get(i))) << kTqTemplates[i];
    }
}

// The analyser page holds 65 parameters on registers 0 to 64, each once; the schedule 467, the
// events and the program numbers and flags all on register 0.
TEST(TqTemplates, AnalyserRegistersOnceScheduleOnRegistersZeroAndOne) {
    TqCollect c;
    tq_walk::Walk(c, const_cast<CTqDeviceData&>(DeviceTemplate65()));
    std::set<int> rta;
    int schedule = 0;
    std::set<const CBaseData*> seen;
    for (const auto& [path, p] : c.params) {
        EXPECT_TRUE(seen.insert(p).second) << path << " reached twice";
        if (path.compare(0, 9, "util.rta.") == 0) {
            EXPECT_EQ(p->vscp.page, 0xFA0C) << path;
            EXPECT_TRUE(rta.insert(p->vscp.reg).second) << path;
        }
        if (path.compare(0, 9, "util.ase.") == 0) {
            ++schedule;
            const bool clock = path.find("scene") == std::string::npos && path != "util.ase.On";
            EXPECT_EQ(p->vscp.reg, clock ? 1 : 0) << path;
        }
    }
    EXPECT_EQ(rta.size(), 65u);
    EXPECT_EQ(*rta.rbegin(), 64);
    EXPECT_EQ(schedule + 4, 467) << "plus the four program names";
}

TEST(TqTemplates, PresetListAsThePresetDialogsShowIt) {
    const CTqDeviceData& t = DeviceTemplate65();
    const std::pair<int, const char*> cases[] = {{0, " 1-D-FLAT        "}, {1, " 2-F-MXP1_4T1S_02"},
                                                 {28, "29-F-VORN-S03    "}, {29, "30-U-FLAT        "},
                                                 {63, "64-U-FLAT        "}};
    for (const auto& [n, text] : cases) EXPECT_EQ(t.GetPresetEntryText(n), wxString(text)) << n;
    EXPECT_EQ(t.GetPresetEntryText(64), wxString("65-U-"));
    EXPECT_EQ(t.presets.entries[79].type, 0);
}

// A real node's copy carries the virtual flag 0 in the blocks the device data sets and 1 in
// the current-preset parameters; the template keeps 1.
TEST(TqTemplates, FactoryCopiesTheTierOfTheOptionsAndSetsFlagAndType) {
    RegisterProcessorNodeRows();
    struct Case {
        int advanced, level;
        int tier;
    };
    const Case cases[] = {{1, 3, 1}, {1, 2, 1}, {1, 1, 0}, {1, 0, 0}, {0, 2, 0}, {0, 3, 0}};
    for (const Case& c : cases) {
        TqNode n(65, false, 12, c.advanced, c.level);
        CTqDeviceData* d = n.Data();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(DumpData(*d), CopyDump(tq_templates::Get(c.tier), false, 65, 12))
            << "advanced " << c.advanced << " level " << c.level;
        EXPECT_EQ(d->inputs[0].dynEq.bands[2].meter2.value0.value, c.tier ? 0 : 1);
        EXPECT_EQ(d->config.param[CTqconfig::kType].value, 65);
    }
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 65, 3);
    const CTqDeviceData& d = *dynamic_cast<CTqDeviceData*>(node.GetData());
    const uint8_t flags[] = {d.isVirtual, d.config.global.isVirtual, d.config.param[5].global.isVirtual,
                             d.utility.rta.lines[30].level.global.isVirtual,
                             d.utility.schedule.scenes[3].entries[15].enable.global.isVirtual,
                             d.utility.gang1.masks[7].global.isVirtual, d.outputs[5].comp.meter.value2.global.isVirtual,
                             d.inputs[1].name.global.isVirtual, d.outputGanging2.global.isVirtual};
    for (uint8_t f : flags) EXPECT_EQ(f, 0);
    EXPECT_EQ(d.presetName.global.isVirtual, 1);
    EXPECT_EQ(d.presetState.global.isVirtual, 1);
    EXPECT_EQ(d.presetType.global.isVirtual, 1);
    EXPECT_EQ(DeviceTemplate65().config.global.isVirtual, 1);
}

// Copies share nothing: the device data's input ganging changes alone, not the utility's
// copy, another node's or the template.
TEST(TqTemplates, CopiesAreIndependent) {
    RegisterProcessorNodeRows();
    nodefakes::FakeHost host;
    CDeviceNode a(&host, true, 65, 1), b(&host, true, 65, 2);
    auto* da = dynamic_cast<CTqDeviceData*>(a.GetData());
    auto* db = dynamic_cast<CTqDeviceData*>(b.GetData());
    ASSERT_TRUE(da && db);
    da->inputGanging.SetGangMask(0, 3);
    da->outputs[5].name.SetName("SUB");
    EXPECT_EQ(da->inputGanging.GetGangMask(0), 3);
    EXPECT_EQ(da->utility.gang1.GetGangMask(0), 1);
    EXPECT_EQ(db->inputGanging.GetGangMask(0), 1);
    EXPECT_EQ(DeviceTemplate65().inputGanging.GetGangMask(0), 1);
    EXPECT_EQ(db->outputs[5].GetName(), wxString("OUTPUT 6    "));
    // Values above their limits survive the copy: masks 255 (limit 1), the output routing 1 (limit 0).
    EXPECT_EQ(db->outputGanging2.masks[7].value, 255);
    EXPECT_EQ(db->outputs[3].routing.source.value, 1);
}

// The scene-entry write names the program and the event by the numbers the template gives them.
TEST(TqTemplates, SceneEntryOfAConnectedNodeCarriesProgramEventAndDay) {
    RegisterProcessorNodeRows();
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 65, 9);
    auto* d = dynamic_cast<CTqDeviceData*>(node.GetData());
    ASSERT_NE(d, nullptr);
    d->utility.schedule.scenes[2].entries[5].day.value = 6;
    d->utility.schedule.scenes[5 % 4].entries[2].day.value = 3;  // the swapped pair must not be sent
    node.SetConnected(true);
    node.SendSceneEntry(2, 5);
    EXPECT_EQ(host.comm.log.calls, std::vector<std::string>{"SendSceneEntry 9 2 5 day 6"});
}

// The two TQ510 tiers differ in one meter and in where the static-EQ own parameters of
// outputs 1, 3 and 4 sit.
TEST(TqTemplates, Tq510TiersDifferInOneMeterAndThreeOutputsOwnParameters) {
    std::vector<std::string> want = {"in[1].deq.band[2].vumB.v1 value 1 -> 0", "in[1].deq.band[2].vumB.v2 value 0 -> 1"};
    for (int m : {1, 3, 4})
        for (int k : {1, 2}) {
            const std::string p = "out[" + std::to_string(m - 1) + "].seq.own" + std::to_string(k);
            const std::string page = "0x1" + std::to_string(m) + "08";
            want.push_back(p + " page 0x0000 -> " + page);
            want.push_back(p + " reg 0 -> " + std::to_string(41 + k));
        }
    auto got = Diff(DumpData(DeviceTemplate64()), DumpData(DeviceTemplate64Adv()));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// The TQ510's advanced tier is the TQ530's with five differences; outputs 5 and 6 aside, the
// dumps show exactly these.
TEST(TqTemplates, Tq510AdvancedIsTheTq530AdvancedWithFiveDifferences) {
    std::vector<std::string> rest;
    std::set<int> presetEntries;
    for (const std::string& d : Diff(DumpData(DeviceTemplate64Adv()), DumpData(DeviceTemplate65Adv()))) {
        if (d.compare(0, 6, "out[4]") == 0 || d.compare(0, 6, "out[5]") == 0) continue;
        if (d.compare(0, 14, "presets.entry[") == 0) {
            presetEntries.insert(std::stoi(d.substr(14)));
            continue;
        }
        rest.push_back(d);
    }
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "device outputs 4 -> 6",
                        "config.Group show 0 -> 1",
                        "config.Group edit 0 -> 1",
                        "config.Source level 13 -> 2",
                        "config.Trim show 0 -> 1",
                        "util.ase.scene[0].Number max 4 -> 8",
                        "util.ase.scene[3].Number max 8 -> 4",
                        "in[0].routing level 13 -> 2",
                        "in[0].routing.Routing level 13 -> 2",
                        "in[1].routing level 13 -> 2",
                        "in[1].routing.Routing level 13 -> 2",
                    }));
    ASSERT_EQ(presetEntries.size(), 63u);
    EXPECT_EQ(*presetEntries.begin(), 1);
    EXPECT_EQ(*presetEntries.rbegin(), 63);
}

// A fresh TQ510 copy uses four outputs; slots 5 and 6 are empty channels, not output 1 again.
TEST(TqTemplates, Tq510CopyHasFourOutputsAndEmptySlots) {
    RegisterProcessorNodeRows();
    struct { int advanced, level; bool tierAdv; } cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, true}, {0, 3, false}};
    for (const auto& c : cases) {
        TqNode n(64, true, 4, c.advanced, c.level);
        CTqDeviceData* d = n.Data();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(DumpData(*d), CopyDump(c.tierAdv ? DeviceTemplate64Adv() : DeviceTemplate64(), true, 64, 4))
            << c.advanced << " " << c.level;
        EXPECT_EQ(d->inputCount, 2);
        EXPECT_EQ(d->outputCount, 4);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(d->outputs[m].GetName(), wxString::Format("OUTPUT %d    ", m + 1));
            EXPECT_EQ(d->outputs[m].routing.source.value, m % 2);
        }
        const CTqoutputch empty;
        for (int m = 4; m < 6; ++m) EXPECT_EQ(DumpOutput(d->outputs[m], "o"), DumpOutput(empty, "o"));
        TqCollect collect;
        tq_walk::Walk(collect, *d);
        for (const auto& [path, p] : collect.params) EXPECT_FALSE(p->vscp.page >= 0x1500 && p->vscp.page <= 0x16FF) << path;
        EXPECT_EQ(d->GetPresetEntryText(1), wxString(" 2-F-FENK-C01    "));
        EXPECT_EQ(d->GetPresetEntryText(14), wxString("15-F-VORN-S03    "));
        EXPECT_EQ(d->GetPresetEntryText(15), wxString("16-U-FLAT        "));
    }
}

// Static-EQ own parameters answer to registers 42 and 43 of their output's own page: on every
// TQ530 output, in the normal TQ510 on output 2 only.
TEST(TqTemplates, StaticEqOwnParametersAnswerOnTheirOwnPage) {
    for (int m = 0; m < 6; ++m) {
        uint8_t record[8] = {uint8_t(0x11 + m), 0x08, 43, 1, 5};
        EXPECT_TRUE(DeviceTemplate65().outputs[m].MatchRegister(record)) << "output " << m + 1;
    }
    for (int m = 0; m < 4; ++m) {
        uint8_t record[8] = {uint8_t(0x11 + m), 0x08, 42, 1, 5};
        EXPECT_EQ(DeviceTemplate64().outputs[m].MatchRegister(record), m == 1) << "output " << m + 1;
    }
}

// The schedule keeps what it is given: an active program of 3 (limit 1) survives the utility
// record both ways.
TEST(TqTemplates, ScheduleValuesAboveTheirLimitsSurviveTheUtilityRecord) {
    CTqDeviceData a(DeviceTemplate65()), b(DeviceTemplate65());
    a.utility.schedule.selectedScene.value = 3;
    a.utility.schedule.on.value = 1;
    uint8_t record[CTqDeviceData::kUtilityDataSize] = {};
    a.PackUtility(record, sizeof record);
    b.UnpackUtility(record, sizeof record);
    EXPECT_EQ(b.utility.schedule.selectedScene.value, 3);
    EXPECT_EQ(b.utility.schedule.on.value, 1);
    EXPECT_EQ(b.utility.schedule.selectedScene.global.max, 1);
}

}  // namespace
