#include "devsim/simmodel.h"

#include <cmath>
#include <cstring>
#include <map>
#include "maps/nodefactory_rows.h"
#include "model/devicetypes.h"
#include "model/nodefactory.h"
#include "model/presets.h"
#include "model/vorndata.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 5-bit meter reading that swings with time; `k` gives each meter its own phase.
uint32_t Meter(double seconds, int k) {
    const double v = 15.5 + 15.5 * std::sin(2 * kPi * (0.4 * seconds + 0.137 * k));
    return uint32_t(std::lround(v)) & 0x1F;
}

std::string TypeName(int type) {
    for (const DeviceTypeEntry& e : DeviceTypeDefaults)
        if (e.type == type && e.name) return e.name;
    return "type " + std::to_string(type);
}

// Loudspeakers: the application's own template of the type and its data class.
class LoudspeakerModel : public SimModel {
public:
    LoudspeakerModel(std::unique_ptr<CVornDeviceData> tmpl, int type, int nodeId)
        : m_template(std::move(tmpl)), m_data(*m_template), m_type(type), m_id(nodeId) {
        m_data.SetVirtual(false);
        m_data.SetType(type);
        m_data.SetId(nodeId);
    }

    int DeviceType() const override { return m_type; }
    std::string Describe() const override { return TypeName(m_type); }

    Bytes ReadBlock(int command) const override {
        switch (command) {
            case kDumpReadConfig: {
                Bytes b(CVornDeviceData::kConfigDataSize);
                m_data.PackConfig(b.data(), int(b.size()));
                return b;
            }
            case kDumpReadPreset: {
                Bytes b(CVornDeviceData::kPresetDataSize);
                m_data.PackPreset(b.data(), int(b.size()));
                return b;
            }
            case kDumpReadNames:
                return NameRecords(m_data.presets.GetFactoryPresetCount(), CVornprst::kUserNameRecords);
            case kDumpReadFactoryNames:
                return NameRecords(0, CVornprst::kFactoryNameRecords);
            default:
                return Bytes();
        }
    }

    bool WriteBlock(int command, const Bytes& block) override {
        switch (command) {
            case kDumpWriteConfig:
                if (block.size() < size_t(CVornDeviceData::kConfigDataSize)) return false;
                m_data.UnpackConfig(block.data(), int(block.size()));
                // The bus address and the model are the device's own, whatever the block says.
                m_data.SetType(m_type);
                m_data.SetId(m_id);
                return true;
            case kDumpWritePreset:
                if (block.size() < size_t(CVornDeviceData::kPresetDataSize)) return false;
                m_data.UnpackPreset(block.data(), int(block.size()));
                return true;
            case kDumpWriteName:
                if (block.size() < size_t(CBaseName::kChars)) return false;
                m_data.config.name.SetText(reinterpret_cast<const char*>(block.data()));
                return true;
            case kDumpWritePassword:
                if (block.size() < size_t(CBaseName::kChars)) return false;
                m_data.SetPasswordBytes(block.data());
                return true;
            default:
                return false;
        }
    }

