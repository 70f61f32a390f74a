// SPDX-License-Identifier: MIT
#include "devsim/simdevice.h"

#include <algorithm>
#include <cstdio>
#include "comm/vscp.h"

namespace {

// Plays one device on the bus as a state machine without input or output of its own. Handle sorts
// an incoming event by type and address and passes it to the register, dump or boot-loader code;
// Tick produces what a device sends unasked. Both end in Emit, the single way into the outbox,
// where silence, absence from the bus and answer delay take effect. Register and block contents
// belong to the SimModel, while this class keeps the bus state: boot mode, live-data switches,
// half-received transfers and the programmed blocks. Faults are looked up at the moment they
// matter, so a change acts from the next event on.
constexpr uint16_t kClassProtocol = 0;
constexpr uint16_t kClassLiveData = 10;
constexpr uint16_t kClassInformation = 20;
constexpr uint16_t kClassParameter = 30;

constexpr uint16_t kTypeHeartbeat = 9;
constexpr uint16_t kTypeRegisterEcho = 37;
constexpr uint16_t kTypeRegisterWrite = 38;
constexpr uint16_t kTypeDumpRead = 39;
constexpr uint16_t kTypeDumpWrite = 40;
constexpr uint16_t kTypeDumpFrame = 42;
constexpr uint16_t kTypeParameterReport = 25;

// Boot-loader requests and their answers (acknowledgement, refusal).
constexpr uint16_t kBootEnter = 12, kBootReady = 13, kBootRefused = 14;
constexpr uint16_t kBootStart = 15, kBootStartOk = 25, kBootStartRefused = 26;
constexpr uint16_t kBootData = 16, kBootDataOk = 17, kBootDataRefused = 18;
constexpr uint16_t kBootProgram = 19, kBootProgramOk = 20, kBootProgramRefused = 21;
constexpr uint16_t kBootActivate = 22, kBootActivated = 23, kBootActivateRefused = 24;

// A block is 64 frames of 8 bytes, so the two constants must change together with the 8 in
// OnBlockFrame.
constexpr int kBlockBytes = 512;
constexpr int kFramesPerBlock = 64;

// Must name the same registers as LiveTypeOfRegister: one missing here could be switched on but
// would not be sent.
constexpr int kLiveRegisters[] = {1, 4, 5, 7, 8, 9, 11};
constexpr int kControlDataType = 57;

std::string Hex(const Bytes& b) {
    std::string s;
    char t[8];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(t, sizeof t, i ? " %02X" : "%02X", unsigned(b[i]));
        s += t;
    }
    return s;
}

}  // namespace

uint16_t BlockCrc(const uint8_t* data, size_t length) { return CrcOfBytes(data, length); }

// 0 means that the register is not a live-data switch; callers use the result as that test too.
int SimDevice::LiveTypeOfRegister(int reg) {
    switch (reg) {
        case 1: return 50;   // main meters
        case 4: return 53;   // dynamic-EQ meters
        case 5: return 54;   // configuration status
        case 7: return 55;   // output meters
        case 8: return 56;   // analyser
        case 9: return kControlDataType;
        case 11: return 58;  // dialog data
        default: return 0;
    }
}

// The vendor is cut to three bits because the heartbeat has room for no more beside its five low
// bits.
SimDevice::SimDevice(int nodeId, int vendorId, std::unique_ptr<SimModel> model)
    : m_id(nodeId), m_vendor(vendorId & 0x07), m_model(std::move(model)) {}

// Heartbeat and live data start at the same offset, so both are spread over the devices.
void SimDevice::Start(SimClock::time_point start, SimClock::duration offset) {
    m_start = start;
    m_nextHeartbeat = start + offset;
    m_nextLive = start + offset;
}

void SimDevice::Log(const std::string& text) const {
    if (m_log) m_log("node " + std::to_string(m_id) + ": " + text);
}

// The silent fault and bus state are tested when an event is made, not when it is due, so answers
// already queued still go out after a change. Only answers are delayed; heartbeats, live data and
// reports are due at once.
void SimDevice::Emit(Outbox& out, SimClock::time_point now, bool answer, uint16_t cls, uint16_t type, Bytes data) {
    if (m_faults.silent || !m_onBus) return;
    SimEvent ev;
    ev.vscpClass = cls;
    ev.vscpType = type;
    ev.guid[0] = uint8_t(m_id);
    ev.data = std::move(data);
    const auto due = answer ? now + std::chrono::milliseconds(m_faults.delayMs) : now;
    out.emplace(due, std::move(ev));
}

