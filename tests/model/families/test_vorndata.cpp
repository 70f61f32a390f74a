// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <wx/mstream.h>
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/families/familydatatest.h"
#include "tests/model/families/vornfixture.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"
#include "tests/support/fake_services.h"

namespace {

using nodefakes::FakeComm;
using nodefakes::FakeHost;
using nodefakes::Fmt;
using vornfix::Data;

// Records the transfers and reads the loudspeaker data hand to the communication manager.
class VornComm : public FakeComm {
public:
    // These hold the bytes of the latest transfer only. A transfer that carries just one of the
    // two records leaves the other buffer as an earlier call filled it.
    Bytes config, preset;
    // The bytes are copied during the call, so a test can compare them after the sender's own
    // buffer is gone. The log line holds only the sizes, which lets the sequence of calls be
    // checked apart from the contents.
    bool DownloadData(int id, const uint8_t* c, int cs, const uint8_t* p, int ps) override {
        log.Add(Fmt("DownloadData %d %d %d", id, cs, ps));
        config.assign(c, c + cs);
        preset.assign(p, p + ps);
        return true;
    }
    // The link argument is logged last, which tells this call apart from the plain download of the
    // same two records.
    bool DownloadDataLinked(int id, uint8_t* c, int cs, uint8_t* p, int ps, int link) override {
        log.Add(Fmt("DownloadDataLinked %d %d %d %d", id, cs, ps, link));
        config.assign(c, c + cs);
        preset.assign(p, p + ps);
        return true;
    }
    bool DownloadConfig(int id, const uint8_t* c, int cs) override {
        log.Add(Fmt("DownloadConfig %d %d", id, cs));
        config.assign(c, c + cs);
        return true;
    }
    bool DownloadCurrentPreset(int id, const uint8_t* p, int ps) override {
        log.Add(Fmt("DownloadCurrentPreset %d %d", id, ps));
        preset.assign(p, p + ps);
        return true;
    }
    // The read requests are logged and reported as accepted, but no data is delivered. The tests
    // can therefore check which reads are asked for and in what order, and the device data stays
    // as it was.
    bool ReadConfig(int id, int size) override { log.Add(Fmt("ReadConfig %d %d", id, size)); return true; }
    bool ReadPreset(int id, int size) override { log.Add(Fmt("ReadPreset %d %d", id, size)); return true; }
    bool ReadNameList(int id, int size) override { log.Add(Fmt("ReadNameList %d %d", id, size)); return true; }
    bool ReadFactoryNameList(int id, int size) override {
        log.Add(Fmt("ReadFactoryNameList %d %d", id, size));
        return true;
    }
};

class VornHost : public FakeHost {
public:
    VornComm vcomm;
    // Returns the recording manager instead of the one in the base class. The pointer refers to a
    // member, so it is valid only while the host lives.
    INodeComm* Comm() override { return &vcomm; }
};

using familytest::Preset;
using familytest::SourceOf;

// ---------------------------------------------------------------- construction

TEST(VornData, ConstructorsCopyOnlyChannelsInUse) {
    // Without a template the data starts as a virtual device with both channel slots of each kind
    // in use.
    CVornDeviceData empty;
    EXPECT_TRUE(empty.IsVirtual());
    EXPECT_EQ(empty.inputCount, 2);
    EXPECT_EQ(empty.outputCount, 2);

    // One input and two outputs in use. The routing page shows which slots were filled from the
    // template: 0x101 belongs to input 1 and 0x1201 to output 2, while a slot that is not in use
    // keeps page 0.
    CVornDeviceData sat = Data(1, 2);
    EXPECT_EQ(sat.inputs[0].routing.source.vscp.page, 0x101);
    EXPECT_EQ(sat.inputs[1].routing.source.vscp.page, 0);  // default slot
    EXPECT_EQ(sat.outputs[1].routing.source.vscp.page, 0x1201);
    EXPECT_EQ(sat.pwrProtect.maxCounter[1].value, 10);
    EXPECT_EQ(sat.presets.GetFactoryPresetCount(), 2);

    // The status code starts at bit 13 of the state word, so this sets code 6 in the source. The
    // copy must still report 0.
    sat.ctrl.ApplyStateWord(6u << 13);
    sat.inputs[0].level.gain.value = 9;
    CVornDeviceData copy(sat);
    EXPECT_EQ(copy.GetStatusCode(), 0);  // the reported state is the device's, not the template's
    EXPECT_EQ(copy.inputs[0].level.gain.value, 9);
    EXPECT_EQ(copy.inputCount, 1);
    // Writing to the copy and reading the source again proves that the channels are separate
    // objects and not shared between the two.
    copy.inputs[0].level.gain.value = 1;
    EXPECT_EQ(sat.inputs[0].level.gain.value, 9);

    CVornDeviceData sub = Data(2, 1);
    EXPECT_EQ(sub.outputs[1].routing.source.vscp.page, 0);
}

TEST(VornData, MerixIsAVornCopy) {
    CVornDeviceData tpl = Data(1, 2);
    // Names are padded with blanks to twelve characters, which is why the copy returns MERIX
    // followed by seven blanks.
    tpl.SetPresetName("MERIX");
    CMerixDeviceData m(tpl);
    EXPECT_TRUE(m.IsKindOf(wxCLASSINFO(CMerixDeviceData)));
    EXPECT_TRUE(m.IsKindOf(wxCLASSINFO(CVornDeviceData)));
    // The class relation holds in one direction only: a Merix object is also a Vorn object, but a
    // plain Vorn object must not pass as a Merix.
    EXPECT_FALSE(tpl.IsKindOf(wxCLASSINFO(CMerixDeviceData)));
    EXPECT_EQ(m.GetPresetName(), "MERIX       ");
    EXPECT_EQ(m.inputCount, 1);
    EXPECT_EQ(Hex(Preset(m)), Hex(Preset(tpl)));

    // Types 7 and 33 go through the same factory function, and the casts below show that only 33
    // yields the derived class. The unique_ptr objects take over the raw pointers, so both are
    // released even when an assertion ends the test early.
    std::unique_ptr<CDeviceData> v(CreateEmptyDeviceData(7)), x(CreateEmptyDeviceData(33));
    ASSERT_TRUE(v && x);
    EXPECT_EQ(v->GetType(), 7);
    EXPECT_EQ(x->GetType(), 33);
    EXPECT_NE(dynamic_cast<CMerixDeviceData*>(x.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CMerixDeviceData*>(v.get()), nullptr);
    // The 584 bytes are 16 for name, state and type, two input records of 164, two output records
    // of 104 and 32 for power protection: 16 + 328 + 208 + 32. The size does not depend on how
    // many channels are in use.
    EXPECT_EQ(v->GetPresetDataSize(), 584);
    EXPECT_EQ(v->GetConfigDataSize(), 40);
    EXPECT_EQ(v->GetUtilityDataSize(), 0);
    EXPECT_TRUE(v->IsFirmwareSupported());
    EXPECT_TRUE(v->SupportsLock());
}

TEST(VornData, IdentityLivesInTheConfiguration) {
    CVornDeviceData d = Data();
    d.SetId(17);
    d.SetType(4);
    d.SetGroup(40);  // stored as given, no limit check
    d.SetZone(3);
    d.SetAccessLevel(9);
    d.SetLocked(true);
    // The setters write straight into numbered configuration parameters, and the index does not
    // follow the order of the setters: the id is at 22, the lock at 4 and the access level at 5.
    EXPECT_EQ(d.config.param[22].value, 17);
    EXPECT_EQ(d.config.param[0].value, 4);
    EXPECT_EQ(d.config.param[2].value, 40);
    EXPECT_EQ(d.config.param[3].value, 3);
    EXPECT_EQ(d.config.param[5].value, 9);
    EXPECT_EQ(d.config.param[4].value, 1);
    EXPECT_TRUE(d.IsLocked());
    d.SetLocked(false);
    EXPECT_FALSE(d.IsLocked());
    d.SetPresetType(9);
    d.SetPresetState(1);
    EXPECT_EQ(d.presetType.value, 9);
    EXPECT_EQ(d.presetState.value, 1);

    // Twelve bytes without a terminating zero, so they must be compared by length and not as a C
    // string.
    const uint8_t pwd[12] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    d.SetPasswordBytes(pwd);
    EXPECT_EQ(0, std::memcmp(d.GetPasswordBytes(), pwd, 12));
    EXPECT_EQ(d.GetPassword(), "abcdefghijkl");
    // A null pointer is ignored and the stored password stays.
    d.SetPasswordBytes(nullptr);
    EXPECT_EQ(d.GetPassword(), "abcdefghijkl");
}

TEST(VornData, SetVirtualReachesConfigurationChannelsInUseAndProtection) {
    CVornDeviceData d = Data(1, 2);
    // Input 2 lies beyond the one input in use. Its flag is set by hand so that a call that
    // wrongly reached it would show as a change to 0.
    d.inputs[1].global.isVirtual = 1;
    d.SetVirtual(false);
    EXPECT_FALSE(d.IsVirtual());
    EXPECT_EQ(d.config.name.global.isVirtual, 0);
    EXPECT_EQ(d.config.param[22].global.isVirtual, 0);
    EXPECT_EQ(d.inputs[0].delay.temp.global.isVirtual, 0);
    EXPECT_EQ(d.inputs[1].global.isVirtual, 1);  // not in use
    EXPECT_EQ(d.outputs[1].comp.meter.value0.global.isVirtual, 0);
    EXPECT_EQ(d.pwrProtect.bypass[1].global.isVirtual, 0);
    // The preset name and state keep their virtual flag, because the call covers only the
    // configuration, the channels in use and the power protection.
    EXPECT_EQ(d.presetName.global.isVirtual, 1);
    EXPECT_EQ(d.presetState.global.isVirtual, 1);
}

// ---------------------------------------------------------------- texts

TEST(VornData, PresetTexts) {
    CVornDeviceData d = Data();
    d.config.name.SetName("FOH LEFT");
    EXPECT_EQ(d.GetDeviceName(), "FOH LEFT");
    d.presets.entries[17].SetName("My Show 2");
    // Locations count from 0 while the texts count from 1, so location 17 is shown as 18.
    d.config.param[CVornconfig::kPresetLocation].value = 17;
    d.config.param[CVornconfig::kUserPreset].value = 1;
    d.SetPresetName("My Show 2");
    d.SetPresetState(1);
    // The label drops the blanks inside the name as well, so My Show 2 becomes MyShow2. The name
    // getters below keep them.
    EXPECT_EQ(d.GetCurrentPresetLabel(), "18 - MyShow2");
    EXPECT_EQ(d.GetCurrentPresetName(), "My Show 2");
    EXPECT_EQ(d.GetPresetName(), "My Show 2   ");
    // The status text is built from the location plus one, U or F from the user flag, a star when
    // the preset state is 1, and the name. Here that gives 18, U, the star and My Show 2.
    EXPECT_EQ(d.GetPresetStatusText(), "18-U*-My Show 2");

    d.config.param[CVornconfig::kPresetLocation].value = 0;
    d.config.param[CVornconfig::kUserPreset].value = 0;
    d.SetPresetState(0);
    d.SetPresetName("Flat");
    // With state 0 a blank takes the place of the star, and a number with one digit gets a leading
    // blank, so the columns stay aligned.
    EXPECT_EQ(d.GetPresetStatusText(), " 1-F -Flat");
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 1 - Flat");

    // Entry texts have no place for the star. The template has two factory presets, so entries 0
    // and 1 are marked F and entry 2 is the first one marked U.
    EXPECT_EQ(d.GetPresetEntryText(1), " 2-F-HPF");
    EXPECT_EQ(d.GetPresetEntryText(2), " 3-U-default");

    // A location from the device beyond the table names no entry.
    d.config.param[CVornconfig::kPresetLocation].value = 900;
    EXPECT_EQ(d.GetCurrentPresetLabel(), "901 - ");
    EXPECT_EQ(d.GetCurrentPresetName(), "");
}

// ---------------------------------------------------------------- dumps

TEST(VornData, SatellitePresetDumpLayout) {
    CVornDeviceData d = Data(1, 2);
    d.SetPresetName("SAT A");
    d.SetPresetState(1);
    d.inputs[0].routing.source.value = 2;
    d.inputs[1].routing.source.value = 5;  // not in use: never packed
    d.outputs[0].routing.source.value = 1;
    d.outputs[1].level.level.value = 0x20;
    d.pwrProtect.reduction[1].value = 77;

    // The expected record starts as zeros and only the known fields are set, so a byte written at
    // the wrong offset makes the comparison fail.
    Bytes e(584, 0);
    const char* name = "SAT A       ";
    for (int i = 0; i < 12; ++i) e[i] = uint8_t(name[i]);
    // State and type share one byte, with the state in the low four bits and the type in the high
    // four.
    e[12] = 0x31;            // state 1, type 3
    e[16] = 2;               // input 1 routing
    // The delay temperature starts at bit 3 of its word: 50 shifted left by 3 is 400, stored low
    // byte first as 0x90 0x01 at offsets 172 and 173.
    PutLE32(e, 16 + 156, 50u << 3);   // input 1 delay temperature
    e[344] = 1;              // output 1 routing
    // In an output record the delay comes near the front, so the same word sits at offset 8
    // instead of 156.
    PutLE32(e, 344 + 8, 50u << 3);
    PutLE32(e, 448 + 8, 50u << 3);    // output 2 delay temperature
    e[448 + 85] = 0x20;      // output 2 level, bits 8..15 of its word at 84
    // Protection values come in pairs, one for each of two channels: threshold, reduction, maximum
    // counter and bypass. The changed reduction of the second channel, 77, is therefore the fourth
    // word.
    const uint32_t pwr[8] = {150, 150, 150, 77, 10, 10, 1, 1};
    for (int i = 0; i < 8; ++i) PutLE32(e, 552 + 4 * i, pwr[i]);

    const Bytes got = Preset(d);
    EXPECT_EQ(Hex(got), Hex(e));
    // Bytes 180 to 343 are the record of input 2. It is not in use, so its place is kept but
    // filled with zeros, and the outputs still start at 344.
    for (int i = 180; i < 344; ++i) ASSERT_EQ(got[i], 0) << i;

    // The caller's smaller record gets only what fits.
    Bytes small(20, 0xEE);
    d.PackPreset(small.data(), 16);
    EXPECT_EQ(Hex(small), Hex(Cat({Bytes(e.begin(), e.begin() + 16), Bytes(4, 0xEE)})));
}

TEST(VornData, UnpackPresetStoresAsReceived) {
    CVornDeviceData src = Data(2, 2);
    src.SetPresetName("FROM DEVICE");
    src.inputs[1].level.gain.value = 250;  // above the limit of 200: reported values are kept
    src.outputs[1].xover.cells[0].frequency.value = 99;
    src.pwrProtect.bypass[0].value = 0;
    Bytes dump = Preset(src);
    dump[12] = 0xA7;  // state 7, type 10: taken directly

    CVornDeviceData d = Data(2, 2);
    d.UnpackPreset(dump.data(), int(dump.size()));
    EXPECT_EQ(d.GetPresetName(), "FROM DEVICE ");
    EXPECT_EQ(d.GetPresetState(), 7);
    EXPECT_EQ(d.GetPresetType(), 10);
    EXPECT_EQ(d.inputs[1].level.gain.value, 250);
    EXPECT_EQ(d.outputs[1].xover.cells[0].frequency.value, 99);
    EXPECT_EQ(d.pwrProtect.bypass[0].value, 0);

    CVornDeviceData linked = Data(2, 2);
    // The linked variant has to give the same result as the plain one, so the two objects are
    // compared through their packed records.
    linked.UnpackLinkedPreset(dump.data(), int(dump.size()));
    EXPECT_EQ(Hex(Preset(linked)), Hex(Preset(d)));

    // A short record changes nothing.
    CVornDeviceData untouched = Data(2, 2);
    // One byte less than the full 584 is enough to reject the record. The name still has its
    // default dashes, so not even the leading fields were taken over.
    untouched.UnpackPreset(dump.data(), 583);
    EXPECT_EQ(untouched.GetPresetName(), "------------");
}

TEST(VornData, ConfigurationAndNameDumps) {
    CVornDeviceData d = Data();
    Bytes cfg(40, 0);
    cfg[26] = 40;   // group above 32
    // The location spans two bytes, low byte first: 0x11 and 0x01 give 0x111, which is 273 and
    // fits the ten-bit mask.
    cfg[36] = 0x11; // location 0x111 & 0x3FF
    cfg[37] = 0x01;
    d.UnpackConfig(cfg.data(), 39);  // short: ignored
    EXPECT_EQ(d.config.param[16].value, 50);
    d.UnpackConfig(cfg.data(), 40);
    // A group above 32 in a received record is replaced by 0, whereas the setter stores such a
    // number unchanged.
    EXPECT_EQ(d.GetGroup(), 0);
    EXPECT_EQ(d.config.param[20].value, 0x111);
    EXPECT_EQ(d.config.param[16].value, 0);

    Bytes out(40, 0xEE);
    // The temperature has nine bits in the record, so 600 does not fit and only 600 - 512 = 88
    // survives. Packing masks the value; it does not limit it to a maximum.
    d.config.param[16].value = 600;
    d.PackConfig(out.data(), 40);
    EXPECT_EQ(out[33], (88 & 0xFF));  // temperature bits 8..16 of the word at 32
    CVornDeviceData e = Data();
    e.UnpackConfig(out.data(), 40);
    EXPECT_EQ(e.config.param[16].value, 88);

    Bytes names;
    // Sixteen records of 16 bytes each. The letter at offset 5 differs from record to record, so
    // the texts below show which record landed in which entry: A is the first and P the last.
    for (int r = 0; r < 16; ++r) {
        Bytes rec(16, 0);
        std::memcpy(rec.data(), "USER NAME   ", 12);
        rec[5] = uint8_t('A' + r);
        rec[12] = 0x31;
        names = Cat({names, rec});
    }
    d.UnpackPresetNames(names.data(), int(names.size()));
    // User names start behind the two factory presets, so record 0 fills entry 2 and record 15
    // fills entry 17.
    EXPECT_EQ(d.GetPresetEntryText(2), " 3-U-USER AAME");
    EXPECT_EQ(d.GetPresetEntryText(17), "18-U-USER PAME");
    // Three factory records arrive but only two factory presets exist. If the third were taken, it
    // would overwrite entry 2, which is the first user preset.
    Bytes factory(48, 0);
    std::memcpy(factory.data(), "Flat 2      ", 12);
    std::memcpy(factory.data() + 16, "HPF 2       ", 12);
    std::memcpy(factory.data() + 32, "ignored     ", 12);
    d.UnpackFactoryPresetNames(factory.data(), 48);
    EXPECT_EQ(d.GetPresetEntryText(0), " 1-F-Flat 2");
    EXPECT_EQ(d.GetPresetEntryText(1), " 2-F-HPF 2");
    EXPECT_EQ(d.GetPresetEntryText(2), " 3-U-USER AAME");
}

TEST(VornData, SharedConfigKeepsIdentity) {
    CVornDeviceData src = Data();
    src.SetId(9);
    src.SetGroup(4);
    src.SetLocked(true);
    src.config.param[16].value = 70;
    Bytes cfg(40, 0);
    src.PackConfig(cfg.data(), 40);
    CVornDeviceData d = Data();
    d.SetId(3);
    d.SetGroup(2);
    // A shared configuration brings over settings such as the lock and the temperature, but the
    // receiver keeps its own id and group. Taking those too would give two devices the same
    // identity.
    d.UnpackSharedConfig(cfg.data(), 40);
    EXPECT_EQ(d.GetId(), 3);
    EXPECT_EQ(d.GetGroup(), 2);
    EXPECT_TRUE(d.IsLocked());
    EXPECT_EQ(d.config.param[16].value, 70);
}

TEST(VornData, ReportedWords) {
    CVornDeviceData d = Data();
    // The status code is read from bit 13 upwards, here 5, while the other two set bits must not
    // disturb it.
    const uint32_t state[1] = {(1u << 8) | (5u << 13) | (1u << 16)};
    EXPECT_TRUE(d.ApplyStateData(state, 1));
    EXPECT_EQ(d.GetStatusCode(), 5);
    EXPECT_EQ(d.ctrl.flag[0], 1);
    // With a count of zero there is no word to read, and the call reports that by returning false.
    EXPECT_FALSE(d.ApplyStateData(state, 0));

    // Four fields are packed into one word: bits 0 to 3 hold 3, bits 4 to 7 hold 9, bit 8 holds 1
    // and the field from bit 9 holds 2. Their order in the word does not follow the parameter
    // index, since they go to 13, 11, 12 and 10.
    const uint32_t status[1] = {0x3u | (0x9u << 4) | (1u << 8) | (2u << 9)};
    d.ApplyConfigStatus(status, 1);
    EXPECT_EQ(d.config.param[13].value, 3);   // register 34
    EXPECT_EQ(d.config.param[11].value, 9);   // register 35
    EXPECT_EQ(d.config.param[12].value, 1);   // register 36
    EXPECT_EQ(d.config.param[10].value, 2);   // register 37

    // Meter values are five bits wide, six to a word, in the order inputs, outputs, input
    // compressors, output compressors. The last two compressor meters continue in the second word,
    // followed by the gain from bit 10.
    const uint32_t main[2] = {1u | (2u << 5) | (3u << 10) | (4u << 15) | (5u << 20) | (6u << 25),
                              7u | (8u << 5) | (0xC3u << 10)};
    d.ApplyMainMeters(main, 2);
    EXPECT_EQ(d.inputs[0].meter.value0.value, 1);
    EXPECT_EQ(d.inputs[1].meter.value0.value, 2);
    EXPECT_EQ(d.outputs[0].meter.value0.value, 3);
    EXPECT_EQ(d.outputs[1].meter.value0.value, 4);
    EXPECT_EQ(d.inputs[0].comp.meter.value0.value, 5);
    EXPECT_EQ(d.inputs[1].comp.meter.value0.value, 6);
    EXPECT_EQ(d.outputs[0].comp.meter.value0.value, 7);
    EXPECT_EQ(d.outputs[1].comp.meter.value0.value, 8);
    // The word carries a single gain, and it is written to both inputs.
    EXPECT_EQ(d.inputs[0].level.gain.value, 0xC3);
    EXPECT_EQ(d.inputs[1].level.gain.value, 0xC3);

    // One word serves each input, with two meters for each of three bands. The value 31 fills all
    // five bits of its field. In the second word a shift of 20 selects the fifth field, which is
    // the first meter of band 3 of input 2.
    const uint32_t dyn[2] = {1u | (2u << 5) | (3u << 10) | (4u << 15) | (5u << 20) | (31u << 25), 17u << 20};
    d.ApplyDynEqMeters(dyn, 2);
    EXPECT_EQ(d.inputs[0].dynEq.bands[0].meter1.value0.value, 1);
    EXPECT_EQ(d.inputs[0].dynEq.bands[0].meter2.value0.value, 2);
    EXPECT_EQ(d.inputs[0].dynEq.bands[1].meter1.value0.value, 3);
    EXPECT_EQ(d.inputs[0].dynEq.bands[1].meter2.value0.value, 4);
    EXPECT_EQ(d.inputs[0].dynEq.bands[2].meter1.value0.value, 5);
    EXPECT_EQ(d.inputs[0].dynEq.bands[2].meter2.value0.value, 31);
    EXPECT_EQ(d.inputs[1].dynEq.bands[2].meter1.value0.value, 17);
    EXPECT_EQ(d.inputs[1].dynEq.bands[0].meter1.value0.value, 0);
}

// ---------------------------------------------------------------- files

TEST(VornData, FileBodyRoundTripAndLayout) {
    CVornDeviceData src = Data(1, 2);
    src.SetPresetName("STAGE");
    src.SetPresetState(1);
    src.inputs[0].level.level.value = 60;
    src.outputs[1].comp.ratio.value = 4;
    src.config.param[16].value = 66;
    src.config.param[22].value = 12;  // not in the file
    wxMemoryOutputStream os;
    src.Save(os);
    Bytes file = StreamBytes(os);
    // The configuration takes 35 + 705 = 740 bytes in a file, so the two channel counts follow at
    // offset 740.
    const size_t configSize = 35 + 15 * 47;
    // Only channels in use are written: one input and two outputs. The file length therefore
    // depends on the counts, unlike the fixed size of the preset record for the device.
    ASSERT_EQ(file.size(), configSize + 8 + Saved(src.inputs[0]).size() + 2 * Saved(src.outputs[0]).size() + 95 + 47 + 47);
    EXPECT_EQ(Hex(Bytes(file.begin(), file.begin() + configSize)), Hex(Saved(src.config)));
    EXPECT_EQ(Hex(Bytes(file.begin() + configSize, file.begin() + configSize + 8)), Hex(Cat({LE32(1), LE32(2)})));

    // The target starts with two inputs so that the count of one read from the file shows as a
    // change.
    CVornDeviceData d = Data(2, 2);
    // The memory stream reads from the vector without copying it, so the vector must stay alive
    // and unchanged while the stream is in use.
    wxMemoryInputStream is(file.data(), file.size());
    EXPECT_EQ(d.Load(is, 0x010DBB11, 20303), 0);
    EXPECT_EQ(d.inputCount, 1);  // the file's counts
    EXPECT_EQ(d.GetPresetName(), "STAGE       ");
    EXPECT_EQ(d.GetPresetState(), 1);
    EXPECT_EQ(d.inputs[0].level.level.value, 60);
    EXPECT_EQ(d.outputs[1].comp.ratio.value, 4);
    EXPECT_EQ(d.config.param[16].value, 66);
    // The id was 12 in the source but is not part of the file, so the target keeps its own 0.
    EXPECT_EQ(d.config.param[22].value, 0);
}

TEST(VornData, LoadRefusesBadCountsAndShortFilesUnchanged) {
    CVornDeviceData src = Data(2, 2);
    src.SetPresetName("NEW");
    wxMemoryOutputStream os;
    src.Save(os);
    const Bytes good = StreamBytes(os);
    const size_t countsAt = 35 + 15 * 47;

    struct Case { const char* what; Bytes file; };
    // There are only two slots for each kind of channel, so a count of 3 must be refused before it
    // is used to index the arrays.
    Bytes threeInputs = good;
    PutLE32(threeInputs, countsAt, 3);
    Bytes hugeOutputs = good;
    PutLE32(hugeOutputs, countsAt + 4, 0x7FFFFFFF);
    Bytes negative = good;
    // Read as a signed number this is -1. A check against the upper limit alone would let it
    // through.
    PutLE32(negative, countsAt, 0xFFFFFFFFu);
    // The short file lacks just its last byte, so the error shows only at the very end of reading.
    // The object may therefore be changed only after everything has been read successfully.
    const Case cases[] = {
        {"three inputs", threeInputs},
        {"huge output count", hugeOutputs},
        {"negative count", negative},
        {"short", Bytes(good.begin(), good.end() - 1)},
        {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        // The counts, name and level differ from those in the file, so a partly applied load would
        // be noticed.
        CVornDeviceData d = Data(1, 2);
        d.SetPresetName("OLD");
        d.inputs[0].level.level.value = 5;
        wxMemoryInputStream is(c.file.data(), c.file.size());
        EXPECT_NE(d.Load(is, 0x010DBB11, 20303), 0) << c.what;
        EXPECT_EQ(d.GetPresetName(), "OLD         ") << c.what;
        EXPECT_EQ(d.inputCount, 1) << c.what;
        EXPECT_EQ(d.inputs[0].level.level.value, 5) << c.what;
        // The first load has consumed its stream, so the second one needs a fresh stream over the
        // same bytes.
        wxMemoryInputStream is2(c.file.data(), c.file.size());
        EXPECT_NE(d.LoadPreset(is2, -1, 0x010DBB11, 20303), 0) << c.what;
        EXPECT_EQ(d.GetPresetName(), "OLD         ") << c.what;
    }
}

TEST(VornData, ShortPresetNameFromFileLeavesNoStaleCharacters) {
    CVornDeviceData src = Data(1, 2);
    CVscpInfo at(2, 0, 4);
    // SetPresetName would pad to twelve characters, so the name object is built directly to get a
    // stored length of 5.
    src.presetName = CBaseName(&at, nullptr, "ABCDE", 5);
    wxMemoryOutputStream os;
    src.Save(os);
    const Bytes file = StreamBytes(os);
    // Both ways of loading copy the name, so each is run against the same file.
    for (bool preset : {false, true}) {
        CVornDeviceData d = Data(1, 2);
        // The old name fills all twelve places. If only five characters were copied, ONGNAME would
        // stay behind the new text.
        d.SetPresetName("LONGLONGNAME");
        wxMemoryInputStream is(file.data(), file.size());
        ASSERT_EQ(preset ? d.LoadPreset(is, -1, 0x010DBB11, 20303) : d.Load(is, 0x010DBB11, 20303), 0);
        EXPECT_EQ(d.presetName.length, 5) << preset;
        // The whole buffer is compared and not just the first five characters, because the
        // leftovers would lie beyond the stored length.
        EXPECT_EQ(0, std::memcmp(d.presetName.text, src.presetName.text, 12)) << preset;
    }
}

TEST(VornData, TextsWidenBytesAboveAscii) {
    CVornDeviceData d = Data();
    d.config.name.SetName("Caf");
    // Bytes above 0x7F are placed directly in the text. Each must become the character with the
    // same number, so 0xE9 gives U+00E9; treating the bytes as UTF-8 or as signed numbers would
    // give something else.
    d.config.name.text[3] = 0xE9;
    d.config.name.text[4] = 0xFF;
    const uint8_t pwd[12] = {0xE9, 0xFF, 'x', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    d.SetPasswordBytes(pwd);
    wxString name;
    // Three letters, two characters above ASCII and seven blanks make up the twelve places.
    name << "Caf" << wxUniChar(0xE9) << wxUniChar(0xFF) << "       ";
    EXPECT_EQ(d.config.GetDeviceName(), name);
    EXPECT_EQ(d.GetDeviceName(), name.Left(5));  // trailing blanks dropped
    wxString pass;
    pass << wxUniChar(0xE9) << wxUniChar(0xFF) << "x         ";
    EXPECT_EQ(d.GetPassword(), pass);
}

TEST(VornData, LoadPresetKeepsOwnCountsAndGainAndSpreadsTemperature) {
    CVornDeviceData src = Data(2, 2);
    src.SetPresetName("PRESET X");
    src.SetPresetType(9);
    // The source is saved with state 0, yet the target must end with state 1, so the state after
    // loading a preset does not come from the file.
    src.SetPresetState(0);
    src.inputs[0].level.gain.value = 44;
    src.inputs[0].level.level.value = 55;
    src.inputs[1].level.level.value = 66;
    src.outputs[0].comp.attack.value = 7;
    // The temperature and its unit are set only in the configuration of the source. After the load
    // they must also be found in the delays of the channels in use.
    src.config.param[CVornconfig::kTemperature].value = 80;
    src.config.param[CVornconfig::kTemperatureUnit].value = 1;
    wxMemoryOutputStream os;
    src.Save(os);
    Bytes file = StreamBytes(os);

    // The file holds two inputs and the target uses one. The target keeps its count, so the file's
    // second input is read but not applied.
    CVornDeviceData d = Data(1, 2);
    d.inputs[0].level.gain.value = 11;
    d.inputs[1].level.level.value = 3;  // not in use: left alone
    d.inputs[1].delay.temp.value = 33;
    d.SetId(21);
    wxMemoryInputStream is(file.data(), file.size());
    EXPECT_EQ(d.LoadPreset(is, -1, 0x010DBB11, 20303), 0);
    EXPECT_EQ(d.inputCount, 1);
    EXPECT_EQ(d.outputCount, 2);
    EXPECT_EQ(d.GetPresetName(), "PRESET X    ");
    EXPECT_EQ(d.GetPresetType(), 9);
    EXPECT_EQ(d.GetPresetState(), 1);
    // The gain belongs to the target and stays at 11 instead of the file's 44, while the level
    // beside it is taken over as 55.
    EXPECT_EQ(d.inputs[0].level.gain.value, 11);
    EXPECT_EQ(d.inputs[0].level.level.value, 55);
    EXPECT_EQ(d.inputs[1].level.level.value, 3);
    EXPECT_EQ(d.outputs[0].comp.attack.value, 7);
    EXPECT_EQ(d.config.param[CVornconfig::kTemperature].value, 80);
    EXPECT_EQ(d.GetId(), 21);
    EXPECT_EQ(d.inputs[0].delay.temp.value, 80);
    EXPECT_EQ(d.inputs[0].delay.tempUnit.value, 1);
    EXPECT_EQ(d.outputs[1].delay.temp.value, 80);
    EXPECT_EQ(d.inputs[1].delay.temp.value, 33);
}

// ---------------------------------------------------------------- registers

TEST(VornData, MatchRegisterOrderAndClamping) {
    CVornDeviceData d = Data(1, 1);
    // A record starts with the page in two bytes, then the register, the size and the value. The
    // last column is the value expected afterwards: a match limits it, as with 250 becoming 200
    // for the gain, and a miss leaves it alone, as with the 3 for the unused output. For page
    // 0x2500 the fourth byte holds a location and not a size.
    familytest::ExpectMatches(d, {
        {{0x00, 0x01, 29, 1, 200}, 0x2500, true, {100}},           // configuration
        {{0x25, 0x00, 0x00, 17}, 0x2500, true, {0, 0, 0, 0}},      // recall of user location 17
        {{0x25, 0x00, 0x00, 18}, 0x2500, false, {0, 0, 0, 0}},
        {{0x25, 0x00, 0x00, 1}, -1, false, {0, 0, 0, 0}},
        {{0x00, 0x02, 12, 1, 99}, 0x2500, true, {15}},             // preset state
        {{0x01, 0x00, 0, 1, 250}, 0x2500, true, {200}},            // input 1 gain
        {{0x11, 0x08, 42, 1, 20}, 0x2500, true, {15}},             // output 1 equaliser
        {{0x12, 0x01, 0, 1, 3}, 0x2500, false, {3}},               // output 2 not in use
        {{0x00, 0x03, 6, 1, 5}, 0x2500, true, {1}},                // power protection bypass
        {{0x00, 0x03, 8, 1, 5}, 0x2500, false, {5}},
    });
}

// ---------------------------------------------------------------- group records through the node

class VornNodeTest : public ::testing::Test {
protected:
    FakeServices services;
    VornHost host;
    bool nodeVirtual = false;
    // The node is given a pointer to the host, so it is declared after the host and is destroyed
    // before it.
    std::unique_ptr<CDeviceNode> node;

    void Build(int in, int out, bool isVirtual = false) {
        // The registration has to come before the node is created, because the node gets its data
        // from it. The counts are captured by value, since the function object outlives this call.
        NodeFactory::RegisterData(0, [in, out](bool) -> CDeviceData* { return new CVornDeviceData(Data(in, out)); });
        node.reset(new CDeviceNode(&host, isVirtual, 0, 5));
    }
    ~VornNodeTest() override {
        // The node goes first, while the host and the registration still exist. The registration
        // is shared by the whole process and would otherwise still be there for later tests.
        node.reset();
        NodeFactory::ClearRegistrations();
    }
    // The cast is not checked. It holds because Build registers this data class for the type the
    // node is created with, so Build must run first.
    CVornDeviceData& D() { return *static_cast<CVornDeviceData*>(node->GetData()); }
    // Returns the live log and not a copy, so clearing it through this reference starts a new
    // count.
    std::vector<std::string>& Sent() { return host.vcomm.log.calls; }
};

TEST_F(VornNodeTest, GroupRecordIsClampedAppliedAndSent) {
    Build(2, 2);
    ASSERT_NE(node->GetData(), nullptr);
    // Page 0x0100, register 0, size 1 and value 250, which is above the gain limit of 200. The
    // limited value must both be stored and be sent; the log shows the page in decimal as 256.
    const uint8_t rec[8] = {0x01, 0x00, 0x00, 0x01, 250, 0, 0, 0};
    D().OnRegisterRecord(rec, node.get());
    EXPECT_EQ(D().inputs[0].level.gain.value, 200);
    EXPECT_EQ(Sent(), std::vector<std::string>{"WriteParameter 5 256 0 200 1 0"});
    EXPECT_EQ(D().GetPresetState(), 1);  // the node's parameter write marks the preset edited

    // A two-byte parameter: the value bytes of the clamped record travel whole.
    Sent().clear();
    // The size byte is 4 and the value is read high byte first: 0x00020000 is 131072, which is
    // limited to 100000. Read in the other order it would be 512, and no limit would apply.
    const uint8_t delay[8] = {0x01, 0x02, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00};
    D().OnRegisterRecord(delay, node.get());
    EXPECT_EQ(D().inputs[0].delay.delay.value, 100000);
    EXPECT_EQ(Sent(), std::vector<std::string>{"WriteParameter 5 258 0 100000 4 0"});
}

TEST_F(VornNodeTest, RecordsThatAddressNothingChangeAndSendNothing) {
    Build(2, 2);
    // The packed preset serves as a snapshot, so a change to any packed field shows without
    // checking the fields one by one.
    const Bytes before = Preset(D());
    const uint8_t cases[][8] = {
        {0x01, 0x00, 0x09, 0x01, 1, 0, 0, 0},  // no such register
        {0x01, 0x00, 0x00, 0x02, 1, 0, 0, 0},  // wrong size
        {0x81, 0x00, 0x00, 0x01, 1, 0, 0, 0},  // output group record
        {0x11, 0x00, 0x00, 0x01, 1, 0, 0, 0},  // output page: not a group page
        {0x00, 0x01, 24, 0x01, 1, 0, 0, 0},    // configuration page: not a group page
        {0x02, 0x00, 0x00, 0x00, 0, 0, 0, 0},  // size 0: matches nothing
    };
    for (const auto& rec : cases) {
        D().OnRegisterRecord(rec, node.get());
        EXPECT_TRUE(Sent().empty()) << Hex(Bytes(rec, rec + 8));
    }
    EXPECT_EQ(Hex(Preset(D())), Hex(before));
    // The type is kept in the configuration and not in the preset record, so the snapshot would
    // not reveal a change to it.
    EXPECT_EQ(D().GetType(), 0);
}

TEST_F(VornNodeTest, RecallRecordRecallsExistingLocationsOnRealDevices) {
    Build(1, 2);
    const uint8_t at17[8] = {0x25, 0x00, 0x00, 17, 0, 0, 0, 0};
    const uint8_t at18[8] = {0x25, 0x00, 0x00, 18, 0, 0, 0, 0};
    // The location that does not exist is tried first, while the log is still empty. Location 17
    // is the last one accepted here.
    D().OnRegisterRecord(at18, node.get());
    EXPECT_TRUE(Sent().empty());
    D().OnRegisterRecord(at17, node.get());
    EXPECT_EQ(Sent(), std::vector<std::string>{"RecallPreset 5 17 584 0"});
    // The busy counter is back at zero, so whatever the recall started has also been ended.
    EXPECT_EQ(services.busy, 0);
}

TEST_F(VornNodeTest, RecallRecordOnVirtualDeviceSendsNothing) {
    Build(1, 2, true);
    const uint8_t at1[8] = {0x25, 0x00, 0x00, 1, 0, 0, 0, 0};
    D().OnRegisterRecord(at1, node.get());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(VornNodeTest, TransfersPackConfigurationAndPreset) {
    Build(1, 2);
    D().SetPresetName("SEND");
    D().config.name.SetName("SPK");
    D().SendConfigAndPresetLinked(5, &host);
    // The ids differ from the node's own 5 to show that each transfer uses the id it is given.
    D().SendConfigAndPreset(6, &host);
    D().SendPreset(7, &host);
    D().SendConfig(8, &host);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"DownloadDataLinked 5 40 584 1", "DownloadData 6 40 584",
                                                "DownloadCurrentPreset 7 584", "DownloadConfig 8 40"}));
    // The buffers hold what the last transfers of each kind delivered: the preset from SendPreset
    // and the configuration from SendConfig.
    EXPECT_EQ(Hex(host.vcomm.preset), Hex(Preset(D())));
    // The configuration record begins with the device name, and these are the ASCII codes of SPK.
    EXPECT_EQ(Hex(Bytes(host.vcomm.config.begin(), host.vcomm.config.begin() + 3)), "53 50 4B");
    D().SendPreset(7, nullptr);  // no manager: nothing
    EXPECT_EQ(Sent().size(), 4u);
}

TEST_F(VornNodeTest, RequestsReadInDocumentedOrder) {
    Build(1, 2);
    D().RequestAllData(5, &host);
    // The full request reads the configuration first, then the preset and both name lists. This
    // shorter one reads the preset before the configuration. The list sizes are whole records of
    // 16 bytes: 256 for 16 user names and 48 for three factory names.
    D().RequestPresetAndConfig(5, &host);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ReadConfig 5 40", "ReadPreset 5 584", "ReadNameList 5 256",
                                                "ReadFactoryNameList 5 48", "ReadPreset 5 584", "ReadConfig 5 40"}));
}

