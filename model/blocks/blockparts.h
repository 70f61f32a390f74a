// SPDX-License-Identifier: MIT
// The parameters and sub-blocks of every block in their fixed order (file order and
// matching order), with their dump keys; read by the blocks' operations and the dump walker.
#pragma once
#include "model/blocks/bands.h"
#include "model/blocks/composites.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/ganging.h"
#include "model/blocks/meter.h"
#include "model/blocks/parts.h"
#include "model/blocks/scene.h"
#include "model/blocks/simpleblocks.h"

namespace zparts {

// Every parameter is matched and copied; a meter is copied but never matched. The bands'
// parameters carry their element names of the block XML files, in the files' order.
constexpr unsigned kParam = kMatch | kCopy;

// Moving a row changes both the file layout and the order of comparison, so a new parameter goes
// where the file has it, not simply at the end. None of these rows gives a fourth argument, the
// XML element name, so a level has no place in the block XML files. As inline constexpr the table
// is one object for the whole program, and the references in PartsOf below lead to that same
// object from each source file.
inline constexpr auto kLevel = Rows(Param(&CLevel::gain, "Gain", kParam),
                                    Param(&CLevel::level, "Level", kParam),
                                    Param(&CLevel::mute, "Mute", kParam),
                                    Param(&CLevel::pol, "Pol", kParam));

// A single parameter still goes through Rows, so code that walks a block's parts needs no special
// case for it.
inline constexpr auto kRouting = Rows(Param(&CRouting::source, "Routing", kParam));

// A value and its unit are separate parameters: delay goes with delayUnit, temp with tempUnit.
// Both rows of a pair carry kMatch, so two blocks holding the same number in different units do
// not match.
inline constexpr auto kDelay = Rows(Param(&CDelay::delay, "Dly", kParam),
                                    Param(&CDelay::delayUnit, "DUnit", kParam),
                                    Param(&CDelay::temp, "Temp", kParam),
                                    Param(&CDelay::tempUnit, "TUnit", kParam),
                                    Param(&CDelay::humidity, "Hum", kParam),
                                    Param(&CDelay::maxDelay, "MaxDly", kParam));

// The last row takes kCopy alone. With kParam on the meter, two compressors with equal settings
// would stop matching as soon as their readings differed.
inline constexpr auto kComp = Rows(Param(&CComp::attack, "Atk", kParam),
                                   Param(&CComp::release, "Rel", kParam),
                                   Param(&CComp::ratio, "Ratio", kParam),
                                   Param(&CComp::maxThreshold, "MaxThresh", kParam),
                                   Param(&CComp::threshold, "Thresh", kParam),
                                   Param(&CComp::limiter, "Limiter", kParam),
                                   Param(&CComp::thresholdUnit, "ThreshUnit", kParam),
                                   Param(&CComp::meter, "vum", kCopy));

// Some keys are the same as in kComp, but the rows stand in another order: here limit, ratio and
// knee come before the threshold, and the gain follows it. The two tables cannot replace each
// other. The member called on is listed under the key Bypass, so that is the word to look for in a
// dump.
inline constexpr auto kCompbig = Rows(Param(&CCompbig::attack, "Atk", kParam),
                                      Param(&CCompbig::release, "Rel", kParam),
                                      Param(&CCompbig::limit, "Limit", kParam),
                                      Param(&CCompbig::ratio, "Ratio", kParam),
                                      Param(&CCompbig::knee, "Knee", kParam),
                                      Param(&CCompbig::threshold, "Thresh", kParam),
                                      Param(&CCompbig::gain, "Gain", kParam),
                                      Param(&CCompbig::on, "Bypass", kParam),
                                      Param(&CCompbig::meter, "vum", kCopy));

// Matched pair by pair in this order; never saved, packed or copied.
inline constexpr auto kPwrprotect = Rows(Param(&CPwrprotect::reductThresh, "ReductThresh", kMatch),
                                         Param(&CPwrprotect::reduction, "Reduction", kMatch),
                                         Param(&CPwrprotect::maxCounter, "MaxCntr", kMatch),
                                         Param(&CPwrprotect::bypass, "Byp", kMatch));

// All three rows have kCopy without kMatch, so a difference in these values cannot make two blocks
// unequal. The keys count from 1 and the members from 0: v3 in a dump is value2.
inline constexpr auto kVum = Rows(Param(&CVum::value0, "v1", kCopy),
                                  Param(&CVum::value1, "v2", kCopy),
                                  Param(&CVum::value2, "v3", kCopy));

// Neither is copied or matched as a block.
inline constexpr auto kMute = Rows(Param(&CMute::switches, "sw", 0));
// Flags of 0 keep the rows out of copying and matching, yet they stay in the table so that a walk
// over the block's parts still meets them. The member carried appears under the key Kind.
inline constexpr auto kGanging = Rows(Param(&CGanging::carried, "Kind", 0),
                                      Param(&CGanging::enable, "Enable", 0),
                                      Param(&CGanging::masks, "mask", 0));

// ---- scheduled scene events: never copied or matched; the XML element names in the files'
// order

inline constexpr auto kSingleScene = Rows(Param(&CSingleScene::day, "Day", 0, "day"),
                                          Param(&CSingleScene::hour, "Hour", 0, "timehh"),
                                          Param(&CSingleScene::minute, "Minute", 0, "timemm"),
                                          Param(&CSingleScene::channel, "Channel", 0, "chan"),
                                          Param(&CSingleScene::parameter, "Param", 0, "par"),
                                          Param(&CSingleScene::value, "Value", 0, "val"),
                                          Param(&CSingleScene::enable, "Enable", 0, "en"));

// Only active has an XML name and becomes a plain value element. The name is handled apart, as
// scenename, by Describe(CAse&) in blockxml.cpp. The program has no element either: the number
// attribute written for a scene is its index in CAse::scenes, not this parameter.
inline constexpr auto kScene = Rows(Param(&CScene::name, "name", 0),
                                    Param(&CScene::program, "Number", 0),
                                    Param(&CScene::active, "Active", 0, "sceneactive"),
                                    Param(&CScene::entries, "entry", 0));

// Two of the eight rows have XML names, so a saved block holds aseactive, asesceneactive and then
// its scenes. Hour, minute, day, month and year are not part of the document, and reading one
// leaves them as they were.
inline constexpr auto kAse = Rows(Param(&CAse::on, "On", 0, "aseactive"),
                                  Param(&CAse::selectedScene, "Program", 0, "asesceneactive"),
                                  Param(&CAse::hour, "Hour", 0),
                                  Param(&CAse::minute, "Minute", 0),
                                  Param(&CAse::day, "Day", 0),
                                  Param(&CAse::month, "Month", 0),
                                  Param(&CAse::year, "Year", 0),
                                  Param(&CAse::scenes, "scene", 0));

// ---- bands, cells and analyser lines

inline constexpr auto kParEq = Rows(Param(&CParEq::type, "Type", kParam, "type"),
                                    Param(&CParEq::frequency, "Freq", kParam, "freq"),
                                    Param(&CParEq::bandwidth, "Band", kParam, "band"),
                                    Param(&CParEq::gain, "Gain", kParam, "gain"),
                                    Param(&CParEq::flat, "Flat", kParam, "flat"),
                                    Param(&CParEq::slope, "Slope", kParam, "slope"));

// The ten named parameters make up a cell of the XML file; the two meters have no XML name and so
// stay out of it. Key and element name are independent: Thr is thresh and Byp is bypass. The order
// here is also separate from the one CDynamicEq::WriteCSource announces, which begins with Freq,
// Gain, Band, Type.
inline constexpr auto kDynEq = Rows(Param(&CDynEq::type, "Type", kParam, "type"),
                                    Param(&CDynEq::frequency, "Freq", kParam, "freq"),
                                    Param(&CDynEq::bandwidth, "Band", kParam, "band"),
                                    Param(&CDynEq::gain, "Gain", kParam, "gain"),
                                    Param(&CDynEq::attack, "Atk", kParam, "atk"),
                                    Param(&CDynEq::release, "Rel", kParam, "rel"),
                                    Param(&CDynEq::threshold, "Thr", kParam, "thresh"),
                                    Param(&CDynEq::inverse, "Inv", kParam, "inv"),
                                    Param(&CDynEq::sideChain, "Side", kParam, "side"),
                                    Param(&CDynEq::bypass, "Byp", kParam, "bypass"),
                                    Param(&CDynEq::meter1, "vumA", kCopy),
                                    Param(&CDynEq::meter2, "vumB", kCopy));

// A crossover cell is written straight from these rows. With type 2, frequency 120 and bypass 0 it
// holds the elements type, freq and bypass with the texts 2, 120 and 0, in that order.
inline constexpr auto kXovEq = Rows(Param(&CXovEq::type, "Type", kParam, "type"),
                                    Param(&CXovEq::frequency, "Freq", kParam, "freq"),
                                    Param(&CXovEq::bypass, "Bypass", kParam, "bypass"));

// Changing a fourth argument changes the file format without any error: ReadLevel skips elements
// whose names it does not know, so a file with the former name would load and leave that parameter
// unchanged.
inline constexpr auto kGeqln = Rows(Param(&CGeqln::type, "Type", kParam, "type"),
                                    Param(&CGeqln::frequency, "Freq", kParam, "freq"),
                                    Param(&CGeqln::gain, "Gain", kParam, "gain"),
                                    Param(&CGeqln::active, "Active", kParam, "active"));

// The analyser's lines are neither copied nor matched.
inline constexpr auto kRtaln = Rows(Param(&CRtaln::frequency, "Freq", 0), Param(&CRtaln::level, "Level", 0));
// The first three rows have kMatch but not kCopy: analysers are compared by these settings, while
// copying a block does not carry them over.
inline constexpr auto kRta = Rows(Param(&CRta::param0, "Select", kMatch),
                                  Param(&CRta::micGain, "MicGain", kMatch),
                                  Param(&CRta::param2, "Flag", kMatch),
                                  Param(&CRta::lines, "line", 0));

// ---- equalisers and the crossover: two or three own parameters, then the bands or cells

inline constexpr auto kStaticEq = Rows(Param(&CStaticEq::param1, "own1", kParam),
                                       Param(&CStaticEq::param2, "own2", kParam),
                                       Param(&CStaticEq::bands, "band", kParam));
// own1 and own2 have no XML names here or in kStaticEq. A saved equaliser therefore holds its
// cells but not these two, and reading a document keeps the values the block already has.
inline constexpr auto kDynamicEq = Rows(Param(&CDynamicEq::param1, "own1", kParam),
                                        Param(&CDynamicEq::param2, "own2", kParam),
                                        Param(&CDynamicEq::bands, "band", kParam));
// The row for cells serves copying and matching. The XML cells do not come from it:
// Describe(CXover&) goes over the member directly and takes the element names from kXovEq.
inline constexpr auto kXover = Rows(Param(&CXover::param1, "own1", kParam),
                                    Param(&CXover::param2, "own2", kParam),
                                    Param(&CXover::cells, "cell", kParam));
// Type and bypass have XML names, so Describe(CGeq28&) calls AddValues on the block itself as well
// as on its bands. param3, under the key Flat, is copied and matched but has no element, and it is
// not in the packed words either: CGeq28::UnpackWords sets it to 0.
inline constexpr auto kGeq28 = Rows(Param(&CGeq28::type, "Type", kParam, "type"),
                                    Param(&CGeq28::bypass, "Bypass", kParam, "bypass"),
                                    Param(&CGeq28::param3, "Flat", kParam),
                                    Param(&CGeq28::bands, "band", kParam));

// These checks run while compiling, so a row that does not fit its member stops the build here
// with the name of its table, not deep inside a template. A new table needs its own line.
static_assert(Consistent(kLevel), "kLevel: a row asks for what its member lacks");
static_assert(Consistent(kRouting), "kRouting: a row asks for what its member lacks");
static_assert(Consistent(kDelay), "kDelay: a row asks for what its member lacks");
static_assert(Consistent(kComp), "kComp: a row asks for what its member lacks");
static_assert(Consistent(kCompbig), "kCompbig: a row asks for what its member lacks");
static_assert(Consistent(kPwrprotect), "kPwrprotect: a row asks for what its member lacks");
static_assert(Consistent(kVum), "kVum: a row asks for what its member lacks");
static_assert(Consistent(kParEq), "kParEq: a row asks for what its member lacks");
static_assert(Consistent(kDynEq), "kDynEq: a row asks for what its member lacks");
static_assert(Consistent(kXovEq), "kXovEq: a row asks for what its member lacks");
static_assert(Consistent(kGeqln), "kGeqln: a row asks for what its member lacks");
// Tables whose flags are all 0 are checked too, so the line is already in place when a row is
// later given kCopy or kMatch.
static_assert(Consistent(kMute), "kMute: a row asks for what its member lacks");
static_assert(Consistent(kGanging), "kGanging: a row asks for what its member lacks");
static_assert(Consistent(kSingleScene), "kSingleScene: a row asks for what its member lacks");
static_assert(Consistent(kScene), "kScene: a row asks for what its member lacks");
static_assert(Consistent(kAse), "kAse: a row asks for what its member lacks");
static_assert(Consistent(kRta), "kRta: a row asks for what its member lacks");
static_assert(Consistent(kStaticEq), "kStaticEq: a row asks for what its member lacks");
static_assert(Consistent(kDynamicEq), "kDynamicEq: a row asks for what its member lacks");
static_assert(Consistent(kXover), "kXover: a row asks for what its member lacks");
static_assert(Consistent(kGeq28), "kGeq28: a row asks for what its member lacks");
static_assert(Consistent(kRtaln), "kRtaln: a row asks for what its member lacks");


// Each block names its table for the operations of model/blocks/partblock.h and the walkers.
template <>
struct PartsOf<CLevel> {
    // This is a reference and not a second table; it can be constexpr because kLevel has static
    // storage. The language wants a specialisation declared before the first use that would
    // instantiate PartsOf for that block, so code that walks blocks has to include this header
    // before it does so.
    static constexpr const auto& rows = kLevel;
};
template <>
struct PartsOf<CRouting> {
    static constexpr const auto& rows = kRouting;
};
template <>
struct PartsOf<CDelay> {
    static constexpr const auto& rows = kDelay;
};
template <>
struct PartsOf<CComp> {
    static constexpr const auto& rows = kComp;
};
template <>
struct PartsOf<CCompbig> {
    static constexpr const auto& rows = kCompbig;
};
template <>
struct PartsOf<CPwrprotect> {
    // Generic code that reaches this block through PartsOf finds four rows to compare and none to
    // copy.
    static constexpr const auto& rows = kPwrprotect;
};
template <>
struct PartsOf<CVum> {
    static constexpr const auto& rows = kVum;
};
template <>
struct PartsOf<CMute> {
    static constexpr const auto& rows = kMute;
};
template <>
struct PartsOf<CGanging> {
    static constexpr const auto& rows = kGanging;
};
template <>
struct PartsOf<CSingleScene> {
    static constexpr const auto& rows = kSingleScene;
};
template <>
struct PartsOf<CScene> {
    // Scenes nest: CAse holds CScene objects and each of those holds CSingleScene entries. Each of
    // the three has its own specialisation, so a walk can go down both levels by asking PartsOf
    // again for the element type.
    static constexpr const auto& rows = kScene;
};
template <>
struct PartsOf<CAse> {
    static constexpr const auto& rows = kAse;
};
template <>
struct PartsOf<CParEq> {
    // The elements of an array need a specialisation just as the block around them does: the bands
    // row of kStaticEq leads to CParEq objects, whose own parameters are listed under this one.
    static constexpr const auto& rows = kParEq;
};
template <>
struct PartsOf<CDynEq> {
    static constexpr const auto& rows = kDynEq;
};
template <>
struct PartsOf<CXovEq> {
    static constexpr const auto& rows = kXovEq;
};
template <>
struct PartsOf<CGeqln> {
    static constexpr const auto& rows = kGeqln;
};
template <>
struct PartsOf<CRtaln> {
    static constexpr const auto& rows = kRtaln;
};
template <>
struct PartsOf<CRta> {
    static constexpr const auto& rows = kRta;
};
template <>
struct PartsOf<CStaticEq> {
    static constexpr const auto& rows = kStaticEq;
};
template <>
struct PartsOf<CDynamicEq> {
    static constexpr const auto& rows = kDynamicEq;
};
template <>
struct PartsOf<CXover> {
    static constexpr const auto& rows = kXover;
};
template <>
struct PartsOf<CGeq28> {
    // The member has to be called rows in each specialisation, because generic code can find a
    // table by that name alone.
    static constexpr const auto& rows = kGeq28;
};

}  // namespace zparts
