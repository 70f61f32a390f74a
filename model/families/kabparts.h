// SPDX-License-Identifier: MIT
// The amplifier's input and output channels, described once: the member blocks in file order with
// the dump key, the page kind of the writes each takes, its first word in the packed record,
// whether it is matched and copied to a partner, and its place in the C source. Read by the
// family's operations and its dump walker.
#pragma once
#include "model/families/kabconfig.h"
#include "model/blocks/parts.h"

namespace zparts {

// Words 3..11 of both records are reserved.

namespace kab {
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInStaticEq = 18, kInDelay = 33;
constexpr int kOutDelay = 12, kOutCells = 15, kOutDynEq = 17, kOutStaticEq = 30, kOutLevel = 45, kOutMeter = 46,
              kOutComp = 47;
}  // namespace kab

// The pair partner takes neither the name nor the routing.
using KabIn = CKabdspinputch;
inline constexpr auto kKabInput = Rows(
    //   member            key         page  word              use     C source
    Row(&KabIn::name,     "name",     -1,   0,                0,      0),
    Row(&KabIn::level,    "level",    0,    kab::kInLevel,    kBoth,  2),
    Row(&KabIn::routing,  "routing",  1,    kab::kInRouting,  kMatch, 1),
    Row(&KabIn::meter,    "vum",      3,    kab::kInMeter,    kCopy,  3),
    Row(&KabIn::comp,     "comp",     6,    kab::kInComp,     kBoth,  4),
    Row(&KabIn::staticEq, "seq",      8,    kab::kInStaticEq, kBoth,  5),
    Row(&KabIn::delay,    "delay",    2,    kab::kInDelay,    kBoth,  6));

using KabOut = CKabdspoutputch;
inline constexpr auto kKabOutput = Rows(
    Row(&KabOut::name,     "name",  -1, 0,                 0,     0),
    Row(&KabOut::delay,    "delay", 2,  kab::kOutDelay,    kBoth, 1),
    Row(&KabOut::xover,    "xover", 7,  kab::kOutCells,    kBoth, 2),
    Row(&KabOut::staticEq, "seq",   8,  kab::kOutStaticEq, kBoth, 3),
    Row(&KabOut::dynEq,    "deq",   9,  kab::kOutDynEq,    kBoth, 4),
    Row(&KabOut::level,    "level", 0,  kab::kOutLevel,    kBoth, 5),
    Row(&KabOut::meter,    "vum",   3,  kab::kOutMeter,    kCopy, 6),
    Row(&KabOut::comp,     "comp",  6,  kab::kOutComp,     kBoth, 7));

static_assert(Consistent(kKabInput), "kKabInput: a row asks for what its member lacks");
static_assert(Consistent(kKabOutput), "kKabOutput: a row asks for what its member lacks");

template <>
struct PartsOf<CKabdspinputch> {
    static constexpr const auto& rows = kKabInput;
};
template <>
struct PartsOf<CKabdspoutputch> {
    static constexpr const auto& rows = kKabOutput;
};

}  // namespace zparts
