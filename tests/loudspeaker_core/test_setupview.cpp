// SPDX-License-Identifier: MIT
// The Setup page without windows: status texts by type, registers, online and virtual flags;
// which controls a device gets; the zone list; the temperature and unit writes.
#include "loudspeaker/core/setupview.h"
#include "panels/core/envcore.h"
#include "tests/loudspeaker_core/speaker_fixture.h"

using namespace lscore;
using nodefakes::Fmt;

namespace {

class SetupViewTest : public SpeakerNodeTest {
protected:
    // Returned by reference so that a test can empty the log between cases as well as read it.
    std::vector<std::string>& Writes() { return host.comm.log.calls; }
};

// Texts such as "≥310V" are not ASCII; building a wxString straight from the bytes would depend on
// the current locale.
wxString U(const char* s) { return wxString::FromUTF8(s); }

// An index beyond either end takes the nearest entry: supply 20 gives " 125%" and -4 gives " 43%",
// temperature 40 gives " 120" and -1 gives " 20". The type picks the table: percentages, voltages
// for 36, 38 and 39, or bare numbers for 42, 43 and 56. Type 64 has no texts and asks for the old
// ones to be kept.
TEST_F(SetupViewTest, SupplyAndTemperatureTextsFollowTheTypeAndClampTheIndex) {
    struct Case {
        int type;
        int32_t supply, temperature;
        const char* supplyText;     // nullptr: left as it was
        const char* temperatureText;
    } cases[] = {
        {0, 20, 40, " 125%", " 120"},   {0, 10, 0, " 100%", " 20"},  {7, -4, -1, " 43%", " 20"},
        {41, 0, 15, " 43%", " 120"},    {40, 3, 6, " 60%", " 45"},   {36, 20, 9, "≥310V", " 60"},
        {38, 0, 9, "≤65V", " 60"},      {39, 10, 10, "225V", " 70"}, {42, 20, 3, " 125", " 32"},
        {43, 15, 3, " 125", " 32"},     {56, 1, 3, " 50", " 32"},    {64, 1, 3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        StatusSource s;
        s.type = c.type;
        s.supply = c.supply;
        s.temperature = c.temperature;
        // Without this the texts would be dashes and the type would play no part.
        s.online = true;
        const SetupStatus out = StatusOf(s);
        EXPECT_EQ(out.supply.keep, c.supplyText == nullptr) << c.type;
        EXPECT_EQ(out.temperature.keep, c.temperatureText == nullptr) << c.type;
        EXPECT_EQ(out.supply.text, U(c.supplyText ? c.supplyText : "")) << c.type << " " << c.supply;
        EXPECT_EQ(out.temperature.text, U(c.temperatureText ? c.temperatureText : "")) << c.type;
    }
}

// Being offline is decided before the type: even type 64, which keeps its old texts while online,
// must show dashes, so that no stale reading stays on the page.
TEST_F(SetupViewTest, OfflineShowsDashesWhateverTheType) {
    for (int type : {0, 36, 42, 64}) {
        StatusSource s;
        s.type = type;
        s.supply = 5;
        s.online = false;
        const SetupStatus out = StatusOf(s);
        EXPECT_EQ(out.supply.text, "---") << type;
        EXPECT_EQ(out.temperature.text, "---") << type;
        EXPECT_FALSE(out.supply.keep || out.temperature.keep) << type;
    }
}

TEST_F(SetupViewTest, IdAndAlarmFlags) {
    StatusSource s;
    s.id = 3;
    s.online = true;
    SetupStatus out = StatusOf(s);
    EXPECT_EQ(out.id, " 3");
    EXPECT_EQ(out.overload.text, "Normal");
    EXPECT_FALSE(out.overload.alarm);
    EXPECT_EQ(out.rms.text, "Normal");
    // The same source is changed and read again, so the id is still 3. The virtual text wraps the
    // id padded to two places, which explains the blank in "( 3)".
    s.isVirtual = true;
    s.overload = 1;
    // A negative value shows that the flag counts as set whenever it is not zero.
    s.rms = -7;
    out = StatusOf(s);
    EXPECT_EQ(out.id, "Virtual Device ( 3)");
    EXPECT_EQ(out.overload.text, "OVERLOAD");
    EXPECT_TRUE(out.overload.alarm);
    EXPECT_EQ(out.rms.text, "RMS PROT.");
    EXPECT_TRUE(out.rms.alarm);
}

// The values differ within each pair, 12 and 4, then 1 and 0, so reading two registers in swapped
// places would fail the test.
TEST_F(SetupViewTest, StatusSourceReadsRegisters34To37AndTheId) {
    auto node = Node(0, false, 9);
    CVornDeviceData& d = *SpeakerData(*node);
    d.config.SetValue(CVornconfig::kSupply, 12);
    d.config.SetValue(CVornconfig::kAmpTemperature, 4);
    d.config.SetValue(CVornconfig::kOverload, 1);
    d.config.SetValue(CVornconfig::kAvgProtection, 0);
    const StatusSource s = StatusSourceOf(*node, true);
    EXPECT_EQ(s.supply, 12);
    EXPECT_EQ(s.temperature, 4);
    EXPECT_EQ(s.overload, 1);
    EXPECT_EQ(s.rms, 0);
    EXPECT_EQ(s.id, 9);
    EXPECT_FALSE(s.isVirtual);
}

// The types labelled without "Nominal Value %" are the ones whose supply texts are voltages, so
// label and text table have to change together.
TEST_F(SetupViewTest, LabelsAndRowsByType) {
    for (int type : {36, 38, 39}) EXPECT_EQ(SupplyLabel(type), "Input Voltage Supply:") << type;
    for (int type : {0, 7, 37, 40, 42}) EXPECT_EQ(SupplyLabel(type), "Input Voltage Supply (Nominal Value %):") << type;
    EXPECT_FALSE(HasStatusRows(40));
    EXPECT_TRUE(HasStatusRows(41));
}

// "Not Assigned Zone" takes index 0, which makes the list index equal to the zone number. A number
// outside 0 to 16 selects nothing, given as -1.
TEST_F(SetupViewTest, ZoneListAndSelection) {
    const std::vector<wxString> zones = FillZoneChoice();
    // Stops the test here on a wrong size, since the lines below index up to entry 16.
    ASSERT_EQ(zones.size(), 17u);
    EXPECT_EQ(zones[0], "Not Assigned Zone");
    EXPECT_EQ(zones[1], "Zone 1");
    EXPECT_EQ(zones[16], "Zone 16");
    EXPECT_EQ(ZoneSelection(16), 16);
    EXPECT_EQ(ZoneSelection(17), -1);
    EXPECT_EQ(ZoneSelection(-1), -1);
    auto node = Node(0);
    // The zone is held both by the node and by its data, and both must follow, yet one write goes
    // out: device 3, page 1, register 27, value 4.
    ApplyZone(*node, 4);
    EXPECT_EQ(node->GetZone(), 4);
    EXPECT_EQ(SpeakerData(*node)->GetZone(), 4);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 27 4 1 1"}));
}

// Naming and firmware need at least level 2, while the environment and identify controls work at
// level 1 too. A virtual device has no firmware to load, and boot mode turns everything off but
// the firmware.
TEST_F(SetupViewTest, AccessByBootModeVirtualFlagAndLevel) {
    struct Case {
        bool isVirtual, boot;
        int level;
        bool name, environment, firmware;
    } cases[] = {
        {false, false, 3, true, true, true},  {false, false, 2, true, true, true},
        {false, false, 1, false, true, false}, {true, false, 3, true, true, false},
        {false, true, 3, false, false, true},
    };
    for (const Case& c : cases) {
        auto node = Node(0, c.isVirtual);
        node->SetBootMode(c.boot);
        SpeakerData(*node)->SetAccessLevel(c.level);
        const SetupAccess a = SetupAccessOf(*node, host.options);
        EXPECT_EQ(a.fields.name.enabled, c.name) << c.isVirtual << c.boot << c.level;
        EXPECT_EQ(a.fields.group.enabled, c.name);
        EXPECT_EQ(a.environment, c.environment);
        EXPECT_EQ(a.identify, c.environment);
        EXPECT_EQ(a.firmware, c.firmware) << c.isVirtual << c.boot << c.level;
    }
}

// The temperature is repeated in the delay block of each channel, and the pages follow from
// channel times 256 plus block 2: 258 is the input (1), 4354 output 1 (17) and 4610 output 2 (18).
// Types 7 and 33 have one output, so the last write is absent.
TEST_F(SetupViewTest, TemperatureGoesOnlyToTheChannelsTheDeviceHas) {
    struct Case {
        int type;
        std::vector<std::string> writes;
    } cases[] = {
        {0, {"WriteParameter 3 1 41 55 1 1", "WriteParameter 3 258 5 55 1 1", "WriteParameter 3 4354 5 55 1 1",
             "WriteParameter 3 4610 5 55 1 1"}},
        {7, {"WriteParameter 3 1 41 55 1 1", "WriteParameter 3 258 5 55 1 1", "WriteParameter 3 4354 5 55 1 1"}},
        {33, {"WriteParameter 3 1 41 55 1 1", "WriteParameter 3 258 5 55 1 1", "WriteParameter 3 4354 5 55 1 1"}},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and would otherwise still hold the writes of the previous
        // type.
        Writes().clear();
        auto node = Node(c.type);
        CVornDeviceData& d = *SpeakerData(*node);
        panelcore::SetTemperature(*node, panelcore::EnvFamily::kLoudspeaker, 55);
        EXPECT_EQ(Writes(), c.writes) << c.type;
        EXPECT_EQ(d.config.Value(CVornconfig::kTemperature), 55);
        EXPECT_EQ(d.inputs[0].delay.temp.value, 55);
        EXPECT_EQ(d.outputs[0].delay.temp.value, 55);
        // A placeholder is never written to; it keeps its value.
        if (d.outputCount < 2) {
            EXPECT_EQ(d.outputs[1].delay.temp.value, 0) << c.type;
        }
    }
}

// Changing the unit converts nothing: the temperature stays at 50 within 0 to 90, and neither
// register 41 nor a delay is written.
TEST_F(SetupViewTest, UnitWritesOnlyTheUnitAsASettingsChange) {
    auto node = Node(0);
    CVornDeviceData& d = *SpeakerData(*node);
    d.SetPresetState(1);
    panelcore::SetTemperatureUnit(*node, panelcore::EnvFamily::kLoudspeaker, 1);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 42 1 1 1"}));
    EXPECT_EQ(d.config.Value(CVornconfig::kTemperatureUnit), 1);
    const panelcore::TemperatureParams t = panelcore::TemperatureOf(*node, panelcore::EnvFamily::kLoudspeaker);
    EXPECT_EQ(t.unit, 1);
    EXPECT_EQ(t.value, 50);
    EXPECT_EQ(t.min, 0);
    EXPECT_EQ(t.max, 90);
    // Asking for the wrong family on a loudspeaker node yields a null access pointer, which
    // callers have to check before using the result.
    EXPECT_EQ(panelcore::TemperatureOf(*node, panelcore::EnvFamily::kAmplifier).temperatureAccess, nullptr);
}

}  // namespace
