// SPDX-License-Identifier: MIT
// A device node that the node factory builds under the given advanced mode and level, with its
// data as the family's class.
#pragma once
#include <memory>
#include "model/node/devicenode.h"
#include "tests/model/node/nodefakes.h"

template <class D>
struct FactoryNode {
    nodefakes::FakeHost host;
    std::unique_ptr<CDeviceNode> node;
    FactoryNode(int type, bool isVirtual, int id, int advanced, int level) {
        host.options.advanced = advanced;
        host.options.advancedLevel = level;
        node = std::make_unique<CDeviceNode>(&host, isVirtual, type, id);
    }
    D* Data() { return dynamic_cast<D*>(node->GetData()); }
};
