// SPDX-License-Identifier: MIT
#include "maps/tq_walk.h"
#include "model/blocks/bands.h"
#include "model/blocks/ganging.h"
#include "model/blocks/scene.h"
#include "model/families/tqconfig.h"
#include "model/families/tqdata.h"
#include "model/families/tqparts.h"

namespace tq_walk {
namespace {

// Keys of the configuration parameters, in constructor order (page-1 registers 24, 25, 26,
// 27, 28, 29, 49, 50, 32, 33, 39, 40, 41, 42, 43, 52, 44, 51, 45, 47, 48).
const char* const kConfigKeys[CTqconfig::kParams] = {
    "DevType", "Release", "Group", "Zone", "Lock", "Access", "Set49", "Set50", "Source", "Set33", "Set39",
    "Set40", "Temp", "TempUnit", "Trim", "Set52", "Set44", "Set51", "Preset", "UserPreset", "NodeId"};

}  // namespace

// The member list in zparts decides which parts are visited and under which names; this function
// only adds the prefix p.
void Walk(Visitor& v, CTqinputch& in, const std::string& p) { tmpl::WalkParts(v, in, zparts::kTqInput, p); }

void Walk(Visitor& v, CTqoutputch& out, const std::string& p) { tmpl::WalkParts(v, out, zparts::kTqOutput, p); }

// Keys are matched to parameters by position, so kConfigKeys has to follow the constructor order.
void Walk(Visitor& v, CTqconfig& c, const std::string& p) { tmpl::WalkConfig(v, c, kConfigKeys, p); }

void Walk(Visitor& v, CTqprst& t, const std::string& p) { tmpl::WalkPresets(v, p, t); }

void Walk(Visitor& v, CTqUtility& u, const std::string& p) { tmpl::WalkParts(v, u, zparts::kTqUtility, p); }

// Gives each part its path prefix. The difference tables address values by these same paths, so a
// changed prefix would leave their rows without a target.
void Walk(Visitor& v, CTqDeviceData& d) {
    using tmpl::Idx;
    tmpl::WalkDeviceLine(v, d);
    Walk(v, d.config, "config");
    Walk(v, d.presets, "presets");
    Walk(v, d.utility, "util");
    tmpl::WalkPresetState(v, d);
    for (int i = 0; i < CTqDeviceData::kInputs; ++i) Walk(v, d.inputs[i], Idx("in", i));
    // Visits the output slots of every model, including those beyond the model's output count, so
    // the set of paths is the same for all.
    for (int i = 0; i < CTqDeviceData::kOutputs; ++i) Walk(v, d.outputs[i], Idx("out", i));
    tmpl::Walk(v, d.inputGanging, "gang.in");
    tmpl::Walk(v, d.outputGanging, "gang.out");
    // The member outputGanging2 holds the reference ganging, hence the different name in the path.
    tmpl::Walk(v, d.outputGanging2, "gang.ref");
}

}  // namespace tq_walk
