// SPDX-License-Identifier: MIT
// One simulated device on the bus: answers register writes, dumps and the boot loader
// the way the application expects of a real device, sends heartbeats and live data, and
// misbehaves on request.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include "devsim/simmodel.h"

using SimClock = std::chrono::steady_clock;

struct SimEvent {
    uint16_t vscpClass = 0;
    uint16_t vscpType = 0;
    uint8_t guid[16] = {};
    Bytes data;
};

// Events waiting to be sent, by the time they are due; equal times keep their order.
using Outbox = std::multimap<SimClock::time_point, SimEvent>;

struct Faults {
    enum class Echo { kOk, kDrop, kCorrupt };
    bool silent = false;      // sends nothing at all, keeps its state
    bool heartbeats = true;
    Echo echo = Echo::kOk;    // register-write echoes
    bool refuseDumps = false; // dump reads and writes go unanswered and are not taken
    bool refuseBoot = false;  // every boot-loader request is refused
    std::set<int> refuseBootTypes;  // boot-loader requests of these types are refused
    int badCrcAnswers = 0;    // the next block-data answers carry a wrong CRC
    int badBlockAnswers = 0;  // the next block-data answers carry a wrong block number
    bool bootSilent = false;  // the boot loader answers nothing
    int bootRoom = -1;        // blocks the boot loader offers for each image; -1: its areas
    int delayMs = 0;          // answers leave this late
    int clampFirst = -1;      // register writes: first value byte kept to this at most (-1: as sent)
};

class SimDevice {
public:
    static constexpr int kHeartbeatMs = 1000;
    static constexpr int kLiveDataMs = 200;

    SimDevice(int nodeId, int vendorId, std::unique_ptr<SimModel> model);

    int NodeId() const { return m_id; }
    int Type() const { return m_model->DeviceType(); }
    SimModel& Model() { return *m_model; }
    Faults& GetFaults() { return m_faults; }

    // First heartbeat `offset` after `start`, then one every second: devices started
    // together get spread offsets so their heartbeats do not come in one burst.
    void Start(SimClock::time_point start, SimClock::duration offset);

    // Answers to one event from the bus; false when it was not addressed to this device.
    bool Handle(const SimEvent& ev, SimClock::time_point now, Outbox& out);
    // Heartbeats and live data due by `now`.
    void Tick(SimClock::time_point now, Outbox& out);
    // When Tick has something to do next.
    SimClock::time_point NextTick() const;

    // A value changes on the device: the model takes it and the device reports it
    // (class 30 type 25). False when no parameter lives at that address.
    bool ChangeParameter(int page, int reg, uint32_t value, SimClock::time_point now, Outbox& out);

    bool BootMode() const { return m_boot; }
    void SetBootMode(bool on);
    void SetStatus(uint8_t status) { m_status = status; }
    uint8_t Status() const { return m_status; }
    // The control word (live type 57) reported from now on, steady; unpinned, the model's own.
    void PinControlWord(std::optional<uint32_t> word) { m_controlWord = word; }
    // Off the bus: nothing in or out. Back on: as after power-up, streams off, boot mode off.
    void Leave();
    void Join(SimClock::time_point now);

    // Programmed blocks of each image and the sums of their CRCs, as "programmed" reports them.
    std::string Programmed() const;
    static constexpr int kRestartMs = 300;  // off the bus after a new image is activated

    bool LiveOn(int reg) const;
    int Identified() const { return m_identified; }
    // The bytes the device holds at an address; false when it holds nothing there.
    bool Held(int page, int reg, Bytes& held) const;
    // The heartbeat's three data bytes.
    Bytes HeartbeatData() const;
    std::string Describe() const;

    void SetLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }

    // Live-data type switched by page 0 register `reg`; 0 for a register that switches none.
    static int LiveTypeOfRegister(int reg);

private:
    void Emit(Outbox& out, SimClock::time_point now, bool answer, uint16_t cls, uint16_t type, Bytes data);
    void Log(const std::string& text) const;
    void OnRegisterWrite(const SimEvent& ev, SimClock::time_point now, Outbox& out);
    void OnDumpRead(const SimEvent& ev, SimClock::time_point now, Outbox& out);
    void OnDumpWrite(const SimEvent& ev, SimClock::time_point now, Outbox& out);
    void ApplyWrittenBlock(int command, const Bytes& payload);
    void OnBootLoader(const SimEvent& ev, SimClock::time_point now, Outbox& out);
    void OnBlockFrame(const SimEvent& ev);
    void ResetTransfers();

    int m_id;
    int m_vendor;
    std::unique_ptr<SimModel> m_model;
    Faults m_faults;
    bool m_boot = false;
    bool m_onBus = true;
    uint8_t m_status = 0;
    std::optional<uint32_t> m_controlWord;
    int m_identified = 0;
    int m_memoryResets = 0;
    std::map<int, bool> m_live;           // page 0 switch register -> on
    std::map<int, Bytes> m_page0;         // other page 0 registers as last written
    SimClock::time_point m_start{};
    SimClock::time_point m_restartAt{};  // back on the bus then, after an activation
    SimClock::time_point m_nextHeartbeat{};
    SimClock::time_point m_nextLive{};

    // Dump writes being received, per command: frame index -> payload bytes.
    std::map<int, std::map<int, Bytes>> m_rx;

    // Boot loader: the block being received and what has been programmed.
    struct BootState {
        bool started = false;
        int block = 0;
        int image = 0;
        uint8_t buffer[512] = {};
        std::set<int> frames;
        std::map<int, uint16_t> image1Crcs;  // programmed block -> CRC
        std::map<int, uint16_t> image2Crcs;
    } m_bl;

    std::function<void(const std::string&)> m_log;
};

// CRC-16/CCITT-FALSE, as the boot loader checks each 512-byte block.
uint16_t BlockCrc(const uint8_t* data, size_t length);
