// SPDX-License-Identifier: MIT
#include "devsim/simmodel.h"

#include <cstdio>
#include <cstring>
#include <map>
#include "devsim/simfamily.h"
#include "maps/nodefactory_rows.h"
#include "model/blocks/basedata.h"
#include "model/blocks/matchedparam.h"
#include "model/families/devicedata.h"
#include "model/families/presets.h"
#include "model/node/devicetypes.h"
#include "model/node/nodefactory.h"

namespace {

// Plays the inside of one simulated device: it answers dumps, takes register writes, keeps stored
// presets and supplies live data. CreateModel picks a bare model for two types and otherwise
// builds the device data twice, one copy running and one kept as the template. What differs
// between families goes through the SimFamily found for the data. A configuration is unpacked only
// through TakeConfig, which keeps the device's own address, type and release. Stored presets live
// as packed bytes beside the preset table, and Recall unpacks them into the running data.
constexpr int kRecallPage = 0x2500;
constexpr int kReleaseByte = 25;  // of the configuration dump, in every family

std::string TypeName(int type) {
    for (const DeviceTypeEntry& e : DeviceTypeDefaults)
        if (e.type == type && e.name) return e.name;
    return "type " + std::to_string(type);
}

// Dropping the low byte takes in pages 0x2500 to 0x26FF.
bool IsPresetPage(int page) { return (page >> 8) == 0x25 || (page >> 8) == 0x26; }

// One device of any family: its device data as a node of its type holds it, the template it was
// copied from, and the family's traits for what the data alone does not say.
class DeviceModel : public SimModel {
public:
    DeviceModel(const SimFamily& family, std::unique_ptr<CDeviceData> tmpl, std::unique_ptr<CDeviceData> data,
                int type, int nodeId)
        : m_family(family), m_template(std::move(tmpl)), m_data(std::move(data)), m_type(type), m_id(nodeId) {
        m_data->SetVirtual(false);
        m_data->SetType(type);
        m_data->SetId(nodeId);
        const Bytes cfg = Config();
        // Must be settled before TakeConfig, which stamps m_release into the configuration; the
        // other way round the data's own release would be overwritten with 0.
        m_release = m_family.traits.release ? m_family.traits.release : (cfg.size() > kReleaseByte ? cfg[kReleaseByte] : 0);
        TakeConfig(cfg);
        // A unit starts as after a memory reset: location 0 current, named as its table names it.
        m_family.ResetTable(*m_data, *m_template);
    }

    int DeviceType() const override { return m_type; }
    std::string Describe() const override { return TypeName(m_type); }

    Bytes ReadBlock(int command) const override {
        switch (command) {
            case kDumpReadConfig:
                return Config();
            case kDumpReadPreset: {
                Bytes b(size_t(m_data->GetPresetDataSize()));
                m_data->PackPreset(b.data(), int(b.size()));
                return b;
            }
            case kDumpReadNames: {
                const SimTraits& t = m_family.traits;
                // With namesAfterFactory set and 10 factory presets, the first record of the dump
                // is location 10.
                return NameRecords(t.namesAfterFactory ? m_family.FactoryCount(*m_data) : 0, t.nameRecords);
            }
            case kDumpReadFactoryNames:
                return NameRecords(0, m_family.traits.factoryNameRecords);
            case kDumpReadUtility: {
                Bytes b(size_t(m_data->GetUtilityDataSize()));
                m_data->PackUtility(b.data(), int(b.size()));
                return b;
            }
            default:
                return Bytes();
        }
    }

