// SPDX-License-Identifier: MIT
// The amplifier templates of types 70, 71 and 72: every dump against its transcription, the
// exact differences between tiers and models, the parameters in use, and the node factory's copies.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include "maps/kab_templates.h"
#include "maps/kab_walk.h"
#include "maps/nodefactory_rows.h"
#include "maps/registry.h"
#include "model/node/devicenode.h"
#include "tests/maps/dump_util.h"
#include "tests/maps/factory_node.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"

using namespace dumptest;

namespace {

// Position in this list is the template index that Get, Build and Index take: types 70, 71 and 72
// in turn, base tier at even positions and Adv at odd ones. Index 3 is therefore
// DeviceTemplate71Adv.
constexpr int kCount = 6;
const char* const kKabTemplates[kCount] = {"DeviceTemplate70",    "DeviceTemplate70Adv", "DeviceTemplate71",
                                    "DeviceTemplate71Adv", "DeviceTemplate72",    "DeviceTemplate72Adv"};

// Walk takes a mutable reference because some visitors write to what they visit, hence the cast.
// The shared templates are passed in here directly, so a visitor used this way must leave the
// device as it is.
std::string DumpData(const CKabdspDeviceData& d) {
    tmpl::Dumper du;
    kab_walk::Walk(du, const_cast<CKabdspDeviceData&>(d));
    return du.out;
}

// The path becomes the prefix of each line, so a channel standing alone can be compared with one
// inside a device. Both sides of a comparison need the same path, or each line differs by its
// prefix.
template <class Ch>
std::string DumpChannel(const Ch& ch, const std::string& path) {
    tmpl::Dumper du;
    kab_walk::Walk(du, const_cast<Ch&>(ch), path);
    return du.out;
}

// Numeric parameters and texts with an address (an empty slot's have size 0).
class CountParams : public tmpl::Visitor {
public:
    // A parameter or text counts when its address has a size above 0, so the totals depend on the
    // addresses a template fills in and not on the values it holds.
    int used = 0;
    int texts = 0;
    void Block(const std::string&, CGlobalInfo&, CGraphInfo&, int32_t) override {}
    void Param(const std::string&, CBaseData& p) override { used += p.vscp.size > 0 ? 1 : 0; }
    void Text(const std::string&, CVscpInfo& v, CGlobalInfo&, uint8_t*, int32_t, bool) override {
        texts += v.size > 0 ? 1 : 0;
    }
    void Other(const std::string&, const std::string&) override {}
};

// Tests for a prefix, with indexes from zero: in[2] is input 3. A line such as
// "out[2].comp.MaxThresh max ..." gives true, while "device inputs 2 -> 4" or an out[1] line gives
// false.
bool UnderChannels34(const std::string& d) {
    for (const char* root : {"in[2]", "in[3]", "out[2]", "out[3]"})
        if (d.compare(0, std::string(root).size(), root) == 0) return true;
    return false;
}

using KabNode = FactoryNode<CKabdspDeviceData>;

// The test parameter is an index into kKabTemplates.
class KabTemplate : public ::testing::TestWithParam<int> {};

TEST_P(KabTemplate, DumpEqualsTheTranscription) {
    const tmpl::TemplateEntry* e = tmpl::FindTemplate(kKabTemplates[GetParam()]);
    // Fatal, because the entry is dereferenced for its dump below.
    ASSERT_NE(e, nullptr);
    const auto golden = Lines(ReadGolden(kKabTemplates[GetParam()]));
    const auto built = Lines(tmpl::Dump(*e));
    // The lengths must agree before the loop runs, since it indexes the built lines by the golden
    // count. The line number in a failure message counts from one, as an editor does.
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(built[i], golden[i]) << "line " << i + 1;
}

// Range leaves out its upper end, so this runs indexes 0 to 5.
INSTANTIATE_TEST_SUITE_P(All, KabTemplate, ::testing::Range(0, kCount));

}  // namespace

