/*
 * Translates a device's configuration, input and output channels and preset names between objects
 * in memory and their outer forms: file streams, packed device records and C source text. A
 * channel hands each form on to its blocks, so the code here mainly fixes their order, word
 * offsets and page numbers. An incoming write reaches a channel's block by its page, or a
 * configuration parameter by its register number. Channel loads work on a copy, so a failed one
 * leaves the channel as it was.
 */
#include "model/kabconfig.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/binstream.h"
#include "model/blockops.h"
#include "model/configops.h"

// These macros register the classes with wxWidgets for creation by name at run time, which needs a
// default constructor in each.
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspconfig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspCtrlData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspinputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspoutputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspprst, wxObject);

using zbin::UnpackField;

// The index is the parameter number and the value its register. Register 37 stands at both index
// 10 and index 13, so going from a register back to a parameter needs the rule in
// WrittenParamOfRegister.
const uint8_t CKabdspconfig::kRegisters[CKabdspconfig::kParams] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 35,
                                                                   36, 37, 34, 39, 40, 41, 42, 43, 44, 45, 47, 48};

namespace {

// Where each parameter sits in the 40-byte configuration dump.
const zconfig::Field kFields[CKabdspconfig::kParams] = {
    {24, 0, 8},  {24, 8, 8},  {24, 16, 6}, {24, 22, 6}, {24, 28, 1}, {28, 0, 4},  {28, 4, 2},  {28, 6, 3},
    {28, 9, 3},  {28, 12, 2}, {28, 14, 4}, {28, 18, 4}, {28, 22, 1}, {28, 23, 1}, {28, 24, 2}, {32, 0, 4},
    {32, 4, 4},  {32, 8, 9},  {32, 17, 2}, {32, 19, 6}, {32, 25, 2}, {36, 0, 10}, {36, 10, 2}, {36, 12, 8},
};
static_assert(sizeof kFields / sizeof kFields[0] == CKabdspconfig::kParams, "one field per parameter");

// Parameters in the file form, in their order there.
const int kFileParams[] = {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// The count follows the list, so Save and Load stay in step. Adding, removing or moving an entry
// changes the file layout, and files written earlier would then be read wrongly. Parameters 1 to 5
// and 21 to 23 are not in the list.
constexpr int kFileParamCount = int(sizeof kFileParams / sizeof kFileParams[0]);
// Lock, access level and the device settings of words 28 and 32.
const int kSharedParams[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The parameter a register write sets: the last one of that register, so that register 37
// sets the channels 3-4 overload, as the device does.
int WrittenParamOfRegister(int reg) {
    // Going down from the end meets index 13 before index 10 for register 37. A register outside
    // the table gives -1.
    for (int i = CKabdspconfig::kParams - 1; i >= 0; --i)
        if (CKabdspconfig::kRegisters[i] == reg) return i;
    return -1;
}

// The page is byte 2 of the event data. A null event, missing data or fewer than four bytes give
// -1, which no case of the channel switches takes, so such an event changes nothing.
int PageKind(const VscpEvent* ev) {
    if (!ev || !ev->pdata || ev->sizeData < 4) return -1;
    return ev->pdata[2];
}

}  // namespace

// ---------------------------------------------------------------- configuration

CKabdspconfig::CKabdspconfig(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CBasePwd* pw,
                             const CBaseData* const* p) {
    SetBlock(g, gi, nm, pw, nullptr);
    SetParams(p);
}

void CKabdspconfig::Save(wxOutputStream& os) const { SaveBlock(os, kFileParams, kFileParamCount); }

bool CKabdspconfig::Load(wxInputStream& is) { return LoadBlock(is, kFileParams, kFileParamCount); }

// Each entry of kFields gives the byte offset of a word, the first bit and the width: {28, 6, 3}
// puts parameter 7 into bits 6 to 8 of the word at byte 28. The same table serves unpacking, so
// the two directions cannot drift apart.
void CKabdspconfig::PackConfig(uint8_t* out) const { PackBlock(kFields, out); }

void CKabdspconfig::UnpackConfig(const uint8_t* in) { UnpackBlock(kFields, kGroup, in); }

void CKabdspconfig::UnpackSharedConfig(const uint8_t* in) {
    // The list leaves out parameters 0 to 3 and 21 to 23, among them the preset location, so those
    // are not taken from this dump.
    zconfig::UnpackSome(param, kFields, kSharedParams, int(sizeof kSharedParams / sizeof kSharedParams[0]), in);
}

// Four fields share the low ten bits. The word 0x215 gives supply 5, amplifier temperature 1,
// channels 1-2 overload 0 and channels 3-4 overload 1.
void CKabdspconfig::ApplyStatusWord(uint32_t w) {
    param[kSupply].value = UnpackField(w, 0, 4);
    param[kAmpTemperature].value = UnpackField(w, 4, 4);
    param[kOverload12].value = UnpackField(w, 8, 1);
    param[kOverload34].value = UnpackField(w, 9, 1);
}

void CKabdspconfig::ApplyWrite(const VscpEvent* ev) {
    // Name writes are tried first; one that is taken must not go on to the register lookup below.
    if (ApplyNameWrite(ev)) return;
    const int reg = zblock::WriteRegister(ev);
    if (reg == 45) {
        // Both bytes: a location is ten bits wide.
        zconfig::ApplyLocationWrite(ev, param[kPresetLocation]);
        return;
    }
    if (reg == 25) return;  // the release is the device's own
    const int i = WrittenParamOfRegister(reg);
    // A register without a parameter gave -1, and its write is dropped.
    if (i >= 0) zblock::ApplyValue(ev, param[i], 1);
}

// ---------------------------------------------------------------- reported state

void CKabdspCtrlData::ApplyControlWord(uint32_t w) {
    // Each channel owns a pair of neighbouring bits in each of two groups. Channel index 1 reads
    // bits 2 and 3 into flag[0] and flag[1], and bits 10 and 11 into flag[2] and flag[3].
    for (unsigned c = 0; c < kChannels; ++c) {
        flag[0][c] = uint8_t(UnpackField(w, 2 * c, 1));
        flag[1][c] = uint8_t(UnpackField(w, 2 * c + 1, 1));
        flag[2][c] = uint8_t(UnpackField(w, 8 + 2 * c, 1));
        flag[3][c] = uint8_t(UnpackField(w, 9 + 2 * c, 1));
    }
}

uint8_t CKabdspCtrlData::ApplyStateWord(uint32_t w) {
    // The device reports one bit for two channels, so bit 16 fills the entries of the first pair
    // and bit 17 those of the second.
    pairFlag[0] = pairFlag[1] = uint8_t(UnpackField(w, 16, 1));
    pairFlag[2] = pairFlag[3] = uint8_t(UnpackField(w, 17, 1));
    stateFlag = uint8_t(UnpackField(w, 8, 1));
    // Any of bits 13 to 15 raises the code: 0x2000 and 0xE000 both give 1, so which bit was set is
    // lost.
    statusCode = (w & 0xE000u) ? 1 : 0;
    return stateFlag;
}

// ---------------------------------------------------------------- input channel

namespace {
// Word offsets of the input record; words 3..11 are reserved.
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInStaticEq = 18, kInDelay = 33;
// Offsets count 32-bit words; these checks pin them to byte positions, such as word 12 at byte 48.
static_assert(kInRouting * 4 == 48 && kInLevel * 4 == 52 && kInMeter * 4 == 56 && kInComp * 4 == 60 &&
                  kInStaticEq * 4 == 72 && kInDelay * 4 == 132,
              "input record offsets");
// Each block has to end where the next begins: the compressor takes words 15 to 17, the static
// equalizer 18 to 32, and the delay runs from 33 to the end of the record. A block whose kWords
// changes stops the build here instead of overlapping its neighbour.
static_assert(kInComp + CComp::kWords == kInStaticEq && kInStaticEq + CStaticEq::kWords == kInDelay &&
                  kInDelay + CDelay::kWords == CKabdspinputch::kWords,
              "input record layout");
}  // namespace

CKabdspinputch::CKabdspinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CLevel* lv,
                               const CRouting* rt, const CVum* m, const CComp* c, const CStaticEq* se,
                               const CDelay* d) {
    // A null pointer leaves that block as its default constructor made it, so a caller can give
    // only the blocks it needs.
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (nm) name.Assign(*nm);
    if (lv) level.Assign(*lv);
    if (rt) routing.Assign(*rt);
    if (m) meter.Assign(*m);
    if (c) comp.Assign(*c);
    if (se) staticEq.Assign(*se);
    if (d) delay.Assign(*d);
}

void CKabdspinputch::Assign(const CKabdspinputch& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    name.Assign(o.name);
    level.Assign(o.level);
    routing.Assign(o.routing);
    meter.Assign(o.meter);
    comp.Assign(o.comp);
    staticEq.Assign(o.staticEq);
    delay.Assign(o.delay);
}

// The flag is kept separately in the channel, in its name and in each block, so all of them have
// to be set or parts of one channel would disagree.
void CKabdspinputch::SetVirtual(uint8_t flag) {
    global.isVirtual = flag;
    name.global.isVirtual = flag;
    level.SetVirtual(flag);
    routing.SetVirtual(flag);
    meter.SetVirtual(flag);
    comp.SetVirtual(flag);
    staticEq.SetVirtual(flag);
    delay.SetVirtual(flag);
}

// This is the file order, with level before routing. The packed record has routing first, so the
// two sequences must not be swapped for one another.
void CKabdspinputch::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    name.Save(os);
    level.Save(os);
    routing.Save(os);
    meter.Save(os);
    comp.Save(os);
    staticEq.Save(os);
    delay.Save(os);
}

