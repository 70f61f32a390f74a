// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include "model/files/binstream.h"
#include "model/files/datafile.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/blocks/channeltest.h"
#include "tests/model/families/familydatatest.h"
#include "tests/model/families/familynodetest.h"
#include "tests/model/families/kabfixture.h"
#include "tests/model/files/scratchdir.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"
#include "tests/support/fake_services.h"

namespace {

using kabfix::Data;
using nodefakes::FakeHost;

using familytest::File;
using familytest::Preset;

// The stream starts with the magic and version that Save wrote, although both are also passed as
// arguments. The result is that of Load: 0 when the file was taken, anything else when it was
// refused.
int LoadFile(CKabdspDeviceData& d, const Bytes& b) {
    wxMemoryInputStream is(b.data(), b.size());
    return d.Load(is, CKabdspDeviceData::kMagic, 20303);
}

// Where the channel counts sit in a saved file of `d`.
size_t CountsAt(const CKabdspDeviceData& d) { return 8 + 15 + Saved(d.config).size(); }

}  // namespace

TEST(KabData, SizesIdentityAndFirmware) {
    CKabdspDeviceData d = Data();
    EXPECT_EQ(d.GetConfigDataSize(), 40);
    // 1396 is 16 for the name and its word, 4 * 144 for the inputs, 4 * 200 for the outputs and 4
    // for the pair settings. The size does not shrink when channels are unused. The names are 17
    // records of 16 bytes.
    EXPECT_EQ(d.GetPresetDataSize(), 1396);
    EXPECT_EQ(CKabdspDeviceData::kNamesSize, 272);
    EXPECT_EQ(d.GetUtilityDataSize(), 0);
    // The setters do not limit their values: 300 is kept although the dump has only eight bits for
    // the id, and group 40 although a dump with 40 would be read as no group.
    d.SetId(300);
    d.SetGroup(40);
    d.SetZone(7);
    d.SetLocked(true);
    d.SetAccessLevel(9);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kId), 300);
    EXPECT_EQ(d.GetGroup(), 40);  // stored as given
    EXPECT_EQ(d.GetZone(), 7);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kLock), 1);
    EXPECT_TRUE(d.IsLocked());
    EXPECT_EQ(d.GetAccessLevel(), 9);
    uint8_t cfg[40];
    d.PackConfig(cfg, 40);
    // 300 & 0xFF is 44, or 0x2C. Its low half, C, is in the upper four bits of byte 37 and its
    // high half, 2, in the lower four bits of byte 38.
    EXPECT_EQ(cfg[37] >> 4 | (cfg[38] & 0x0F) << 4, 300 & 0xFF);  // word 36 bits 12..19

    // Releases 10 and 11 are the only ones accepted here; both neighbours are refused, so the
    // upper end is a limit as well.
    const struct { int32_t release; bool supported; } releases[] = {{9, false}, {10, true}, {11, true}, {12, false}, {0, false}};
    for (const auto& r : releases) {
        d.config.param[CKabdspconfig::kRelease].value = r.release;
        EXPECT_EQ(d.IsFirmwareSupported(), r.supported) << r.release;
    }

    d.SetVirtual(false);
    EXPECT_FALSE(d.IsVirtual());
    // The virtual flag is held by the parameters themselves, so SetVirtual has to walk through the
    // configuration and the channels in use.
    EXPECT_EQ(d.config.param[0].global.isVirtual, 0);
    EXPECT_EQ(d.inputs[3].level.gain.global.isVirtual, 0);
    CKabdspDeviceData two = Data(70);
    two.SetVirtual(false);
    EXPECT_EQ(two.inputs[2].level.gain.global.isVirtual, 1);  // not in use on a WM5.1
}

