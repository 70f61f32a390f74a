// SPDX-License-Identifier: MIT
#include "model/families/tqdata.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/families/familydata_impl.h"
#include "model/files/binstream.h"
#include "model/files/release.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/texts.h"
#include "model/zlog.h"

// Holds the state of device types 64 and 65 and translates it between memory, data files, packed
// device dumps and live register or meter traffic. The shared template base deals with the
// configuration, channels and preset table, while the code here adds the utility block and three
// ganging blocks. Received words and dumps are unpacked straight into the members, and the send
// methods pack those members into local buffers for the node's comm object. Save and Load must
// agree on one byte order, as must the packing and unpacking of the preset tail. Load checks the
// stream before it touches the object.
template class TFamilyData<TqDataTraits>;
wxIMPLEMENT_DYNAMIC_CLASS(CTqDeviceData, wxObject);

using zbin::UnpackField;

namespace {

// The preset dump's tail: the three ganging blocks.
using Base = TFamilyData<TqDataTraits>;
// The tail starts where the base's part of the preset dump ends. With 16-byte ganging blocks the
// sum is 1552 + 3 * 16 = 1600, so a change to a channel's packed size or to the ganging size stops
// the build instead of shifting the dump.
constexpr int kGangingAt = Base::kPresetTailAt;
static_assert(Base::kOutputAt == 640 && kGangingAt == 1552, "preset dump layout");
static_assert(kGangingAt + 3 * CGanging::kDumpSize == CTqDeviceData::kPresetDataSize, "preset dump size");

constexpr char kTrailerTag[] = "TQ-";
// Counts the characters without the terminating zero: the file holds just these three bytes,
// directly followed by the name.
constexpr int kTrailerTagLength = 3;
constexpr int32_t kTwoGangingsRelease = 10200;   // older files that carry two ganging blocks
constexpr int32_t kThreeGangingsRelease = 10300;
constexpr int kFirstSupportedRelease = 13, kLastSupportedRelease = 21;

// Copies values only, so the target's own register addresses and limits survive. Assigning the
// whole block from a scratch ganging would replace them.
void TakeGangingValues(CGanging& to, const CGanging& from) {
    to.carried.value = from.carried.value;
    to.enable.value = from.enable.value;
    for (int i = 0; i < CGanging::kChannels; ++i) to.masks[i].value = from.masks[i].value;
}

}  // namespace

void RegisterProcessorDataCreators() {
    // One creator serves both types. Type 64 is cut down to four outputs here, while type 65 keeps
    // the count the default constructor gave it.
    RegisterDeviceDataCreator(64, 65, [](int type) -> CDeviceData* {
        auto* d = new CTqDeviceData();
        d->SetType(type);
        if (type == 64) d->outputCount = 4;
        return d;
    });
}

// ---------------------------------------------------------------- construction

CTqDeviceData::CTqDeviceData(uint8_t virt, const CTqconfig* cfg, const CTqprst* table, const CTqUtility* util,
                             int32_t inCount, int32_t outCount, const CBaseName* name, const CBaseData* state,
                             const CBaseData* type, const CTqinputch* ins, const CTqoutputch* outs,
                             const CGanging* inGang, const CGanging* outGang, const CGanging* outGang2)
    : Base(virt, cfg, table, inCount, outCount, name, state, type, ins, outs) {
    // A null block pointer is allowed and leaves that member as its default constructor made it.
    if (util) utility.Assign(*util);
    if (inGang) inputGanging.Assign(*inGang);
    if (outGang) outputGanging.Assign(*outGang);
    if (outGang2) outputGanging2.Assign(*outGang2);
}

// The base copies the shared part. A block added to this class has to be assigned here too, or
// copies would carry its default values.
CTqDeviceData::CTqDeviceData(const CTqDeviceData& o) : Base(o) {
    utility.Assign(o.utility);
    inputGanging.Assign(o.inputGanging);
    outputGanging.Assign(o.outputGanging);
    outputGanging2.Assign(o.outputGanging2);
}

// ---------------------------------------------------------------- identity and texts