TEST(KabTemplates, RegisteredInBuildOrderAndFreshBuildsEqualTheShared) {
    EXPECT_TRUE(kab_templates::BuildProblems().empty());
    std::vector<std::string> names;
    // The kab entries are taken in the order the registry yields them, so the comparison below
    // fixes their order as well as the type number and tier of each.
    for (const tmpl::TemplateEntry& e : tmpl::Templates())
        if (e.family == "kab")
            names.push_back(e.name + " " + std::to_string(e.deviceType) + " " + std::to_string(e.tier));
    EXPECT_EQ(names, (std::vector<std::string>{"DeviceTemplate70 70 0", "DeviceTemplate70Adv 70 1",
                                               "DeviceTemplate71 71 0", "DeviceTemplate71Adv 71 1",
                                               "DeviceTemplate72 72 0", "DeviceTemplate72Adv 72 1"}));
    const CKabdspDeviceData* named[kCount] = {&DeviceTemplate70(),    &DeviceTemplate70Adv(), &DeviceTemplate71(),
                                              &DeviceTemplate71Adv(), &DeviceTemplate72(),    &DeviceTemplate72Adv()};
    for (int i = 0; i < kCount; ++i) {
        // Compares addresses, not contents: the named accessor and Get must hand out the same
        // shared object, or a caller could end up with two separate versions of one template.
        EXPECT_EQ(named[i], &kab_templates::Get(i)) << kKabTemplates[i];
        EXPECT_EQ(kab_templates::Index(kKabTemplates[i]), i);
        std::vector<std::string> problems;
        const auto built = kab_templates::Build(i, &problems);
        EXPECT_TRUE(problems.empty());
        // Besides checking that building is repeatable, this would show a shared template that
        // earlier code had changed, since the new build starts afresh.
        EXPECT_EQ(DumpData(*built), DumpData(kab_templates::Get(i))) << kKabTemplates[i];
    }
}

// Diff is compared as a whole list, so an extra difference anywhere in the device fails as surely
// as a missing one. A new tier-dependent parameter has to be added to these lists in walk order.
TEST(KabTemplates, TiersDifferInTheEditFlagsOfOutputRatioAndLimiterAlone) {
    EXPECT_EQ(Diff(DumpData(DeviceTemplate70()), DumpData(DeviceTemplate70Adv())),
              (std::vector<std::string>{"out[0].comp.Ratio edit 0 -> 1", "out[0].comp.Limiter edit 0 -> 1",
                                        "out[1].comp.Ratio edit 0 -> 1", "out[1].comp.Limiter edit 0 -> 1"}));
    // Types 71 and 72 have four outputs in use, giving 4 * 2 = 8 lines. Type 70 shows the change
    // on two outputs, and its unused slots are equal in both tiers.
    std::vector<std::string> four;
    for (int m = 0; m < 4; ++m)
        for (const char* key : {"Ratio", "Limiter"})
            four.push_back("out[" + std::to_string(m) + "].comp." + key + " edit 0 -> 1");
    EXPECT_EQ(Diff(DumpData(DeviceTemplate71()), DumpData(DeviceTemplate71Adv())), four);
    EXPECT_EQ(Diff(DumpData(DeviceTemplate72()), DumpData(DeviceTemplate72Adv())), four);
    // Fixes the addresses of the two parameters whose edit flag the tiers change, read from the
    // second output so that a page left at the first output's would fail.
    const CComp& c = DeviceTemplate70Adv().outputs[1].comp;
    EXPECT_EQ(c.ratio.vscp.page, 0x1206);
    EXPECT_EQ(c.ratio.vscp.reg, 2);
    EXPECT_EQ(c.limiter.vscp.reg, 3);
}

