// SPDX-License-Identifier: MIT
#include "model/families/kabconfig.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/configops.h"
#include "model/blocks/partblockops.h"
#include "model/families/kabparts.h"
#include "model/files/binstream.h"

// Decodes what the amplifier reports and ties its settings to their places in the configuration
// dump, the channel records and the names dump. The configuration works from tables: a parameter's
// position in kRegisters and kFields is its index, and kLayout binds the field table to the lists
// of filed and shared parameters. The two channel types take their parts from part tables, with
// compile-time checks that hold the record offsets to the device's image. Status, control and
// state words are separate from the dumps and change just the values they carry.
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspconfig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspCtrlData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspinputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspoutputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspprst, wxObject);

using zbin::UnpackField;

// Listed by parameter index, not by register number: index 14, the supply, is register 34, while
// indices 11 to 13 are registers 35 to 37. An entry inserted in the middle moves the ones after
// it, so this table, kFields and the Index enum must change together.
const uint8_t CKabdspconfig::kRegisters[CKabdspconfig::kParams] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35,
                                                                   36, 37, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};

namespace {

// Where each parameter sits in the 40-byte configuration dump.
const zconfig::Field kFields[CKabdspconfig::kParams] = {
    {24, 0, 8},  {24, 8, 8},  {24, 16, 6}, {24, 22, 6}, {24, 28, 1}, {28, 0, 4},  {28, 4, 2},  {28, 6, 3},
    {28, 9, 3},  {28, 12, 2}, {28, 14, 4}, {28, 18, 4}, {28, 22, 1}, {28, 23, 1}, {28, 24, 2}, {32, 0, 4},
    {32, 4, 4},  {32, 8, 9},  {32, 17, 2}, {32, 19, 6}, {32, 25, 2}, {36, 0, 10}, {36, 10, 2}, {36, 12, 8},
};

// Parameters in the file form, in their order there.
const int kFileParams[] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Lock, access level and the device settings of words 28 and 32.
const int kSharedParams[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

}  // namespace

const zconfig::Layout CKabdspconfig::kLayout = zconfig::MakeLayout<kParams>(kFields, kFileParams, kSharedParams);

// ---------------------------------------------------------------- configuration


void CKabdspconfig::ApplyStatusWord(uint32_t w) {
    // Each row gives the parameter, its low bit and its width. For w = 0x153 the supply becomes 3,
    // the amplifier temperature 5, the overload of channels 1 and 2 is set and that of 3 and 4 is
    // cleared.
    static const zconfig::StatusField kStatus[] = {{kSupply, 0, 4}, {kAmpTemperature, 4, 4}, {kOverload12, 8, 1},
                                                   {kOverload34, 9, 1}};
    zconfig::ApplyStatus(param, kStatus, w);
}

// ---------------------------------------------------------------- reported state

void CKabdspCtrlData::ApplyControlWord(uint32_t w) {
    // Groups 1 and 2 alternate in the low byte and groups 3 and 4 in the next one, two bits a
    // channel. Channel index 2 therefore reads bits 4, 5, 12 and 13; the word 0x1020 sets its
    // flag[1] and flag[2] and clears the other flags.
    for (unsigned c = 0; c < kChannels; ++c) {
        flag[0][c] = uint8_t(UnpackField(w, 2 * c, 1));
        flag[1][c] = uint8_t(UnpackField(w, 2 * c + 1, 1));
        flag[2][c] = uint8_t(UnpackField(w, 8 + 2 * c, 1));
        flag[3][c] = uint8_t(UnpackField(w, 9 + 2 * c, 1));
    }
}

uint8_t CKabdspCtrlData::ApplyStateWord(uint32_t w) {
    // One bit serves both entries of a pair: bit 16 for channels 1-2, bit 17 for channels 3-4.
    pairFlag[0] = pairFlag[1] = uint8_t(UnpackField(w, 16, 1));
    pairFlag[2] = pairFlag[3] = uint8_t(UnpackField(w, 17, 1));
    stateFlag = uint8_t(UnpackField(w, 8, 1));
    // Bits 13 to 15 are merged: the code is 1 when at least one of them is set, so it does not
    // tell which.
    statusCode = (w & 0xE000u) ? 1 : 0;
    return stateFlag;
}

// ---------------------------------------------------------------- input channel

using namespace zparts::kab;
// The offsets are counted in words, hence the factor 4 to compare them with byte positions in the
// dump.
static_assert(kInRouting * 4 == 48 && kInLevel * 4 == 52 && kInMeter * 4 == 56 && kInComp * 4 == 60 &&
                  kInStaticEq * 4 == 72 && kInDelay * 4 == 132,
              "input record offsets");
// Each part has to end where the next begins, so a part that grows or shrinks stops the build
// instead of shifting the fields behind it. The delay closes the record at word 36.
static_assert(kInComp + CComp::kWords == kInStaticEq && kInStaticEq + CStaticEq::kWords == kInDelay &&
                  kInDelay + CDelay::kWords == CKabdspinputch::kWords,
              "input record layout");

CKabdspinputch::CKabdspinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CLevel* lv,
                               const CRouting* rt, const CVum* m, const CComp* c, const CStaticEq* se,
                               const CDelay* d) {
    zparts::Construct(*this, zparts::kKabInput, g, gi, nm, lv, rt, m, c, se, d);
}

