// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include "maps/nodefactory_rows.h"
#include "model/families/tqdata.h"
#include "model/node/nodefactory.h"
#include "panels/core/ganging.h"
#include "panels/core/valuecore.h"
#include "tests/panels_core/processor_rig.h"

using rig::Write;

namespace {

// Collects the channel indices reported by a ganged write, in call order. The returned function
// holds a pointer to this object, so the object must stay in place for as long as the function may
// be called.
struct Events {
    std::vector<int> events;
    std::function<void(int)> fn() {
        return [this](int i) { events.push_back(i); };
    }
};

// The high byte of a page carries the channel and the low byte the block: 0x0102 is the delay of
// input 1. Outputs also have the top bit set, as in 0x8202 for output 2.
const int kInDelay0 = 0x0002, kInDelay1 = 0x0102;

}  // namespace

TEST(GangedWrite, GangedInputsWriteInRisingOrderWithAnEventEach) {
    rig::Processor p;
    p.GangInputs(0, 1);
    // The change starts from each input in turn, and the order stays 0, 1 even when input 1 is the
    // origin. The value differs per pass, so the second cannot succeed on what the first left
    // behind.
    for (int own : {0, 1}) {
        p.writes().clear();
        Events r;
        panelcore::WriteGangedDelay(&p.node, p.inDelay[own], &CDelay::delay, 960 + own, r.fn());
        EXPECT_EQ(r.events, (std::vector<int>{0, 1})) << "from input " << own;
        // Write() takes the node's id, page, register, value and size in bytes.
        EXPECT_EQ(p.writes(), (std::vector<std::string>{Write(7, kInDelay0, 0, 960 + own, 4),
                                                        Write(7, kInDelay1, 0, 960 + own, 4)}));
        EXPECT_EQ(p.inDelay[0].delay.value, 960 + own);
        EXPECT_EQ(p.inDelay[1].delay.value, 960 + own);
    }
}

// An ungauged channel still takes the ganged path while ganging is enabled, so it reports its own
// index. The neighbour keeps its 150.
TEST(GangedWrite, EachChannelAloneWritesItselfWithItsOwnIndex) {
    rig::Processor p;
    Events r;
    panelcore::WriteGangedLevel(&p.node, p.inLevel[1], &CLevel::level, 160, r.fn());
    EXPECT_EQ(r.events, std::vector<int>{1});
    EXPECT_EQ(p.writes(), std::vector<std::string>{Write(7, 0x0101, 1, 160, 1)});
    EXPECT_EQ(p.inLevel[0].level.value, 150);
}

TEST(GangedWrite, GangingOffWritesTheOwnBlockWithoutEvent) {
    rig::Processor p;
    p.GangInputs(0, 1);
    // The masks still join both inputs; the enable flag alone decides. With it off the own block
    // is written directly and no event is raised, unlike for a channel ganged with nobody.
    p.inGang.enable.value = 0;
    Events r;
    panelcore::WriteGangedLevel(&p.node, p.inLevel[0], &CLevel::pol, 1, r.fn());
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(p.writes(), std::vector<std::string>{Write(7, 0x0001, 3, 1, 1)});
    EXPECT_EQ(p.inLevel[1].pol.value, 0);
}

TEST(GangedWrite, MasksFromOutsideCannotSkipTheOwnChannelNorReachBeyondTheCount) {
    rig::Processor p;
    p.outputs = 4;
    // Output 2's mask lacks itself but names outputs 1, 3, 5 and 7.
    p.outGang.masks[2].value = 0b10101010;
    Events r;
    panelcore::WriteGangedDelay(&p.node, p.outDelay[2], &CDelay::delayUnit, 3, r.fn());
    EXPECT_EQ(r.events, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.writes(), (std::vector<std::string>{Write(7, 0x8102, 4, 3, 1), Write(7, 0x8202, 4, 3, 1),
                                                    Write(7, 0x8302, 4, 3, 1)}));
    EXPECT_EQ(p.outDelay[5].delayUnit.value, 1);
}

