// SPDX-License-Identifier: MIT
// Amplifiers: 17 preset locations named from the first, no utility, two channel pairs whose
// modes and gangs the device carries out itself; the template's release (10).
#include "devsim/simfamily.h"
#include "model/families/kabdata.h"

namespace {

constexpr SimTraits kTraits{"amplifier", CKabdspprst::kNameRecords, false, 0, CKabdspprst::kEntries,
                            ImageAreas{0x40000, 0x80000, 0x6000}, 0};

class Amplifiers : public TableFamily<CKabdspDeviceData> {
public:
    Amplifiers() : TableFamily(kTraits) {}

    void ResetTable(CDeviceData& data, const CDeviceData& tmpl) const override {
        CKabdspDeviceData& d = Of(data);
        d.presets.Assign(Of(tmpl).presets);
        d.config.SetValue(CKabdspconfig::kPresetLocation, 0);
        d.config.SetValue(CKabdspconfig::kPresetStatus, 0);
        NameAsTable(d, 0);
    }

    // Page 2 registers 14..19: mode, input gang, output gang of pair 1-2, then of pair 3-4.
    void AfterWrite(CDeviceData& data, const uint8_t* r, int) const override {
        CKabdspDeviceData& d = Of(data);
        const int high = r[1], low = r[2], reg = r[3];
        if (high == 0 && low == 1 && (reg == 41 || reg == 42)) d.PropagateTemperature();
        if (high != 0 || low != 2 || reg < 14 || reg > 19) return;
        const int pair = (reg - 14) / 3, which = (reg - 14) % 3, first = 2 * pair;
        if (first + 1 >= d.inputCount) return;
        if (which == 0) {
            // Stereo feeds each channel its own input, parallel and bridge both from one.
            const int mode = d.GetPairMode(pair);
            const int32_t sources[2][2] = {{0, 1}, {3, 4}}, shared[2] = {2, 5};
            d.inputs[first].routing.source.value = mode == 0 ? sources[pair][0] : shared[pair];
            d.inputs[first + 1].routing.source.value = mode == 0 ? sources[pair][1] : shared[pair];
            if (mode != CKabdspDeviceData::kBridge) return;
            d.SetPairGang(pair, 0, 1);
            d.SetPairGang(pair, 1, 1);
            d.CopyInputToPartner(first);
            d.CopyOutputToPartner(first);
        } else if (r[4] == 1) {
            if (which == 1) d.CopyInputToPartner(first);
            else d.CopyOutputToPartner(first);
        }
    }

    CBaseName* ChannelName(CDeviceData& data, uint32_t side, uint32_t channel) const override {
        return NameOfChannel(Of(data), side, channel);
    }

    // The pair registers travel as writes and in the preset dump, never through the map.
    const CBaseData* HeldOutsideMap(const CDeviceData& data, int page, int reg) const override {
        if (page != 2 || reg < 14 || reg >= 14 + CKabdspDeviceData::kPairParams) return nullptr;
        return &Of(data).pair[reg - 14];
    }

    std::vector<uint32_t> LiveWords(const CDeviceData& data, int type, double t) const override {
        const CKabdspDeviceData& d = Of(data);
        const bool four = d.GetType() != 70;
        switch (type) {
            case 50:
                return {SimMeters(t, 0, 6), SimMeters(t, 6, 2)};
            case 53: {
                // Outputs 1-2, then 3-4 in turn; a two-channel model only has the first pair.
                const int s = four ? SimCycle(t, 2) : 0;
                return {uint32_t(s) | SimMeters(t, 10 + 12 * s, 6, 2), SimMeters(t, 16 + 12 * s, 6)};
            }
            case 54: {
                const CKabdspconfig& c = d.config;
                return {(uint32_t(c.Value(CKabdspconfig::kSupply)) & 0xF) |
                        (uint32_t(c.Value(CKabdspconfig::kAmpTemperature)) & 0xF) << 4 |
                        (uint32_t(c.Value(CKabdspconfig::kOverload12)) & 1) << 8 |
                        (uint32_t(c.Value(CKabdspconfig::kOverload34)) & 1) << 9};
            }
            case 55:
                return {SimMeters(t, 40, 2) | (four ? SimMeters(t, 42, 2, 10) : 0) | SimMeters(t, 44, 2, 20),
                        four ? SimMeters(t, 46, 2) : 0};
            case 57: {
                // Per channel i: bits 2i, 2i + 1, 8 + 2i, 9 + 2i.
                uint32_t w = 0;
                for (int i = 0; i < d.outputCount; ++i)
                    for (int bit : {2 * i, 2 * i + 1, 8 + 2 * i, 9 + 2 * i}) w |= uint32_t(SimMeter(t, 90 + bit) > 24) << bit;
                return {w};
            }
            default:
                return {};
        }
    }
};

}  // namespace

const SimFamily& AmplifierFamily() {
    static const Amplifiers f;
    return f;
}
