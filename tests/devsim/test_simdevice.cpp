// SPDX-License-Identifier: MIT
// The bus side of a simulated device: heartbeats, register echoes, dump framing, the
// boot loader and the faults, against a recording model.
#include <gtest/gtest.h>
#include "devsim/simcontrol.h"
#include "simfixture.h"
#include "tests/support/bytes.h"

namespace {

// The device owns the model through its unique_ptr, while the plain pointer lets tests set up and
// inspect it for as long as the Dev lives. The model must stay declared before the device, because
// members are initialised in that order and the device takes the pointer.
struct Dev {
    FakeModel* model;
    SimDevice device;
    Outbox out;
    explicit Dev(int id = 5, int vendor = 1, int type = 3)
        : model(new FakeModel(type)), device(id, vendor, std::unique_ptr<SimModel>(model)) {
        device.Start(kT0, std::chrono::milliseconds(0));
    }
    // Handles one request at the given time and empties the outbox. Whatever an earlier Tick left
    // there is returned as well, so tests drain it first when they count answers.
    std::vector<Sent> Send(const SimEvent& e, int ms = 0) {
        device.Handle(e, At(ms), out);
        return Drain(out);
    }
};

// The flags byte is vendor << 5, plus 0x02, plus 0x01 in boot mode. Vendor 7 in boot mode gives
// 0xE0 + 0x03 = 0xE3; vendor 0 outside it gives just 0x02.
TEST(SimHeartbeat, DataIsTypeFlagsAndStatus) {
    struct Case {
        int type, vendor;
        bool boot;
        uint8_t status;
        Bytes expected;
    } cases[] = {
        {3, 1, false, 0, {0x03, 0x22, 0x00}},
        {0, 0, false, 0, {0x00, 0x02, 0x00}},
        {2, 7, true, 0x5A, {0x02, 0xE3, 0x5A}},
        {9, 4, true, 0x80, {0x09, 0x83, 0x80}},
    };
    for (const Case& c : cases) {
        Dev d(5, c.vendor, c.type);
        d.device.SetBootMode(c.boot);
        d.device.SetStatus(c.status);
        // With an offset of zero the first heartbeat is due at the start time itself, so one tick
        // is enough.
        d.device.Tick(At(0), d.out);
        auto sent = Drain(d.out);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].ev.vscpClass, 20);
        EXPECT_EQ(sent[0].ev.vscpType, 9);
        EXPECT_EQ(sent[0].ev.guid[0], 5);
        EXPECT_EQ(Hex(sent[0].ev.data), Hex(c.expected)) << "type " << c.type << " vendor " << c.vendor;
    }
}

TEST(SimHeartbeat, OncePerSecondFromItsOffset) {
    Dev d;
    // Replaces the start with offset zero that Dev has already made.
    d.device.Start(kT0, std::chrono::milliseconds(400));
    std::vector<int> at;
    for (int ms = 0; ms <= 3500; ms += 10) {
        d.device.Tick(At(ms), d.out);
        // Adds the time once per event sent, so two heartbeats in one tick would show as a
        // repeated entry.
        at.insert(at.end(), Drain(d.out).size(), ms);
    }
    EXPECT_EQ(at, (std::vector<int>{400, 1400, 2400, 3400}));
}

