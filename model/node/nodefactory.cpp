// SPDX-License-Identifier: MIT
#include "model/node/nodefactory.h"
#include <map>

namespace {

// Turns a device type into the parts its node is built with. RowOf is the fixed half: it picks one
// of these frame layouts, a cost and two keys. The keys lead into a shared registry, where
// templateType finds the data creator and print finds the page creator. RegisterData and
// RegisterPrint must have filled it before CreateData and CreatePrint can return anything but
// null.
constexpr FrameLayout kVornSat{FrameKind::VornSat, 21000, 185, 310, true};
constexpr FrameLayout kVornSub{FrameKind::VornSub, 21100, 185, 200, false};
constexpr FrameLayout kMerixSat{FrameKind::MerixSat, 10399, 185, 310, true};
constexpr FrameLayout kMerixSub{FrameKind::MerixSub, 10403, 185, 200, false};
constexpr FrameLayout kTq51{FrameKind::Tq51, 21001, 310, 180, false};
constexpr FrameLayout kTq53{FrameKind::Tq53, 21002, 310, 180, false};
constexpr FrameLayout kKab7710{FrameKind::Kab7710, 10440, 310, 180, false};
// Has the same window id and size as kKab7710; only the kind tells the two apart.
constexpr FrameLayout kKab7730{FrameKind::Kab7730, 10440, 310, 180, false};
constexpr FrameLayout kGrpCtrl{FrameKind::GrpCtrl, 21003, 180, 320, false};
constexpr FrameLayout kNoFrame{FrameKind::None, 0, 0, 0, false};

struct Registry {
    std::map<int, NodeDataCreator> data;
    std::map<PrintKind, NodePrintCreator> print;
};

// Built on first use, so registration never depends on the order of global constructors.
Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

namespace NodeFactory {

NodeFactoryRow RowOf(int type) {
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5:
        return {type, kVornSat, 1, PrintKind::Vorn};
    case 6: case 7: case 8: case 9:
        return {type, kVornSub, 1, PrintKind::Vorn};
    case 32: case 34: case 37: case 40: case 42:
        return {type, kMerixSat, 1, PrintKind::Vorn};
    case 33: case 35: case 36: case 38: case 39: case 41:
        return {type, kMerixSub, 1, PrintKind::Vorn};
    case 43: case 56:
        // These types still get a frame and cost 1, but the -1 makes CreateData return null.
        return {-1, kMerixSub, 1, PrintKind::None};
    case 64:
        return {type, kTq51, 1, PrintKind::Tq};
    case 65:
        return {type, kTq53, 1, PrintKind::Tq};
    case 66:
        return {-1, kNoFrame, 0, PrintKind::None};
    case 70:
        return {type, kKab7710, 1, PrintKind::Kabdsp};
    case 71: case 72:
        return {type, kKab7730, 1, PrintKind::Kabdsp};
    case 260:
        // The data creator is looked up under 260 itself, while CreatePrint returns null for this
        // type.
        return {type, kGrpCtrl, 1, PrintKind::None};
    default:
        // Type 100, for example, lands here and is built by the creator registered for type 0.
        return {0, kVornSat, 0, PrintKind::Vorn};
    }
}

int FrameCostOf(int type) { return RowOf(type).cost; }

void RegisterData(int type, NodeDataCreator create) { Reg().data[type] = std::move(create); }

void RegisterPrint(PrintKind kind, NodePrintCreator create) { Reg().print[kind] = std::move(create); }

// Asks for the type itself and does not go through templateType: with only type 0 registered this
// is false for 100, though CreateData(100) finds creator 0. A registered but empty function counts
// as none.
bool HasDataCreator(int type) {
    auto it = Reg().data.find(type);
    return it != Reg().data.end() && it->second;
}

// The caller gets a copy, which stays usable after ClearRegistrations.
NodeDataCreator DataCreatorOf(int type) {
    auto it = Reg().data.find(type);
    return it == Reg().data.end() ? NodeDataCreator() : it->second;
}

void ClearRegistrations() {
    Reg().data.clear();
    Reg().print.clear();
}

CDeviceData* CreateData(int type, bool advanced) {
    const NodeFactoryRow row = RowOf(type);
    if (row.templateType < 0) return nullptr;
    auto it = Reg().data.find(row.templateType);
    if (it == Reg().data.end() || !it->second) return nullptr;
    return it->second(advanced);
}

// Creators are kept by print kind, so types 0 and 32 share one. Without data there are no pages,
// whatever the type.
INodePrint* CreatePrint(int type, CDeviceNode& node, CDeviceData* data) {
    const NodeFactoryRow row = RowOf(type);
    if (row.print == PrintKind::None || !data) return nullptr;
    auto it = Reg().print.find(row.print);
    if (it == Reg().print.end() || !it->second) return nullptr;
    return it->second(node, data);
}

}  // namespace NodeFactory
