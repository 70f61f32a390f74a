// SPDX-License-Identifier: MIT
// Level, input routing, delay and mute-switch blocks of the channels and the device.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/vscpevent.h"

// Declares small blocks of CBaseData values that the larger channel and device records are built
// from. Each converts itself to and from kWords packed words, and all but the mute block also
// apply register writes and print C source. Common operations such as Assign come from the base
// template, which receives the class itself as its argument. The macro after each class pairs with
// an operations macro in the source file, so a new block needs both.
class wxTextOutputStream;

class CLevel : public wxObject, public TValueBlock<CLevel> {
public:
    // The least number of words a caller's buffer must hold for PackWords and UnpackWords.
    static constexpr int kWords = 1;

    CBaseData gain;
    CBaseData level;
    CBaseData mute;  // 1 = muted
    CBaseData pol;   // phase inversion

    CLevel();
    ~CLevel() override;
    CLevel(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* gain_, const CBaseData* level_,
           const CBaseData* mute_, const CBaseData* pol_);
    CLevel(const CLevel& o);
    // Assignment and the copy constructor both rely on Assign, so a new member it does not cover
    // would be lost in copies.
    CLevel& operator=(const CLevel& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    // mode 0: initialiser; 1: "mute,phinv,gain,level"; 2: "phinv,gain,level"
    void WriteCSource(wxTextOutputStream& ts, int mode = 0) const;
    int32_t GetLevel() const { return level.value; }

    wxDECLARE_DYNAMIC_CLASS(CLevel);
};
ZPARTS_EXTERN_VALUE(CLevel);

class CRouting : public wxObject, public TValueBlock<CRouting> {
public:
    static constexpr int kWords = 1;

    // A choice of 0..6 naming an input or a sum of inputs, packed in three bits.
    CBaseData source;

    CRouting();
    ~CRouting() override;
    CRouting(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* source_);
    CRouting(const CRouting& o);
    CRouting& operator=(const CRouting& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    void WriteCSource(wxTextOutputStream& ts) const;
    // "1", "2", "1+2", ... for the inputs feeding the channel; empty for an unknown source.
    wxString GetSourceText() const;

    wxDECLARE_DYNAMIC_CLASS(CRouting);
};
ZPARTS_EXTERN_VALUE(CRouting);

class CDelay : public wxObject, public TValueBlock<CDelay> {
public:
    // Delay, then the four small fields together, then maxDelay.
    static constexpr int kWords = 3;

    CBaseData delay;
    CBaseData delayUnit;
    // Nine bits wide in the packed word, but a single register on the device.
    CBaseData temp;
    CBaseData tempUnit;
    CBaseData humidity;
    CBaseData maxDelay;

    CDelay();
    ~CDelay() override;
    CDelay(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* dly, const CBaseData* dunit,
           const CBaseData* temp_, const CBaseData* tunit, const CBaseData* hum, const CBaseData* maxdly);
    CDelay(const CDelay& o);
    CDelay& operator=(const CDelay& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CDelay);
};
ZPARTS_EXTERN_VALUE(CDelay);

// mute switches of the processors: switch i lives in register i and bit i.
class CMute : public wxObject, public TPartBlock<CMute> {
public:
    static constexpr int kWords = 1;
    // Raising this also needs another constructor parameter for each added switch, and one packed
    // word has room for at most 32.
    static constexpr int kSwitches = 9;

    CBaseData switches[kSwitches];

    CMute();
    ~CMute() override;
    // One pointer per switch, in register order.
    CMute(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* s0, const CBaseData* s1,
          const CBaseData* s2, const CBaseData* s3, const CBaseData* s4, const CBaseData* s5,
          const CBaseData* s6, const CBaseData* s7, const CBaseData* s8);
    CMute(const CMute& o);
    CMute& operator=(const CMute& o) { Assign(o); return *this; }

    void PackWords(uint32_t* words) const;
    // Overwrites all nine switches with 0 or 1 from the low bits.
    void UnpackWords(const uint32_t* words);

    wxDECLARE_DYNAMIC_CLASS(CMute);
};
ZPARTS_EXTERN_BLOCK(CMute);
