// SPDX-License-Identifier: MIT
// Which processor channels are linked, so that a change on one reaches its gang.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"

class wxTextOutputStream;

class CGanging : public wxObject, public TPartBlock<CGanging> {
public:
    static constexpr int kChannels = 8;
    static constexpr int kDumpSize = 16;
    static constexpr int kFileSize = 35 + (2 + kChannels) * CBaseData::kFileSize;

    CBaseData carried;  // register 0
    CBaseData enable;   // register 1: ganging is in effect only at 1
    CBaseData masks[kChannels];  // registers 2..9: bit j of mask n puts channel j in n's gang

    CGanging();
    ~CGanging() override;
    // The ten parameters in register order: carried, enable, masks of channels 0..7.
    CGanging(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* carried, const CBaseData* enable,
             const CBaseData* m0, const CBaseData* m1, const CBaseData* m2, const CBaseData* m3,
             const CBaseData* m4, const CBaseData* m5, const CBaseData* m6, const CBaseData* m7);
    CGanging(const CGanging& o);
    CGanging& operator=(const CGanging& o) { Assign(o); return *this; }

    // Channels 1..7 give their own mask; any other n gives channel 0's.
    int32_t GetGangMask(int n) const;
    // Ignored for n outside 0..7.
    void SetGangMask(int n, int32_t mask);
    bool IsGanged(int n, int j) const;
    void SetGanged(int n, int j, bool on);
    void ResetGangMask(int n);

    void PackWords(uint8_t* out) const;  // 16 bytes
    void UnpackWords(const uint8_t* in);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CGanging);
};
ZPARTS_EXTERN_BLOCK(CGanging);
