// SPDX-License-Identifier: MIT
#include "model/families/kabdata.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/families/familydata_impl.h"
#include "model/files/binstream.h"
#include "model/files/release.h"
#include "model/node/nodesinks.h"
#include "model/texts.h"

// Holds the amplifier's data model: it splits dumps, meter words and register records into channel
// and preset values, and packs, saves and mirrors them. The shared work sits in the TFamilyData
// template, instantiated here, and this code adds what is particular to these amplifiers, above
// all the six pair parameters. That array is filled from the preset dump's tail, from files and
// from linked devices' writes, and it steers which inputs a group record reaches. RequestAllData
// asks for the dumps, while the Apply methods take the words the device reports.
template class TFamilyData<KabdspDataTraits>;
wxIMPLEMENT_DYNAMIC_CLASS(CKabdspDeviceData, wxObject);

using zbin::PackField;
using zbin::SetWordAt;
using zbin::UnpackField;
using zbin::WordAt;

namespace {

// The preset dump's tail: one word of pair settings.
using Base = TFamilyData<KabdspDataTraits>;
// The four output records of 200 bytes start at 592, so the tail begins at 592 + 800 = 1392 and
// its single word ends the dump at 1396. The checks below stop the build if a record changes size,
// since the later offsets would then miss the device's image.
constexpr int kPairsAt = Base::kPresetTailAt;
static_assert(Base::kInputSize == 144 && Base::kOutputSize == 200, "channel records");
static_assert(Base::kOutputAt == 592 && kPairsAt == 1392, "preset dump layout");
static_assert(kPairsAt + 4 == CKabdspDeviceData::kPresetDataSize, "preset dump size");

// The pair word at kPairsAt: low bit and width of each pair parameter, in field order.
struct PairField {
    unsigned bit, width;
};
// Each pair takes one byte: four bits of mode, then two bits for each of its two gang values. The
// order is the one PairIndex computes.
const PairField kPairFields[CKabdspDeviceData::kPairParams] = {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}};

// Data-file tag in front of the current preset name.
constexpr char kTag[] = "KB-";
// Counts the letters without the terminating zero, which is not written to the file.
constexpr int kTagLength = 3;
constexpr int kFirstSupportedRelease = 10, kLastSupportedRelease = 11;
constexpr int kType70 = 70, kType71 = 71, kType72 = 72;
constexpr int kSelectorOutputs12 = 0, kSelectorOutputs34 = 1;

}  // namespace

void RegisterAmplifierDataCreators() {
    // One creator serves the types 70 to 72. Type 70 is cut down to two inputs and two outputs;
    // the others keep the counts the constructor gives.
    RegisterDeviceDataCreator(kType70, kType72, [](int type) -> CDeviceData* {
        auto* d = new CKabdspDeviceData();
        d->SetType(type);
        if (type == kType70) d->inputCount = d->outputCount = 2;
        return d;
    });
}

// ---------------------------------------------------------------- construction

CKabdspDeviceData::CKabdspDeviceData(uint8_t virt, const CKabdspconfig* cfg, const CKabdspprst* table,
                                     int32_t inCount, int32_t outCount, const CBaseName* name, const CBaseData* state,
                                     const CBaseData* type, const CKabdspinputch* ins, const CKabdspoutputch* outs,
                                     const CBaseData* pairParams)
    : Base(virt, cfg, table, inCount, outCount, name, state, type, ins, outs) {
    // A null pointer leaves the pair parameters at their defaults; otherwise it must point to
    // kPairParams entries.
    if (pairParams)
        for (int i = 0; i < kPairParams; ++i) pair[i].Assign(pairParams[i]);
}

// The base copies what it holds itself; the pair parameters belong to this class and would keep
// their defaults without the loop.
CKabdspDeviceData::CKabdspDeviceData(const CKabdspDeviceData& o) : Base(o) {
    for (int i = 0; i < kPairParams; ++i) pair[i].Assign(o.pair[i]);
}

// Moves the state that Load replaces. The preset table and the reported control flags are not
// touched, so they survive loading a file. All four channels are copied whatever the counts say,
// and the names get an AssignAll of their own after the channel's Assign.
void CKabdspDeviceData::TakeFileData(const CKabdspDeviceData& o) {
    config.Assign(o.config);
    inputCount = o.inputCount;
    outputCount = o.outputCount;
    for (int i = 0; i < kChannels; ++i) {
        inputs[i].Assign(o.inputs[i]);
        inputs[i].name.AssignAll(o.inputs[i].name);
        outputs[i].Assign(o.outputs[i]);
        outputs[i].name.AssignAll(o.outputs[i].name);
    }
    std::memcpy(presetName.text, o.presetName.text, CBaseName::kChars);
    presetState.Assign(o.presetState);
    presetType.Assign(o.presetType);
    for (int i = 0; i < kPairParams; ++i) pair[i].Assign(o.pair[i]);
}