TEST(KabData, PresetTexts) {
    CKabdspDeviceData d = Data();
    d.config.name.SetName("AMP 2");
    EXPECT_EQ(d.GetDeviceName(), "AMP 2");
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 1-DEFAULT");
    EXPECT_EQ(d.GetCurrentPresetName(), "DEFAULT");
    d.SetPresetName("DEFAULT");
    // The text is the location counted from 1, a letter for the type, a star if the state is 1,
    // and the name. Types 0 and 3 give U, 10 and 12 F, 11 D, 9 P. State 2 shows no star. A run of
    // blanks in the name becomes one, and trailing blanks go.
    const struct { int type, state; const char* name; const char* text; } cases[] = {
        {0, 1, "DEFAULT", " 1-U*-DEFAULT"},    {12, 0, "DEFAULT", " 1-F -DEFAULT"},
        {10, 1, "DEFAULT", " 1-F*-DEFAULT"},   {11, 0, "DEFAULT", " 1-D -DEFAULT"},
        {9, 2, "DEFAULT", " 1-P -DEFAULT"},    {3, 0, "MY   SHOW  2", " 1-U -MY SHOW 2"},
        {3, 0, " A  B       ", " 1-U - A B"},  {3, 0, "            ", " 1-U -"},
    };
    for (const auto& c : cases) {
        d.SetPresetType(c.type);
        d.SetPresetState(c.state);
        d.SetPresetName(c.name);
        EXPECT_EQ(d.GetPresetStatusText(), c.text) << c.name << " " << c.type;
    }
    // Index 16 is shown as 17. The three texts treat blanks differently: the entry text keeps the
    // double blank inside the name, while the current label below drops them all and gives
    // LIVESET.
    d.presets.entries[16] = CSinglePrst("LIVE  SET   ", 1, 3);
    EXPECT_EQ(d.GetPresetEntryText(0), " 1-D-DEFAULT");
    EXPECT_EQ(d.GetPresetEntryText(16), "17-U-LIVE  SET");
    EXPECT_EQ(d.GetPresetEntryText(17), "18-U-");  // outside the table: no entry named
    d.config.param[CKabdspconfig::kPresetLocation].value = 16;
    EXPECT_EQ(d.GetCurrentPresetLabel(), "17-LIVESET");

    // A location written from both bytes (0x01, 0x47) names no entry of a 17-entry table.
    const uint8_t rec[8] = {5, 0x00, 0x01, 45, 0x01, 0x47, 0, 0};
    // The record begins with the device address, followed by page, register and value. The
    // location is stored as received, and the texts have to cope with an index outside the table.
    d.ApplyLinkedParameter(rec, 5, nullptr);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kPresetLocation), 327);
    EXPECT_EQ(d.GetCurrentPresetLabel(), "328-");
    EXPECT_EQ(d.GetCurrentPresetName(), "");
    // Recalling a location outside the table must change nothing, rather than read past the
    // entries.
    d.RecallPresetLocally(5, 327);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kPresetLocation), 327);
}

TEST(KabData, PresetDumpLayout) {
    CKabdspDeviceData d = Data();
    d.SetPresetName("SHOW A");
    d.SetPresetState(1);
    d.SetPresetType(12);
    d.inputs[2].level.level.value = 70;
    d.outputs[3].comp.ratio.value = 5;
    d.pair[CKabdspDeviceData::kMode12].value = 2;
    d.pair[CKabdspDeviceData::kInGang12].value = 1;
    d.pair[CKabdspDeviceData::kOutGang12].value = 3;
    d.pair[CKabdspDeviceData::kMode34].value = 0xF;
    d.pair[CKabdspDeviceData::kInGang34].value = 2;
    d.pair[CKabdspDeviceData::kOutGang34].value = 1;
    const Bytes b = Preset(d);
    // The byte after the name holds the state in its low half and the type in its high half: 1 |
    // 12 << 4 is 0xC1.
    EXPECT_EQ(Hex(Slice(b, 0, 16)), "53 48 4F 57 20 41 20 20 20 20 20 20 C1 00 00 00");
    EXPECT_EQ(Hex(Slice(b, 16 + 2 * 144, 144)), Hex(Record(d.inputs[2])));
    // The outputs start at 16 + 4 * 144 = 592, and the pair word follows them at 592 + 4 * 200 =
    // 1392.
    EXPECT_EQ(Hex(Slice(b, 592 + 3 * 200, 200)), Hex(Record(d.outputs[3])));
    // 2 | 1 << 4 | 3 << 6 | 0xF << 8 | 2 << 12 | 1 << 14
    EXPECT_EQ(Hex(Slice(b, 1392, 4)), "D2 6F 00 00");

    CKabdspDeviceData back = Data();
    back.UnpackPreset(b.data(), int(b.size()));
    EXPECT_EQ(Hex(Preset(back)), Hex(b));
    EXPECT_EQ(back.GetPresetType(), 12);
    EXPECT_EQ(back.GetPairMode(1), 0xF);
    EXPECT_EQ(back.GetPairGang(1, 0), 2);
    // A dump that is one byte short is dropped as a whole, so the earlier content still packs to
    // the same bytes.
    back.UnpackPreset(b.data(), int(b.size()) - 1);  // short: ignored
    EXPECT_EQ(Hex(Preset(back)), Hex(b));

    // A WM5.1 packs nothing of channels 3 and 4, whatever they hold.
    CKabdspDeviceData two = Data(70);
    two.inputs[2].level.level.value = 70;
    two.inputs[3].name.SetName("X");
    two.outputs[2].comp.ratio.value = 5;
    two.outputs[3].delay.delay.value = 9;
    const Bytes t = Preset(two);
    EXPECT_EQ(Hex(Slice(t, 16 + 2 * 144, 2 * 144)), Hex(Bytes(288, 0)));
    EXPECT_EQ(Hex(Slice(t, 592 + 2 * 200, 2 * 200)), Hex(Bytes(400, 0)));
    // Input 1 has to be there, otherwise a dump of nothing but zeros would pass the two checks
    // above.
    EXPECT_NE(Hex(Slice(t, 16, 144)), Hex(Bytes(144, 0)));
    // Nor does it take them from a dump.
    two.UnpackPreset(b.data(), int(b.size()));
    EXPECT_EQ(two.inputs[2].level.level.value, 70);
    // Output 4 has ratio 5 in the dump, so the 0 here shows that the channel was skipped.
    EXPECT_EQ(two.outputs[3].comp.ratio.value, 0);
}