void CTqDeviceData::SetVirtual(bool v) {
    Base::SetVirtual(v);
    // The flag is read back from the base after its own SetVirtual has run, so the four blocks
    // follow what the base stored and not the raw argument.
    utility.SetVirtual(isVirtual);
    inputGanging.SetVirtual(isVirtual);
    outputGanging.SetVirtual(isVirtual);
    outputGanging2.SetVirtual(isVirtual);
}

wxString CTqDeviceData::GetPresetStatusText() const {
    // Locations count from zero inside and from one on screen: location 4 is shown as " 5", padded
    // to two places so that list columns line up. The star stands only for preset state 1; other
    // states get a blank of the same width.
    return wxString::Format("%2d", PresetLocation() + 1) + "-" + PresetTypeLetter(GetPresetType()) +
           (GetPresetState() == 1 ? "*" : " ") + "-" + TrailingSpacesTrimmed(GetPresetName());
}

wxString CTqDeviceData::GetPresetEntryText(int n) const {
    const CSinglePrst* e = presets.Entry(n);
    // All 12 characters of the name, blanks included, as far as a zero byte (an entry built
    // without values has none to show).
    wxString name = e ? e->GetName() : wxString();
    // Without the cut, a zero byte would stay inside the string and the text after it would still
    // count towards its length.
    const size_t end = name.find(wxUniChar(0));
    if (end != wxString::npos) name.Truncate(end);
    return wxString::Format("%2d", n + 1) + "-" + PresetTypeLetter(e ? e->type : 0) + "-" + name;
}

bool CTqDeviceData::IsFirmwareSupported() const {
    // Both ends of the range are included: 13 and 21 pass, 12 and 22 do not.
    const int32_t r = config.Value(CTqconfig::kRelease);
    return r >= kFirstSupportedRelease && r <= kLastSupportedRelease;
}

// ---------------------------------------------------------------- files

void CTqDeviceData::Save(wxOutputStream& os) const {
    // Load walks the same sequence, so a block can't be moved or added on one side alone. The
    // release written after the magic number matters as well: Load looks for the third ganging
    // block only from release 10300 on.
    config.Save(os);
    utility.Save(os);
    SaveCountsAndChannels(os);
    zbin::PutBytes(os, kTrailerTag, kTrailerTagLength);
    zbin::PutBytes(os, presetName.text, CBaseName::kChars);
    zbin::PutI32(os, kMagic);
    zbin::PutI32(os, GetDataFileRelease());
    inputGanging.Save(os);
    outputGanging.Save(os);
    outputGanging2.Save(os);
}

