// The loudspeakers' configuration block (page 1), their reported state, the two channel
// kinds and the preset table. Every layout here mirrors the device's own memory image.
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
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CVornconfig : public wxObject, public TConfigBlock<23> {
public:
    // Indices of the parameters the device data read or write by meaning.
    enum Index {
        kType = 0, kRelease = 1, kGroup = 2, kZone = 3, kLock = 4, kAccess = 5,
        kAvgProtection = 10, kAmpTemperature = 11, kOverload = 12, kSupply = 13,
        kTemperature = 16, kTemperatureUnit = 17, kPresetLocation = 20, kUserPreset = 21, kId = 22
    };
    // Page-1 register of each parameter, in index order.
    static const uint8_t kRegisters[kParams];

    CVornconfig();
    ~CVornconfig() override;
    CVornconfig(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CBasePwd* pwd,
                const CBaseData* p0, const CBaseData* p1, const CBaseData* p2, const CBaseData* p3,
                const CBaseData* p4, const CBaseData* p5, const CBaseData* p6, const CBaseData* p7,
                const CBaseData* p8, const CBaseData* p9, const CBaseData* p10, const CBaseData* p11,
                const CBaseData* p12, const CBaseData* p13, const CBaseData* p14, const CBaseData* p15,
                const CBaseData* p16, const CBaseData* p17, const CBaseData* p18, const CBaseData* p19,
                const CBaseData* p20, const CBaseData* p21, const CBaseData* p22);
    CVornconfig(const CVornconfig& o);
    CVornconfig& operator=(const CVornconfig& o) { Assign(o); return *this; }

    void Assign(const CVornconfig& o) { AssignBlock(o); }

    // The file form carries the head and parameters 0 and 6..19 only.
    void Save(wxOutputStream& os) const;
    bool Load(wxInputStream& is);

    void PackConfig(uint8_t* out) const;              // kDumpSize bytes
    void UnpackConfig(const uint8_t* in);
    // Only what linked devices share: lock, access level and registers 30..44.
    void UnpackSharedConfig(const uint8_t* in);
    void ApplyStatusWord(uint32_t word);
    // A page-1 register write reported by the device.
    void ApplyWrite(const VscpEvent* ev);

    int32_t Value(Index i) const { return param[i].value; }
    void SetValue(Index i, int32_t v) { param[i].value = v; }

    wxDECLARE_DYNAMIC_CLASS(CVornconfig);
};

// State flags the device reports in its state word; never saved or copied.
class CVornCtrlData : public wxObject {
public:
    uint8_t flag[8] = {};   // bits 16..23
    uint8_t flag9 = 0;      // bit 8
    int32_t statusCode = 0; // bits 13..15

    // Returns the bit-8 flag.
    uint8_t ApplyStateWord(uint32_t word);
    int32_t GetStatusCode() const { return statusCode; }

    wxDECLARE_DYNAMIC_CLASS(CVornCtrlData);
};

// One input channel. Blocks on input pages 0x100 + k.
class CVorninputch : public wxObject {
public:
    static constexpr int kWords = 41;  // 164 bytes of the preset dump

    CGlobalInfo global;
    CGraphInfo graph;
    CLevel level;        // k = 0
    CRouting routing;    // k = 1
    CVum meter;          // k = 3
    CComp comp;          // k = 6
    CStaticEq staticEq;  // k = 8
    CDynamicEq dynEq;    // k = 9
    CDelay delay;        // k = 2

    CVorninputch();
    ~CVorninputch() override;
    CVorninputch(const CGlobalInfo* g, const CGraphInfo* gi, const CLevel* level, const CRouting* routing,
                 const CVum* meter, const CComp* comp, const CStaticEq* staticEq, const CDynamicEq* dynEq,
                 const CDelay* delay);
    CVorninputch(const CVorninputch& o);
    CVorninputch& operator=(const CVorninputch& o) { Assign(o); return *this; }

    void Assign(const CVorninputch& o);
    void SetVirtual(uint8_t flag);
    void Save(wxOutputStream& os) const;
    // The gain is the installation's, not the preset's: only level, mute and polarity are
    // taken from the file's level block.
    bool Load(wxInputStream& is);
    void PackWords(uint32_t* words) const;  // kWords
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    bool MatchRegister(uint8_t* record) const;
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CVorninputch);
};

// One output channel m = 1, 2. Blocks on pages 0x1000 + 0x100 m + k.
class CVornoutputch : public wxObject {
public:
    static constexpr int kWords = 26;  // 104 bytes of the preset dump

    CGlobalInfo global;
    CGraphInfo graph;
    CRouting routing;    // k = 1
    CDelay delay;        // k = 2
    CXover xover;        // k = 7
    CStaticEq staticEq;  // k = 8
    CLevel level;        // k = 0
    CVum meter;          // k = 3
    CComp comp;          // k = 6

    CVornoutputch();
    ~CVornoutputch() override;
    CVornoutputch(const CGlobalInfo* g, const CGraphInfo* gi, const CRouting* routing, const CDelay* delay,
                  CXover xover, const CStaticEq* staticEq, const CLevel* level, const CVum* meter,
                  const CComp* comp);
    CVornoutputch(const CVornoutputch& o);
    CVornoutputch& operator=(const CVornoutputch& o) { Assign(o); return *this; }

    void Assign(const CVornoutputch& o);
    void SetVirtual(uint8_t flag);
    void Save(wxOutputStream& os) const;
    bool Load(wxInputStream& is);
    void PackWords(uint32_t* words) const;  // kWords
    void UnpackWords(const uint32_t* words);
    void ApplyWrite(const VscpEvent* ev);
    bool MatchRegister(uint8_t* record) const;
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CVornoutputch);
};

// The preset table: factory entries first, then the user entries.
class CVornprst : public wxObject, public TPresetTable<32> {
public:
    static constexpr int kUserNameRecords = 16;    // the user-names dump, 256 bytes
    static constexpr int kFactoryNameRecords = 3;  // the factory-names dump, 48 bytes

    CVornprst();
    ~CVornprst() override;
    CVornprst(int32_t factory, int32_t user, int32_t current, const CSinglePrst* entries32);
    CVornprst(const CVornprst& o);
    CVornprst& operator=(const CVornprst& o) { Assign(o); return *this; }

    void Assign(const CVornprst& o) { AssignTable(o); }

    // `size` bytes of 16-byte name records; never writes past the table.
    void UnpackUserNames(const uint8_t* records, int size);
    void UnpackFactoryNames(const uint8_t* records, int size);
    // A recall record (page = code) for a location the table holds. A code outside
    // 0..0xFFFF matches nothing.
    bool MatchRecall(const uint8_t* record, int code) const;

    wxDECLARE_DYNAMIC_CLASS(CVornprst);
};
