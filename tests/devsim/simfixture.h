// Requests as the application's controllers build them, a recording model, and helpers to
// read what a simulated device put in its outbox.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <vector>
#include "devsim/simdevice.h"

inline const SimClock::time_point kT0 = SimClock::time_point{} + std::chrono::hours(1);

inline SimClock::time_point At(int ms) { return kT0 + std::chrono::milliseconds(ms); }

inline SimEvent Request(uint16_t type, Bytes data, std::map<int, uint8_t> guid = {}) {
    SimEvent e;
    e.vscpClass = 0;
    e.vscpType = type;
    e.data = std::move(data);
    for (auto& g : guid) e.guid[g.first] = g.second;
    return e;
}

struct Sent {
    SimClock::time_point due;
    SimEvent ev;
};

inline std::vector<Sent> Drain(Outbox& out) {
    std::vector<Sent> v;
    for (auto& e : out) v.push_back(Sent{e.first, e.second});
    out.clear();
    return v;
}

// CRC-16/CCITT-FALSE bit by bit, independent of the table the device uses.
inline uint16_t CrcBitwise(const uint8_t* p, size_t n) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint16_t(p[i] << 8);
        for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// A model whose blocks the test sets, recording what it is given.
class FakeModel : public SimModel {
public:
    explicit FakeModel(int type = 3) : type(type) {}
    int DeviceType() const override { return type; }
    std::string Describe() const override { return "fake"; }
    Bytes ReadBlock(int command) const override {
        auto it = blocks.find(command);
        return it == blocks.end() ? Bytes() : it->second;
    }
    bool WriteBlock(int command, const Bytes& block) override {
        written[command] = block;
        return true;
    }
    Bytes WriteRegister(int page, int reg, const Bytes& value) override {
        registers[page * 256 + reg] = value;
        return value;
    }
    Bytes ChangeParameter(int page, int reg, uint32_t value) override {
        if (page != 0x0100) return Bytes();
        Bytes b{uint8_t(value >> 8), uint8_t(value)};
        registers[page * 256 + reg] = b;
        return b;
    }
    bool Store(int location, const uint8_t* record12) override {
        if (location >= 19) return false;
        stored[location] = Bytes(record12, record12 + 12);
        return true;
    }
    bool Recall(int location) override {
        if (location >= 19) return false;
        recalled.push_back(location);
        return true;
    }
    void ResetPresetMemory() override { ++resets; }
    std::vector<uint32_t> LiveWords(int t, double seconds) const override {
        return {uint32_t(t), uint32_t(std::lround(seconds * 1000))};
    }
    ImageAreas Areas() const override { return ImageAreas{0x40000, 0x80000, 0x6000}; }

    int type;
    std::map<int, Bytes> blocks;
    std::map<int, Bytes> written;
    std::map<int, Bytes> registers;
    std::map<int, Bytes> stored;
    std::vector<int> recalled;
    int resets = 0;
};