// Works in two phases. First everything is read into scratch copies, and each failure returns -1
// with the object unchanged; then the copies are committed. The caller's release argument is
// ignored, because the release that counts is read from the trailer.
int CTqDeviceData::Load(wxInputStream& is, int magic, int) {
    // The device's own configuration and utility are never taken from a file: they are only
    // checked, but for the gangings the oldest layout keeps in the utility.
    CGanging fileGangings[2];
    zbin::Skipper config(is);
    // The configuration skipper is flushed before the utility reader takes over the same stream.
    // The order of the tests is the order of the blocks in the file.
    if (!CTqconfig::Skip(config) || !config.Flush() ||
        !CTqUtility::SkipKeepingGangings(is, fileGangings[0], fileGangings[1]))
        return -1;
    // The counts and channels are checked and kept as bytes, to be read straight into the
    // channels once the whole file has been checked: a scratch copy of every channel slot cost
    // more than the rest of the load. A loaded parameter keeps its own address and limits, and a
    // channel the file does not carry stays as it was.
    std::vector<uint8_t> channels;
    // The remaining length is only a hint for the reservation. It also counts the trailer, so it
    // may reserve a little too much; a stream that can't tell its length just lets the vector
    // grow.
    const wxFileOffset length = is.GetLength(), at = is.TellI();
    if (length != wxInvalidOffset && at != wxInvalidOffset && length > at) channels.reserve(size_t(length - at));
    zbin::Skipper keep(is, &channels);
    if (!SkipCountsAndChannels(keep)) return -1;
    // The copies start from the present name and gangings, so whatever the file does not supply
    // keeps its current value when they are assigned back at the end.
    CBaseName name(presetName);
    CGanging gangIn(inputGanging), gangOut(outputGanging), gangOut2(outputGanging2);
    uint8_t trailer[kTrailerTagLength + CBaseName::kChars];
    int32_t m, r;
    if (!zbin::GetBytes(is, trailer, sizeof trailer) || !zbin::GetI32(is, m) || !zbin::GetI32(is, r)) return -1;
    // The name field is consumed whether or not the tag matches, which keeps the two integers
    // after it in place. Without the tag the current name stays.
    if (std::memcmp(trailer, kTrailerTag, kTrailerTagLength) == 0)
        std::memcpy(name.text, trailer + kTrailerTagLength, CBaseName::kChars);
    // The layout is chosen by the caller's magic number, not by the one in the trailer. An old
    // file with zeros in both trailer integers takes the gangings found in its utility, and one of
    // release 10200 has two blocks after the trailer. With another release the present gangings
    // stay.
    if (magic == kOldMagic) {
        if (m == 0 && r == 0) {
            // The scratch gangings have no addresses or limits of their own: only their values count.
            TakeGangingValues(gangIn, fileGangings[0]);
            TakeGangingValues(gangOut, fileGangings[1]);
        } else if (r == kTwoGangingsRelease) {
            if (!gangIn.Load(is) || !gangOut.Load(is)) return -1;
        }
    } else {
        if (!gangIn.Load(is) || !gangOut.Load(is)) return -1;
        // Two blocks are always expected here and the third only from release 10300. For a 10200
        // file the second output ganging therefore keeps its current content.
        if (r >= kThreeGangingsRelease && !gangOut2.Load(is)) return -1;
    }

    // The kept bytes are now replayed into the real channels. This is the first step that changes
    // the object, so every check that depends on the file has to come before it.
    zbin::ByteInputStream checked(channels.data(), channels.size());
    if (!LoadCountsAndChannels(checked)) return -1;  // not reached: the skip refused what this refuses
    std::memcpy(presetName.text, name.text, CBaseName::kChars);
    inputGanging.Assign(gangIn);
    outputGanging.Assign(gangOut);
    outputGanging2.Assign(gangOut2);
    return 0;
}

void CTqDeviceData::PropagateTemperature() {
    // The base handles the delays first; then the configured input routing is written to the
    // inputs in use, and slots beyond inputCount are left alone.
    Base::PropagateTemperature();
    const int32_t routing = config.Value(CTqconfig::kInputRouting);
    for (int i = 0; i < inputCount; ++i) inputs[i].routing.source.value = routing;
}

// ---------------------------------------------------------------- registers and group records

bool CTqDeviceData::MatchRegister(uint8_t* r, int presetPage) const {
    // The tests run from left to right and stop at the first match, so the order decides who
    // answers a record that more than one part would accept. A null record matches nothing.
    return r && (MatchCurrentPreset(r) || presets.MatchRecall(r, presetPage) || config.MatchRegister(r) ||
                 utility.MatchRegister(r));
}

void CTqDeviceData::OnRegisterRecord(const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    // The first byte selects the target: 1 and 2 are the inputs, counted from one, and 0x25 is a
    // preset recall.
    const int h = record[0];
    if (h == 1 || h == 2) {
        if (inputGanging.enable.value != 1) {
            zfamily::ApplyGroupRecord(*this, record, node);
            return;
        }
        // With input ganging enabled the record is applied to each input that shares a gang with
        // the addressed one. IsGanged counts from zero and ApplyGroupRecordAt from one, hence h -
        // 1 on one side and i + 1 on the other.
        for (int i = 0; i < inputCount; ++i)
            if (inputGanging.IsGanged(h - 1, i)) zfamily::ApplyGroupRecordAt(*this, record, node, i + 1);
    } else if (h == 0x25) {
        ApplyRecallRecord(record, node);
    }
    // Output-addressed records (0x80..0x85) name no page of this device: ignored.
}

void CTqDeviceData::SendUtility(int id, INodeHost* host) {
    // Without a host or a comm object there is nobody to send to, and the call quietly does
    // nothing. The other send methods and RequestAllData start with the same test.
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    uint8_t u[kUtilityDataSize];
    PackUtility(u, sizeof u);
    comm->DownloadUtility(id, u, kUtilityDataSize);
}

