// SPDX-License-Identifier: MIT
// Requests as the application's controllers build them, a recording model, and helpers to
// read what a simulated device put in its outbox.
#pragma once
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <vector>
#include "devsim/simdevice.h"
#include "devsim/simmodel.h"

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

// A device of `type` played at node `id`, and its requests as the application's controllers
// frame them.
struct Played {
    int id;
    SimDevice device;
    Outbox out;
    explicit Played(int type = 0, int id = 5) : id(id), device(id, 1, CreateModel(type, id)) {
        device.Start(kT0, std::chrono::milliseconds(0));
    }
    std::vector<Sent> Send(const SimEvent& e) {
        device.Handle(e, kT0, out);
        return Drain(out);
    }
    // The block of a dump read, cut to `size`.
    Bytes Read(int command, int size) {
        Bytes block;
        for (auto& s : Send(Request(39, {uint8_t(id), uint8_t(command), 0, uint8_t(size >> 8), uint8_t(size)})))
            block.insert(block.end(), s.ev.data.begin() + 3, s.ev.data.end());
        if (block.size() > size_t(size)) block.resize(size_t(size));
        return block;
    }
    // The echo of a register write (data from the node id on); empty when none came.
    Bytes Echo(Bytes write) {
        auto s = Send(Request(38, std::move(write)));
        return s.size() == 1 ? s[0].ev.data : Bytes();
    }
    // A block write in three-byte frames, each echoed or not as the device chooses.
    void WriteBlock(int command, const Bytes& block) {
        const int frames = int(block.size() + 2) / 3;
        const bool wide = command == 40 || command == 46;
        for (int f = 0; f < frames; ++f) {
            Bytes d{uint8_t(id), uint8_t(command), 0, uint8_t(wide ? f >> 8 : 0), uint8_t(f), 0, 0, 0};
            for (int i = 0; i < 3 && size_t(f * 3 + i) < block.size(); ++i) d[size_t(5 + i)] = block[size_t(f * 3 + i)];
            Send(Request(40, d, {{3, uint8_t(frames >> 8)}, {4, uint8_t(frames)}}));
        }
    }
    void Store(int location, const char* name12) {
        const uint8_t* r = reinterpret_cast<const uint8_t*>(name12);
        const uint8_t n = uint8_t(id);
        const Bytes frames[5] = {
            {n, 38, 0, 0, 0, uint8_t(location >> 8), uint8_t(location), r[3]}, {n, 38, 0, 0, 1, r[2], r[1], r[0]},
            {n, 38, 0, 0, 2, r[7], r[6], r[5]}, {n, 38, 0, 0, 3, r[4], r[11], r[10]}, {n, 38, 0, 0, 4, r[9], r[8]},
        };
        for (const Bytes& f : frames) Send(Request(40, f));
    }
    // A preset recall (command 37) of `size` bytes; empty when unanswered.
    Bytes Recall(int location, int size) {
        Bytes block;
        for (auto& f : Send(Request(39, {uint8_t(id), 37, 0, uint8_t(location >> 8), uint8_t(location)},
                                    {{3, uint8_t(size >> 8)}, {4, uint8_t(size)}})))
            block.insert(block.end(), f.ev.data.begin() + 3, f.ev.data.end());
        if (block.size() > size_t(size)) block.resize(size_t(size));
        return block;
    }
};
