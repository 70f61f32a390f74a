// SPDX-License-Identifier: MIT
// Device data of the amplifiers (types 70 with two channels, 71 and 72 with four):
// configuration, preset table with 17 locations, four inputs and four outputs of which the
// counts say how many are in use, and the two channel pairs, with the device's dump formats
// (configuration 40 bytes, preset 1396, preset names 272).
#pragma once
#include <cstdint>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/families/familydata.h"
#include "model/families/kabconfig.h"

class wxTextOutputStream;

// The preset status (register 47) is configuration parameter kPresetStatus; a recall for a
// group record is sent linked.
using KabdspDataTraits = TFamilyTraits<CKabdspconfig, CKabdspprst, CKabdspinputch, CKabdspoutputch, CKabdspCtrlData, 4,
                                       4, 1396, CKabdspconfig::kPresetStatus, 1>;
extern template class TFamilyData<KabdspDataTraits>;

class CKabdspDeviceData : public TFamilyData<KabdspDataTraits> {
public:
    static constexpr int kChannels = 4;
    static constexpr int kPairs = 2;
    static constexpr int kNamesSize = CKabdspprst::kNameRecords * kPresetNameRecordSize;
    static constexpr int32_t kMagic = 0x010DBB11;
    // Pair settings in field order: mode (0 stereo, 1 parallel, 2 bridge), input gang,
    // output gang of pair 1-2, then of pair 3-4 (page 2 registers 14..19).
    enum PairParam { kMode12 = 0, kInGang12, kOutGang12, kMode34, kInGang34, kOutGang34, kPairParams };
    static constexpr int kBridge = 2;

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

    // ---- the device-data operations the family does its own way, in their fixed order
    void Save(wxOutputStream& os) const override;
    // Nonzero for a short stream or a count outside 0..4; nothing changes then.
    int Load(wxInputStream& is, int magic, int release) override;

    bool MatchRegister(uint8_t* record, int presetPage) const override;
    void OnRegisterRecord(const uint8_t* record, CDeviceNode* node) override;

    void RequestAllData(int id, INodeHost* host) override;

    void ApplyConfigStatus(const uint32_t* words, int count) override;
    bool StatusNarrowInConfig() const override { return true; }
    void ApplyMainMeters(const uint32_t* words, int count) override;
    void ApplyOutputMeters(const uint32_t* words, int count) override;
    void ApplyDynEqMeters(const uint32_t* words, int count) override;
    void ApplyControlData(const uint32_t* words, int count) override;
    void UnpackPresetNames(const uint8_t* records, int size) override;
    // Releases 10 and 11.
    bool IsFirmwareSupported() const override;

    // ---- for the amplifier windows and the main frame
    // pairIndex 0 is channels 1-2, 1 channels 3-4; which 0 the input gang, 1 the output gang.
    // The setters only store; the caller sends. Out-of-range arguments name nothing.
    int32_t GetPairMode(int pairIndex) const;
    void SetPairMode(int pairIndex, int32_t value);
    CBaseData* GetPairModeParam(int pairIndex);
    const CBaseData* GetPairModeParam(int pairIndex) const;
    int32_t GetPairGang(int pairIndex, int which) const;
    void SetPairGang(int pairIndex, int which, int32_t value);
    CBaseData* GetPairGangParam(int pairIndex, int which);
    const CBaseData* GetPairGangParam(int pairIndex, int which) const;
    // Channel n + 1 (counted from 0) takes the processing blocks of channel n.
    void CopyInputToPartner(int n);
    void CopyOutputToPartner(int n);

    // " 1-U*-DEFAULT": location, type letter, "*" when edited, the name with each run of
    // blanks made one and no trailing blank.
    wxString GetPresetStatusText() const;
    wxString GetPresetEntryText(int n) const;
    void WritePresetSource(wxTextOutputStream& ts, const wxString& name, const wxString& accessTag) const;

    wxDECLARE_DYNAMIC_CLASS(CKabdspDeviceData);

private:
    void PackPresetTail(uint8_t* tail) const override;
    void UnpackPresetTail(const uint8_t* tail) override;
    // Page 2 registers 14..19: the pair settings.
    void ApplyOtherDeviceWrite(const uint8_t* record) override;
    // Everything Load reads, all channels included.
    void TakeFileData(const CKabdspDeviceData& o);
    bool ReadBody(wxInputStream& is);
    static int PairIndex(int pairIndex, int which);
};