TEST(KabData, FileLayoutAndRoundTrip) {
    CKabdspDeviceData src = Data();
    src.SetPresetName("FROM FILE");
    src.SetPresetType(9);
    src.inputs[3].staticEq.bands[1].gain.value = 120;
    src.outputs[2].delay.delay.value = 777;
    // A name given with length 3 is used so that loading it over a longer one can be checked byte
    // by byte further down.
    src.outputs[2].name = CBaseName(&src.outputs[2].name.vscp, &src.outputs[2].name.global, "SUB", 3);
    src.config.name.SetName("OTHER RACK");
    src.config.param[CKabdspconfig::kTemperature].value = 80;
    src.config.param[CKabdspconfig::kGroup].value = 4;
    src.pair[CKabdspDeviceData::kOutGang34].value = 1;
    const Bytes f = File(src);
    // The head takes 23 bytes: magic 4, version 4, the tag KB- and twelve characters of preset
    // name. The configuration follows, then the two channel counts, the preset state and type, the
    // channels and finally the six pair settings.
    EXPECT_EQ(Hex(Slice(f, 0, 23)), Hex(Cat({LE32(0x010DBB11), LE32(20303), {'K', 'B', '-'},
                                                {'F', 'R', 'O', 'M', ' ', 'F', 'I', 'L', 'E', ' ', ' ', ' '}})));
    const size_t counts = CountsAt(src);
    EXPECT_EQ(Hex(Slice(f, 23, counts - 23)), Hex(Saved(src.config)));
    EXPECT_EQ(Hex(Slice(f, counts, 8)), Hex(Cat({LE32(4), LE32(4)})));
    EXPECT_EQ(Hex(Slice(f, counts + 8, 2 * CBaseData::kFileSize)),
              Hex(Cat({ParamBytes(src.presetState), ParamBytes(src.presetType)})));
    // The pair settings are located from the end of the file, which spares the test the sizes of
    // the channels. The last of them is the output gang of 3-4.
    const size_t pairsAt = f.size() - 6 * size_t(CBaseData::kFileSize);
    EXPECT_EQ(Hex(Slice(f, pairsAt + 5 * size_t(CBaseData::kFileSize), CBaseData::kFileSize)),
              Hex(ParamBytes(src.pair[5])));

    CKabdspDeviceData d = Data();
    d.config.name.SetName("MY RACK");
    d.outputs[2].name.SetName("LONG NAME 12");
    ASSERT_EQ(LoadFile(d, f), 0);
    EXPECT_EQ(d.GetPresetName(), "FROM FILE   ");
    EXPECT_EQ(d.GetPresetType(), 9);
    EXPECT_EQ(d.inputs[3].staticEq.bands[1].gain.value, 120);
    EXPECT_EQ(d.outputs[2].delay.delay.value, 777);
    // All twelve bytes are compared, so the rest of LONG NAME 12 may not survive behind the loaded
    // SUB.
    EXPECT_EQ(0, std::memcmp(d.outputs[2].name.text, src.outputs[2].name.text, 12));
    EXPECT_EQ(d.GetPairGang(1, 1), 1);
    EXPECT_EQ(d.config.param[CKabdspconfig::kTemperature].value, 80);  // a device setting of the file
    EXPECT_EQ(d.GetDeviceName(), "MY RACK");                           // the device's own
    // The source has group 4, but the file form of the configuration leaves the group out, so the
    // target keeps 0.
    EXPECT_EQ(d.GetGroup(), 0);

    // A tag not starting "KB-" keeps the current preset name; the rest loads.
    Bytes untagged = f;
    // The tag starts at offset 8, after magic and version, so this turns KB- into KX-.
    untagged[9] = 'X';
    CKabdspDeviceData e = Data();
    e.SetPresetName("KEEP");
    ASSERT_EQ(LoadFile(e, untagged), 0);
    EXPECT_EQ(e.GetPresetName(), "KEEP        ");
    EXPECT_EQ(e.inputs[3].staticEq.bands[1].gain.value, 120);

    // A WM5.1 file holds two channels of each kind.
    CKabdspDeviceData two = Data(70);
    CKabdspDeviceData into = Data(70);
    const Bytes tf = File(two);
    EXPECT_EQ(Hex(Slice(tf, CountsAt(two), 8)), Hex(Cat({LE32(2), LE32(2)})));
    // Both inputs are set to 9 before loading. Input 2 is in the file and goes back to 0; input 3
    // is not and keeps its 9.
    into.inputs[1].comp.ratio.value = 9;
    into.inputs[2].comp.ratio.value = 9;
    EXPECT_EQ(LoadFile(into, tf), 0);
    EXPECT_EQ(into.inputs[1].comp.ratio.value, 0);
    EXPECT_EQ(into.inputs[2].comp.ratio.value, 9);  // not in the file
    // The dumps agree although input 3 differs, because type 70 packs zeros for the channels it
    // does not use.
    EXPECT_EQ(Hex(Preset(into)), Hex(Preset(two)));
}