// ---------------------------------------------------------------- linked parameters

TEST_F(VornNodeTest, LinkedParametersByPage) {
    Build(2, 2);
    CVornDeviceData& d = D();
    auto apply = [&](int page, int reg, std::vector<uint8_t> v) {
        // The record is a temporary that lives until the end of this statement, so the pointer is
        // valid only during the call.
        d.ApplyLinkedParameter(familytest::Linked(page, reg, v).data(), 5, &host);
    };
    familytest::ExpectPresetPageWrites(d, apply, 12);
    // Configuration, power protection and channels; reported values are not clamped.
    apply(0x0001, 45, {0x01, 0x90});
    EXPECT_EQ(d.config.param[20].value, 400);
    apply(0x0003, 4, {200});
    EXPECT_EQ(d.pwrProtect.maxCounter[0].value, 200);
    apply(0x0003, 7, {0});
    EXPECT_EQ(d.pwrProtect.bypass[1].value, 0);
    // The value 240 is above the limit of 200 but is kept, because the device reports what it
    // really uses. Only the addressed input changes.
    apply(0x0100, 0, {240});
    EXPECT_EQ(d.inputs[0].level.gain.value, 240);
    EXPECT_EQ(d.inputs[1].level.gain.value, 0);
    // The page combines the output and the block: 0x12 is output 2 and 07 its crossover, where
    // register 1 is the frequency of the first cell.
    apply(0x1207, 1, {77});
    EXPECT_EQ(d.outputs[1].xover.cells[0].frequency.value, 77);
    // Routing is different from the values above: the reported 4 is not stored, and the source
    // reads 0 afterwards.
    apply(0x1101, 0, {4});
    EXPECT_EQ(d.outputs[0].routing.source.value, 0);
    const Bytes before = Preset(d);
    apply(0x0004, 0, {1});
    // Page 0x0200 must leave the preset as it is even though two inputs are in use, and page
    // 0x1300 would belong to a third output.
    apply(0x0200, 0, {1});
    apply(0x1300, 0, {1});
    EXPECT_EQ(Hex(Preset(d)), Hex(before));
    EXPECT_TRUE(Sent().empty());
    // The device recalled or stored a preset by itself: read everything again.
    apply(0x2500, 0, {0});
    apply(0x2600, 0, {0});
    EXPECT_EQ(Sent().size(), 8u);
    EXPECT_EQ(Sent()[0], "ReadConfig 5 40");
}