// ---------------------------------------------------------------- identity and texts

wxString CKabdspDeviceData::GetPresetStatusText() const {
    // The location is counted from 1 and padded to two places, and a state of 1 shows as a star.
    // Location 2 of type letter F with state 1 and the name "TOP 2WAY" gives " 3-F*-TOP 2WAY";
    // with another state a blank takes the star's place, so the name stays in the same column.
    return wxString::Format("%2d", PresetLocation() + 1) + "-" + PresetTypeLetter(GetPresetType()) +
           (GetPresetState() == 1 ? "*" : " ") + "-" + TrailingSpacesTrimmed(CollapseSpaces(GetPresetName()));
}

wxString CKabdspDeviceData::GetPresetEntryText(int n) const { return zfamily::PresetEntryText(n, presets.Entry(n)); }

bool CKabdspDeviceData::IsFirmwareSupported() const {
    const int32_t r = config.Value(CKabdspconfig::kRelease);
    return r >= kFirstSupportedRelease && r <= kLastSupportedRelease;
}

// ---------------------------------------------------------------- pairs

int CKabdspDeviceData::PairIndex(int pairIndex, int which) {
    if (pairIndex < 0 || pairIndex >= kPairs || which < -1 || which > 1) return -1;
    // Each pair owns three neighbouring entries: the mode, then two gang values. Pair 1 has its
    // mode at 1 * 3 + 1 - 1 = 3 and its gang values at 4 and 5.
    return pairIndex * 3 + 1 + which;  // which -1: the mode
}

int32_t CKabdspDeviceData::GetPairMode(int p) const {
    const int i = PairIndex(p, -1);
    return i < 0 ? 0 : pair[i].value;
}

void CKabdspDeviceData::SetPairMode(int p, int32_t value) {
    // A pair index out of range makes the write do nothing, just as the getter answers 0 for it.
    if (CBaseData* param = GetPairModeParam(p)) param->value = value;
}

CBaseData* CKabdspDeviceData::GetPairModeParam(int p) {
    const int i = PairIndex(p, -1);
    return i < 0 ? nullptr : &pair[i];
}

const CBaseData* CKabdspDeviceData::GetPairModeParam(int p) const {
    const int i = PairIndex(p, -1);
    return i < 0 ? nullptr : &pair[i];
}

int32_t CKabdspDeviceData::GetPairGang(int p, int which) const {
    // A negative `which` has to be caught before PairIndex, which takes -1 as a request for the
    // mode and would hand that out as a gang value.
    const int i = which < 0 ? -1 : PairIndex(p, which);
    return i < 0 ? 0 : pair[i].value;
}

void CKabdspDeviceData::SetPairGang(int p, int which, int32_t value) {
    if (CBaseData* param = GetPairGangParam(p, which)) param->value = value;
}

CBaseData* CKabdspDeviceData::GetPairGangParam(int p, int which) {
    const int i = which < 0 ? -1 : PairIndex(p, which);
    return i < 0 ? nullptr : &pair[i];
}

const CBaseData* CKabdspDeviceData::GetPairGangParam(int p, int which) const {
    const int i = which < 0 ? -1 : PairIndex(p, which);
    return i < 0 ? nullptr : &pair[i];
}

void CKabdspDeviceData::CopyInputToPartner(int n) {
    // The bound just keeps n + 1 inside the array. The caller passes the first channel of a pair,
    // 0 or 2; with 1 the copy would cross from one pair into the other.
    if (n >= 0 && n + 1 < kChannels) inputs[n + 1].CopyBlocksFrom(inputs[n]);
}

void CKabdspDeviceData::CopyOutputToPartner(int n) {
    if (n >= 0 && n + 1 < kChannels) outputs[n + 1].CopyBlocksFrom(outputs[n]);
}

// ---------------------------------------------------------------- files

void CKabdspDeviceData::Save(wxOutputStream& os) const {
    // ReadBody takes the fields in exactly this order. Apart from the name's tag nothing marks
    // where a field starts, so a change here needs the same change there and affects files already
    // written.
    zbin::PutI32(os, kMagic);
    zbin::PutI32(os, GetDataFileRelease());
    zbin::PutBytes(os, kTag, kTagLength);
    zbin::PutBytes(os, presetName.text, CBaseName::kChars);
    config.Save(os);
    SaveCountsAndChannels(os);
    for (const auto& p : pair) p.Save(os);
}