    bool WriteBlock(int command, const Bytes& block) override {
        switch (command) {
            case kDumpWriteConfig:
                if (block.size() < size_t(m_data->GetConfigDataSize())) return false;
                TakeConfig(block);
                return true;
            case kDumpWritePreset:
                if (block.size() < size_t(m_data->GetPresetDataSize())) return false;
                m_data->UnpackPreset(block.data(), int(block.size()));
                return true;
            case kDumpWriteName: {
                if (block.size() < size_t(CBaseName::kChars)) return false;
                // The name is the front of the configuration dump, so a rename is a configuration
                // write that leaves the remaining bytes as they are.
                Bytes cfg = Config();
                std::memcpy(cfg.data(), block.data(), CBaseName::kChars);
                TakeConfig(cfg);
                return true;
            }
            case kDumpWritePassword:
                if (block.size() < size_t(CBaseName::kChars)) return false;
                m_data->SetPasswordBytes(block.data());
                return true;
            case kDumpWriteUtility:
                // The test for 0 is needed because the length check alone would let a block of any
                // length through when the data has no utility part.
                if (m_data->GetUtilityDataSize() == 0 || block.size() < size_t(m_data->GetUtilityDataSize()))
                    return false;
                m_data->UnpackUtility(block.data(), int(block.size()));
                return true;
            default:
                return m_family.WriteBlock(*m_data, command, block);
        }
    }