TEST_F(VornNodeTest, AReportedTemperatureReachesEveryDelay) {
    Build(1, 2);
    familytest::ExpectReportedTemperatureReachesEveryDelay(D(), host);
}

// ---------------------------------------------------------------- local store and recall

TEST(VornData, PresetSourceNameCannotBreakTheSource) {
    // The name is exactly twelve characters long and ends in a backslash. It also contains a
    // quote, which needs escaping inside a character literal.
    CVornDeviceData d = Data(1, 1);
    const std::string s = SourceOf(d, "MAIN'S \\ AB\\");
    // The comment line must not end in a backslash, which would swallow the next line.
    const std::string first = s.substr(0, s.find('\n'));
    // Backslashes are doubled and a full stop is added at the end. Doubling alone would not help,
    // because the compiler joins a line ending in a backslash with the next one even inside a
    // comment.
    EXPECT_EQ(first, "\t{//MAIN'S \\\\ AB\\\\.");
    // Four characters go into each unsigned word, the first in the lowest byte, so twelve
    // characters give three words.
    EXPECT_NE(s.find("\t\t((unsigned)'M'|((unsigned)'A'<<8)|((unsigned)'I'<<16)|((unsigned)'N'<<24)),\n"
                     "\t\t((unsigned)'\\''|((unsigned)'S'<<8)|((unsigned)' '<<16)|((unsigned)'\\\\'<<24)),\n"
                     "\t\t((unsigned)' '|((unsigned)'A'<<8)|((unsigned)'B'<<16)|((unsigned)'\\\\'<<24))\n"),
              std::string::npos)
        << s.substr(0, 300);
}