TEST(GangedWrite, BlocksOutsideTheChannelRangesAndNodesWithoutProcessorData) {
    rig::Processor p;
    // This block is none of the processor's own channels, so the value is neither stored nor sent.
    // Falling back to a plain write is reserved for nodes without processor data.
    CDelay stray = rig::MakeDelay(2, 0);
    Events r;
    panelcore::WriteGangedDelay(&p.node, stray, &CDelay::delay, 100, r.fn());
    EXPECT_TRUE(p.writes().empty());
    EXPECT_EQ(stray.delay.value, 0);

    // A satellite's node: the resolver does not know its data.
    nodefakes::FakeHost host;
    CDeviceNode satellite(&host, false, 1, 9);
    CDelay own = rig::MakeDelay(0, 0);
    panelcore::WriteGangedDelay(&satellite, own, &CDelay::delay, 100, r.fn());
    // Without processor data there is no channel index to report, yet the value is still stored
    // and sent.
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(own.delay.value, 100);
    EXPECT_EQ(host.comm.log.calls, std::vector<std::string>{Write(9, 0x0002, 0, 100, 4)});
}

TEST(StoreAndSend, PlaceholdersAreStoredButNeverSent) {
    rig::Processor p;
    CBaseData placeholder = rig::Param(0, 0, 1, 0, 10, 0);
    panelcore::StoreAndSend(&p.node, placeholder, 4);
    // Storing does not depend on sending: the value changes even though no write goes out.
    EXPECT_EQ(placeholder.value, 4);
    EXPECT_TRUE(p.writes().empty());
}

// The processors' own view of their data, on the type 65 template: the device data's input
// ganging decides, not the utility block's copies.
TEST(GangedWrite, ProcessorDataOfTheTemplateGangsThroughItsOwnBlocks) {
    // The rows must be registered before the node is built, since its constructor takes the type
    // and GetData() must then yield the processor data.
    RegisterProcessorNodeRows();
    nodefakes::FakeHost host;
    CDeviceNode node(&host, false, 65, 7);
    node.SetConnected(true);
    auto* data = dynamic_cast<CTqDeviceData*>(node.GetData());
    ASSERT_NE(data, nullptr);
    // Each call sets one direction only. The write below starts from input 1, so it is the second
    // call that brings in input 0.
    data->inputGanging.SetGanged(0, 1, true);
    data->inputGanging.SetGanged(1, 0, true);
    // Set against the input ganging on purpose: if this copy decided, no event would be raised and
    // only input 1 written.
    data->utility.gang1.enable.value = 0;
    Events r;
    panelcore::WriteGangedDelay(&node, data->inputs[1].delay, &CDelay::delay, 480, r.fn());
    EXPECT_EQ(r.events, (std::vector<int>{0, 1}));
    // Pages, registers and sizes are read from the template's blocks, so the check does not repeat
    // its address map.
    const CBaseData& a = data->inputs[0].delay.delay;
    const CBaseData& b = data->inputs[1].delay.delay;
    EXPECT_EQ(a.value, 480);
    EXPECT_EQ(b.value, 480);
    EXPECT_EQ(host.comm.log.calls, (std::vector<std::string>{Write(7, a.vscp.page, a.vscp.reg, 480, a.vscp.size),
                                                             Write(7, b.vscp.page, b.vscp.reg, 480, b.vscp.size)}));

    // Outputs: each alone as the template starts; the fifth output's level writes only itself.
    host.comm.log.calls.clear();
    Events o;
    panelcore::WriteGangedLevel(&node, data->outputs[4].level, &CLevel::mute, 1, o.fn());
    EXPECT_EQ(o.events, std::vector<int>{4});
    EXPECT_EQ(host.comm.log.calls.size(), 1u);
    // Null data is a valid question and gives a null answer.
    EXPECT_EQ(panelcore::ProcessorChannelsOf(nullptr), nullptr);
    // Registrations are shared state and would otherwise carry over into later tests.
    NodeFactory::ClearRegistrations();
}
