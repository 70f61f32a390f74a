// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <wx/mstream.h>
#include "model/families/tqdata.h"
#include "model/files/binstream.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/families/familydatatest.h"
#include "tests/model/families/familynodetest.h"
#include "tests/model/families/tqfixture.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/bytes.h"
#include "tests/support/fake_services.h"

namespace {

using nodefakes::FakeHost;

// A processor of `type` (64: four outputs, 65: six) from the hand-built blocks.
CTqDeviceData TqData(int type = 65) {
    CTqconfig cfg = tqfix::Config();
    cfg.param[CTqconfig::kType].value = type;
    CTqprst table = tqfix::Table();
    CTqUtility util = tqfix::Utility();
    CVscpInfo nv(2, 0, 4);
    CGlobalInfo ng = tqfix::Head(1);
    CBaseName name(&nv, &ng, "------------", 12);
    // State and type sit on page 2 at registers 12 and 13, and the state is limited to 0..15,
    // which the record matching below relies on.
    CBaseData state = Param(2, 12, 1, 0, 0, 15), ptype = Param(2, 13, 1, 3, 0, 15);
    CTqinputch ins[2] = {tqfix::Input(1), tqfix::Input(2)};
    // Six outputs are built for either type. For type 64 the count of 4 leaves the last two in the
    // array but out of use, so tests can set them and check that they are ignored.
    CTqoutputch outs[6] = {tqfix::Output(1), tqfix::Output(2), tqfix::Output(3),
                           tqfix::Output(4), tqfix::Output(5), tqfix::Output(6)};
    // Row i of a ganging is a mask of channels, bit 0 being the first. A row with just its own bit
    // gangs nothing, so these start ungrouped. The second output ganging starts at 255 in each
    // row, which tells an untouched one from a loaded one.
    CGanging in = tqfix::Ganging(0xFA0E, 1, {1, 2}), out = tqfix::Ganging(0xFA0F, 1, {1, 2, 4, 8, 16, 32, 64, 128}),
             out2 = tqfix::Ganging(0xFA0F, 0, {255, 255, 255, 255, 255, 255, 255, 255});
    return CTqDeviceData(1, &cfg, &table, &util, 2, type == 64 ? 4 : 6, &name, &state, &ptype, ins, outs, &in, &out,
                         &out2);
}

using familytest::File;
using familytest::Preset;

// Load returns 0 on success. The release passed in is always 20303; tests that need another one
// write it into the file's trailer.
int LoadFile(CTqDeviceData& d, const Bytes& b, int magic = CTqDeviceData::kMagic) {
    wxMemoryInputStream is(b.data(), b.size());
    return d.Load(is, magic, 20303);
}

// Where the trailer text starts in a saved file of `d`.
size_t TrailerAt(const CTqDeviceData& d) {
    const Bytes b = File(d);
    // A saved file ends with 15 bytes of text, four of magic, four of release and three ganging
    // blocks, so the text is found by counting back from the end.
    const size_t gangings = 3 * size_t(CGanging::kFileSize);
    return b.size() - gangings - 8 - 15;
}

}  // namespace

TEST(TqData, SizesAndIdentity) {
    CTqDeviceData d = TqData();
    EXPECT_EQ(d.GetConfigDataSize(), 40);
    // A preset is a 16-byte head, two inputs of 312, six outputs of 152 and three gangings of 16:
    // 16 + 624 + 912 + 48 is 1600. The size holds for four outputs too.
    EXPECT_EQ(d.GetPresetDataSize(), 1600);
    EXPECT_EQ(d.GetUtilityDataSize(), 860);
    // Eighty preset entries of 16 bytes each.
    EXPECT_EQ(CTqDeviceData::kNamesSize, 1280);
    EXPECT_EQ(CTqDeviceData::kGangingSize, 16);
    // An id above 255 is kept whole in the object, but the dump has one byte for it: 300 & 0xFF is
    // 44.
    d.SetId(300);
    d.SetGroup(40);
    d.SetLocked(true);
    d.SetAccessLevel(9);
    EXPECT_EQ(d.config.param[CTqconfig::kId].value, 300);
    // Setting the group does not apply the limit that unpacking a dump does, where 40 would turn
    // into 0.
    EXPECT_EQ(d.GetGroup(), 40);  // stored as given
    EXPECT_TRUE(d.IsLocked());
    EXPECT_EQ(d.GetAccessLevel(), 9);
    uint8_t cfg[40];
    d.PackConfig(cfg, 40);
    EXPECT_EQ(cfg[36], 300 & 0xFF);

    // The supported releases run from 13 to 21; 12 and 22 test the values just outside, and -13
    // shows that the sign counts.
    const struct { int32_t release; bool supported; } releases[] = {{10, false}, {12, false}, {13, true},
                                                                     {21, true},  {22, false}, {-13, false}};
    for (const auto& r : releases) {
        d.config.param[CTqconfig::kRelease].value = r.release;
        EXPECT_EQ(d.IsFirmwareSupported(), r.supported) << r.release;
    }
}

