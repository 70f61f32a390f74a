/*
 * Implements the blocks of one device: its configuration, reported state, input and output
 * channels, preset table and utility section. The composite blocks hand an operation on to their
 * member blocks, while the code here fixes the order and the offsets. Values travel in three ways:
 * Save and Load use a stream, the Pack and Unpack methods use the device's packed records, and
 * ApplyWrite takes a single write event, which is routed by register or page kind to one member.
 * The channel and utility blocks load into a copy and commit it with Assign after the last part
 * was read.
 */
#include "model/tqconfig.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/binstream.h"
#include "model/blockops.h"
#include "model/configops.h"
#include "model/latin1.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTqconfig, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqCtrlData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqinputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqoutputch, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqprst, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CTqUtility, wxObject);

using zbin::SetWordAt;
using zbin::UnpackField;
using zbin::WordAt;

// Register number of each parameter. The position is the index into param and must agree with the
// rows of kFields: entry 6 is register 49, and row 6 puts that parameter in bits 4 and 5 of the
// word at byte 28.
const uint8_t CTqconfig::kRegisters[CTqconfig::kParams] = {24, 25, 26, 27, 28, 29, 49, 50, 32, 33, 39,
                                                           40, 41, 42, 43, 52, 44, 51, 45, 47, 48};

namespace {

// Where each parameter sits in the 40-byte configuration dump.
const zconfig::Field kFields[CTqconfig::kParams] = {
    {24, 0, 8},  {24, 8, 8},   {24, 16, 6},  {24, 22, 6}, {24, 28, 1}, {28, 0, 4},  {28, 4, 2},
    {28, 6, 2},  {28, 8, 3},   {28, 11, 2},  {28, 13, 4}, {28, 17, 4}, {28, 21, 9}, {28, 30, 2},
    {32, 0, 4},  {32, 4, 2},   {32, 6, 2},   {32, 8, 6},  {32, 14, 10}, {32, 24, 2}, {36, 0, 8},
};
static_assert(sizeof kFields / sizeof kFields[0] == CTqconfig::kParams, "one field per parameter");

// Parameters in the file form, in their order there.
const int kFileParams[] = {0, 6, 7, 8, 9, 12, 13, 14};
// Save and Load share this list, so adding, dropping or moving an entry changes the stream format,
// and streams written before no longer fit.
constexpr int kFileParamCount = int(sizeof kFileParams / sizeof kFileParams[0]);
const int kSharedParams[] = {CTqconfig::kLock, CTqconfig::kAccess, CTqconfig::kTemperature,
                             CTqconfig::kTemperatureUnit, 14};

// A search is needed because the numbers are not in order: 52 is found at 15, between 43 and 44.
// An unlisted register gives -1, and ApplyWrite then ignores the event.
int IndexOfRegister(int reg) {
    for (int i = 0; i < CTqconfig::kParams; ++i)
        if (CTqconfig::kRegisters[i] == reg) return i;
    return -1;
}

// The page kind is byte 2 of the event data. A null event, no data or fewer than 4 bytes gives -1,
// which matches no case in the ApplyWrite switches, so the event is ignored.
int PageKind(const VscpEvent* ev) {
    if (!ev || !ev->pdata || ev->sizeData < 4) return -1;
    return ev->pdata[2];
}

}  // namespace

// ---------------------------------------------------------------- configuration

CTqconfig::CTqconfig(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CBasePwd* pw,
                     const CBaseData* const* p) {
    SetBlock(g, gi, nm, pw, nullptr);
    SetParams(p);
}

void CTqconfig::Save(wxOutputStream& os) const { SaveBlock(os, kFileParams, kFileParamCount); }

bool CTqconfig::Load(wxInputStream& is) { return LoadBlock(is, kFileParams, kFileParamCount); }

void CTqconfig::PackConfig(uint8_t* out) const { PackBlock(kFields, out); }

void CTqconfig::UnpackConfig(const uint8_t* in) { UnpackBlock(kFields, kGroup, in); }

