// SPDX-License-Identifier: MIT
// What the device data of the three families with a configuration block hold and do alike,
// written once over a family's traits: the configuration and the preset table, the channel
// counts, the current preset's name, state and type, the channel arrays and the state block.
// The members are declared here; their bodies live in familydata_impl.h and are instantiated
// once, in the family's own file, so a window that includes a family header reads only this.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/families/devicedata.h"

class wxInputStream;
class wxOutputStream;
class wxTextOutputStream;
struct VscpEvent;
namespace zbin {
class Skipper;
}

// A family's classes and sizes: its configuration, preset table, input, output and state
// block; the input and output slots; the preset dump's size; the configuration index of
// register 47 (which the local store and recall clear); the link flag of a recall sent for a
// group record.
template <class C, class P, class I, class O, class S, int Inputs, int Outputs, int PresetDataSize, int PresetStatus,
          int RecallLink>
struct TFamilyTraits {
    using Config = C;
    using Table = P;
    using Input = I;
    using Output = O;
    using Ctrl = S;
    static constexpr int kInputs = Inputs, kOutputs = Outputs, kPresetDataSize = PresetDataSize;
    static constexpr int kPresetStatus = PresetStatus, kRecallLink = RecallLink;
};

template <class Traits>
class TFamilyData : public wxObject, public CDeviceData {
public:
    using Config = typename Traits::Config;
    using Table = typename Traits::Table;
    using Input = typename Traits::Input;
    using Output = typename Traits::Output;
    using Ctrl = typename Traits::Ctrl;
    static constexpr int kInputSlots = Traits::kInputs;
    static constexpr int kOutputSlots = Traits::kOutputs;
    static constexpr int kPresetDataSize = Traits::kPresetDataSize;
    static constexpr int kConfigDataSize = Config::kDumpSize;
    // The page that addresses a preset recall to the table.
    static constexpr int kRecallPage = 0x2500;
    // Preset dump: name, flags (state low nibble, type high nibble), the input slots, the
    // output slots, then the family's own tail.
    static constexpr int kPresetNameAt = 0;
    static constexpr int kPresetFlagsAt = 12;
    static constexpr int kInputAt = 16;
    static constexpr int kInputSize = Input::kWords * 4;
    static constexpr int kOutputAt = kInputAt + kInputSlots * kInputSize;
    static constexpr int kOutputSize = Output::kWords * 4;
    static constexpr int kPresetTailAt = kOutputAt + kOutputSlots * kOutputSize;

    uint8_t isVirtual = 1;
    Config config;
    Table presets;
    int32_t inputCount = kInputSlots;
    int32_t outputCount = kOutputSlots;
    CBaseName presetName;   // page 2, registers 0..11
    CBaseData presetState;  // page 2, register 12; 1 = edited since the recall
    CBaseData presetType;   // page 2, register 13
    Input inputs[kInputSlots];
    Output outputs[kOutputSlots];
    Ctrl ctrl;

    ~TFamilyData() override;
    TFamilyData& operator=(const TFamilyData&) = delete;

    // ---- the device-data operations, in their fixed order
    void SetDefaults() override;
    void SetId(int id) override { config.SetValue(Config::kId, id); }
    void SetType(int type) override { config.SetValue(Config::kType, type); }
    void SetGroup(int group) override { config.SetValue(Config::kGroup, group); }
    void SetZone(int zone) override { config.SetValue(Config::kZone, zone); }
    int GetId() const override { return config.Value(Config::kId); }
    int GetType() const override { return config.Value(Config::kType); }
    int GetGroup() const override { return config.Value(Config::kGroup); }
    int GetZone() const override { return config.Value(Config::kZone); }
    int GetPresetState() const override { return presetState.value; }
    void SetPresetState(int state) override { presetState.value = state; }
    bool IsVirtual() const override { return isVirtual != 0; }
    // The flag, into the configuration and the channels in use.
    void SetVirtual(bool v) override;
    bool IsLocked() const override { return config.Value(Config::kLock) != 0; }
    void SetLocked(bool locked) override { config.SetValue(Config::kLock, locked ? 1 : 0); }
    bool SupportsLock() const override { return true; }
    int GetAccessLevel() const override { return config.Value(Config::kAccess); }
    void SetAccessLevel(int level) override { config.SetValue(Config::kAccess, level); }
    int GetPresetType() const override { return presetType.value; }
    void SetPresetType(int type) override { presetType.value = type; }
    const uint8_t* GetPasswordBytes() const override { return config.pwd.pwd; }
    void SetPasswordBytes(const uint8_t* pwd12) override;
    wxString GetPassword() const override { return config.GetPassword(); }