Bytes SimDevice::HeartbeatData() const {
    // Vendor 5 gives 0xA0, with 0x02 it is 0xA2, and in boot mode 0xA3.
    return Bytes{uint8_t(Type()), uint8_t(m_vendor << 5 | 0x02 | (m_boot ? 1 : 0)), m_status};
}

// A register that was never written counts as off.
bool SimDevice::LiveOn(int reg) const {
    auto it = m_live.find(reg);
    return it != m_live.end() && it->second;
}

void SimDevice::Tick(SimClock::time_point now, Outbox& out) {
    if (!m_onBus) {
        // The default time point stands for no restart planned; activation sets a real one.
        if (m_restartAt != SimClock::time_point{} && now >= m_restartAt) {
            m_restartAt = {};
            Join(now);
        }
        return;
    }
    const auto beat = std::chrono::milliseconds(kHeartbeatMs);
    if (now >= m_nextHeartbeat) {
        // With heartbeats switched off the schedule still advances, so they resume in step.
        if (m_faults.heartbeats) Emit(out, now, false, kClassInformation, kTypeHeartbeat, HeartbeatData());
        // Added to the planned time and not to `now`, so small delays of the loop do not add up.
        m_nextHeartbeat += beat;
        // After a long stall no catching up in a burst.
        if (m_nextHeartbeat <= now) m_nextHeartbeat = now + beat;
    }
    const auto live = std::chrono::milliseconds(kLiveDataMs);
    if (now >= m_nextLive) {
        // Boot mode stops the data but not the schedule below.
        if (!m_boot) {
            const double seconds = std::chrono::duration<double>(now - m_start).count();
            for (int reg : kLiveRegisters) {
                if (!LiveOn(reg)) continue;
                const int type = LiveTypeOfRegister(reg);
                std::vector<uint32_t> words = m_model->LiveWords(type, seconds);
                // The pin replaces the first word only, and only in the control data; the other
                // words stay as the model plays them.
                if (type == kControlDataType && m_controlWord && !words.empty()) words[0] = *m_controlWord;
                Bytes data;
                // Lowest byte first: 0x12345678 is sent as 78 56 34 12.
                for (uint32_t w : words)
                    for (int i = 0; i < 4; ++i) data.push_back(uint8_t(w >> (8 * i)));
                if (!data.empty()) Emit(out, now, false, kClassLiveData, uint16_t(type), std::move(data));
            }
        }
        m_nextLive += live;
        if (m_nextLive <= now) m_nextLive = now + live;
    }
}

// Live data counts only while some register is on and the device is not in boot mode; otherwise
// the loop would wake for ticks that send nothing.
SimClock::time_point SimDevice::NextTick() const {
    bool streaming = false;
    for (int reg : kLiveRegisters) streaming = streaming || LiveOn(reg);
    return streaming && !m_boot ? std::min(m_nextHeartbeat, m_nextLive) : m_nextHeartbeat;
}

// True means that the event was for this device, whether or not it did anything with it: in boot
// mode register and dump requests are swallowed without an answer.
bool SimDevice::Handle(const SimEvent& ev, SimClock::time_point now, Outbox& out) {
    if (ev.vscpClass != kClassProtocol || !m_onBus) return false;
    const Bytes& d = ev.data;
    switch (ev.vscpType) {
        case kTypeRegisterWrite:
            // Five bytes guarantee node, page, register and at least one value byte, which
            // OnRegisterWrite reads without a further test.
            if (d.size() < 5 || d[0] != m_id) return false;
            if (!m_boot) OnRegisterWrite(ev, now, out);
            return true;
        case kTypeDumpRead:
            if (d.size() < 5 || d[0] != m_id) return false;
            if (!m_boot) OnDumpRead(ev, now, out);
            return true;
        case kTypeDumpWrite:
            if (d.size() < 5 || d[0] != m_id) return false;
            if (!m_boot) OnDumpWrite(ev, now, out);
            return true;
        case kBootEnter:
            if (d.empty() || d[0] != m_id) return false;
            OnBootLoader(ev, now, out);
            return true;
        case kBootStart:
            // The start request has its node id in the third byte, between the image and the low
            // byte of the block number.
            if (d.size() < 3 || d[2] != m_id) return false;
            OnBootLoader(ev, now, out);
            return true;
        case kBootData:
        case kBootProgram:
        case kBootActivate:
            // These requests use their data bytes for contents, so the node id comes in the GUID.
            if (ev.guid[12] != m_id) return false;
            OnBootLoader(ev, now, out);
            return true;
        default:
            return false;
    }
}

