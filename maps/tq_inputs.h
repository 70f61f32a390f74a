// The two input channels of the processor templates, built from the generated tables.
#pragma once
#include <string>
#include "maps/walk.h"
#include "model/tqconfig.h"

namespace tq_inputs {

// Input 0 (A) or 1 (B) as the tables give it, before any template's differences.
CTqinputch Build(int input);

// Paths below `path`: .name, .level, .routing, .vum, .comp (.comp.vum), .geq (.geq.band[b]),
// .seq (.seq.band[b]), .deq (.deq.band[b].vumA / .vumB), .delay.
void Walk(tmpl::Visitor& v, CTqinputch& in, const std::string& path);

}  // namespace tq_inputs
