#include "model/families/tqdata.h"
#include <algorithm>
#include <cstring>
#include <wx/txtstrm.h>
#include "model/blocks/blockops.h"
#include "model/families/familyops.h"
#include "model/files/binstream.h"
#include "model/files/release.h"
#include "model/node/devicenode.h"
#include "model/node/nodesinks.h"
#include "model/texts.h"
#include "model/zlog.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTqDeviceData, wxObject);

using zbin::FromWords;
using zbin::SetWordAt;
using zbin::ToWords;
using zbin::UnpackField;
using zbin::WordAt;

namespace {

// Preset dump layout.
constexpr int kPresetNameAt = 0;
constexpr int kPresetFlagsAt = 12;
constexpr int kInputAt = 16;
constexpr int kInputSize = CTqinputch::kWords * 4;   // 312
constexpr int kOutputAt = kInputAt + CTqDeviceData::kInputs * kInputSize;  // 640
constexpr int kOutputSize = CTqoutputch::kWords * 4;  // 152
constexpr int kGangingAt = kOutputAt + CTqDeviceData::kOutputs * kOutputSize;  // 1552
static_assert(kOutputAt == 640 && kGangingAt == 1552, "preset dump layout");
static_assert(kGangingAt + 3 * CGanging::kDumpSize == CTqDeviceData::kPresetDataSize, "preset dump size");

constexpr char kTrailerTag[] = "TQ-";
constexpr int kTrailerTagLength = 3;
constexpr int32_t kTwoGangingsRelease = 10200;   // older files that carry two ganging blocks
constexpr int32_t kThreeGangingsRelease = 10300;
constexpr int kFirstSupportedRelease = 13, kLastSupportedRelease = 21;


int32_t Bounded(int32_t count, int32_t max) { return std::max(0, std::min(count, max)); }

void TakeGangingValues(CGanging& to, const CGanging& from) {
    to.carried.value = from.carried.value;
    to.enable.value = from.enable.value;
    for (int i = 0; i < CGanging::kChannels; ++i) to.masks[i].value = from.masks[i].value;
}

}  // namespace

void RegisterProcessorDataCreators() {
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
                             const CGanging* inGang, const CGanging* outGang, const CGanging* outGang2) {
    SetDefaults();
    isVirtual = virt;
    if (cfg) config.Assign(*cfg);
    if (table) presets.Assign(*table);
    if (util) utility.Assign(*util);
    inputCount = Bounded(inCount, kInputs);
    outputCount = Bounded(outCount, kOutputs);
    if (name) presetName.Assign(*name);
    if (state) presetState.Assign(*state);
    if (type) presetType.Assign(*type);
    if (ins)
        for (int i = 0; i < inputCount; ++i) inputs[i].Assign(ins[i]);
    if (outs)
        for (int i = 0; i < outputCount; ++i) outputs[i].Assign(outs[i]);
    if (inGang) inputGanging.Assign(*inGang);
    if (outGang) outputGanging.Assign(*outGang);
    if (outGang2) outputGanging2.Assign(*outGang2);
}

CTqDeviceData::CTqDeviceData(const CTqDeviceData& o) : wxObject(), CDeviceData() {
    SetDefaults();
    CopyFrom(o);
}

void CTqDeviceData::CopyFrom(const CTqDeviceData& o) {
    isVirtual = o.isVirtual;
    config.Assign(o.config);
    presets.Assign(o.presets);
    utility.Assign(o.utility);
    inputCount = Bounded(o.inputCount, kInputs);
    outputCount = Bounded(o.outputCount, kOutputs);
    presetName.Assign(o.presetName);
    presetState.Assign(o.presetState);
    presetType.Assign(o.presetType);
    for (int i = 0; i < inputCount; ++i) inputs[i].Assign(o.inputs[i]);
    for (int i = 0; i < outputCount; ++i) outputs[i].Assign(o.outputs[i]);
    inputGanging.Assign(o.inputGanging);
    outputGanging.Assign(o.outputGanging);
    outputGanging2.Assign(o.outputGanging2);
}

void CTqDeviceData::CopyAllChannels(const CTqDeviceData& o) {
    for (int i = 0; i < kInputs; ++i) {
        inputs[i].Assign(o.inputs[i]);
        inputs[i].name.AssignAll(o.inputs[i].name);
    }
    for (int i = 0; i < kOutputs; ++i) {
        outputs[i].Assign(o.outputs[i]);
        outputs[i].name.AssignAll(o.outputs[i].name);
    }
}

