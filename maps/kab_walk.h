// SPDX-License-Identifier: MIT
// The amplifier walker: configuration, presets, page 2 and the four inputs and outputs of
// amplifier device data under their paths ("config.Overload34", "pair.InGang12",
// "in[3].routing.Routing", "out[1].deq.band[2].vumB.v2").
#pragma once
#include <string>
#include "maps/walk.h"

class CKabdspinputch;
class CKabdspoutputch;
class CKabdspconfig;
class CKabdspDeviceData;

namespace kab_walk {

using tmpl::Visitor;

// .name .level .routing .vum .comp .seq .delay
void Walk(Visitor& v, CKabdspinputch& ch, const std::string& path);
// .name .delay .xover .seq .deq .level .vum .comp
void Walk(Visitor& v, CKabdspoutputch& ch, const std::string& path);
// .name .pwd, then the 24 parameters by name (see kConfigKeys in kab_walk.cpp)
void Walk(Visitor& v, CKabdspconfig& c, const std::string& path);
// The device data in member order: "device" line, config, presets, preset.name, preset.state,
// preset.type, in[0..3], out[0..3] (all four slots, used or not), then the six pair settings
// pair.Mode12 .InGang12 .OutGang12 .Mode34 .InGang34 .OutGang34.
void Walk(Visitor& v, CKabdspDeviceData& d);

}  // namespace kab_walk
