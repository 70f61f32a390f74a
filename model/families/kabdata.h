// Device data of the amplifiers (types 70 with two channels, 71 and 72 with four):
// configuration, preset table with 17 locations, four inputs and four outputs of which the
// counts say how many are in use, and the two channel pairs, with the device's dump formats
// (configuration 40 bytes, preset 1396, preset names 272).
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/families/devicedata.h"
#include "model/families/familyops.h"
#include "model/families/kabconfig.h"

class wxTextOutputStream;

class CKabdspDeviceData : public wxObject, public CDeviceData {
public:
    static constexpr int kChannels = 4;
    static constexpr int kPairs = 2;
    static constexpr int kPresetDataSize = 1396;
    static constexpr int kConfigDataSize = CKabdspconfig::kDumpSize;
    static constexpr int kNamesSize = CKabdspprst::kNameRecords * kPresetNameRecordSize;
    static constexpr int kRecallPage = 0x2500;
    static constexpr int32_t kMagic = 0x010DBB11;
    // Pause after each read of RequestAllData, in milliseconds.
    static constexpr int kRequestPauseMs = 1000;
    // Pair settings in field order: mode (0 stereo, 1 parallel, 2 bridge), input gang,
    // output gang of pair 1-2, then of pair 3-4 (page 2 registers 14..19).
    enum PairParam { kMode12 = 0, kInGang12, kOutGang12, kMode34, kInGang34, kOutGang34, kPairParams };
    static constexpr int kBridge = 2;

    uint8_t isVirtual = 1;
    CKabdspconfig config;
    CKabdspprst presets;
    int32_t inputCount = kChannels;
    int32_t outputCount = kChannels;
    CBaseName presetName;   // page 2, registers 0..11
    CBaseData presetState;  // page 2, register 12; 1 = edited since the recall
    CBaseData presetType;   // page 2, register 13
    CKabdspinputch inputs[kChannels];
    CKabdspoutputch outputs[kChannels];
    CKabdspCtrlData ctrl;
    CBaseData pair[kPairParams];

    CKabdspDeviceData();
    ~CKabdspDeviceData() override;
    // Template constructor; only the first inCount inputs and outCount outputs are taken.
    // pairParams: kPairParams parameters in field order, or null.
    CKabdspDeviceData(uint8_t virt, const CKabdspconfig* cfg, const CKabdspprst* table, int32_t inCount,
                      int32_t outCount, const CBaseName* name, const CBaseData* state, const CBaseData* type,
                      const CKabdspinputch* ins, const CKabdspoutputch* outs, const CBaseData* pairParams);
    // The reported state and the receive buffer are not copied.
    CKabdspDeviceData(const CKabdspDeviceData& o);
    CKabdspDeviceData& operator=(const CKabdspDeviceData&) = delete;

    // ---- the device-data operations, in their fixed order
    void SetDefaults() override;
    void SetId(int id) override { config.SetValue(CKabdspconfig::kId, id); }
    void SetType(int type) override { config.SetValue(CKabdspconfig::kType, type); }
    void SetGroup(int group) override { config.SetValue(CKabdspconfig::kGroup, group); }
    void SetZone(int zone) override { config.SetValue(CKabdspconfig::kZone, zone); }
    int GetId() const override { return config.Value(CKabdspconfig::kId); }
    int GetType() const override { return config.Value(CKabdspconfig::kType); }
    int GetGroup() const override { return config.Value(CKabdspconfig::kGroup); }
    int GetZone() const override { return config.Value(CKabdspconfig::kZone); }
    int GetPresetState() const override { return presetState.value; }
    void SetPresetState(int state) override { presetState.value = state; }
    bool IsVirtual() const override { return isVirtual != 0; }
    void SetVirtual(bool v) override;
    bool IsLocked() const override { return config.Value(CKabdspconfig::kLock) != 0; }
    void SetLocked(bool locked) override { config.SetValue(CKabdspconfig::kLock, locked ? 1 : 0); }
    bool SupportsLock() const override { return true; }
    int GetAccessLevel() const override { return config.Value(CKabdspconfig::kAccess); }
    void SetAccessLevel(int level) override { config.SetValue(CKabdspconfig::kAccess, level); }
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
    // Nonzero for a short stream or a count outside 0..4; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    int GetStatusCode() const override { return ctrl.GetStatusCode(); }
    int GetPresetDataSize() const override { return kPresetDataSize; }
    int GetConfigDataSize() const override { return kConfigDataSize; }
    void SendConfigAndPresetLinked(int id, INodeHost* host) override;
    void SendConfigAndPreset(int id, INodeHost* host) override;
    void SendPreset(int id, INodeHost* host) override;
    void SendConfig(int id, INodeHost* host) override;
    void RequestAllData(int id, INodeHost* host) override;
    void RequestPresetAndConfig(int id, INodeHost* host) override;

    bool ApplyStateData(const uint32_t* words, int count) override;
    void ApplyConfigStatus(const uint32_t* words, int count) override;
    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyOutputMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void ApplyControlData(const uint32_t* words, int count) override;
    void UnpackConfig(const uint8_t* record, int size) override;
    void UnpackPreset(const uint8_t* record, int size) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    // The whole file is read (the index is not used); then marked edited, and the delays
    // take the device's temperature.
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;

    void ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) override;
    void StorePresetLocally(int id, int index, const uint8_t* name12) override;
    void RecallPresetLocally(int id, int index) override;
    void UnpackSharedConfig(const uint8_t* record, int size) override;
    void UnpackLinkedPreset(const uint8_t* record, int size) override { UnpackPreset(record, size); }
    void PackConfig(uint8_t* record, int size) const override;
    void PackPreset(uint8_t* record, int size) const override;
    // Releases 10 and 11.
    bool IsFirmwareSupported() const override;

    // ---- for the amplifier windows and the main frame
    // pairIndex 0 is channels 1-2, 1 channels 3-4; which 0 the input gang, 1 the output gang.
    // The setters only store; the caller sends. Out-of-range arguments name nothing.
    int32_t GetPairMode(int pairIndex) const;
    void SetPairMode(int pairIndex, int32_t value);
    CBaseData* GetPairModeParam(int pairIndex);
    int32_t GetPairGang(int pairIndex, int which) const;
    void SetPairGang(int pairIndex, int which, int32_t value);
    CBaseData* GetPairGangParam(int pairIndex, int which);
    // Channel n + 1 (counted from 0) takes the processing blocks of channel n.
    void CopyInputToPartner(int n);
    void CopyOutputToPartner(int n);

    // " 1-U*-DEFAULT": location, type letter, "*" when edited, the name with each run of
    // blanks made one and no trailing blank.
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name, const wxString& accessTag) const;
    // Registers 41 and 42 into the delay of every channel in use.
    void PropagateTemperature();
    void ApplyRecallRecord(const uint8_t* record, CDeviceNode* node);

    wxDECLARE_DYNAMIC_CLASS(CKabdspDeviceData);

private:
    zfamily::PresetMirror Mirror();
    void CopyFrom(const CKabdspDeviceData& o);
    // Everything Load reads, all channels included.
    void TakeFileData(const CKabdspDeviceData& o);
    bool ReadBody(wxInputStream& is);
    int PresetLocation() const { return config.Value(CKabdspconfig::kPresetLocation); }
    static int PairIndex(int pairIndex, int which);

    uint32_t m_nameWords[3] = {};
};
