// SPDX-License-Identifier: MIT
// The processor walker: channels, configuration, presets and utility of processor device data
// under their paths ("in[1].comp.Thresh", "out[5].xover.cell[1].Freq", "config.Trim",
// "util.ase.scene[3].entry[15].Day", "util.gang.in.mask[7]").
#pragma once
#include <string>
#include "maps/walk.h"

class CTqinputch;
class CTqoutputch;
class CTqconfig;
class CTqprst;
class CTqUtility;
class CTqDeviceData;

namespace tq_walk {

using tmpl::Visitor;

// .name .level .routing .vum .comp .geq .seq .deq .delay
void Walk(Visitor& v, CTqinputch& ch, const std::string& path);
// .name .routing .delay .xover .seq .level .vum .comp
void Walk(Visitor& v, CTqoutputch& ch, const std::string& path);
// .name .pwd, then the 21 parameters by name (see kConfigKeys in tq_walk.cpp)
void Walk(Visitor& v, CTqconfig& c, const std::string& path);
// The preset table's count line and its 80 entry lines.
void Walk(Visitor& v, CTqprst& t, const std::string& path);
// .rta .ase .mute1 .mute2 .gang.in .gang.out
void Walk(Visitor& v, CTqUtility& u, const std::string& path);
// The device data in constructor order: "device" line, config, presets, util, preset.name,
// preset.state, preset.type, in[0..1], out[0..5] (all six slots, used or not), gang.in,
// gang.out, gang.ref.
void Walk(Visitor& v, CTqDeviceData& d);

}  // namespace tq_walk
