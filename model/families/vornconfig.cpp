// SPDX-License-Identifier: MIT
#include "model/families/vornconfig.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/blocks/configops.h"
#include "model/blocks/partblockops.h"
#include "model/families/vornparts.h"
#include "model/files/binstream.h"
#include "model/latin1.h"

// Describes the packed configuration by tables and gives the channels, the control data and the
// preset table their conversions from files and device words and into C source. The configuration
// tables share one parameter index, so register numbers, bit positions and the lists of filed and
// shared parameters have to change together. The channels lean on row tables for construction and
// reading, with hand-written steps where a block needs special care. Preset names arrive in
// separate factory and user batches that end up in one entry array.
wxIMPLEMENT_DYNAMIC_CLASS(CVornconfig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CVornCtrlData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CVorninputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CVornoutputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CVornprst, wxObject);

using zbin::SetWordAt;
using zbin::UnpackField;
using zbin::WordAt;

// Indexed by parameter number, in step with kFields below. The registers are not in ascending
// order: parameter 10 is register 37 and parameter 13 is register 34, so a register number can't
// be worked out from the index by adding 24.
const uint8_t CVornconfig::kRegisters[CVornconfig::kParams] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35,
                                                               36, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};

namespace {

// Where each parameter sits in the 40-byte configuration dump.
const zconfig::Field kFields[CVornconfig::kParams] = {
    {24, 0, 8},   {24, 8, 8},   {24, 16, 6},  {24, 22, 6},  {24, 28, 1},  {28, 0, 4},
    {28, 4, 2},   {28, 6, 3},   {28, 9, 3},   {28, 12, 2},  {28, 14, 4},  {28, 18, 4},
    {28, 22, 1},  {28, 23, 2},  {32, 0, 4},   {32, 4, 4},   {32, 8, 9},   {32, 17, 2},
    {32, 19, 6},  {32, 25, 2},  {36, 0, 10},  {36, 10, 2},  {36, 12, 8},
};

// Lock, access level and registers 30..44: what linked devices share.
const int kSharedParams[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Parameters in the file form: 0 and 6..19.
const int kFileParams[] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

}  // namespace

// Joins the bit positions with the two parameter lists. Parameter 16, register 41, for instance,
// lies in the word at byte 32, nine bits from bit 8. Parameters 1..5 and 20..22 are absent from
// the file list, so adding one there changes the file form.
const zconfig::Layout CVornconfig::kLayout = zconfig::MakeLayout<kParams>(kFields, kFileParams, kSharedParams);


void CVornconfig::ApplyStatusWord(uint32_t w) {
    // Each row gives a parameter, its first bit and its width. A word of 0x135 yields supply 5,
    // amplifier temperature 3, overload 1 and average protection 0.
    static const zconfig::StatusField kStatus[] = {{kSupply, 0, 4}, {kAmpTemperature, 4, 4}, {kOverload, 8, 1},
                                                   {kAvgProtection, 9, 2}};
    zconfig::ApplyStatus(param, kStatus, w);
}

uint8_t CVornCtrlData::ApplyStateWord(uint32_t w) {
    // The eight flags come from bits 16..23, one bit each. For 0x00056100, flags 0 and 2 are set,
    // flag9 is 1 from bit 8 and the status code is 3 from bits 13..15. The caller gets flag9 back
    // directly.
    for (int i = 0; i < 8; ++i) flag[i] = uint8_t(UnpackField(w, 16 + unsigned(i), 1));
    flag9 = uint8_t(UnpackField(w, 8, 1));
    statusCode = UnpackField(w, 13, 3);
    return flag9;
}

// ---- input channel

CVorninputch::CVorninputch(const CGlobalInfo* g, const CGraphInfo* gi, const CLevel* lv, const CRouting* rt,
                           const CVum* m, const CComp* c, const CStaticEq* se, const CDynamicEq* de,
                           const CDelay* d) {
    zparts::Construct(*this, zparts::kVornInput, g, gi, lv, rt, m, c, se, de, d);
}

ZPARTS_CHANNEL_OPS(CVorninputch);

bool CVorninputch::Load(wxInputStream& is) {
    // Reading goes into a copy, so a stream that ends early returns false and leaves this channel
    // as it was.
    CVorninputch t(*this);
    if (!zparts::Read(t, is, zparts::kVornInput)) return false;
    // Of the level block only the level, mute and polarity values are taken from the file. The
    // rest is put back from the channel's own block before the copy is taken over.
    CLevel keep(level);
    keep.level.value = t.level.level.value;
    keep.mute.value = t.level.mute.value;
    keep.pol.value = t.level.pol.value;
    t.level.Assign(keep);
    zparts::Take(*this, t, zparts::kVornInput);
    return true;
}

void CVorninputch::WriteCSource(wxTextOutputStream& ts) const {
    // The entries form a C initializer, so their order and commas are part of the output's
    // meaning: a comma follows each entry but the last, the delay.
    ts << "\t\t\t\t";
    routing.WriteCSource(ts);
    ts << ",//Routing\n" << "\t\t\t\t";
    level.WriteCSource(ts, 0);
    ts << ",//Level:(Gain,Level,Mute,Pol)\n" << "\t\t\t\t //";
    // The line was opened with comment slashes, so this second form of the level is only a note in
    // the generated source. The compressor's second form below works the same way.
    level.WriteCSource(ts, 1);
    ts << ",//DSP Level: mute,phinv,gain,level\n" << "\t\t\t\t";
    meter.WriteCSource(ts);
    ts << ",//Vum\n" << "\t\t\t\t";
    comp.WriteCSource(ts, false);
    ts << ",//Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n" << "\t\t\t\t //";
    comp.WriteCSource(ts, true);
    ts << " //DSP Comp:(atk,rel,limit,ratio,thresh,maxthresh)\n";
    // These two are written as bare names and not as values, so the source that takes in this text
    // has to define them.
    ts << "\t\t\t\t" << "NOISEDEFAULT" << ",\n";
    ts << "\t\t\t\t" << "HUMDEFAULT" << ",\n";
    ts << "\t\t\t\t";
    dynEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << " //Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
}

// ---- output channel

CVornoutputch::CVornoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CRouting* rt, const CDelay* d,
                             const CXover* xo, const CStaticEq* se, const CLevel* lv, const CVum* m, const CComp* c) {
    zparts::Construct(*this, zparts::kVornOutput, g, gi, rt, d, xo, se, lv, m, c);
}