    wxString GetDeviceName() const override;
    // " 1-DEFAULT" and the entry's name of the current location.
    wxString GetCurrentPresetLabel() const override;
    wxString GetCurrentPresetName() const override;
    int GetPresetLocation() const override { return PresetLocation(); }
    wxString GetPresetName() const override { return presetName.GetName(); }
    void SetPresetName(const wxString& text) override { presetName.SetName(text); }

    int GetStatusCode() const override { return ctrl.GetStatusCode(); }
    int GetPresetDataSize() const override { return kPresetDataSize; }
    int GetConfigDataSize() const override { return kConfigDataSize; }
    void SendConfigAndPresetLinked(int id, INodeHost* host) override;
    bool SendConfigAndPreset(int id, INodeHost* host) override;
    bool SendPreset(int id, INodeHost* host) override;
    void SendConfig(int id, INodeHost* host) override;
    void RequestPresetAndConfig(int id, INodeHost* host) override;

    bool ApplyStateData(const uint32_t* words, int count) override;
    void ForgetReportedState() override { ctrl = Ctrl(); }
    void UnpackConfig(const uint8_t* record, int size) override;
    // Values are stored unclamped; only the channels in use are read.
    void UnpackPreset(const uint8_t* record, int size) override;
    // Load, then marked edited, and the delays take the device's temperature.
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;

    // Page 0 (configuration, current preset), the channels in use, and a preset recalled or
    // stored by the device itself, which brings all data anew.
    void ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) override;
    void StorePresetLocally(int id, int index, const uint8_t* name12) override;
    void RecallPresetLocally(int id, int index) override;
    void TakePresetLocation(int index) override;
    void UnpackSharedConfig(const uint8_t* record, int size) override;
    void UnpackLinkedPreset(const uint8_t* record, int size) override { UnpackPreset(record, size); }
    void PackConfig(uint8_t* record, int size) const override;
    void PackPreset(uint8_t* record, int size) const override;

    // Registers 41 and 42 into the delay of every channel in use.
    virtual void PropagateTemperature();
    void ApplyRecallRecord(const uint8_t* record, CDeviceNode* node);

protected:
    TFamilyData();
    // Template constructor; only the first inCount inputs and outCount outputs are taken.
    TFamilyData(uint8_t virt, const Config* cfg, const Table* table, int32_t inCount, int32_t outCount,
                const CBaseName* name, const CBaseData* state, const CBaseData* type, const Input* ins,
                const Output* outs);
    // The reported state and the receive buffer are not copied.
    TFamilyData(const TFamilyData& o);

    // The family's part of the preset dump, from kPresetTailAt on.
    virtual void PackPresetTail(uint8_t* /*tail*/) const {}
    virtual void UnpackPresetTail(const uint8_t* /*tail*/) {}
    // A page-0 linked-parameter record that neither the configuration (page low 1) nor the
    // current preset's name, state and type (page low 2, registers 0..13) take.
    virtual void ApplyOtherDeviceWrite(const uint8_t* /*record*/) {}
    // A linked-parameter record of a page no channel or device page takes (the family's
    // utility pages).
    virtual void ApplyOtherPageWrite(const uint8_t* /*record*/, const VscpEvent* /*ev*/) {}
    // A linked-parameter record of page high 0.
    void ApplyDevicePageWrite(const uint8_t* record, VscpEvent* ev);
    // The table's current index taken from the configuration's preset location.
    void FollowPresetLocation();

    // The part of the data file the families with a file tag share: the counts, the preset state and
    // type, each input and each output in use. Loading refuses counts beyond the slots; it reads
    // straight into this data, which must be a scratch copy unless SkipCountsAndChannels has
    // passed over the same bytes (it refuses what loading refuses).
    void SaveCountsAndChannels(wxOutputStream& os) const;
    bool LoadCountsAndChannels(wxInputStream& is);
    static bool SkipCountsAndChannels(zbin::Skipper& s);

    // The preset state, the preset type, each input in use, each output in use; first match wins.
    bool MatchCurrentPreset(uint8_t* record) const;
    int PresetLocation() const { return config.Value(Config::kPresetLocation); }
    static int32_t Bounded(int32_t count, int32_t slots) { return count < 0 ? 0 : count > slots ? slots : count; }
    // The inputs and then the outputs in use, as the preset converter's C source lists them.
    void WriteChannelSources(wxTextOutputStream& ts) const;

    uint32_t m_nameWords[3] = {};
};