bool CKabdspinputch::Load(wxInputStream& is) {
    // Reading starts from a copy of the present channel, so anything a block's Load does not set
    // keeps its current value. A stream that ends halfway spoils only the copy.
    CKabdspinputch t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.name.Load(is) || !t.level.Load(is) || !t.routing.Load(is) ||
        !t.meter.Load(is) || !t.comp.Load(is) || !t.staticEq.Load(is) || !t.delay.Load(is))
        return false;
    Assign(t);
    // Comes after Assign, which also writes the name, so that this copy is the one that stays.
    name.AssignAll(t.name);
    return true;
}

void CKabdspinputch::PackWords(uint32_t* w) const {
    // The reserved words 3 to 11 belong to no block, so clearing the record first is what makes
    // them zero. The caller must provide room for kWords words.
    std::fill(w, w + kWords, 0u);
    zblock::NameToWords(name, w);
    routing.PackWords(w + kInRouting);
    level.PackWords(w + kInLevel);
    meter.PackWords(w + kInMeter);
    comp.PackWords(w + kInComp);
    staticEq.PackWords(w + kInStaticEq);
    delay.PackWords(w + kInDelay);
}

// The offsets are those of PackWords. The global and graph data are not part of the record and
// stay as they are.
void CKabdspinputch::UnpackWords(const uint32_t* w) {
    zblock::WordsToName(w, name);
    routing.UnpackWords(w + kInRouting);
    level.UnpackWords(w + kInLevel);
    meter.UnpackWords(w + kInMeter);
    comp.UnpackWords(w + kInComp);
    staticEq.UnpackWords(w + kInStaticEq);
    delay.UnpackWords(w + kInDelay);
}