// ---------------------------------------------------------------- identity and texts

void CTqDeviceData::SetDefaults() {
    isVirtual = 1;
    inputCount = kInputs;
    outputCount = kOutputs;
}

void CTqDeviceData::SetVirtual(bool v) {
    isVirtual = v ? 1 : 0;
    config.SetVirtual(isVirtual);
    utility.SetVirtual(isVirtual);
    for (int i = 0; i < inputCount; ++i) inputs[i].SetVirtual(isVirtual);
    for (int i = 0; i < outputCount; ++i) outputs[i].SetVirtual(isVirtual);
    inputGanging.SetVirtual(isVirtual);
    outputGanging.SetVirtual(isVirtual);
    outputGanging2.SetVirtual(isVirtual);
}

void CTqDeviceData::SetPasswordBytes(const uint8_t* pwd12) {
    if (pwd12) std::memcpy(config.pwd.pwd, pwd12, CBasePwd::kChars);
}

wxString CTqDeviceData::GetDeviceName() const { return TrailingSpacesTrimmed(config.GetDeviceName()); }

wxString CTqDeviceData::GetCurrentPresetLabel() const {
    return zfamily::PresetLabel(PresetLocation(), presets.Entry(PresetLocation()));
}

wxString CTqDeviceData::GetCurrentPresetName() const { return zfamily::EntryName(presets.Entry(PresetLocation())); }

wxString CTqDeviceData::GetPresetStatusText() const {
    return wxString::Format("%2d", PresetLocation() + 1) + "-" + PresetTypeLetter(GetPresetType()) +
           (GetPresetState() == 1 ? "*" : " ") + "-" + TrailingSpacesTrimmed(GetPresetName());
}

wxString CTqDeviceData::GetPresetEntryText(int n) const {
    const CSinglePrst* e = presets.Entry(n);
    // All 12 characters of the name, blanks included, as far as a zero byte (an entry built
    // without values has none to show).
    wxString name = e ? e->GetName() : wxString();
    const size_t end = name.find(wxUniChar(0));
    if (end != wxString::npos) name.Truncate(end);
    return wxString::Format("%2d", n + 1) + "-" + PresetTypeLetter(e ? e->type : 0) + "-" + name;
}

bool CTqDeviceData::IsFirmwareSupported() const {
    const int32_t r = config.Value(CTqconfig::kRelease);
    return r >= kFirstSupportedRelease && r <= kLastSupportedRelease;
}

// ---------------------------------------------------------------- files

void CTqDeviceData::Save(wxOutputStream& os) const {
    config.Save(os);
    utility.Save(os);
    zbin::PutI32(os, inputCount);
    zbin::PutI32(os, outputCount);
    presetState.Save(os);
    presetType.Save(os);
    for (int i = 0; i < inputCount; ++i) inputs[i].Save(os);
    for (int i = 0; i < outputCount; ++i) outputs[i].Save(os);
    zbin::PutBytes(os, kTrailerTag, kTrailerTagLength);
    zbin::PutBytes(os, presetName.text, CBaseName::kChars);
    zbin::PutI32(os, kMagic);
    zbin::PutI32(os, GetDataFileRelease());
    inputGanging.Save(os);
    outputGanging.Save(os);
    outputGanging2.Save(os);
}