// Page 0 is the device itself and is handled here; other pages go to the model. The echo carries
// what is held afterwards, not what was sent, so the sender can see a value that was limited.
void SimDevice::OnRegisterWrite(const SimEvent& ev, SimClock::time_point now, Outbox& out) {
    const Bytes& d = ev.data;
    // High byte first: 01 08 is page 0x0108.
    const int page = d[1] << 8 | d[2];
    const int reg = d[3];
    const Bytes sent(d.begin() + 4, d.end());
    // A unit that keeps a value to its own limits: it takes, holds and echoes what it kept.
    Bytes value = sent;
    // With a limit of 100 a first byte of 120 becomes 100; further bytes pass unchanged.
    if (m_faults.clampFirst >= 0 && value[0] > m_faults.clampFirst) value[0] = uint8_t(m_faults.clampFirst);
    Bytes held = value;
    if (page == 0) {
        if (LiveTypeOfRegister(reg)) {
            m_live[reg] = value[0] != 0;
            Log("live data " + std::to_string(LiveTypeOfRegister(reg)) + (value[0] ? " on" : " off"));
        } else if (reg == 6) {
            // Tested after the clamp, so a limit below 255 keeps this from being triggered. Other
            // values are echoed without effect.
            if (value[0] == 255) {
                ++m_identified;
                Log("identify");
            }
        } else if (reg == 10) {
            if (value[0] == 255) {
                m_model->ResetPresetMemory();
                ++m_memoryResets;
                Log("preset memory reset");
            }
        } else {
            // Kept only so that Held can give it back.
            m_page0[reg] = value;
        }
    } else {
        // An empty result means that the model has no such register; then there is no echo either.
        held = m_model->WriteRegister(page, reg, value);
        if (held.empty()) {
            Log("write page " + std::to_string(page) + " register " + std::to_string(reg) + ": no such register");
            return;
        }
    }
    Log("write page " + std::to_string(page) + " register " + std::to_string(reg) + ": " + Hex(sent) +
        ", holds " + Hex(held));
    // The write has already taken effect; only its echo is missing.
    if (m_faults.echo == Faults::Echo::kDrop) return;
    Bytes echo{d[1], d[2], d[3]};
    echo.insert(echo.end(), held.begin(), held.end());
    // Three address bytes come first, so index 3 is the first value byte. It exists because `held`
    // is not empty here; 0x78 becomes 0x87.
    if (m_faults.echo == Faults::Echo::kCorrupt) echo[3] ^= 0xFF;
    Emit(out, now, true, kClassProtocol, kTypeRegisterEcho, std::move(echo));
}

// Answers with the block cut into frames of five bytes. The frames carry no number and share one
// due time, so they must be queued in order. An unknown block, a bad location and the refusal
// fault all leave the request unanswered.
void SimDevice::OnDumpRead(const SimEvent& ev, SimClock::time_point now, Outbox& out) {
    const Bytes& d = ev.data;
    const int command = d[1];
    if (m_faults.refuseDumps) {
        Log("dump read " + std::to_string(command) + " refused");
        return;
    }
    Bytes block;
    if (command == kDumpRecall) {
        const int location = d[3] << 8 | d[4];
        if (!m_model->Recall(location)) {
            Log("recall of location " + std::to_string(location) + " outside the table");
            return;
        }
        Log("recall " + std::to_string(location));
        // A recall answers with the preset as it stands after the recall, so it must be read
        // second.
        block = m_model->ReadBlock(kDumpReadPreset);
    } else {
        block = m_model->ReadBlock(command);
    }
    if (block.empty()) {
        Log("dump read " + std::to_string(command) + ": no such block");
        return;
    }
    // Rounds up: 12 bytes need (12 + 4) / 5 = 3 frames, the last with two bytes of data and three
    // zeros.
    const size_t frames = (block.size() + 4) / 5;
    for (size_t f = 0; f < frames; ++f) {
        Bytes frame{uint8_t(command), d[2], d[3], 0, 0, 0, 0, 0};
        for (size_t i = 0; i < 5 && f * 5 + i < block.size(); ++i) frame[3 + i] = block[f * 5 + i];
        Emit(out, now, true, kClassProtocol, kTypeDumpFrame, std::move(frame));
    }
    Log("dump read " + std::to_string(command) + ": " + std::to_string(block.size()) + " bytes in " +
        std::to_string(frames) + " frames");
}

