// SPDX-License-Identifier: MIT
// The bodies of TFamilyData. Included only by the families' own files, each of which
// instantiates its specialisation once.
#pragma once
#include <algorithm>
#include <cstring>
#include "model/blocks/blockops.h"
#include "model/blocks/partops.h"
#include "model/families/familydata.h"
#include "model/families/familyops.h"
#include "model/files/binstream.h"
#include "model/texts.h"
#include "model/vscpevent.h"

namespace zfamily {
// A copy of the 8-byte linked-parameter record in `data`, and an event over it.
inline VscpEvent LinkedEvent(const uint8_t* record, uint8_t (&data)[8]) {
    // The event keeps only a pointer to `data`, so the caller's array must live as long as the
    // event does.
    std::memcpy(data, record, sizeof data);
    VscpEvent ev;
    ev.pdata = data;
    ev.sizeData = sizeof data;
    return ev;
}
}  // namespace zfamily

// ---------------------------------------------------------------- construction

template <class T>
TFamilyData<T>::TFamilyData() {
    // A virtual call made during construction stops at this class, so a family with further
    // defaults has to set them in its own constructor.
    SetDefaults();
}

template <class T>
TFamilyData<T>::~TFamilyData() = default;

// Any of the pointers may be null, and the part it stands for then keeps its default. `ins` and
// `outs` must reach at least as many elements as the bounded counts.
template <class T>
TFamilyData<T>::TFamilyData(uint8_t virt, const Config* cfg, const Table* table, int32_t inCount, int32_t outCount,
                            const CBaseName* name, const CBaseData* state, const CBaseData* type, const Input* ins,
                            const Output* outs) {
    SetDefaults();
    isVirtual = virt;
    if (cfg) config.Assign(*cfg);
    if (table) presets.Assign(*table);
    // The loops below run on the bounded count: with 8 slots, 10 becomes 8 and -1 becomes 0, so
    // neither array is overrun.
    inputCount = Bounded(inCount, kInputSlots);
    outputCount = Bounded(outCount, kOutputSlots);
    if (name) presetName.Assign(*name);
    if (state) presetState.Assign(*state);
    if (type) presetType.Assign(*type);
    if (ins)
        for (int i = 0; i < inputCount; ++i) inputs[i].Assign(ins[i]);
    if (outs)
        for (int i = 0; i < outputCount; ++i) outputs[i].Assign(outs[i]);
}

// Channels past the source's counts are not copied and keep the values they were constructed with.
template <class T>
TFamilyData<T>::TFamilyData(const TFamilyData& o) : wxObject(), CDeviceData() {
    SetDefaults();
    isVirtual = o.isVirtual;
    config.Assign(o.config);
    presets.Assign(o.presets);
    inputCount = Bounded(o.inputCount, kInputSlots);
    outputCount = Bounded(o.outputCount, kOutputSlots);
    presetName.Assign(o.presetName);
    presetState.Assign(o.presetState);
    presetType.Assign(o.presetType);
    for (int i = 0; i < inputCount; ++i) inputs[i].Assign(o.inputs[i]);
    for (int i = 0; i < outputCount; ++i) outputs[i].Assign(o.outputs[i]);
}

// ---------------------------------------------------------------- identity and texts

template <class T>
void TFamilyData<T>::SetDefaults() {
    // Touches just the flag and the two counts. Configuration, table and channel contents stay, so
    // this alone does not return a used object to its first state.
    isVirtual = 1;
    inputCount = kInputSlots;
    outputCount = kOutputSlots;
}

template <class T>
void TFamilyData<T>::SetVirtual(bool v) {
    // Channels beyond the counts keep their old flag, so raising a count later calls for setting
    // it again.
    isVirtual = v ? 1 : 0;
    config.SetVirtual(isVirtual);
    for (int i = 0; i < inputCount; ++i) inputs[i].SetVirtual(isVirtual);
    for (int i = 0; i < outputCount; ++i) outputs[i].SetVirtual(isVirtual);
}

template <class T>
void TFamilyData<T>::SetPasswordBytes(const uint8_t* pwd12) {
    // A raw copy of CBasePwd::kChars bytes that looks for no terminator, so the caller must supply
    // that many.
    if (pwd12) std::memcpy(config.pwd.pwd, pwd12, CBasePwd::kChars);
}

template <class T>
wxString TFamilyData<T>::GetDeviceName() const {
    return TrailingSpacesTrimmed(config.GetDeviceName());
}

