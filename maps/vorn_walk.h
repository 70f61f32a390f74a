// SPDX-License-Identifier: MIT
// The satellite walker: the block tree of loudspeaker device data under the satellite paths
// ("in[0].comp.vum.v1", "out[1].xover.cell[0].Freq", "config.Temp", "pwr.Byp[1]").
#pragma once
#include <string>
#include "maps/walk.h"

class CVornDeviceData;
class CVorninputch;
class CVornoutputch;
class CVornconfig;
class CPwrprotect;

namespace vorn_walk {

using tmpl::QuoteText;
using tmpl::Visitor;

void Walk(Visitor& v, CVornDeviceData& d);
void Walk(Visitor& v, CVorninputch& ch, const std::string& path);
void Walk(Visitor& v, CVornoutputch& ch, const std::string& path);
void Walk(Visitor& v, CVornconfig& c, const std::string& path);
void Walk(Visitor& v, CPwrprotect& p, const std::string& path);

// Dump lines (see tmpl::Dumper) in walk order.
std::string Dump(const CVornDeviceData& d);
std::string Dump(const CVorninputch& ch, const std::string& path);
std::string Dump(const CVornoutputch& ch, const std::string& path);

}  // namespace vorn_walk