// Gathers the frames of one transfer by index and applies them when the last index arrives. Frames
// are kept per command, so transfers of different commands do not mix.
void SimDevice::OnDumpWrite(const SimEvent& ev, SimClock::time_point now, Outbox& out) {
    const Bytes& d = ev.data;
    const int command = d[1];
    if (command < kDumpStore || command > kDumpWriteGanging || command == kDumpReadUtility) return;
    if (m_faults.refuseDumps) {
        Log("dump write " + std::to_string(command) + " refused");
        return;
    }
    const bool wideIndex = command == kDumpWritePreset || command == kDumpWriteUtility;
    // Only the two long transfers use two bytes for the index; in the others just d[4] counts.
    const int index = wideIndex ? (d[3] << 8 | d[4]) : d[4];
    int count;
    // Short transfers have a fixed number of frames; for the rest the sender gives the number in
    // the GUID.
    switch (command) {
        case kDumpStore: count = 5; break;
        case kDumpWriteName:
        case kDumpWritePassword: count = 4; break;
        default: count = ev.guid[3] << 8 | ev.guid[4]; break;
    }
    auto& frames = m_rx[command];
    // Frame 0 starts over, which drops what a broken-off transfer left behind. It also means that
    // frame 0 must come before the others.
    if (index == 0) frames.clear();
    frames[index] = Bytes(d.begin() + 5, d.end());

    const bool last = index == count - 1;
    if (last) {
        Bytes payload;
        // A repeated frame replaces its earlier copy in the map, so the size counts distinct
        // frames. The loop then makes sure that they are 0 to count - 1.
        bool complete = int(frames.size()) == count;
        for (int i = 0; complete && i < count; ++i) {
            auto it = frames.find(i);
            if (it == frames.end()) complete = false;
            else payload.insert(payload.end(), it->second.begin(), it->second.end());
        }
        if (complete) ApplyWrittenBlock(command, payload);
        else Log("dump write " + std::to_string(command) + " incomplete, not taken");
        // Done for an incomplete transfer too, so its frames cannot complete a later one.
        frames.clear();
    }
    // Frame by frame for the short transfers; one echo of the last frame for the blocks.
    const bool everyFrame = command == kDumpStore || (command >= kDumpWriteName && command <= kDumpWriteSceneName);
    if (!everyFrame && !last) return;
    // The echo is the request without its leading node id.
    Bytes echo(d.begin() + 1, d.end());
    Emit(out, now, true, kClassProtocol, kTypeDumpFrame, std::move(echo));
}

void SimDevice::ApplyWrittenBlock(int command, const Bytes& payload) {
    if (command == kDumpStore) {
        // Location high and low, then the record in groups of four, each last byte first.
        if (payload.size() < 14) return;
        // record[0] comes from payload[5] and record[3] from payload[2]; the next group starts
        // with payload[9]. The highest index is 13, hence the 14 bytes asked for above.
        static const int kOrder[12] = {5, 4, 3, 2, 9, 8, 7, 6, 13, 12, 11, 10};
        uint8_t record[12];
        for (int i = 0; i < 12; ++i) record[i] = payload[size_t(kOrder[i])];
        const int location = payload[0] << 8 | payload[1];
        const bool ok = m_model->Store(location, record);
        Log("store into location " + std::to_string(location) + (ok ? "" : " refused: outside the table"));
        return;
    }
    // False only changes the log line; the sender gets its echo from OnDumpWrite either way.
    const bool taken = m_model->WriteBlock(command, payload);
    std::string what;
    // A channel name says where it goes: side and channel words, then the 12 characters.
    if (command == kDumpWriteChannelName && payload.size() >= 20)
        what = std::string(payload[0] ? " (output " : " (input ") + std::to_string(payload[4] + 1) + " \"" +
               std::string(payload.begin() + 8, payload.begin() + 20) + "\")";
    Log("dump write " + std::to_string(command) + ": " + std::to_string(payload.size()) + " bytes" + what +
        (taken ? "" : ", not used by this device"));
}