// Just the parameters in kSharedParams are taken from the dump; the others keep their values.
void CTqconfig::UnpackSharedConfig(const uint8_t* in) {
    zconfig::UnpackSome(param, kFields, kSharedParams, int(sizeof kSharedParams / sizeof kSharedParams[0]), in);
}

void CTqconfig::ApplyWrite(const VscpEvent* ev) {
    // Name writes are tried first, and only an event that is not one goes on to the register
    // lookup.
    if (ApplyNameWrite(ev)) return;
    const int reg = zblock::WriteRegister(ev);
    // Register 45 is in kRegisters too, so this case has to come before the general path, which
    // ends in ApplyValue.
    if (reg == 45) {
        // Both bytes: the table has 80 locations.
        zconfig::ApplyLocationWrite(ev, param[kPresetLocation]);
        return;
    }
    // Also listed in kRegisters; without this return a write would reach param[1].
    if (reg == 25) return;  // the release is the device's own
    const int i = IndexOfRegister(reg);
    if (i >= 0) zblock::ApplyValue(ev, param[i], 1);
}

// ---------------------------------------------------------------- reported state

int32_t CTqCtrlData::ApplyStateWord(uint32_t w) {
    stateFlag = UnpackField(w, 8, 1);
    // Any of bits 13 to 15 raises the flag; which one it was is not kept. Word 0x2100 sets both
    // flags, stateFlag from bit 8 and statusFlag from bit 13.
    statusFlag = (w & 0xE000u) ? 1 : 0;
    return stateFlag;
}

void CTqCtrlData::ApplyControlWord(uint32_t w) {
    // Entry i names the bit behind flag[i]. From flag 4 on, the even bits 4 to 14 come first and
    // then the odd bits 5 to 15, so word 0x24, with bits 2 and 5, sets flag[1] and flag[10].
    static const unsigned kBit[kFlags] = {0, 2, 1, 3, 4, 6, 8, 10, 12, 14, 5, 7, 9, 11, 13, 15};
    for (int i = 0; i < kFlags; ++i) flag[i] = uint8_t(UnpackField(w, kBit[i], 1));
}

// ---------------------------------------------------------------- input channel

namespace {
// Word offsets of the input record.
constexpr int kInRouting = 12, kInLevel = 13, kInMeter = 14, kInComp = 15, kInGeq = 18, kInDynEq = 47,
              kInStaticEq = 60, kInDelay = 75;
// From comp on, each section must start where the one before it ends, and delay must end the
// record. A block that changes its word count stops the build here until the offsets are moved.
// Words 0 to 11, before routing, are the name's.
static_assert(kInComp + CCompbig::kWords == kInGeq && kInGeq + CGeq28::kWords == kInDynEq &&
                  kInDynEq + CDynamicEq::kWords == kInStaticEq && kInStaticEq + CStaticEq::kWords == kInDelay &&
                  kInDelay + CDelay::kWords == CTqinputch::kWords,
              "input record layout");
}  // namespace

CTqinputch::CTqinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CLevel* lv,
                       const CRouting* rt, const CVum* m, const CCompbig* c, const CGeq28* ge, const CStaticEq* se,
                       const CDynamicEq* de, const CDelay* d) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (nm) name.Assign(*nm);
    if (lv) level.Assign(*lv);
    if (rt) routing.Assign(*rt);
    if (m) meter.Assign(*m);
    if (c) comp.Assign(*c);
    if (ge) geq.Assign(*ge);
    if (se) staticEq.Assign(*se);
    if (de) dynEq.Assign(*de);
    if (d) delay.Assign(*d);
}

void CTqinputch::Assign(const CTqinputch& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    name.Assign(o.name);
    level.Assign(o.level);
    routing.Assign(o.routing);
    meter.Assign(o.meter);
    comp.Assign(o.comp);
    geq.Assign(o.geq);
    staticEq.Assign(o.staticEq);
    dynEq.Assign(o.dynEq);
    delay.Assign(o.delay);
}