TEST(KabTemplates, ModelsDifferInCountsChannels34AndOutputMaxThresh) {
    // Lines of channels 3 and 4 are set aside here because those channels are empty in type 70 and
    // built in type 71. They are checked separately below, by whole channel dumps.
    std::vector<std::string> rest;
    for (const std::string& d : Diff(DumpData(DeviceTemplate70()), DumpData(DeviceTemplate71())))
        if (!UnderChannels34(d)) rest.push_back(d);
    EXPECT_EQ(rest, (std::vector<std::string>{"device inputs 2 -> 4", "device outputs 2 -> 4",
                                              "out[0].comp.MaxThresh max 104 -> 140",
                                              "out[0].comp.MaxThresh value 104 -> 140",
                                              "out[1].comp.MaxThresh max 104 -> 140",
                                              "out[1].comp.MaxThresh value 104 -> 140"}));
    // The type-71 channels 3 and 4 are the built ones; the type-70 slots stay as the class builds them.
    const CKabdspDeviceData& t71 = DeviceTemplate71();
    // The builders take the zero-based channel index, so BuildInput(3) makes the channel stored in
    // inputs[3].
    EXPECT_EQ(DumpChannel(t71.inputs[3], "in[3]"), DumpChannel(kab_templates::BuildInput(3), "in[3]"));
    CKabdspoutputch out3 = kab_templates::BuildOutput(2);
    // Type 71 overrides the threshold after the channel is built, in both the maximum and the
    // value. The same change is made here by hand, and the rest of the channel must then match as
    // built.
    out3.comp.maxThreshold.global.max = out3.comp.maxThreshold.value = 140;
    EXPECT_EQ(DumpChannel(t71.outputs[2], "out[2]"), DumpChannel(out3, "out[2]"));
    EXPECT_EQ(DumpChannel(DeviceTemplate70().outputs[3], "out[3]"), DumpChannel(CKabdspoutputch(), "out[3]"));
}

// The WM6.1 against the WM6.2, in either tier: output MaxThresh 140 -> 120, and the band Freq
// maximum of inputs 2 and 4 210 -> 220.
TEST(KabTemplates, Type72DiffersFromType71InOutputMaxThreshAndInputFreqMaximum) {
    // The lines are assembled in walk order, inputs before outputs, because the lists are compared
    // as sequences. There are 2 * 5 band lines and 4 * 2 threshold lines, 18 in total.
    std::vector<std::string> want;
    // Zero-based, so 1 and 3 are inputs 2 and 4.
    for (int n : {1, 3})
        for (int b = 0; b < 5; ++b)
            want.push_back("in[" + std::to_string(n) + "].seq.band[" + std::to_string(b) + "].Freq max 210 -> 220");
    for (int m = 0; m < 4; ++m)
        for (const char* field : {"max", "value"})
            want.push_back("out[" + std::to_string(m) + "].comp.MaxThresh " + field + " 140 -> 120");
    EXPECT_EQ(Diff(DumpData(DeviceTemplate71()), DumpData(DeviceTemplate72())), want);
    EXPECT_EQ(Diff(DumpData(DeviceTemplate71Adv()), DumpData(DeviceTemplate72Adv())), want);
    const CParEq& band = DeviceTemplate72().inputs[3].staticEq.bands[4];
    EXPECT_EQ(band.frequency.vscp.page, 0x408);
    EXPECT_EQ(band.frequency.vscp.reg, 27);
}

// The text totals follow from the channel counts: type 70 has 3 + 2 + 2 = 7, types 71 and 72 have
// 3 + 4 + 4 = 11. A parameter that gains or loses its address changes the first number.
TEST(KabTemplates, ParametersInUse) {
    // Numbers, then texts: device name, password, preset name and a name per channel in use.
    const struct { const CKabdspDeviceData* t; int used, texts; } cases[] = {
        {&DeviceTemplate70(), 370, 7},     {&DeviceTemplate70Adv(), 370, 7}, {&DeviceTemplate71(), 708, 11},
        {&DeviceTemplate71Adv(), 708, 11}, {&DeviceTemplate72(), 708, 11},   {&DeviceTemplate72Adv(), 708, 11}};
    for (const auto& c : cases) {
        CountParams n;
        kab_walk::Walk(n, const_cast<CKabdspDeviceData&>(*c.t));
        EXPECT_EQ(n.used, c.used);
        EXPECT_EQ(n.texts, c.texts);
    }
    CountParams t72;
    kab_walk::Walk(t72, const_cast<CKabdspDeviceData&>(DeviceTemplate72()));
    EXPECT_EQ(t72.used + t72.texts, 719);
    // The channel totals explain the step between models: two more inputs and two more outputs add
    // 2 * (56 + 113) = 338, which is 708 - 370.
    CountParams in, out;
    kab_walk::Walk(in, const_cast<CKabdspinputch&>(DeviceTemplate71().inputs[2]), "in[2]");
    kab_walk::Walk(out, const_cast<CKabdspoutputch&>(DeviceTemplate71().outputs[3]), "out[3]");
    EXPECT_EQ(in.used, 56);
    EXPECT_EQ(out.used, 113);
}