void CTqDeviceData::SendInputGanging(int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    uint8_t g[kGangingSize];
    inputGanging.PackWords(g);
    comm->DownloadGanging(id, g, kGangingSize);
}

void CTqDeviceData::SendOutputGanging(int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    uint8_t g[kGangingSize];
    outputGanging.PackWords(g);
    comm->DownloadGanging(id, g, kGangingSize);
}

void CTqDeviceData::SendSceneEntry(int id, INodeHost* host, int scene, int entry) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    // The frame carries the scene in 8 bits and the entry in 5: anything else would name another entry.
    if (scene < 0 || scene >= CAse::kScenes || entry < 0 || entry >= CScene::kEntries) {
        LogError(wxString::Format("scene entry %d of scene %d not sent: no such entry", entry, scene), unsigned(id));
        return;
    }
    // Cleared first, so a word that PackWords leaves alone goes out as zero and not as stack
    // content.
    uint32_t w[CSingleScene::kWords] = {};
    utility.schedule.scenes[scene].entries[entry].PackWords(w);
    comm->SendSceneEntry(id, uint8_t(scene), uint8_t(entry), w);
}

void CTqDeviceData::RequestAllData(int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    // Queued in this order, the unit gets them one after the other.
    comm->ReadConfig(id, kConfigDataSize);
    comm->ReadPreset(id, kPresetDataSize);
    comm->ReadNameList(id, kNamesSize);
    comm->ReadUtility(id, kUtilityDataSize);
}

// ---------------------------------------------------------------- received data

void CTqDeviceData::ApplyMainMeters(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    // One word carries four 5-bit readings: the input meters at bits 0 and 5, the compressor
    // meters at bits 10 and 15. The second input thus uses bits 5..9 and 15..19.
    const uint32_t w = words[0];
    for (int i = 0; i < kInputs; ++i) {
        inputs[i].meter.value0.value = UnpackField(w, unsigned(5 * i), 5);
        inputs[i].comp.meter.value0.value = UnpackField(w, unsigned(10 + 5 * i), 5);
    }
}

void CTqDeviceData::ApplyOutputMeters(const uint32_t* words, int count) {
    if (!words || count < 2) return;
    // The number of outputs follows the type, not outputCount. Six fields of 5 bits fill bits
    // 0..29 of a word, the sixth starting at bit 25; levels come in the first word and compressor
    // readings in the second.
    const int n = GetType() == 65 ? kOutputs : 4;
    for (int i = 0; i < n; ++i) {
        outputs[i].meter.value0.value = UnpackField(words[0], unsigned(5 * i), 5);
        outputs[i].comp.meter.value0.value = UnpackField(words[1], unsigned(5 * i), 5);
    }
}

void CTqDeviceData::ApplyDynEqMeters(const uint32_t* words, int count) {
    zfamily::ApplyInputDynEqMeters(inputs, kInputs, words, count);
}

void CTqDeviceData::ApplyRtaData(const uint32_t* words, int count) {
    if (!words || count < 2) return;
    const int selector = UnpackField(words[0], 0, 2);
    if (selector == 3) return;
    int32_t values[12];
    for (int i = 0; i < 6; ++i) values[i] = UnpackField(words[0], unsigned(2 + 5 * i), 5);
    for (int i = 0; i < 6; ++i) values[6 + i] = UnpackField(words[1], unsigned(5 * i), 5);
    const int first = 12 * selector;
    // The last group holds only the lines left after the first 24, so surplus values in the words
    // are not written past the array.
    const int n = selector == 2 ? CRta::kLines - 24 : 12;
    for (int i = 0; i < n; ++i) utility.rta.lines[first + i].level.value = values[i];
}

void CTqDeviceData::ApplyControlData(const uint32_t* words, int count) {
    if (words && count >= 1) ctrl.ApplyControlWord(words[0]);
}