int CTqDeviceData::Load(wxInputStream& is, int magic, int) {
    // The device's own configuration and utility are never taken from a file.
    CTqconfig fileConfig;
    CTqUtility fileUtility;
    if (!fileConfig.Load(is) || !fileUtility.Load(is)) return -1;
    int32_t in, out;
    if (!zbin::GetI32(is, in) || !zbin::GetI32(is, out)) return -1;
    if (in < 0 || in > kInputs || out < 0 || out > kOutputs) return -1;

    // Every channel slot, used or not: a loaded parameter keeps its own address and limits, and
    // a channel the file does not carry comes back exactly as it was.
    CTqDeviceData t(*this);
    t.CopyAllChannels(*this);
    t.inputCount = in;
    t.outputCount = out;
    if (!t.presetState.Load(is) || !t.presetType.Load(is)) return -1;
    for (int i = 0; i < in; ++i)
        if (!t.inputs[i].Load(is)) return -1;
    for (int i = 0; i < out; ++i)
        if (!t.outputs[i].Load(is)) return -1;
    uint8_t trailer[kTrailerTagLength + CBaseName::kChars];
    int32_t m, r;
    if (!zbin::GetBytes(is, trailer, sizeof trailer) || !zbin::GetI32(is, m) || !zbin::GetI32(is, r)) return -1;
    if (std::memcmp(trailer, kTrailerTag, kTrailerTagLength) == 0)
        std::memcpy(t.presetName.text, trailer + kTrailerTagLength, CBaseName::kChars);
    if (magic == kOldMagic) {
        if (m == 0 && r == 0) {
            // The scratch utility has no addresses or limits of its own: only its values count.
            TakeGangingValues(t.inputGanging, fileUtility.gang1);
            TakeGangingValues(t.outputGanging, fileUtility.gang2);
        } else if (r == kTwoGangingsRelease) {
            if (!t.inputGanging.Load(is) || !t.outputGanging.Load(is)) return -1;
        }
    } else {
        if (!t.inputGanging.Load(is) || !t.outputGanging.Load(is)) return -1;
        if (r >= kThreeGangingsRelease && !t.outputGanging2.Load(is)) return -1;
    }

    inputCount = t.inputCount;
    outputCount = t.outputCount;
    presetState.Assign(t.presetState);
    presetType.Assign(t.presetType);
    CopyAllChannels(t);
    std::memcpy(presetName.text, t.presetName.text, CBaseName::kChars);
    inputGanging.Assign(t.inputGanging);
    outputGanging.Assign(t.outputGanging);
    outputGanging2.Assign(t.outputGanging2);
    return 0;
}

int CTqDeviceData::LoadPreset(wxInputStream& is, int, int magic, int release) {
    const int rc = Load(is, magic, release);
    if (rc != 0) return rc;
    SetPresetState(1);
    PropagateTemperature();
    return 0;
}

void CTqDeviceData::PropagateTemperature() {
    const int32_t routing = config.Value(CTqconfig::kInputRouting);
    const int32_t temp = config.Value(CTqconfig::kTemperature);
    const int32_t unit = config.Value(CTqconfig::kTemperatureUnit);
    for (int i = 0; i < inputCount; ++i) {
        inputs[i].routing.source.value = routing;
        inputs[i].delay.temp.value = temp;
        inputs[i].delay.tempUnit.value = unit;
    }
    for (int i = 0; i < outputCount; ++i) {
        outputs[i].delay.temp.value = temp;
        outputs[i].delay.tempUnit.value = unit;
    }
}

// ---------------------------------------------------------------- registers and group records

bool CTqDeviceData::MatchRegister(uint8_t* r, int presetPage) const {
    if (!r) return false;
    if (presetState.MatchRegister(r) || presetType.MatchRegister(r)) return true;
    for (int i = 0; i < inputCount; ++i)
        if (inputs[i].MatchRegister(r)) return true;
    for (int i = 0; i < outputCount; ++i)
        if (outputs[i].MatchRegister(r)) return true;
    return presets.MatchRecall(r, presetPage) || config.MatchRegister(r) || utility.MatchRegister(r);
}

void CTqDeviceData::OnRegisterRecord(const uint8_t* record, CDeviceNode* node) {
    if (!record || !node) return;
    const int h = record[0];
    if (h == 1 || h == 2) {
        if (inputGanging.enable.value != 1) {
            zfamily::ApplyGroupRecord(*this, record, node);
            return;
        }
        for (int i = 0; i < inputCount; ++i)
            if (inputGanging.IsGanged(h - 1, i)) zfamily::ApplyGroupRecordAt(*this, record, node, i + 1);
    } else if (h == 0x25) {
        ApplyRecallRecord(record, node);
    }
    // Output-addressed records (0x80..0x85) name no page of this device: ignored.
}

void CTqDeviceData::ApplyRecallRecord(const uint8_t* record, CDeviceNode* node) {
    zfamily::ApplyRecallRecord(*this, record, node, kRecallPage, 1);
}

// ---------------------------------------------------------------- transfers

void CTqDeviceData::SendConfigAndPresetLinked(int id, INodeHost* host) {
    zfamily::SendConfigAndPreset(*this, id, host, true);
}

void CTqDeviceData::SendConfigAndPreset(int id, INodeHost* host) {
    zfamily::SendConfigAndPreset(*this, id, host, false);
}

void CTqDeviceData::SendPreset(int id, INodeHost* host) {
    zfamily::SendPreset(*this, id, host);
}

void CTqDeviceData::SendConfig(int id, INodeHost* host) {
    zfamily::SendConfig(*this, id, host);
}

