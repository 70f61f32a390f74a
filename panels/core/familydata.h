// SPDX-License-Identifier: MIT
// The node's data as the family's own type, for the cores that treat the families alike. For
// source files only: it pulls in every family's data.
#pragma once
#include "model/node/devicenode.h"
#include "model/families/kabdata.h"
#include "model/families/tqdata.h"
#include "model/families/vorndata.h"
#include "panels/core/envcore.h"

namespace panelcore {

// Calls f with the node's data of the family, if it has that family's data.
template <class F>
void WithFamilyData(const CDeviceNode& node, EnvFamily family, F&& f) {
    CDeviceData* data = node.GetData();
    switch (family) {
        case EnvFamily::kProcessor:
            if (auto* d = dynamic_cast<CTqDeviceData*>(data)) f(*d);
            break;
        case EnvFamily::kAmplifier:
            if (auto* d = dynamic_cast<CKabdspDeviceData*>(data)) f(*d);
            break;
        case EnvFamily::kLoudspeaker:
            if (auto* d = dynamic_cast<CVornDeviceData*>(data)) f(*d);
            break;
    }
}

}  // namespace panelcore
