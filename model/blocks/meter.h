// SPDX-License-Identifier: MIT
// The meter block: one reading and two companion values reported by the device.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CVum : public wxObject, public TPartBlock<CVum> {
public:
    static constexpr int kWords = 1;

    CBaseData value0;  // the reading the meters show
    CBaseData value1;
    CBaseData value2;

    CVum();
    ~CVum() override;
    CVum(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* v0, const CBaseData* v1,
         const CBaseData* v2);
    CVum(const CVum& o);
    CVum& operator=(const CVum& o) { Assign(o); return *this; }

    // Copied to a partner, never matched.
    void CopyValues(const CVum& o);
    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    // Registers 0..2, or first..first + 2 where the meter follows its block's own registers.
    void ApplyWrite(const VscpEvent* ev, int first = 0);
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CVum);
};
ZPARTS_EXTERN_BLOCK(CVum);