// Setting the mode that already holds changes nothing, so a transfer under way survives it. A real
// change drops half-received transfers, and entering also switches live data off, which stays off
// afterwards until it is written again.
void SimDevice::SetBootMode(bool on) {
    if (m_boot == on) return;
    m_boot = on;
    ResetTransfers();
    if (on) m_live.clear();
    Log(on ? "boot mode" : "normal mode");
}

// Forgets what is half received but not the CRCs of programmed blocks, so Programmed still reports
// them after the restart.
void SimDevice::ResetTransfers() {
    m_rx.clear();
    m_bl.started = false;
    m_bl.frames.clear();
}

// Expects enter, then for each block start, 64 data frames and program, and finally activate.
// m_bl.started ties the data and program requests to the block last started. Silence is tested
// before refusal, so it wins when both faults are set.
void SimDevice::OnBootLoader(const SimEvent& ev, SimClock::time_point now, Outbox& out) {
    const Bytes& d = ev.data;
    const ImageAreas areas = m_model->Areas();
    auto answer = [&](uint16_t type, Bytes data) { Emit(out, now, true, kClassProtocol, type, std::move(data)); };
    // Block data is answered once per block, after its last frame.
    const bool lastFrame = ev.vscpType != kBootData || (ev.guid[3] << 8 | ev.guid[4]) == kFramesPerBlock - 1;
    // Devices without image areas have no boot loader to answer.
    if (m_faults.bootSilent || areas.image1Bytes == 0) return;
    if (m_faults.refuseBoot || m_faults.refuseBootTypes.count(ev.vscpType)) {
        // Each request type has its own refusal type, so the sender can tell which step failed.
        const uint16_t refusal = ev.vscpType == kBootEnter ? kBootRefused
                                 : ev.vscpType == kBootStart ? kBootStartRefused
                                 : ev.vscpType == kBootData ? kBootDataRefused
                                 : ev.vscpType == kBootProgram ? kBootProgramRefused
                                                               : kBootActivateRefused;
        // A refused block gets one refusal after frame 63, not 64 of them.
        if (!lastFrame) return;
        Log("boot-loader request " + std::to_string(ev.vscpType) + " refused");
        answer(refusal, Bytes{});
        return;
    }
    switch (ev.vscpType) {
        case kBootEnter: {
            SetBootMode(true);
            // Entering begins a new programming run, so blocks of an earlier one no longer count
            // towards the activation checksum.
            m_bl.image1Crcs.clear();
            m_bl.image2Crcs.clear();
            // An image area of 65536 bytes, for example, offers 128 blocks. The bootroom fault
            // alters only this offer; start requests are still measured against the areas.
            uint32_t b1 = areas.image1Bytes / kBlockBytes, b2 = areas.image2Bytes / kBlockBytes;
            if (m_faults.bootRoom >= 0) b1 = b2 = uint32_t(m_faults.bootRoom);
            // The block counts are interleaved: high bytes of image 1 and 2, then low bytes of
            // image 2 and 1. With 300 and 200 blocks the last four bytes are 01 00 C8 2C.
            answer(kBootReady, Bytes{0x02, 0x02, 0x00, 0x00, uint8_t(b1 >> 8), uint8_t(b2 >> 8), uint8_t(b2),
                                     uint8_t(b1)});
            return;
        }
        case kBootStart: {
            // The block number is split around image and node id: 01 in the first byte and 2C in
            // the fourth make block 300. A missing fourth byte counts as 0 here and is refused
            // below.
            const int block = d[0] << 8 | (d.size() > 3 ? d[3] : 0);
            const int image = d[1];
            // The end of the block, not its start, must fit: block 0 ends at 512, block 1 at 1024.
            const uint64_t end = uint64_t(block + 1) * kBlockBytes;
            const bool fits = image == 0 ? areas.image1Start + end <= areas.image1Bytes
                                         : image == 1 && end <= areas.image2Bytes;
            if (!m_boot || d.size() < 4 || !fits) {
                Log("start block " + std::to_string(block) + " of image " + std::to_string(image) + " refused");
                answer(kBootStartRefused, Bytes{});
                return;
            }
            m_bl.started = true;
            m_bl.block = block;
            m_bl.image = image;
            m_bl.frames.clear();
            // Bytes that do not arrive stay 0 instead of keeping those of the previous block.
            std::fill(std::begin(m_bl.buffer), std::end(m_bl.buffer), 0);
            answer(kBootStartOk, Bytes{d[0], d[1], d[2], d[3]});
            return;
        }
        case kBootData: {
            const int frame = ev.guid[3] << 8 | ev.guid[4];
            if (!m_boot || !m_bl.started || frame >= kFramesPerBlock) {
                answer(kBootDataRefused, Bytes{});
                return;
            }
            OnBlockFrame(ev);
            if (frame != kFramesPerBlock - 1) return;
            // Answered even if frames were lost; the sender sees that in the CRC, and the program
            // request is refused because the block is not whole.
            uint16_t crc = BlockCrc(m_bl.buffer, kBlockBytes);
            int block = m_bl.block;
            // One answer uses up one fault, wrong CRCs first: with both counters at 1, the first
            // answer has a bad CRC and the second a bad block number.
            if (m_faults.badCrcAnswers > 0) {
                --m_faults.badCrcAnswers;
                crc = uint16_t(crc ^ 0x5A5A);
            } else if (m_faults.badBlockAnswers > 0) {
                --m_faults.badBlockAnswers;
                // Block 0xFFFF wraps to 0, as the answer has two bytes for the number.
                block = (block + 1) & 0xFFFF;
            }
            answer(kBootDataOk, Bytes{uint8_t(crc >> 8), uint8_t(crc), uint8_t(block >> 8), uint8_t(m_bl.image), 0,
                                      uint8_t(block)});
            return;
        }
        case kBootProgram: {
            // -1 stands for a request too short to name a block; it matches no started block and
            // so is refused.
            const int block = d.size() >= 4 ? (d[0] << 8 | d[3]) : -1;
            const int image = d.size() >= 2 ? d[1] : -1;
            // The set holds distinct frame numbers below 64, so a size of 64 means that none is
            // missing and repeats do not count.
            const bool whole = int(m_bl.frames.size()) == kFramesPerBlock;
            if (!m_boot || !m_bl.started || block != m_bl.block || image != m_bl.image || !whole) {
                Log("program block " + std::to_string(block) + " refused");
                answer(kBootProgramRefused, Bytes{});
                return;
            }
            // The true CRC is recorded, even when the answer to the data was falsified.
            // Programming a block again replaces its entry, so it is summed once.
            const uint16_t crc = BlockCrc(m_bl.buffer, kBlockBytes);
            (image == 0 ? m_bl.image1Crcs : m_bl.image2Crcs)[block] = crc;
            // The next block needs its own start request.
            m_bl.started = false;
            answer(kBootProgramOk, Bytes{d[0], d[1], 0, d[3]});
            return;
        }
        case kBootActivate: {
            // Only image 1 enters the checksum, and only the low 16 bits are compared: CRCs of
            // 0xF000 and 0x2000 add up to 0x11000, so the request must carry 10 00. Without a
            // programmed block of image 1 activation is refused.
            uint32_t sum = 0;
            for (const auto& b : m_bl.image1Crcs) sum += b.second;
            const bool ok = m_boot && d.size() >= 2 && !m_bl.image1Crcs.empty() &&
                            (d[0] << 8 | d[1]) == int(sum & 0xFFFF);
            Log("activate: " + std::to_string(m_bl.image1Crcs.size()) + " + " + std::to_string(m_bl.image2Crcs.size()) +
                " blocks" + (ok ? "" : ", checksum refused"));
            if (!ok) {
                answer(kBootActivateRefused, Bytes{});
                return;
            }
            // Must come before m_onBus is cleared, as Emit drops everything from a device off the
            // bus.
            answer(kBootActivated, Bytes{});
            // The new image starts: off the bus for a moment, then back in normal mode.
            SetBootMode(false);
            m_onBus = false;
            // Tick sees this time pass and calls Join.
            m_restartAt = now + std::chrono::milliseconds(kRestartMs);
            Log("restarting");
            return;
        }
        default:
            return;
    }
}

