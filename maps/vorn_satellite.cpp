// SPDX-License-Identifier: MIT
#include "maps/vorn_satellite.h"
#include "maps/generated/vorn_tables.h"
#include "maps/registry.h"
#include "maps/vorn_build.h"
#include "maps/vorn_walk.h"
#include "model/blocks/access.h"
#include "model/families/vorndata.h"
#include "model/files/options.h"
#include "model/node/nodefactory.h"

using namespace vorn_tables;

namespace vorn_satellite {
namespace {

// Inside this namespace plain kTemplates is the number of templates, while vorn_tables::kTemplates
// is the row array, so the qualifier below matters. The assertion keeps the count equal to the
// generated table.
static_assert(kTemplates == vorn_tables::kTemplateCount, "the template list");

// Built on first use: no dependence on the order in which other files' statics start.
const tmpl::BuiltSet<CVornDeviceData, kTemplates>& Reg() {
    // Build supplies the entries, so it must not call Template() or Reg(), which would enter this
    // static again while it is being initialised.
    static const tmpl::BuiltSet<CVornDeviceData, kTemplates> r(Build);
    return r;
}

}  // namespace

std::unique_ptr<CVornDeviceData> Build(int index, std::vector<std::string>* problems) {
    // The flag marks templates of kMerixType. The casts to CMerixDeviceData further down rely on
    // those templates really being objects of that class.
    return vorn_build::BuildTemplate(index, vorn_tables::kTemplates[index].deviceType == kMerixType, problems);
}

const CVornDeviceData& Template(int index) {
    // Falls back to template 0 for a bad index, whereas TemplateName() returns an empty string for
    // the same index.
    if (index < 0 || index >= kTemplates) index = 0;
    return *Reg().t[index];
}

const char* TemplateName(int index) {
    return index >= 0 && index < kTemplates ? vorn_tables::kTemplates[index].name : "";
}

int TemplateIndex(const std::string& name) {
    for (int i = 0; i < kTemplates; ++i)
        if (name == vorn_tables::kTemplates[i].name) return i;
    // The -1 must be tested by the caller, because Template(-1) would return template 0.
    return -1;
}

const std::vector<std::string>& BuildProblems() { return Reg().problems; }

const CVornDeviceData& ForDevice(int deviceType, bool advanced) {
    // Types 5 and 6 share the templates of 4 and 7.
    if (deviceType == 5) deviceType = 4;
    // For example, type 6 with advanced set becomes 7 and gets the advanced template of type 7.
    if (deviceType == 6) deviceType = 7;
    int base = 0;  // a type without templates of its own takes type 0's
    // The first pass only finds out whether the type has any row; the tier is chosen in the
    // second. An unlisted type keeps base 0 and so still gets type 0's template of the wanted
    // tier.
    for (int i = 0; i < kTemplates; ++i)
        if (vorn_tables::kTemplates[i].deviceType == deviceType) {
            base = deviceType;
            break;
        }
    for (int i = 0; i < kTemplates; ++i)
        if (vorn_tables::kTemplates[i].deviceType == base && (vorn_tables::kTemplates[i].advanced != 0) == advanced) return Template(i);
    // Reached when the base type has no row for the wanted tier; the result is then the first
    // template, not the type's other tier.
    return Template(0);
}

const CVornDeviceData& ForDevice(int deviceType, const COptions& options) {
    // The options only decide the tier: factory level or above selects the advanced template.
    return ForDevice(deviceType, IsFactoryLevelOrAbove(options));
}

void AddTemplates(std::vector<tmpl::TemplateEntry>& out) {
    for (int i = 0; i < kTemplates; ++i) {
        const TemplateRow& t = vorn_tables::kTemplates[i];
        // The callbacks keep the index, not a reference to the template, so the shared set is
        // built when one of them first needs it. Walking goes through a const_cast, so the visitor
        // must not write.
        out.push_back({t.name, "vorn", t.deviceType, t.advanced,
                       [i](tmpl::Visitor& v) { vorn_walk::Walk(v, const_cast<CVornDeviceData&>(Template(i))); },
                       [i](std::vector<std::string>* problems) { Build(i, problems); }});
    }
}

// Needed because ForDevice() returns a template even for unknown types and so cannot show that one
// is missing. Types 5 and 6 are accepted without a table lookup; keep this in step with the
// mapping in ForDevice().
bool HasTemplates(int deviceType) {
    if (deviceType == 5 || deviceType == 6) return true;
    for (int i = 0; i < kTemplates; ++i)
        if (vorn_tables::kTemplates[i].deviceType == deviceType) return true;
    return false;
}

void RegisterNodeData() {
    for (int type = 0; type <= kMerixType; ++type) {
        // Without this test, a type that has no templates would be registered with a creator that
        // hands out type 0's data.
        if (!HasTemplates(type)) continue;
        NodeFactory::RegisterData(type, [type](bool advanced) -> CDeviceData* {
            const CVornDeviceData& t = ForDevice(type, advanced);
            // Copied as its own class: a copy made as CVornDeviceData would drop the derived part.
            // The cast is unchecked and depends on Build() having made that class for this type.
            if (type == kMerixType) return new CMerixDeviceData(static_cast<const CMerixDeviceData&>(t));
            return new CVornDeviceData(t);
        });
    }
}

}  // namespace vorn_satellite

// The indices follow the table order, with the plain template of a type on the even index and its
// advanced one on the odd index after it. Inserting a row means renumbering the functions after
// it.
const CVornDeviceData& DeviceTemplate00() { return vorn_satellite::Template(0); }
const CVornDeviceData& DeviceTemplate00Adv() { return vorn_satellite::Template(1); }
const CVornDeviceData& DeviceTemplate01() { return vorn_satellite::Template(2); }
const CVornDeviceData& DeviceTemplate01Adv() { return vorn_satellite::Template(3); }
const CVornDeviceData& DeviceTemplate02() { return vorn_satellite::Template(4); }
const CVornDeviceData& DeviceTemplate02Adv() { return vorn_satellite::Template(5); }
const CVornDeviceData& DeviceTemplate03() { return vorn_satellite::Template(6); }
const CVornDeviceData& DeviceTemplate03Adv() { return vorn_satellite::Template(7); }
const CVornDeviceData& DeviceTemplate04() { return vorn_satellite::Template(8); }
const CVornDeviceData& DeviceTemplate04Adv() { return vorn_satellite::Template(9); }
const CVornDeviceData& DeviceTemplate07() { return vorn_satellite::Template(10); }
const CVornDeviceData& DeviceTemplate07Adv() { return vorn_satellite::Template(11); }
const CVornDeviceData& DeviceTemplate08() { return vorn_satellite::Template(12); }
const CVornDeviceData& DeviceTemplate08Adv() { return vorn_satellite::Template(13); }
const CVornDeviceData& DeviceTemplate09() { return vorn_satellite::Template(14); }
const CVornDeviceData& DeviceTemplate09Adv() { return vorn_satellite::Template(15); }
// The cast holds only while rows 16 and 17 are of kMerixType, as only those are built with the
// flag in Build().
const CMerixDeviceData& DeviceTemplate32() { return static_cast<const CMerixDeviceData&>(vorn_satellite::Template(16)); }
const CMerixDeviceData& DeviceTemplate32Adv() {
    return static_cast<const CMerixDeviceData&>(vorn_satellite::Template(17));
}