    // The value is held as written: the application has already kept it to its limits, and
    // its limits differ between normal and advanced templates.
    Bytes WriteRegister(int page, int reg, const Bytes& value) override {
        if (value.empty() || value.size() > 4) return value;
        // Recall and store travel as dumps; a write there changes nothing.
        if ((page >> 8) == 0x25 || (page >> 8) == 0x26) return value;
        uint8_t linked[8] = {uint8_t(m_id), uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
        std::memcpy(linked + 4, value.data(), value.size());
        m_data.ApplyLinkedParameter(linked, m_id, nullptr);
        return value;
    }

    Bytes ChangeParameter(int page, int reg, uint32_t value) override {
        if ((page >> 8) == 0x25 || (page >> 8) == 0x26) return Bytes();
        for (int size : {1, 2, 4}) {
            // Only the parameter's width is wanted; the scratch record's clamping is not.
            uint8_t record[8] = {uint8_t(page >> 8), uint8_t(page), uint8_t(reg), uint8_t(size)};
            if (!m_data.MatchRegister(record, CVornDeviceData::kRecallPage)) continue;
            Bytes bytes(static_cast<size_t>(size), 0);
            for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t(value >> (8 * (size - 1 - i)));
            return WriteRegister(page, reg, bytes);
        }
        return Bytes();
    }

    bool Store(int location, const uint8_t* record12) override {
        if (!InTable(location) || !record12) return false;
        Bytes b(CVornDeviceData::kPresetDataSize);
        m_data.PackPreset(b.data(), int(b.size()));
        m_stored[location] = b;
        m_data.StorePresetLocally(m_id, location, record12);
        return true;
    }

    bool Recall(int location) override {
        if (!InTable(location)) return false;
        auto it = m_stored.find(location);
        if (it != m_stored.end()) {
            m_data.UnpackPreset(it->second.data(), int(it->second.size()));
        } else {
            // Never stored: the model's own preset under the table's name.
            Bytes b(CVornDeviceData::kPresetDataSize);
            m_template->PackPreset(b.data(), int(b.size()));
            m_data.UnpackPreset(b.data(), int(b.size()));
            m_data.presetName.SetText(reinterpret_cast<const char*>(m_data.presets.entries[location].name));
        }
        m_data.SetPresetState(0);
        m_data.presets.SetCurrentPresetIndex(location);
        m_data.config.SetValue(CVornconfig::kPresetLocation, location);
        m_data.config.SetValue(CVornconfig::kUserPreset, location >= m_data.presets.GetFactoryPresetCount() ? 1 : 0);
        return true;
    }

    void ResetPresetMemory() override {
        m_stored.clear();
        m_data.presets.Assign(m_template->presets);
        m_data.config.SetValue(CVornconfig::kPresetLocation, 0);
        m_data.config.SetValue(CVornconfig::kUserPreset, 0);
    }

    std::vector<uint32_t> LiveWords(int type, double t) const override {
        uint32_t w1 = 0, w2 = 0;
        switch (type) {
            case 50: {
                for (int k = 0; k < 6; ++k) w1 |= Meter(t, k) << (5 * k);
                w2 = Meter(t, 6) | Meter(t, 7) << 5;
                w2 |= (uint32_t(m_data.inputs[0].level.gain.value) & 0xFF) << 10;
                return {w1, w2};
            }
            case 53:
                for (int k = 0; k < 6; ++k) {
                    w1 |= Meter(t, 10 + k) << (5 * k);
                    w2 |= Meter(t, 20 + k) << (5 * k);
                }
                return {w1, w2};
            case 54: {
                const CVornconfig& c = m_data.config;
                const uint32_t w = (uint32_t(c.Value(CVornconfig::kSupply)) & 0xF) |
                                   (uint32_t(c.Value(CVornconfig::kAmpTemperature)) & 0xF) << 4 |
                                   (uint32_t(c.Value(CVornconfig::kOverload)) & 0x1) << 8 |
                                   (uint32_t(c.Value(CVornconfig::kAvgProtection)) & 0x3) << 9;
                return {w};
            }
            default:
                // Streams this family does not define carry plain meter readings.
                for (int k = 0; k < 6; ++k) w1 |= Meter(t, 30 + k) << (5 * k);
                return {w1, Meter(t, 40)};
        }
    }

    ImageAreas Areas() const override { return ImageAreas{0x40000, 0x80000, 0x6000}; }

private:
    bool InTable(int location) const {
        return location >= 0 &&
               location < m_data.presets.GetFactoryPresetCount() + m_data.presets.GetUserPresetCount() &&
               location < CVornprst::kEntries;
    }

    // 16-byte name records of `count` entries from `first`: name, protection | type << 4, 0, 0, 0.
    Bytes NameRecords(int first, int count) const {
        Bytes b(size_t(count) * 16, 0);
        for (int i = 0; i < count; ++i) {
            const CSinglePrst* e = m_data.presets.Entry(first + i);
            if (!e) continue;
            std::memcpy(&b[size_t(i) * 16], e->name, CSinglePrst::kChars);
            b[size_t(i) * 16 + 12] = uint8_t((e->protection & 0x0F) | (e->type & 0x0F) << 4);
        }
        return b;
    }

    std::unique_ptr<const CVornDeviceData> m_template;
    CVornDeviceData m_data;
    int m_type;
    int m_id;
    std::map<int, Bytes> m_stored;
};

}  // namespace

namespace {

// The device data a node of `type` gets in the application, built the same way.
std::unique_ptr<CVornDeviceData> NodeData(int type) {
    static const bool registered = (RegisterLoudspeakerNodeRows(), true);
    (void)registered;
    if (type < 0 || type > 511 || !NodeFactory::HasDataCreator(type)) return nullptr;
    std::unique_ptr<CDeviceData> data(NodeFactory::CreateData(type, false));
    auto* vorn = dynamic_cast<CVornDeviceData*>(data.get());
    if (!vorn) return nullptr;
    data.release();
    return std::unique_ptr<CVornDeviceData>(vorn);
}

}  // namespace

bool IsPlayableType(int type) { return NodeData(type) != nullptr; }

std::vector<int> PlayableTypes() {
    std::vector<int> types;
    for (int t = 0; t < 512; ++t)
        if (IsPlayableType(t)) types.push_back(t);
    return types;
}

std::unique_ptr<SimModel> CreateModel(int type, int nodeId) {
    std::unique_ptr<CVornDeviceData> data = NodeData(type);
    if (!data) return nullptr;
    return std::make_unique<LoudspeakerModel>(std::move(data), type, nodeId);
}