TEST(SimRegister, EchoCarriesPageRegisterAndHeldValue) {
    Dev d;
    auto sent = d.Send(Request(38, {5, 1, 2, 7, 0x12, 0x34}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ev.vscpClass, 0);
    EXPECT_EQ(sent[0].ev.vscpType, 37);
    EXPECT_EQ(sent[0].ev.guid[0], 5);
    EXPECT_EQ(Hex(sent[0].ev.data), "01 02 07 12 34");
    // The fake files a register under page * 256 + register, here 0x010207.
    EXPECT_EQ(Hex(d.model->registers[0x0102 * 256 + 7]), "12 34");
}

TEST(SimRegister, OtherNodesAndShortWritesAreNotAnswered) {
    Dev d;
    EXPECT_TRUE(d.Send(Request(38, {6, 1, 2, 7, 0x12})).empty());
    // Page and register without a value byte: there is nothing to write, and the model must not be
    // called.
    EXPECT_TRUE(d.Send(Request(38, {5, 1, 2, 7})).empty());
    EXPECT_TRUE(d.model->registers.empty());
}

// Each stream has its own switch register on page 0 and its own event type in class 10. The loop
// turns them on one at a time, so that a stream answering to the wrong register is noticed.
TEST(SimRegister, PageZeroSwitchesLiveDataIdentifiesAndResets) {
    Dev d;
    struct Case {
        int reg, type;
    } streams[] = {{1, 50}, {4, 53}, {5, 54}, {7, 55}, {8, 56}, {9, 57}, {11, 58}};
    for (const Case& c : streams) {
        auto echo = d.Send(Request(38, {5, 0, 0, uint8_t(c.reg), 1}));
        ASSERT_EQ(echo.size(), 1u);
        EXPECT_EQ(Hex(echo[0].ev.data), Hex(Bytes{0, 0, uint8_t(c.reg), 1}));
        d.device.Tick(At(0), d.out);
        auto live = Drain(d.out);
        // the heartbeat of the first tick, then one event of this stream
        std::vector<int> types;
        for (auto& s : live)
            if (s.ev.vscpClass == 10) types.push_back(s.ev.vscpType);
        EXPECT_EQ(types, std::vector<int>{c.type}) << "register " << c.reg;
        // Switched off again so that the next case sees only its own stream. Restarting the device
        // sets its schedule back, since each case ticks at the same time At(0).
        d.Send(Request(38, {5, 0, 0, uint8_t(c.reg), 0}));
        d.device.Start(kT0, std::chrono::milliseconds(0));
    }
    // Registers 6 and 10 are commands and not switches: the device counts the first itself and
    // passes the second on to the model as a preset memory reset.
    d.Send(Request(38, {5, 0, 0, 6, 255}));
    EXPECT_EQ(d.device.Identified(), 1);
    d.Send(Request(38, {5, 0, 0, 10, 255}));
    EXPECT_EQ(d.model->resets, 1);
    EXPECT_TRUE(d.model->registers.empty()) << "page 0 stays with the device";
}

TEST(SimRegister, LiveDataWordsLittleEndianEveryFifthOfASecond) {
    Dev d;
    d.Send(Request(38, {5, 0, 0, 1, 1}));
    std::vector<Sent> live;
    for (int ms = 0; ms < 1000; ms += 10) {
        d.device.Tick(At(ms), d.out);
        for (auto& s : Drain(d.out))
            if (s.ev.vscpClass == 10) live.push_back(s);
    }
    // Events fall at 0, 200, 400, 600 and 800 ms. The second one therefore carries type 50 and 200
    // ms, as 32 00 00 00 C8 00 00 00.
    ASSERT_EQ(live.size(), 5u);
    // The fake's words: the type, then the milliseconds since the start.
    EXPECT_EQ(Hex(live[1].ev.data), Hex(Cat({LE32(50), LE32(200)})));
}

// The cases build on one another: the two refused lines must leave the word pinned by the first,
// and a pinned 0 must not be taken for unpinned.
TEST(SimRegister, PinnedControlWordReplacesThePlayedOneUntilUnpinned) {
    std::vector<std::unique_ptr<SimDevice>> devices;
    devices.push_back(std::make_unique<SimDevice>(5, 1, std::make_unique<FakeModel>()));
    SimDevice& dev = *devices[0];
    dev.Start(kT0, std::chrono::milliseconds(0));
    Outbox out;
    dev.Handle(Request(38, {5, 0, 0, 9, 1}), kT0, out);
    struct Case {
        const char* line;
        bool ok;
        uint32_t first;   // first word of the next control data
    } cases[] = {
        {"ctrl 5 0xA5", true, 0xA5},
        {"ctrl 5", false, 0xA5},
        {"ctrl 5 loud", false, 0xA5},
        {"ctrl all 0", true, 0},
        {"ctrl 5 off", true, 57},   // the fake plays its type as the first word
    };
    // Kept outside the loop so that time runs on from case to case, as the device's schedule does.
    int ms = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(RunControl(devices, c.line, kT0, out).ok, c.ok) << c.line;
        out.clear();
        std::vector<Bytes> control;
        // A window of 200 ms, one period of the stream, so exactly one control event falls into
        // it.
        for (int end = ms + 200; ms < end; ms += 10) {
            dev.Tick(At(ms), out);
            for (auto& s : Drain(out))
                if (s.ev.vscpClass == 10 && s.ev.vscpType == 57) control.push_back(s.ev.data);
        }
        ASSERT_EQ(control.size(), 1u) << c.line;
        // Compares the first word only; the second one still follows the time.
        EXPECT_EQ(Hex(Bytes(control[0].begin(), control[0].begin() + 4)), Hex(LE32(c.first))) << c.line;
    }
}