TEST(TqData, PresetTexts) {
    CTqDeviceData d = TqData();
    d.config.name.SetName("RACK 2");
    EXPECT_EQ(d.GetDeviceName(), "RACK 2");
    d.presets.entries[0].SetName("DEFAULT");
    // Locations count from 0 but are shown from 1, padded to two places, so location 0 reads " 1".
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 1-DEFAULT");
    d.config.param[CTqconfig::kPresetLocation].value = 1;
    // The label drops the space inside "SUB 80HZ", while GetCurrentPresetName keeps it and only
    // cuts the padding.
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 2-SUB80HZ");
    EXPECT_EQ(d.GetCurrentPresetName(), "SUB 80HZ");
    d.SetPresetName("MY SHOW");
    // The letter comes from the type: 10 and 12 give F, 11 gives D, 9 gives P, and 3 and 0 give U.
    // The star appears for state 1, not for any state other than 0, as the last case with state 2
    // shows.
    const struct { int type, state; const char* text; } cases[] = {
        {10, 1, " 2-F*-MY SHOW"}, {12, 0, " 2-F -MY SHOW"}, {11, 0, " 2-D -MY SHOW"},
        {9, 1, " 2-P*-MY SHOW"},  {3, 0, " 2-U -MY SHOW"},  {0, 2, " 2-U -MY SHOW"},
    };
    for (const auto& c : cases) {
        d.SetPresetType(c.type);
        d.SetPresetState(c.state);
        EXPECT_EQ(d.GetPresetStatusText(), c.text) << c.type;
    }
    // Entry texts keep the name at its full 12 characters, unlike the current preset's label.
    EXPECT_EQ(d.GetPresetEntryText(0), " 1-D-DEFAULT     ");
    EXPECT_EQ(d.GetPresetEntryText(2), " 3-F-TOP 2WAY    ");
    EXPECT_EQ(d.GetPresetEntryText(79), "80-U-FLAT        ");
    // Locations outside the table name nothing.
    d.config.param[CTqconfig::kPresetLocation].value = 900;
    // The number is still printed for a location past the table, with nothing behind the dash, and
    // no entry is read.
    EXPECT_EQ(d.GetCurrentPresetLabel(), "901-");
    EXPECT_EQ(d.GetCurrentPresetName(), "");
    EXPECT_EQ(d.GetPresetEntryText(80), "81-U-");
}

TEST(TqData, PresetDumpLayout) {
    CTqDeviceData d = TqData(64);
    d.SetPresetName("SHOW A");
    d.SetPresetState(1);
    d.SetPresetType(12);
    d.inputs[1].level.level.value = 70;
    d.outputs[3].comp.ratio.value = 5;
    d.outputs[4].comp.ratio.value = 9;  // not in use on a Tq51: never packed
    d.inputGanging.SetGangMask(0, 3);
    d.outputGanging2.SetGangMask(7, 0x81);
    const Bytes b = Preset(d);
    // After the 12 name characters, one byte holds the type in its high half and the state in its
    // low half: type 12 and state 1 give C1.
    EXPECT_EQ(Hex(Bytes(b.begin(), b.begin() + 13)), "53 48 4F 57 20 41 20 20 20 20 20 20 C1");
    EXPECT_EQ(Hex(Bytes(b.begin() + 13, b.begin() + 16)), "00 00 00");
    std::vector<uint32_t> w(CTqinputch::kWords);
    d.inputs[1].PackWords(w.data());
    // The second input follows the 16-byte head and the first input: 16 + 312 is 328.
    for (int i = 0; i < CTqinputch::kWords; ++i) ASSERT_EQ(zbin::WordAt(&b[size_t(328 + 4 * i)]), w[size_t(i)]) << i;
    std::vector<uint32_t> o(CTqoutputch::kWords);
    d.outputs[3].PackWords(o.data());
    // Outputs start behind both inputs at 16 + 2 * 312 = 640, so the fourth begins at 640 + 3 *
    // 152 = 1096.
    for (int i = 0; i < CTqoutputch::kWords; ++i) ASSERT_EQ(zbin::WordAt(&b[size_t(640 + 3 * 152 + 4 * i)]), o[size_t(i)]);
    // The places of outputs 5 and 6 stay in the dump as 304 zero bytes, so the gangings keep their
    // offsets whatever the output count is. The ratio set on the fifth output above must not
    // appear here.
    EXPECT_EQ(Hex(Bytes(b.begin() + 1248, b.begin() + 1552)), Hex(Bytes(304, 0)));
    uint8_t g[16];
    d.inputGanging.PackWords(g);
    // The three gangings close the dump at 1552, 1568 and 1584: inputs, outputs, then the second
    // output ganging.
    EXPECT_EQ(Hex(Bytes(b.begin() + 1552, b.begin() + 1568)), Hex(Bytes(g, g + 16)));
    d.outputGanging.PackWords(g);
    EXPECT_EQ(Hex(Bytes(b.begin() + 1568, b.begin() + 1584)), Hex(Bytes(g, g + 16)));
    d.outputGanging2.PackWords(g);
    EXPECT_EQ(Hex(Bytes(b.begin() + 1584, b.end())), Hex(Bytes(g, g + 16)));

    CTqDeviceData back = TqData(64);
    back.UnpackPreset(b.data(), int(b.size()));
    // Packing the unpacked copy again compares every field the dump holds, including the zeroed
    // places of the unused outputs.
    EXPECT_EQ(Hex(Preset(back)), Hex(b));
    EXPECT_EQ(back.GetPresetType(), 12);
    EXPECT_EQ(back.outputGanging2.GetGangMask(7), 0x81);
    back.UnpackPreset(b.data(), int(b.size()) - 1);  // short: ignored
}