template <class T>
wxString TFamilyData<T>::GetCurrentPresetLabel() const {
    // The entry is looked up by the configuration's location, not by the table's current index,
    // which can differ when the location has no entry.
    return zfamily::PresetLabel(PresetLocation(), presets.Entry(PresetLocation()));
}

template <class T>
wxString TFamilyData<T>::GetCurrentPresetName() const {
    return zfamily::EntryName(presets.Entry(PresetLocation()));
}

// ---------------------------------------------------------------- files and registers

template <class T>
void TFamilyData<T>::SaveCountsAndChannels(wxOutputStream& os) const {
    // The loader and the skipper read in this very order, and the counts come first because they
    // say how many channel records follow. A change here needs the same change in both.
    zbin::PutI32(os, inputCount);
    zbin::PutI32(os, outputCount);
    presetState.Save(os);
    presetType.Save(os);
    for (int i = 0; i < inputCount; ++i) inputs[i].Save(os);
    for (int i = 0; i < outputCount; ++i) outputs[i].Save(os);
}

template <class T>
bool TFamilyData<T>::LoadCountsAndChannels(wxInputStream& is) {
    int32_t in, out;
    // Read into locals, so that a short file or a count out of range returns with the object's own
    // counts untouched.
    if (!zbin::GetI32(is, in) || !zbin::GetI32(is, out)) return false;
    // More channels than the arrays hold means the file is not one of ours.
    if (in < 0 || in > kInputSlots || out < 0 || out > kOutputSlots) return false;
    // From here on a failure leaves the object partly loaded, with the counts already replaced.
    inputCount = in;
    outputCount = out;
    if (!presetState.Load(is) || !presetType.Load(is)) return false;
    for (int i = 0; i < in; ++i)
        if (!zparts::ReadOne(inputs[i], is)) return false;
    for (int i = 0; i < out; ++i)
        if (!zparts::ReadOne(outputs[i], is)) return false;
    return true;
}

template <class T>
bool TFamilyData<T>::SkipCountsAndChannels(zbin::Skipper& s) {
    int32_t in, out;
    if (!s.GetI32(in) || !s.GetI32(out)) return false;
    // Has to stay the same test as in LoadCountsAndChannels. If it let through a count the loader
    // refuses, a load into live data could fail after this check had passed.
    if (in < 0 || in > kInputSlots || out < 0 || out > kOutputSlots) return false;
    CBaseData::Skip(s);
    CBaseData::Skip(s);
    for (int i = 0; i < in; ++i)
        if (!zparts::SkipPart<Input>::Skip(s)) return false;
    for (int i = 0; i < out; ++i)
        if (!zparts::SkipPart<Output>::Skip(s)) return false;
    return s.Flush();
}

template <class T>
int TFamilyData<T>::LoadPreset(wxInputStream& is, int, int magic, int release) {
    // A non-zero code from Load is a failure and goes back unchanged, before the state is marked
    // or a temperature spread.
    const int rc = Load(is, magic, release);
    if (rc != 0) return rc;
    SetPresetState(1);
    // Runs after Load, so that temperatures loaded into the channels are overwritten, and through
    // the virtual method, so that a family's override takes part.
    PropagateTemperature();
    return 0;
}

template <class T>
void TFamilyData<T>::PropagateTemperature() {
    const int32_t temp = config.Value(Config::kTemperature);
    const int32_t unit = config.Value(Config::kTemperatureUnit);
    // Channels outside the counts are passed over, so one brought into use later keeps its former
    // temperature until this runs again.
    for (int i = 0; i < inputCount; ++i) {
        inputs[i].delay.temp.value = temp;
        inputs[i].delay.tempUnit.value = unit;
    }
    for (int i = 0; i < outputCount; ++i) {
        outputs[i].delay.temp.value = temp;
        outputs[i].delay.tempUnit.value = unit;
    }
}

template <class T>
bool TFamilyData<T>::MatchCurrentPreset(uint8_t* r) const {
    if (presetState.MatchRegister(r) || presetType.MatchRegister(r)) return true;
    for (int i = 0; i < inputCount; ++i)
        if (inputs[i].MatchRegister(r)) return true;
    for (int i = 0; i < outputCount; ++i)
        if (outputs[i].MatchRegister(r)) return true;
    return false;
}

template <class T>
void TFamilyData<T>::ApplyRecallRecord(const uint8_t* record, CDeviceNode* node) {
    zfamily::ApplyRecallRecord(*this, record, node, kRecallPage, T::kRecallLink);
}

// ---------------------------------------------------------------- transfers

template <class T>
void TFamilyData<T>::SendConfigAndPresetLinked(int id, INodeHost* host) {
    // The result is dropped, so a missing host or a failed transfer goes unreported here.
    zfamily::SendConfigAndPreset(*this, id, host, true);
}