// 14 bytes go out as 5 + 5 + 4, the last frame being filled with one zero. Each frame starts with
// the command, 33 as 21, and two bytes that the request carried.
TEST(SimDump, ReadIsFramedInFivesWithTheRequestBytes) {
    Dev d;
    Bytes block(14);
    for (int i = 0; i < 14; ++i) block[size_t(i)] = uint8_t(0xA0 + i);
    d.model->blocks[33] = block;
    auto sent = d.Send(Request(39, {5, 33, 0, 0, 14}));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Hex(sent[0].ev.data), "21 00 00 A0 A1 A2 A3 A4");
    EXPECT_EQ(Hex(sent[1].ev.data), "21 00 00 A5 A6 A7 A8 A9");
    EXPECT_EQ(Hex(sent[2].ev.data), "21 00 00 AA AB AC AD 00");
    for (auto& s : sent) {
        EXPECT_EQ(s.ev.vscpType, 42);
        EXPECT_EQ(s.ev.guid[0], 5);
    }
}

// The location takes the data bytes that hold the size in other reads, so the size moves to GUID
// bytes 3 and 4. The fake has 19 locations, so 258 gets no answer and 0x11, which is 17, is
// recalled.
TEST(SimDump, RecallTakesTheLocationAndAnswersWithThePreset) {
    Dev d;
    d.model->blocks[34] = Bytes(10, 0x77);
    auto sent = d.Send(Request(39, {5, 37, 0, 0x01, 0x02}, {{3, 0}, {4, 10}}));
    EXPECT_TRUE(sent.empty()) << "location 258 is outside the table";
    sent = d.Send(Request(39, {5, 37, 0, 0x00, 0x11}, {{3, 0}, {4, 10}}));
    EXPECT_EQ(d.model->recalled, std::vector<int>({17}));
    ASSERT_EQ(sent.size(), 2u);
    // The answer repeats the recall command, 37 as 25, although its contents are the model's block
    // 34.
    EXPECT_EQ(Hex(sent[1].ev.data), "25 00 00 77 77 77 77 77");
}

TEST(SimDump, BlockWriteEchoesOnlyTheLastFrame) {
    Dev d;
    // A 7-byte configuration: 3 frames, frame count 3 in GUID bytes 3 and 4.
    const Bytes cfg = {1, 2, 3, 4, 5, 6, 7};
    std::vector<Sent> sent;
    for (int f = 0; f < 3; ++f) {
        Bytes data{5, 39, 0, 0, uint8_t(f), 0, 0, 0};
        for (int i = 0; i < 3 && f * 3 + i < 7; ++i) data[size_t(5 + i)] = cfg[size_t(f * 3 + i)];
        auto s = d.Send(Request(40, data, {{3, 0}, {4, 3}}));
        sent.insert(sent.end(), s.begin(), s.end());
    }
    // Frames 0 and 1 pass in silence; the single echo belongs to frame 2 and repeats its request
    // without the node id.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].ev.data), "27 00 00 02 07 00 00");
    // The model is given whole frames, so the 7 bytes arrive as 9, with the filler at the end.
    EXPECT_EQ(Hex(d.model->written[39]), "01 02 03 04 05 06 07 00 00");
}

