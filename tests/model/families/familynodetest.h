// SPDX-License-Identifier: MIT
// A device node of one family over hand-built data, with a recording host: for the group
// records and recalls that reach a family's data through its node.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "model/node/devicenode.h"
#include "model/node/nodefactory.h"
#include "tests/model/node/nodefakes.h"
#include "tests/support/fake_services.h"

template <class Data>
class FamilyNodeTest : public ::testing::Test {
protected:
    FakeServices services;
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;

    // A node of `type` whose data is copied from make(type).
    template <class Make>
    void BuildFrom(int type, Make make, bool isVirtual = false) {
        NodeFactory::RegisterData(type, [type, make](bool) -> CDeviceData* { return new Data(make(type)); });
        node.reset(new CDeviceNode(&host, isVirtual, type, 5));
    }
    ~FamilyNodeTest() override {
        node.reset();
        NodeFactory::ClearRegistrations();
    }
    Data& D() { return *static_cast<Data*>(node->GetData()); }
    std::vector<std::string>& Sent() { return host.comm.log.calls; }
};
