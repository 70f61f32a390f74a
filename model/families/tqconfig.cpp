// SPDX-License-Identifier: MIT
#include "model/families/tqconfig.h"
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/configops.h"
#include "model/blocks/partblockops.h"
#include "model/families/tqparts.h"
#include "model/files/binstream.h"
#include "model/latin1.h"

// Maps the processors' configuration, reported state, channels, preset names and utility block to
// the packed forms the device uses. Tables give each configuration parameter its register and bit
// position, and static asserts stop the build when block sizes and record offsets no longer agree.
// The channels and the utility block are built by zparts::Construct from row tables, while status
// words, preset names and the utility dump are unpacked by hand. PackUtility and UnpackUtility
// share the same offsets and must be changed together.
wxIMPLEMENT_DYNAMIC_CLASS(CTqconfig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqCtrlData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqinputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqoutputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqprst, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqUtility, wxObject);

using zbin::SetWordAt;
using zbin::UnpackField;
using zbin::WordAt;

// The position is the parameter index, not the register order: parameter 15 is register 52, but
// parameter 16 is register 44. A new parameter needs its entry at the same position here and in
// kFields.
const uint8_t CTqconfig::kRegisters[CTqconfig::kParams] = {24, 25, 26, 27, 28, 29, 49, 50, 32, 33, 39,
                                                           40, 41, 42, 43, 52, 44, 51, 45, 47, 48};

namespace {

// Where each parameter sits in the 40-byte configuration dump.
const zconfig::Field kFields[CTqconfig::kParams] = {
    {24, 0, 8},  {24, 8, 8},   {24, 16, 6},  {24, 22, 6}, {24, 28, 1}, {28, 0, 4},  {28, 4, 2},
    {28, 6, 2},  {28, 8, 3},   {28, 11, 2},  {28, 13, 4}, {28, 17, 4}, {28, 21, 9}, {28, 30, 2},
    {32, 0, 4},  {32, 4, 2},   {32, 6, 2},   {32, 8, 6},  {32, 14, 10}, {32, 24, 2}, {36, 0, 8},
};

// Parameters in the file form, in their order there.
const int kFileParams[] = {0, 6, 7, 8, 9, 12, 13, 14};
// The plain 14 is the index of kInputTrim, which kRegisters maps to register 43.
const int kSharedParams[] = {CTqconfig::kLock, CTqconfig::kAccess, CTqconfig::kTemperature,
                             CTqconfig::kTemperatureUnit, 14};

}  // namespace

// Each kFields row is byte offset of the word, lowest bit and width. Parameter 12, the
// temperature, has {28, 21, 9}: bits 21 to 29 of the word at byte 28, directly below parameter 13
// at bit 30. Widths must not overlap within a word, and the last word, at byte 36, ends the 40
// bytes.
const zconfig::Layout CTqconfig::kLayout = zconfig::MakeLayout<kParams>(kFields, kFileParams, kSharedParams);

// ---------------------------------------------------------------- configuration


// ---------------------------------------------------------------- reported state

int32_t CTqCtrlData::ApplyStateWord(uint32_t w) {
    stateFlag = UnpackField(w, 8, 1);
    // Bits 13 to 15 are folded into one flag, so which of them was set is lost. A word of 0x2100
    // gives stateFlag 1 and statusFlag 1, while 0x0100 gives 1 and 0.
    statusFlag = (w & 0xE000u) ? 1 : 0;
    return stateFlag;
}

void CTqCtrlData::ApplyControlWord(uint32_t w) {
    // Entry i names the bit that feeds flag[i], and each of the 16 bits occurs once. Bits 1 and 2
    // are swapped, and from flag[4] on the even bits come first, then the odd ones: 0x0002 sets
    // flag[2], and 0x0020, bit 5, sets flag[10].
    static const unsigned kBit[kFlags] = {0, 2, 1, 3, 4, 6, 8, 10, 12, 14, 5, 7, 9, 11, 13, 15};
    for (int i = 0; i < kFlags; ++i) flag[i] = uint8_t(UnpackField(w, kBit[i], 1));
}

// ---------------------------------------------------------------- input channel

using namespace zparts::tq;
// From the compressor on, each block must start where the one before it ends, and the last must
// end at word 78. A block that changes its size therefore fails here instead of silently shifting
// the words behind it.
static_assert(kInComp + CCompbig::kWords == kInGeq && kInGeq + CGeq28::kWords == kInDynEq &&
                  kInDynEq + CDynamicEq::kWords == kInStaticEq && kInStaticEq + CStaticEq::kWords == kInDelay &&
                  kInDelay + CDelay::kWords == CTqinputch::kWords,
              "input record layout");

CTqinputch::CTqinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CLevel* lv,
                       const CRouting* rt, const CVum* m, const CCompbig* c, const CGeq28* ge, const CStaticEq* se,
                       const CDynamicEq* de, const CDelay* d) {
    // The parts are passed in the order of the class's fields. The packed record differs: there
    // dynEq comes before staticEq.
    zparts::Construct(*this, zparts::kTqInput, g, gi, nm, lv, rt, m, c, ge, se, de, d);
}

ZPARTS_CHANNEL_OPS(CTqinputch);

// ---------------------------------------------------------------- output channel

static_assert(kOutRouting + 1 == kOutDelay && kOutDelay + CDelay::kWords == kOutCells &&
                  kOutCells + CXover::kCells == kOutStaticEq && kOutStaticEq + CStaticEq::kWords == kOutLevel &&
                  kOutComp + CComp::kWords == CTqoutputch::kWords,
              "output record layout");

