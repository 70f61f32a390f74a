// Every parameter template of every family by name: the dump tool, the tests and the
// benchmark find templates here. Families add their templates in registry.cpp.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "maps/walk.h"

namespace tmpl {

struct TemplateEntry {
    std::string name;
    std::string family;  // "vorn" and "merix" loudspeakers, "tq" processors
    int deviceType;
    int tier;  // 0 normal, 1 advanced
    // Walks the shared template, built on first use.
    std::function<void(Visitor&)> walk;
    // Builds the template afresh and drops it (measurements); problems as for the shared one.
    std::function<void(std::vector<std::string>* problems)> build;
};

// In build order, family by family.
const std::vector<TemplateEntry>& Templates();
// Null when no template has that name.
const TemplateEntry* FindTemplate(const std::string& name);
// Dump lines of the shared template (see Dumper).
std::string Dump(const TemplateEntry& e);

}  // namespace tmpl
