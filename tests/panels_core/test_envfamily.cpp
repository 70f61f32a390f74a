// SPDX-License-Identifier: MIT
// The temperature box's reads and writes on real processors and amplifiers: what is sent, which
// delays follow, the unit write, and typed or stepped values through each device's own range.
#include <gtest/gtest.h>
#include <memory>
#include "maps/nodefactory_rows.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/files/options.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "panels/core/envcore.h"
#include "tests/model/node/nodefakes.h"

using namespace panelcore;

namespace {

// One device type to run the checks on. The channel counts are smaller than or equal to the slots
// its data class holds, and the slots beyond them must stay untouched.
struct Device {
    int type;
    EnvFamily family;
    int inputs, outputs;   // the channels whose delays follow the temperature
};
const Device kDevices[] = {
    {64, EnvFamily::kProcessor, 2, 4},
    {65, EnvFamily::kProcessor, 2, 6},
    {70, EnvFamily::kAmplifier, 2, 2},
    {71, EnvFamily::kAmplifier, 4, 4},
};

// The delay temperatures and units of every channel slot, used or not.
struct DelayState {
    // Inputs come first, then outputs, and both vectors share one index. A test finds an output's
    // channel by subtracting the number of input slots.
    std::vector<int32_t> temperature, unit;
};

// Works for both data classes because they name their channel lists and delay fields alike. Values
// are copied, so a snapshot taken before a write does not change with it.
template <class Data>
DelayState DelaysOf(const Data& d) {
    DelayState s;
    // The comma joins both appends into the single loop statement, which keeps the two vectors
    // equally long.
    for (const auto& ch : d.inputs) s.temperature.push_back(ch.delay.temp.value), s.unit.push_back(ch.delay.tempUnit.value);
    for (const auto& ch : d.outputs) s.temperature.push_back(ch.delay.temp.value), s.unit.push_back(ch.delay.tempUnit.value);
    return s;
}

// Builds real device nodes on a fake host whose communication log records the writes as text. The
// host is a fixture member, so it outlives the nodes that the test bodies create with its address.
class EnvFamilyTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;
    const COptions options;

    // The node types have to be registered before Node() creates a device of one of them.
    void SetUp() override {
        RegisterProcessorNodeRows();
        RegisterAmplifierNodeRows();
    }
    // Registrations are held by the factory class itself and not by the fixture, so they are
    // removed here to keep them out of later tests.
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    // Returns a connected node with access level 3 and preset state 0. The log is cleared last, so
    // it holds nothing from the set-up and a test can compare the complete list of writes.
    std::unique_ptr<CDeviceNode> Node(int type) {
        auto node = std::make_unique<CDeviceNode>(&host, false, type, 3);
        node->SetConnected(true);
        node->GetData()->SetAccessLevel(3);
        node->GetData()->SetPresetState(0);
        host.comm.log.calls.clear();
        return node;
    }
    std::vector<std::string>& Writes() { return host.comm.log.calls; }

    // Picks the data class by its dynamic type. One of these two classes is required, so a device
    // with another kind of data needs a branch of its own here.
    static DelayState Delays(const CDeviceNode& node) {
        if (auto* d = dynamic_cast<CTqDeviceData*>(node.GetData())) return DelaysOf(*d);
        return DelaysOf(*dynamic_cast<CKabdspDeviceData*>(node.GetData()));
    }
    // Returns a reference into the node, not a copy, so that a test can narrow the parameter's
    // maximum and have TemperatureOf report it.
    static CBaseData& TemperatureParam(CDeviceNode& node) {
        if (auto* d = dynamic_cast<CTqDeviceData*>(node.GetData())) return d->config.param[CTqconfig::kTemperature];
        return dynamic_cast<CKabdspDeviceData*>(node.GetData())->config.param[CKabdspconfig::kTemperature];
    }
};

TEST_F(EnvFamilyTest, OnlyRegister41IsSentAndEveryDelayInUseFollows) {
    for (const Device& dev : kDevices) {
        auto node = Node(dev.type);
        // Has to be taken before the write, as it supplies the expected values of the unused
        // slots.
        const DelayState before = Delays(*node);
        // The split uses the slot count of the data class, not the device's input count, because
        // DelaysOf also lists unused slots.
        const int inputSlots = dev.family == EnvFamily::kProcessor ? CTqDeviceData::kInputs : CKabdspDeviceData::kChannels;
        SetTemperature(*node, dev.family, 55);
        // The list is compared as a whole: the delays change in the node's data, but no further
        // write goes out for them.
        EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 41 55 1 1"})) << dev.type;
        EXPECT_EQ(node->GetData()->GetPresetState(), 1) << dev.type;   // a settings change
        const TemperatureParams t = TemperatureOf(*node, dev.family);
        EXPECT_EQ(t.value, 55);
        const DelayState after = Delays(*node);
        for (size_t k = 0; k < after.temperature.size(); ++k) {
            const bool isInput = int(k) < inputSlots;
            const int channel = isInput ? int(k) : int(k) - inputSlots;
            // Type 64, for example, uses inputs 0 and 1 and outputs 0 to 3; the remaining slots
            // must keep their earlier value.
            const bool used = channel < (isInput ? dev.inputs : dev.outputs);
            EXPECT_EQ(after.temperature[k], used ? 55 : before.temperature[k]) << dev.type << " slot " << k;
        }
    }
}

