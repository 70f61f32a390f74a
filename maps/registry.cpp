// SPDX-License-Identifier: MIT
#include "maps/registry.h"
#include "maps/grpctrl_template.h"
#include "maps/kab_templates.h"
#include "maps/merix_templates.h"
#include "maps/tq_templates.h"
#include "maps/vorn_satellite.h"

namespace tmpl {

// Gathers the entries of five families into one list, made on the first call and unchanged
// afterwards; FindTemplate searches it by name and Dump turns one entry into text through its
// walk.
const std::vector<TemplateEntry>& Templates() {
    static const std::vector<TemplateEntry> all = [] {
        std::vector<TemplateEntry> v;
        vorn_satellite::AddTemplates(v);
        merix_templates::AddTemplates(v);
        tq_templates::AddTemplates(v);
        kab_templates::AddTemplates(v);
        grpctrl_template::AddTemplates(v);
        return v;
    }();
    return all;
}

const TemplateEntry* FindTemplate(const std::string& name) {
    // The first entry with the name wins, and its address stays valid because the list is static.
    for (const TemplateEntry& e : Templates())
        if (e.name == name) return &e;
    return nullptr;
}

std::string Dump(const TemplateEntry& e) {
    Dumper d;
    e.walk(d);
    return d.out;
}

}  // namespace tmpl