// Frame n goes to bytes 8n to 8n + 7, so frame 63 fills 504 to 511 and the limit on `frame` keeps
// the write inside the buffer. Frames may come in any order before the last one, and bytes beyond
// eight are ignored.
void SimDevice::OnBlockFrame(const SimEvent& ev) {
    const int frame = ev.guid[3] << 8 | ev.guid[4];
    if (!m_boot || !m_bl.started || frame >= kFramesPerBlock) return;
    for (size_t i = 0; i < 8 && i < ev.data.size(); ++i) m_bl.buffer[size_t(frame) * 8 + i] = ev.data[i];
    m_bl.frames.insert(frame);
}

// The sums are not cut to 16 bits, unlike the one compared on activation.
std::string SimDevice::Programmed() const {
    auto sum = [](const std::map<int, uint16_t>& crcs) {
        uint32_t s = 0;
        for (const auto& b : crcs) s += b.second;
        return s;
    };
    char text[160];
    std::snprintf(text, sizeof text, "node %d programmed: image 1 %zu blocks CRC sum %u, image 2 %zu blocks CRC sum %u",
                  m_id, m_bl.image1Crcs.size(), unsigned(sum(m_bl.image1Crcs)), m_bl.image2Crcs.size(),
                  unsigned(sum(m_bl.image2Crcs)));
    return text;
}