TEST(TqData, FileRoundTripKeepsConfigurationAndUtility) {
    CTqDeviceData src = TqData();
    src.SetPresetName("FROM FILE");
    src.SetPresetType(9);
    src.inputs[0].geq.bands[5].gain.value = 120;
    src.outputs[5].delay.delay.value = 777;
    // A three-character name has to replace the longer one that the target sets for this output
    // below.
    src.outputs[5].name = CBaseName(&src.outputs[5].name.vscp, &src.outputs[5].name.global, "SUB", 3);
    src.config.name.SetName("OTHER RACK");
    src.config.param[CTqconfig::kTemperature].value = 80;
    src.utility.rta.micGain.value = 5;
    src.inputGanging.SetGangMask(1, 3);
    src.outputGanging2.SetGangMask(2, 7);

    CTqDeviceData d = TqData();
    // Device name, temperature and microphone gain differ between source and target, so the checks
    // after loading can tell whose value was kept.
    d.config.name.SetName("MY RACK");
    d.outputs[5].name.SetName("LONG NAME 12");
    ASSERT_EQ(LoadFile(d, File(src)), 0);
    EXPECT_EQ(d.GetPresetName(), "FROM FILE   ");
    EXPECT_EQ(d.GetPresetType(), 9);
    EXPECT_EQ(d.inputs[0].geq.bands[5].gain.value, 120);
    EXPECT_EQ(d.outputs[5].delay.delay.value, 777);
    EXPECT_EQ(0, std::memcmp(d.outputs[5].name.text, src.outputs[5].name.text, 12));
    EXPECT_EQ(d.inputGanging.GetGangMask(1), 3);
    EXPECT_EQ(d.outputGanging2.GetGangMask(2), 7);
    // The device's own configuration and utility stay.
    EXPECT_EQ(d.GetDeviceName(), "MY RACK");
    EXPECT_EQ(d.config.param[CTqconfig::kTemperature].value, 50);
    EXPECT_EQ(d.utility.rta.micGain.value, 1);

    // A trailer without the tag keeps the current name.
    Bytes untagged = File(src);
    // One changed character is enough for the tag not to be recognised. The load still succeeds
    // and takes the channels, but not the preset name.
    untagged[TrailerAt(src)] = 'X';
    CTqDeviceData e = TqData();
    e.SetPresetName("KEEP");
    ASSERT_EQ(LoadFile(e, untagged), 0);
    EXPECT_EQ(e.GetPresetName(), "KEEP        ");
    EXPECT_EQ(e.inputs[0].geq.bands[5].gain.value, 120);
}

TEST(TqData, TrailerDecidesTheGangingBlocks) {
    CTqDeviceData src = TqData();
    // Every mask differs from the others and from the defaults, so the value found after loading
    // tells which block it was read from.
    src.inputGanging.SetGangMask(0, 3);
    src.outputGanging.SetGangMask(0, 0x0F);
    src.outputGanging2.SetGangMask(0, 0x11);
    src.utility.gang1.SetGangMask(0, 0x21);
    src.utility.gang2.SetGangMask(0, 0x41);
    const Bytes file = File(src);
    const size_t trailer = TrailerAt(src);
    // Magic and release follow the 15 text bytes, four bytes each, and the ganging blocks start
    // right behind them.
    const size_t magicAt = trailer + 15, releaseAt = magicAt + 4, gangAt = releaseAt + 4;
    const size_t g = size_t(CGanging::kFileSize);

    struct Case {
        const char* what;
        int magic;
        uint32_t m, r;
        size_t blocks;  // ganging blocks left in the file
        int32_t in, out, out2;
    };
    // With the current magic, release 10300 and above has three blocks and 10299 has two, leaving
    // the second output ganging at 0xFF. The old magic with a zero trailer takes both gangings
    // from the file's utility, 0x21 and 0x41. With release 10200 it reads two blocks, and with
    // 10100 none, so the masks stay 1.
    const Case cases[] = {
        {"current, 20303", CTqDeviceData::kMagic, CTqDeviceData::kMagic, 20303, 3, 3, 0x0F, 0x11},
        {"current, 10300", CTqDeviceData::kMagic, CTqDeviceData::kMagic, 10300, 3, 3, 0x0F, 0x11},
        {"current, 10299", CTqDeviceData::kMagic, CTqDeviceData::kMagic, 10299, 2, 3, 0x0F, 0xFF},
        {"old, 0 0", CTqDeviceData::kOldMagic, 0, 0, 0, 0x21, 0x41, 0xFF},
        {"old, 10200", CTqDeviceData::kOldMagic, CTqDeviceData::kOldMagic, 10200, 2, 3, 0x0F, 0xFF},
        {"old, other", CTqDeviceData::kOldMagic, CTqDeviceData::kOldMagic, 10100, 0, 1, 1, 0xFF},
    };
    for (const Case& c : cases) {
        // The file is cut to exactly the blocks the case names, so a load that reads one too many
        // runs out of data.
        Bytes f(file.begin(), file.begin() + long(gangAt + c.blocks * g));
        // The trailer's own magic may differ from the one passed to Load, as in the case with a
        // zero trailer, so the two are set separately.
        PutLE32(f, magicAt, c.m);
        PutLE32(f, releaseAt, c.r);
        CTqDeviceData d = TqData();
        ASSERT_EQ(LoadFile(d, f, c.magic), 0) << c.what;
        EXPECT_EQ(d.inputGanging.GetGangMask(0), c.in) << c.what;
        EXPECT_EQ(d.outputGanging.GetGangMask(0), c.out) << c.what;
        EXPECT_EQ(d.outputGanging2.GetGangMask(0), c.out2) << c.what;
        // One block fewer than the trailer asks for: refused.
        if (c.blocks > 0) {
            CTqDeviceData e = TqData();
            // Dropping a single byte already leaves the last block incomplete.
            EXPECT_NE(LoadFile(e, Bytes(f.begin(), f.end() - 1), c.magic), 0) << c.what;
        }
    }
}