CTqoutputch::CTqoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CRouting* rt,
                         const CDelay* d, const CXover* xo, const CStaticEq* se, const CLevel* lv, const CVum* m,
                         const CComp* c) {
    zparts::Construct(*this, zparts::kTqOutput, g, gi, nm, rt, d, xo, se, lv, m, c);
}

ZPARTS_CHANNEL_OPS(CTqoutputch);

// ---------------------------------------------------------------- preset table

CTqprst::CTqprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
    SetTable(factory, user, current, e);
}

void CTqprst::UnpackUserNames(const uint8_t* records, int size) {
    // User entries follow the factory ones, so the counts must be set before the names arrive.
    // With 30 factory and 50 user presets, record 0 fills entry 30 and record 49 entry 79.
    UnpackNameRecords(entries, kEntries, factoryCount, std::min(userCount, int(kNameRecords)), records, size);
}

// With a user count of 0 nothing matches, and a count above the table size still cannot let
// through a location of 80 or more.
bool CTqprst::MatchRecall(const uint8_t* r, int code) const { return RecallBelow(r, code, userCount); }

// ---------------------------------------------------------------- utility

namespace {
// Byte offsets in the dump: the analyser's 32 words fill bytes 0 to 127, the schedule's image the
// next 724, and each mute one word, which ends the dump at 860.
constexpr int kRtaAt = 0, kScheduleAt = 128, kMute1At = 852, kMute2At = 856;
static_assert(kRtaAt + 4 * CRta::kWords == kScheduleAt && kScheduleAt + CAse::kImageSize == kMute1At &&
                  kMute2At + 4 == CTqUtility::kDumpSize,
              "utility dump layout");
}  // namespace

CTqUtility::CTqUtility(const CGlobalInfo* g, const CGraphInfo* gi, const CRta* r, const CAse* s, const CMute* m1,
                       const CMute* m2, const CGanging* g1, const CGanging* g2) {
    zparts::Construct(*this, zparts::kTqUtility, g, gi, r, s, m1, m2, g1, g2);
}

ZPARTS_MATCH_OPS(CTqUtility);

void CTqUtility::PackUtility(uint8_t* out) const {
    // Cleared first so that bytes which no part writes go out as zero, not as leftovers of the
    // caller's buffer.
    std::memset(out, 0, kDumpSize);
    uint32_t w[CRta::kWords] = {};
    rta.PackWords(w);
    for (int i = 0; i < CRta::kWords; ++i) SetWordAt(out + kRtaAt + 4 * i, w[i]);
    // The schedule packs straight into the dump's bytes, whereas the analyser and the mutes pack
    // into words that SetWordAt then stores.
    schedule.PackWords(out + kScheduleAt);
    uint32_t m = 0;
    mute1.PackWords(&m);
    SetWordAt(out + kMute1At, m);
    // Cleared again so that no bit of the first mute can end up in the word of the second.
    m = 0;
    mute2.PackWords(&m);
    SetWordAt(out + kMute2At, m);
}

// There is no size argument, so the caller must make sure that kDumpSize bytes are there. The
// gangings are not in the dump and keep their values.
void CTqUtility::UnpackUtility(const uint8_t* in) {
    uint32_t w[CRta::kWords];
    for (int i = 0; i < CRta::kWords; ++i) w[i] = WordAt(in + kRtaAt + 4 * i);
    rta.UnpackWords(w);
    schedule.UnpackWords(in + kScheduleAt);
    uint32_t m = WordAt(in + kMute1At);
    mute1.UnpackWords(&m);
    m = WordAt(in + kMute2At);
    mute2.UnpackWords(&m);
}


// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CTqconfig::CTqconfig() = default;
CTqconfig::~CTqconfig() = default;
// Both bases are default-constructed and Assign does the copying, so copy construction and
// assignment go through the same code.
CTqconfig::CTqconfig(const CTqconfig& o) : wxObject(), TConfigBlock() { Assign(o); }
CTqinputch::CTqinputch() = default;
CTqinputch::~CTqinputch() = default;
CTqinputch::CTqinputch(const CTqinputch& o) : wxObject() { Assign(o); }
CTqoutputch::CTqoutputch() = default;
CTqoutputch::~CTqoutputch() = default;
CTqoutputch::CTqoutputch(const CTqoutputch& o) : wxObject() { Assign(o); }
CTqprst::CTqprst() = default;
CTqprst::~CTqprst() = default;
CTqprst::CTqprst(const CTqprst& o) : wxObject() { Assign(o); }

// Walks the rows of kTqUtility in order, passing over every part but the two gangings. On a false
// return gang1 or gang2 may already have been changed.
bool CTqUtility::SkipKeepingGangings(wxInputStream& is, CGanging& gang1, CGanging& gang2) {
    zbin::Skipper s(is);
    zblock::SkipHead(s);
    auto part = [&](const auto& r) {
        using B = typename std::decay_t<decltype(r)>::Block;
        // Flush carries out the skips still pending, so that Load starts exactly at the ganging.
        // The choice between gang1 and gang2 has to stay inside if constexpr, because comparing
        // member pointers of different block types would not compile.
        if constexpr (std::is_same<B, CGanging>::value)
            return s.Flush() && (r.member == &CTqUtility::gang1 ? gang1 : gang2).Load(is);
        else
            return zparts::SkipPart<B>::Skip(s);
    };
    // The fold runs from left to right and stops at the first part that fails, so the row order
    // has to be the file order. The last Flush covers the parts skipped after the final Load;
    // without it a short stream could go unnoticed.
    return zparts::kTqUtility.Apply([&](const auto&... r) { return (part(r) && ...); }) && s.Flush();
}

CTqUtility::CTqUtility() = default;
CTqUtility::~CTqUtility() = default;
CTqUtility::CTqUtility(const CTqUtility& o) : wxObject() { Assign(o); }
