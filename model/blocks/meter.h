// The meter block: one reading and two companion values reported by the device.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CVum : public wxObject {
public:
    static constexpr int kWords = 1;

    CGlobalInfo global;
    CGraphInfo graph;
    CBaseData value0;  // the reading the meters show
    CBaseData value1;
    CBaseData value2;

    CVum();
    ~CVum() override;
    CVum(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* v0, const CBaseData* v1,
         const CBaseData* v2);
    CVum(const CVum& o);
    CVum& operator=(const CVum& o) { Assign(o); return *this; }

    void Assign(const CVum& o);
    void CopyValues(const CVum& o);
    void SetVirtual(uint8_t flag);
    void Save(wxOutputStream& os) const;
    // Takes rules and placement from the file, only values into the parameters.
    bool Load(wxInputStream& is);
    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CVum);
};