TEST_F(EnvFamilyTest, UnitChangeWritesRegister42OnlyAndLeavesIndexAndDelayUnits) {
    for (const Device& dev : kDevices) {
        auto node = Node(dev.type);
        // Gives the index a known value first. The log and preset state are then reset, so the
        // checks below see nothing but the effect of the unit change.
        SetTemperature(*node, dev.family, 61);
        Writes().clear();
        node->GetData()->SetPresetState(0);
        const DelayState before = Delays(*node);
        SetTemperatureUnit(*node, dev.family, 1);
        EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 42 1 1 1"})) << dev.type;
        EXPECT_EQ(node->GetData()->GetPresetState(), 1) << dev.type;   // kind 0
        const TemperatureParams t = TemperatureOf(*node, dev.family);
        EXPECT_EQ(t.unit, 1);
        // The index stays at 61 because the register holds the same Celsius-based step in either
        // unit; the unit affects display and typing.
        EXPECT_EQ(t.value, 61);
        EXPECT_EQ(Delays(*node).unit, before.unit) << dev.type;
        EXPECT_EQ(Delays(*node).temperature, before.temperature) << dev.type;
    }
}

TEST_F(EnvFamilyTest, ReadsTheFamilysOwnParametersOnly) {
    for (const Device& dev : kDevices) {
        auto node = Node(dev.type);
        const TemperatureParams t = TemperatureOf(*node, dev.family);
        EXPECT_EQ(t.min, 0) << dev.type;
        EXPECT_EQ(t.max, 90) << dev.type;
        // Compares addresses: the access data must belong to this node's own parameter, not to an
        // equal one elsewhere.
        EXPECT_EQ(t.temperatureAccess, &TemperatureParam(*node).global);
        EXPECT_NE(t.unitAccess, nullptr);
        // Asked as another family, the node is left alone.
        const EnvFamily other = dev.family == EnvFamily::kProcessor ? EnvFamily::kAmplifier : EnvFamily::kProcessor;
        EXPECT_EQ(TemperatureOf(*node, other).temperatureAccess, nullptr);
        // A family that does not match the node's data makes these calls do nothing, so the log
        // stays empty and 12 does not arrive.
        SetTemperature(*node, other, 12);
        SetTemperature(*node, EnvFamily::kLoudspeaker, 12);
        SetTemperatureUnit(*node, other, 1);
        EXPECT_TRUE(Writes().empty()) << dev.type;
        EXPECT_NE(TemperatureParam(*node).value, 12);
    }
}

// Typed text in the unit shown, read against the device's own range, lands in register 41.
TEST_F(EnvFamilyTest, TypedAndSteppedValuesReachTheDevice) {
    struct Case {
        const char* text;
        int unit;
        int32_t max;      // the temperature parameter's maximum
        bool read;
        int32_t sent;     // what register 41 receives
    } cases[] = {
        {"25", kCelsius, 90, true, 55},    {"100", kCelsius, 90, true, 90}, {"-40", kCelsius, 90, true, 0},
        {"-45", kCelsius, 90, true, 0},    {"20.5", kCelsius, 90, true, 51}, {"68", kFahrenheit, 90, true, 50},
        {"70", kFahrenheit, 90, true, 51}, {"68°F", kCelsius, 90, true, 90}, {"100", kCelsius, 70, true, 70},
        {"1e99", kCelsius, 90, true, 90},  {"warm", kCelsius, 90, false, 0}, {"nan", kFahrenheit, 90, false, 0},
    };
    for (const Device& dev : kDevices) {
        for (const Case& c : cases) {
            // A new node for each case, since the maximum and the temperature are both changed
            // below.
            auto node = Node(dev.type);
            TemperatureParam(*node).global.max = c.max;
            // Read after the maximum is changed, so that the range passed to the parser is the
            // narrowed one. With a maximum of 70, a typed 100 is sent as 70.
            const TemperatureParams t = TemperatureOf(*node, dev.family);
            int32_t v = t.value;
            ASSERT_EQ(ParseTemperature(wxString::FromUTF8(c.text), c.unit, Range{t.min, t.max}, options, v), c.read)
                << dev.type << " " << c.text;
            if (!c.read) {
                // Refused text leaves the value read from the device in place, and nothing is
                // sent.
                EXPECT_EQ(v, t.value);
                continue;
            }
            SetTemperature(*node, dev.family, v);
            EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 41 " + std::to_string(c.sent) + " 1 1"}))
                << dev.type << " " << c.text;
        }
    }
    // The register holds whole Celsius degrees, so a typed 70°F is 21.1°C, is stored as 51 and
    // comes back as 69.8°F.
    EXPECT_EQ(FormatTemperature(51, kFahrenheit), wxString::FromUTF8("69.8°F"));
    // A step at the top of a narrowed range stays there and is sent again.
    auto node = Node(71);
    TemperatureParam(*node).global.max = 70;
    const TemperatureParams t = TemperatureOf(*node, EnvFamily::kAmplifier);
    // 71 is clamped back to 70. The write still goes out although the value is the one the step
    // started from.
    const int32_t stepped = StepTemperature(70, +1, Range{t.min, t.max}, options);
    SetTemperature(*node, EnvFamily::kAmplifier, stepped);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"WriteParameter 3 1 41 70 1 1"}));
}

}  // namespace