TEST(VornData, StoreAndRecallLocally) {
    const uint8_t name[12] = {'N', 'E', 'W', ' ', 'S', 'H', 'O', 'W', ' ', ' ', ' ', ' '};
    {
        // User slot: the entry takes the name, protection 1 and type 0.
        CVornDeviceData d = Data();
        d.StorePresetLocally(5, 4, name);
        EXPECT_EQ(d.presets.GetCurrentPresetIndex(), 4);
        EXPECT_EQ(d.config.param[20].value, 4);
        EXPECT_EQ(d.config.param[21].value, 1);
        EXPECT_EQ(d.presets.entries[4].GetName(), "NEW SHOW    ");
        EXPECT_EQ(d.presets.entries[4].protection, 1);
        EXPECT_EQ(d.presets.entries[4].type, 0);
        EXPECT_EQ(d.GetPresetName(), "NEW SHOW    ");
        EXPECT_EQ(d.GetPresetState(), 1);
    }
    {
        // Factory slot: the entry stays, the user flag clears.
        CVornDeviceData d = Data();
        // The user flag and the state are set to 1 beforehand, so that clearing them is visible.
        d.config.param[21].value = 1;
        d.SetPresetState(1);
        d.StorePresetLocally(5, 1, name);
        EXPECT_EQ(d.presets.entries[1].GetName(), "HPF         ");
        EXPECT_EQ(d.presets.entries[1].type, 3);
        EXPECT_EQ(d.presets.entries[1].protection, 0);
        EXPECT_EQ(d.config.param[21].value, 0);
        EXPECT_EQ(d.config.param[20].value, 1);
        // The name comes from the factory entry, and the one passed in is dropped.
        EXPECT_EQ(d.GetPresetName(), "HPF         ");
        EXPECT_EQ(d.GetPresetState(), 0);
    }
    {
        // Recall only of entries with protection 1.
        CVornDeviceData d = Data();
        // Entry 1 is a factory preset with protection 0, so the recall must leave both the preset
        // and the current location alone.
        const Bytes before = Preset(d);
        d.RecallPresetLocally(5, 1);
        EXPECT_EQ(Hex(Preset(d)), Hex(before));
        EXPECT_EQ(d.config.param[20].value, 0);
        d.presets.entries[6].SetName("MINE");
        d.presets.entries[6].protection = 1;
        d.RecallPresetLocally(5, 6);
        EXPECT_EQ(d.config.param[20].value, 6);
        EXPECT_EQ(d.config.param[21].value, 1);
        EXPECT_EQ(d.presets.GetCurrentPresetIndex(), 6);
        EXPECT_EQ(d.GetPresetName(), "MINE        ");
        EXPECT_EQ(d.GetPresetState(), 1);
        // With its protection set to 1, even a factory location can be recalled. The user flag
        // then becomes 0, since it depends on the location and not on the protection.
        d.presets.entries[0].protection = 1;
        d.RecallPresetLocally(5, 0);
        EXPECT_EQ(d.config.param[21].value, 0);
    }
    {
        // Locations outside the table are ignored.
        CVornDeviceData d = Data();
        // The table has 32 entries, so 31 is the last valid location and 32 is the first one
        // outside it.
        d.StorePresetLocally(5, 32, name);
        d.StorePresetLocally(5, -1, name);
        d.RecallPresetLocally(5, 40);
        EXPECT_EQ(d.config.param[20].value, 0);
        EXPECT_EQ(d.GetPresetName(), "------------");
    }
}