void CTqinputch::SetVirtual(uint8_t flag) {
    global.isVirtual = flag;
    name.global.isVirtual = flag;
    level.SetVirtual(flag);
    routing.SetVirtual(flag);
    meter.SetVirtual(flag);
    comp.SetVirtual(flag);
    geq.SetVirtual(flag);
    staticEq.SetVirtual(flag);
    dynEq.SetVirtual(flag);
    delay.SetVirtual(flag);
}

// The stream order differs from the packed record: level comes before routing and staticEq before
// dynEq. Load must read in the same order.
void CTqinputch::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    name.Save(os);
    level.Save(os);
    routing.Save(os);
    meter.Save(os);
    comp.Save(os);
    geq.Save(os);
    staticEq.Save(os);
    dynEq.Save(os);
    delay.Save(os);
}

bool CTqinputch::Load(wxInputStream& is) {
    // Parts are read into a copy, so a failure in any of them leaves the channel unchanged, though
    // the stream has moved on.
    CTqinputch t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.name.Load(is) || !t.level.Load(is) || !t.routing.Load(is) ||
        !t.meter.Load(is) || !t.comp.Load(is) || !t.geq.Load(is) || !t.staticEq.Load(is) || !t.dynEq.Load(is) ||
        !t.delay.Load(is))
        return false;
    Assign(t);
    // Done after Assign, so that AssignAll has the last word on the name.
    name.AssignAll(t.name);
    return true;
}

void CTqinputch::PackWords(uint32_t* w) const {
    // Clearing first makes every bit that no member sets go out as 0. The buffer must hold kWords
    // words.
    std::fill(w, w + kWords, 0u);
    zblock::NameToWords(name, w);
    routing.PackWords(w + kInRouting);
    level.PackWords(w + kInLevel);
    meter.PackWords(w + kInMeter);
    comp.PackWords(w + kInComp);
    geq.PackWords(w + kInGeq);
    dynEq.PackWords(w + kInDynEq);
    staticEq.PackWords(w + kInStaticEq);
    delay.PackWords(w + kInDelay);
}

void CTqinputch::UnpackWords(const uint32_t* w) {
    zblock::WordsToName(w, name);
    routing.UnpackWords(w + kInRouting);
    level.UnpackWords(w + kInLevel);
    meter.UnpackWords(w + kInMeter);
    comp.UnpackWords(w + kInComp);
    geq.UnpackWords(w + kInGeq);
    dynEq.UnpackWords(w + kInDynEq);
    staticEq.UnpackWords(w + kInStaticEq);
    delay.UnpackWords(w + kInDelay);
}

void CTqinputch::ApplyWrite(const VscpEvent* ev) {
    // The member chosen decodes the page itself. Kinds 4 to 7 have no case here, so such an event
    // changes nothing.
    switch (PageKind(ev)) {
        case 0: level.ApplyWrite(ev); break;
        case 1: routing.ApplyWrite(ev); break;
        case 2: delay.ApplyWrite(ev); break;
        case 3: meter.ApplyWrite(ev); break;
        case 8: staticEq.ApplyWrite(ev); break;
        case 9: dynEq.ApplyWrite(ev); break;
        case 10: geq.ApplyWrite(ev); break;
        case 11: comp.ApplyWrite(ev); break;
        default: break;
    }
}

bool CTqinputch::MatchRegister(uint8_t* r) const {
    // The search stops at the first member that matches, and r is handed on as a writable pointer.
    // The meter is not asked.
    return level.MatchRegister(r) || routing.MatchRegister(r) || comp.MatchRegister(r) || geq.MatchRegister(r) ||
           staticEq.MatchRegister(r) || dynEq.MatchRegister(r) || delay.MatchRegister(r);
}