TEST(TqData, BadFilesAreRefusedAndChangeNothing) {
    CTqDeviceData src = TqData();
    src.SetPresetName("NEW");
    src.inputs[0].level.level.value = 99;
    const Bytes good = File(src);
    // The channel counts follow the configuration and the utility, first the inputs and then the
    // outputs four bytes on.
    const size_t countsAt = Saved(src.config).size() + Saved(src.utility).size();
    // The offsets are confirmed on the good file first; otherwise a patch in the wrong place could
    // be refused for another reason.
    ASSERT_EQ(zbin::WordAt(&good[countsAt]), 2u);
    ASSERT_EQ(zbin::WordAt(&good[countsAt + 4]), 6u);
    struct Case { const char* what; Bytes file; };
    Bytes threeInputs = good, sevenOutputs = good, negative = good;
    PutLE32(threeInputs, countsAt, 3);
    PutLE32(sevenOutputs, countsAt + 4, 7);
    // All bits set reads as -1, which a check against the upper limit alone would let through.
    PutLE32(negative, countsAt + 4, 0xFFFFFFFFu);
    const Case cases[] = {
        {"three inputs", threeInputs}, {"seven outputs", sevenOutputs}, {"negative", negative},
        {"short", Bytes(good.begin(), good.end() - 1)}, {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        // The target has four outputs and the file six, so a count stored before the refusal would
        // show in outputCount.
        CTqDeviceData d = TqData(64);
        d.SetPresetName("OLD");
        wxMemoryInputStream is(c.file.data(), c.file.size());
        EXPECT_NE(d.Load(is, CTqDeviceData::kMagic, 20303), 0) << c.what;
        EXPECT_EQ(d.GetPresetName(), "OLD         ") << c.what;
        EXPECT_EQ(d.outputCount, 4) << c.what;
        EXPECT_EQ(d.inputs[0].level.level.value, 0) << c.what;
        // The first stream has already been read, so the second attempt gets a new one.
        wxMemoryInputStream is2(c.file.data(), c.file.size());
        EXPECT_NE(d.LoadPreset(is2, -1, CTqDeviceData::kMagic, 20303), 0) << c.what;
        // A successful LoadPreset sets the state to 1, so 0 shows that the refused file did not
        // mark the preset as edited.
        EXPECT_EQ(d.GetPresetState(), 0) << c.what;
    }
}

// The utility a file carries is never taken, but it is checked as strictly as the rest: a bad
// count or name length in it, or a file cut inside it, is refused and changes nothing, in
// either layout; in-range values the unit would not have are accepted.
TEST(TqData, TheFilesUtilityIsCheckedThoughNeverTaken) {
    CTqDeviceData src = TqData();
    src.SetPresetName("NEW");
    src.inputs[0].level.level.value = 99;
    src.utility.rta.micGain.value = 4;
    src.utility.schedule.scenes[3].name.SetName("FROM FILE");
    const Bytes good = File(src);
    const size_t utilityAt = Saved(src.config).size(), head = 35;
    const size_t countsAt = utilityAt + Saved(src.utility).size();
    // The line count comes after two 35-byte heads, the utility's own and the analyser's.
    const size_t rtaCountAt = utilityAt + head + head;
    // The schedule follows the analyser: its head and seven single values come before the first
    // scene.
    const size_t scenesAt = utilityAt + head + size_t(CRta::kFileSize) + head + 7 * size_t(CBaseData::kFileSize);
    // Three whole scenes and the fourth one's head are passed over; the length is the last four
    // bytes of the name's record.
    const size_t scene3LengthAt = scenesAt + 3 * size_t(CScene::kFileSize) + head + CBaseName::kFileSize - 4;
    // The second ganging is the last part of the utility, so it ends where the channel counts
    // begin.
    const size_t gang2At = countsAt - size_t(CGanging::kFileSize);
    // These three known values prove the computed offsets before anything is patched there.
    ASSERT_EQ(zbin::WordAt(&good[rtaCountAt]), 31u);
    ASSERT_EQ(zbin::WordAt(&good[scene3LengthAt]), 12u);
    ASSERT_EQ(zbin::WordAt(&good[countsAt]), 2u);

    auto with = [&](size_t at, uint32_t v) {
        Bytes b = good;
        PutLE32(b, at, v);
        return b;
    };
    auto cut = [&](size_t at) { return Bytes(good.begin(), good.begin() + long(at)); };
    struct Case {
        const char* what;
        Bytes file;
        bool accepted;
    };
    // The limits are inclusive: 31 analyser lines and 12 name characters fit, 32 and 13 do not,
    // and 0 is allowed for both. The cuts fall in different parts of the utility, so a short read
    // has to be noticed at each depth.
    const Case cases[] = {
        {"analyser count 32", with(rtaCountAt, 32), false},
        {"analyser count -1", with(rtaCountAt, 0xFFFFFFFFu), false},
        {"analyser count 0", with(rtaCountAt, 0), true},
        {"scene name length 13", with(scene3LengthAt, 13), false},
        {"scene name length -1", with(scene3LengthAt, 0xFFFFFFFFu), false},
        {"scene name length 0", with(scene3LengthAt, 0), true},
        {"cut in the utility's head", cut(utilityAt + 20), false},
        {"cut in the analyser's count", cut(rtaCountAt + 2), false},
        {"cut in a scene name", cut(scene3LengthAt - 30), false},
        {"cut in the last ganging", cut(gang2At + 100), false},
        {"cut before the counts", cut(countsAt - 1), false},
    };
    // Both magics are tried, since the utility has to be checked whichever layout the file is read
    // as.
    for (int magic : {CTqDeviceData::kMagic, CTqDeviceData::kOldMagic}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (magic == CTqDeviceData::kOldMagic ? ", old layout" : ""));
            CTqDeviceData d = TqData(64);
            d.SetPresetName("OLD");
            wxMemoryInputStream is(c.file.data(), c.file.size());
            EXPECT_EQ(d.Load(is, magic, 20303) == 0, c.accepted);
            // Name, output count and level change together or not at all; a mix would mean that
            // loading had begun before the check was complete.
            EXPECT_EQ(d.GetPresetName(), c.accepted ? "NEW         " : "OLD         ");
            EXPECT_EQ(d.outputCount, c.accepted ? 6 : 4);
            EXPECT_EQ(d.inputs[0].level.level.value, c.accepted ? 99 : 0);
            // The unit's own utility stays whatever the file holds.
            EXPECT_EQ(d.utility.rta.count, 31);
            EXPECT_EQ(d.utility.rta.micGain.value, 1);
            EXPECT_EQ(d.utility.schedule.scenes[3].name.length, 12);
            EXPECT_NE(d.utility.schedule.scenes[3].GetName(), "FROM FILE   ");
            if (!c.accepted) {
                wxMemoryInputStream is2(c.file.data(), c.file.size());
                EXPECT_NE(d.LoadPreset(is2, -1, magic, 20303), 0);
                EXPECT_EQ(d.GetPresetState(), 0);
            }
        }
    }
}