// The case numbers are the register pages of an input channel. A page not listed, or the -1 of a
// short event, is ignored.
void CKabdspinputch::ApplyWrite(const VscpEvent* ev) {
    switch (PageKind(ev)) {
        case 0: level.ApplyWrite(ev); break;
        case 1: routing.ApplyWrite(ev); break;
        case 2: delay.ApplyWrite(ev); break;
        case 3: meter.ApplyWrite(ev); break;
        case 6: comp.ApplyWrite(ev); break;
        case 8: staticEq.ApplyWrite(ev); break;
        default: break;
    }
}

bool CKabdspinputch::MatchRegister(uint8_t* r) const {
    // The first block that accepts the record ends the search, and it may adjust the bytes in r.
    // The meter is not asked, so a record for its page finds no match here.
    return level.MatchRegister(r) || routing.MatchRegister(r) || comp.MatchRegister(r) || staticEq.MatchRegister(r) ||
           delay.MatchRegister(r);
}

// The name and the routing are left out, so the target channel keeps its own label and signal
// source.
void CKabdspinputch::CopyBlocksFrom(const CKabdspinputch& o) {
    level.CopyValues(o.level);
    meter.CopyValues(o.meter);
    comp.CopyValues(o.comp);
    staticEq.CopyValues(o.staticEq);
    delay.CopyValues(o.delay);
}