template <class T>
bool TFamilyData<T>::SendConfigAndPreset(int id, INodeHost* host) {
    return zfamily::SendConfigAndPreset(*this, id, host, false);
}

template <class T>
bool TFamilyData<T>::SendPreset(int id, INodeHost* host) {
    return zfamily::SendPreset(*this, id, host);
}

template <class T>
void TFamilyData<T>::SendConfig(int id, INodeHost* host) {
    zfamily::SendConfig(*this, id, host);
}

template <class T>
void TFamilyData<T>::RequestPresetAndConfig(int id, INodeHost* host) {
    zfamily::RequestPresetAndConfig(*this, id, host);
}

// ---------------------------------------------------------------- received data and dumps

template <class T>
bool TFamilyData<T>::ApplyStateData(const uint32_t* words, int count) {
    // Just the first word is read; further words are ignored here.
    if (!words || count < 1) return false;
    return ctrl.ApplyStateWord(words[0]) != 0;
}

template <class T>
void TFamilyData<T>::UnpackConfig(const uint8_t* record, int size) {
    if (!record || size < kConfigDataSize) return;
    config.UnpackConfig(record);
    // The dump has replaced the preset location, so the table's index must be moved after it, not
    // before.
    FollowPresetLocation();
}

template <class T>
void TFamilyData<T>::FollowPresetLocation() {
    // The unit's preset register says which preset runs; the table's current index is the
    // one the preset table, the printout and the frames show.
    const int location = config.Value(Config::kPresetLocation);
    // A location without an entry leaves the index where it was.
    if (presets.Entry(location)) presets.SetCurrentPresetIndex(location);
}

template <class T>
void TFamilyData<T>::UnpackSharedConfig(const uint8_t* record, int size) {
    if (record && size >= kConfigDataSize) config.UnpackSharedConfig(record);
}

template <class T>
void TFamilyData<T>::PackConfig(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    // The configuration's packer is given no size, so it fills a full-size buffer first. A smaller
    // `size` then gets the leading bytes, and a larger one leaves the caller's surplus bytes
    // untouched.
    uint8_t buf[kConfigDataSize];
    config.PackConfig(buf);
    std::memcpy(record, buf, size_t(std::min(size, int(kConfigDataSize))));
}

template <class T>
void TFamilyData<T>::UnpackPreset(const uint8_t* r, int size) {
    if (!r || size < kPresetDataSize) return;
    presetName.SetText(reinterpret_cast<const char*>(r + kPresetNameAt));
    presetState.value = r[kPresetFlagsAt] & 0x0F;
    presetType.value = r[kPresetFlagsAt] >> 4;
    for (int i = 0; i < inputCount; ++i) {
        uint32_t w[Input::kWords];
        zbin::ToWords(r + kInputAt + i * kInputSize, w);
        inputs[i].UnpackWords(w);
    }
    // Outputs begin after all the input slots, used or not, so their offset stays fixed when
    // inputCount is below the slot count.
    for (int i = 0; i < outputCount; ++i) {
        uint32_t w[Output::kWords];
        zbin::ToWords(r + kOutputAt + i * kOutputSize, w);
        outputs[i].UnpackWords(w);
    }
    UnpackPresetTail(r + kPresetTailAt);
}

template <class T>
void TFamilyData<T>::PackPreset(uint8_t* record, int size) const {
    if (!record || size <= 0) return;
    // Zeroed first, so that the slots of unused channels and bytes 13 to 15 behind the flags go
    // out as zeros.
    uint8_t buf[kPresetDataSize] = {};
    std::memcpy(buf + kPresetNameAt, presetName.text, CBaseName::kChars);
    // Both values are masked to four bits so that neither spills into the other: state 1 and type
    // 2 pack to 0x21, which UnpackPreset splits again.
    buf[kPresetFlagsAt] = uint8_t((presetState.value & 0x0F) | ((GetPresetType() & 0x0F) << 4));
    for (int i = 0; i < inputCount; ++i) {
        uint32_t w[Input::kWords] = {};
        inputs[i].PackWords(w);
        zbin::FromWords(w, buf + kInputAt + i * kInputSize);
    }
    for (int i = 0; i < outputCount; ++i) {
        uint32_t w[Output::kWords] = {};
        outputs[i].PackWords(w);
        zbin::FromWords(w, buf + kOutputAt + i * kOutputSize);
    }
    PackPresetTail(buf + kPresetTailAt);
    std::memcpy(record, buf, size_t(std::min(size, int(kPresetDataSize))));
}

