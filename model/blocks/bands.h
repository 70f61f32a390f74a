// SPDX-License-Identifier: MIT
// Band-sized blocks held by the equalisers and the crossover, and the analyser.
// A band does not know its own index: its ApplyWrite accepts the register of any band
// position of its composite; the composite picks the band by the register first.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/blocks/meter.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

// Parametric band of a static equaliser; band b owns registers 6b..6b+5.
class CParEq : public wxObject, public TValueBlock<CParEq> {
public:
    static constexpr int kWords = 2;
    static constexpr int kFileSize = 35 + 6 * CBaseData::kFileSize;

    CBaseData type;
    CBaseData frequency;
    CBaseData bandwidth;
    CBaseData gain;
    CBaseData flat;
    CBaseData slope;

    CParEq();
    ~CParEq() override;
    CParEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* type, const CBaseData* frequency,
           const CBaseData* bandwidth, const CBaseData* gain, const CBaseData* flat, const CBaseData* slope);
    CParEq(const CParEq& o);
    CParEq& operator=(const CParEq& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts, bool dsp = false) const;

    wxDECLARE_DYNAMIC_CLASS(CParEq);
};
ZPARTS_EXTERN_VALUE(CParEq);

// Dynamic-equaliser band with its two meters; band b owns registers 17b..17b+16.
class CDynEq : public wxObject, public TValueBlock<CDynEq> {
public:
    static constexpr int kWords = 4;
    static constexpr int kFileSize = 35 + 10 * CBaseData::kFileSize + 2 * (35 + 3 * CBaseData::kFileSize);

    CBaseData type;
    CBaseData frequency;
    CBaseData bandwidth;
    CBaseData gain;
    CBaseData attack;
    CBaseData release;
    CBaseData threshold;
    CBaseData inverse;
    CBaseData sideChain;
    CBaseData bypass;
    CVum meter1;
    CVum meter2;

    CDynEq();
    ~CDynEq() override;
    CDynEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* type, const CBaseData* frequency,
           const CBaseData* bandwidth, const CBaseData* gain, const CBaseData* attack, const CBaseData* release,
           const CBaseData* threshold, const CBaseData* inverse, const CBaseData* sideChain,
           const CBaseData* bypass, const CVum* meter1, const CVum* meter2);
    CDynEq(const CDynEq& o);
    CDynEq& operator=(const CDynEq& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts, bool dsp = false) const;

    wxDECLARE_DYNAMIC_CLASS(CDynEq);
};
ZPARTS_EXTERN_VALUE(CDynEq);

// Crossover cell; cell c owns registers 3c..3c+2.
class CXovEq : public wxObject, public TValueBlock<CXovEq> {
public:
    static constexpr int kWords = 1;
    static constexpr int kFileSize = 35 + 3 * CBaseData::kFileSize;

    CBaseData type;
    CBaseData frequency;
    CBaseData bypass;

    CXovEq();
    ~CXovEq() override;
    CXovEq(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* type, const CBaseData* frequency,
           const CBaseData* bypass);
    CXovEq(const CXovEq& o);
    CXovEq& operator=(const CXovEq& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CXovEq);
};
ZPARTS_EXTERN_VALUE(CXovEq);

// Graphic-equaliser band; its gain is register 3 + b, the rest answer register 0 (and 1).
class CGeqln : public wxObject, public TValueBlock<CGeqln> {
public:
    static constexpr int kWords = 1;
    static constexpr int kFileSize = 35 + 4 * CBaseData::kFileSize;

    CBaseData type;
    CBaseData frequency;
    CBaseData gain;
    CBaseData active;

    CGeqln();
    ~CGeqln() override;
    CGeqln(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* type, const CBaseData* frequency,
           const CBaseData* gain, const CBaseData* active);
    CGeqln(const CGeqln& o);
    CGeqln& operator=(const CGeqln& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CGeqln);
};
ZPARTS_EXTERN_VALUE(CGeqln);

// One analyser line: indexes into the third-octave frequency table and the level table.
class CRtaln : public wxObject, public TPartBlock<CRtaln> {
public:
    static constexpr int kWords = 1;
    static constexpr int kFileSize = 35 + 2 * CBaseData::kFileSize;

    CBaseData frequency;
    CBaseData level;

    CRtaln();
    ~CRtaln() override;
    CRtaln(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* frequency, const CBaseData* level);
    CRtaln(const CRtaln& o);
    CRtaln& operator=(const CRtaln& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);

    wxDECLARE_DYNAMIC_CLASS(CRtaln);
};
ZPARTS_EXTERN_BLOCK(CRtaln);

// The processors' real-time analyser (page 0xFA0C).
class CRta : public wxObject, public TMatchBlock<CRta> {
public:
    static constexpr int kLines = 31;
    static constexpr int kWords = 1 + kLines;
    static constexpr int kFileSize = 39 + 3 * CBaseData::kFileSize + kLines * CRtaln::kFileSize;

    int32_t count = 0;
    CBaseData param0;
    CBaseData micGain;  // selection 1..5
    CBaseData param2;
    CRtaln lines[kLines];

    CRta();
    ~CRta() override;
    // Lines 0..count-1 are taken from `lines`.
    CRta(const CGlobalInfo* g, const CGraphInfo* gi, int32_t count, const CBaseData* p0, const CBaseData* p1,
         const CBaseData* p2, const CRtaln* lines);
    CRta(const CRta& o);
    CRta& operator=(const CRta& o) { Assign(o); return *this; }

    // Saved always with all 31 lines, whatever the count says; matched by its own three
    // parameters only.
    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);

    wxDECLARE_DYNAMIC_CLASS(CRta);
};
ZPARTS_EXTERN_MATCH(CRta);
