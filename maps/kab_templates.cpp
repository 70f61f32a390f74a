// SPDX-License-Identifier: MIT
#include "maps/kab_templates.h"
#include "maps/block_build.h"
#include "maps/generated/kab_tables.h"
#include "maps/kab_walk.h"
#include "maps/overrides.h"
#include "model/node/nodefactory.h"

using namespace kab_tables;

namespace kab_templates {
namespace {

// Turns rows of the generated tables into complete amplifier device data and serves it by index,
// by type and tier, to the registry and to the node factory. Build assembles channels,
// configuration and presets as local blocks, applies the traits, constructs the data and lets the
// override rows change it last. Reg keeps one finished set, made on the first call that needs it.
// Node creators copy from that set, so its contents must stay unchanged. The channel loops mix
// table counts with class counts, which this assertion makes valid.
static_assert(kInputChannels == CKabdspDeviceData::kChannels && kOutputChannels == CKabdspDeviceData::kChannels &&
                  kDeviceInputs == kInputChannels && kDeviceOutputs == kOutputChannels,
              "every template builds four inputs and four outputs");

// Holds the whole set, so asking for one template builds them all. Build must not call Get or Reg,
// since that would re-enter the initialisation of the static in Reg.
struct Shared {
    std::unique_ptr<CKabdspDeviceData> t[kTemplateCount];
    std::vector<std::string> problems;
    // Each template complete before the next, in table order.
    Shared() {
        for (int i = 0; i < kTemplateCount; ++i) t[i] = Build(i, &problems);
    }
};

// Built on first use: no dependence on the order in which other files' statics start.
const Shared& Reg() {
    static const Shared s;
    return s;
}

CKabdspconfig Config() {
    static_assert(kDeviceConfigurationCount == 2 + CKabdspconfig::kParams, "name, password, then the parameters");
    const BlockRow& blk = kDeviceConfigurationBlock[0];
    const CGlobalInfo g = tmpl::BlockLimits(blk);
    const CGraphInfo gi = tmpl::Graph(blk);
    const ParamRow* rows = kDeviceConfiguration[0];
    const CBaseName name = tmpl::Name(rows[0]);
    const CBasePwd pwd = tmpl::Pwd(rows[1]);
    CBaseData params[CKabdspconfig::kParams];
    const CBaseData* ptrs[CKabdspconfig::kParams];
    for (int i = 0; i < CKabdspconfig::kParams; ++i) {
        // Rows 0 and 1 are the name and password, so with 24 parameters params[0] comes from row 2
        // and params[23] from row 25.
        params[i] = tmpl::Param(rows[2 + i], 0, blk.level);
        ptrs[i] = &params[i];
    }
    return CKabdspconfig(&g, &gi, &name, &pwd, ptrs);
}

CKabdspprst Presets() {
    static_assert(kPresetListCount == 1, "one preset list for every amplifier");
    CSinglePrst entries[CKabdspprst::kEntries];
    const PresetListRow& list = kPresetLists[0];
    for (int i = 0; i < list.count; ++i) {
        const PresetRow& r = list.entries[i];
        // Slots of a row without a name keep what the default constructor or an earlier row gave
        // them.
        if (!r.name) continue;
        const CSinglePrst e(r.name, r.state, r.type);
        // One row fills an inclusive range: first 3 and last 5 set entries 3, 4 and 5. Where
        // ranges overlap the later row wins, and a last beyond the array stops at kEntries.
        for (int n = r.first; n <= r.last && n < CKabdspprst::kEntries; ++n) entries[n] = e;
    }
    return CKabdspprst(kFactoryCount, kUserCount, kCurrentIndex, entries);
}

// Index of the template of that type and tier, -1 for none; builds nothing.
int TemplateOf(int deviceType, bool advanced) {
    for (int i = 0; i < kTemplateCount; ++i)
        if (kTemplates[i].deviceType == deviceType && (kTemplates[i].advanced != 0) == advanced) return i;
    return -1;
}

// What sets a template apart, applied to the blocks it is built from.
void ApplyTraits(const TraitsRow& t, CKabdspinputch* ins, CKabdspoutputch* outs) {
    // Only the upper limit changes, not the frequency value itself, and all bands of an input
    // share that input's one maximum.
    for (int n = 0; n < CKabdspDeviceData::kChannels; ++n)
        for (int b = 0; b < kInputStaticEqualiserBands; ++b)
            ins[n].staticEq.bands[b].frequency.global.max = t.inputEqFreqMax[n];
    for (int m = 0; m < CKabdspDeviceData::kChannels; ++m) {
        CComp& c = outs[m].comp;
        c.maxThreshold.global.max = t.outputMaxThresh;
        // Limit and value are set together, so the threshold starts at the top of its range.
        c.maxThreshold.value = t.outputMaxThresh;
        c.ratio.global.edit = t.outputCompEdit;
        c.limiter.global.edit = t.outputCompEdit;
    }
}

}  // namespace

// n picks the same channel's record in every table and is not checked, so it must be 0 to 3. Each
// part becomes a local first because the constructor takes addresses.
CKabdspinputch BuildInput(int n) {
    using tmpl::Graph;
    const CGlobalInfo g = tmpl::HeadLimits(kInputChannelHead[n]);
    const CGraphInfo gi = tmpl::HeadGraph(kInputChannelHead[n]);
    const CBaseName name = tmpl::Name(kInputChannelName[n][0]);
    const CLevel level = tmpl::Level(kInputLevelBlock[n], Graph(kInputLevelBlock[n]), kInputLevel[n]);
    const CRouting routing = tmpl::Routing(kInputRoutingBlock[n], Graph(kInputRoutingBlock[n]), kInputRouting[n]);
    const CVum meter = tmpl::Vum(kInputMeterBlock[n], Graph(kInputMeterBlock[n]), kInputMeter[n]);
    const CVum compMeter =
        tmpl::Vum(kInputCompressorMeterBlock[n], Graph(kInputCompressorMeterBlock[n]), kInputCompressorMeter[n]);
    const CComp comp =
        tmpl::Comp(kInputCompressorBlock[n], Graph(kInputCompressorBlock[n]), kInputCompressor[n], compMeter);
    const CStaticEq seq = tmpl::StaticEqOf(kInputStaticEqualiserBlock[n], kInputStaticEqualiser[n],
                                           kInputStaticEQBandBlock[n], kInputStaticEQBand[n],
                                           kInputStaticEqualiserBands);
    const CDelay delay = tmpl::Delay(kInputDelayBlock[n], Graph(kInputDelayBlock[n]), kInputDelay[n]);
    return CKabdspinputch(&g, &gi, &name, &level, &routing, &meter, &comp, &seq, &delay);
}

CKabdspoutputch BuildOutput(int m) {
    using tmpl::Graph;
    const CDelay delay = tmpl::Delay(kOutputDelayBlock[m], Graph(kOutputDelayBlock[m]), kOutputDelay[m]);
    const CXover xover = tmpl::XoverOf(kOutputCrossoverBlock[m], kOutputCrossover[m], kOutputCrossoverCellBlock[m],
                                       kOutputCrossoverCell[m], kOutputCrossoverBands);
    const CStaticEq seq = tmpl::StaticEqOf(kOutputStaticEqualiserBlock[m], kOutputStaticEqualiser[m],
                                           kOutputStaticEQBandBlock[m], kOutputStaticEQBand[m],
                                           kOutputStaticEqualiserBands);
    // The two meters go in as braced pairs of block and parameter tables, level meter first, then
    // gain meter.
    const CDynamicEq deq = tmpl::DynamicEqOf(kOutputDynamicEqualiserBlock[m], kOutputDynamicEqualiser[m],
                                             kOutputDynamicEQBandBlock[m], kOutputDynamicEQBand[m],
                                             {kOutputLevelMeterBlock[m], kOutputLevelMeter[m]},
                                             {kOutputGainMeterBlock[m], kOutputGainMeter[m]},
                                             kOutputDynamicEqualiserBands);
    const CVum meter = tmpl::Vum(kOutputMeterBlock[m], Graph(kOutputMeterBlock[m]), kOutputMeter[m]);
    const CLevel level = tmpl::Level(kOutputLevelBlock[m], Graph(kOutputLevelBlock[m]), kOutputLevel[m]);
    const CVum compMeter =
        tmpl::Vum(kOutputCompressorMeterBlock[m], Graph(kOutputCompressorMeterBlock[m]), kOutputCompressorMeter[m]);
    const CComp comp =
        tmpl::Comp(kOutputCompressorBlock[m], Graph(kOutputCompressorBlock[m]), kOutputCompressor[m], compMeter);
    const CGlobalInfo g = tmpl::HeadLimits(kOutputChannelHead[m]);
    const CGraphInfo gi = tmpl::HeadGraph(kOutputChannelHead[m]);
    const CBaseName name = tmpl::Name(kOutputChannelName[m][0]);
    return CKabdspoutputch(&g, &gi, &name, &delay, &xover, &seq, &deq, &level, &meter, &comp);
}

// The index must be a valid table row, because the traits are read without a check; Get does that
// check for its callers. Each call makes a separate object that the caller owns.
std::unique_ptr<CKabdspDeviceData> Build(int index, std::vector<std::string>* problems) {
    const TraitsRow& traits = kTemplateTraits[index];
    // All four channels of each kind are built; the traits' counts decide what the data keeps.
    CKabdspinputch ins[CKabdspDeviceData::kChannels];
    for (int n = 0; n < kInputChannels; ++n) ins[n] = BuildInput(n);
    CKabdspoutputch outs[CKabdspDeviceData::kChannels];
    for (int m = 0; m < kOutputChannels; ++m) outs[m] = BuildOutput(m);
    // Runs before the device data is constructed from these arrays and before the override rows,
    // so a row that names the same field has the last word over the traits.
    ApplyTraits(traits, ins, outs);
    const CKabdspconfig config = Config();
    const CKabdspprst presets = Presets();
    static_assert(kCurrentPresetCount == 3 + CKabdspDeviceData::kPairParams, "name, state, type, six pair settings");
    const CBaseName name = tmpl::Name(kCurrentPreset[0]);
    const CBaseData state = tmpl::Param(kCurrentPreset[1]), type = tmpl::Param(kCurrentPreset[2]);
    CBaseData pairs[CKabdspDeviceData::kPairParams];
    for (int i = 0; i < CKabdspDeviceData::kPairParams; ++i) pairs[i] = tmpl::Param(kCurrentPreset[3 + i]);
    auto d = std::make_unique<CKabdspDeviceData>(kDeviceMode, &config, &presets, traits.inputs, traits.outputs, &name,
                                                 &state, &type, ins, outs, pairs);
    CKabdspDeviceData& data = *d;
    // The walk hands the override code references into the finished data, so the rows are written
    // straight into it; this has to be complete before d is returned.
    tmpl::ApplyTemplate([&data](tmpl::Visitor& v) { kab_walk::Walk(v, data); }, kTemplates, index, problems);
    return d;
}

const CKabdspDeviceData& Get(int index) {
    // An index out of range yields template 0 instead of an error, so test the result of Index for
    // -1 before passing it here.
    if (index < 0 || index >= kTemplateCount) index = 0;
    return *Reg().t[index];
}

int Index(const std::string& name) {
    for (int i = 0; i < kTemplateCount; ++i)
        if (name == kTemplates[i].name) return i;
    return -1;
}

const std::vector<std::string>& BuildProblems() { return Reg().problems; }

const CKabdspDeviceData* ForDevice(int deviceType, bool advanced) {
    const int i = TemplateOf(deviceType, advanced);
    // Tested first because Get would turn -1 into template 0 and hide the missing template.
    return i < 0 ? nullptr : &Get(i);
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    for (int i = 0; i < kTemplateCount; ++i) {
        const tmpl::TemplateRow& t = kTemplates[i];
        // Get sits inside the lambda, so listing the templates builds none. The cast is needed
        // because the walker also serves the override code, which writes; a visitor used here must
        // only read, or it changes the shared template for later copies.
        out.push_back({t.name, "kab", t.deviceType, t.advanced,
                       [i](tmpl::Visitor& v) { kab_walk::Walk(v, const_cast<CKabdspDeviceData&>(Get(i))); },
                       [i](std::vector<std::string>* problems) { Build(i, problems); }});
    }
}

void RegisterNodeData() {
    // Only types with both tiers: a node must never get the other tier's template.
    for (int i = 0; i < kTemplateCount; ++i) {
        const int type = kTemplates[i].deviceType;
        if (TemplateOf(type, false) < 0 || TemplateOf(type, true) < 0) continue;
        // A type with two rows is registered twice with equivalent creators. Each creator looks up
        // its template when it is called, so registration builds nothing, and the new copy leaves
        // the shared template alone.
        NodeFactory::RegisterData(type, [type](bool advanced) -> CDeviceData* {
            const CKabdspDeviceData* t = ForDevice(type, advanced);
            return t ? new CKabdspDeviceData(*t) : nullptr;
        });
    }
}

}  // namespace kab_templates

// These indices are row positions in kTemplates, so inserting or moving a row there changes what
// these functions return.
const CKabdspDeviceData& DeviceTemplate70() { return kab_templates::Get(0); }
const CKabdspDeviceData& DeviceTemplate70Adv() { return kab_templates::Get(1); }
const CKabdspDeviceData& DeviceTemplate71() { return kab_templates::Get(2); }
const CKabdspDeviceData& DeviceTemplate71Adv() { return kab_templates::Get(3); }
const CKabdspDeviceData& DeviceTemplate72() { return kab_templates::Get(4); }
const CKabdspDeviceData& DeviceTemplate72Adv() { return kab_templates::Get(5); }