// ---------------------------------------------------------------- linked devices

template <class T>
void TFamilyData<T>::ApplyDevicePageWrite(const uint8_t* data, VscpEvent* ev) {
    // Byte 2 is the page low and byte 3 the register. On page low 2 the shared function is tried
    // first, and the family's hook gets what it declines; page lows other than 1 and 2 go straight
    // to the hook.
    if (data[2] == 1) {
        config.ApplyWrite(ev);
        FollowPresetLocation();
        // The unit carries its temperature into every channel's delay itself; so does its copy
        // here, or a delay's distance would be shown at the old temperature.
        const int reg = data[3];
        // The qualified call below runs this class's version even where a family overrides it.
        if (reg == config.param[Config::kTemperature].vscp.reg || reg == config.param[Config::kTemperatureUnit].vscp.reg)
            TFamilyData<T>::PropagateTemperature();
    } else if (data[2] != 2 || !zfamily::ApplyPresetPageWrite(*this, data, m_nameWords, presetName, presetState))
        ApplyOtherDeviceWrite(data);
}

template <class T>
void TFamilyData<T>::ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) {
    if (!record) return;
    uint8_t data[8];
    VscpEvent ev = zfamily::LinkedEvent(record, data);
    // Page high 1 is inputs[0], 0x11 is outputs[0] and 0x12 is outputs[1]. The input test comes
    // first, so more than 16 inputs would take over output pages. A channel page beyond the counts
    // falls through to the later branches.
    const int high = data[1];
    if (high == 0x00) {
        ApplyDevicePageWrite(data, &ev);
    } else if (high >= 1 && high <= inputCount) {
        inputs[high - 1].ApplyWrite(&ev);
    } else if (high >= 0x11 && high < 0x11 + outputCount) {
        outputs[high - 0x11].ApplyWrite(&ev);
    } else if (high == 0x25 || high == 0x26) {
        // The device recalled or stored a preset on its own.
        RequestAllData(id, host);
    } else {
        ApplyOtherPageWrite(data, &ev);
    }
}

template <class T>
void TFamilyData<T>::StorePresetLocally(int, int index, const uint8_t* name12) {
    // The mirror binds the live members, so what MirrorStore writes through it changes the table
    // index, the configuration and the name directly. An index without an entry changes nothing.
    const zfamily::PresetMirror m{presets.currentIndex, config.param[Config::kPresetLocation],
                                  config.param[T::kPresetStatus], presetName, presetState};
    zfamily::MirrorStore(*this, m, presets.Entry(index), index, name12);
}

template <class T>
void TFamilyData<T>::RecallPresetLocally(int, int index) {
    const zfamily::PresetMirror m{presets.currentIndex, config.param[Config::kPresetLocation],
                                  config.param[T::kPresetStatus], presetName, presetState};
    zfamily::MirrorRecall(*this, m, presets.Entry(index), index);
}

template <class T>
void TFamilyData<T>::TakePresetLocation(int index) {
    // Without this check the configuration could name a preset the table lacks, while the table's
    // index stayed behind.
    if (!presets.Entry(index)) return;
    config.SetValue(Config::kPresetLocation, index);
    FollowPresetLocation();
}

// ---------------------------------------------------------------- C source

template <class T>
void TFamilyData<T>::WriteChannelSources(wxTextOutputStream& ts) const {
    zfamily::WriteChannelSources(ts, "input", inputCount, [&](int i) { inputs[i].WriteCSource(ts); });
    zfamily::WriteChannelSources(ts, "output", outputCount, [&](int i) { outputs[i].WriteCSource(ts); });
}

namespace zfamily {
// The dynamic-equaliser meters of the inputs, one word an input: band b's two meters in bits
// 10b..10b+4 and 10b+5..10b+9.
template <class Input>
void ApplyInputDynEqMeters(Input* inputs, int slots, const uint32_t* words, int count) {
    if (!words) return;
    // Surplus words are ignored, and inputs without a word keep their former readings.
    for (int i = 0; i < std::min(count, slots); ++i) {
        CDynamicEq& eq = inputs[i].dynEq;
        for (int b = 0; b < CDynamicEq::kBands; ++b) {
            // The word 0x445 gives band 0 the readings 5 and 2, and band 1 a first reading of 1. A
            // word has room for three bands, which fill bits 0 to 29.
            eq.bands[b].meter1.value0.value = zbin::UnpackField(words[i], unsigned(10 * b), 5);
            eq.bands[b].meter2.value0.value = zbin::UnpackField(words[i], unsigned(10 * b + 5), 5);
        }
    }
}
}  // namespace zfamily
