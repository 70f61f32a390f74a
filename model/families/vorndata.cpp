// SPDX-License-Identifier: MIT
#include "model/families/vorndata.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/families/familydata_impl.h"
#include "model/files/binstream.h"
#include "model/files/csource.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/texts.h"

// Keeps a loudspeaker's configuration, preset table, channels and power protection in memory, and
// moves them between device dumps, register records, files and C source. Received words and
// records are passed to the block that owns them, and requests go out through the host's
// communication manager. Files are read into a scratch copy first, so a failed read leaves the
// live object untouched. The power protection lies outside the shared base, so copying, the
// virtual flag, register matching and the dump tail add it here. The table's current index, the
// configured location and the user-preset flag describe one choice and have to move together.
template class TFamilyData<VornDataTraits>;
wxIMPLEMENT_DYNAMIC_CLASS(CVornDeviceData, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CMerixDeviceData, CVornDeviceData);

using zbin::SetWordAt;
using zbin::ToWords;
using zbin::UnpackField;

namespace {

// The preset dump's tail: the power protection, eight words.
using Base = TFamilyData<VornDataTraits>;
constexpr int kPwrAt = Base::kPresetTailAt;
constexpr int kPwrWords = 8;
// Two inputs of 164 bytes after 16 leading bytes put the outputs at 16 + 328 = 344. Two outputs of
// 104 bytes then end at 552, and the eight tail words bring the dump to 584.
static_assert(Base::kOutputAt == 344 && kPwrAt == 552, "preset dump layout");
static_assert(kPwrAt + 4 * kPwrWords == CVornDeviceData::kPresetDataSize, "preset dump size");

}  // namespace

// Each creator sets the type before it hands the object out. The object comes from new as a plain
// pointer, so the caller of the creator takes it over.
void RegisterLoudspeakerDataCreators() {
    RegisterDeviceDataCreator(0, 9, [](int type) -> CDeviceData* {
        auto* d = new CVornDeviceData();
        d->SetType(type);
        return d;
    });
    RegisterDeviceDataCreator(32, 42, [](int type) -> CDeviceData* {
        auto* d = new CMerixDeviceData();
        d->SetType(type);
        return d;
    });
}

// ---------------------------------------------------------------- construction

CVornDeviceData::CVornDeviceData(uint8_t virt, const CVornconfig* cfg, const CVornprst* table, int32_t inCount,
                                 int32_t outCount, const CBaseName* name, const CBaseData* state,
                                 const CBaseData* type, const CVorninputch* ins, const CVornoutputch* outs,
                                 const CPwrprotect* pwr)
    : Base(virt, cfg, table, inCount, outCount, name, state, type, ins, outs) {
    // A null pointer leaves the block as its own constructor made it.
    if (pwr) pwrProtect.Assign(*pwr);
}

CVornDeviceData::CVornDeviceData(const CVornDeviceData& o) : Base(o) { pwrProtect.Assign(o.pwrProtect); }

// Copies both channels of each kind whatever the counts say, so a channel beyond the count keeps
// its values too. The preset table and the power protection stay as they are, because the file
// does not carry them.
void CVornDeviceData::TakeFileData(const CVornDeviceData& o) {
    config.Assign(o.config);
    inputCount = o.inputCount;
    outputCount = o.outputCount;
    for (int i = 0; i < kMaxChannels; ++i) {
        inputs[i].Assign(o.inputs[i]);
        outputs[i].Assign(o.outputs[i]);
    }
    presetName.Assign(o.presetName);
    presetState.Assign(o.presetState);
    presetType.Assign(o.presetType);
}

// ---------------------------------------------------------------- identity and texts

void CVornDeviceData::SetVirtual(bool v) {
    Base::SetVirtual(v);
    // The block takes its flag from isVirtual rather than from v, so the base call has to come
    // first.
    pwrProtect.SetVirtual(isVirtual);
}

// A location outside the table gives an empty name, so the label methods need no check of their
// own.
wxString CVornDeviceData::EntryName(int n) const {
    const CSinglePrst* e = presets.Entry(n);
    return e ? e->GetName() : wxString();
}

wxString CVornDeviceData::GetCurrentPresetLabel() const {
    wxString name = EntryName(PresetLocation());
    RemoveSpaces(name);
    return wxString::Format("%2d", PresetLocation() + 1) + " - " + name;
}

wxString CVornDeviceData::GetCurrentPresetName() const { return TrailingSpacesTrimmed(EntryName(PresetLocation())); }