void CTqDeviceData::SendUtility(int id, INodeHost* host) {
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
    uint32_t w[CSingleScene::kWords] = {};
    utility.schedule.scenes[scene].entries[entry].PackWords(w);
    comm->SendSceneEntry(id, uint8_t(scene), uint8_t(entry), w);
}

void CTqDeviceData::RequestAllData(int id, INodeHost* host) {
    INodeComm* comm = host ? host->Comm() : nullptr;
    if (!comm) return;
    comm->ReadConfig(id, kConfigDataSize);
    host->Sleep(1);
    comm->ReadPreset(id, kPresetDataSize);
    host->Sleep(1);
    comm->ReadNameList(id, kNamesSize);
    host->Sleep(1);
    comm->ReadUtility(id, kUtilityDataSize);
}

void CTqDeviceData::RequestPresetAndConfig(int id, INodeHost* host) { zfamily::RequestPresetAndConfig(*this, id, host); }

// ---------------------------------------------------------------- received data

bool CTqDeviceData::ApplyStateData(const uint32_t* words, int count) {
    if (!words || count < 1) return false;
    return ctrl.ApplyStateWord(words[0]) != 0;
}

void CTqDeviceData::ApplyMainMeters(const uint32_t* words, int count) {
    if (!words || count < 1) return;
    const uint32_t w = words[0];
    for (int i = 0; i < kInputs; ++i) {
        inputs[i].meter.value0.value = UnpackField(w, unsigned(5 * i), 5);
        inputs[i].comp.meter.value0.value = UnpackField(w, unsigned(10 + 5 * i), 5);
    }
}

void CTqDeviceData::ApplyOutputMeters(const uint32_t* words, int count) {
    if (!words || count < 2) return;
    const int n = GetType() == 65 ? kOutputs : 4;
    for (int i = 0; i < n; ++i) {
        outputs[i].meter.value0.value = UnpackField(words[0], unsigned(5 * i), 5);
        outputs[i].comp.meter.value0.value = UnpackField(words[1], unsigned(5 * i), 5);
    }
}

void CTqDeviceData::ApplyDynEqMeters(const uint32_t* words, int count) {
    if (!words) return;
    for (int i = 0; i < std::min(count, int(kInputs)); ++i) {
        CDynamicEq& eq = inputs[i].dynEq;
        for (int b = 0; b < CDynamicEq::kBands; ++b) {
            eq.bands[b].meter1.value0.value = UnpackField(words[i], unsigned(10 * b), 5);
            eq.bands[b].meter2.value0.value = UnpackField(words[i], unsigned(10 * b + 5), 5);
        }
    }
}

void CTqDeviceData::ApplyRtaData(const uint32_t* words, int count) {
    if (!words || count < 2) return;
    const int selector = UnpackField(words[0], 0, 2);
    if (selector == 3) return;
    int32_t values[12];
    for (int i = 0; i < 6; ++i) values[i] = UnpackField(words[0], unsigned(2 + 5 * i), 5);
    for (int i = 0; i < 6; ++i) values[6 + i] = UnpackField(words[1], unsigned(5 * i), 5);
    const int first = 12 * selector;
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
    s.hour.value = UnpackField(w, 0, 5);
    s.minute.value = UnpackField(w, 5, 6);
    s.day.value = UnpackField(w, 11, 6);
    s.month.value = UnpackField(w, 17, 4);
    s.year.value = UnpackField(w, 21, 8);
}

void CTqDeviceData::UnpackConfig(const uint8_t* record, int size) {
    if (record && size >= kConfigDataSize) config.UnpackConfig(record);
}

void CTqDeviceData::UnpackSharedConfig(const uint8_t* record, int size) {
    if (record && size >= kConfigDataSize) config.UnpackSharedConfig(record);
}

void CTqDeviceData::UnpackPreset(const uint8_t* r, int size) {
    if (!r || size < kPresetDataSize) return;
    presetName.SetText(reinterpret_cast<const char*>(r + kPresetNameAt));
    presetState.value = r[kPresetFlagsAt] & 0x0F;
    presetType.value = r[kPresetFlagsAt] >> 4;
    for (int i = 0; i < inputCount; ++i) {
        uint32_t w[CTqinputch::kWords];
        ToWords(r + kInputAt + i * kInputSize, w);
        inputs[i].UnpackWords(w);
    }
    for (int i = 0; i < outputCount; ++i) {
        uint32_t w[CTqoutputch::kWords];
        ToWords(r + kOutputAt + i * kOutputSize, w);
        outputs[i].UnpackWords(w);
    }
    inputGanging.UnpackWords(r + kGangingAt);
    outputGanging.UnpackWords(r + kGangingAt + kGangingSize);
    outputGanging2.UnpackWords(r + kGangingAt + 2 * kGangingSize);
}

