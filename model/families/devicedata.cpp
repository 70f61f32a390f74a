// SPDX-License-Identifier: MIT
#include "model/families/devicedata.h"

#include <map>

namespace {

// A function-local static: families may register from their own globals' constructors,
// which run in no fixed order across files.
std::map<int, DeviceDataCreator>& Creators() {
    static std::map<int, DeviceDataCreator> creators;
    return creators;
}

// The built-in families register on first use, not from their files' globals: a program
// that never names a family's class would otherwise leave its object file out of the link,
// and its data files could not be read.
void RegisterBuiltInCreators() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterLoudspeakerDataCreators();
    RegisterProcessorDataCreators();
    RegisterAmplifierDataCreators();
    RegisterGroupControlDataCreator();
}

}  // namespace

bool RegisterDeviceDataCreator(int first, int last, DeviceDataCreator fn) {
    RegisterBuiltInCreators();
    if (!fn || first > last) return false;
    for (int t = first; t <= last; ++t) Creators()[t] = fn;
    return true;
}

CDeviceData* CreateEmptyDeviceData(int type) {
    RegisterBuiltInCreators();
    auto& creators = Creators();
    auto it = creators.find(type);
    return it == creators.end() ? nullptr : it->second(type);
}