TEST(TqData, LoadPresetMarksEditedAndSpreadsTheConfiguration) {
    CTqDeviceData src = TqData();
    // The file's routing of 1 and temperature of 10 must not survive the load, because the unit's
    // own configuration is spread over the channels afterwards.
    src.inputs[0].routing.source.value = 1;
    src.outputs[0].delay.temp.value = 10;
    CTqDeviceData d = TqData();
    d.config.param[CTqconfig::kInputRouting].value = 4;
    d.config.param[CTqconfig::kTemperature].value = 77;
    d.config.param[CTqconfig::kTemperatureUnit].value = 1;
    const Bytes f = File(src);
    wxMemoryInputStream is(f.data(), f.size());
    ASSERT_EQ(d.LoadPreset(is, -1, CTqDeviceData::kMagic, 20303), 0);
    // Loading through LoadPreset marks the preset as edited.
    EXPECT_EQ(d.GetPresetState(), 1);
    for (int i = 0; i < 2; ++i) {
        // The configuration's input routing goes to both inputs, and its temperature and unit to
        // the delays of the inputs and of all six outputs.
        EXPECT_EQ(d.inputs[i].routing.source.value, 4);
        EXPECT_EQ(d.inputs[i].delay.temp.value, 77);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.outputs[i].delay.temp.value, 77);
        EXPECT_EQ(d.outputs[i].delay.tempUnit.value, 1);
    }
}

TEST(TqData, MatchRegisterOrder) {
    CTqDeviceData d = TqData(64);
    // Each line holds the record, the recall code, whether it matches and the value bytes
    // afterwards. State 99 is cut to 15 and level 250 to 120, while the analyser's 0 is raised to
    // 1, so the lower limit counts too. Page 0x1508 would be a fifth output, which type 64 does
    // not have, so its value stays 20.
    familytest::ExpectMatches(d, {
        {{0x00, 0x02, 12, 1, 99}, 0x2500, true, {15}},          // preset state
        {{0x01, 0x00, 1, 1, 250}, 0x2500, true, {120}},          // input A level
        {{0x14, 0x08, 42, 1, 20}, 0x2500, true, {15}},           // output 4 equaliser
        {{0x15, 0x08, 42, 1, 20}, 0x2500, false, {20}},          // output 5: not on a Tq51
        {{0x25, 0x00, 0x00, 79}, 0x2500, true, {0, 0, 0, 0}},   // recall of location 79
        {{0x25, 0x00, 0x00, 80}, 0x2500, false, {0, 0, 0, 0}},
        {{0x00, 0x01, 41, 1, 200}, 0x2500, true, {100}},         // configuration
        {{0xFA, 0x0C, 1, 1, 0}, 0x2500, true, {1}},              // analyser
        {{0xFA, 0x10, 0, 1, 1}, 0x2500, false, {1}},             // mutes are not matched
    });
}