TEST(SimDump, PresetWriteUsesTwoByteFrameIndex) {
    Dev d;
    const int frames = 300;  // more than one index byte can count
    std::vector<Sent> sent;
    for (int f = 0; f < frames; ++f) {
        auto s = d.Send(Request(40, {5, 40, 0, uint8_t(f >> 8), uint8_t(f), uint8_t(f), 0xEE, 0xFF},
                                {{3, uint8_t(frames >> 8)}, {4, uint8_t(frames)}}));
        sent.insert(sent.end(), s.begin(), s.end());
    }
    ASSERT_EQ(sent.size(), 1u);
    // The last index is 299, or 0x012B. It shows as 01 2B, followed by the frame's own data 2B EE
    // FF.
    EXPECT_EQ(Hex(sent[0].ev.data), "28 00 01 2B 2B EE FF");
    ASSERT_EQ(d.model->written[40].size(), 900u);
    EXPECT_EQ(d.model->written[40][3 * 256], 0x00);  // frame 256's first byte: its index's low byte
    // Index 3 * 299 + 2 = 899 is the last byte of the 900, so the end of the block arrived in its
    // place.
    EXPECT_EQ(d.model->written[40][3 * 299 + 2], 0xFF);
}

TEST(SimDump, StoreEchoesEveryFrameAndReassemblesTheRecord) {
    Dev d;
    // Location 0x0102, record r0..r11 = 'a'..'l', in the documented frame order.
    const uint8_t r[12] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    // The first frame carries the location and one byte of the record; the rest follow out of
    // order, and the last frame is one byte short. Distinct letters make a misplaced byte visible.
    const Bytes frames[5] = {
        {5, 38, 0, 0, 0, 0x01, 0x02, r[3]}, {5, 38, 0, 0, 1, r[2], r[1], r[0]},
        {5, 38, 0, 0, 2, r[7], r[6], r[5]}, {5, 38, 0, 0, 3, r[4], r[11], r[10]},
        {5, 38, 0, 0, 4, r[9], r[8]},
    };
    EXPECT_FALSE(d.model->stored.count(0x0102));
    // Each echo is the request without its node id, so the first shows location 01 02 and the 'd'
    // of r[3] as 64.
    const char* echoes[5] = {"26 00 00 00 01 02 64", "26 00 00 01 63 62 61", "26 00 00 02 68 67 66",
                             "26 00 00 03 65 6C 6B", "26 00 00 04 6A 69"};
    for (int f = 0; f < 5; ++f) {
        auto sent = d.Send(Request(40, frames[f]));
        ASSERT_EQ(sent.size(), 1u) << "frame " << f;
        EXPECT_EQ(Hex(sent[0].ev.data), echoes[f]);
    }
    // The frames were echoed all the same: an echo does not tell whether the model accepted the
    // location.
    EXPECT_TRUE(d.model->stored.empty()) << "location 258 is outside the fake's table";
    // Location 3 is inside.
    Bytes first = frames[0];
    // Only the first frame names the location, so changing it redirects the whole record and the
    // other four can be sent again unchanged.
    first[5] = 0;
    first[6] = 3;
    d.Send(Request(40, first));
    for (int f = 1; f < 5; ++f) d.Send(Request(40, frames[f]));
    ASSERT_TRUE(d.model->stored.count(3));
    EXPECT_EQ(std::string(d.model->stored[3].begin(), d.model->stored[3].end()), "abcdefghijkl");
}

// Unlike commands 39 and 40, this write has each of its frames echoed, and it is complete after
// four frames without a frame count in the GUID.
TEST(SimDump, NameAndPasswordFramesEachEchoed) {
    Dev d;
    const char* name = "Stage left  ";
    int echoes = 0;
    for (int f = 0; f < 4; ++f) {
        Bytes data{5, 41, 0, 0, uint8_t(f)};
        for (int i = 0; i < 3; ++i) data.push_back(uint8_t(name[f * 3 + i]));
        echoes += int(d.Send(Request(40, data)).size());
    }
    EXPECT_EQ(echoes, 4);
    EXPECT_EQ(std::string(d.model->written[41].begin(), d.model->written[41].end()), name);
}

// ---- boot loader

Bytes BlockFor(int n) {
    // Each byte is reduced modulo 256, and a different n shifts the whole pattern, so blocks made
    // with the values 0 to 3 differ and cannot be mistaken for one another.
    Bytes b(512);
    for (int i = 0; i < 512; ++i) b[size_t(i)] = uint8_t(i * 7 + n);
    return b;
}

