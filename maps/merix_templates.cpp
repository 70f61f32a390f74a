// SPDX-License-Identifier: MIT
#include "maps/merix_templates.h"
#include "maps/generated/merix_tables.h"
#include "maps/merix_build.h"
#include "maps/vorn_walk.h"
#include "model/families/vorndata.h"
#include "model/node/nodefactory.h"

namespace merix_templates {
namespace {

// Supplies the Merix device data by index, by type and tier, and as fresh copies for new nodes.
// Build gets each template from merix_build, and Reg keeps one shared set behind Template,
// ForDevice and BuildProblems, so the first call that needs it builds all eleven. Here kTemplates
// is the header's count, while merix_tables::kTemplates is the row array; the assertion keeps the
// two in step.
static_assert(kTemplates == merix_tables::kTemplateCount, "the template list");

// Built on first use: no dependence on the order in which other files' statics start.
const tmpl::BuiltSet<CMerixDeviceData, kTemplates>& Reg() {
    static const tmpl::BuiltSet<CMerixDeviceData, kTemplates> r(Build);
    return r;
}

}  // namespace

std::unique_ptr<CMerixDeviceData> Build(int index, std::vector<std::string>* problems) {
    std::unique_ptr<CVornDeviceData> d = merix_build::BuildTemplate(index, true, problems);
    // release hands ownership to the new pointer, so the object is freed once. The cast is
    // unchecked and relies on BuildTemplate having made a CMerixDeviceData.
    return std::unique_ptr<CMerixDeviceData>(static_cast<CMerixDeviceData*>(d.release()));
}

const CMerixDeviceData& Template(int index) {
    if (index < 0 || index >= kTemplates) index = 0;
    return *Reg().t[index];
}

const char* TemplateName(int index) {
    return index >= 0 && index < kTemplates ? merix_tables::kTemplates[index].name : "";
}

const std::vector<std::string>& BuildProblems() { return Reg().problems; }

const CMerixDeviceData* ForDevice(int deviceType, bool advanced) {
    const CMerixDeviceData* normal = nullptr;
    for (int i = 0; i < kTemplates; ++i) {
        const tmpl::TemplateRow& t = merix_tables::kTemplates[i];
        if (t.deviceType != deviceType) continue;
        if ((t.advanced != 0) == advanced) return &Template(i);
        // Kept as a fallback while the search goes on. Type 34 asked for advanced matches no tier,
        // so its normal template at index 2 is returned; type 33 passes index 0 here and returns
        // index 1 above.
        if (!t.advanced) normal = &Template(i);
    }
    return normal;  // a type with one template keeps it at every level
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    for (int i = 0; i < kTemplates; ++i) {
        const tmpl::TemplateRow& t = merix_tables::kTemplates[i];
        out.push_back({t.name, "merix", t.deviceType, t.advanced,
                       [i](tmpl::Visitor& v) { vorn_walk::Walk(v, const_cast<CMerixDeviceData&>(Template(i))); },
                       [i](std::vector<std::string>* problems) { Build(i, problems); }});
    }
}

void RegisterNodeData() {
    for (int i = 0; i < kTemplates; ++i) {
        const int type = merix_tables::kTemplates[i].deviceType;
        NodeFactory::RegisterData(type, [type](bool advanced) -> CDeviceData* {
            // The result is dereferenced without a test, so each type in the table needs a normal
            // template, which ForDevice can then give for either tier.
            return new CMerixDeviceData(*ForDevice(type, advanced));
        });
    }
}

}  // namespace merix_templates

// Type 33 takes two slots, so from 34 on the index is the type minus 32.
const CMerixDeviceData& DeviceTemplate33() { return merix_templates::Template(0); }
const CMerixDeviceData& DeviceTemplate33Adv() { return merix_templates::Template(1); }
const CMerixDeviceData& DeviceTemplate34() { return merix_templates::Template(2); }
const CMerixDeviceData& DeviceTemplate35() { return merix_templates::Template(3); }
const CMerixDeviceData& DeviceTemplate36() { return merix_templates::Template(4); }
const CMerixDeviceData& DeviceTemplate37() { return merix_templates::Template(5); }
const CMerixDeviceData& DeviceTemplate38() { return merix_templates::Template(6); }
const CMerixDeviceData& DeviceTemplate39() { return merix_templates::Template(7); }
const CMerixDeviceData& DeviceTemplate40() { return merix_templates::Template(8); }
const CMerixDeviceData& DeviceTemplate41() { return merix_templates::Template(9); }
const CMerixDeviceData& DeviceTemplate42() { return merix_templates::Template(10); }