// The letter comes from the configuration's user flag and the star from preset state 1. Location 3
// with the flag set, state 1 and the name LIVE gives " 4-U*-LIVE".
wxString CVornDeviceData::GetPresetStatusText() const {
    return wxString::Format("%2d", PresetLocation() + 1) + "-" +
           (config.Value(CVornconfig::kUserPreset) != 0 ? "U" : "F") + (GetPresetState() == 1 ? "*" : " ") + "-" +
           TrailingSpacesTrimmed(GetPresetName());
}

// Here the letter follows from the position in the table, not from the configuration. With 3
// factory entries, n = 2 is shown as " 3-F-" and n = 3 as " 4-U-", each followed by the entry's
// name.
wxString CVornDeviceData::GetPresetEntryText(int n) const {
    return wxString::Format("%2d", n + 1) + "-" + (n < presets.GetFactoryPresetCount() ? "F" : "U") + "-" +
           TrailingSpacesTrimmed(EntryName(n));
}

// ---------------------------------------------------------------- files

void CVornDeviceData::Save(wxOutputStream& os) const {
    // ReadBody reads the fields in exactly this order, so the two must change together. The counts
    // go ahead of the channels because the reader needs them to know how many channel records
    // follow.
    config.Save(os);
    zbin::PutI32(os, inputCount);
    zbin::PutI32(os, outputCount);
    for (int i = 0; i < inputCount; ++i) inputs[i].Save(os);
    for (int i = 0; i < outputCount; ++i) outputs[i].Save(os);
    presetName.Save(os);
    presetState.Save(os);
    presetType.Save(os);
}

// Overwrites members as it goes and may stop halfway, so it is to be called on a scratch copy and
// the result taken over only when it returns true.
bool CVornDeviceData::ReadBody(wxInputStream& is) {
    int32_t in, out;
    if (!config.Load(is) || !zbin::GetI32(is, in) || !zbin::GetI32(is, out)) return false;
    // More channels than the device has means the file is not one of ours.
    if (in < 0 || in > kMaxChannels || out < 0 || out > kMaxChannels) return false;
    // The counts are stored only after the range check, since later loops use them to index arrays
    // of two channels.
    inputCount = in;
    outputCount = out;
    // Read straight into this scratch copy where a channel allows it.
    for (int i = 0; i < in; ++i)
        if (!zparts::ReadOne(inputs[i], is)) return false;
    for (int i = 0; i < out; ++i)
        if (!zparts::ReadOne(outputs[i], is)) return false;
    return presetName.Load(is) && presetState.Load(is) && presetType.Load(is);
}

// The scratch copy starts with this object's values, so a channel the file does not hold keeps its
// present settings. On success everything the file covers is taken over; on failure -1 is returned
// before any member changes.
int CVornDeviceData::Load(wxInputStream& is, int, int) {
    CVornDeviceData scratch(*this);
    scratch.TakeFileData(*this);
    if (!scratch.ReadBody(is)) return -1;
    TakeFileData(scratch);
    presetName.AssignAll(scratch.presetName);
    return 0;
}

// Reads the same file form as Load but leaves inputCount and outputCount alone. If the file has
// one output and the device two, the second output gets its own values back from the scratch copy;
// if the file has more channels than the device, the extra ones are dropped.
int CVornDeviceData::LoadPreset(wxInputStream& is, int, int, int) {
    CVornDeviceData scratch(*this);
    scratch.TakeFileData(*this);
    if (!scratch.ReadBody(is)) return -1;
    // The device keeps its own channel counts.
    presetName.AssignAll(scratch.presetName);
    presetState.Assign(scratch.presetState);
    presetType.Assign(scratch.presetType);
    for (int i = 0; i < inputCount; ++i) inputs[i].Assign(scratch.inputs[i]);
    for (int i = 0; i < outputCount; ++i) outputs[i].Assign(scratch.outputs[i]);
    PropagateTemperature();
    SetPresetState(1);
    config.Assign(scratch.config);
    PropagateTemperature();
    return 0;
}

// ---------------------------------------------------------------- registers and group records

bool CVornDeviceData::MatchRegister(uint8_t* r, int presetPage) const {
    // The first block that accepts the record ends the search, so the blocks after it do not see
    // the record.
    if (!r) return false;
    return config.MatchRegister(r) || presets.MatchRecall(r, presetPage) || MatchCurrentPreset(r) ||
           pwrProtect.MatchRegister(r);
}

void CVornDeviceData::OnRegisterRecord(const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    switch (record[0]) {
        case 0x01:
        case 0x02:
            ApplyGroupRecord(record, node);
            break;
        case 0x25:
            ApplyRecallRecord(record, node);
            break;
        default:
            // 0x80..0x85 would be output groups, but outputs live on pages 0x11..0x16.
            break;
    }
}