    // The value is held as written: the application has already kept it to its limits, and
    // its limits differ between normal and advanced templates.
    Bytes WriteRegister(int page, int reg, const Bytes& value) override {
        if (value.empty() || value.size() > 4) return value;
        // Recall and store travel as dumps; a write there changes nothing.
        if (IsPresetPage(page)) return value;
        // Node id, page high byte, page low byte, register, then the value from byte 4 on. Page
        // 0x0102, register 5, value 7 gives id, 1, 2, 5, 7, 0, 0, 0. The size check above keeps
        // the copy within the last four bytes.
        uint8_t linked[8] = {uint8_t(m_id), uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
        std::memcpy(linked + 4, value.data(), value.size());
        m_data->ApplyLinkedParameter(linked, m_id, nullptr);
        m_family.AfterWrite(*m_data, linked, int(value.size()));
        return value;
    }

    Bytes ChangeParameter(int page, int reg, uint32_t value) override {
        int size = 0;
        if (!Parameter(page, reg, size)) return Bytes();
        // The value is cut to the parameter's width: 0x1234 for a one-byte parameter is written as
        // 0x34.
        return WriteRegister(page, reg, ValueBytes(value, size));
    }

    bool ReadRegister(int page, int reg, Bytes& held) const override {
        int size = 0;
        const CBaseData* p = Parameter(page, reg, size);
        if (!p) return false;
        held = ValueBytes(uint32_t(p->value), size);
        return true;
    }

    std::string DeviceName() const override { return std::string(m_data->GetDeviceName().utf8_str()); }
    int Group() const override { return m_data->GetGroup(); }

    bool Store(int location, const uint8_t* record12) override {
        if (!InTable(location) || !record12) return false;
        Bytes b(size_t(m_data->GetPresetDataSize()));
        // Packed before the local store and the renaming below, so the snapshot is the running
        // preset as it stood when the store was asked for.
        m_data->PackPreset(b.data(), int(b.size()));
        m_stored[location] = b;
        m_data->StorePresetLocally(m_id, location, record12);
        // The device keeps the stored name and kind in any location, factory ones included;
        // the application's own mirror of a store cannot know them and keeps its rules.
        if (CSinglePrst* e = m_family.Entry(*m_data, location)) {
            // Has to come after StorePresetLocally, whose own naming it replaces, and before
            // Stored, which in the table families copies the running name from this entry.
            e->SetNameBytes(record12);
            e->type = m_data->GetPresetType();
            // The mirror keeps a factory location's name for the running preset too.
            m_family.Stored(*m_data, location);
        }
        return true;
    }

    bool Recall(int location) override {
        if (!InTable(location)) return false;
        // A location can be in the table without a snapshot here, so a missing one is no failure.
        auto it = m_stored.find(location);
        Bytes b;
        if (it != m_stored.end()) {
            b = it->second;
        } else {
            // Never stored: the model's own preset under the table's name.
            b.resize(size_t(m_template->GetPresetDataSize()));
            m_template->PackPreset(b.data(), int(b.size()));
        }
        m_data->UnpackPreset(b.data(), int(b.size()));
        // Comes after the unpacking, so that the location and the "not modified" state describe
        // the preset just loaded.
        m_family.Recalled(*m_data, m_id, location);
        return true;
    }

    void ResetPresetMemory() override {
        // Without the snapshots, Recall falls back to the template's preset for every location.
        m_stored.clear();
        m_family.ResetTable(*m_data, *m_template);
    }

    std::string PresetTable() const override {
        std::string out;
        const int count = m_family.FactoryCount(*m_data) + m_family.UserCount(*m_data);
        for (int n = 0; n < count; ++n) {
            const CSinglePrst* e = m_family.Entry(*m_data, n);
            // The listing ends at the first location without an entry, even if the counts promise
            // more.
            if (!e) break;
            char line[64];
            // The precision of 12 stops the read at the name's end, as the characters need not be
            // followed by a zero.
            std::snprintf(line, sizeof line, "%d \"%.12s\" %d %d\n", n, reinterpret_cast<const char*>(e->name),
                          int(e->protection), int(e->type));
            out += line;
        }
        return out;
    }

    std::vector<uint32_t> LiveWords(int type, double t) const override { return m_family.LiveWords(*m_data, type, t); }

    ImageAreas Areas() const override { return m_family.traits.areas; }

    int Release() const override { return m_release; }
    void SetRelease(int release) override {
        m_release = release & 0xFF;
        // Packs and unpacks the running configuration once, so that the next configuration dump
        // already reports the new release.
        TakeConfig(Config());
    }

private:
    static Bytes ValueBytes(uint32_t value, int size) {
        Bytes bytes(static_cast<size_t>(size), 0);
        // Most significant byte first: 0x1234 in two bytes becomes 12 34. The words of written
        // blocks read by SimLE32 run the other way.
        for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t(value >> (8 * (size - 1 - i)));
        return bytes;
    }

    // The parameter at an address and its width in bytes; null when none lives there.
    const CBaseData* Parameter(int page, int reg, int& size) const {
        // Leaves size as the caller set it, so callers must test the pointer first.
        if (IsPresetPage(page)) return nullptr;
        // Narrowest width first, and the first match wins: a parameter that matches only at width
        // 2 fails one pass and returns with size 2. Record and match are built anew for each try,
        // so nothing from a failed one carries over.
        for (int width : {1, 2, 4}) {
            // The scratch record's clamping is not wanted, only the match.
            uint8_t record[8] = {uint8_t(page >> 8), uint8_t(page), uint8_t(reg), uint8_t(width)};
            MatchedParameter matched;
            if (!m_data->MatchRegister(record, kRecallPage) || !matched.Found()) continue;
            size = width;
            return matched.Found();
        }
        // Registers outside the map are one byte wide; size becomes 1 even when the family holds
        // nothing there either.
        size = 1;
        return m_family.HeldOutsideMap(*m_data, page, reg);
    }

    Bytes Config() const {
        Bytes b(size_t(m_data->GetConfigDataSize()));
        m_data->PackConfig(b.data(), int(b.size()));
        return b;
    }

    // The bus address, the model and the firmware release are the device's own, whatever a
    // written configuration says.
    void TakeConfig(Bytes cfg) {
        // A configuration of 25 bytes or fewer has no release byte and is passed on unchanged.
        if (cfg.size() > kReleaseByte) cfg[kReleaseByte] = uint8_t(m_release);
        m_data->UnpackConfig(cfg.data(), int(cfg.size()));
        // Type and address are set again after the unpacking, because the configuration may have
        // brought in others.
        m_data->SetType(m_type);
        m_data->SetId(m_id);
    }

    bool InTable(int location) const {
        // A fixed tableSize wins over the counts. With tableSize 0, 10 factory and 30 user
        // presets, locations 0 to 39 pass, provided the table has an entry there.
        const int size = m_family.traits.tableSize
                             ? m_family.traits.tableSize
                             : m_family.FactoryCount(*m_data) + m_family.UserCount(*m_data);
        return location >= 0 && location < size && m_family.Entry(*m_data, location);
    }

    // 16-byte name records of `count` entries from `first`: name, protection | type << 4, 0, 0, 0.
    Bytes NameRecords(int first, int count) const {
        Bytes b(size_t(count) * kPresetNameRecordSize, 0);
        for (int i = 0; i < count; ++i) {
            const CSinglePrst* e = m_family.Entry(*m_data, first + i);
            // A location without an entry keeps its record of zeros, so later records stay at
            // their places and the dump keeps its length.
            if (!e) continue;
            std::memcpy(&b[size_t(i) * kPresetNameRecordSize], e->name, CSinglePrst::kChars);
            // Protection sits in the low four bits and type in the high four: protection 1 and
            // type 2 give 0x21.
            b[size_t(i) * kPresetNameRecordSize + 12] = uint8_t((e->protection & 0x0F) | (e->type & 0x0F) << 4);
        }
        return b;
    }

    // Held by reference, so the family must outlive the model.
    const SimFamily& m_family;
    // Const because memory resets and recalls of locations never stored both start from it; a
    // change here would show up in each of them.
    std::unique_ptr<const CDeviceData> m_template;
    std::unique_ptr<CDeviceData> m_data;
    int m_type;
    int m_id;
    int m_release = 0;
    // Location to packed preset, filled by Store alone; no entry means nothing was stored there
    // since the last memory reset.
    std::map<int, Bytes> m_stored;
};

// Types 43 and 56: on the bus with heartbeats and page-0 registers, nothing else.
class BareModel : public SimModel {
public:
    explicit BareModel(int type) : m_type(type) {}
    int DeviceType() const override { return m_type; }
    std::string Describe() const override { return TypeName(m_type); }
    // Empty is also what DeviceModel answers to a read command it does not know.
    Bytes ReadBlock(int) const override { return Bytes(); }
    bool WriteBlock(int, const Bytes&) override { return false; }
    Bytes WriteRegister(int, int, const Bytes&) override { return Bytes(); }
    Bytes ChangeParameter(int, int, uint32_t) override { return Bytes(); }
    bool Store(int, const uint8_t*) override { return false; }
    bool Recall(int) override { return false; }
    void ResetPresetMemory() override {}
    std::vector<uint32_t> LiveWords(int, double) const override { return {}; }
    ImageAreas Areas() const override { return ImageAreas{}; }

private:
    int m_type;
};

// Asked before PlayedData by both callers, so these types get by without device data or a family.
bool IsBareType(int type) { return type == 43 || type == 56; }

}  // namespace

std::unique_ptr<CDeviceData> PlayedData(int type) {
    // Every family with templates, the processors and amplifiers included.
    static const bool registered = (RegisterLoudspeakerNodeRows(), true);
    (void)registered;
    if (type < 0 || type > 511 || !NodeFactory::HasDataCreator(type)) return nullptr;
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(type, false));
    // Data that no family plays is dropped here, so a non-null result has a family. Each call
    // builds a new object that the caller owns.
    if (!data || !FamilyOf(*data)) return nullptr;
    return data;
}

// Builds the device data just to see whether it can be had, then drops it; PlayableTypes does so
// for each type that has a creator.
bool IsPlayableType(int type) { return IsBareType(type) || PlayedData(type) != nullptr; }

std::vector<int> PlayableTypes() {
    std::vector<int> types;
    for (int t = 0; t < 512; ++t)
        if (IsPlayableType(t)) types.push_back(t);
    return types;
}

std::unique_ptr<SimModel> CreateModel(int type, int nodeId) {
    if (IsBareType(type)) return std::make_unique<BareModel>(type);
    std::unique_ptr<CDeviceData> tmpl = PlayedData(type);
    if (!tmpl) return nullptr;
    // A second object rather than a shared one, since the running data changes with each write
    // while the template must not.
    std::unique_ptr<CDeviceData> data = PlayedData(type);
    // The dereference relies on the second PlayedData succeeding like the first, and on its
    // promise that the data has a family.
    const SimFamily& family = *FamilyOf(*data);
    return std::make_unique<DeviceModel>(family, std::move(tmpl), std::move(data), type, nodeId);
}