TEST(TqData, MetersAnalyserAndDialogWords) {
    CTqDeviceData d = TqData(64);
    // Four fields of five bits: the levels of both inputs, then the compressor meters of both.
    const uint32_t main = 1u | 2u << 5 | 3u << 10 | 4u << 15;
    d.ApplyMainMeters(&main, 1);
    EXPECT_EQ(d.inputs[0].meter.value0.value, 1);
    EXPECT_EQ(d.inputs[1].meter.value0.value, 2);
    EXPECT_EQ(d.inputs[0].comp.meter.value0.value, 3);
    EXPECT_EQ(d.inputs[1].comp.meter.value0.value, 4);

    // The first word holds the output levels and the second their compressor meters, five bits per
    // output. Output 4 is at bit 15 and output 6 at bit 25, so the two highest fields carry data
    // for six outputs only.
    const uint32_t out[2] = {5u | 6u << 15 | 31u << 20 | 31u << 25, 7u << 5 | 29u << 25};
    d.ApplyOutputMeters(out, 2);
    EXPECT_EQ(d.outputs[0].meter.value0.value, 5);
    EXPECT_EQ(d.outputs[3].meter.value0.value, 6);
    EXPECT_EQ(d.outputs[1].comp.meter.value0.value, 7);
    EXPECT_EQ(d.outputs[4].meter.value0.value, 0);  // a Tq51 ignores bits 20..29
    EXPECT_EQ(d.outputs[5].comp.meter.value0.value, 0);
    CTqDeviceData d65 = TqData(65);
    d65.ApplyOutputMeters(out, 2);
    EXPECT_EQ(d65.outputs[4].meter.value0.value, 31);
    EXPECT_EQ(d65.outputs[5].comp.meter.value0.value, 29);

    // One word per input, with two five-bit meters per band. Band b starts at bit 10 * b, so 4 <<
    // 25 is the second meter of the third band, and 9 << 10 in the second word is the first meter
    // of the second band.
    const uint32_t dyn[2] = {1u | 2u << 5 | 3u << 20 | 4u << 25, 9u << 10};
    d.ApplyDynEqMeters(dyn, 2);
    EXPECT_EQ(d.inputs[0].dynEq.bands[0].meter1.value0.value, 1);
    EXPECT_EQ(d.inputs[0].dynEq.bands[0].meter2.value0.value, 2);
    EXPECT_EQ(d.inputs[0].dynEq.bands[2].meter2.value0.value, 4);
    EXPECT_EQ(d.inputs[1].dynEq.bands[1].meter1.value0.value, 9);

    // Values 1..12 in their fields; the selector picks the lines.
    uint32_t rta[2] = {0, 0};
    // The first word gives its lowest two bits to the selector, so its six fields begin at bit 2;
    // in the second word they begin at bit 0.
    for (int i = 0; i < 6; ++i) rta[0] |= uint32_t(i + 1) << (2 + 5 * i);
    for (int i = 0; i < 6; ++i) rta[1] |= uint32_t(i + 7) << (5 * i);
    // Each selector covers 12 lines, but the third has room for seven, since the lines end at 31.
    // The remaining five values must be dropped, and selector 3 fills nothing.
    const struct { uint32_t selector; int first, count; } selectors[] = {{0, 0, 12}, {1, 12, 12}, {2, 24, 7}, {3, 0, 0}};
    for (const auto& s : selectors) {
        CTqDeviceData r = TqData();
        uint32_t w[2] = {rta[0] | s.selector, rta[1]};
        r.ApplyRtaData(w, 2);
        for (int line = 0; line < CRta::kLines; ++line) {
            const bool filled = line >= s.first && line < s.first + s.count;
            EXPECT_EQ(r.utility.rta.lines[line].level.value, filled ? line - s.first + 1 : 0)
                << "selector " << s.selector << " line " << line;
        }
    }

    const uint32_t control = 1u << 2;
    d.ApplyControlData(&control, 1);
    // Bit 2 of the control word belongs to the second flag, not the third; the bits are not in
    // flag order.
    EXPECT_EQ(d.ctrl.flag[1], 1);
    // Bit 8 makes the call return true and bit 14 sets the status code, both from one word.
    const uint32_t state = 0x100 | 0x4000;
    EXPECT_TRUE(d.ApplyStateData(&state, 1));
    EXPECT_EQ(d.GetStatusCode(), 1);

    // Hour starts at bit 0, minute at 5, day at 11, month at 17 and year at 21. Large values are
    // used so that a field read too narrow loses bits.
    const uint32_t dialog = 23u | 59u << 5 | 31u << 11 | 11u << 17 | 126u << 21;
    d.ApplyDialogData(&dialog, 1);
    const CAse& s = d.utility.schedule;
    EXPECT_EQ(s.hour.value, 23);
    EXPECT_EQ(s.minute.value, 59);
    EXPECT_EQ(s.day.value, 31);
    EXPECT_EQ(s.month.value, 11);
    EXPECT_EQ(s.year.value, 126);
}