// Leaves the name, global and graph alone, so the target keeps its identity.
void CTqinputch::CopyValues(const CTqinputch& o) {
    level.CopyValues(o.level);
    routing.CopyValues(o.routing);
    meter.CopyValues(o.meter);
    comp.CopyValues(o.comp);
    geq.CopyValues(o.geq);
    staticEq.CopyValues(o.staticEq);
    dynEq.CopyValues(o.dynEq);
    delay.CopyValues(o.delay);
}

void CTqinputch::WriteCSource(wxTextOutputStream& ts) const {
    // Members come in packed record order, not in the order of Save. No comma is added after the
    // name, and the last member ends in a bare newline, as the commas here separate members but do
    // not close the list.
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
    geq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    dynEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << "\n";
}

// ---------------------------------------------------------------- output channel

namespace {
constexpr int kOutRouting = 12, kOutDelay = 13, kOutCell0 = 16, kOutCell1 = 17, kOutStaticEq = 18,
              kOutLevel = 33, kOutMeter = 34, kOutComp = 35;
// Delay has to end where the first xover cell begins, and staticEq where level begins. With delay
// at 13 and the cell at 16, CDelay takes 3 words.
static_assert(kOutDelay + CDelay::kWords == kOutCell0 && kOutStaticEq + CStaticEq::kWords == kOutLevel &&
                  kOutComp + CComp::kWords == CTqoutputch::kWords,
              "output record layout");
}  // namespace

CTqoutputch::CTqoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* nm, const CRouting* rt,
                         const CDelay* d, const CXover* xo, const CStaticEq* se, const CLevel* lv, const CVum* m,
                         const CComp* c) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (nm) name.Assign(*nm);
    if (rt) routing.Assign(*rt);
    if (d) delay.Assign(*d);
    if (xo) xover.Assign(*xo);
    if (se) staticEq.Assign(*se);
    if (lv) level.Assign(*lv);
    if (m) meter.Assign(*m);
    if (c) comp.Assign(*c);
}

void CTqoutputch::Assign(const CTqoutputch& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    name.Assign(o.name);
    routing.Assign(o.routing);
    delay.Assign(o.delay);
    xover.Assign(o.xover);
    staticEq.Assign(o.staticEq);
    level.Assign(o.level);
    meter.Assign(o.meter);
    comp.Assign(o.comp);
}

void CTqoutputch::SetVirtual(uint8_t flag) {
    global.isVirtual = flag;
    name.global.isVirtual = flag;
    routing.SetVirtual(flag);
    delay.SetVirtual(flag);
    xover.SetVirtual(flag);
    staticEq.SetVirtual(flag);
    level.SetVirtual(flag);
    meter.SetVirtual(flag);
    comp.SetVirtual(flag);
}

void CTqoutputch::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    name.Save(os);
    routing.Save(os);
    delay.Save(os);
    xover.Save(os);
    staticEq.Save(os);
    level.Save(os);
    meter.Save(os);
    comp.Save(os);
}

bool CTqoutputch::Load(wxInputStream& is) {
    CTqoutputch t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.name.Load(is) || !t.routing.Load(is) || !t.delay.Load(is) ||
        !t.xover.Load(is) || !t.staticEq.Load(is) || !t.level.Load(is) || !t.meter.Load(is) || !t.comp.Load(is))
        return false;
    Assign(t);
    name.AssignAll(t.name);
    return true;
}

void CTqoutputch::PackWords(uint32_t* w) const {
    std::fill(w, w + kWords, 0u);
    zblock::NameToWords(name, w);
    routing.PackWords(w + kOutRouting);
    delay.PackWords(w + kOutDelay);
    // The two xover cells are packed one by one, cell 0 into word 16 and cell 1 into word 17.
    xover.PackCell(w + kOutCell0, 0);
    xover.PackCell(w + kOutCell1, 1);
    staticEq.PackWords(w + kOutStaticEq);
    level.PackWords(w + kOutLevel);
    meter.PackWords(w + kOutMeter);
    comp.PackWords(w + kOutComp);
}