// A register-37 write sets the channels 3-4 overload; a register lookup stops at the average
// power protection, the first parameter of that register.
TEST(KabTemplates, Register37CarriesTwoParameters) {
    // Works on a copy, since the write and the raised limit below would otherwise stay in the
    // shared template.
    CKabdspDeviceData d(DeviceTemplate71());
    EXPECT_EQ(d.config.param[CKabdspconfig::kAvgProtection].vscp.reg, 37);
    EXPECT_EQ(d.config.param[CKabdspconfig::kOverload34].vscp.reg, 37);
    // Page 0x0001 and register 37 sit in bytes 1 to 3 here, one byte later than in the record used
    // further down. The two layouts are not interchangeable.
    const uint8_t write[8] = {1, 0x00, 0x01, 37, 1, 0, 0, 0};
    d.ApplyLinkedParameter(write, 1, nullptr);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kOverload34), 1);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kAvgProtection), 0);
    // The raised maximum serves as a marker. The record asks for 9 and comes back as 3, which
    // shows that the lookup stopped at this parameter and applied its limit.
    d.config.param[CKabdspconfig::kAvgProtection].global.max = 3;
    uint8_t record[8] = {0x00, 0x01, 37, 1, 9, 0, 0, 0};
    ASSERT_TRUE(d.MatchRegister(record, -1));
    EXPECT_EQ(record[4], 3);
}

// Working values above limits 0..0 survive copies and files: the stereo sources, a bridged
// pair's sum, the limiter, the gain, a meter value.
TEST(KabTemplates, ValuesOutsideZeroLimitsSurviveCopiesAndFiles) {
    CKabdspDeviceData d(DeviceTemplate71());
    // These differ from what the template holds, so finding them again after the load proves that
    // they came through the file.
    d.inputs[2].routing.source.value = 5;
    d.pair[CKabdspDeviceData::kMode34].value = 2;
    d.config.param[CKabdspconfig::kGroup].value = 12;
    const CKabdspDeviceData copy(d);
    EXPECT_EQ(copy.inputs[2].routing.source.value, 5);
    // This 4, and the 61 and the two 1s below, are the template's own values, not set in this
    // test. A copy that clamped to limits of 0..0 would turn them into 0.
    EXPECT_EQ(copy.inputs[3].routing.source.value, 4);
    EXPECT_EQ(copy.pair[CKabdspDeviceData::kMode34].value, 2);
    EXPECT_EQ(copy.inputs[0].level.gain.value, 61);
    EXPECT_EQ(copy.outputs[3].comp.limiter.value, 1);
    EXPECT_EQ(copy.outputs[3].comp.meter.value1.value, 1);
    wxMemoryOutputStream os;
    copy.Save(os);
    const Bytes f = StreamBytes(os);
    CKabdspDeviceData back(DeviceTemplate71());
    wxMemoryInputStream is(f.data(), f.size());
    // Zero means success for a device load. It is fatal because the checks below would otherwise
    // look at a device that took nothing from the file.
    ASSERT_EQ(back.Load(is, CKabdspDeviceData::kMagic, 20303), 0);
    EXPECT_EQ(back.inputs[2].routing.source.value, 5);
    EXPECT_EQ(back.pair[CKabdspDeviceData::kMode34].value, 2);
    EXPECT_EQ(back.outputs[1].comp.limiter.value, 1);
}