TEST(TqData, CurrentPresetIndexComesFromTheUnit) {
    FakeHost host;
    for (const int type : {64, 65}) {
        SCOPED_TRACE(type);
        // The data is rebuilt for each type, so nothing set for four outputs carries over to six.
        const CTqDeviceData d = TqData(type);
        familytest::ExpectCurrentIndexFollowsTheUnit(d, host, CTqDeviceData::Table::kEntries);
    }
}

TEST(TqData, AReportedTemperatureReachesEveryDelay) {
    FakeHost host;
    for (const int type : {64, 65}) {
        SCOPED_TRACE(type);
        familytest::ExpectReportedTemperatureReachesEveryDelay(TqData(type), host);
    }
}

TEST(TqData, StoreAndRecallLocally) {
    CTqDeviceData d = TqData();
    familytest::ExpectStoreAndRecall(d, CTqconfig::kRegister47, 40, 1, "SUB 80HZ    ", 10, 80);
}

TEST(TqData, GangsCopyTheirFirstChannel) {
    CTqDeviceData d = TqData();
    d.inputs[0].level.level.value = 50;
    d.inputs[1].level.level.value = 10;
    // Mask 3 in the first row joins both inputs, and the first of them is the one copied.
    d.inputGanging.SetGangMask(0, 3);
    d.inputGanging.enable.value = 0;
    d.ApplyInputGanging();
    EXPECT_EQ(d.inputs[1].level.level.value, 10);  // not in effect
    d.inputGanging.enable.value = 1;
    d.ApplyInputGanging();
    EXPECT_EQ(d.inputs[1].level.level.value, 50);
    // Ganging copies values but leaves each channel its own name.
    EXPECT_EQ(d.inputs[1].GetName(), "INPUT B     ");

    for (int i = 0; i < 6; ++i) d.outputs[i].level.level.value = 10 * i;
    // 0x2A has bits 1, 3 and 5 set. Outputs 4 and 6 therefore take the level 10 of output 2, while
    // the first, third and fifth keep 0, 20 and 40.
    d.outputGanging.SetGangMask(1, 0x2A);  // outputs 2, 4, 6 follow output 2
    // A row holding just its own channel copies nothing and must not undo what the gang in row 1
    // does to output 4.
    d.outputGanging.SetGangMask(3, 0x08);
    d.ApplyOutputGanging();
    const int32_t expect[6] = {0, 10, 20, 10, 40, 10};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.outputs[i].level.level.value, expect[i]) << i;
    d.CopyOutputGanging();
    // The second output ganging takes over the masks of the first when CopyOutputGanging is
    // called.
    EXPECT_EQ(d.outputGanging2.GetGangMask(1), 0x2A);
}

TEST(TqData, LinkedParametersByPage) {
    FakeHost host;
    CTqDeviceData d = TqData(64);
    auto apply = [&](int page, int reg, std::vector<uint8_t> v) {
        d.ApplyLinkedParameter(familytest::Linked(page, reg, v).data(), 5, &host);
    };
    familytest::ExpectPresetPageWrites(d, apply, 11);
    // The location comes as two bytes with the high one first, 0x0147, as in a direct write to the
    // configuration.
    apply(0x0001, 45, {0x01, 0x47});
    EXPECT_EQ(d.config.Value(CTqconfig::kPresetLocation), 327);
    apply(0x0200, 1, {90});
    EXPECT_EQ(d.inputs[1].level.level.value, 90);
    apply(0x1408, 42, {7});
    EXPECT_EQ(d.outputs[3].staticEq.param1.value, 7);
    // The snapshot covers what a preset holds. The next four writes must leave it alone, and the
    // one to the analyser takes effect outside it.
    const Bytes before = Preset(d);
    apply(0x1508, 42, {7});  // output 5: not on a Tq51
    apply(0x000E, 0, {1});
    apply(0xFA0C, 1, {3});
    apply(0x1101, 0, {3});   // output routing
    EXPECT_EQ(Hex(Preset(d)), Hex(before));
    // The analyser's settings, changed on the unit, are what its page and the printout show.
    EXPECT_EQ(d.utility.rta.micGain.value, 3);
    apply(0xFA0C, 0, {2});
    apply(0xFA0C, 2, {1});
    EXPECT_EQ(d.utility.rta.param0.value, 2);
    EXPECT_EQ(d.utility.rta.param2.value, 1);
    apply(0xFA0D, 1, {4});   // not the analyser's page
    EXPECT_EQ(d.utility.rta.micGain.value, 3);
    // Up to this point the parameters were applied from their own bytes; none of them caused a
    // read from the device.
    EXPECT_TRUE(host.comm.log.calls.empty());
    // A linked recall gives no values, only the fact that the preset has changed. Configuration,
    // preset, names and utility are therefore read again in this order, each with its full size.
    apply(0x2500, 0, {0});
    EXPECT_EQ(host.comm.log.calls,
              (std::vector<std::string>{"ReadConfig 5 40", "ReadPreset 5 1600", "ReadNameList 5 1280", "ReadUtility 5 860"}));
}

// ---------------------------------------------------------------- group records through the node

class TqNodeTest : public FamilyNodeTest<CTqDeviceData> {
protected:
    // Each test calls this first, with the type it needs, before it uses the node or its data.
    void Build(int type) { BuildFrom(type, TqData); }
};