TEST(KabData, BadFilesAreRefusedAndChangeNothing) {
    CKabdspDeviceData src = Data();
    src.SetPresetName("NEW");
    src.inputs[0].level.level.value = 99;
    const Bytes good = File(src);
    const size_t counts = CountsAt(src);
    // The first count is the number of inputs and the one four bytes later the number of outputs.
    // Both are read from the file, so 5 and -1 must be refused before they are used as loop limits
    // for arrays of four.
    Bytes fiveInputs = good, fiveOutputs = good, negative = good;
    PutLE32(fiveInputs, counts, 5);
    PutLE32(fiveOutputs, counts + 4, 5);
    PutLE32(negative, counts, 0xFFFFFFFFu);
    const struct { const char* what; Bytes file; } cases[] = {
        {"five inputs", fiveInputs},          {"five outputs", fiveOutputs}, {"negative", negative},
        {"short", Bytes(good.begin(), good.end() - 1)}, {"only the tag", Bytes(good.begin(), good.begin() + 23)},
        {"empty", Bytes()},
    };
    for (const auto& c : cases) {
        // The target is a type 70 and the file comes from a type 71 with other values. A load that
        // wrote into the data before it had checked the whole file would show in the name, the
        // count, the level or the temperature.
        CKabdspDeviceData d = Data(70);
        d.SetPresetName("OLD");
        EXPECT_NE(LoadFile(d, c.file), 0) << c.what;
        EXPECT_EQ(d.GetPresetName(), "OLD         ") << c.what;
        EXPECT_EQ(d.inputCount, 2) << c.what;
        EXPECT_EQ(d.inputs[0].level.level.value, 0) << c.what;
        EXPECT_EQ(d.config.param[CKabdspconfig::kTemperature].value, 50) << c.what;
        // The failed Load has used up its stream, so LoadPreset gets a fresh one. After its
        // failure the preset may not be marked as edited either.
        wxMemoryInputStream is(c.file.data(), c.file.size());
        EXPECT_NE(d.LoadPreset(is, -1, CKabdspDeviceData::kMagic, 20303), 0) << c.what;
        EXPECT_EQ(d.GetPresetState(), 0) << c.what;
    }
}

// LoadPreset does more than Load: it sets the preset state to 1 and copies the temperature and its
// unit from the configuration into the delays of the channels. Output 1 is saved with 10 and must
// end with 77 like the others.
TEST(KabData, LoadPresetMarksEditedAndSpreadsTheTemperature) {
    CKabdspDeviceData src = Data();
    src.config.param[CKabdspconfig::kTemperature].value = 77;
    src.config.param[CKabdspconfig::kTemperatureUnit].value = 1;
    src.outputs[0].delay.temp.value = 10;
    CKabdspDeviceData d = Data(70);
    // The file comes from a type 71, so the target, built as type 70 with two channels of each
    // kind, ends with four.
    const Bytes f = File(src);
    wxMemoryInputStream is(f.data(), f.size());
    ASSERT_EQ(d.LoadPreset(is, 3, CKabdspDeviceData::kMagic, 20303), 0);
    EXPECT_EQ(d.GetPresetState(), 1);
    EXPECT_EQ(d.inputCount, 4);  // the file's counts, as the file says
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.inputs[i].delay.temp.value, 77) << i;
        EXPECT_EQ(d.outputs[i].delay.temp.value, 77) << i;
        EXPECT_EQ(d.outputs[i].delay.tempUnit.value, 1) << i;
    }
}

