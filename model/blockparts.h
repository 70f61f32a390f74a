// The parameters of the simple and dynamics blocks in their fixed order (file order and
// matching order), with their dump keys; read by the blocks' operations and the dump walker.
#pragma once
#include "model/dynblocks.h"
#include "model/parts.h"
#include "model/simpleblocks.h"

namespace zparts {

// Every parameter is matched and copied; a meter is copied but never matched.
constexpr unsigned kParam = kMatch | kCopy;

// Describes each block as a tuple of rows, one per listed member: the pointer to the member, its
// key in a dump path, and flags telling which operations include it. Generic code goes through the
// rows in order, so a block's operations and its walker share one list. Moving a row therefore
// changes the file order, and renaming a key changes the paths that dumps and template differences
// use.
inline constexpr auto kLevel = std::make_tuple(Param(&CLevel::gain, "Gain", kParam),
                                               Param(&CLevel::level, "Level", kParam),
                                               Param(&CLevel::mute, "Mute", kParam),
                                               Param(&CLevel::pol, "Pol", kParam));

// A single row still needs a tuple, because the generic code iterates over one. Paths use the key,
// not the member name: source is found under Routing.
inline constexpr auto kRouting = std::make_tuple(Param(&CRouting::source, "Routing", kParam));

inline constexpr auto kDelay = std::make_tuple(Param(&CDelay::delay, "Dly", kParam),
                                               Param(&CDelay::delayUnit, "DUnit", kParam),
                                               Param(&CDelay::temp, "Temp", kParam),
                                               Param(&CDelay::tempUnit, "TUnit", kParam),
                                               Param(&CDelay::humidity, "Hum", kParam),
                                               Param(&CDelay::maxDelay, "MaxDly", kParam));

// The last row is a meter block and not a plain parameter; a tuple can hold such mixed row types.
// As it has kCopy alone, two compressors that differ just in their meter still match.
inline constexpr auto kComp = std::make_tuple(Param(&CComp::attack, "Atk", kParam),
                                              Param(&CComp::release, "Rel", kParam),
                                              Param(&CComp::ratio, "Ratio", kParam),
                                              Param(&CComp::maxThreshold, "MaxThresh", kParam),
                                              Param(&CComp::threshold, "Thresh", kParam),
                                              Param(&CComp::limiter, "Limiter", kParam),
                                              Param(&CComp::thresholdUnit, "ThreshUnit", kParam),
                                              Param(&CComp::meter, "vum", kCopy));

// Shared keys do not keep their positions from kComp: Ratio is third there and fourth here, so
// relate the two tables by key.
inline constexpr auto kCompbig = std::make_tuple(Param(&CCompbig::attack, "Atk", kParam),
                                                 Param(&CCompbig::release, "Rel", kParam),
                                                 Param(&CCompbig::limit, "Limit", kParam),
                                                 Param(&CCompbig::ratio, "Ratio", kParam),
                                                 Param(&CCompbig::knee, "Knee", kParam),
                                                 Param(&CCompbig::threshold, "Thresh", kParam),
                                                 Param(&CCompbig::gain, "Gain", kParam),
                                                 Param(&CCompbig::on, "Bypass", kParam),
                                                 Param(&CCompbig::meter, "vum", kCopy));

}  // namespace zparts