void CTqDeviceData::ApplyDialogData(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    const uint32_t w = words[0];
    CAse& s = utility.schedule;
    // The clock is packed from the low end: hour, minute, day, month, year. For example, low bits
    // of 974 (30 * 32 + 14) read as 14:30.
    s.hour.value = UnpackField(w, 0, 5);
    s.minute.value = UnpackField(w, 5, 6);
    s.day.value = UnpackField(w, 11, 6);
    s.month.value = UnpackField(w, 17, 4);
    s.year.value = UnpackField(w, 21, 8);
}

void CTqDeviceData::UnpackPresetTail(const uint8_t* tail) {
    // The blocks lie back to back at bytes 0, 16 and 32 of the tail. PackPresetTail must keep the
    // same order, or a preset read from the unit and sent back would swap its gangings.
    inputGanging.UnpackWords(tail);
    outputGanging.UnpackWords(tail + kGangingSize);
    outputGanging2.UnpackWords(tail + 2 * kGangingSize);
}

void CTqDeviceData::PackPresetTail(uint8_t* tail) const {
    inputGanging.PackWords(tail);
    outputGanging.PackWords(tail + kGangingSize);
    outputGanging2.PackWords(tail + 2 * kGangingSize);
}

void CTqDeviceData::UnpackPresetNames(const uint8_t* records, int size) { presets.UnpackUserNames(records, size); }

void CTqDeviceData::UnpackUtility(const uint8_t* record, int size) {
    // A short record is ignored as a whole, since the block is unpacked at its full size without
    // further length checks.
    if (record && size >= kUtilityDataSize) utility.UnpackUtility(record);
}

void CTqDeviceData::PackUtility(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    // The block is packed at full size into a local buffer and then cut to the caller's size. A
    // smaller buffer gets the leading bytes, and in a larger one the bytes past the utility size
    // are not touched.
    uint8_t buf[kUtilityDataSize];
    utility.PackUtility(buf);
    std::memcpy(record, buf, size_t(std::min(size, int(kUtilityDataSize))));
}

void CTqDeviceData::ApplyOtherPageWrite(const uint8_t* record, const VscpEvent* ev) {
    static const zblock::Reg<CRta> kAnalyser[] = {
        {0, &CRta::param0, 1}, {1, &CRta::micGain, 1}, {2, &CRta::param2, 1}};
    // Only writes to page 0xFA0C concern the analyser; those to other pages are left without
    // effect here.
    if (record[1] == 0xFA && record[2] == 0x0C) zblock::ApplyRegisters(utility.rta, kAnalyser, ev);
}

// ---------------------------------------------------------------- linked devices and gangs

namespace {
template <class Ch>
void CopyGangs(const CGanging& gangIn, Ch* channels, int count) {
    // The lowest channel of a gang is its source, and the handled flags let a channel be written
    // at most once. If 0 and 2 are ganged, master 0 copies to 2, master 1 finds no partner and
    // master 2 is skipped. The count must not exceed CGanging::kChannels, the size of the flag
    // array.
    const CGanging gang(gangIn);
    if (gang.enable.value != 1) return;
    bool handled[CGanging::kChannels] = {};
    for (int master = 0; master < count; ++master) {
        if (handled[master]) continue;
        handled[master] = true;
        for (int i = 0; i < count; ++i) {
            if (i == master || handled[i] || !gang.IsGanged(master, i)) continue;
            channels[i].CopyValues(channels[master]);
            handled[i] = true;
        }
    }
}
}  // namespace

void CTqDeviceData::ApplyInputGanging() { CopyGangs(inputGanging, inputs, inputCount); }
void CTqDeviceData::ApplyOutputGanging() { CopyGangs(outputGanging, outputs, outputCount); }

// ---------------------------------------------------------------- C source

void CTqDeviceData::WritePresetSource(wxTextOutputStream& ts, const wxString& name, const wxString& attribute) const {
    zfamily::WritePresetSourceHead(ts, name, attribute);
    WriteChannelSources(ts);
    // The blocks are written in the order of the preset dump's tail, each closed by a comma.
    for (const CGanging* g : {&inputGanging, &outputGanging, &outputGanging2}) {
        ts << "\t\t";
        g->WriteCSource(ts);
        ts << ",\n";
    }
}

// Out of line: the member-wise construction is large.
CTqDeviceData::CTqDeviceData() = default;
CTqDeviceData::~CTqDeviceData() = default;