TEST_F(TqNodeTest, GroupRecordReachesTheInputGang) {
    Build(65);
    ASSERT_NE(node->GetData(), nullptr);
    // Input 1's level with 250, above its maximum of 120, so clamping and ganging are tested by
    // one record.
    const uint8_t rec[8] = {0x01, 0x00, 0x01, 0x01, 250, 0, 0, 0};
    // Input B ganged with input A.
    D().inputGanging.SetGangMask(0, 3);
    D().OnRegisterRecord(rec, node.get());
    EXPECT_EQ(D().inputs[0].level.level.value, 120);
    EXPECT_EQ(D().inputs[1].level.level.value, 120);
    // Pages 256 and 512 are 0x100 and 0x200: one write per ganged input, each with the clamped
    // value.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"WriteParameter 5 256 1 120 1 0", "WriteParameter 5 512 1 120 1 0"}));

    // Ganging off: the record as it stands.
    Sent().clear();
    D().inputGanging.enable.value = 0;
    // With ganging off, a record for input B changes and sends input B alone.
    const uint8_t b[8] = {0x02, 0x00, 0x01, 0x01, 30, 0, 0, 0};
    D().OnRegisterRecord(b, node.get());
    EXPECT_EQ(D().inputs[1].level.level.value, 30);
    EXPECT_EQ(D().inputs[0].level.level.value, 120);
    EXPECT_EQ(Sent(), std::vector<std::string>{"WriteParameter 5 512 1 30 1 0"});

    // Output records and recall look-alikes in a group record change nothing.
    Sent().clear();
    const Bytes before = Preset(D());
    // A first byte of 0x81 names neither input, so the record is dropped without a write and the
    // preset stays the same.
    const uint8_t outputs[8] = {0x81, 0x00, 0x01, 0x01, 5, 0, 0, 0};
    D().OnRegisterRecord(outputs, node.get());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Hex(Preset(D())), Hex(before));
}

TEST_F(TqNodeTest, RecallRecordIsLinked) {
    Build(64);
    const uint8_t at79[8] = {0x25, 0x00, 0x00, 79, 0, 0, 0, 0};
    const uint8_t at80[8] = {0x25, 0x00, 0x00, 80, 0, 0, 0, 0};
    // Location 80 is the first one past the table, which ends at 79, so nothing may be sent for
    // it.
    D().OnRegisterRecord(at80, node.get());
    EXPECT_TRUE(Sent().empty());
    D().OnRegisterRecord(at79, node.get());
    // The recall carries the location and the preset's size of 1600 bytes.
    EXPECT_EQ(Sent(), std::vector<std::string>{"RecallPreset 5 79 1600 1"});
}

TEST_F(TqNodeTest, SceneEntryGoesOutPackedOnlyForAnEntryTheDeviceHas) {
    Build(64);
    // The node is marked as connected first, because the test expects the entry to go out to the
    // device.
    node->SetConnected(true);
    CSingleScene& e = D().utility.schedule.scenes[2].entries[5];
    e.day.value = 7, e.hour.value = 23, e.minute.value = 59, e.channel.value = 10;
    e.parameter.value = 3, e.value.value = 20, e.enable.value = 1;
    node->SendSceneEntry(2, 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"SendSceneEntry 5 2 5 day 7"});
    Sent().clear();
    // The indexes 4, 16 and -1 lie directly beside the valid ranges, and 260 tests a scene number
    // larger than a byte.
    for (auto [scene, entry] : {std::pair{4, 0}, {-1, 0}, {0, 16}, {0, -1}, {260, 5}}) node->SendSceneEntry(scene, entry);
    EXPECT_TRUE(Sent().empty()) << "a scene outside 0..3 or an entry outside 0..15 is not sent";
    EXPECT_TRUE(node->IsModified());
}

TEST(TqData, CreatorBuildsEmptyDataOfBothTypes) {
    for (int type : {64, 65}) {
        // The creator returns a plain pointer that the caller owns, so it is put into a unique_ptr
        // at once.
        std::unique_ptr<CDeviceData> d(CreateEmptyDeviceData(type));
        ASSERT_NE(d, nullptr) << type;
        EXPECT_EQ(d->GetType(), type);
        // The type decides the output count even for empty data. The cast relies on both types
        // being built as this class.
        EXPECT_EQ(static_cast<CTqDeviceData*>(d.get())->outputCount, type == 64 ? 4 : 6);
    }
}

TEST(TqData, PresetSourceEscapesTheName) {
    // The name passed in has outer blanks, a quote, a backslash and a tab, which could not stand
    // unescaped in a C literal or would spoil the layout.
    CTqDeviceData d = TqData(64);
    const std::string text = familytest::SourceOf(d, wxString("  O'BR\\EN\t "), wxString("  FACTORY_LEVEL "));
    familytest::ExpectPresetSourceHead(text, " ", "FACTORY_LEVEL");
    EXPECT_NE(text.find("\t\t\t{//input1\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t\t{//output3\n"), std::string::npos);
    // Output labels count from 0, so with four outputs output3 is the last one and an output4 must
    // not appear.
    EXPECT_EQ(text.find("{//output4"), std::string::npos);
    // The text ends with a comma and a line break, so the source of another preset can follow it
    // in the same list.
    EXPECT_EQ(text.substr(text.size() - 2), ",\n");
}
