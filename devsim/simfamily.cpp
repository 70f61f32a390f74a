// SPDX-License-Identifier: MIT
#include "devsim/simfamily.h"

#include <cmath>
#include "model/blocks/basename.h"
#include "model/families/devicedata.h"
#include "model/families/familyops.h"

namespace {
// Works out what the device families share: live-data numbers derived from the time alone, the
// defaults a family may override, and the lookup of the family for given data. The live-data
// helpers keep no state, so the same time gives the same words. By default ChannelName finds
// nothing, so WriteBlock refuses every name until a family overrides one of them.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLivePeriodSeconds = 0.2;
}  // namespace

uint32_t SimMeter(double seconds, int k) {
    // The sine moves v between 0 and 31, a full swing every 2.5 seconds, so the rounded value fits
    // in 5 bits.
    const double v = 15.5 + 15.5 * std::sin(2 * kPi * (0.4 * seconds + 0.137 * k));
    return uint32_t(std::lround(v)) & 0x1F;
}

uint32_t SimMeters(double seconds, int k0, int count, int first) {
    uint32_t w = 0;
    for (int i = 0; i < count; ++i) w |= SimMeter(seconds, k0 + i) << (first + 5 * i);
    return w;
}

int SimCycle(double seconds, int n) {
    // The small addend keeps period borders exact: 0.6 / 0.2 comes out just below 3 and would
    // otherwise floor to 2.
    return n > 0 ? int(std::llround(std::floor(seconds / kLivePeriodSeconds + 1e-6))) % n : 0;
}

uint32_t SimLE32(const Bytes& b, size_t at) {
    // The caller must have checked that at + 3 lies within b.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void SimFamily::Recalled(CDeviceData& data, int id, int n) const {
    data.RecallPresetLocally(id, n);
    data.SetPresetState(0);
}

void SimFamily::AfterWrite(CDeviceData&, const uint8_t*, int) const {}

bool SimFamily::WriteBlock(CDeviceData& data, int command, const Bytes& b) const {
    // Side (0 input, 1 output) and channel from 0, both 32-bit little-endian, then the name.
    if (command != kDumpWriteChannelName || b.size() < 8 + size_t(CBaseName::kChars)) return false;
    CBaseName* name = ChannelName(data, SimLE32(b, 0), SimLE32(b, 4));
    if (!name) return false;
    name->SetText(reinterpret_cast<const char*>(&b[8]));
    return true;
}

CBaseName* SimFamily::ChannelName(CDeviceData&, uint32_t, uint32_t) const { return nullptr; }

const CBaseData* SimFamily::HeldOutsideMap(const CDeviceData&, int, int) const { return nullptr; }

const SimFamily* FamilyOf(const CDeviceData& data) {
    for (const SimFamily* f : {&ProcessorFamily(), &AmplifierFamily(), &LoudspeakerFamily()})
        if (f->Plays(data)) return f;
    return nullptr;
}

int SimFamily::FactoryCount(const CDeviceData& data) const {
    int factory = 0, user = 0;
    zfamily::PresetCountsOf(data, factory, user);
    return factory;
}

int SimFamily::UserCount(const CDeviceData& data) const {
    int factory = 0, user = 0;
    zfamily::PresetCountsOf(data, factory, user);
    return user;
}
