#include "maps/tq_walk.h"
#include "model/bands.h"
#include "model/ganging.h"
#include "model/scene.h"
#include "model/tqconfig.h"
#include "model/tqdata.h"

namespace tq_walk {
namespace {

// Keys of the configuration parameters, in constructor order (page-1 registers 24, 25, 26,
// 27, 28, 29, 49, 50, 32, 33, 39, 40, 41, 42, 43, 52, 44, 51, 45, 47, 48).
const char* const kConfigKeys[CTqconfig::kParams] = {
    "DevType", "Release", "Group", "Zone", "Lock", "Access", "Set49", "Set50", "Source", "Set33", "Set39",
    "Set40", "Temp", "TempUnit", "Trim", "Set52", "Set44", "Set51", "Preset", "UserPreset", "NodeId"};

}  // namespace

void Walk(Visitor& v, CTqinputch& in, const std::string& p) {
    using tmpl::Walk;
    v.Block(p, in.global, in.graph, -1);
    Walk(v, in.name, p + ".name");
    Walk(v, in.level, p + ".level");
    Walk(v, in.routing, p + ".routing");
    Walk(v, in.meter, p + ".vum");
    Walk(v, in.comp, p + ".comp");
    Walk(v, in.geq, p + ".geq");
    Walk(v, in.staticEq, p + ".seq");
    Walk(v, in.dynEq, p + ".deq");
    Walk(v, in.delay, p + ".delay");
}

void Walk(Visitor& v, CTqoutputch& out, const std::string& p) {
    using tmpl::Walk;
    v.Block(p, out.global, out.graph, -1);
    Walk(v, out.name, p + ".name");
    Walk(v, out.routing, p + ".routing");
    Walk(v, out.delay, p + ".delay");
    Walk(v, out.xover, p + ".xover");
    Walk(v, out.staticEq, p + ".seq");
    Walk(v, out.level, p + ".level");
    Walk(v, out.meter, p + ".vum");
    Walk(v, out.comp, p + ".comp");
}

void Walk(Visitor& v, CTqconfig& c, const std::string& p) {
    v.Block(p, c.global, c.graph, -1);
    tmpl::Walk(v, c.name, p + ".name");
    v.Text(p + ".pwd", c.pwd.vscp, c.pwd.global, c.pwd.pwd, c.pwd.length, true);
    for (int i = 0; i < CTqconfig::kParams; ++i) v.Param(p + "." + kConfigKeys[i], c.param[i]);
}

void Walk(Visitor& v, CTqprst& t, const std::string& p) {
    tmpl::WalkPresets(v, p, t.factoryCount, t.userCount, t.currentIndex, t.entries, CTqprst::kEntries);
}

void Walk(Visitor& v, CTqUtility& u, const std::string& p) {
    using tmpl::Walk;
    v.Block(p, u.global, u.graph, -1);
    Walk(v, u.rta, p + ".rta");
    Walk(v, u.schedule, p + ".ase");
    Walk(v, u.mute1, p + ".mute1");
    Walk(v, u.mute2, p + ".mute2");
    Walk(v, u.gang1, p + ".gang.in");
    Walk(v, u.gang2, p + ".gang.out");
}

void Walk(Visitor& v, CTqDeviceData& d) {
    using tmpl::Idx;
    v.Other("device", "virt=" + std::to_string(d.isVirtual) + " inputs=" + std::to_string(d.inputCount) +
                          " outputs=" + std::to_string(d.outputCount));
    Walk(v, d.config, "config");
    Walk(v, d.presets, "presets");
    Walk(v, d.utility, "util");
    tmpl::Walk(v, d.presetName, "preset.name");
    v.Param("preset.state", d.presetState);
    v.Param("preset.type", d.presetType);
    for (int i = 0; i < CTqDeviceData::kInputs; ++i) Walk(v, d.inputs[i], Idx("in", i));
    for (int i = 0; i < CTqDeviceData::kOutputs; ++i) Walk(v, d.outputs[i], Idx("out", i));
    tmpl::Walk(v, d.inputGanging, "gang.in");
    tmpl::Walk(v, d.outputGanging, "gang.out");
    tmpl::Walk(v, d.outputGanging2, "gang.ref");
}

}  // namespace tq_walk