// On failure the object is left partly overwritten, which is why Load runs this on a scratch copy.
bool CKabdspDeviceData::ReadBody(wxInputStream& is) {
    int32_t magic, release;
    uint8_t tag[kTagLength + CBaseName::kChars];
    // The repeated magic number and release say nothing the file header did not.
    if (!zbin::GetI32(is, magic) || !zbin::GetI32(is, release) || !zbin::GetBytes(is, tag, sizeof tag)) return false;
    // A file without the tag keeps the current preset name.
    if (std::memcmp(tag, kTag, kTagLength) == 0) std::memcpy(presetName.text, tag + kTagLength, CBaseName::kChars);
    if (!config.Load(is) || !LoadCountsAndChannels(is)) return false;
    for (auto& p : pair)
        if (!p.Load(is)) return false;
    return true;
}

int CKabdspDeviceData::Load(wxInputStream& is, int, int) {
    CKabdspDeviceData scratch(*this);
    // Brings over the channel names in full as well. Whatever the file does not carry, such as the
    // preset name when the tag is absent, must already hold the current value here, because the
    // final TakeFileData copies it back.
    scratch.TakeFileData(*this);
    if (!scratch.ReadBody(is)) return -1;
    // Reached only after the whole body was read, so a short or unreadable file returns -1 and
    // leaves this object as it was.
    TakeFileData(scratch);
    return 0;
}

// ---------------------------------------------------------------- registers and group records

bool CKabdspDeviceData::MatchRegister(uint8_t* r, int presetPage) const {
    return r && (MatchCurrentPreset(r) || presets.MatchRecall(r, presetPage) || config.MatchRegister(r));
}

void CKabdspDeviceData::OnRegisterRecord(const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    // The page's high byte is the input number counted from 1. Values other than 1 to 4 and 0x25,
    // the output pages among them, are ignored.
    const int h = record[0];
    if (h >= 1 && h <= kChannels) {
        // A ganged or bridged pair takes the record on both its inputs; the record always
        // reaches the first input of pair 3-4 (or that whole pair), as the device does.
        auto joined = [this](int p) {
            return pair[p * 3 + 1].value == 1 || pair[p * 3].value == kBridge;
        };
        // Keeps an input from being stored and sent twice. With neither pair joined, a record for
        // input 3 asks for index 2 in both steps below and enters the list once; a record for
        // input 2 gives the list 1, 2 and so reaches inputs 2 and 3.
        bool reach[kChannels] = {};
        int order[2 * kChannels], n = 0;
        auto add = [&](int ch) {
            if (!reach[ch]) reach[ch] = true, order[n++] = ch;
        };
        if (joined(0)) add(0), add(1);
        else add(h - 1);
        if (joined(1)) add(2), add(3);
        else add(2);
        for (int k = 0; k < n; ++k)
            if (order[k] < inputCount) zfamily::ApplyGroupRecordAt(*this, record, node, order[k] + 1);
    } else if (h == 0x25) {
        ApplyRecallRecord(record, node);
    }
}

void CKabdspDeviceData::RequestAllData(int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    // Queued in this order, the unit gets them one after the other.
    comm->ReadConfig(id, kConfigDataSize);
    comm->ReadPreset(id, kPresetDataSize);
    comm->ReadNameList(id, kNamesSize);
}

// ---------------------------------------------------------------- received data

void CKabdspDeviceData::ApplyConfigStatus(const uint32_t* words, int count) {
    if (words && count >= 1) config.ApplyStatusWord(words[0]);
}

void CKabdspDeviceData::ApplyControlData(const uint32_t* words, int count) {
    if (words && count >= 1) ctrl.ApplyControlWord(words[0]);
}

void CKabdspDeviceData::ApplyMainMeters(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    const uint32_t w = words[0];
    // Meters are packed five bits each. The four input levels fill bits 0 to 19 and the first two
    // compressor meters bits 20 to 29; a third would not fit, so the other two come in the second
    // word and keep their last values when it is absent.
    for (int i = 0; i < kChannels; ++i) inputs[i].meter.value0.value = UnpackField(w, unsigned(5 * i), 5);
    inputs[0].comp.meter.value0.value = UnpackField(w, 20, 5);
    inputs[1].comp.meter.value0.value = UnpackField(w, 25, 5);
    if (count < 2) return;
    inputs[2].comp.meter.value0.value = UnpackField(words[1], 0, 5);
    inputs[3].comp.meter.value0.value = UnpackField(words[1], 5, 5);
}

