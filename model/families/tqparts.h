// SPDX-License-Identifier: MIT
// The processor's input and output channels and its utility block, described once: the member
// blocks in file order with the dump key, the page kind of the writes each takes, its first word
// in the packed record, whether it is matched and copied to a partner, and its place in the C
// source. Read by the family's operations and its dump walker.
#pragma once
#include "model/blocks/parts.h"
#include "model/families/tqconfig.h"

namespace zparts {

namespace tq {
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInGeq = 18, kInDynEq = 47,
              kInStaticEq = 60, kInDelay = 75;
constexpr int kOutRouting = 12, kOutDelay = 13, kOutCells = 16, kOutStaticEq = 18, kOutLevel = 33, kOutMeter = 34,
              kOutComp = 35;
}  // namespace tq

using TqIn = CTqinputch;
inline constexpr auto kTqInput = Rows(
    Row(&TqIn::name,     "name",    -1, 0,               0,     0),
    Row(&TqIn::level,    "level",   0,  tq::kInLevel,    kBoth, 2),
    Row(&TqIn::routing,  "routing", 1,  tq::kInRouting,  kBoth, 1),
    Row(&TqIn::meter,    "vum",     3,  tq::kInMeter,    kCopy, 3),
    Row(&TqIn::comp,     "comp",    11, tq::kInComp,     kBoth, 4),
    Row(&TqIn::geq,      "geq",     10, tq::kInGeq,      kBoth, 5),
    Row(&TqIn::staticEq, "seq",     8,  tq::kInStaticEq, kBoth, 7),
    Row(&TqIn::dynEq,    "deq",     9,  tq::kInDynEq,    kBoth, 6),
    Row(&TqIn::delay,    "delay",   2,  tq::kInDelay,    kBoth, 8));

// A ganged output keeps its own routing.
using TqOut = CTqoutputch;
inline constexpr auto kTqOutput = Rows(
    Row(&TqOut::name,     "name",    -1, 0,                0,      0),
    Row(&TqOut::routing,  "routing", -1, tq::kOutRouting,  kMatch, 1),
    Row(&TqOut::delay,    "delay",   2,  tq::kOutDelay,    kBoth,  2),
    Row(&TqOut::xover,    "xover",   7,  tq::kOutCells,    kBoth,  3),
    Row(&TqOut::staticEq, "seq",     8,  tq::kOutStaticEq, kBoth,  4),
    Row(&TqOut::level,    "level",   0,  tq::kOutLevel,    kBoth,  5),
    Row(&TqOut::meter,    "vum",     3,  tq::kOutMeter,    kCopy,  6),
    Row(&TqOut::comp,     "comp",    6,  tq::kOutComp,     kBoth,  7));

// Packed as bytes of its own layout (CTqUtility::PackUtility); only the analyser is matched.
using TqUtil = CTqUtility;
inline constexpr auto kTqUtility = Rows(
    Row(&TqUtil::rta,      "rta",      -1, -1, kMatch, -1),
    Row(&TqUtil::schedule, "ase",      -1, -1, 0,      -1),
    Row(&TqUtil::mute1,    "mute1",    -1, -1, 0,      -1),
    Row(&TqUtil::mute2,    "mute2",    -1, -1, 0,      -1),
    Row(&TqUtil::gang1,    "gang.in",  -1, -1, 0,      -1),
    Row(&TqUtil::gang2,    "gang.out", -1, -1, 0,      -1));

static_assert(Consistent(kTqInput), "kTqInput: a row asks for what its member lacks");
static_assert(Consistent(kTqOutput), "kTqOutput: a row asks for what its member lacks");
static_assert(Consistent(kTqUtility), "kTqUtility: a row asks for what its member lacks");

template <>
struct PartsOf<CTqinputch> {
    static constexpr const auto& rows = kTqInput;
};
template <>
struct PartsOf<CTqoutputch> {
    static constexpr const auto& rows = kTqOutput;
};
template <>
struct PartsOf<CTqUtility> {
    static constexpr const auto& rows = kTqUtility;
};

}  // namespace zparts
