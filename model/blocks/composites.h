// SPDX-License-Identifier: MIT
// Composite equalisers and the crossover: a head, a band count, own parameters and a
// fixed array of bands. Every operation but the template constructor works on the whole
// array; the count only records how many bands the template filled.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include "model/blocks/bands.h"
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/vscpevent.h"

class wxTextOutputStream;
class wxXmlDocument;

class CStaticEq : public wxObject, public TValueBlock<CStaticEq>, public TXmlBlock<CStaticEq> {
public:
    static constexpr int kBands = 7;
    static constexpr int kBandWords = CParEq::kWords;
    static constexpr int kWords = 1 + kBands * CParEq::kWords;
    static constexpr int kFileSize = 39 + 2 * CBaseData::kFileSize + kBands * CParEq::kFileSize;

    int32_t count = 0;
    CBaseData param1;  // register 42
    CBaseData param2;  // register 43
    CParEq bands[kBands];

    CStaticEq();
    ~CStaticEq() override;
    CStaticEq(const CGlobalInfo* g, const CGraphInfo* gi, int32_t count, const CBaseData* p1, const CBaseData* p2,
              const CParEq* bands);
    CStaticEq(const CStaticEq& o);
    CStaticEq& operator=(const CStaticEq& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CStaticEq);
};
ZPARTS_EXTERN_VALUE(CStaticEq);

class CDynamicEq : public wxObject, public TValueBlock<CDynamicEq>, public TXmlBlock<CDynamicEq> {
public:
    static constexpr int kBands = 3;
    static constexpr int kBandWords = CDynEq::kWords;
    static constexpr int kWords = 1 + kBands * CDynEq::kWords;
    static constexpr int kFileSize = 39 + 2 * CBaseData::kFileSize + kBands * CDynEq::kFileSize;

    int32_t count = 0;
    CBaseData param1;  // register 51
    CBaseData param2;  // register 52
    CDynEq bands[kBands];

    CDynamicEq();
    ~CDynamicEq() override;
    CDynamicEq(const CGlobalInfo* g, const CGraphInfo* gi, int32_t count, const CBaseData* p1,
               const CBaseData* p2, const CDynEq* bands);
    CDynamicEq(const CDynamicEq& o);
    CDynamicEq& operator=(const CDynamicEq& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CDynamicEq);
};
ZPARTS_EXTERN_VALUE(CDynamicEq);

// Packed cell by cell by the device data; the own parameters are placeholders that are
// neither packed nor written.
class CXover : public wxObject, public TValueBlock<CXover>, public TXmlBlock<CXover> {
public:
    static constexpr int kCells = 2;
    static constexpr int kFileSize = 39 + 2 * CBaseData::kFileSize + kCells * CXovEq::kFileSize;

    int32_t count = 0;
    CBaseData param1;
    CBaseData param2;
    CXovEq cells[kCells];

    CXover();
    ~CXover() override;
    CXover(const CGlobalInfo* g, const CGraphInfo* gi, int32_t count, const CBaseData* p1, const CBaseData* p2,
           const CXovEq* cells);
    CXover(const CXover& o);
    CXover& operator=(const CXover& o) { Assign(o); return *this; }

    // An index other than 0 or 1 does nothing.
    void PackCell(uint32_t* word, int32_t cell) const;
    void UnpackCell(const uint32_t* word, int32_t cell);
    void ApplyWrite(const VscpEvent* ev);
    // The two cells as a braced pair inside a channel's initialiser: "{", one cell per line
    // of five tabs, "},"; every line at channel depth (four tabs) and ended.
    void WriteCellsCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CXover);
};
ZPARTS_EXTERN_VALUE(CXover);

class CGeq28 : public wxObject, public TValueBlock<CGeq28>, public TXmlBlock<CGeq28> {
public:
    static constexpr int kBands = 28;
    static constexpr int kWords = 1 + kBands;
    static constexpr int kFileSize = 39 + 3 * CBaseData::kFileSize + kBands * CGeqln::kFileSize;

    int32_t count = 0;
    CBaseData type;    // register 0
    CBaseData bypass;  // register 1
    CBaseData param3;  // register 2; neither packed nor filed as XML
    CGeqln bands[kBands];

    CGeq28();
    ~CGeq28() override;
    CGeq28(const CGlobalInfo* g, const CGraphInfo* gi, int32_t count, const CBaseData* type,
           const CBaseData* bypass, const CBaseData* p3, const CGeqln* bands);
    CGeq28(const CGeq28& o);
    CGeq28& operator=(const CGeq28& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    wxTextOutputStream& WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CGeq28);
};
ZPARTS_EXTERN_VALUE(CGeq28);
