// SPDX-License-Identifier: MIT
#include "maps/tq_templates.h"
#include "maps/block_build.h"
#include "maps/generated/tq_tables.h"
#include "maps/overrides.h"
#include "maps/tq_device.h"
#include "maps/tq_inputs.h"
#include "maps/tq_outputs.h"
#include "model/node/nodefactory.h"

namespace tq_templates {
namespace {

// Owns the shared templates and the problems met while building them. The constructor calls
// Build(), so Build() must not go through Get() or Reg(): that would enter the static in Reg()
// again during its own initialisation.
struct Shared {
    std::unique_ptr<CTqDeviceData> t[tq_tables::kTemplateCount];
    std::vector<std::string> problems;
    // Each template complete before the next, in table order.
    Shared() {
        for (int i = 0; i < tq_tables::kTemplateCount; ++i) t[i] = Build(i, &problems);
    }
};

// Built on first use: no dependence on the order in which other files' statics start.
const Shared& Reg() {
    static const Shared s;
    return s;
}

}  // namespace

// Starts from the common tables on each call, assembles a complete device and then applies the
// differences. The result belongs to the caller and is separate from the shared set.
std::unique_ptr<CTqDeviceData> Build(int index, std::vector<std::string>* problems) {
    using namespace tq_tables;
    const ModelRow& model = kModels[kTemplateModel[index]];
    // Channel blocks and channel objects, inputs then outputs.
    CTqinputch ins[CTqDeviceData::kInputs];
    for (int ch = 0; ch < kInputChannels; ++ch) ins[ch] = tq_inputs::Build(ch);
    CTqoutputch built[CTqDeviceData::kOutputs];
    for (int m = 0; m < kOutputChannels; ++m) built[m] = tq_outputs::Build(m);
    CTqoutputch outs[CTqDeviceData::kOutputs];
    // Slot i gets a copy of the channel the model's map names. If the map held 0 for slots 0 and
    // 1, both would start as copies of channel 0, which is why the built channels stay in an array
    // of their own.
    for (int i = 0; i < CTqDeviceData::kOutputs; ++i) outs[i] = built[model.outputArray[i]];
    // Device-wide blocks; the device data and the utility each copy the input and output ganging.
    const CTqconfig config = tq_device::Config();
    const CTqprst presets = tq_device::Presets(model.model);
    const CRta rta = tq_device::Analyser();
    const CAse schedule = tq_device::Schedule();
    const CMute mute1 = tq_device::Mute(0), mute2 = tq_device::Mute(1);
    const CGanging inGang = tq_device::Ganging(0), outGang = tq_device::Ganging(1), refGang = tq_device::Ganging(2);
    const CTqUtility utility = tq_device::Utility(rta, schedule, mute1, mute2, inGang, outGang);
    static_assert(kCurrentPresetCount == 3, "name, state, type");
    const CBaseName name = tmpl::Name(kCurrentPreset[0]);
    const CBaseData state = tmpl::Param(kCurrentPreset[1]), type = tmpl::Param(kCurrentPreset[2]);
    auto d = std::make_unique<CTqDeviceData>(kDeviceMode, &config, &presets, &utility, kDeviceInputs, model.outputs,
                                             &name, &state, &type, ins, outs, &inGang, &outGang, &refGang);
    CTqDeviceData& data = *d;
    // Differences come last because their paths are found by walking the finished device. The
    // device and the utility hold separate ganging copies, so "gang.in" and "util.gang.in" need a
    // difference each.
    tmpl::ApplyTemplate([&data](tmpl::Visitor& v) { tq_walk::Walk(v, data); }, kTemplates, index, problems);
    return d;
}

const CTqDeviceData& Get(int index) {
    // An index out of range gives template 0, so passing on the -1 of Index() for an unknown name
    // yields the first template, not an error.
    if (index < 0 || index >= tq_tables::kTemplateCount) index = 0;
    return *Reg().t[index];
}

int Index(const std::string& name) {
    for (int i = 0; i < tq_tables::kTemplateCount; ++i)
        if (name == tq_tables::kTemplates[i].name) return i;
    return -1;
}

const std::vector<std::string>& BuildProblems() { return Reg().problems; }

const CTqDeviceData* ForDevice(int deviceType, bool advanced) {
    for (int i = 0; i < tq_tables::kTemplateCount; ++i) {
        const tmpl::TemplateRow& t = tq_tables::kTemplates[i];
        // Returns the first row that matches both type and tier. A type that lacks the wanted tier
        // gives null, not its other tier.
        if (t.deviceType == deviceType && (t.advanced != 0) == advanced) return &Get(i);
    }
    return nullptr;
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    for (int i = 0; i < tq_tables::kTemplateCount; ++i) {
        const tmpl::TemplateRow& t = tq_tables::kTemplates[i];
        // The index is captured by value because the callbacks outlive the loop. The cast is there
        // because Walk takes a non-const reference; a visitor used here must only read, or it
        // would change the shared template.
        out.push_back({t.name, "tq", t.deviceType, t.advanced,
                       [i](tmpl::Visitor& v) { tq_walk::Walk(v, const_cast<CTqDeviceData&>(Get(i))); },
                       [i](std::vector<std::string>* problems) { Build(i, problems); }});
    }
}

void RegisterNodeData() {
    for (int i = 0; i < tq_tables::kTemplateCount; ++i) {
        const int type = tq_tables::kTemplates[i].deviceType;
        // A type listed in two tiers is registered once per row with an equivalent creator, since
        // the tier is chosen when the creator is called.
        NodeFactory::RegisterData(type, [type](bool advanced) -> CDeviceData* {
            const CTqDeviceData* t = ForDevice(type, advanced);
            // Each node gets its own heap copy, so its changes leave the shared template alone.
            return t ? new CTqDeviceData(*t) : nullptr;
        });
    }
}

}  // namespace tq_templates

// These indices are tied to the row order of the template table. Note that for type 64 the
// advanced template comes before the plain one.
const CTqDeviceData& DeviceTemplate65() { return tq_templates::Get(0); }
const CTqDeviceData& DeviceTemplate65Adv() { return tq_templates::Get(1); }
const CTqDeviceData& DeviceTemplate64Adv() { return tq_templates::Get(2); }
const CTqDeviceData& DeviceTemplate64() { return tq_templates::Get(3); }
