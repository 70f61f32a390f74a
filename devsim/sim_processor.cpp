// SPDX-License-Identifier: MIT
// Processors: 80 preset locations named in one dump, the utility block, three ganging blocks,
// the scheduled scenes; release 13, the lowest the application accepts.
#include <ctime>
#include "devsim/simfamily.h"
#include "model/families/tqdata.h"

namespace {

constexpr SimTraits kTraits{"processor", CTqprst::kNameRecords, true, 0, CTqprst::kEntries,
                            ImageAreas{0x80000, 0x80000, 0x8000}, 13};

class Processors : public TableFamily<CTqDeviceData> {
public:
    Processors() : TableFamily(kTraits) {}

    void ResetTable(CDeviceData& data, const CDeviceData& tmpl) const override {
        CTqDeviceData& d = Of(data);
        d.presets.Assign(Of(tmpl).presets);
        d.config.SetValue(CTqconfig::kPresetLocation, 0);
        d.config.SetValue(CTqconfig::kRegister47, 0);
        NameAsTable(d, 0);
    }

    void AfterWrite(CDeviceData& data, const uint8_t* r, int size) const override {
        CTqDeviceData& d = Of(data);
        const int high = r[1], low = r[2], reg = r[3];
        if (high == 0 && low == 1 && (reg == 32 || reg == 41 || reg == 42)) d.PropagateTemperature();
        // The graphic equaliser of an input (page k = 10): the flat command sets every band to
        // 0 dB and the type is every band's type, without further writes.
        const int in = high - 1;
        if (in >= 0 && in < d.inputCount && low == 10) {
            CGeq28& geq = d.inputs[in].geq;
            if (reg == 2)
                for (CGeqln& b : geq.bands) b.gain.value = 76;
            if (reg == 0)
                for (CGeqln& b : geq.bands) b.type.value = geq.type.value;
        }
        // The analyser's registers (page 0xFA0C): the data leaves them to the device.
        if (high == 0xFA && low == 0x0C && reg <= 2) {
            int32_t v = 0;
            for (int i = 0; i < size; ++i) v = v << 8 | r[4 + i];
            CBaseData* params[3] = {&d.utility.rta.param0, &d.utility.rta.micGain, &d.utility.rta.param2};
            params[reg]->value = v;
        }
        // The data leaves output routing to the model; the device takes it (one byte at
        // register 0 of page k = 1, where the name words are four bytes wide).
        const int out = high - 0x11;
        if (out >= 0 && out < d.outputCount && low == 1 && reg == 0 && size == 1)
            d.outputs[out].routing.source.value = r[4];
    }

    bool WriteBlock(CDeviceData& data, int command, const Bytes& b) const override {
        CTqDeviceData& d = Of(data);
        switch (command) {
            case kDumpWriteSceneName:
                if (b.size() < 3 + size_t(CBaseName::kChars) || b[2] >= CAse::kScenes) return false;
                d.utility.schedule.scenes[b[2]].name.SetText(reinterpret_cast<const char*>(&b[3]));
                return true;
            case kDumpWriteSceneEntry: {
                // Scene, entry, then the entry's two words cut at bits 3, 8, 14, 22 and 30.
                if (b.size() < 9 || b[0] >= CAse::kScenes || b[1] >= CScene::kEntries) return false;
                const uint32_t w[CSingleScene::kWords] = {
                    uint32_t(b[2] & 0x07) | uint32_t(b[3] & 0x1F) << 3 | uint32_t(b[4] & 0x3F) << 8 |
                        uint32_t(b[5]) << 14 | uint32_t(b[6]) << 22,
                    uint32_t(b[7]) | uint32_t(b[8] & 0x03) << 8};
                d.utility.schedule.scenes[b[0]].entries[b[1]].UnpackWords(w);
                return true;
            }
            case kDumpWriteGanging: {
                if (b.size() < size_t(CGanging::kDumpSize)) return false;
                // The carried word tells the blocks apart: 0 the inputs', any other the outputs'.
                const bool inputs = SimLE32(b, 0) == 0;
                CGanging& gang = inputs ? d.inputGanging : d.outputGanging;
                gang.UnpackWords(b.data());
                if (inputs) d.ApplyInputGanging();
                else d.ApplyOutputGanging();
                return true;
            }
            default:
                return SimFamily::WriteBlock(data, command, b);
        }
    }

    CBaseName* ChannelName(CDeviceData& data, uint32_t side, uint32_t channel) const override {
        return NameOfChannel(Of(data), side, channel);
    }

    std::vector<uint32_t> LiveWords(const CDeviceData& data, int type, double t) const override {
        const CTqDeviceData& d = Of(data);
        switch (type) {
            case 50:
                return {SimMeters(t, 0, 4)};
            case 53:
                return {SimMeters(t, 10, 6), SimMeters(t, 20, 6)};
            case 55:
                return {SimMeters(t, 30, d.outputCount), SimMeters(t, 40, d.outputCount)};
            case 56: {
                // Lines 0-11, 12-23, then 24-30 (seven values) in turn.
                const int s = SimCycle(t, 3);
                const int k = 50 + 12 * s;
                return {uint32_t(s) | SimMeters(t, k, 6, 2), SimMeters(t, k + 6, s == 2 ? 1 : 6)};
            }
            case 57: {
                uint32_t w = 0;
                for (int f = 0; f < 16; ++f) w |= uint32_t(SimMeter(t, 90 + f) > 24) << f;
                return {w};
            }
            case 58: {
                // The device clock: the host's local time.
                const std::time_t now = std::time(nullptr);
                std::tm tm{};
                localtime_r(&now, &tm);
                return {uint32_t(tm.tm_hour) | uint32_t(tm.tm_min) << 5 | uint32_t(tm.tm_mday) << 11 |
                        uint32_t(tm.tm_mon) << 17 | (uint32_t(tm.tm_year) & 0xFF) << 21};
            }
            default:
                return {};
        }
    }
};

}  // namespace

const SimFamily& ProcessorFamily() {
    static const Processors f;
    return f;
}