TEST(KabTemplates, FactoryCopiesTheTierOfTheOptionsAndSetsFlagAndType) {
    RegisterAmplifierNodeRows();
    // The Adv tier needs the advanced option on and a level of at least 2. With the option on,
    // level 1 still gives the base tier; with it off, even level 3 does.
    const struct { int advanced, level, tier; } cases[] = {{1, 3, 1}, {1, 2, 1}, {1, 1, 0}, {1, 0, 0}, {0, 2, 0},
                                                           {0, 3, 0}};
    for (int type : {70, 71, 72})
        for (const auto& c : cases) {
            KabNode n(type, false, 12, c.advanced, c.level);
            CKabdspDeviceData* d = n.Data();
            ASSERT_NE(d, nullptr) << type;
            const int index = kab_templates::Index("DeviceTemplate" + std::to_string(type) + (c.tier ? "Adv" : ""));
            // The expected device repeats on a plain copy what the factory adds to a template: the
            // virtual flag, the type and the id. A whole-dump comparison then shows that the node
            // differs from its template in nothing else.
            CKabdspDeviceData want(kab_templates::Get(index));
            want.SetVirtual(false);
            want.SetType(type);
            want.SetId(12);
            EXPECT_EQ(DumpData(*d), DumpData(want)) << type << " advanced " << c.advanced << " level " << c.level;
            // The tier doubles as the expected flag, because the output ratio's edit flag is 0 in
            // the base tier and 1 in Adv.
            EXPECT_EQ(d->outputs[0].comp.ratio.global.edit, c.tier);
        }
    // A real node: mode byte 0 in the configuration and the used channels; 1 on page 2, in the
    // empty channels and in the template; register 24 is the node's type.
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 70, 3);
    const CKabdspDeviceData& d = *dynamic_cast<CKabdspDeviceData*>(node.GetData());
    EXPECT_EQ(d.config.Value(CKabdspconfig::kType), 70);
    EXPECT_EQ(DeviceTemplate70().config.Value(CKabdspconfig::kType), 0);
    // The samples reach from the device down to a meter value inside a dynamic band, since the
    // flag is stored separately in each block and parameter and could be missed at any depth.
    const uint8_t zero[] = {d.isVirtual, d.config.global.isVirtual, d.config.name.global.isVirtual,
                            d.config.param[CKabdspconfig::kId].global.isVirtual, d.inputs[1].global.isVirtual,
                            d.inputs[1].staticEq.bands[4].slope.global.isVirtual,
                            d.outputs[1].dynEq.bands[2].meter2.value2.global.isVirtual,
                            d.outputs[0].xover.param1.global.isVirtual};
    for (uint8_t f : zero) EXPECT_EQ(f, 0);
    const uint8_t one[] = {d.presetName.global.isVirtual, d.presetState.global.isVirtual,
                           d.pair[CKabdspDeviceData::kOutGang34].global.isVirtual, d.inputs[2].global.isVirtual,
                           d.outputs[3].comp.ratio.global.isVirtual, DeviceTemplate70().config.global.isVirtual};
    for (uint8_t f : one) EXPECT_EQ(f, 1);
    // A real WM6.1 keeps the template's fresh state; page 2 keeps the template's flag 1.
    CDeviceNode wm61(&host, false, 72, 9);
    const CKabdspDeviceData& f = *dynamic_cast<CKabdspDeviceData*>(wm61.GetData());
    EXPECT_EQ(f.config.Value(CKabdspconfig::kType), 72);
    EXPECT_EQ(f.config.Value(CKabdspconfig::kRelease), 10);
    EXPECT_EQ(f.GetPresetType(), 3);
    // The flags are unsigned, so a sum of 0 means each is 0. Type 72 uses four channels, so the
    // fourth input and output are marked real here, where type 70 left them at 1.
    EXPECT_EQ(f.config.global.isVirtual + f.inputs[3].global.isVirtual + f.outputs[3].comp.global.isVirtual, 0);
    for (const CBaseData& p : f.pair) EXPECT_EQ(p.global.isVirtual, 1);
    EXPECT_EQ(f.presetType.global.isVirtual, 1);
}