// Sends one block as the firmware controller does; returns the data acknowledgement.
std::vector<Sent> SendBlock(Dev& d, int block, int image, const Bytes& bytes) {
    // The block number is split around the image: its high byte comes first and its low byte last.
    // Block 0x01D0 of image 0 would be 01 00 05 D0.
    auto s = d.Send(Request(15, {uint8_t(block >> 8), uint8_t(image), 5, uint8_t(block)}, {{12, 5}}));
    EXPECT_EQ(s.size(), 1u);
    // A function that returns a value cannot use ASSERT_EQ, so the size is checked again here
    // before the first answer is read.
    if (s.size() == 1) {
        EXPECT_EQ(s[0].ev.vscpType, 25);
        EXPECT_EQ(s[0].ev.data.at(1), image);
    }
    std::vector<Sent> ack;
    // 64 frames of 8 bytes make up the 512-byte block. The numbers end at 63, so GUID byte 3, the
    // high byte, stays zero.
    for (int f = 0; f < 64; ++f) {
        Bytes data(bytes.begin() + f * 8, bytes.begin() + f * 8 + 8);
        auto r = d.Send(Request(16, data, {{3, 0}, {4, uint8_t(f)}, {12, 5}}));
        // The acknowledgement may come only with the last frame, since the checksum covers the
        // whole block.
        if (f < 63) {
            EXPECT_TRUE(r.empty());
        }
        ack.insert(ack.end(), r.begin(), r.end());
    }
    return ack;
}

// Ties both implementations to the published check value for "123456789", so the tests below can
// use the bitwise one to judge the device.
TEST(SimBoot, CrcMatchesTheDocumentedCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(BlockCrc(reinterpret_cast<const uint8_t*>(text), 9), 0x29B1);
    EXPECT_EQ(CrcBitwise(reinterpret_cast<const uint8_t*>(text), 9), 0x29B1);
}

TEST(SimBoot, WholeUpdateOfTwoImages) {
    Dev d;
    auto ready = d.Send(Request(12, {5, 16, 0, 0, 0, 0, 0, 0}, {{12, 5}}));
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].ev.vscpType, 13);
    // 512-byte blocks twice; 0x40000 / 512 = 0x200 blocks for image 1, 0x80000 / 512 = 0x400 for image 2.
    EXPECT_EQ(Hex(ready[0].ev.data), "02 02 00 00 02 04 00 00");
    EXPECT_TRUE(d.device.BootMode());
    d.device.Tick(At(0), d.out);
    EXPECT_EQ(Drain(d.out).at(0).ev.data.at(1), 0x23) << "heartbeat shows boot mode";

    // Activation is checked against the sum of the block checksums of image 0 alone. The sum is
    // kept in 32 bits here, and only its low 16 are sent.
    uint32_t sum = 0;
    for (int image = 0; image < 2; ++image)
        for (int block = 0; block < 2; ++block) {
            // Gives the four blocks the patterns 0 to 3, so data kept from the wrong block or
            // image would not match.
            const Bytes bytes = BlockFor(block + 2 * image);
            const uint16_t crc = CrcBitwise(bytes.data(), 512);
            if (image == 0) sum += crc;
            auto ack = SendBlock(d, block, image, bytes);
            ASSERT_EQ(ack.size(), 1u);
            EXPECT_EQ(ack[0].ev.vscpType, 17);
            EXPECT_EQ(Hex(ack[0].ev.data), Hex(Bytes{uint8_t(crc >> 8), uint8_t(crc), 0, uint8_t(image), 0,
                                                     uint8_t(block)}));
            // Programming is a separate step that names the image and block again, and is accepted
            // once the block has been received completely.
            auto prog = d.Send(Request(19, {0, uint8_t(image), 0, uint8_t(block)}, {{12, 5}}));
            ASSERT_EQ(prog.size(), 1u);
            EXPECT_EQ(prog[0].ev.vscpType, 20);
            EXPECT_EQ(Hex(prog[0].ev.data), Hex(Bytes{0, uint8_t(image), 0, uint8_t(block)}));
        }
    // A wrong sum is refused with type 24 and leaves the device in boot mode, so the right one can
    // follow without sending the images again.
    auto wrong = d.Send(Request(22, {uint8_t((sum + 1) >> 8), uint8_t(sum + 1)}, {{12, 5}}));
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].ev.vscpType, 24);
    EXPECT_TRUE(d.device.BootMode());
    auto done = d.Send(Request(22, {uint8_t(sum >> 8), uint8_t(sum)}, {{12, 5}}));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].ev.vscpType, 23);
    EXPECT_FALSE(d.device.BootMode());
}

