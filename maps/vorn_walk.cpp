// SPDX-License-Identifier: MIT
#include "maps/vorn_walk.h"
#include "model/blocks/bands.h"
#include "model/blocks/blockparts.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/meter.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/vornconfig.h"
#include "model/families/vorndata.h"
#include "model/families/vornparts.h"

namespace vorn_walk {
namespace {

// Keys of the configuration parameters, in constructor order.
const char* const kConfigKeys[CVornconfig::kParams] = {
    "DevType", "Release", "Group", "Zone", "Lock", "Access", "Set30", "Set31", "Set32", "Set33", "AvgPower",
    "AmpTemp", "TempOverload", "Supply", "Set39", "Set40", "Temp", "TempUnit", "Set43", "Set44", "Preset",
    "UserPreset", "NodeId"};

}  // namespace

// Fixes the order in which a loudspeaker's device data is visited, and turns a visit into text.
// The device overload reports the device and preset lines through the shared tmpl helpers and
// hands the blocks to the overload for their type, which passes on the block's table of rows or
// keys. The Dump functions run the same walk with a tmpl::Dumper and return the text it has
// gathered.
void Walk(Visitor& v, CVorninputch& ch, const std::string& p) { tmpl::WalkParts(v, ch, zparts::kVornInput, p); }

void Walk(Visitor& v, CVornoutputch& ch, const std::string& p) { tmpl::WalkParts(v, ch, zparts::kVornOutput, p); }

void Walk(Visitor& v, CVornconfig& c, const std::string& p) { tmpl::WalkConfig(v, c, kConfigKeys, p); }

void Walk(Visitor& v, CPwrprotect& b, const std::string& p) { tmpl::WalkParts(v, b, zparts::kPwrprotect, p); }

void Walk(Visitor& v, CVornDeviceData& d) {
    tmpl::WalkDeviceLine(v, d);
    Walk(v, d.config, "config");
    tmpl::WalkPresets(v, "presets", d.presets);
    tmpl::WalkPresetState(v, d);
    // Runs to kMaxChannels, not to inputCount, so the channel paths are the same for every device:
    // with one input in use, in[1] is still visited.
    for (int i = 0; i < CVornDeviceData::kMaxChannels; ++i) Walk(v, d.inputs[i], tmpl::Idx("in", i));
    for (int i = 0; i < CVornDeviceData::kMaxChannels; ++i) Walk(v, d.outputs[i], tmpl::Idx("out", i));
    Walk(v, d.pwrProtect, "pwr");
}

std::string Dump(const CVornDeviceData& d) {
    tmpl::Dumper du;
    // The walkers take non-const references because a visitor may write; the cast relies on Dumper
    // only reading.
    Walk(du, const_cast<CVornDeviceData&>(d));
    return du.out;
}

std::string Dump(const CVorninputch& ch, const std::string& path) {
    tmpl::Dumper du;
    Walk(du, const_cast<CVorninputch&>(ch), path);
    return du.out;
}

std::string Dump(const CVornoutputch& ch, const std::string& path) {
    tmpl::Dumper du;
    Walk(du, const_cast<CVornoutputch&>(ch), path);
    return du.out;
}

}  // namespace vorn_walk