void CTqDeviceData::UnpackPresetNames(const uint8_t* records, int size) { presets.UnpackUserNames(records, size); }

void CTqDeviceData::UnpackUtility(const uint8_t* record, int size) {
    if (record && size >= kUtilityDataSize) utility.UnpackUtility(record);
}

void CTqDeviceData::PackConfig(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    uint8_t buf[kConfigDataSize];
    config.PackConfig(buf);
    std::memcpy(record, buf, size_t(std::min(size, int(kConfigDataSize))));
}

void CTqDeviceData::PackPreset(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    uint8_t buf[kPresetDataSize] = {};
    std::memcpy(buf + kPresetNameAt, presetName.text, CBaseName::kChars);
    buf[kPresetFlagsAt] = uint8_t((presetState.value & 0x0F) | ((GetPresetType() & 0x0F) << 4));
    for (int i = 0; i < inputCount; ++i) {
        uint32_t w[CTqinputch::kWords];
        inputs[i].PackWords(w);
        FromWords(w, buf + kInputAt + i * kInputSize);
    }
    for (int i = 0; i < outputCount; ++i) {
        uint32_t w[CTqoutputch::kWords];
        outputs[i].PackWords(w);
        FromWords(w, buf + kOutputAt + i * kOutputSize);
    }
    inputGanging.PackWords(buf + kGangingAt);
    outputGanging.PackWords(buf + kGangingAt + kGangingSize);
    outputGanging2.PackWords(buf + kGangingAt + 2 * kGangingSize);
    std::memcpy(record, buf, size_t(std::min(size, int(kPresetDataSize))));
}

void CTqDeviceData::PackUtility(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    uint8_t buf[kUtilityDataSize];
    utility.PackUtility(buf);
    std::memcpy(record, buf, size_t(std::min(size, int(kUtilityDataSize))));
}

// ---------------------------------------------------------------- linked devices and gangs

void CTqDeviceData::ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) {
    if (!record) return;
    uint8_t data[8];
    std::memcpy(data, record, sizeof data);
    VscpEvent ev;
    ev.pdata = data;
    ev.sizeData = sizeof data;
    const int high = data[1], low = data[2];
    if (high == 0x00) {
        if (low == 1) {
            config.ApplyWrite(&ev);
        } else if (low == 2) {
            zfamily::ApplyPresetPageWrite(*this, data, m_nameWords, presetName, presetState);
        }
    } else if (high >= 1 && high <= inputCount) {
        inputs[high - 1].ApplyWrite(&ev);
    } else if (high >= 0x11 && high < 0x11 + outputCount) {
        outputs[high - 0x11].ApplyWrite(&ev);
    } else if (high == 0x25 || high == 0x26) {
        // The device recalled or stored a preset on its own.
        RequestAllData(id, host);
    }
}

zfamily::PresetMirror CTqDeviceData::Mirror() {
    return {presets.currentIndex, config.param[CTqconfig::kPresetLocation], config.param[CTqconfig::kRegister47],
            presetName, presetState};
}

void CTqDeviceData::StorePresetLocally(int, int index, const uint8_t* name12) {
    zfamily::MirrorStore(*this, Mirror(), presets.Entry(index), index, name12);
}

void CTqDeviceData::RecallPresetLocally(int, int index) {
    zfamily::MirrorRecall(*this, Mirror(), presets.Entry(index), index);
}

namespace {
template <class Ch>
void CopyGangs(const CGanging& gangIn, Ch* channels, int count) {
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
    zfamily::WriteChannelSources(ts, "input", inputCount, [&](int i) { inputs[i].WriteCSource(ts); });
    zfamily::WriteChannelSources(ts, "output", outputCount, [&](int i) { outputs[i].WriteCSource(ts); });
    for (const CGanging* g : {&inputGanging, &outputGanging, &outputGanging2}) {
        ts << "\t\t";
        g->WriteCSource(ts);
        ts << ",\n";
    }
}

// Out of line: the member-wise construction is large.
CTqDeviceData::CTqDeviceData() { SetDefaults(); }
CTqDeviceData::~CTqDeviceData() = default;
