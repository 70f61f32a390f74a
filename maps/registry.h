// SPDX-License-Identifier: MIT
// Every parameter template of every family by name: the dump tool, the tests and the
// benchmark find templates here. Families add their templates in registry.cpp.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "maps/walk.h"

namespace tmpl {

struct TemplateEntry {
    std::string name;
    std::string family;  // "vorn" and "merix" loudspeakers, "tq" processors, "kab" amplifiers, "grpctrl" the group controller
    int deviceType;
    int tier;  // 0 normal, 1 advanced
    // Walks the shared template, built on first use.
    std::function<void(Visitor&)> walk;
    // Builds the template afresh and drops it (measurements); problems as for the shared one.
    std::function<void(std::vector<std::string>* problems)> build;
};

// The shared templates of one family, each built complete before the next in table order,
// with the problems met while building them.
template <class T, int N>
struct BuiltSet {
    std::unique_ptr<T> t[N];
    std::vector<std::string> problems;
    template <class Build>
    explicit BuiltSet(Build build) {
        for (int i = 0; i < N; ++i) t[i] = build(i, &problems);
    }
};

// In build order, family by family.
const std::vector<TemplateEntry>& Templates();
// Null when no template has that name.
const TemplateEntry* FindTemplate(const std::string& name);
// Dump lines of the shared template (see Dumper).
std::string Dump(const TemplateEntry& e);

}  // namespace tmpl
