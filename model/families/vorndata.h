// SPDX-License-Identifier: MIT
// Device data of the active loudspeakers: configuration, preset table, up to two inputs
// and two outputs, power protection and reported state, with the device's dump formats
// (configuration 40 bytes, preset 584, user names 256, factory names 48).
#pragma once
#include <cstdint>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/dynblocks.h"
#include "model/families/familydata.h"
#include "model/families/vornconfig.h"

class wxTextOutputStream;

// Register 47 is the user-preset flag here (the family stores and recalls its own way); a
// recall for a group record is sent unlinked.
using VornDataTraits = TFamilyTraits<CVornconfig, CVornprst, CVorninputch, CVornoutputch, CVornCtrlData, 2, 2, 584,
                                     CVornconfig::kUserPreset, 0>;
extern template class TFamilyData<VornDataTraits>;

class CVornDeviceData : public TFamilyData<VornDataTraits> {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kUserNamesSize = CVornprst::kUserNameRecords * kPresetNameRecordSize;
    static constexpr int kFactoryNamesSize = CVornprst::kFactoryNameRecords * kPresetNameRecordSize;

    CPwrprotect pwrProtect;  // page 3

    CVornDeviceData();
    ~CVornDeviceData() override;
    // Template constructor; only the first inCount inputs and outCount outputs are taken.
    CVornDeviceData(uint8_t virt, const CVornconfig* cfg, const CVornprst* table, int32_t inCount,
                    int32_t outCount, const CBaseName* name, const CBaseData* state, const CBaseData* type,
                    const CVorninputch* ins, const CVornoutputch* outs, const CPwrprotect* pwr);
    // The reported state and the receive buffer are not copied.
    CVornDeviceData(const CVornDeviceData& o);
    CVornDeviceData& operator=(const CVornDeviceData&) = delete;

    // ---- the device-data operations the family does its own way, in their fixed order
    // Also the power protection.
    void SetVirtual(bool v) override;

    // " 1 - DEFAULT": the location counted from 1, the entry's name without any blank.
    wxString GetCurrentPresetLabel() const override;
    wxString GetCurrentPresetName() const override;

    void Save(wxOutputStream& os) const override;
    // Nonzero for a short stream or counts beyond the two inputs and outputs; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    void RequestAllData(int id, INodeHost* host) override;

    void ApplyConfigStatus(const uint32_t* words, int count) override;
    bool StatusNarrowInConfig() const override { return true; }
    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    void UnpackFactoryPresetNames(const uint8_t* records, int size) override;
    // The device keeps its own channel counts.
    int LoadPreset(wxInputStream& is, int index, int magic, int release) override;

    // Page 0 with the power protection on page low 3; only input 1 (page 1) and outputs 1 and 2.
    void ApplyLinkedParameter(const uint8_t* record, int id, INodeHost* host) override;
    void StorePresetLocally(int id, int index, const uint8_t* name12) override;
    void RecallPresetLocally(int id, int index) override;
    void TakePresetLocation(int index) override;
    bool IsFirmwareSupported() const override { return true; }
    int GetFirmwareRelease() const override { return config.Value(CVornconfig::kRelease); }

    // ---- for the loudspeaker windows and the main frame
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    // The current preset as an entry of a firmware preset table.
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name) const;
    void ApplyGroupRecord(const uint8_t* record, CDeviceNode* node);

    wxDECLARE_DYNAMIC_CLASS(CVornDeviceData);

private:
    void PackPresetTail(uint8_t* tail) const override;
    void UnpackPresetTail(const uint8_t* tail) override;
    // Page 3 registers 0..7: the power protection.
    void ApplyOtherDeviceWrite(const uint8_t* record) override;
    // Everything Load reads, channels included.
    void TakeFileData(const CVornDeviceData& o);
    bool ReadBody(wxInputStream& is);
    wxString EntryName(int n) const;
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