ZPARTS_CHANNEL_OPS(CKabdspinputch);

// ---------------------------------------------------------------- output channel

static_assert(kOutDelay * 4 == 48 && kOutCells * 4 == 60 && kOutDynEq * 4 == 68 && kOutStaticEq * 4 == 120 &&
                  kOutLevel * 4 == 180 && kOutMeter * 4 == 184 && kOutComp * 4 == 188,
              "output record offsets");
// The dynamic equalizer lies before the static one in the record, at word 17 against word 30,
// although the members and the constructor arguments name the static one first.
static_assert(kOutDelay + CDelay::kWords == kOutCells && kOutCells + CXover::kCells == kOutDynEq &&
                  kOutDynEq + CDynamicEq::kWords == kOutStaticEq && kOutStaticEq + CStaticEq::kWords == kOutLevel &&
                  kOutComp + CComp::kWords == CKabdspoutputch::kWords,
              "output record layout");

CKabdspoutputch::CKabdspoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CDelay* d,
                                 const CXover* xo, const CStaticEq* se, const CDynamicEq* de, const CLevel* lv,
                                 const CVum* m, const CComp* c) {
    zparts::Construct(*this, zparts::kKabOutput, g, gi, nm, d, xo, se, de, lv, m, c);
}

ZPARTS_CHANNEL_OPS(CKabdspoutputch);

// ---------------------------------------------------------------- preset table

CKabdspprst::CKabdspprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
    SetTable(factory, user, current, e);
}

// The counts must be in the table before the names arrive, because they decide how many records
// are taken: none while both are zero, and 17 when they add up to more than that.
void CKabdspprst::UnpackNames(const uint8_t* records, int size) {
    UnpackNameRecords(entries, kEntries, 0, std::min(factoryCount + userCount, int(kNameRecords)), records, size);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CKabdspconfig::CKabdspconfig() = default;
CKabdspconfig::~CKabdspconfig() = default;
// The bases start out fresh and Assign does the copying, as it does for operator=, so both ways of
// copying follow the same rules. The copy constructors below work alike.
CKabdspconfig::CKabdspconfig(const CKabdspconfig& o) : wxObject(), TConfigBlock() { Assign(o); }
CKabdspinputch::CKabdspinputch() = default;
CKabdspinputch::~CKabdspinputch() = default;
CKabdspinputch::CKabdspinputch(const CKabdspinputch& o) : wxObject() { Assign(o); }
CKabdspoutputch::CKabdspoutputch() = default;
CKabdspoutputch::~CKabdspoutputch() = default;
CKabdspoutputch::CKabdspoutputch(const CKabdspoutputch& o) : wxObject() { Assign(o); }
CKabdspprst::CKabdspprst() = default;
CKabdspprst::~CKabdspprst() = default;
CKabdspprst::CKabdspprst(const CKabdspprst& o) : wxObject() { Assign(o); }
