// Device data of the loudspeaker processors (types 64 and 65): configuration, preset table
// with 80 locations, utility block, two inputs, up to six outputs and three ganging blocks,
// with the device's dump formats (configuration 40 bytes, preset 1600, preset names 1280,
// utility 860, ganging 16).
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/ganging.h"
#include "model/families/devicedata.h"
#include "model/families/familyops.h"
#include "model/families/tqconfig.h"

class wxTextOutputStream;

class CTqDeviceData : public wxObject, public CDeviceData {
public:
    static constexpr int kInputs = 2;
    static constexpr int kOutputs = 6;
    static constexpr int kPresetDataSize = 1600;
    static constexpr int kConfigDataSize = CTqconfig::kDumpSize;
    static constexpr int kUtilityDataSize = CTqUtility::kDumpSize;
    static constexpr int kNamesSize = CTqprst::kNameRecords * kPresetNameRecordSize;
    static constexpr int kGangingSize = CGanging::kDumpSize;
    static constexpr int kRecallPage = 0x2500;
    // Data-file trailer: the magic numbers and the release from which a third ganging block follows.
    static constexpr int32_t kMagic = 0x010DBB11;
    static constexpr int32_t kOldMagic = 0x010CAA11;

    uint8_t isVirtual = 1;
    CTqconfig config;
    CTqprst presets;
    CTqUtility utility;
    int32_t inputCount = kInputs;
    int32_t outputCount = kOutputs;
    CBaseName presetName;   // page 2, registers 0..11
    CBaseData presetState;  // page 2, register 12
    CBaseData presetType;   // page 2, register 13
    CTqinputch inputs[kInputs];
    CTqoutputch outputs[kOutputs];
    CTqCtrlData ctrl;
    CGanging inputGanging;    // page 0xFA0E
    CGanging outputGanging;   // page 0xFA0F
    CGanging outputGanging2;  // filled from the output ganging

    CTqDeviceData();
    ~CTqDeviceData() override;
    // Template constructor; only the first inCount inputs and outCount outputs are taken.
    CTqDeviceData(uint8_t virt, const CTqconfig* cfg, const CTqprst* table, const CTqUtility* util, int32_t inCount,
                  int32_t outCount, const CBaseName* name, const CBaseData* state, const CBaseData* type,
                  const CTqinputch* ins, const CTqoutputch* outs, const CGanging* inGang, const CGanging* outGang,
                  const CGanging* outGang2);
    // The reported state and the receive buffer are not copied.
    CTqDeviceData(const CTqDeviceData& o);
    CTqDeviceData& operator=(const CTqDeviceData&) = delete;

    // ---- the device-data operations, in their fixed order
    void SetDefaults() override;
    void SetId(int id) override { config.SetValue(CTqconfig::kId, id); }
    void SetType(int type) override { config.SetValue(CTqconfig::kType, type); }
    void SetGroup(int group) override { config.SetValue(CTqconfig::kGroup, group); }
    void SetZone(int zone) override { config.SetValue(CTqconfig::kZone, zone); }
    int GetId() const override { return config.Value(CTqconfig::kId); }
    int GetType() const override { return config.Value(CTqconfig::kType); }
    int GetGroup() const override { return config.Value(CTqconfig::kGroup); }
    int GetZone() const override { return config.Value(CTqconfig::kZone); }
    int GetPresetState() const override { return presetState.value; }
    void SetPresetState(int state) override { presetState.value = state; }
    bool IsVirtual() const override { return isVirtual != 0; }
    void SetVirtual(bool v) override;
    bool IsLocked() const override { return config.Value(CTqconfig::kLock) != 0; }
    void SetLocked(bool locked) override { config.SetValue(CTqconfig::kLock, locked ? 1 : 0); }
    bool SupportsLock() const override { return true; }
    int GetAccessLevel() const override { return config.Value(CTqconfig::kAccess); }
    void SetAccessLevel(int level) override { config.SetValue(CTqconfig::kAccess, level); }
    int GetPresetType() const override { return presetType.value; }
    void SetPresetType(int type) override { presetType.value = type; }
    const uint8_t* GetPasswordBytes() const override { return config.pwd.pwd; }
    void SetPasswordBytes(const uint8_t* pwd12) override;
    wxString GetPassword() const override { return config.GetPassword(); }

    wxString GetDeviceName() const override;
    wxString GetCurrentPresetLabel() const override;
    wxString GetCurrentPresetName() const override;
    wxString GetPresetName() const override { return presetName.GetName(); }
    void SetPresetName(const wxString& text) override { presetName.SetName(text); }

    void Save(wxOutputStream& os) const override;
    // Nonzero for a short stream or counts beyond two inputs and six outputs; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    int GetStatusCode() const override { return ctrl.GetStatusCode(); }
    int GetPresetDataSize() const override { return kPresetDataSize; }
    int GetConfigDataSize() const override { return kConfigDataSize; }
    int GetUtilityDataSize() const override { return kUtilityDataSize; }
    void SendConfigAndPresetLinked(int id, INodeHost* host) override;
    void SendConfigAndPreset(int id, INodeHost* host) override;
    void SendPreset(int id, INodeHost* host) override;
    void SendConfig(int id, INodeHost* host) override;
    void SendUtility(int id, INodeHost* host) override;
    void SendInputGanging(int id, INodeHost* host) override;
    void SendOutputGanging(int id, INodeHost* host) override;
    void SendSceneEntry(int id, INodeHost* host, int scene, int entry) override;
    void RequestAllData(int id, INodeHost* host) override;
    void RequestPresetAndConfig(int id, INodeHost* host) override;

    bool ApplyStateData(const uint32_t* words, int count) override;
    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyOutputMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void ApplyRtaData(const uint32_t* words, int count) override;
    void ApplyControlData(const uint32_t* words, int count) override;
    void ApplyDialogData(const uint32_t* words, int count) override;
    void UnpackConfig(const uint8_t* record, int size) override;
    void UnpackPreset(const uint8_t* record, int size) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    void UnpackUtility(const uint8_t* record, int size) override;
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;

    void ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) override;
    void StorePresetLocally(int id, int index, const uint8_t* name12) override;
    void RecallPresetLocally(int id, int index) override;
    void UnpackSharedConfig(const uint8_t* record, int size) override;
    void UnpackLinkedPreset(const uint8_t* record, int size) override { UnpackPreset(record, size); }
    void PackConfig(uint8_t* record, int size) const override;
    void PackPreset(uint8_t* record, int size) const override;
    void PackUtility(uint8_t* record, int size) const override;
    // Releases 13..21.
    bool IsFirmwareSupported() const override;
    void CopyOutputGanging() override { outputGanging2.Assign(outputGanging); }

    // ---- for the processor windows and the main frame
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name, const wxString& attribute) const;
    // Register 32 into every input's routing, registers 41 and 42 into every delay in use.
    void PropagateTemperature();
    // Copies each gang's first channel into the others of its gang (when the block is enabled).
    void ApplyInputGanging();
    void ApplyOutputGanging();
    void ApplyRecallRecord(const uint8_t* record, CDeviceNode* node);

    wxDECLARE_DYNAMIC_CLASS(CTqDeviceData);

private:
    zfamily::PresetMirror Mirror();
    void CopyFrom(const CTqDeviceData& o);
    // All channel slots whole, names with every character.
    void CopyAllChannels(const CTqDeviceData& o);
    int PresetLocation() const { return config.Value(CTqconfig::kPresetLocation); }

    uint32_t m_nameWords[3] = {};
};