void CTqoutputch::UnpackWords(const uint32_t* w) {
    zblock::WordsToName(w, name);
    routing.UnpackWords(w + kOutRouting);
    delay.UnpackWords(w + kOutDelay);
    xover.UnpackCell(w + kOutCell0, 0);
    xover.UnpackCell(w + kOutCell1, 1);
    staticEq.UnpackWords(w + kOutStaticEq);
    level.UnpackWords(w + kOutLevel);
    meter.UnpackWords(w + kOutMeter);
    comp.UnpackWords(w + kOutComp);
}

void CTqoutputch::ApplyWrite(const VscpEvent* ev) {
    // The kinds differ from those of the input channel: comp is 6 here and 11 there, 7 is xover,
    // and routing has no case.
    switch (PageKind(ev)) {
        case 0: level.ApplyWrite(ev); break;
        case 2: delay.ApplyWrite(ev); break;
        case 3: meter.ApplyWrite(ev); break;
        case 6: comp.ApplyWrite(ev); break;
        case 7: xover.ApplyWrite(ev); break;
        case 8: staticEq.ApplyWrite(ev); break;
        default: break;
    }
}

bool CTqoutputch::MatchRegister(uint8_t* r) const {
    return routing.MatchRegister(r) || delay.MatchRegister(r) || xover.MatchRegister(r) ||
           staticEq.MatchRegister(r) || level.MatchRegister(r) || comp.MatchRegister(r);
}

void CTqoutputch::CopyValues(const CTqoutputch& o) {
    // Routing is not copied, unlike in CTqinputch::CopyValues; name, global and graph stay too.
    delay.CopyValues(o.delay);
    xover.CopyValues(o.xover);
    staticEq.CopyValues(o.staticEq);
    level.CopyValues(o.level);
    meter.CopyValues(o.meter);
    comp.CopyValues(o.comp);
}

void CTqoutputch::WriteCSource(wxTextOutputStream& ts) const {
    name.WriteCSource(ts);
    ts << "\t\t\t\t";
    routing.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    delay.WriteCSource(ts);
    ts << ",\n";
    // No indent goes before this call and no comma after it, so WriteCellsCSource has to supply
    // both for its cells.
    xover.WriteCellsCSource(ts);
    ts << "\t\t\t\t";
    staticEq.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    level.WriteCSource(ts, 0);
    ts << ",\n" << "\t\t\t\t";
    meter.WriteCSource(ts);
    ts << ",\n" << "\t\t\t\t";
    comp.WriteCSource(ts, false);
    ts << "\n";
}

// ---------------------------------------------------------------- preset table

CTqprst::CTqprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* e) {
    SetTable(factory, user, current, e);
}

void CTqprst::UnpackUserNames(const uint8_t* records, int size) {
    UnpackNameRecords(entries, kEntries, factoryCount, std::min(userCount, int(kNameRecords)), records, size);
}

bool CTqprst::MatchRecall(const uint8_t* r, int code) const { return RecallBelow(r, code, userCount); }

// ---------------------------------------------------------------- utility

namespace {
constexpr int kRtaAt = 0, kScheduleAt = 128, kMute1At = 852, kMute2At = 856;
// The checks tie the byte offsets together: the rta words fill bytes 0 to 127, the schedule takes
// 724 bytes from 128, and the two mute words 852 to 859, so a dump is 860 bytes. The gangs have no
// place in it.
static_assert(kRtaAt + 4 * CRta::kWords == kScheduleAt && kScheduleAt + CAse::kImageSize == kMute1At &&
                  kMute2At + 4 == CTqUtility::kDumpSize,
              "utility dump layout");
}  // namespace

CTqUtility::CTqUtility(const CGlobalInfo* g, const CGraphInfo* gi, const CRta* r, const CAse* s, const CMute* m1,
                       const CMute* m2, const CGanging* g1, const CGanging* g2) {
    if (g) global.Assign(*g);
    if (gi) graph.Assign(*gi);
    if (r) rta.Assign(*r);
    if (s) schedule.Assign(*s);
    if (m1) mute1.Assign(*m1);
    if (m2) mute2.Assign(*m2);
    if (g1) gang1.Assign(*g1);
    if (g2) gang2.Assign(*g2);
}