TEST(KabData, MatchRegisterOrder) {
    CKabdspDeviceData d = Data(70);
    // The last column is the value after the call. A match clamps it to the parameter's limit, as
    // in 250 to 120, and a record that does not match keeps its value: register 42 becomes 15 on
    // output 2 but stays 20 on output 3, which type 70 lacks.
    familytest::ExpectMatches(d, {
        {{0x00, 0x02, 12, 1, 99}, 0x2500, true, {15}},          // preset state
        {{0x01, 0x00, 1, 1, 250}, 0x2500, true, {120}},          // input 1 level
        {{0x03, 0x00, 1, 1, 20}, 0x2500, false, {20}},           // input 3: not on a WM5.1
        {{0x12, 0x08, 42, 1, 20}, 0x2500, true, {15}},           // output 2 equaliser
        {{0x13, 0x08, 42, 1, 20}, 0x2500, false, {20}},          // output 3: not on a WM5.1
        {{0x25, 0x00, 0x00, 0x05}, 0x2500, true, {0, 0, 0, 0}},  // recall of location 5
        {{0x25, 0x00, 0x00, 0x10}, 0x2500, false, {0, 0, 0, 0}},
        {{0x00, 0x01, 41, 1, 200}, 0x2500, true, {100}},         // configuration
        {{0x00, 0x02, 14, 1, 2}, 0x2500, false, {2}},            // pair settings are not matched
    });
}

TEST(KabData, MetersStateAndControlWords) {
    CKabdspDeviceData d = Data(70);
    // Readings are five bits wide, six to a word, with the top two bits unused; the seventh and
    // eighth go into the second word. The first four are the input meters, the next four the
    // compressor meters. Inputs 3 and 4 take theirs even on type 70.
    const uint32_t main[2] = {1u | 2u << 5 | 3u << 10 | 4u << 15 | 5u << 20 | 6u << 25, 7u | 8u << 5};
    d.ApplyMainMeters(main, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.inputs[i].meter.value0.value, i + 1) << i;
        EXPECT_EQ(d.inputs[i].comp.meter.value0.value, i + 5) << i;
    }

    const uint32_t out[2] = {1u | 2u << 5 | 3u << 10 | 4u << 15 | 5u << 20 | 6u << 25, 7u | 8u << 5};
    // The words are laid out like those of the inputs, but type 70 takes only outputs 1 and 2:
    // meters 1 and 2, compressor readings 5 and 6. The readings meant for the missing outputs are
    // left out.
    const struct { int type; int32_t meter[4], comp[4]; } outCases[] = {
        {70, {1, 2, 0, 0}, {5, 6, 0, 0}}, {71, {1, 2, 3, 4}, {5, 6, 7, 8}}, {72, {1, 2, 3, 4}, {5, 6, 7, 8}},
    };
    for (const auto& c : outCases) {
        CKabdspDeviceData a = Data(c.type);
        a.ApplyOutputMeters(out, 2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a.outputs[i].meter.value0.value, c.meter[i]) << c.type << " output " << i + 1;
            EXPECT_EQ(a.outputs[i].comp.meter.value0.value, c.comp[i]) << c.type << " output " << i + 1;
        }
    }

    // Values 1..12 in their fields; the selector picks the outputs, on a type 70 too (nothing shows
    // the meters of the outputs it lacks).
    uint32_t dyn[2] = {0, 0};
    // The first word starts at bit 2 because bits 0 and 1 are the selector; its six values end at
    // bit 31. The second word has no selector and starts at bit 0.
    for (int i = 0; i < 6; ++i) dyn[0] |= uint32_t(i + 1) << (2 + 5 * i);
    for (int i = 0; i < 6; ++i) dyn[1] |= uint32_t(i + 7) << (5 * i);
    // Selector 0 means outputs 1 and 2, selector 1 outputs 3 and 4. The values 2 and 3 name no
    // outputs, and the words are ignored.
    const struct { int type; uint32_t selector; int first; } selectors[] = {
        {71, 0, 0}, {71, 1, 2}, {71, 2, -1}, {71, 3, -1}, {70, 1, 2}, {70, 2, -1}, {70, 3, -1},
    };
    for (const auto& s : selectors) {
        CKabdspDeviceData a = Data(s.type);
        const Bytes before = Preset(a);
        uint32_t w[2] = {dyn[0] | s.selector, dyn[1]};
        a.ApplyDynEqMeters(w, 2);
        if (s.first < 0) {
            EXPECT_EQ(Hex(Preset(a)), Hex(before)) << s.type << " selector " << s.selector;
            for (int o = 0; o < 4; ++o) EXPECT_EQ(a.outputs[o].dynEq.bands[0].meter1.value0.value, 0);
            continue;
        }
        for (int k = 0; k < 2; ++k)
            for (int b = 0; b < 3; ++b) {
                const CDynEq& band = a.outputs[s.first + k].dynEq.bands[b];
                // An output takes six values in a row, two for each of its three bands. For the
                // second output and its second band the first meter is 6 + 2 + 1 = 9 and the
                // second is 10.
                EXPECT_EQ(band.meter1.value0.value, 6 * k + 2 * b + 1) << "selector " << s.selector;
                EXPECT_EQ(band.meter2.value0.value, 6 * k + 2 * b + 2) << "selector " << s.selector;
            }
    }

    // Bit 9 is 8 + 1: the second group of the upper byte, so group index 3, for channel 1.
    const uint32_t control = 1u << 9;
    d.ApplyControlData(&control, 1);
    EXPECT_EQ(d.ctrl.flag[3][0], 1);
    // Bit 8 is the state that the call returns, and bit 14 raises the status code; the two are
    // read independently of each other.
    const uint32_t state = 0x100 | 0x4000;
    EXPECT_TRUE(d.ApplyStateData(&state, 1));
    EXPECT_EQ(d.GetStatusCode(), 1);
    // 0x215 is 5 | 1 << 4 | 1 << 9.
    const uint32_t status = 0x215;  // supply 5, temperature 1, overload 3-4
    d.ApplyConfigStatus(&status, 1);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kSupply), 5);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kOverload34), 1);
}

