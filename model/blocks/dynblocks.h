// SPDX-License-Identifier: MIT
// Dynamics blocks: compressors with their meters, power protection, and the two
// compensation blocks that exist only as classes.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/blocks/meter.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CComp : public wxObject, public TValueBlock<CComp> {
public:
    static constexpr int kWords = 3;

    CBaseData attack;
    CBaseData release;
    CBaseData ratio;
    CBaseData maxThreshold;
    CBaseData threshold;
    CBaseData limiter;
    CBaseData thresholdUnit;
    CVum meter;

    CComp();
    ~CComp() override;
    CComp(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* attack_, const CBaseData* release_,
          const CBaseData* ratio_, const CBaseData* maxThreshold_, const CBaseData* threshold_,
          const CBaseData* limiter_, const CBaseData* thresholdUnit_, const CVum* meter_);
    CComp(const CComp& o);
    CComp& operator=(const CComp& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    // dsp: the device's internal order "atk,rel,limit,ratio,thresh,maxthresh", no braces, no meter.
    void WriteCSource(wxTextOutputStream& ts, bool dsp = false) const;

    wxDECLARE_DYNAMIC_CLASS(CComp);
};
ZPARTS_EXTERN_VALUE(CComp);

class CCompbig : public wxObject, public TValueBlock<CCompbig> {
public:
    static constexpr int kWords = 3;

    CBaseData attack;
    CBaseData release;
    CBaseData limit;
    CBaseData ratio;
    CBaseData knee;
    CBaseData threshold;
    CBaseData gain;
    CBaseData on;
    CVum meter;  // gain reduction

    CCompbig();
    ~CCompbig() override;
    CCompbig(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* attack_, const CBaseData* release_,
             const CBaseData* limit_, const CBaseData* ratio_, const CBaseData* knee_, const CBaseData* threshold_,
             const CBaseData* gain_, const CBaseData* on_, const CVum* meter_);
    CCompbig(const CCompbig& o);
    CCompbig& operator=(const CCompbig& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CCompbig);
};
ZPARTS_EXTERN_VALUE(CCompbig);

// Device-wide power protection: four pairs, handled as a value list rather than packed words.
class CPwrprotect : public wxObject {
public:
    static constexpr int kValues = 8;

    CGlobalInfo global;
    CGraphInfo graph;
    CBaseData reductThresh[2];
    CBaseData reduction[2];
    CBaseData maxCounter[2];
    CBaseData bypass[2];

    CPwrprotect();
    ~CPwrprotect() override;
    // Each pointer names the first of a two-element array.
    CPwrprotect(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* reductThresh_,
                const CBaseData* reduction_, const CBaseData* maxCounter_, const CBaseData* bypass_);
    CPwrprotect(const CPwrprotect& o);
    CPwrprotect& operator=(const CPwrprotect& o) { Assign(o); return *this; }

    void Assign(const CPwrprotect& o);
    void SetVirtual(uint8_t flag);
    bool MatchRegister(uint8_t* record) const;
    void WriteCSource(wxTextOutputStream& ts) const;
    // Pair order, element 1 before element 2.
    void GetValues(int32_t* out) const;
    void SetValues(const int32_t* in);

    wxDECLARE_DYNAMIC_CLASS(CPwrprotect);
};

// No model builds these; they keep their place in the loudspeaker layout.
class CHumCanc : public wxObject {
public:
    CGlobalInfo global;
    CGraphInfo graph;
    CBaseData param[5];
    CVum meter;

    wxDECLARE_DYNAMIC_CLASS(CHumCanc);
};

class CNoise : public wxObject {
public:
    CGlobalInfo global;
    CGraphInfo graph;
    CBaseData param[5];
    CVum meter;

    wxDECLARE_DYNAMIC_CLASS(CNoise);
};
