#include "model/devicedata.h"

#include <map>

namespace {

// A function-local static: families may register from their own globals' constructors,
// which run in no fixed order across files.
std::map<int, DeviceDataCreator>& Creators() {
    static std::map<int, DeviceDataCreator> creators;
    return creators;
}

}  // namespace

bool RegisterDeviceDataCreator(int first, int last, DeviceDataCreator fn) {
    if (!fn || first > last) return false;
    for (int t = first; t <= last; ++t) Creators()[t] = fn;
    return true;
}

CDeviceData* CreateEmptyDeviceData(int type) {
    auto& creators = Creators();
    auto it = creators.find(type);
    return it == creators.end() ? nullptr : it->second(type);
}
