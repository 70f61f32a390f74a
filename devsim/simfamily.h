// SPDX-License-Identifier: MIT
// What sets one device family apart in the simulator: the sizes of its dumps, its preset table,
// its boot-loader areas and reported release, what it mirrors beside a write, and the live data
// it streams. The model (simmodel.cpp) is the same for every family.
#pragma once
#include <cstdint>
#include <vector>
#include "devsim/simmodel.h"
#include "model/families/presets.h"

class CBaseData;
class CBaseName;
class CDeviceData;

struct SimTraits {
    const char* family;
    int nameRecords;          // 16-byte records of the names dump
    bool namesAfterFactory;   // the names dump starts behind the factory entries
    int factoryNameRecords;   // records of the factory-names dump; 0: the family has none
    int tableSize;            // locations a store or recall may name; 0: factory + user count
    ImageAreas areas;
    int release;              // firmware release reported (register 25); 0: the data's own
};

class SimFamily {
public:
    explicit SimFamily(const SimTraits& traits) : traits(traits) {}
    virtual ~SimFamily() = default;

    const SimTraits traits;

    // True when `data` is of this family.
    virtual bool Plays(const CDeviceData& data) const = 0;
    virtual const CSinglePrst* Entry(const CDeviceData& data, int n) const = 0;
    virtual CSinglePrst* Entry(CDeviceData& data, int n) const = 0;
    // The table's counts as the application reads them; 0 for data without a table.
    int FactoryCount(const CDeviceData& data) const;
    int UserCount(const CDeviceData& data) const;
    // The preset table back to the template's, location 0 current.
    virtual void ResetTable(CDeviceData& data, const CDeviceData& tmpl) const = 0;
    // Bookkeeping after location `n` was loaded: current location, name, type, not modified.
    virtual void Recalled(CDeviceData& data, int id, int n) const;
    // After a store into location `n`: the running preset carries the name just stored.
    virtual void Stored(CDeviceData& data, int n) const = 0;
    // What the device changes beside a register write that the data took (the 8-byte linked
    // record, `size` value bytes), and what it holds though the data ignores it.
    virtual void AfterWrite(CDeviceData& data, const uint8_t* linked, int size) const;
    // Written blocks the data has no unpack operation for (channel and scene names, scene
    // entries, gangings); false when the family has no use for the block. Here: the channel
    // names, for every family that has them.
    virtual bool WriteBlock(CDeviceData& data, int command, const Bytes& block) const;
    // The name of input (side 0) or output (side 1) `channel`; null when there is none.
    virtual CBaseName* ChannelName(CDeviceData& data, uint32_t side, uint32_t channel) const;
    // A one-byte register the device holds outside the data's register map; null for none.
    virtual const CBaseData* HeldOutsideMap(const CDeviceData& data, int page, int reg) const;
    // 32-bit words of live-data type `type` at `seconds`; empty when the family does not send it.
    virtual std::vector<uint32_t> LiveWords(const CDeviceData& data, int type, double seconds) const = 0;
};

// The family of `data`, or null.
const SimFamily* FamilyOf(const CDeviceData& data);

// The families, each defined in its own file.
const SimFamily& LoudspeakerFamily();
const SimFamily& ProcessorFamily();
const SimFamily& AmplifierFamily();

// A 5-bit meter reading that swings with time; `k` gives each meter its own phase.
uint32_t SimMeter(double seconds, int k);
// Six 5-bit meters from bit `first` on, phases k0 .. k0 + 5.
uint32_t SimMeters(double seconds, int k0, int count, int first = 0);
// The 32-bit little-endian word at `at` of a written block.
uint32_t SimLE32(const Bytes& b, size_t at);
// The selector of a stream that cycles through `n` parts, one part every live-data period.
int SimCycle(double seconds, int n);

// The parts every family with a preset table member `presets` shares.
template <class Data>
class TableFamily : public SimFamily {
public:
    using SimFamily::SimFamily;
    bool Plays(const CDeviceData& data) const override { return dynamic_cast<const Data*>(&data) != nullptr; }
    const CSinglePrst* Entry(const CDeviceData& data, int n) const override { return Of(data).presets.Entry(n); }
    CSinglePrst* Entry(CDeviceData& data, int n) const override { return Of(data).presets.Entry(n); }
    void Stored(CDeviceData& data, int n) const override { NameAsTable(Of(data), n); }

protected:
    static const Data& Of(const CDeviceData& data) { return static_cast<const Data&>(data); }
    static Data& Of(CDeviceData& data) { return static_cast<Data&>(data); }
    // For data with `inputs` and `outputs` channels that carry a `name`.
    static CBaseName* NameOfChannel(Data& d, uint32_t side, uint32_t channel) {
        if (side == 0 && channel < uint32_t(d.inputCount)) return &d.inputs[channel].name;
        if (side == 1 && channel < uint32_t(d.outputCount)) return &d.outputs[channel].name;
        return nullptr;
    }
    // The current preset name as the table holds location n, all twelve characters.
    static void NameAsTable(Data& d, int n) {
        if (const CSinglePrst* e = d.presets.Entry(n)) d.presetName.SetText(reinterpret_cast<const char*>(e->name));
    }
};