ZPARTS_CHANNEL_OPS(CVornoutputch);

void CVornoutputch::WriteCSource(wxTextOutputStream& ts) const {
    ts << "\t\t\t\t";
    routing.WriteCSource(ts);
    ts << ",//Routing\n" << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << ",//Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
    // The two crossover cells get braces of their own as a nested initializer. The inner comma
    // separates the cells and the one after the closing brace ends the group.
    ts << "\t\t\t\t" << "{" << "\n" << "\t\t\t\t\t";
    xover.cells[0].WriteCSource(ts);
    ts << ",//Xover0:(Type,Freq,Byp)\n" << "\t\t\t\t\t";
    xover.cells[1].WriteCSource(ts);
    ts << " //Xover1:(Type,Freq,Byp)\n";
    ts << "\t\t\t\t" << "}," << "\n" << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    level.WriteCSource(ts, 0);
    ts << ",//Level:(Gain,Level,Mute,Pol)\n" << "\t\t\t\t //";
    // Form 2 is used here where the input channel uses form 1; the label written after it lists no
    // mute.
    level.WriteCSource(ts, 2);
    ts << ",//DSP Level: phinv,gain,level\n" << "\t\t\t\t";
    meter.WriteCSource(ts);
    ts << ",//Vum\n" << "\t\t\t\t";
    comp.WriteCSource(ts, false);
    // The compressor is the last entry of an output, so no comma follows it, unlike in the input
    // channel.
    ts << " //Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n" << "\t\t\t\t //";
    comp.WriteCSource(ts, true);
    ts << " //DSP Comp:Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit \n";
}

// ---- preset table

CVornprst::CVornprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
    SetTable(factory, user, current, e);
}

void CVornprst::UnpackUserNames(const uint8_t* records, int size) {
    // User entries follow the factory ones in the shared array: with 10 factory presets, the first
    // user name goes to entry 10. factoryCount must therefore be set before the names arrive. The
    // number of names is limited both by the table's count and by the records a dump can hold.
    UnpackNameRecords(entries, kEntries, factoryCount, std::min(userCount, int(kUserNameRecords)), records, size);
}

void CVornprst::UnpackFactoryNames(const uint8_t* records, int size) {
    // The factory names fill the array from entry 0, limited in the same two ways.
    UnpackNameRecords(entries, kEntries, 0, std::min(factoryCount, int(kFactoryNameRecords)), records, size);
}

// Factory and user presets are numbered through, so the limit is their sum: 10 and 20 allow for 30
// locations.
bool CVornprst::MatchRecall(const uint8_t* r, int code) const { return RecallBelow(r, code, factoryCount + userCount); }

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CVornconfig::CVornconfig() = default;
CVornconfig::~CVornconfig() = default;
// The bases are default-built and Assign does the copying, as in the other copy constructors
// below. A member that Assign does not cover would keep its default value in a copy.
CVornconfig::CVornconfig(const CVornconfig& o) : wxObject(), TConfigBlock() { Assign(o); }
CVorninputch::CVorninputch() = default;
CVorninputch::~CVorninputch() = default;
CVorninputch::CVorninputch(const CVorninputch& o) : wxObject() { Assign(o); }
CVornoutputch::CVornoutputch() = default;
CVornoutputch::~CVornoutputch() = default;
CVornoutputch::CVornoutputch(const CVornoutputch& o) : wxObject() { Assign(o); }
CVornprst::CVornprst() = default;
CVornprst::~CVornprst() = default;
CVornprst::CVornprst(const CVornprst& o) : wxObject() { Assign(o); }
