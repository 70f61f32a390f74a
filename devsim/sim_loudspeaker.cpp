// SPDX-License-Identifier: MIT
// Loudspeakers: the application's own templates, a factory-names dump, no utility.
#include "devsim/simfamily.h"
#include "model/families/vorndata.h"

namespace {

// Simulates the loudspeaker family: recall and reset update the preset location, user flag and
// current name together, a register write can trigger a follow-up, and live streams are packed
// into 32-bit words. The family object holds no device state; each method works on the device data
// passed in.
constexpr SimTraits kTraits{"loudspeaker", CVornprst::kUserNameRecords, true, CVornprst::kFactoryNameRecords, 0,
                            ImageAreas{0x40000, 0x80000, 0x6000}, 0};

class Loudspeakers : public TableFamily<CVornDeviceData> {
public:
    Loudspeakers() : TableFamily(kTraits) {}

    void ResetTable(CDeviceData& data, const CDeviceData& tmpl) const override {
        CVornDeviceData& d = Of(data);
        d.presets.Assign(Of(tmpl).presets);
        d.config.SetValue(CVornconfig::kPresetLocation, 0);
        // Zero is what Recalled stores for a location below the factory count.
        d.config.SetValue(CVornconfig::kUserPreset, 0);
        NameAsTable(d, 0);
    }

    // The data's own local recall takes user entries only; the device loads any location.
    void Recalled(CDeviceData& data, int, int n) const override {
        CVornDeviceData& d = Of(data);
        NameAsTable(d, n);
        d.SetPresetState(0);
        d.presets.SetCurrentPresetIndex(n);
        d.config.SetValue(CVornconfig::kPresetLocation, n);
        // Factory entries come first: with 10 of them, location 9 stores 0 and location 10 stores
        // 1.
        d.config.SetValue(CVornconfig::kUserPreset, n >= d.presets.GetFactoryPresetCount() ? 1 : 0);
    }

    void AfterWrite(CDeviceData& data, const uint8_t* r, int) const override {
        // The bytes r[1] to r[3] are high page, low page and register, so only page 1, registers
        // 41 and 42, gets past this test.
        if (r[1] == 0 && r[2] == 1 && (r[3] == 41 || r[3] == 42)) Of(data).PropagateTemperature();
    }

    std::vector<uint32_t> LiveWords(const CDeviceData& data, int type, double t) const override {
        const CVornDeviceData& d = Of(data);
        switch (type) {
            case 50:
                return {SimMeters(t, 0, 6),
                        SimMeters(t, 6, 2) | (uint32_t(d.inputs[0].level.gain.value) & 0xFF) << 10};
            case 53:
                return {SimMeters(t, 10, 6), SimMeters(t, 20, 6)};
            case 54: {
                const CVornconfig& c = d.config;
                // Supply 2, temperature 3, overload 1 and protection 2 pack to 2 + 48 + 256 + 1024
                // = 1330. The masks keep an oversized value out of its neighbour's bits.
                return {(uint32_t(c.Value(CVornconfig::kSupply)) & 0xF) |
                        (uint32_t(c.Value(CVornconfig::kAmpTemperature)) & 0xF) << 4 |
                        (uint32_t(c.Value(CVornconfig::kOverload)) & 0x1) << 8 |
                        (uint32_t(c.Value(CVornconfig::kAvgProtection)) & 0x3) << 9};
            }
            default:
                // Streams this family does not define carry plain meter readings.
                return {SimMeters(t, 30, 6), SimMeter(t, 40)};
        }
    }
};

}  // namespace

const SimFamily& LoudspeakerFamily() {
    // Built on the first call and shared by every later caller.
    static const Loudspeakers f;
    return f;
}