TEST(KabData, StoreAndRecallLocally) {
    CKabdspDeviceData d = Data();
    familytest::ExpectStoreAndRecall(d, CKabdspconfig::kPresetStatus, 16, 0, "DEFAULT     ", 11, 17);
}

TEST(KabData, CurrentPresetIndexComesFromTheUnit) {
    FakeHost host;
    for (const int type : {70, 71, 72}) {
        // The checks are made inside a shared helper, so without the trace a failure would not
        // tell which type was being tested.
        SCOPED_TRACE(type);
        const CKabdspDeviceData d = Data(type);
        familytest::ExpectCurrentIndexFollowsTheUnit(d, host, CKabdspDeviceData::Table::kEntries);
    }
}

TEST(KabData, AReportedTemperatureReachesEveryDelay) {
    FakeHost host;
    for (const int type : {70, 71, 72}) {
        SCOPED_TRACE(type);
        familytest::ExpectReportedTemperatureReachesEveryDelay(Data(type), host);
    }
}

TEST(KabData, PairsAndPartners) {
    CKabdspDeviceData d = Data();
    // The first argument is the pair, 0 for channels 1-2 and 1 for 3-4. For the gangs the second
    // argument is 0 for inputs and 1 for outputs. The six settings lie on registers 14 to 19 as
    // mode, input gang and output gang of 1-2, then the same for 3-4, which puts the input gang of
    // 3-4 on 18.
    d.SetPairMode(1, 2);
    d.SetPairGang(0, 1, 1);
    EXPECT_EQ(d.GetPairMode(1), 2);
    EXPECT_EQ(d.pair[CKabdspDeviceData::kMode34].value, 2);
    EXPECT_EQ(d.GetPairGang(0, 1), 1);
    EXPECT_EQ(d.GetPairGangParam(0, 1), &d.pair[CKabdspDeviceData::kOutGang12]);
    EXPECT_EQ(d.GetPairModeParam(0)->vscp.reg, 14);
    EXPECT_EQ(d.GetPairGangParam(1, 0)->vscp.reg, 18);
    // An index just outside either end gives a null parameter or the value 0, and setting it does
    // nothing. Callers of the two Param methods have to check for null.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(d.GetPairModeParam(bad), nullptr);
        EXPECT_EQ(d.GetPairGangParam(0, bad), nullptr);
        EXPECT_EQ(d.GetPairGang(bad, 0), 0);
        d.SetPairMode(bad, 1);
    }
    d.inputs[2].level.level.value = 33;
    d.outputs[0].comp.ratio.value = 8;
    // The argument is a zero-based channel index and the copy goes from the first channel of a
    // pair to the second: 2 to 3, 0 to 1. Index 3 is the second of its pair, so that call leaves
    // things as they are. The partner keeps its own name.
    d.CopyInputToPartner(2);
    d.CopyOutputToPartner(0);
    d.CopyInputToPartner(3);  // no partner
    EXPECT_EQ(d.inputs[3].level.level.value, 33);
    EXPECT_EQ(d.inputs[3].GetName(), "INPUT 4     ");
    EXPECT_EQ(d.outputs[1].comp.ratio.value, 8);
}

