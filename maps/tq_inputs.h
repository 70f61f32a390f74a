// The two input channels of the processor templates, built from the generated tables: the
// channel record, the name and the eight blocks in the channel's order.
#pragma once
#include <string>
#include "maps/walk.h"
#include "model/basename.h"
#include "model/composites.h"
#include "model/dynblocks.h"
#include "model/simpleblocks.h"

namespace tq_inputs {

// An input channel's members as the channel object takes them, in its constructor order.
struct Input {
    CGlobalInfo global;
    CGraphInfo graph;
    CBaseName name;
    CLevel level;
    CRouting routing;
    CVum meter;
    CCompbig comp;
    CGeq28 geq;
    CStaticEq seq;
    CDynamicEq deq;
    CDelay delay;
};

// Input 0 (A) or 1 (B) as the tables give it, before any template's differences.
Input Build(int input);

// Paths below `path`: .name, .level, .routing, .vum, .comp (.comp.vum), .geq (.geq.band[b]),
// .seq (.seq.band[b]), .deq (.deq.band[b].vumA / .vumB), .delay.
void Walk(tmpl::Visitor& v, Input& in, const std::string& path);

}  // namespace tq_inputs
