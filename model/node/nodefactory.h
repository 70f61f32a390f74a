// SPDX-License-Identifier: MIT
// What a device node of a given type is built with: device data, control frame and its cost to
// the open-window budget, print pages. The frame and cost columns are fixed here; the device data
// and print pages come from the layers above (parameter maps, reports), which register their
// creators at start, since this layer may not depend on them.
#pragma once
#include <functional>
#include "model/node/nodesinks.h"

enum class PrintKind { None, Vorn, Tq, Kabdsp };

// Builds the device data of one type from its normal or advanced template.
using NodeDataCreator = std::function<CDeviceData*(bool advanced)>;
using NodePrintCreator = std::function<INodePrint*(CDeviceNode& node, CDeviceData* data)>;

struct NodeFactoryRow {
    int templateType;        // whose registered creator builds the data; -1: the type has no data
    FrameLayout frame;         // kind None: no control frame
    int cost;                // units of the open-window budget
    PrintKind print;
};

namespace NodeFactory {

// The row of a device type; a type without a row of its own gets loudspeaker data from the
// type-0 templates, the Vorn satellite frame and cost 0.
NodeFactoryRow RowOf(int type);

int FrameCostOf(int type);

// Creators registered at start. Registering a type again replaces its creator.
void RegisterData(int type, NodeDataCreator create);
void RegisterPrint(PrintKind kind, NodePrintCreator create);
bool HasDataCreator(int type);
// The creator registered for exactly this type; empty when none.
NodeDataCreator DataCreatorOf(int type);
// Removes every registration.
void ClearRegistrations();

// Builds the device data for a node of `type`; null for the types without data or when the
// layer above has not registered the creator.
CDeviceData* CreateData(int type, bool advanced);
INodePrint* CreatePrint(int type, CDeviceNode& node, CDeviceData* data);

}  // namespace NodeFactory