// The blocks follow the order of the packed record. Commas stand between blocks only; the last one
// is followed by a plain line end.
void CKabdspinputch::WriteCSource(wxTextOutputStream& ts) const {
    name.WriteCSource(ts);
    ts << "\t\t\t\t";
    routing.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    level.WriteCSource(ts, 0);
    ts << ",\n" << "\t\t\t\t";
    meter.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    comp.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << "\n";
}

// ---------------------------------------------------------------- output channel

namespace {
// Word offsets of the output record; words 3..11 are reserved.
constexpr int kOutDelay = 12, kOutCell0 = 15, kOutCell1 = 16, kOutDynEq = 17, kOutStaticEq = 30, kOutLevel = 45,
              kOutMeter = 46, kOutComp = 47;
// The same pinning as for the input record: the dynamic equalizer at word 17 lies at byte 68.
static_assert(kOutDelay * 4 == 48 && kOutCell0 * 4 == 60 && kOutCell1 * 4 == 64 && kOutDynEq * 4 == 68 &&
                  kOutStaticEq * 4 == 120 && kOutLevel * 4 == 180 && kOutMeter * 4 == 184 && kOutComp * 4 == 188,
              "output record offsets");
// The delay fills words 12 to 14, the two crossover cells one word each at 15 and 16, the dynamic
// equalizer 17 to 29 and the static equalizer 30 to 44. Level and meter take words 45 and 46, and
// the compressor runs from 47 to the end.
static_assert(kOutDelay + CDelay::kWords == kOutCell0 && kOutDynEq + CDynamicEq::kWords == kOutStaticEq &&
                  kOutStaticEq + CStaticEq::kWords == kOutLevel && kOutComp + CComp::kWords == CKabdspoutputch::kWords,
              "output record layout");
}  // namespace

CKabdspoutputch::CKabdspoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CDelay* d,
                                 const CXover* xo, const CStaticEq* se, const CDynamicEq* de, const CLevel* lv,
                                 const CVum* m, const CComp* c) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (nm) name.Assign(*nm);
    if (d) delay.Assign(*d);
    if (xo) xover.Assign(*xo);
    if (se) staticEq.Assign(*se);
    if (de) dynEq.Assign(*de);
    if (lv) level.Assign(*lv);
    if (m) meter.Assign(*m);
    if (c) comp.Assign(*c);
}

void CKabdspoutputch::Assign(const CKabdspoutputch& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    name.Assign(o.name);
    delay.Assign(o.delay);
    xover.Assign(o.xover);
    staticEq.Assign(o.staticEq);
    dynEq.Assign(o.dynEq);
    level.Assign(o.level);
    meter.Assign(o.meter);
    comp.Assign(o.comp);
}

void CKabdspoutputch::SetVirtual(uint8_t flag) {
    global.isVirtual = flag;
    name.global.isVirtual = flag;
    delay.SetVirtual(flag);
    xover.SetVirtual(flag);
    staticEq.SetVirtual(flag);
    dynEq.SetVirtual(flag);
    level.SetVirtual(flag);
    meter.SetVirtual(flag);
    comp.SetVirtual(flag);
}

// Here the static equalizer comes before the dynamic one, the reverse of the packed record. Load
// must read in this same order.
void CKabdspoutputch::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    name.Save(os);
    delay.Save(os);
    xover.Save(os);
    staticEq.Save(os);
    dynEq.Save(os);
    level.Save(os);
    meter.Save(os);
    comp.Save(os);
}

bool CKabdspoutputch::Load(wxInputStream& is) {
    // As for an input channel, the copy takes the damage of a stream that ends early.
    CKabdspoutputch t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.name.Load(is) || !t.delay.Load(is) || !t.xover.Load(is) ||
        !t.staticEq.Load(is) || !t.dynEq.Load(is) || !t.level.Load(is) || !t.meter.Load(is) || !t.comp.Load(is))
        return false;
    Assign(t);
    name.AssignAll(t.name);
    return true;
}

void CKabdspoutputch::PackWords(uint32_t* w) const {
    std::fill(w, w + kWords, 0u);
    zblock::NameToWords(name, w);
    delay.PackWords(w + kOutDelay);
    // One crossover object fills two separate words, cell 0 at word 15 and cell 1 at word 16.
    xover.PackCell(w + kOutCell0, 0);
    xover.PackCell(w + kOutCell1, 1);
    dynEq.PackWords(w + kOutDynEq);
    staticEq.PackWords(w + kOutStaticEq);
    level.PackWords(w + kOutLevel);
    meter.PackWords(w + kOutMeter);
    comp.PackWords(w + kOutComp);
}