void CVornDeviceData::ApplyGroupRecord(const uint8_t* record, CDeviceNode* node) {
    zfamily::ApplyGroupRecord(*this, record, node);
}

// ---------------------------------------------------------------- transfers

void CVornDeviceData::RequestAllData(int id, INodeHost* host) {
    // Without a host or a communication manager nothing is requested. Callers such as
    // ApplyLinkedParameter can therefore pass their host on unchecked.
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    comm->ReadConfig(id, kConfigDataSize);
    comm->ReadPreset(id, kPresetDataSize);
    comm->ReadNameList(id, kUserNamesSize);
    comm->ReadFactoryNameList(id, kFactoryNamesSize);
}

// ---------------------------------------------------------------- received data

void CVornDeviceData::ApplyConfigStatus(const uint32_t* words, int count) {
    if (words && count >= 1) config.ApplyStatusWord(words[0]);
}

// The first word packs six meters of five bits each. A low part of 0xA3, for example, gives input
// 0 the value 3 (bits 0 to 4) and input 1 the value 5 (bits 5 to 9).
void CVornDeviceData::ApplyMainMeters(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    const uint32_t w = words[0];
    inputs[0].meter.value0.value = UnpackField(w, 0, 5);
    inputs[1].meter.value0.value = UnpackField(w, 5, 5);
    outputs[0].meter.value0.value = UnpackField(w, 10, 5);
    outputs[1].meter.value0.value = UnpackField(w, 15, 5);
    inputs[0].comp.meter.value0.value = UnpackField(w, 20, 5);
    inputs[1].comp.meter.value0.value = UnpackField(w, 25, 5);
    // A report of one word is valid; the output compressor meters and the gain then keep their
    // last values.
    if (count < 2) return;
    const uint32_t v = words[1];
    outputs[0].comp.meter.value0.value = UnpackField(v, 0, 5);
    outputs[1].comp.meter.value0.value = UnpackField(v, 5, 5);
    // Both inputs read the same bits 10 to 17, as the report carries a single gain for the two of
    // them.
    inputs[0].level.gain.value = UnpackField(v, 10, 8);
    inputs[1].level.gain.value = UnpackField(v, 10, 8);
}

void CVornDeviceData::ApplyDynEqMeters(const uint32_t* words, int count) {
    zfamily::ApplyInputDynEqMeters(inputs, kMaxChannels, words, count);
}

// Takes 32 bytes, the last eight words of the preset dump, and hands them over in one call.
// PackPresetTail writes the same values in the same order, so a change to one needs the matching
// change in the other.
void CVornDeviceData::UnpackPresetTail(const uint8_t* tail) {
    uint32_t pw[kPwrWords];
    ToWords(tail, pw);
    int32_t values[kPwrWords];
    for (int i = 0; i < kPwrWords; ++i) values[i] = int32_t(pw[i]);
    pwrProtect.SetValues(values);
}

void CVornDeviceData::PackPresetTail(uint8_t* tail) const {
    int32_t values[kPwrWords];
    pwrProtect.GetValues(values);
    for (int i = 0; i < kPwrWords; ++i) SetWordAt(tail + 4 * i, uint32_t(values[i]));
}

void CVornDeviceData::UnpackPresetNames(const uint8_t* records, int size) { presets.UnpackUserNames(records, size); }

void CVornDeviceData::UnpackFactoryPresetNames(const uint8_t* records, int size) {
    presets.UnpackFactoryNames(records, size);
}

// ---------------------------------------------------------------- linked devices

void CVornDeviceData::ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) {
    if (!record) return;
    uint8_t data[8];
    VscpEvent ev = zfamily::LinkedEvent(record, data);
    // The high byte of the page selects the block: 0x00 is the device page, 0x01 the first input,
    // and 0x11 and 0x12 the outputs. Other pages, the second input's included, are ignored.
    switch (data[1]) {
        case 0x00:
            ApplyDevicePageWrite(data, &ev);
            break;
        case 0x01:
            inputs[0].ApplyWrite(&ev);
            break;
        case 0x11:
            outputs[0].ApplyWrite(&ev);
            break;
        case 0x12:
            outputs[1].ApplyWrite(&ev);
            break;
        case 0x25:
        case 0x26:
            // The device recalled or stored a preset on its own.
            RequestAllData(id, host);
            break;
        default:
            break;
    }
}

