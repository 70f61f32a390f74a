// SPDX-License-Identifier: MIT
// The amplifiers' configuration block (page 1), their four input and four output channels,
// the preset table with 17 locations and the state the device reports. Every dump layout
// here mirrors the device's own memory image.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/composites.h"
#include "model/blocks/configops.h"
#include "model/blocks/dynblocks.h"
#include "model/blocks/meter.h"
#include "model/blocks/partblock.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CKabdspconfig : public wxObject, public TConfigBlock<CKabdspconfig, 24> {
public:
    // Register 37 holds two parameters: the average power protection (found first by a
    // register lookup) and the overload of channels 3 and 4 (what a register write sets).
    enum Index {
        kType = 0, kRelease = 1, kGroup = 2, kZone = 3, kLock = 4, kAccess = 5, kAvgProtection = 10,
        kAmpTemperature = 11, kOverload12 = 12, kOverload34 = 13, kSupply = 14, kTemperature = 17,
        kTemperatureUnit = 18, kPresetLocation = 21, kPresetStatus = 22, kId = 23
    };
    // Page-1 register of each parameter, in index order; name: registers 0, 4, 8; password:
    // registers 12, 16, 20.
    static const uint8_t kRegisters[kParams];
    // The file form carries the head and parameters 0 and 6..20: name, password, release,
    // group, zone, lock, access, location, status and id belong to the individual device.
    // Linked devices share lock, access level and the settings of words 28 and 32.
    static const zconfig::Layout kLayout;

    CKabdspconfig();
    ~CKabdspconfig() override;
    using TConfigBlock::TConfigBlock;
    CKabdspconfig(const CKabdspconfig& o);
    CKabdspconfig& operator=(const CKabdspconfig& o) { Assign(o); return *this; }

    // Supply, amplifier temperature and the two overload flags.
    void ApplyStatusWord(uint32_t word);

    wxDECLARE_DYNAMIC_CLASS(CKabdspconfig);
};

// What the device reports for its control panels; never saved or copied.
class CKabdspCtrlData : public wxObject {
public:
    static constexpr int kChannels = 4;
    static constexpr int kGroups = 4;

    // flag[g][c]: group g + 1 of channel c + 1; group 1 signal presence, 2 and 4 alarms.
    uint8_t flag[kGroups][kChannels] = {};
    uint8_t pairFlag[4] = {};  // two for channels 1-2, two for channels 3-4
    uint8_t stateFlag = 0;
    int32_t statusCode = 0;

    void ApplyControlWord(uint32_t word);
    // Returns the state flag (bit 8).
    uint8_t ApplyStateWord(uint32_t word);
    int32_t GetStatusCode() const { return statusCode; }

    wxDECLARE_DYNAMIC_CLASS(CKabdspCtrlData);
};

// Input n = 1..4; blocks on pages 0x100 n + k.
class CKabdspinputch : public wxObject, public TChannelBlock<CKabdspinputch> {
public:
    static constexpr int kWords = 36;  // 144 bytes of the preset dump

    CBaseName name;      // k = 1, registers 0, 4, 8
    CLevel level;        // k = 0
    CRouting routing;    // k = 1
    CVum meter;          // k = 3
    CComp comp;          // k = 6
    CStaticEq staticEq;  // k = 8
    CDelay delay;        // k = 2

    CKabdspinputch();
    ~CKabdspinputch() override;
    CKabdspinputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CLevel* level,
                   const CRouting* routing, const CVum* meter, const CComp* comp, const CStaticEq* staticEq,
                   const CDelay* delay);
    CKabdspinputch(const CKabdspinputch& o);
    CKabdspinputch& operator=(const CKabdspinputch& o) { Assign(o); return *this; }

    wxString GetName() const { return name.GetName(); }
    // The partner of a parallel or bridged pair: values only, not the name, not the routing.
    void CopyBlocksFrom(const CKabdspinputch& o) { CopyValues(o); }

    wxDECLARE_DYNAMIC_CLASS(CKabdspinputch);
};
ZPARTS_EXTERN_CHANNEL(CKabdspinputch);

// Output m = 1..4; blocks on pages 0x1000 + 0x100 m + k.
class CKabdspoutputch : public wxObject, public TChannelBlock<CKabdspoutputch> {
public:
    static constexpr int kWords = 50;  // 200 bytes of the preset dump

    CBaseName name;        // k = 1, registers 0, 4, 8
    CDelay delay;          // k = 2
    CXover xover;          // k = 7
    CStaticEq staticEq;    // k = 8
    CDynamicEq dynEq;      // k = 9
    CLevel level;          // k = 0
    CVum meter;            // k = 3
    CComp comp;            // k = 6

    CKabdspoutputch();
    ~CKabdspoutputch() override;
    CKabdspoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CDelay* delay,
                    const CXover* xover, const CStaticEq* staticEq, const CDynamicEq* dynEq, const CLevel* level,
                    const CVum* meter, const CComp* comp);
    CKabdspoutputch(const CKabdspoutputch& o);
    CKabdspoutputch& operator=(const CKabdspoutputch& o) { Assign(o); return *this; }

    wxString GetName() const { return name.GetName(); }
    // Values only, not the name.
    void CopyBlocksFrom(const CKabdspoutputch& o) { CopyValues(o); }

    wxDECLARE_DYNAMIC_CLASS(CKabdspoutputch);
};
ZPARTS_EXTERN_CHANNEL(CKabdspoutputch);

class CKabdspprst : public wxObject, public TPresetTable<17> {
public:
    static constexpr int kNameRecords = 17;  // the names dump, 272 bytes

    CKabdspprst();
    ~CKabdspprst() override;
    CKabdspprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* entries17);
    CKabdspprst(const CKabdspprst& o);
    CKabdspprst& operator=(const CKabdspprst& o) { Assign(o); return *this; }

    void Assign(const CKabdspprst& o) { AssignTable(o); }
    // Factory and user entries from consecutive 16-byte records; never past the table.
    void UnpackNames(const uint8_t* records, int size);
    // A recall record (page = code) for a location below the user count.
    bool MatchRecall(const uint8_t* record, int code) const { return RecallBelow(record, code, userCount); }

    wxDECLARE_DYNAMIC_CLASS(CKabdspprst);
};
