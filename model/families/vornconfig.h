// SPDX-License-Identifier: MIT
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
#include "model/blocks/partblock.h"
#include "model/blocks/simpleblocks.h"
#include "model/families/presets.h"
#include "model/vscpevent.h"

class wxTextOutputStream;

class CVornconfig : public wxObject, public TConfigBlock<CVornconfig, 23> {
public:
    // Indices of the parameters the device data read or write by meaning.
    enum Index {
        kType = 0, kRelease = 1, kGroup = 2, kZone = 3, kLock = 4, kAccess = 5,
        kAvgProtection = 10, kAmpTemperature = 11, kOverload = 12, kSupply = 13,
        kTemperature = 16, kTemperatureUnit = 17, kPresetLocation = 20, kUserPreset = 21, kId = 22
    };
    // Page-1 register of each parameter, in index order.
    static const uint8_t kRegisters[kParams];
    // The file form carries the head and parameters 0 and 6..19 only; linked devices share
    // lock, access level and registers 30..44.
    static const zconfig::Layout kLayout;

    CVornconfig();
    ~CVornconfig() override;
    using TConfigBlock::TConfigBlock;
    CVornconfig(const CVornconfig& o);
    CVornconfig& operator=(const CVornconfig& o) { Assign(o); return *this; }

    // Supply, amplifier temperature, overload and average power protection.
    void ApplyStatusWord(uint32_t word);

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
class CVorninputch : public wxObject, public TChannelBlock<CVorninputch> {
public:
    static constexpr int kWords = 41;  // 164 bytes of the preset dump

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

    // The gain is the installation's, not the preset's: only level, mute and polarity are
    // taken from the file's level block.
    bool Load(wxInputStream& is);
    // A loudspeaker channel has no gang or pair partner.
    void CopyValues(const CVorninputch&) = delete;
    // The channel's own form: comments and the DSP forms of level and compressor.
    void WriteCSource(wxTextOutputStream& ts) const;

    wxDECLARE_DYNAMIC_CLASS(CVorninputch);
};
ZPARTS_EXTERN_CHANNEL(CVorninputch);

// One output channel m = 1, 2. Blocks on pages 0x1000 + 0x100 m + k.
class CVornoutputch : public wxObject, public TChannelBlock<CVornoutputch> {
public:
    static constexpr int kWords = 26;  // 104 bytes of the preset dump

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
                  const CXover* xover, const CStaticEq* staticEq, const CLevel* level, const CVum* meter,
                  const CComp* comp);
    CVornoutputch(const CVornoutputch& o);
    CVornoutputch& operator=(const CVornoutputch& o) { Assign(o); return *this; }

    // The channel's own form: comments, the cells one by one, the DSP forms of level and
    // compressor.
    void WriteCSource(wxTextOutputStream& ts) const;
    void CopyValues(const CVornoutputch&) = delete;

    wxDECLARE_DYNAMIC_CLASS(CVornoutputch);
};
ZPARTS_EXTERN_CHANNEL(CVornoutputch);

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