TEST(SimBoot, RefusesWhatDoesNotFit) {
    Dev d;
    // Not in boot mode yet.
    auto s = d.Send(Request(15, {0, 0, 5, 0}, {{12, 5}}));
    ASSERT_EQ(s.size(), 1u);
    // Type 26 refuses the start of a block, where type 25 would accept it.
    EXPECT_EQ(s[0].ev.vscpType, 26);
    d.Send(Request(12, {5, 16, 0, 0, 0, 0, 0, 0}));
    // Image 1 is programmed from 0x6000: blocks 0..463 fit its 0x40000 bytes, 464 does not.
    EXPECT_EQ(d.Send(Request(15, {0x01, 0, 5, 0xCF}))[0].ev.vscpType, 25);
    EXPECT_EQ(d.Send(Request(15, {0x01, 0, 5, 0xD0}))[0].ev.vscpType, 26);
    // The second image has no such offset: 0x80000 / 512 = 1024 blocks, so 0x03FF is the last that
    // fits and 0x0400 is refused.
    EXPECT_EQ(d.Send(Request(15, {0x03, 1, 5, 0xFF}))[0].ev.vscpType, 25);
    EXPECT_EQ(d.Send(Request(15, {0x04, 1, 5, 0x00}))[0].ev.vscpType, 26);
    // Programming a block other than the one started, or one not completely received.
    EXPECT_EQ(d.Send(Request(15, {0, 0, 5, 1}))[0].ev.vscpType, 25);
    // Block 1 was started, but none of its 64 frames has been sent.
    EXPECT_EQ(d.Send(Request(19, {0, 0, 0, 1}, {{12, 5}}))[0].ev.vscpType, 21);
    // Now block 1 is complete, so the refusal that follows is due to naming block 2 alone.
    SendBlock(d, 1, 0, BlockFor(1));
    EXPECT_EQ(d.Send(Request(19, {0, 0, 0, 2}, {{12, 5}}))[0].ev.vscpType, 21);
    // Activation without any programmed block of image 1.
    const uint16_t sum = 0;
    // Zero is what a sum over no blocks gives, and it must still be refused.
    EXPECT_EQ(d.Send(Request(22, {uint8_t(sum >> 8), uint8_t(sum)}, {{12, 5}}))[0].ev.vscpType, 24);
}

// ---- faults