void CTqUtility::Assign(const CTqUtility& o) {
    global.Assign(o.global);
    graph.Assign(o.graph);
    rta.Assign(o.rta);
    schedule.Assign(o.schedule);
    mute1.Assign(o.mute1);
    mute2.Assign(o.mute2);
    gang1.Assign(o.gang1);
    gang2.Assign(o.gang2);
}

void CTqUtility::SetVirtual(uint8_t flag) {
    global.isVirtual = flag;
    rta.SetVirtual(flag);
    schedule.SetVirtual(flag);
    mute1.SetVirtual(flag);
    mute2.SetVirtual(flag);
    gang1.SetVirtual(flag);
    gang2.SetVirtual(flag);
}

void CTqUtility::Save(wxOutputStream& os) const {
    zblock::SaveHead(os, global, graph);
    rta.Save(os);
    schedule.Save(os);
    mute1.Save(os);
    mute2.Save(os);
    gang1.Save(os);
    gang2.Save(os);
}

bool CTqUtility::Load(wxInputStream& is) {
    CTqUtility t(*this);
    if (!zblock::LoadHead(is, t.global, t.graph) || !t.rta.Load(is) || !t.schedule.Load(is) || !t.mute1.Load(is) ||
        !t.mute2.Load(is) || !t.gang1.Load(is) || !t.gang2.Load(is))
        return false;
    Assign(t);
    // Assign reaches the scene names just through their plain Assign, so AssignAll is run on each
    // one afterwards. The entry numbers are not put back here: schedule.Assign numbers the entries
    // by position.
    for (int s = 0; s < CAse::kScenes; ++s) schedule.scenes[s].name.AssignAll(t.schedule.scenes[s].name);
    return true;
}

void CTqUtility::PackUtility(uint8_t* out) const {
    // The schedule's PackWords keeps the bits it does not own, so without this clearing old buffer
    // content would show up in the dump.
    std::memset(out, 0, kDumpSize);
    uint32_t w[CRta::kWords] = {};
    rta.PackWords(w);
    for (int i = 0; i < CRta::kWords; ++i) SetWordAt(out + kRtaAt + 4 * i, w[i]);
    schedule.PackWords(out + kScheduleAt);
    uint32_t m = 0;
    mute1.PackWords(&m);
    SetWordAt(out + kMute1At, m);
    // Cleared again so that no bit of mute1 can carry over into the word for mute2.
    m = 0;
    mute2.PackWords(&m);
    SetWordAt(out + kMute2At, m);
}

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

bool CTqUtility::MatchRegister(uint8_t* record) const { return rta.MatchRegister(record); }

// Out of line: inlined into every block that holds these, the member-wise construction
// made the template builders very slow to compile.
CTqconfig::CTqconfig() = default;
CTqconfig::~CTqconfig() = default;
// The explicit wxObject() builds a fresh base, so a copy shares no reference data with its source;
// the members start at their defaults and Assign fills them.
CTqconfig::CTqconfig(const CTqconfig& o) : wxObject() { Assign(o); }
CTqinputch::CTqinputch() = default;
CTqinputch::~CTqinputch() = default;
CTqinputch::CTqinputch(const CTqinputch& o) : wxObject() { Assign(o); }
CTqoutputch::CTqoutputch() = default;
CTqoutputch::~CTqoutputch() = default;
CTqoutputch::CTqoutputch(const CTqoutputch& o) : wxObject() { Assign(o); }
CTqprst::CTqprst() = default;
CTqprst::~CTqprst() = default;
CTqprst::CTqprst(const CTqprst& o) : wxObject() { Assign(o); }
CTqUtility::CTqUtility() = default;
CTqUtility::~CTqUtility() = default;
CTqUtility::CTqUtility(const CTqUtility& o) : wxObject() { Assign(o); }