// The record must not be null and must hold at least five bytes. The block is set as a whole, so
// the eight values are fetched, one is replaced and all are written back; register 2, for
// instance, changes only values[2].
void CVornDeviceData::ApplyOtherDeviceWrite(const uint8_t* record) {
    const int reg = record[3];
    if (record[2] != 3 || reg >= kPwrWords) return;
    int32_t values[kPwrWords];
    pwrProtect.GetValues(values);
    values[reg] = record[4];
    pwrProtect.SetValues(values);
}

// Does nothing for an index outside the table or a null name. Storing on a factory location only
// selects it; the entry keeps its name, and name12 is not used.
void CVornDeviceData::StorePresetLocally(int, int index, const uint8_t* name12) {
    CSinglePrst* e = presets.Entry(index);
    if (!e || !name12) return;
    presets.SetCurrentPresetIndex(index);
    config.SetValue(CVornconfig::kPresetLocation, index);
    if (index < presets.GetFactoryPresetCount()) {
        config.SetValue(CVornconfig::kUserPreset, 0);
    } else {
        config.SetValue(CVornconfig::kUserPreset, 1);
        e->SetNameBytes(name12);
        e->type = 0;
        // RecallPresetLocally accepts only entries whose protection is 1, so this makes the stored
        // entry recallable.
        e->protection = 1;
    }
    // Read from the entry after the branch above, so a user preset shows the name just stored.
    presetName.SetText(reinterpret_cast<const char*>(e->name));
    presetState.value = e->protection;
}

// An entry that is missing or whose protection is not 1 is refused before anything changes. The
// user flag follows from the index: with 3 factory entries, index 2 clears it and index 3 sets it.
void CVornDeviceData::RecallPresetLocally(int, int index) {
    const CSinglePrst* e = presets.Entry(index);
    if (!e || e->protection != 1) return;
    presets.SetCurrentPresetIndex(index);
    config.SetValue(CVornconfig::kPresetLocation, index);
    config.SetValue(CVornconfig::kUserPreset, index < presets.GetFactoryPresetCount() ? 0 : 1);
    presetName.SetText(reinterpret_cast<const char*>(e->name));
    presetState.value = e->protection;
}

// The base takes the location, and the user flag is added here so that the two agree. An index
// outside the table changes neither.
void CVornDeviceData::TakePresetLocation(int index) {
    if (!presets.Entry(index)) return;
    TFamilyData::TakePresetLocation(index);
    config.SetValue(CVornconfig::kUserPreset, index < presets.GetFactoryPresetCount() ? 0 : 1);
}

// ---------------------------------------------------------------- C source

void CVornDeviceData::WritePresetSource(wxTextOutputStream& ts, const wxString& name) const {
    wxString n = name;
    // Blanks are trimmed at both ends before padding, so the comment and the name words are made
    // from the same 12-character form.
    n.Trim(true).Trim(false);
    n = PadName12(n);
    ts << "\t" << "{" << "//" << zcsource::CommentText(n) << "\n";
    zcsource::WriteNameWords(ts, n, "\t\t");
    ts << "\t\t" << "}," << "\n";
    ts << "\t\t" << "PRESET_NOTMODIFIED," << "\n";
    ts << "\t\t" << "FULLEDIT_LEVEL," << "\n";
    ts << "\t\t" << "{" << "\n";
    for (int i = 0; i < inputCount; ++i) {
        ts << "\t\t\t" << "{//input" << i << "\n";
        inputs[i].WriteCSource(ts);
        ts << "\t\t\t" << "}," << "\n";
    }
    ts << "\t\t" << "}," << "\n";
    ts << "\t\t" << "{" << "\n";
    for (int i = 0; i < outputCount; ++i) {
        ts << "\t\t\t" << "{//output" << i << "\n";
        outputs[i].WriteCSource(ts);
        ts << "\t\t\t" << "}," << "\n";
    }
    // With one output, this macro takes the place of the second entry in the output list.
    if (outputCount == 1) ts << "\t\t\t" << "OUTCHDEFAULT," << "\n";
    ts << "\t\t" << "}," << "\n";
    ts << "\t\t" << "{//(ReductThresh,Reduction,MaxCntr,Byp) PWR prot" << "\n";
    ts << "\t\t\t";
    pwrProtect.WriteCSource(ts);
    ts << "\n";
    ts << "\t\t" << "}" << "\n";
    ts << "\t" << "}," << "\n";
}

// Out of line: the member-wise construction is large.
CVornDeviceData::CVornDeviceData() = default;
CVornDeviceData::~CVornDeviceData() = default;