TEST(SimFaults, EachFaultShowsOnTheBus) {
    // Each case gets a fresh device, applies its fault, ticks once and writes 0x10 to one
    // register. In boot mode the heartbeat continues while register writes go unanswered.
    struct Case {
        const char* name;
        void (*apply)(SimDevice&);
        int heartbeats, echoes;  // expected within one tick and one write
        uint8_t echoed;  // the echo's first value byte; the write's is 0x10
    } cases[] = {
        {"none", [](SimDevice&) {}, 1, 1, 0x10},
        {"silent", [](SimDevice& d) { d.GetFaults().silent = true; }, 0, 0, 0},
        {"no heartbeats", [](SimDevice& d) { d.GetFaults().heartbeats = false; }, 0, 1, 0x10},
        {"drop echoes", [](SimDevice& d) { d.GetFaults().echo = Faults::Echo::kDrop; }, 1, 0, 0},
        {"corrupt echoes", [](SimDevice& d) { d.GetFaults().echo = Faults::Echo::kCorrupt; }, 1, 1, 0xEF},
        {"writes clamped below", [](SimDevice& d) { d.GetFaults().clampFirst = 0x0C; }, 1, 1, 0x0C},
        {"writes clamped above", [](SimDevice& d) { d.GetFaults().clampFirst = 0x10; }, 1, 1, 0x10},
        {"left the bus", [](SimDevice& d) { d.Leave(); }, 0, 0, 0},
        {"boot mode", [](SimDevice& d) { d.SetBootMode(true); }, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Dev d;
        c.apply(d.device);
        d.device.Tick(At(0), d.out);
        // Drained before the write, so that heartbeats and echoes are counted apart.
        EXPECT_EQ(int(Drain(d.out).size()), c.heartbeats) << c.name;
        auto echo = d.Send(Request(38, {5, 1, 0, 26, 0x10}));
        ASSERT_EQ(int(echo.size()), c.echoes) << c.name;
        if (c.echoes) {
            // Byte 3 is the first value byte, after two page bytes and the register. A corrupted
            // 0x10 comes back as its complement 0xEF, and a limit of 0x0C lowers it to 0x0C.
            EXPECT_EQ(echo[0].ev.data.at(3), c.echoed) << c.name;
        }
    }
}

TEST(SimFaults, RefusedDumpsAreNeitherAnsweredNorTaken) {
    Dev d;
    d.model->blocks[33] = Bytes(40, 1);
    d.device.GetFaults().refuseDumps = true;
    EXPECT_TRUE(d.Send(Request(39, {5, 33, 0, 0, 40})).empty());
    // Frame 3 of command 41, which is echoed when dumps are not refused.
    EXPECT_TRUE(d.Send(Request(40, {5, 41, 0, 0, 3, 1, 2, 3})).empty());
    d.device.GetFaults().refuseDumps = false;
    // The same read succeeds as soon as the fault is cleared, with 40 / 5 = 8 frames.
    EXPECT_EQ(d.Send(Request(39, {5, 33, 0, 0, 40})).size(), 8u);
}

TEST(SimFaults, SlowAnswersAreDueLaterHeartbeatsAreNot) {
    Dev d;
    d.device.GetFaults().delayMs = 700;
    d.device.Handle(Request(38, {5, 1, 0, 26, 1}), At(100), d.out);
    d.device.Tick(At(100), d.out);
    auto sent = Drain(d.out);
    ASSERT_EQ(sent.size(), 2u);
    // The echo was queued first, yet the heartbeat comes out ahead of it: the outbox is ordered by
    // due time, and 100 ms comes before 100 + 700 = 800 ms.
    EXPECT_EQ(sent[0].ev.vscpClass, 20);
    EXPECT_EQ(sent[0].due, At(100));
    EXPECT_EQ(sent[1].ev.vscpType, 37);
    EXPECT_EQ(sent[1].due, At(800));
}

TEST(SimFaults, BootLoaderRefusals) {
    Dev d;
    d.device.GetFaults().refuseBoot = true;
    auto s = d.Send(Request(12, {5, 16, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(s.size(), 1u);
    // Type 14 is the refusal, in place of the 13 that reports the boot loader ready.
    EXPECT_EQ(s[0].ev.vscpType, 14);
    EXPECT_FALSE(d.device.BootMode());
}

// Leaving and joining again must clear what requests have switched on. Live data and boot mode are
// tried in turn, because the device answers register writes only outside boot mode.
TEST(SimFaults, RejoiningIsAPowerUp) {
    Dev d;
    d.Send(Request(38, {5, 0, 0, 1, 1}));
    ASSERT_TRUE(d.device.LiveOn(1));
    d.device.Leave();
    EXPECT_TRUE(d.Send(Request(38, {5, 1, 0, 26, 1})).empty());
    d.device.Tick(At(0), d.out);
    EXPECT_TRUE(d.out.empty()) << "off the bus: no heartbeat, no live data";
    // Joining starts a new schedule at the given time, so a heartbeat is due at once and not at
    // the next second of the old one.
    d.device.Join(At(5000));
    EXPECT_FALSE(d.device.LiveOn(1));
    d.device.Tick(At(5000), d.out);
    auto sent = Drain(d.out);
    ASSERT_EQ(sent.size(), 1u) << "a heartbeat at once, no live data";
    EXPECT_EQ(sent[0].ev.vscpClass, 20);

    d.Send(Request(12, {5, 16, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(d.device.BootMode());
    d.device.Leave();
    d.device.Join(At(6000));
    EXPECT_FALSE(d.device.BootMode());
}

TEST(SimParameter, ChangeOnTheDeviceIsReported) {
    Dev d;
    // The fake returns an empty value for any page but 0x0100; the device takes that as a refusal
    // and reports nothing.
    EXPECT_FALSE(d.device.ChangeParameter(0x0200, 1, 5, At(0), d.out));
    EXPECT_TRUE(d.out.empty());
    ASSERT_TRUE(d.device.ChangeParameter(0x0100, 3, 0x0456, At(0), d.out));
    auto sent = Drain(d.out);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ev.vscpClass, 30);
    EXPECT_EQ(sent[0].ev.vscpType, 25);
    EXPECT_EQ(sent[0].ev.guid[0], 5);
    // After a leading zero come page 01 00, register 03 and the value 04 56, high byte first.
    EXPECT_EQ(Hex(sent[0].ev.data), "00 01 00 03 04 56");
}

}  // namespace

namespace {

// The lines run in order on the same two devices, so the checks after the loop see their combined
// effect. A refused line must also leave the earlier settings alone: "delay 5 70000" keeps the 250
// ms set before it.
TEST(SimControl, CommandsReachTheirDevicesAndBadOnesAreRefused) {
    std::vector<std::unique_ptr<SimDevice>> devices;
    for (int id : {5, 6}) {
        devices.push_back(std::make_unique<SimDevice>(id, 1, std::make_unique<FakeModel>()));
        devices.back()->Start(kT0, std::chrono::milliseconds(0));
    }
    Outbox out;
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"", true},
        {"echo 5 corrupt", true},
        {"delay all 250", true},
        {"dumps 6 refuse", true},
        {"status 0x06 0x81", true},
        {"clamp 6 12", true},
        {"clamp 5 off", true},
        {"echo 5 maybe", false},
        {"delay 5 -3", false},
        {"delay 5 70000", false},
        {"clamp 5 256", false},
        {"clamp 5", false},
        {"heartbeat 5", false},
        {"silent 7 on", false},
        {"status 5 256", false},
        {"set 5 1 26", false},
        {"set 5 0x0200 1 3", false},  // the fake has parameters on page 0x0100 only
        {"frobnicate 5", false},
        {"boot", false},
    };
    for (const Case& c : cases) {
        const ControlResult r = RunControl(devices, c.line, kT0, out);
        EXPECT_EQ(r.ok, c.ok) << c.line << ": " << r.reply;
        EXPECT_FALSE(r.quit);
    }
    // None of these lines puts an event on the bus, and that includes the refused "set".
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(devices[0]->GetFaults().echo, Faults::Echo::kCorrupt);
    EXPECT_EQ(devices[1]->GetFaults().echo, Faults::Echo::kOk);
    EXPECT_EQ(devices[0]->GetFaults().delayMs, 250);
    EXPECT_EQ(devices[1]->GetFaults().delayMs, 250);
    EXPECT_FALSE(devices[0]->GetFaults().refuseDumps);
    EXPECT_TRUE(devices[1]->GetFaults().refuseDumps);
    EXPECT_EQ(devices[1]->Status(), 0x81);
    // -1 means that written values are not limited, which is what "clamp 5 off" sets.
    EXPECT_EQ(devices[0]->GetFaults().clampFirst, -1);
    EXPECT_EQ(devices[1]->GetFaults().clampFirst, 12);

    const ControlResult list = RunControl(devices, "list", kT0, out);
    EXPECT_NE(list.reply.find("node 5: fake (type 3), vendor 1, name \"\", group 0, identified 0, memory resets 0, corrupts echoes, answers after 250 ms"), std::string::npos)
        << list.reply;
    EXPECT_NE(list.reply.find("refuses dumps, answers after 250 ms, keeps written values to 12"), std::string::npos)
        << list.reply;
    EXPECT_TRUE(RunControl(devices, "clear all", kT0, out).ok);
    EXPECT_EQ(devices[0]->GetFaults().echo, Faults::Echo::kOk);
    EXPECT_EQ(devices[1]->GetFaults().delayMs, 0);
    EXPECT_EQ(devices[1]->GetFaults().clampFirst, -1);

    // The accepted counterpart of the refused "set" above: page 0x0100 exists in the fake, so one
    // report is queued, and it comes from node 6.
    EXPECT_TRUE(RunControl(devices, "set 6 0x0100 2 0x1234", kT0, out).ok);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.begin()->second.guid[0], 6);
    // RunControl only reports the wish to quit; ending the program is left to its caller.
    EXPECT_TRUE(RunControl(devices, "quit", kT0, out).quit);
}

}  // namespace
