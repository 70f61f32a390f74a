// SPDX-License-Identifier: MIT
// The loudspeaker's input and output channels, described once: the member blocks in file order with
// the dump key, the page kind of the writes each takes, its first word in the packed record,
// whether it is matched and copied to a partner, and its place in the C source. Read by the
// family's operations and its dump walker.
#pragma once
#include "model/blocks/parts.h"
#include "model/families/vornconfig.h"

namespace zparts {

// No names in the channel records, no partners; the C source is the channel's own (comments
// and the DSP forms of level and compressor).

using VornIn = CVorninputch;
inline constexpr auto kVornInput = Rows(
    Row(&VornIn::level,    "level",   0, 1,  kMatch, -1),
    Row(&VornIn::routing,  "routing", 1, 0,  kMatch, -1),
    Row(&VornIn::meter,    "vum",     3, 2,  0,      -1),
    Row(&VornIn::comp,     "comp",    6, 3,  kMatch, -1),
    Row(&VornIn::staticEq, "seq",     8, 23, kMatch, -1),
    Row(&VornIn::dynEq,    "deq",     9, 10, kMatch, -1),
    Row(&VornIn::delay,    "delay",   2, 38, kMatch, -1));

// The output routing is fixed by the model: the device's echo of it is not taken.
using VornOut = CVornoutputch;
inline constexpr auto kVornOutput = Rows(
    Row(&VornOut::routing,  "routing", -1, 0,  kMatch, -1),
    Row(&VornOut::delay,    "delay",   2,  1,  kMatch, -1),
    Row(&VornOut::xover,    "xover",   7,  4,  kMatch, -1),
    Row(&VornOut::staticEq, "seq",     8,  6,  kMatch, -1),
    Row(&VornOut::level,    "level",   0,  21, kMatch, -1),
    Row(&VornOut::meter,    "vum",     3,  22, 0,      -1),
    Row(&VornOut::comp,     "comp",    6,  23, kMatch, -1));

static_assert(Consistent(kVornInput), "kVornInput: a row asks for what its member lacks");
static_assert(Consistent(kVornOutput), "kVornOutput: a row asks for what its member lacks");

template <>
struct PartsOf<CVorninputch> {
    static constexpr const auto& rows = kVornInput;
};
template <>
struct PartsOf<CVornoutputch> {
    static constexpr const auto& rows = kVornOutput;
};

}  // namespace zparts
