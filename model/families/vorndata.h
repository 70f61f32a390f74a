// Device data of the active loudspeakers: configuration, preset table, up to two inputs
// and two outputs, power protection and reported state, with the device's dump formats
// (configuration 40 bytes, preset 584, user names 256, factory names 48).
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/dynblocks.h"
#include "model/families/devicedata.h"
#include "model/families/vornconfig.h"

class wxTextOutputStream;

class CVornDeviceData : public wxObject, public CDeviceData {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kPresetDataSize = 584;
    static constexpr int kConfigDataSize = CVornconfig::kDumpSize;
    static constexpr int kUserNamesSize = CVornprst::kUserNameRecords * kPresetNameRecordSize;
    static constexpr int kFactoryNamesSize = CVornprst::kFactoryNameRecords * kPresetNameRecordSize;
    // The page that addresses a preset recall to the table.
    static constexpr int kRecallPage = 0x2500;

    uint8_t isVirtual = 1;
    CVornconfig config;
    CVornprst presets;
    int32_t inputCount = kMaxChannels;
    int32_t outputCount = kMaxChannels;
    CBaseName presetName;   // page 2, registers 0..11
    CBaseData presetState;  // page 2, register 12; 1 = edited since the recall
    CBaseData presetType;   // page 2, register 13
    CVorninputch inputs[kMaxChannels];
    CVornoutputch outputs[kMaxChannels];
    CPwrprotect pwrProtect;  // page 3
    CVornCtrlData ctrl;

    CVornDeviceData();
    ~CVornDeviceData() override;
    // Template constructor; only the first inCount inputs and outCount outputs are taken.
    CVornDeviceData(uint8_t virt, const CVornconfig* cfg, const CVornprst* table, int32_t inCount,
                    int32_t outCount, const CBaseName* name, const CBaseData* state, const CBaseData* type,
                    const CVorninputch* ins, const CVornoutputch* outs, const CPwrprotect* pwr);
    // The reported state and the receive buffer are not copied.
    CVornDeviceData(const CVornDeviceData& o);
    CVornDeviceData& operator=(const CVornDeviceData&) = delete;

    // ---- the device-data operations, in their fixed order
    void SetDefaults() override;
    void SetId(int id) override { config.SetValue(CVornconfig::kId, id); }
    void SetType(int type) override { config.SetValue(CVornconfig::kType, type); }
    void SetGroup(int group) override { config.SetValue(CVornconfig::kGroup, group); }
    void SetZone(int zone) override { config.SetValue(CVornconfig::kZone, zone); }
    int GetId() const override { return config.Value(CVornconfig::kId); }
    int GetType() const override { return config.Value(CVornconfig::kType); }
    int GetGroup() const override { return config.Value(CVornconfig::kGroup); }
    int GetZone() const override { return config.Value(CVornconfig::kZone); }
    int GetPresetState() const override { return presetState.value; }
    void SetPresetState(int state) override { presetState.value = state; }
    bool IsVirtual() const override { return isVirtual != 0; }
    void SetVirtual(bool v) override;
    bool IsLocked() const override { return config.Value(CVornconfig::kLock) != 0; }
    void SetLocked(bool locked) override { config.SetValue(CVornconfig::kLock, (locked ? 1 : 0) & 0xFF); }
    bool SupportsLock() const override { return true; }
    int GetAccessLevel() const override { return config.Value(CVornconfig::kAccess); }
    void SetAccessLevel(int level) override { config.SetValue(CVornconfig::kAccess, level); }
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
    // Nonzero for a short stream or counts beyond the two inputs and outputs; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    int GetStatusCode() const override { return ctrl.GetStatusCode(); }
    int GetPresetDataSize() const override { return kPresetDataSize; }
    int GetConfigDataSize() const override { return kConfigDataSize; }
    int GetUtilityDataSize() const override { return 0; }
    void SendConfigAndPresetLinked(int id, INodeHost* host) override;
    void SendConfigAndPreset(int id, INodeHost* host) override;
    void SendPreset(int id, INodeHost* host) override;
    void SendConfig(int id, INodeHost* host) override;
    void RequestAllData(int id, INodeHost* host) override;
    void RequestPresetAndConfig(int id, INodeHost* host) override;

    bool ApplyStateData(const uint32_t* words, int count) override;
    void ApplyConfigStatus(const uint32_t* words, int count) override;
    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void UnpackConfig(const uint8_t* record, int size) override;
    void UnpackPreset(const uint8_t* record, int size) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    void UnpackFactoryPresetNames(const uint8_t* records, int size) override;
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;

    void ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) override;
    void StorePresetLocally(int id, int index, const uint8_t* name12) override;
    void RecallPresetLocally(int id, int index) override;
    void UnpackSharedConfig(const uint8_t* record, int size) override;
    void UnpackLinkedPreset(const uint8_t* record, int size) override { UnpackPreset(record, size); }
    void PackConfig(uint8_t* record, int size) const override;
    void PackPreset(uint8_t* record, int size) const override;
    bool IsFirmwareSupported() const override { return true; }
    int GetFirmwareRelease() const override { return config.Value(CVornconfig::kRelease); }

    // ---- for the loudspeaker windows and the main frame
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    // The current preset as an entry of a firmware preset table.
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name) const;
    // Registers 41 and 42 into the delays of every channel in use.
    void PropagateTemperature();
    void ApplyGroupRecord(const uint8_t* record, CDeviceNode* node);
    void ApplyRecallRecord(const uint8_t* record, CDeviceNode* node);

    wxDECLARE_DYNAMIC_CLASS(CVornDeviceData);

private:
    void CopyFrom(const CVornDeviceData& o);
    // Everything Load reads, channels included.
    void TakeFileData(const CVornDeviceData& o);
    bool ReadBody(wxInputStream& is);
    int PresetLocation() const { return config.Value(CVornconfig::kPresetLocation); }
    wxString EntryName(int n) const;

    uint32_t m_nameWords[3] = {};
};

// Types 32..42: the same data and operations; only the templates differ.
class CMerixDeviceData : public CVornDeviceData {
public:
    CMerixDeviceData() = default;
    CMerixDeviceData(uint8_t virt, const CVornconfig* cfg, const CVornprst* table, int32_t inCount,
                     int32_t outCount, const CBaseName* name, const CBaseData* state, const CBaseData* type,
                     const CVorninputch* ins, const CVornoutputch* outs, const CPwrprotect* pwr)
        : CVornDeviceData(virt, cfg, table, inCount, outCount, name, state, type, ins, outs, pwr) {}
    CMerixDeviceData(const CVornDeviceData& o) : CVornDeviceData(o) {}
    CMerixDeviceData(const CMerixDeviceData& o) : CVornDeviceData(o) {}

    wxDECLARE_DYNAMIC_CLASS(CMerixDeviceData);
};