// Plays a change made on the device itself, so the report is not an answer and goes out without
// the answer delay. False means only that the parameter does not exist; a silent device or one off
// the bus takes the value and still returns true.
bool SimDevice::ChangeParameter(int page, int reg, uint32_t value, SimClock::time_point now, Outbox& out) {
    const Bytes held = m_model->ChangeParameter(page, reg, value);
    if (held.empty()) return false;
    Bytes data{0, uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
    data.insert(data.end(), held.begin(), held.end());
    Emit(out, now, false, kClassParameter, kTypeParameterReport, std::move(data));
    return true;
}

// Nothing but the flag changes, so values and faults are still there when the device joins again.
void SimDevice::Leave() {
    m_onBus = false;
    Log("left the bus");
}

// Drops what a power-up would lose: boot mode, live-data switches and half-received transfers.
// Values in the model, page 0 registers and faults stay. The heartbeat is due at once so that the
// device is seen without waiting for a full period.
void SimDevice::Join(SimClock::time_point now) {
    m_onBus = true;
    m_boot = false;
    m_live.clear();
    ResetTransfers();
    m_nextHeartbeat = now;
    Log("joined the bus");
}

// Reads without side effects on this class. On page 0 the live switches answer 0 or 1 whatever
// value switched them on, and other registers are known only after a write has stored them.
bool SimDevice::Held(int page, int reg, Bytes& held) const {
    if (page != 0) return m_model->ReadRegister(page, reg, held);
    if (LiveTypeOfRegister(reg)) {
        held = Bytes{uint8_t(LiveOn(reg) ? 1 : 0)};
        return true;
    }
    auto it = m_page0.find(reg);
    if (it == m_page0.end()) return false;
    held = it->second;
    return true;
}

// States that differ from normal are added only when they apply, so a plain line means none of
// those listed here is set. A release of 0 is left out.
std::string SimDevice::Describe() const {
    std::string s = "node " + std::to_string(m_id) + ": " + m_model->Describe() + " (type " +
                    std::to_string(Type()) + "), vendor " + std::to_string(m_vendor) + ", name \"" +
                    m_model->DeviceName() + "\", group " + std::to_string(m_model->Group()) + ", identified " +
                    std::to_string(m_identified) + ", memory resets " + std::to_string(m_memoryResets);
    if (m_model->Release()) s += ", release " + std::to_string(m_model->Release());
    if (!m_onBus) s += ", off the bus";
    if (m_boot) s += ", boot mode";
    if (m_faults.silent) s += ", silent";
    if (!m_faults.heartbeats) s += ", no heartbeats";
    if (m_faults.echo == Faults::Echo::kDrop) s += ", drops echoes";
    if (m_faults.echo == Faults::Echo::kCorrupt) s += ", corrupts echoes";
    if (m_faults.refuseDumps) s += ", refuses dumps";
    if (m_faults.refuseBoot) s += ", refuses the boot loader";
    if (m_faults.delayMs) s += ", answers after " + std::to_string(m_faults.delayMs) + " ms";
    if (m_faults.clampFirst >= 0) s += ", keeps written values to " + std::to_string(m_faults.clampFirst);
    std::string live;
    for (int reg : kLiveRegisters)
        if (LiveOn(reg)) live += (live.empty() ? "" : ",") + std::to_string(LiveTypeOfRegister(reg));
    if (!live.empty()) s += ", live " + live;
    return s;
}