void CKabdspDeviceData::ApplyOutputMeters(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    const uint32_t w = words[0];
    for (int i = 0; i < 2; ++i) {
        outputs[i].meter.value0.value = UnpackField(w, unsigned(5 * i), 5);
        outputs[i].comp.meter.value0.value = UnpackField(w, unsigned(20 + 5 * i), 5);
    }
    const int type = GetType();
    // Just these two types have outputs 3 and 4; for the others bits 10 to 19 are not read.
    if (type != kType71 && type != kType72) return;
    for (int i = 2; i < 4; ++i) outputs[i].meter.value0.value = UnpackField(w, unsigned(5 * i), 5);
    if (count < 2) return;
    for (int i = 2; i < 4; ++i) outputs[i].comp.meter.value0.value = UnpackField(words[1], unsigned(5 * (i - 2)), 5);
}

void CKabdspDeviceData::ApplyDynEqMeters(const uint32_t* words, int count) {
    if (!words || count < 2) return;
    const int selector = UnpackField(words[0], 0, 2);
    // The selector becomes an index into the outputs below, and a value of 2 or 3 would run past
    // the four there are.
    if (selector != kSelectorOutputs12 && selector != kSelectorOutputs34) return;
    int32_t v[12];
    // The two selector bits and six values of five bits fill the first word exactly; the second
    // carries six more from bit 0.
    for (int i = 0; i < 6; ++i) v[i] = UnpackField(words[0], unsigned(2 + 5 * i), 5);
    for (int i = 0; i < 6; ++i) v[6 + i] = UnpackField(words[1], unsigned(5 * i), 5);
    for (int k = 0; k < 2; ++k) {
        CDynamicEq& eq = outputs[2 * selector + k].dynEq;
        for (int b = 0; b < CDynamicEq::kBands; ++b) {
            // Each output owns six consecutive values, two for each band. With selector 1, k = 1
            // and b = 1 this fills output index 3 from v[8] and v[9], which are bits 10 to 14 and
            // 15 to 19 of the second word.
            eq.bands[b].meter1.value0.value = v[6 * k + 2 * b];
            eq.bands[b].meter2.value0.value = v[6 * k + 2 * b + 1];
        }
    }
}

void CKabdspDeviceData::UnpackPresetTail(const uint8_t* tail) {
    const uint32_t pw = WordAt(tail);
    // The word 0x1042 unpacks to 2, 0, 1 for the first pair and 0, 1, 0 for the second.
    for (int i = 0; i < kPairParams; ++i) pair[i].value = UnpackField(pw, kPairFields[i].bit, kPairFields[i].width);
}

void CKabdspDeviceData::PackPresetTail(uint8_t* tail) const {
    // Starting from zero sends the upper 16 bits, which no pair parameter uses, as zeros.
    uint32_t pw = 0;
    for (int i = 0; i < kPairParams; ++i) PackField(pw, pair[i].value, kPairFields[i].bit, kPairFields[i].width);
    SetWordAt(tail, pw);
}

void CKabdspDeviceData::UnpackPresetNames(const uint8_t* records, int size) { presets.UnpackNames(records, size); }

// ---------------------------------------------------------------- linked devices

void CKabdspDeviceData::ApplyOtherDeviceWrite(const uint8_t* record) {
    const int reg = record[3];
    // Page 2 holds the pair parameters in registers 14 to 19, in array order: register 17 is
    // pair[3], the second pair's mode. One value byte is enough, as the widest of them has four
    // bits.
    if (record[2] == 2 && reg >= 14 && reg < 14 + kPairParams) pair[reg - 14].value = record[4];
}

// ---------------------------------------------------------------- C source

void CKabdspDeviceData::WritePresetSource(wxTextOutputStream& ts, const wxString& name,
                                          const wxString& accessTag) const {
    zfamily::WritePresetSourceHead(ts, name, accessTag);
    WriteChannelSources(ts);
    // The six values follow the channels in array order, the same order as in the dump's pair
    // word.
    for (const auto& p : pair) ts << "\t\t" << p.value << ",\n";
}

// Out of line: the member-wise construction is large.
CKabdspDeviceData::CKabdspDeviceData() = default;
CKabdspDeviceData::~CKabdspDeviceData() = default;
