// The channels and the processor's utility block of the three families, each described once:
// its member blocks in file order, with the dump key, the page kind of the writes it takes, its
// first word in the packed record, whether it is matched and copied to a partner, and its place
// in the C source. Read by the families' operations and the dump walkers.
#pragma once
#include "model/kabconfig.h"
#include "model/parts.h"
#include "model/tqconfig.h"
#include "model/vornconfig.h"

namespace zparts {

constexpr unsigned kBoth = kMatch | kCopy;

// ---- amplifier (words 3..11 of both records are reserved)

namespace kab {
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInStaticEq = 18, kInDelay = 33;
constexpr int kOutDelay = 12, kOutCells = 15, kOutDynEq = 17, kOutStaticEq = 30, kOutLevel = 45, kOutMeter = 46,
              kOutComp = 47;
}  // namespace kab

// The pair partner takes neither the name nor the routing.
using KabIn = CKabdspinputch;
inline constexpr auto kKabInput = std::make_tuple(
    //   member            key         page  word              use     C source
    Row(&KabIn::name,     "name",     -1,   0,                0,      0),
    Row(&KabIn::level,    "level",    0,    kab::kInLevel,    kBoth,  2),
    Row(&KabIn::routing,  "routing",  1,    kab::kInRouting,  kMatch, 1),
    Row(&KabIn::meter,    "vum",      3,    kab::kInMeter,    kCopy,  3),
    Row(&KabIn::comp,     "comp",     6,    kab::kInComp,     kBoth,  4),
    Row(&KabIn::staticEq, "seq",      8,    kab::kInStaticEq, kBoth,  5),
    Row(&KabIn::delay,    "delay",    2,    kab::kInDelay,    kBoth,  6));

using KabOut = CKabdspoutputch;
inline constexpr auto kKabOutput = std::make_tuple(
    Row(&KabOut::name,     "name",  -1, 0,                 0,     0),
    Row(&KabOut::delay,    "delay", 2,  kab::kOutDelay,    kBoth, 1),
    Row(&KabOut::xover,    "xover", 7,  kab::kOutCells,    kBoth, 2),
    Row(&KabOut::staticEq, "seq",   8,  kab::kOutStaticEq, kBoth, 3),
    Row(&KabOut::dynEq,    "deq",   9,  kab::kOutDynEq,    kBoth, 4),
    Row(&KabOut::level,    "level", 0,  kab::kOutLevel,    kBoth, 5),
    Row(&KabOut::meter,    "vum",   3,  kab::kOutMeter,    kCopy, 6),
    Row(&KabOut::comp,     "comp",  6,  kab::kOutComp,     kBoth, 7));

// ---- processor

namespace tq {
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInGeq = 18, kInDynEq = 47,
              kInStaticEq = 60, kInDelay = 75;
constexpr int kOutRouting = 12, kOutDelay = 13, kOutCells = 16, kOutStaticEq = 18, kOutLevel = 33, kOutMeter = 34,
              kOutComp = 35;
}  // namespace tq

using TqIn = CTqinputch;
inline constexpr auto kTqInput = std::make_tuple(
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
inline constexpr auto kTqOutput = std::make_tuple(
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
inline constexpr auto kTqUtility = std::make_tuple(
    Row(&TqUtil::rta,      "rta",      -1, -1, kMatch, -1),
    Row(&TqUtil::schedule, "ase",      -1, -1, 0,      -1),
    Row(&TqUtil::mute1,    "mute1",    -1, -1, 0,      -1),
    Row(&TqUtil::mute2,    "mute2",    -1, -1, 0,      -1),
    Row(&TqUtil::gang1,    "gang.in",  -1, -1, 0,      -1),
    Row(&TqUtil::gang2,    "gang.out", -1, -1, 0,      -1));

// ---- loudspeaker: no names in the channel records, no partners; the C source is the
// channel's own (comments and the DSP forms of level and compressor).

using VornIn = CVorninputch;
inline constexpr auto kVornInput = std::make_tuple(
    Row(&VornIn::level,    "level",   0, 1,  kMatch, -1),
    Row(&VornIn::routing,  "routing", 1, 0,  kMatch, -1),
    Row(&VornIn::meter,    "vum",     3, 2,  0,      -1),
    Row(&VornIn::comp,     "comp",    6, 3,  kMatch, -1),
    Row(&VornIn::staticEq, "seq",     8, 23, kMatch, -1),
    Row(&VornIn::dynEq,    "deq",     9, 10, kMatch, -1),
    Row(&VornIn::delay,    "delay",   2, 38, kMatch, -1));

// The output routing is fixed by the model: the device's echo of it is not taken.
using VornOut = CVornoutputch;
inline constexpr auto kVornOutput = std::make_tuple(
    Row(&VornOut::routing,  "routing", -1, 0,  kMatch, -1),
    Row(&VornOut::delay,    "delay",   2,  1,  kMatch, -1),
    Row(&VornOut::xover,    "xover",   7,  4,  kMatch, -1),
    Row(&VornOut::staticEq, "seq",     8,  6,  kMatch, -1),
    Row(&VornOut::level,    "level",   0,  21, kMatch, -1),
    Row(&VornOut::meter,    "vum",     3,  22, 0,      -1),
    Row(&VornOut::comp,     "comp",    6,  23, kMatch, -1));

static_assert(Consistent(kKabInput), "kKabInput: a row asks for what its member lacks");
static_assert(Consistent(kKabOutput), "kKabOutput: a row asks for what its member lacks");
static_assert(Consistent(kTqInput), "kTqInput: a row asks for what its member lacks");
static_assert(Consistent(kTqOutput), "kTqOutput: a row asks for what its member lacks");
static_assert(Consistent(kTqUtility), "kTqUtility: a row asks for what its member lacks");
static_assert(Consistent(kVornInput), "kVornInput: a row asks for what its member lacks");
static_assert(Consistent(kVornOutput), "kVornOutput: a row asks for what its member lacks");

}  // namespace zparts