void CKabdspoutputch::UnpackWords(const uint32_t* w) {
    zblock::WordsToName(w, name);
    delay.UnpackWords(w + kOutDelay);
    xover.UnpackCell(w + kOutCell0, 0);
    xover.UnpackCell(w + kOutCell1, 1);
    dynEq.UnpackWords(w + kOutDynEq);
    staticEq.UnpackWords(w + kOutStaticEq);
    level.UnpackWords(w + kOutLevel);
    meter.UnpackWords(w + kOutMeter);
    comp.UnpackWords(w + kOutComp);
}

// Pages 7 and 9 exist only for outputs, while page 1, the routing of an input, is ignored here.
void CKabdspoutputch::ApplyWrite(const VscpEvent* ev) {
    switch (PageKind(ev)) {
        case 0: level.ApplyWrite(ev); break;
        case 2: delay.ApplyWrite(ev); break;
        case 3: meter.ApplyWrite(ev); break;
        case 6: comp.ApplyWrite(ev); break;
        case 7: xover.ApplyWrite(ev); break;
        case 8: staticEq.ApplyWrite(ev); break;
        case 9: dynEq.ApplyWrite(ev); break;
        default: break;
    }
}

bool CKabdspoutputch::MatchRegister(uint8_t* r) const {
    // The meter is again not asked, so a record for its page is not matched.
    return delay.MatchRegister(r) || xover.MatchRegister(r) || staticEq.MatchRegister(r) || dynEq.MatchRegister(r) ||
           level.MatchRegister(r) || comp.MatchRegister(r);
}

// Each processing block is copied, but the name, global and graph data stay those of the target
// channel.
void CKabdspoutputch::CopyBlocksFrom(const CKabdspoutputch& o) {
    delay.CopyValues(o.delay);
    xover.CopyValues(o.xover);
    staticEq.CopyValues(o.staticEq);
    dynEq.CopyValues(o.dynEq);
    level.CopyValues(o.level);
    meter.CopyValues(o.meter);
    comp.CopyValues(o.comp);
}

void CKabdspoutputch::WriteCSource(wxTextOutputStream& ts) const {
    name.WriteCSource(ts);
    ts << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << ",\n";
    // Neither tabs before nor a comma after are written here, unlike for the other blocks, so the
    // cell text has to bring its own.
    xover.WriteCellsCSource(ts);
    ts << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    dynEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    level.WriteCSource(ts, 0);
    ts << ",\n" << "\t\t\t\t";
    meter.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    comp.WriteCSource(ts, false);
    ts << "\n";
}

// ---------------------------------------------------------------- preset table

CKabdspprst::CKabdspprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
    SetTable(factory, user, current, e);
}

void CKabdspprst::UnpackNames(const uint8_t* records, int size) {
    // The number of names is capped at kNameRecords even when the two counts add up to more. The
    // cast gives std::min two arguments of one type.
    UnpackNameRecords(entries, kEntries, 0, std::min(factoryCount + userCount, int(kNameRecords)), records, size);
}

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CKabdspconfig::CKabdspconfig() = default;
CKabdspconfig::~CKabdspconfig() = default;
CKabdspconfig::CKabdspconfig(const CKabdspconfig& o) : wxObject() { Assign(o); }
CKabdspinputch::CKabdspinputch() = default;
CKabdspinputch::~CKabdspinputch() = default;
// Members start at their defaults and Assign then copies them one by one. A block added to the
// class must be added to Assign too, or copies would silently hold its default, including the
// working copy in Load.
CKabdspinputch::CKabdspinputch(const CKabdspinputch& o) : wxObject() { Assign(o); }
CKabdspoutputch::CKabdspoutputch() = default;
CKabdspoutputch::~CKabdspoutputch() = default;
CKabdspoutputch::CKabdspoutputch(const CKabdspoutputch& o) : wxObject() { Assign(o); }
CKabdspprst::CKabdspprst() = default;
CKabdspprst::~CKabdspprst() = default;
CKabdspprst::CKabdspprst(const CKabdspprst& o) : wxObject() { Assign(o); }