TEST(KabData, LinkedParametersByPage) {
    FakeHost host;
    CKabdspDeviceData d = Data(70);
    auto apply = [&](int page, int reg, std::vector<uint8_t> v) {
        d.ApplyLinkedParameter(familytest::Linked(page, reg, v).data(), 5, &host);
    };
    familytest::ExpectPresetPageWrites(d, apply, 11);
    // Register 14 gets 1, up to register 19 with 6, so a setting that landed in the wrong place
    // would hold the wrong number.
    for (int reg = 14; reg <= 19; ++reg) apply(0x0002, reg, {uint8_t(reg - 13)});
    for (int i = 0; i < CKabdspDeviceData::kPairParams; ++i) EXPECT_EQ(d.pair[i].value, i + 1) << i;
    apply(0x0001, 37, {1});
    EXPECT_EQ(d.config.Value(CKabdspconfig::kOverload34), 1);
    EXPECT_EQ(d.config.Value(CKabdspconfig::kAvgProtection), 0);
    apply(0x0200, 1, {90});
    EXPECT_EQ(d.inputs[1].level.level.value, 90);
    apply(0x1209, 51, {7});
    EXPECT_EQ(d.outputs[1].dynEq.param1.value, 7);
    // The writes that follow go to channels that type 70 lacks, to a register just past the pair
    // settings and to pages without a block; none may have an effect.
    const Bytes before = Preset(d);
    apply(0x0300, 1, {90});  // input 3: not on a WM5.1
    apply(0x1309, 51, {7});  // output 3
    apply(0x0002, 20, {1});
    apply(0x0003, 0, {1});
    apply(0x1101, 0, {3});   // outputs have no routing
    EXPECT_EQ(Hex(Preset(d)), Hex(before));
    // The dump packs zeros for input 3 on this type, so it could not reveal a value stored there.
    // The parameter has to be looked at directly.
    EXPECT_EQ(d.inputs[2].level.level.value, 0);
    EXPECT_TRUE(host.comm.log.calls.empty());
    // Page 0x2600 carries no value to store. It makes the data ask the device at address 5 for its
    // configuration, preset and preset names again, with their full sizes. The writes before it
    // must not have sent anything.
    apply(0x2600, 0, {0});
    EXPECT_EQ(host.comm.log.calls,
              (std::vector<std::string>{"ReadConfig 5 40", "ReadPreset 5 1396", "ReadNameList 5 272"}));
}

// ---------------------------------------------------------------- group records through the node

class KabNodeTest : public FamilyNodeTest<CKabdspDeviceData> {
protected:
    // Each call registers a creator for the type and replaces the node, so the tests start from
    // fresh data while the host and its log stay the same.
    void Build(int type) { BuildFrom(type, Data); }
};

