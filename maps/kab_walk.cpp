// SPDX-License-Identifier: MIT
#include "maps/kab_walk.h"
#include "model/families/kabconfig.h"
#include "model/families/kabdata.h"
#include "model/families/kabparts.h"

namespace kab_walk {
namespace {

// Keys of the configuration parameters, in constructor order (page-1 registers 24 to 33, 37,
// 35, 36, 37, 34, 39 to 45, 47, 48).
const char* const kConfigKeys[CKabdspconfig::kParams] = {
    "DevType", "Release", "Group", "Zone", "Lock", "Access", "Set30", "Set31", "Set32", "Set33", "AvgPower",
    "AmpTemp", "Overload12", "Overload34", "Supply", "Set39", "Set40", "Temp", "TempUnit", "Set43", "Set44",
    "Preset", "Marker", "NodeId"};
// The position must match the index in d.pair, since the walk uses i for both: pair[4] goes out as
// pair.InGang34. Override rows find parameters by these paths, so a renamed key leaves its rows
// unmatched.
const char* const kPairKeys[CKabdspDeviceData::kPairParams] = {"Mode12", "InGang12", "OutGang12",
                                                               "Mode34", "InGang34", "OutGang34"};

}  // namespace

void Walk(Visitor& v, CKabdspinputch& in, const std::string& p) { tmpl::WalkParts(v, in, zparts::kKabInput, p); }

void Walk(Visitor& v, CKabdspoutputch& out, const std::string& p) { tmpl::WalkParts(v, out, zparts::kKabOutput, p); }

// Names and parameters are paired by position. Too few names in kConfigKeys would still compile
// and leave null pointers at its end.
void Walk(Visitor& v, CKabdspconfig& c, const std::string& p) { tmpl::WalkConfig(v, c, kConfigKeys, p); }

void Walk(Visitor& v, CKabdspDeviceData& d) {
    using tmpl::Idx;
    // Visitors receive references to the real members, so one walk serves both dumping and the
    // override code, which writes through them.
    tmpl::WalkDeviceLine(v, d);
    Walk(v, d.config, "config");
    tmpl::WalkPresets(v, "presets", d.presets);
    tmpl::WalkPresetState(v, d);
    for (int i = 0; i < CKabdspDeviceData::kChannels; ++i) Walk(v, d.inputs[i], Idx("in", i));
    for (int i = 0; i < CKabdspDeviceData::kChannels; ++i) Walk(v, d.outputs[i], Idx("out", i));
    for (int i = 0; i < CKabdspDeviceData::kPairParams; ++i) v.Param(std::string("pair.") + kPairKeys[i], d.pair[i]);
}

}  // namespace kab_walk
