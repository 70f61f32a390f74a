// SPDX-License-Identifier: MIT
// Device data of the loudspeaker processors (types 64 and 65): configuration, preset table
// with 80 locations, utility block, two inputs, up to six outputs and three ganging blocks,
// with the device's dump formats (configuration 40 bytes, preset 1600, preset names 1280,
// utility 860, ganging 16).
#pragma once
#include <cstdint>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/ganging.h"
#include "model/families/familydata.h"
#include "model/families/tqconfig.h"

class wxTextOutputStream;

using TqDataTraits = TFamilyTraits<CTqconfig, CTqprst, CTqinputch, CTqoutputch, CTqCtrlData, 2, 6, 1600,
                                   CTqconfig::kRegister47, 1>;
extern template class TFamilyData<TqDataTraits>;

class CTqDeviceData : public TFamilyData<TqDataTraits> {
public:
    static constexpr int kInputs = 2;
    static constexpr int kOutputs = 6;
    static constexpr int kUtilityDataSize = CTqUtility::kDumpSize;
    static constexpr int kNamesSize = CTqprst::kNameRecords * kPresetNameRecordSize;
    static constexpr int kGangingSize = CGanging::kDumpSize;
    // Data-file trailer: the magic numbers and the release from which a third ganging block follows.
    static constexpr int32_t kMagic = 0x010DBB11;
    static constexpr int32_t kOldMagic = 0x010CAA11;

    CTqUtility utility;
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

    // ---- the device-data operations the family does its own way, in their fixed order
    // Also the utility and the three ganging blocks.
    void SetVirtual(bool v) override;

    void Save(wxOutputStream& os) const override;
    // Nonzero for a short stream or counts beyond two inputs and six outputs; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    int GetUtilityDataSize() const override { return kUtilityDataSize; }
    void SendUtility(int id, INodeHost* host) override;
    void SendInputGanging(int id, INodeHost* host) override;
    void SendOutputGanging(int id, INodeHost* host) override;
    void SendSceneEntry(int id, INodeHost* host, int scene, int entry) override;
    void RequestAllData(int id, INodeHost* host) override;

    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyOutputMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void ApplyRtaData(const uint32_t* words, int count) override;
    void ApplyControlData(const uint32_t* words, int count) override;
    void ApplyDialogData(const uint32_t* words, int count) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    void UnpackUtility(const uint8_t* record, int size) override;

    void PackUtility(uint8_t* record, int size) const override;
    // Releases 13..21.
    bool IsFirmwareSupported() const override;
    void CopyOutputGanging() override { outputGanging2.Assign(outputGanging); }

    // ---- for the processor windows and the main frame
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name, const wxString& attribute) const;
    // Register 32 into every input's routing, registers 41 and 42 into every delay in use.
    void PropagateTemperature() override;
    // Copies each gang's first channel into the others of its gang (when the block is enabled).
    void ApplyInputGanging();
    void ApplyOutputGanging();

    wxDECLARE_DYNAMIC_CLASS(CTqDeviceData);

private:
    void PackPresetTail(uint8_t* tail) const override;
    void UnpackPresetTail(const uint8_t* tail) override;
    // The analyser's settings changed on the unit.
    void ApplyOtherPageWrite(const uint8_t* record, const VscpEvent* ev) override;
};
