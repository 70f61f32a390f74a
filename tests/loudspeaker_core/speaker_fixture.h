// SPDX-License-Identifier: MIT
// Loudspeaker nodes of every type on a recording host, unlocked, for the window-free tests.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "loudspeaker/core/ctrlview.h"
#include "maps/nodefactory_rows.h"
#include "model/families/vorndata.h"
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"

class SpeakerNodeTest : public ::testing::Test {
protected:
    nodefakes::FakeHost host;

    void SetUp() override { RegisterLoudspeakerNodeRows(); }
    void TearDown() override { NodeFactory::ClearRegistrations(); }

    // A connected real unit or a virtual one, at the level an unlocked unit reports.
    std::unique_ptr<CDeviceNode> Node(int type, bool isVirtual = false, int id = 3) {
        auto node = std::make_unique<CDeviceNode>(&host, isVirtual, type, id);
        node->SetConnected(!isVirtual);
        if (CVornDeviceData* data = lscore::SpeakerData(*node)) {
            data->SetAccessLevel(3);
            data->SetId(id);
        }
        return node;
    }
};
