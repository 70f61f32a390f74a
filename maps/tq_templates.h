// The processor templates of type 65, normal and advanced tier: built together on first use,
// the normal one first, and read-only afterwards. So far they hold their two input channels.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "maps/registry.h"
#include "maps/tq_inputs.h"
#include "maps/tq_walk.h"

namespace tq_templates {

struct Template {
    CTqinputch in[2];
};

// Index in the template table: 0 DeviceTemplate65, 1 DeviceTemplate65Adv.
const Template& Get(int index);
// Builds template `index` afresh; differences that name nothing are reported in `problems`.
std::unique_ptr<Template> Build(int index, std::vector<std::string>* problems = nullptr);
// Problems met while building the shared templates; empty when the tables are sound.
const std::vector<std::string>& BuildProblems();

// Paths in[0] and in[1].
void Walk(tmpl::Visitor& v, Template& t);

// Adds the templates to the registry list.
void AddTemplates(std::vector<tmpl::TemplateEntry>& out);

}  // namespace tq_templates