// A record for input 1 or 2 also reaches the partner if the pair's mode is 2 or its input gang is
// 1; mode 1 does not link them. On type 71 it reaches input 3 as well, and input 4 if that pair is
// linked. Type 70 stays within inputs 1 and 2, and a record for input 3 reaches nothing.
TEST_F(KabNodeTest, GroupRecordReachesPairsAsTheDeviceDoes) {
    // record's input, pair settings (mode, input gang of 1-2 then 3-4); the inputs reached
    const struct { int type, input, mode12, gang12, mode34, gang34; std::vector<int> reached; } cases[] = {
        {71, 1, 0, 0, 0, 0, {1, 3}},        {71, 1, 2, 0, 0, 0, {1, 2, 3}},   {71, 1, 0, 1, 0, 0, {1, 2, 3}},
        {71, 2, 0, 0, 0, 0, {2, 3}},        {71, 1, 1, 0, 0, 0, {1, 3}},      {71, 3, 0, 0, 0, 0, {3}},
        {71, 4, 0, 0, 2, 0, {4, 3}},        {71, 1, 0, 0, 0, 1, {1, 3, 4}},   {71, 2, 2, 0, 2, 0, {1, 2, 3, 4}},
        {70, 1, 0, 0, 0, 0, {1}},           {70, 1, 2, 0, 2, 1, {1, 2}},      {70, 3, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        Build(c.type);
        D().pair[CKabdspDeviceData::kMode12].value = c.mode12;
        D().pair[CKabdspDeviceData::kInGang12].value = c.gang12;
        D().pair[CKabdspDeviceData::kMode34].value = c.mode34;
        D().pair[CKabdspDeviceData::kInGang34].value = c.gang34;
        // The host outlives the node that was just replaced, so its log still has the calls of the
        // previous case.
        Sent().clear();
        const uint8_t rec[8] = {uint8_t(c.input), 0x00, 0x01, 0x01, 250, 0, 0, 0};
        D().OnRegisterRecord(rec, node.get());
        std::vector<std::string> expect;
        // The level sent is 120, not the 250 of the record: the value is clamped before it goes
        // out. The calls are compared in sequence, so the order in the table counts, such as input
        // 4 before input 3.
        for (int ch : c.reached) expect.push_back("WriteParameter 5 " + std::to_string(0x100 * ch) + " 1 120 1 0");
        EXPECT_EQ(Sent(), expect) << c.type << " input " << c.input;
        for (int ch = 1; ch <= 4; ++ch) {
            const bool reached = std::find(c.reached.begin(), c.reached.end(), ch) != c.reached.end();
            // The local data must follow what was sent, with the same clamped value, and the
            // inputs that were not reached stay at 0.
            EXPECT_EQ(D().inputs[ch - 1].level.level.value, reached ? 120 : 0) << c.type << " input " << ch;
        }
    }
}

TEST_F(KabNodeTest, OtherRecordsAndRecalls) {
    Build(71);
    const Bytes before = Preset(D());
    // A group's register record is for inputs 1 to 4 only: 0, an output page, 0x81 and a fifth
    // input are all dropped, with nothing sent or stored.
    for (uint8_t page : {uint8_t(0x00), uint8_t(0x11), uint8_t(0x81), uint8_t(0x05)}) {
        const uint8_t rec[8] = {page, 0x00, 0x01, 0x01, 5, 0, 0, 0};
        D().OnRegisterRecord(rec, node.get());
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Hex(Preset(D())), Hex(before));

    const uint8_t at15[8] = {0x25, 0x00, 0x00, 15, 0, 0, 0, 0};
    const uint8_t at16[8] = {0x25, 0x00, 0x00, 16, 0, 0, 0, 0};
    // Location 16 is tried first, while the log is still empty; 15 is the last one that may be
    // recalled. The accepted recall goes out with the node's address 5 and the preset size 1396.
    D().OnRegisterRecord(at16, node.get());
    EXPECT_TRUE(Sent().empty());
    D().OnRegisterRecord(at15, node.get());
    EXPECT_EQ(Sent(), std::vector<std::string>{"RecallPreset 5 15 1396 1"});
}

class KabFiles : public ScratchDir {};

TEST_F(KabFiles, CreatorsAndDataFileProbe) {
    for (int type : {70, 71, 72}) {
        std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(type));
        ASSERT_NE(d, nullptr) << type;
        EXPECT_EQ(d->GetType(), type);
        // The cast is unchecked and relies on the registered creators making this class for 70 to
        // 72. Empty data already has the channel count that fits its type.
        EXPECT_EQ(static_cast<CKabdspDeviceData*>(d.get())->outputCount, type == 70 ? 2 : 4);
    }
    CKabdspDeviceData src = Data(72);
    src.SetPresetName("TOUR 2027");
    src.SetPresetType(9);
    const wxString path = "amp.zcf";
    {
        // The stream has its own block so that it is closed, with its content on disk, before the
        // file is read back.
        wxFileOutputStream os(path);
        ASSERT_TRUE(os.IsOk());
        // The file has a head of its own with magic, type and version. Save then writes magic and
        // version a second time in front of the preset name, so the probe has to get past both.
        zbin::PutI32(os, 0x010DBB11);
        zbin::PutI32(os, 72);
        zbin::PutI32(os, 20303);
        src.Save(os);
    }
    // The variables start at 0 and empty, so the expected values can only come from the file.
    int32_t type = 0, presetType = 0;
    wxString name;
    ASSERT_TRUE(ReadDataFileInfo(path, type, name, presetType));
    EXPECT_EQ(type, 72);
    EXPECT_EQ(name, "TOUR 2027   ");
    EXPECT_EQ(presetType, 9);
}

TEST(KabData, PresetSourceEscapesTheNameAndEndsWithThePairs) {
    CKabdspDeviceData d = Data(70);
    d.pair[CKabdspDeviceData::kMode12].value = 2;
    d.pair[CKabdspDeviceData::kOutGang34].value = 1;
    // The control character in the name has to come out as the octal escape \001. In the literal
    // the blank after \x01 also ends the hex escape, which would otherwise take in any hex digits
    // that followed.
    const std::string text = familytest::SourceOf(d, wxString("  O'BR\\EN\x01 "), wxString("  FULLEDIT_LEVEL "));
    familytest::ExpectPresetSourceHead(text, "\\001", "FULLEDIT_LEVEL");
    EXPECT_NE(text.find("\t\t\t{//input1\n"), std::string::npos);
    EXPECT_EQ(text.find("{//input2"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t{//output1\n"), std::string::npos);
    // The pair settings close the text in the order of their registers: mode 2 for channels 1-2
    // first, the output gang of 3-4 with 1 last, and the four untouched ones as 0.
    const std::string tail = "\t\t},\n\t\t2,\n\t\t0,\n\t\t0,\n\t\t0,\n\t\t0,\n\t\t1,\n";
    // Sizes are unsigned, so with a text shorter than the tail the subtraction below would wrap
    // and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}