// ---------------------------------------------------------------- C source

TEST(VornData, PresetSourceText) {
    CVornDeviceData d = Data(1, 1);
    // The values differ from the zeros around them, so their positions in the text show the order
    // in which the fields are written.
    d.inputs[0].routing.source.value = 2;
    d.inputs[0].level.gain.value = 7;
    d.inputs[0].comp.attack.value = 9;
    d.outputs[0].routing.source.value = 1;
    d.outputs[0].xover.cells[0].type.value = 2;
    d.outputs[0].level.gain.value = 5;
    d.outputs[0].level.pol.value = 1;

    // The equaliser text is the same for an input and an output, so both expected blocks below
    // share it. The lines marked DSP are comments in the generated source and list the fields in
    // another order than the initialiser.
    const std::string staticEq =
        "{0,0,\n"
        "\t\t\t\t\t{//StaticEQ:(Type,Freq,Band,Gain,Flat,Slope)\n"
        "\t\t\t\t\t{0,0,0,0,0,0 },{0,0,0,0,0,0 },{0,0,0,0,0,0 },{0,0,0,0,0,0 },{0,0,0,0,0,0 },{0,0,0,0,0,0 },"
        "{0,0,0,0,0,0 },\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t\t//DSP: Type,Freq,Band,Gain,Slope,Flat\n"
        "\t\t\t\t\t//{0,0,0,0,0,0,},{0,0,0,0,0,0,},{0,0,0,0,0,0,},{0,0,0,0,0,0,},{0,0,0,0,0,0,},{0,0,0,0,0,0,},"
        "{0,0,0,0,0,0,},\n"
        "\t\t\t\t}";
    const std::string dynBand = "\t\t\t\t\t{0,0,0,0,0,0,0,0,0,0,0,{0,0,0 },{0,0,0 }},\n";
    const std::string dynDsp = "\t\t\t\t\t //0,0,0,0,0,0,0,0,0,0,\n";
    const std::string dynEq = "{0,0,\n"
                              "\t\t\t\t\t{//DynEQ:(Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp)\n" +
                              dynBand + dynBand + dynBand +
                              "\t\t\t\t\t}\n"
                              "\t\t\t\t\t//DSP: Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp\n" +
                              dynDsp + dynDsp + dynDsp + "\t\t\t\t}";
    // In the level line the gain of 7 comes first, while the DSP comment below it shows the same
    // gain in third place.
    const std::string input =
        "\t\t\t\t{2 },//Routing\n"
        "\t\t\t\t{7,0,0,0 },//Level:(Gain,Level,Mute,Pol)\n"
        "\t\t\t\t //0,0,7,0 ,//DSP Level: mute,phinv,gain,level\n"
        "\t\t\t\t{0,0,0 },//Vum\n"
        "\t\t\t\t{9,0,0,0,0,0,0,{0,0,0 }},//Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n"
        "\t\t\t\t //9,0,0,0,0,0, //DSP Comp:(atk,rel,limit,ratio,thresh,maxthresh)\n"
        "\t\t\t\tNOISEDEFAULT,\n"
        "\t\t\t\tHUMDEFAULT,\n"
        "\t\t\t\t" + dynEq + ",\n"
        "\t\t\t\t" + staticEq + ",\n"
        "\t\t\t\t{0,0,50,0,0,0 } //Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n";
    // An output lists its blocks in another order than an input: delay, crossover and equaliser
    // come before level and compressor. The order matters because the text is a positional C
    // initialiser.
    const std::string output =
        "\t\t\t\t{1 },//Routing\n"
        "\t\t\t\t{0,0,50,0,0,0 },//Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n"
        "\t\t\t\t{\n"
        "\t\t\t\t\t{2,0,0 },//Xover0:(Type,Freq,Byp)\n"
        "\t\t\t\t\t{0,0,0 } //Xover1:(Type,Freq,Byp)\n"
        "\t\t\t\t},\n"
        "\t\t\t\t" + staticEq + ",\n"
        "\t\t\t\t{5,0,0,1 },//Level:(Gain,Level,Mute,Pol)\n"
        "\t\t\t\t //1,5,0 ,//DSP Level: phinv,gain,level\n"
        "\t\t\t\t{0,0,0 },//Vum\n"
        "\t\t\t\t{0,0,0,0,0,0,0,{0,0,0 }} //Comp:(Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit,Vum)\n"
        "\t\t\t\t //0,0,0,0,0,0, //DSP Comp:Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit \n";
    // The output that is not in use is written as OUTCHDEFAULT, while no such line appears for the
    // unused input.
    const std::string expected =
        "\t{//Live Show   \n"
        "\t\t((unsigned)'L'|((unsigned)'i'<<8)|((unsigned)'v'<<16)|((unsigned)'e'<<24)),\n"
        "\t\t((unsigned)' '|((unsigned)'S'<<8)|((unsigned)'h'<<16)|((unsigned)'o'<<24)),\n"
        "\t\t((unsigned)'w'|((unsigned)' '<<8)|((unsigned)' '<<16)|((unsigned)' '<<24))\n"
        "\t\t},\n"
        "\t\tPRESET_NOTMODIFIED,\n"
        "\t\tFULLEDIT_LEVEL,\n"
        "\t\t{\n"
        "\t\t\t{//input0\n" + input +
        "\t\t\t},\n"
        "\t\t},\n"
        "\t\t{\n"
        "\t\t\t{//output0\n" + output +
        "\t\t\t},\n"
        "\t\t\tOUTCHDEFAULT,\n"
        "\t\t},\n"
        "\t\t{//(ReductThresh,Reduction,MaxCntr,Byp) PWR prot\n"
        "\t\t\t{{150,150},{150,150},{10,10},{1,1} }\n"
        "\t\t}\n"
        "\t},\n";
    // Blanks around the given name are removed first and the rest is padded to twelve characters,
    // so Live Show is followed by three blanks.
    EXPECT_EQ(SourceOf(d, "  Live Show "), expected);

    // Two outputs: no default line; a long name keeps its first twelve characters.
    CVornDeviceData two = Data(1, 2);
    const std::string text = SourceOf(two, "ABCDEFGHIJKLMNOP");
    // The 17 characters are a tab, a brace, two slashes, the twelve kept letters and the line end.
    EXPECT_EQ(text.substr(0, 17), "\t{//ABCDEFGHIJKL\n");
    EXPECT_EQ(text.find("OUTCHDEFAULT"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t{//output1\n"), std::string::npos);
}

}  // namespace
