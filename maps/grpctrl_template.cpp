// SPDX-License-Identifier: MIT
#include "maps/grpctrl_template.h"
#include "maps/block_build.h"
#include "maps/generated/grpctrl_tables.h"
#include "maps/overrides.h"
#include "model/node/nodefactory.h"

namespace grpctrl_template {
namespace {

// Turns generated tables into one GrpCtrlDeviceData, keeps it as a shared template and registers a
// maker of copies with the node factory. Build assembles the parts with the tmpl builders and then
// runs ApplyTemplate over the result through Walk, which shows a visitor the fields in a fixed
// order. The group counts must agree because Build passes an array of the tables' size to the
// data's constructor.
static_assert(grpctrl_tables::kGroups == GrpCtrlDeviceData::kGroups, "one assignment word per group");

struct Shared {
    std::unique_ptr<GrpCtrlDeviceData> t;
    std::vector<std::string> problems;
    Shared() : t(Build(&problems)) {}
};

const Shared& Reg() {
    // Built on the first call and kept until the program ends; the language guarantees a single
    // construction even with concurrent callers.
    static const Shared s;
    return s;
}

}  // namespace

std::unique_ptr<GrpCtrlDeviceData> Build(std::vector<std::string>* problems) {
    using namespace grpctrl_tables;
    const CGlobalInfo limits = tmpl::BlockLimits(kDeviceBlock);
    const CGraphInfo graph = tmpl::Graph(kDeviceBlock);
    const CBaseName name = tmpl::Name(kName[0]);
    const CBaseData access = tmpl::Param(kAccess[0]);
    const CLevel level = tmpl::Level(kLevelBlock, tmpl::Graph(kLevelBlock), kLevel);
    int32_t words[kGroups];
    // Every group starts with the same assignment word.
    for (int32_t& w : words) w = kAssignment;
    auto d = std::make_unique<GrpCtrlDeviceData>(&limits, &graph, uint8_t(kVirtualFlag), kDeviceType, kId, &name,
                                                 &access, uint8_t(kLock), &level, uint8_t(kSetAfterRecall),
                                                 kCurrentPreset, words);
    // The data keeps its block limits apart from the copied fields.
    d->global = limits;
    d->graph = graph;
    GrpCtrlDeviceData& data = *d;
    // Runs after the data is complete, because Walk hands the visitor references to its fields.
    tmpl::ApplyTemplate([&data](tmpl::Visitor& v) { Walk(v, data); }, kTemplates, 0, problems);
    return d;
}

const GrpCtrlDeviceData& Template() { return *Reg().t; }

void Walk(tmpl::Visitor& v, GrpCtrlDeviceData& d) {
    v.Other("device", "virt=" + std::to_string(d.isVirtual) + " type=" + std::to_string(d.type) +
                          " id=" + std::to_string(d.id) + " lock=" + std::to_string(d.lock));
    v.Block("device", d.global, d.graph, -1);
    tmpl::Walk(v, d.name, "name");
    v.Param("Access", d.accessLevel);
    tmpl::Walk(v, d.level, "level");
    v.Other("flag", "value=" + std::to_string(d.flag));
    v.Other("preset", "current=" + std::to_string(d.recalledPreset));
    std::string words;
    // The comma goes before each word but the first, so 1, 0 and 2 give "1,0,2".
    for (int k = 0; k < GrpCtrlDeviceData::kGroups; ++k) words += (k ? "," : "") + std::to_string(d.members[k]);
    v.Other("groups", "value=" + words);
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    const tmpl::TemplateRow& t = grpctrl_tables::kTemplates[0];
    // The first callback walks the shared template itself, so its visitor must only read. The
    // second builds a fresh object just to collect the problems.
    out.push_back({t.name, "grpctrl", t.deviceType, t.advanced,
                   [](tmpl::Visitor& v) { Walk(v, const_cast<GrpCtrlDeviceData&>(Template())); },
                   [](std::vector<std::string>* problems) { Build(problems); }});
}

// Each request gets its own copy, so changes to a node's data leave the template as it was.
void RegisterNodeData() {
    // Both tiers: the controller has no advanced template.
    NodeFactory::RegisterData(GrpCtrlDeviceData::kType,
                              [](bool) -> CDeviceData* { return new GrpCtrlDeviceData(Template()); });
}

}  // namespace grpctrl_template
