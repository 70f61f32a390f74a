// SPDX-License-Identifier: MIT
// What the tests of the three families' device data check alike.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include "tests/support/bytes.h"

namespace familytest {

// The preset dump of `d` over bytes of 0xEE, so that a byte the dump leaves out shows.
template <class Data>
Bytes Preset(const Data& d) {
    Bytes b(Data::kPresetDataSize, 0xEE);
    d.PackPreset(b.data(), int(b.size()));
    return b;
}

// The data file body `d` saves.
template <class Data>
Bytes File(const Data& d) {
    wxMemoryOutputStream os;
    d.Save(os);
    return StreamBytes(os);
}

// The preset converter's C source of `d`: WritePresetSource with the name (and the family's
// further arguments).
template <class Data, class... Args>
std::string SourceOf(const Data& d, const Args&... args) {
    wxStringOutputStream s;
    {
        wxTextOutputStream ts(s);
        d.WritePresetSource(ts, args...);
    }
    return s.GetString().ToStdString();
}

// A linked-parameter record: node id 5, page, register, value bytes.
inline std::vector<uint8_t> Linked(int page, int reg, std::vector<uint8_t> value) {
    std::vector<uint8_t> r = {5, uint8_t(page >> 8), uint8_t(page), uint8_t(reg)};
    r.insert(r.end(), value.begin(), value.end());
    r.resize(8, 0);
    return r;
}

// The current preset's page-2 writes: the name changes with its third word only, then the
// state and the type. apply(page, register, value bytes) hands one record to the data.
template <class Data, class Apply>
void ExpectPresetPageWrites(const Data& d, Apply apply, uint8_t type) {
    apply(0x0002, 0, {'D', 'C', 'B', 'A'});
    apply(0x0002, 4, {' ', ' ', 'F', 'E'});
    EXPECT_EQ(d.GetPresetName(), "------------");
    apply(0x0002, 8, {' ', ' ', ' ', ' '});
    EXPECT_EQ(d.GetPresetName(), "ABCDEF      ");
    apply(0x0002, 12, {1});
    apply(0x0002, 13, {type});
    EXPECT_EQ(d.GetPresetState(), 1);
    EXPECT_EQ(d.GetPresetType(), type);
}

// A register record offered to MatchRegister with the recall page `code`: whether it matches
// and the value bytes the record holds afterwards (clamped on a match, as they were otherwise).
struct MatchCase {
    Bytes rec;
    int code;
    bool match;
    Bytes value;
};
template <class Data>
void ExpectMatches(const Data& d, const std::vector<MatchCase>& cases) {
    for (const MatchCase& c : cases) {
        Bytes rec = c.rec;
        rec.resize(8, 0);
        Bytes want = Bytes(rec.begin(), rec.begin() + 4);
        want.insert(want.end(), c.value.begin(), c.value.end());
        want.resize(8, 0);
        EXPECT_EQ(d.MatchRegister(rec.data(), c.code), c.match) << Hex(c.rec);
        EXPECT_EQ(Hex(rec), Hex(want)) << Hex(c.rec);
    }
}

// The head of a preset's C source written for the name "  O'BR\EN", one more character and a
// blank: the name trimmed, its quote and backslash escaped, `lastSource` that character as the
// source spells it; then "PRESET_NOTVALID" and the trimmed access tag `tag`.
inline void ExpectPresetSourceHead(const std::string& text, const std::string& lastSource, const std::string& tag) {
    EXPECT_EQ(text.compare(0, 5, "\t\t{\n\t"), 0);
    EXPECT_NE(text.find("\t\t((unsigned)'O'|((unsigned)'\\''<<8)|((unsigned)'B'<<16)|((unsigned)'R'<<24)),\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\t((unsigned)'\\\\'|((unsigned)'E'<<8)|((unsigned)'N'<<16)|((unsigned)'" + lastSource +
                        "'<<24)),\n"),
              std::string::npos);
    EXPECT_NE(text.find("\t\tPRESET_NOTVALID,\n\t\t" + tag + ",\n"), std::string::npos);
}

// The local store and recall of the families that mirror them through the table: a store at
// `store` names the entry "NEW" (protection 1, the data's preset type) and clears the
// configuration parameter `status` (register 47) but not the preset state; a recall of
// `recall` takes that entry's name and type; a location outside the table (`bad` and beyond,
// or negative) changes nothing.
template <class Data>
void ExpectStoreAndRecall(Data& d, int status, int store, int recall, const char* recallName, int recallType, int bad) {
    d.SetPresetType(3);
    d.SetPresetState(0);
    d.config.param[status].value = 1;
    const uint8_t name[12] = {'N', 'E', 'W', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    d.StorePresetLocally(5, store, name);
    EXPECT_EQ(d.presets.GetCurrentPresetIndex(), store);
    EXPECT_EQ(d.config.Value(Data::Config::kPresetLocation), store);
    EXPECT_EQ(d.config.param[status].value, 0);
    EXPECT_EQ(d.presets.entries[store].GetName(), "NEW         ");
    EXPECT_EQ(d.presets.entries[store].protection, 1);
    EXPECT_EQ(d.presets.entries[store].type, 3);
    EXPECT_EQ(d.GetPresetName(), "NEW         ");
    EXPECT_EQ(d.GetPresetState(), 0);  // unlike the loudspeakers

    d.RecallPresetLocally(5, recall);
    EXPECT_EQ(d.config.Value(Data::Config::kPresetLocation), recall);
    EXPECT_EQ(d.GetPresetName(), recallName);
    EXPECT_EQ(d.GetPresetType(), recallType);
    EXPECT_EQ(d.GetPresetState(), 0);
    for (int b : {bad, -1, 1000}) {
        d.StorePresetLocally(5, b, name);
        d.RecallPresetLocally(5, b);
        EXPECT_EQ(d.config.Value(Data::Config::kPresetLocation), recall) << b;
        EXPECT_EQ(d.presets.GetCurrentPresetIndex(), recall) << b;
    }
}

// The table's current index follows the unit's preset register (45), whether it arrives with
// the configuration dump or as a write the unit reports; a location outside the table leaves
// the index as it was. `unit` holds the data as read before, at location 0.
template <class Data, class Host>
void ExpectCurrentIndexFollowsTheUnit(const Data& unit, Host& host, int tableSize) {
    for (const int location : {3, tableSize - 1, 1}) {
        Data held = unit;
        held.config.SetValue(Data::Config::kPresetLocation, location);
        std::vector<uint8_t> dump(Data::kConfigDataSize);
        held.PackConfig(dump.data(), int(dump.size()));
        Data read = unit;
        ASSERT_EQ(read.presets.GetCurrentPresetIndex(), 0);
        read.UnpackConfig(dump.data(), int(dump.size()));
        EXPECT_EQ(read.presets.GetCurrentPresetIndex(), location);

        Data reported = unit;
        reported.ApplyLinkedParameter(Linked(0x0001, 45, {0, uint8_t(location)}).data(), 5, &host);
        EXPECT_EQ(reported.config.Value(Data::Config::kPresetLocation), location);
        EXPECT_EQ(reported.presets.GetCurrentPresetIndex(), location);
    }
    Data held = unit;
    held.config.SetValue(Data::Config::kPresetLocation, tableSize);
    std::vector<uint8_t> dump(Data::kConfigDataSize);
    held.PackConfig(dump.data(), int(dump.size()));
    Data read = unit;
    read.presets.SetCurrentPresetIndex(2);
    read.UnpackConfig(dump.data(), int(dump.size()));
    EXPECT_EQ(read.presets.GetCurrentPresetIndex(), 2);
}

// A temperature or its unit the unit reports (registers 41 and 42) reaches every channel's delay
// in use, as the unit carries it there itself; `unit` holds the data as read before.
template <class Data, class Host>
void ExpectReportedTemperatureReachesEveryDelay(const Data& unit, Host& host) {
    Data d = unit;
    d.ApplyLinkedParameter(Linked(0x0001, 41, {59}).data(), 5, &host);
    d.ApplyLinkedParameter(Linked(0x0001, 42, {1}).data(), 5, &host);
    EXPECT_EQ(d.config.Value(Data::Config::kTemperature), 59);
    EXPECT_EQ(d.config.Value(Data::Config::kTemperatureUnit), 1);
    ASSERT_GT(d.inputCount, 0);
    ASSERT_GT(d.outputCount, 0);
    for (int i = 0; i < d.inputCount; ++i) {
        EXPECT_EQ(d.inputs[i].delay.temp.value, 59) << "input " << i;
        EXPECT_EQ(d.inputs[i].delay.tempUnit.value, 1) << "input " << i;
    }
    for (int i = 0; i < d.outputCount; ++i) {
        EXPECT_EQ(d.outputs[i].delay.temp.value, 59) << "output " << i;
        EXPECT_EQ(d.outputs[i].delay.tempUnit.value, 1) << "output " << i;
    }
    // Another configuration register leaves the delays as they are.
    Data other = unit;
    for (int i = 0; i < other.outputCount; ++i) other.outputs[i].delay.temp.value = 40;
    other.ApplyLinkedParameter(Linked(0x0001, 45, {0, 1}).data(), 5, &host);
    for (int i = 0; i < other.outputCount; ++i) EXPECT_EQ(other.outputs[i].delay.temp.value, 40) << "output " << i;
}

}  // namespace familytest
