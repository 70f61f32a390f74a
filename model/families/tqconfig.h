// SPDX-License-Identifier: MIT
// The processors' configuration block (page 1), their reported state, the input and output
// channels, the preset table and the utility block (analyser, scheduled scenes, mutes).
// Every dump layout here mirrors the device's own memory image.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/bands.h"
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/composites.h"
#include "model/blocks/configops.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/ganging.h"
#include "model/blocks/meter.h"
#include "model/blocks/partblock.h"
#include "model/blocks/scene.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CTqconfig : public wxObject, public TConfigBlock<CTqconfig, 21> {
public:
    enum Index {
        kType = 0, kRelease = 1, kGroup = 2, kZone = 3, kLock = 4, kAccess = 5, kInputRouting = 8,
        kTemperature = 12, kTemperatureUnit = 13, kInputTrim = 14, kPresetLocation = 18, kRegister47 = 19,
        kId = 20
    };
    // Page-1 register of each parameter, in index order.
    static const uint8_t kRegisters[kParams];
    // The file form carries the head and parameters 0, 6..9 and 12..14 only; linked devices
    // share lock, access level, temperature, its unit and register 43.
    static const zconfig::Layout kLayout;

    CTqconfig();
    ~CTqconfig() override;
    using TConfigBlock::TConfigBlock;
    CTqconfig(const CTqconfig& o);
    CTqconfig& operator=(const CTqconfig& o) { Assign(o); return *this; }

    wxDECLARE_DYNAMIC_CLASS(CTqconfig);
};

// State the device reports; never saved or copied.
class CTqCtrlData : public wxObject {
public:
    static constexpr int kFlags = 16;

    uint8_t flag[kFlags] = {};  // flags 1..16 of the control word
    int32_t stateFlag = 0;
    int32_t statusFlag = 0;

    // Returns the state flag (bit 8).
    int32_t ApplyStateWord(uint32_t word);
    void ApplyControlWord(uint32_t word);
    int32_t GetStatusCode() const { return statusFlag; }

    wxDECLARE_DYNAMIC_CLASS(CTqCtrlData);
};

// Input n = 1 (A) or 2 (B); blocks on pages 0x100 n + k.
class CTqinputch : public wxObject, public TChannelBlock<CTqinputch> {
public:
    static constexpr int kWords = 78;  // 312 bytes of the preset dump

    CBaseName name;      // k = 1, registers 0..11
    CLevel level;        // k = 0
    CRouting routing;    // k = 1
    CVum meter;          // k = 3
    CCompbig comp;       // k = 11
    CGeq28 geq;          // k = 10
    CStaticEq staticEq;  // k = 8
    CDynamicEq dynEq;    // k = 9
    CDelay delay;        // k = 2

    CTqinputch();
    ~CTqinputch() override;
    CTqinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CLevel* level,
               const CRouting* routing, const CVum* meter, const CCompbig* comp, const CGeq28* geq,
               const CStaticEq* staticEq, const CDynamicEq* dynEq, const CDelay* delay);
    CTqinputch(const CTqinputch& o);
    CTqinputch& operator=(const CTqinputch& o) { Assign(o); return *this; }

    wxString GetName() const { return name.GetName(); }
    // CopyValues, for a gang: values only; the name, limits and addresses stay.

    wxDECLARE_DYNAMIC_CLASS(CTqinputch);
};
ZPARTS_EXTERN_CHANNEL(CTqinputch);

// Output m = 1..6; blocks on pages 0x1000 + 0x100 m + k.
class CTqoutputch : public wxObject, public TChannelBlock<CTqoutputch> {
public:
    static constexpr int kWords = 38;  // 152 bytes of the preset dump

    CBaseName name;      // k = 1, registers 0..11
    CRouting routing;    // k = 1
    CDelay delay;        // k = 2
    CXover xover;        // k = 7
    CStaticEq staticEq;  // k = 8
    CLevel level;        // k = 0
    CVum meter;          // k = 3
    CComp comp;          // k = 6

    CTqoutputch();
    ~CTqoutputch() override;
    CTqoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CRouting* routing,
                const CDelay* delay, const CXover* xover, const CStaticEq* staticEq, const CLevel* level,
                const CVum* meter, const CComp* comp);
    CTqoutputch(const CTqoutputch& o);
    CTqoutputch& operator=(const CTqoutputch& o) { Assign(o); return *this; }

    wxString GetName() const { return name.GetName(); }
    // CopyValues, for a gang: values only, not the routing, not the name.

    wxDECLARE_DYNAMIC_CLASS(CTqoutputch);
};
ZPARTS_EXTERN_CHANNEL(CTqoutputch);

class CTqprst : public wxObject, public TPresetTable<80> {
public:
    static constexpr int kNameRecords = 80;  // the names dump, 1280 bytes

    CTqprst();
    ~CTqprst() override;
    CTqprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* entries80);
    CTqprst(const CTqprst& o);
    CTqprst& operator=(const CTqprst& o) { Assign(o); return *this; }

    void Assign(const CTqprst& o) { AssignTable(o); }
    // `size` bytes of 16-byte name records into the user entries; never past the table.
    void UnpackUserNames(const uint8_t* records, int size);
    // A recall record (page = code) for a location below the user count.
    bool MatchRecall(const uint8_t* record, int code) const;

    wxDECLARE_DYNAMIC_CLASS(CTqprst);
};

class CTqUtility : public wxObject, public TMatchBlock<CTqUtility> {
public:
    static constexpr int kDumpSize = 860;

    CRta rta;        // page 0xFA0C
    CAse schedule;   // page 0xFA0D
    CMute mute1;     // page 0xFA10
    CMute mute2;     // page 0xFA11
    CGanging gang1;  // the gangings of the oldest file layout
    CGanging gang2;

    CTqUtility();
    ~CTqUtility() override;
    CTqUtility(const CGlobalInfo* g, const CGraphInfo* gi, const CRta* rta, const CAse* schedule, const CMute* mute1,
               const CMute* mute2, const CGanging* gang1, const CGanging* gang2);
    CTqUtility(const CTqUtility& o);
    CTqUtility& operator=(const CTqUtility& o) { Assign(o); return *this; }

    void PackUtility(uint8_t* out) const;  // kDumpSize bytes
    void UnpackUtility(const uint8_t* in);
    // Passes over the file form, refusing what Load refuses, and keeps only its two gangings
    // (what the oldest file layout has of them), read into gang1 and gang2.
    static bool SkipKeepingGangings(wxInputStream& is, CGanging& gang1, CGanging& gang2);

    wxDECLARE_DYNAMIC_CLASS(CTqUtility);
};
ZPARTS_EXTERN_MATCH(CTqUtility);
